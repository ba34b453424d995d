// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line, run as users run it: the real program, started with no
// display and a sound server that is not there, its exit status, standard
// output and standard error read back, and the files it leaves looked at.
#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/TextConversion.h"
#include "speech/engine/espeak/EspeakProsody.h"
#include "tests/support/CommandLineRun.h"
#include "tests/support/PraatTextGrid.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/Scoped.h"
#include "tests/support/SkipReport.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaveFile.h"
#include "words/RealWordFilter.h"

namespace {

namespace fs = std::filesystem;
using namespace cltest;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteFile;

// `utf8` in the encoding `to`, by the C library's iconv rather than the
// program's converter.
std::string SystemIconv(const std::string& utf8, const char* to) {
    iconv_t cd = iconv_open(to, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return "(no converter to " + std::string(to) + ")";
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* at = out.data();
    const size_t done = iconv(cd, &in, &inLeft, &at, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) return "(cannot convert to " + std::string(to) + ")";
    out.resize(out.size() - outLeft);
    return out;
}

// ---------------------------------------------------------------- bad input

struct BadCase {
    const char* name;
    std::vector<std::string> arguments;  // {dir}, {list3}, {empty}, {missing}, {file} stand for test files
    int status;
    std::string messageStart;  // after "Project1: "; the same placeholders
    // The same under ru_RU.UTF-8, for the rows whose Russian is checked word
    // for word; empty: only that it is Russian.
    std::string russianStart = {};
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

const std::string kEnglishPointer = "Try 'Project1 --help' for more information.\n";
const std::string kRussianPointer = "По команде «Project1 --help» можно получить дополнительную информацию.\n";

// The test files a row's arguments name, and the row run in a locale.
class BadInputRun {
public:
    explicit BadInputRun(const BadCase& c) {
        WriteFile(work_.File("three.txt"), "ба\nку\nзо\n");
        WriteFile(work_.File("empty.txt"), "");
        WriteFile(work_.File("file"), "a file, not a folder");
        for (const std::string& a : c.arguments) arguments_.push_back(Expand(a));
    }
    std::string Expand(std::string text) const {
        const std::map<std::string, std::string> places = {{"{dir}", work_.File("out")},
                                                           {"{list3}", work_.File("three.txt")},
                                                           {"{empty}", work_.File("empty.txt")},
                                                           {"{missing}", work_.File("missing.txt")},
                                                           {"{file}", work_.File("file")}};
        for (const auto& [mark, path] : places)
            for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), path);
        return text;
    }
    const std::vector<std::string>& Arguments() const { return arguments_; }
    Outcome In(const char* locale) const {
        std::map<std::string, std::string> environment = PlainEnvironment();
        environment["LC_ALL"] = locale;
        return RunProgram(arguments_, environment);
    }
    // Nothing printed, nothing recorded.
    void ExpectNothingMade(const Outcome& run) const {
        EXPECT_EQ(run.out, "") << "words printed for a command that failed";
        EXPECT_FALSE(fs::exists(work_.File("out")) && !WaveEntries(work_.File("out")).empty()) << "files were recorded";
    }

private:
    TempDir work_;
    std::vector<std::string> arguments_;
};

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, GetsItsStatusAndAMessageThatNamesIt) {
    const BadCase& c = GetParam();
    const BadInputRun row(c);
    const Outcome run = row.In("C.UTF-8");
    EXPECT_TRUE(run.Exited(c.status)) << run;
    const std::string expected = "Project1: " + row.Expand(c.messageStart);
    EXPECT_EQ(run.err.substr(0, expected.size()), expected) << run;
    if (c.status == 2)
        EXPECT_NE(run.err.find(kEnglishPointer), std::string::npos) << "no pointer to --help:\n" << run;
    else
        EXPECT_EQ(run.err.find(kEnglishPointer), std::string::npos) << run;
    row.ExpectNothingMade(run);
}

// Whether `utf8` holds a letter of the Russian alphabet.
bool HasRussianLetter(const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8);
    for (const QChar c : text)
        if ((c >= QChar(0x0410) && c <= QChar(0x044F)) || c == QChar(0x0401) || c == QChar(0x0451)) return true;
    return false;
}

// The same row under a Russian locale: the same status, and the message and
// the pointer to --help in Russian, a file that cannot be opened included;
// the option names and the values given stay as they are.
class BadInputInRussian : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInputInRussian, GetsTheSameStatusAndItsMessageInRussian) {
    const BadCase& c = GetParam();
    const BadInputRun row(c);
    const Outcome run = row.In("ru_RU.UTF-8");
    EXPECT_TRUE(run.Exited(c.status)) << run;
    ASSERT_EQ(run.err.rfind("Project1: ", 0), 0u) << run;
    const std::string message = run.err.substr(10, run.err.find('\n') - 10);
    if (!c.russianStart.empty()) {
        const std::string expected = row.Expand(c.russianStart);
        EXPECT_EQ(message.substr(0, expected.size()), expected) << run;
    }
    // Russian in its own words: what is left once the values given are
    // taken out still has Russian letters, and the English message is not
    // there.
    std::string own = message;
    for (const std::string& a : row.Arguments())
        for (size_t at; !a.empty() && (at = own.find(a)) != std::string::npos;) own.erase(at, a.size());
    EXPECT_TRUE(HasRussianLetter(own)) << "not in Russian: " << message;
    // The window's box keeps its fixed English text for a file it cannot
    // open; the command line says that too in the user's language.
    const std::string english = row.Expand(c.messageStart);
    EXPECT_EQ(message.find(english), std::string::npos) << "the English message: " << message;
    EXPECT_EQ(message.find("Cannot open file"), std::string::npos) << "half English: " << message;
    if (c.status == 2) {
        EXPECT_NE(run.err.find(kRussianPointer), std::string::npos) << "no pointer to --help in Russian:\n" << run;
    }
    else
        EXPECT_EQ(run.err.find(kRussianPointer), std::string::npos) << run;
    EXPECT_EQ(run.err.find(kEnglishPointer), std::string::npos) << run;
    row.ExpectNothingMade(run);
}

// Under a CP1251 Russian locale the message is that locale's bytes.
TEST(CommandLine, AUsageErrorUnderACp1251LocaleIsInItsEncoding) {
    std::map<std::string, std::string> environment = PlainEnvironment();
    environment["LC_ALL"] = "ru_RU.CP1251";
    const Outcome run = RunProgram({"--words", "ten"}, environment);
    EXPECT_TRUE(run.Exited(2)) << run;
    EXPECT_EQ(run.err, SystemIconv("Project1: --words: «ten» — не целое число\n" + kRussianPointer, "CP1251")) << run;
    EXPECT_EQ(run.out, "");
}

const std::vector<std::string> R = {"--words", "2", "--record", "{dir}"};
std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

const std::vector<BadCase> kBadCases = {
    BadCase{
        "UnknownOption", {"--frobnicate"}, 2, "unknown option '--frobnicate'", "неизвестный параметр «--frobnicate»"},
    BadCase{"UnknownOptionWithOneDash", {"-frobnicate"}, 2, "unknown option '-frobnicate'"},
    // The first wrong one, in the order typed.
    BadCase{"UnknownOptionsAndAMissingValue", {"--frob", "--nicate", "--words"}, 2, "unknown option '--frob'"},
    BadCase{"UnexpectedArgument", {"--words", "3", "hello"}, 2, "unexpected argument 'hello'"},
    BadCase{"MissingValue", {"--words"}, 2, "option '--words' needs a value", "для параметра «--words» нужно значение"},
    BadCase{"NonNumericCount",
            {"--words", "ten"},
            2,
            "--words: 'ten' is not a whole number",
            "--words: «ten» — не целое число"},
    BadCase{"CountWithSpace", {"--words", " 5"}, 2, "--words: ' 5' is not a whole number"},
    BadCase{"ZeroCount",
            {"--words=0"},
            2,
            "--words: the number of words must be from 1 to 100000000, not 0",
            "--words: число слов должно быть от 1 до 100000000, а не 0"},
    BadCase{"NegativeCount", {"--words=-3"}, 2, "--words: the number of words must be from 1 to 100000000, not -3"},
    BadCase{"AbsurdCount",
            {"--words", "100000001"},
            2,
            "--words: the number of words must be from 1 to 100000000, not 100000001"},
    BadCase{"CountBeyondAnyNumber",
            {"--words", "99999999999999999999999"},
            2,
            "--words: the number of words must be from 1 to 100000000, not 99999999999999999999999"},
    BadCase{"NonNumericSeed",
            {"--words", "3", "--seed", "x1"},
            2,
            "--seed: 'x1' is not a whole number from 0 to 18446744073709551615"},
    BadCase{"NegativeSeed",
            {"--words", "3", "--seed", "-1"},
            2,
            "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
    BadCase{"SeedWithoutWords",
            {"--seed", "1"},
            2,
            "--seed goes with --words",
            "--seed используется только вместе с --words"},
    BadCase{"RecordWithoutWords",
            {"--record", "{dir}"},
            2,
            "--record needs --words N",
            "для --record нужен параметр --words N"},
    BadCase{"RecordAndSpeak", With(R, {"--speak"}), 2, "--record and --speak cannot be used together",
            "--record и --speak нельзя использовать вместе"},
    BadCase{"EmptyFolderName",
            {"--words", "2", "--record", ""},
            2,
            "--record: the folder name is empty",
            "--record: пустое имя папки"},
    BadCase{"SpeedTooHigh", With(R, {"--speed", "11"}), 2, "--speed: the rate must be from -10 to 10, not 11"},
    BadCase{"SpeedNotANumber", With(R, {"--speed=fast"}), 2, "--speed: 'fast' is not a whole number"},
    BadCase{"VolumeTooHigh", With(R, {"--volume", "101"}), 2, "--volume: the volume must be from 0 to 100, not 101"},
    BadCase{"UnknownRate", With(R, {"--sample-rate", "44000"}), 2,
            "--sample-rate: 44000 Hz is not a rate the recording files take; use 8000, 11025, 12000, 16000, "
            "22050, 24000, 32000, 44100 or 48000",
            "--sample-rate: файлы записи не могут иметь частоту 44000 Гц; укажите 8000, 11025, 12000, 16000, 22050, "
            "24000, 32000, 44100 или 48000"},
    // 0 would read as "none given" further on: the voice's own rate, with no word said.
    BadCase{"ZeroRate", With(R, {"--sample-rate", "0"}), 2,
            "--sample-rate: 0 Hz is not a rate the recording files take; use 8000, "},
    BadCase{"RateNotANumber", With(R, {"--sample-rate", "16kHz"}), 2,
            "--sample-rate: '16kHz' is not a rate the recording files take; use 8000, "},
    BadCase{"RateWithoutRecord", {"--words", "2", "--sample-rate", "16000"}, 2, "--sample-rate goes with --record"},
    BadCase{"NoJobs", With(R, {"--jobs", "0"}), 2,
            "--jobs: the number of worker processes must be from 1 to 1024, not 0"},
    BadCase{"NegativeJobs", With(R, {"--jobs=-2"}), 2,
            "--jobs: the number of worker processes must be from 1 to 1024, not -2"},
    BadCase{"JobsBeyondTheBound", With(R, {"--jobs=1025"}), 2,
            "--jobs: the number of worker processes must be from 1 to 1024, not 1025"},
    BadCase{"JobsNotANumber", With(R, {"--jobs", "all"}), 2, "--jobs: 'all' is not a whole number"},
    BadCase{"JobsWithoutRecord", {"--words", "2", "--jobs", "2"}, 2, "--jobs goes with --record"},
    BadCase{"PauseNotANumber",
            {"--words", "2", "--speak", "--pause", "soon"},
            2,
            "--pause: 'soon' is not a number of seconds"},
    BadCase{"PauseNegative",
            {"--words", "2", "--speak", "--pause", "-1"},
            2,
            "--pause: the pause must be from 0 to 3600 seconds, not -1",
            "--pause: пауза должна быть от 0 до 3600 секунд, а не -1"},
    BadCase{"UnknownVoice", With(R, {"--voice", "Rusian"}), 2,
            "--voice: there is no voice called \"Rusian\"; the closest are Russian (zle/ru)",
            "--voice: голоса «Rusian» нет; похожие голоса: Russian (zle/ru)"},
    // Near misses of a language offer its voices, not short codes an edit or two away (eu, qu, ko).
    // Festival's Russian voice (festvox-ru) speaks the language too.
    BadCase{"LanguageWithItsRegion", With(R, {"--voice", "ru_RU"}), 2,
            "--voice: there is no voice called \"ru_RU\"; the closest are Russian (zle/ru), msu_ru_nsh_clunits "
            "(Festival) (msu_ru_nsh_clunits), Russian (Latvia) (zle/ru-LV) (--list-voices lists them all)"},
    BadCase{"LanguageAsAWord", With(R, {"--voice", "rus"}), 2,
            "--voice: there is no voice called \"rus\"; the closest are Russian (zle/ru), Russian (Latvia) "
            "(zle/ru-LV), "},
    BadCase{"NameWithATypo", With(R, {"--voice", "englsh"}), 2,
            "--voice: there is no voice called \"englsh\"; the closest are English ("},
    BadCase{"ListThatCannotBeRead",
            {"--words", "3", "--syllables", "{missing}"},
            1,
            "Cannot open file \"{missing}\". No such file or directory",
            "Не удалось открыть файл «{missing}»: Нет такого файла или каталога"},
    BadCase{"ListThatIsAFolder",
            {"--words", "3", "--syllables", "{dir}/.."},
            1,
            "Cannot open file \"{dir}/..\"",
            "Не удалось открыть файл «{dir}/..»: "},
    BadCase{"EmptyList",
            {"--words", "3", "--syllables", "{empty}"},
            1,
            "the syllable list \"{empty}\" is empty: put one syllable on each line",
            "список слогов «{empty}» пуст: запишите по одному слогу в каждой строке"},
    BadCase{"DistinctPastTheLimit",
            {"--words", "28", "--distinct", "--syllables", "{list3}"},
            1,
            "--words 28 --distinct: the syllable list \"{list3}\" makes only 27 different words"},
    BadCase{"DistinctPastTheLimitOfOneSyllable",
            {"--words", "4", "--distinct", "--length", "1", "--syllables", "{list3}"},
            1,
            "--words 4 --distinct: the syllable list \"{list3}\" makes only 3 different words of 1 syllable",
            "--words 4 --distinct: разных слов из одного слога список слогов «{list3}» позволяет составить только 3"},
    BadCase{"DistinctPastTheLimitOfEightSyllables",
            {"--words", "6562", "--distinct", "--length", "8", "--syllables", "{list3}"},
            1,
            "--words 6562 --distinct: the syllable list \"{list3}\" makes only 6561 different words of 8 "
            "syllables",
            "--words 6562 --distinct: разных слов из 8 слогов список слогов «{list3}» позволяет составить только 6561"},
    BadCase{"LengthZero",
            {"--words", "2", "--length", "0"},
            2,
            "--length: the number of syllables must be from 1 to 8, not 0"},
    BadCase{"LengthNine",
            {"--words", "2", "--length=9"},
            2,
            "--length: the number of syllables must be from 1 to 8, not 9"},
    BadCase{"LengthNotANumber", {"--words", "2", "--length", "three"}, 2, "--length: 'three' is not a whole number"},
    BadCase{"LengthWithoutWords", {"--length", "4"}, 2, "--length goes with --words"},
    BadCase{"PadNegative", With(R, {"--pad", "-1"}), 2,
            "--pad: the silence at each end (ms) must be from 0 to 10000, not -1"},
    BadCase{"PadTooLong", With(R, {"--pad", "10001"}), 2,
            "--pad: the silence at each end (ms) must be from 0 to 10000, not 10001"},
    BadCase{"PadNotWhole", With(R, {"--pad", "12.5"}), 2, "--pad: '12.5' is not a whole number"},
    BadCase{"PadWithoutRecord", {"--words", "2", "--pad", "100"}, 2, "--pad goes with --record"},
    BadCase{"PadWithSpeak", {"--words", "2", "--speak", "--pad", "100"}, 2, "--pad goes with --record"},
    BadCase{"LoudnessNotANumber", With(R, {"--loudness", "loud"}), 2, "--loudness: 'loud' is not a number of LUFS",
            "--loudness: «loud» — не число (громкость задаётся в LUFS)"},
    BadCase{"LoudnessWithComma", With(R, {"--loudness", "-23,5"}), 2, "--loudness: '-23,5' is not a number of LUFS"},
    BadCase{"LoudnessAboveZero", With(R, {"--loudness", "3"}), 2,
            "--loudness: the loudness must be from -70 to 0 LUFS, not 3"},
    BadCase{"LoudnessBelowTheGate", With(R, {"--loudness", "-70.5"}), 2,
            "--loudness: the loudness must be from -70 to 0 LUFS, not -70.5"},
    BadCase{"LoudnessNotFinite", With(R, {"--loudness", "-inf"}), 2, "--loudness: '-inf' is not a number of LUFS"},
    BadCase{"LoudnessWithoutRecord", {"--words", "2", "--loudness", "-23"}, 2, "--loudness goes with --record"},
    BadCase{"PeakAboveFullScale", With(R, {"--peak", "0.5"}), 2, "--peak: the peak must be from -60 to 0 dBFS, not 0.5",
            "--peak: пиковый уровень должен быть от -60 до 0 dBFS, а не 0.5"},
    BadCase{"PeakTooLow", With(R, {"--peak", "-61"}), 2, "--peak: the peak must be from -60 to 0 dBFS, not -61"},
    BadCase{"PeakNotANumber", With(R, {"--peak", "max"}), 2, "--peak: 'max' is not a number of dBFS"},
    BadCase{"PeakWithoutRecord", {"--words", "2", "--peak", "-1"}, 2, "--peak goes with --record"},
    BadCase{"LoudnessAndPeak", With(R, {"--loudness", "-23", "--peak", "-1"}), 2,
            "--loudness and --peak cannot be used together"},
    BadCase{"TextGridWithoutRecord", {"--words", "2", "--textgrid"}, 2, "--textgrid goes with --record"},
    BadCase{"TextGridWithAValue", With(R, {"--textgrid=yes"}), 2, "option '--textgrid' takes no value",
            "параметр «--textgrid» не принимает значения"},
    BadCase{"FolderUnderAFile",
            {"--words", "2", "--record", "{file}/set"},
            1,
            "Cannot make the folder \"{file}/set\": ",
            "Не удалось создать папку «{file}/set»: "},
    BadCase{"FolderThatIsAFile", {"--words", "2", "--record", "{file}"}, 1, "Cannot make the folder \"{file}\": "},
    BadCase{"SpeakWithoutSoundServer",
            {"--words", "1", "--speak"},
            1,
            "No sound server answered: ",
            "Звуковой сервер не отвечает: "},
};

std::string BadCaseName(const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, BadInput, ::testing::ValuesIn(kBadCases), BadCaseName);
INSTANTIATE_TEST_SUITE_P(Table, BadInputInRussian, ::testing::ValuesIn(kBadCases), BadCaseName);

// ------------------------------------------------- the syllable list as text

// How the list reaches the program.
enum class Via { File, Fifo, StandardInput };

struct ListCase {
    const char* name;
    std::string bytes;
    Via via;
    const char* locale;
    int status;
    std::string messageStart;        // after "Project1: "; {list} stands for the list's path
    std::vector<std::string> words;  // printed for status 0 (--seed 1)
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class SyllableListText : public ::testing::TestWithParam<ListCase> {};

// The bytes come through a FIFO written by a thread of the test's, as a
// shell's pipe or <(...) hands them over; a writer that closes ends the text.
class FifoWriter {
public:
    FifoWriter(const std::string& path, std::string bytes, size_t piece = 3) {
        // A program that stops reading ends the writing with EPIPE, not the test with SIGPIPE.
        signal(SIGPIPE, SIG_IGN);
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
        thread_ = std::thread([path, bytes = std::move(bytes), piece] {
            // Waits for the reader, but not for ever: a program that never
            // opens the FIFO must fail its test, not hang it.
            int fd = -1;
            for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                 fd < 0 && std::chrono::steady_clock::now() < end;) {
                fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
                if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (fd < 0) return;
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            // In pieces, so that the reader meets short reads before the end.
            for (size_t at = 0; at < bytes.size();) {
                const ssize_t n = write(fd, bytes.data() + at, std::min(bytes.size() - at, piece));
                if (n <= 0) break;
                at += static_cast<size_t>(n);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            close(fd);
        });
    }
    ~FifoWriter() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

TEST_P(SyllableListText, IsCheckedBeforeAnyWordIsMade) {
    const ListCase& c = GetParam();
    TempDir work;
    const std::string list = work.File("slogi.txt");
    std::vector<std::string> arguments = {"--words", "4",           "--seed",
                                          "1",       "--syllables", c.via == Via::StandardInput ? "-" : list};
    auto environment = PlainEnvironment();
    environment["LC_ALL"] = c.locale;
    Outcome run;
    {
        std::optional<FifoWriter> writer;
        if (c.via == Via::File)
            WriteFile(list, c.bytes);
        else
            writer.emplace(list, c.bytes);
        TempDir logs;
        Started started(arguments, environment, logs, c.via == Via::StandardInput ? list : "/dev/null");
        ASSERT_GT(started.Pid(), 0);
        run = started.Wait();
    }
    EXPECT_TRUE(run.Exited(c.status)) << run;
    std::string expected = "Project1: " + c.messageStart;
    for (size_t at; (at = expected.find("{list}")) != std::string::npos;) expected.replace(at, 6, list);
    if (std::string_view(c.locale).find("CP1251") != std::string_view::npos) expected = SystemIconv(expected, "CP1251");
    if (c.status == 0) {
        EXPECT_EQ(run.err, "") << run;
        EXPECT_EQ(Lines(run.out), c.words) << run;
    } else {
        EXPECT_EQ(run.err.substr(0, expected.size()), expected) << run;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line:\n" << run;
        EXPECT_EQ(run.out, "") << "words made from a list that is no text";
    }
}

// Four words from the list ба, ку, зо with --seed 1.
const std::vector<std::string> kFourWords = {"зокуба", "зобазо", "бабаба", "кубаку"};

INSTANTIATE_TEST_SUITE_P(
    Table, SyllableListText,
    ::testing::Values(
        ListCase{"Plain", "ба\nку\nзо\n", Via::File, "C.UTF-8", 0, "", kFourWords},
        ListCase{"CrLfLineEnds", "ба\r\nку\r\nзо", Via::File, "C.UTF-8", 0, "", kFourWords},
        // ба, ку, зо in CP1251
        ListCase{"Cp1251UnderUtf8",
                 "\xE1\xE0\n\xEA\xF3\n\xE7\xEE\n",
                 Via::File,
                 "C.UTF-8",
                 1,
                 "the syllable list \"{list}\" is not UTF-8 text, the encoding of this locale: line 1 is not. If it "
                 "is in Windows Cyrillic (CP1251), convert it with: iconv -f CP1251 -t UTF-8 {list} > {list}.utf8\n",
                 {}},
        // Under a Russian locale the message is Russian.
        ListCase{"Cp1251OnALaterLine",
                 "ба\nку\n\xE7\xEE\n",
                 Via::File,
                 "ru_RU.UTF-8",
                 1,
                 "список слогов «{list}» — не текст в кодировке UTF-8, кодировке текущей локали: строка 3 в ней не "
                 "читается.",
                 {}},
        ListCase{"Cp1251UnderCp1251", "\xE1\xE0\n\xEA\xF3\n\xE7\xEE\n", Via::File, "ru_RU.CP1251", 0, "", kFourWords},
        ListCase{"UnderCp1251ABomSaysUtf8",
                 "\xEF\xBB\xBF\xE1\xE0\n",
                 Via::File,
                 "ru_RU.CP1251",
                 1,
                 // in CP1251 bytes, as the locale writes them
                 "список слогов «{list}» — текст в UTF-8 (он начинается с метки порядка байтов UTF-8), а не в "
                 "CP1251, кодировке текущей локали: запустите программу с локалью UTF-8 или преобразуйте его "
                 "командой: tail -c +4 {list} | iconv -f UTF-8 -t CP1251 > {list}.cp1251\n",
                 {}},
        // A UTF-8 list (the shipped one is) under a CP1251 locale is read as
        // UTF-8 and gives the words it gives under a UTF-8 one, with its
        // byte-order mark or without, from a file or a pipe.
        ListCase{"Utf8UnderCp1251", "ба\nку\nзо\n", Via::File, "ru_RU.CP1251", 0, "", kFourWords},
        ListCase{"Utf8WithBomUnderCp1251", "\xEF\xBB\xBFба\r\nку\r\nзо\r\n", Via::File, "ru_RU.CP1251", 0, "",
                 kFourWords},
        ListCase{"Utf8OnStandardInputUnderCp1251", "ба\nку\nзо\n", Via::StandardInput, "ru_RU.CP1251", 0, "",
                 kFourWords},
        // ә (U+04D9) has no place in CP1251: the list is refused, naming its line.
        ListCase{"Utf8NotFittingCp1251",
                 "ба\nку\nзә\n",
                 Via::File,
                 "ru_RU.CP1251",
                 1,
                 "список слогов «{list}» — не текст в кодировке CP1251, кодировке текущей локали: строка 3 в ней не "
                 "читается. Он в UTF-8: запустите программу с локалью UTF-8 или преобразуйте его командой: iconv -f "
                 "UTF-8 -t CP1251 {list} > {list}.cp1251\n",
                 {}},
        ListCase{"Utf8WithBomNotFittingCp1251",
                 "\xEF\xBB\xBFба\nә\n",
                 Via::File,
                 "ru_RU.CP1251",
                 1,
                 "список слогов «{list}» — текст в UTF-8 (он начинается с метки порядка байтов UTF-8), а не в "
                 "CP1251, кодировке текущей локали: запустите программу с локалью UTF-8 или преобразуйте его "
                 "командой: tail -c +4 {list} | iconv -f UTF-8 -t CP1251 > {list}.cp1251\n",
                 {}},
        // The line rules hold for the converted list as for any.
        ListCase{"Utf8WithABlankUnderCp1251",
                 "ба\nку\nз о\n",
                 Via::File,
                 "ru_RU.CP1251",
                 1,
                 "строка 3 списка слогов «{list}»",
                 {}},
        ListCase{"Nul",
                 std::string("ба\nку\0\nзо\n", sizeof "ба\nку\0\nзо\n" - 1),
                 Via::File,
                 "C.UTF-8",
                 1,
                 "the syllable list \"{list}\" is not a text file: line 2 holds a NUL byte",
                 {}},
        ListCase{"EmptyLine",
                 "ба\n\nку\nзо\n",
                 Via::File,
                 "C.UTF-8",
                 1,
                 "line 2 of the syllable list \"{list}\" is empty: put one syllable on each line, with no empty "
                 "lines\n",
                 {}},
        ListCase{"EmptyLastLine",
                 "ба\nку\nзо\n\n",
                 Via::File,
                 "C.UTF-8",
                 1,
                 "line 4 of the syllable list \"{list}\" is empty",
                 {}},
        ListCase{"EmptyLineBetweenCrLfs",
                 "ба\r\n\r\nку\r\nзо\r\n",
                 Via::File,
                 "C.UTF-8",
                 1,
                 "line 2 of the syllable list \"{list}\" is empty",
                 {}},
        // A list written on Windows: each CR LF ends one line, so the line a
        // message names is the one an editor shows.
        ListCase{"Cp1251AfterCrLfLines",
                 "ба\r\nку\r\n\xE7\xEE\r\n",
                 Via::File,
                 "C.UTF-8",
                 1,
                 "the syllable list \"{list}\" is not UTF-8 text, the encoding of this locale: line 3 is not.",
                 {}},
        ListCase{"NulAfterCrLfLines",
                 std::string("ба\r\nку\r\nз\0о\r\n", sizeof "ба\r\nку\r\nз\0о\r\n" - 1),
                 Via::File,
                 "C.UTF-8",
                 1,
                 "the syllable list \"{list}\" is not a text file: line 3 holds a NUL byte",
                 {}},
        ListCase{"Cp1251AfterCrLfLinesOnStandardInput",
                 "ба\r\nку\r\nзо\r\n\xEC\xE8\r\n",
                 Via::StandardInput,
                 "C.UTF-8",
                 1,
                 "the syllable list on standard input is not UTF-8 text, the encoding of this locale: line 4 is not.",
                 {}},
        ListCase{"BlankInside",
                 "ба\nк у\nзо\n",
                 Via::File,
                 "C.UTF-8",
                 1,
                 "line 2 of the syllable list \"{list}\" holds a blank: put one syllable on each line, with no "
                 "blanks or tabs in it or around it\n",
                 {}},
        ListCase{"BlankAtTheEnd",
                 "ба\nку\nзо \n",
                 Via::File,
                 "C.UTF-8",
                 1,
                 "line 3 of the syllable list \"{list}\" holds a blank",
                 {}},
        ListCase{"TabInside",
                 "ба\nку\tзо\n",
                 Via::File,
                 "C.UTF-8",
                 1,
                 "line 2 of the syllable list \"{list}\" holds a tab",
                 {}},
        ListCase{"BomSkipped",
                 "\xEF\xBB\xBF"
                 "ба\nку\nзо\n",
                 Via::File, "C.UTF-8", 0, "", kFourWords},
        ListCase{"OnlyABom",
                 "\xEF\xBB\xBF",
                 Via::File,
                 "C.UTF-8",
                 1,
                 "the syllable list \"{list}\" is empty: put one syllable on each line\n",
                 {}},
        ListCase{"Fifo", "ба\nку\nзо\n", Via::Fifo, "C.UTF-8", 0, "", kFourWords},
        ListCase{"Cp1251ThroughAFifo",
                 "\xE1\xE0\n\xEA\xF3\n\xE7\xEE\n",
                 Via::Fifo,
                 "C.UTF-8",
                 1,
                 "the syllable list \"{list}\" is not UTF-8 text, the encoding of this locale: line 1 is not.",
                 {}},
        ListCase{"StandardInput",
                 "\xEF\xBB\xBF"
                 "ба\nку\nзо\n",
                 Via::StandardInput, "C.UTF-8", 0, "", kFourWords},
        ListCase{"Cp1251OnStandardInput",
                 "ба\n\xEA\xF3\n",
                 Via::StandardInput,
                 "C.UTF-8",
                 1,
                 "the syllable list on standard input is not UTF-8 text, the encoding of this locale: line 2 is "
                 "not. If it is in Windows Cyrillic (CP1251), convert it with: iconv -f CP1251 -t UTF-8, in the "
                 "pipe before the program\n",
                 {}},
        ListCase{"EmptyLineOnStandardInput",
                 "ба\n\n",
                 Via::StandardInput,
                 "C.UTF-8",
                 1,
                 "line 2 of the syllable list on standard input is empty",
                 {}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// A recording checks its list before the folder is made or a word spoken.
TEST(CommandLine, ARecordingOfAListThatIsNoTextMakesNothing) {
    TempDir work;
    WriteFile(work.File("slogi.txt"), "ба\nк у\n");
    const Outcome run =
        RunProgram({"--words", "3", "--record", work.File("set"), "--syllables", work.File("slogi.txt")});
    EXPECT_TRUE(run.Exited(1)) << run;
    EXPECT_EQ(run.err, "Project1: line 2 of the syllable list \"" + work.File("slogi.txt") +
                           "\" holds a blank: put one syllable on each line, with no blanks or tabs in it or around "
                           "it\n");
    EXPECT_FALSE(fs::exists(work.File("set"))) << "the folder was made";
}

// A list larger than a pipe holds at once (64 KiB): read to its end, so the
// words are those of the same list read from a file.
TEST(CommandLine, AWholeLongListThroughAPipe) {
    TempDir work;
    std::string list;
    for (int i = 0; i < 2000; ++i)
        list += "с" + std::string(40, static_cast<char>('a' + i % 26)) + std::to_string(i) + "\n";
    ASSERT_GT(list.size(), 65536u);
    WriteFile(work.File("slogi.txt"), list);
    const std::vector<std::string> arguments = {"--words", "50", "--seed", "9", "--syllables"};
    std::vector<std::string> fromFile = arguments, fromPipe = arguments;
    fromFile.push_back(work.File("slogi.txt"));
    fromPipe.push_back("-");
    const Outcome file = RunProgram(fromFile);
    ASSERT_TRUE(file.Exited(0)) << file;
    Outcome pipe;
    {
        FifoWriter writer(work.File("fifo"), list, 4096);
        TempDir logs;
        Started started(fromPipe, PlainEnvironment(), logs, work.File("fifo"));
        pipe = started.Wait();
    }
    EXPECT_TRUE(pipe.Exited(0)) << pipe;
    EXPECT_EQ(pipe.out, file.out);
    EXPECT_EQ(Lines(pipe.out).size(), 50u);
}

// ------------------------------------------------------- help and version

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
    const Outcome help = RunProgram({"--help"});
    EXPECT_TRUE(help.Exited(0)) << help;
    EXPECT_EQ(help.out.rfind("Usage: Project1 [OPTION]...\n", 0), 0u) << help;
    for (const char* option :
         {"--list-voices",    "--words N",    "--syllables FILE", "--seed S", "--distinct",      "--record DIR",
          "--sample-rate HZ", "-j, --jobs N", "--voice NAME",     "--speed",  "--volume",        "--speak",
          "--pause SECONDS",  "--quiet",      "--length N",       "--pad MS", "--loudness LUFS", "--peak DBFS",
          "--textgrid",       "SplitMix64",   "Exit status"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << " is not in the help";
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(RunProgram({"-h"}).out, help.out);

    const Outcome version = RunProgram({"--version"});
    EXPECT_TRUE(version.Exited(0)) << version;
    EXPECT_EQ(version.out.rfind("Project1 ", 0), 0u) << version;
    EXPECT_NE(version.out.find("\nLicense GPL-3.0-or-later: GNU GPL version 3 or later "
                               "<https://gnu.org/licenses/gpl.html>.\n"),
              std::string::npos)
        << version;
}

// What --help lists: each option's names, in order, and whether its
// description starts in the column of descriptions, the 25th.
struct HelpOption {
    std::string names;
    bool inColumn;
};
std::vector<HelpOption> HelpOptions(const std::string& help) {
    constexpr qsizetype kColumn = 24;
    std::vector<HelpOption> options;
    for (const std::string& line : Lines(help)) {
        const QString text = QString::fromStdString(line);
        if (!text.startsWith(QStringLiteral("  -")) && !text.startsWith(QStringLiteral("      --"))) continue;
        QStringList names;
        for (const QString& word : text.left(kColumn).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (word.startsWith(QLatin1Char('-'))) names << word;
        const bool inColumn =
            text.size() > kColumn && text[kColumn - 1] == QLatin1Char(' ') && text[kColumn] != QLatin1Char(' ');
        options.push_back({names.join(QLatin1Char(' ')).toStdString(), inColumn});
    }
    return options;
}

// The help follows the locale: Russian under a Russian one, with every
// option's name as it is, in the same order, and the descriptions lined up
// in one column and within 79 characters a line, as in English.
TEST(CommandLine, HelpInTheUsersLanguage) {
    std::map<std::string, std::string> russianLocale = PlainEnvironment();
    russianLocale["LC_ALL"] = "ru_RU.UTF-8";
    const Outcome english = RunProgram({"--help"});
    const Outcome russian = RunProgram({"--help"}, russianLocale);
    ASSERT_TRUE(english.Exited(0)) << english;
    ASSERT_TRUE(russian.Exited(0)) << russian;
    EXPECT_EQ(russian.err, "");

    EXPECT_EQ(english.out.rfind("Usage: Project1 [OPTION]...\n", 0), 0u) << english;
    EXPECT_EQ(russian.out.rfind("Использование: Project1 [ПАРАМЕТР]...\n", 0), 0u) << russian;
    for (const char* heading : {"\nOptions:\n", "\nExit status:\n", "\nExamples:\n"}) {
        EXPECT_NE(english.out.find(heading), std::string::npos) << heading;
        EXPECT_EQ(russian.out.find(heading), std::string::npos) << heading;
    }
    for (const char* heading : {"\nПараметры:\n", "\nКод возврата:\n", "\nПримеры:\n"})
        EXPECT_NE(russian.out.find(heading), std::string::npos) << heading << " is not in:\n" << russian.out;
    for (const char* line : {"  -h, --help            показать эту справку и выйти\n",
                             "      --syllables ФАЙЛ  брать слоги из ФАЙЛА, а не из slogi.txt рядом с\n",
                             "  130  остановлено по Ctrl-C или SIGTERM\n", "  Project1 --words 20 --seed 7\n"})
        EXPECT_NE(russian.out.find(line), std::string::npos) << line << "is not in:\n" << russian.out;
    EXPECT_EQ(russian.out.find("show this help and exit"), std::string::npos);

    const std::vector<HelpOption> inEnglish = HelpOptions(english.out), inRussian = HelpOptions(russian.out);
    ASSERT_EQ(inEnglish.size(), 31u) << english.out;
    ASSERT_EQ(inRussian.size(), inEnglish.size()) << russian.out;
    for (size_t i = 0; i < inEnglish.size(); ++i) {
        SCOPED_TRACE(inEnglish[i].names);
        EXPECT_EQ(inRussian[i].names, inEnglish[i].names);
        EXPECT_TRUE(inEnglish[i].inColumn);
        EXPECT_TRUE(inRussian[i].inColumn);
    }
    for (const Outcome* help : {&english, &russian})
        for (const std::string& line : Lines(help->out))
            if (line.rfind("  Project1 ", 0) != 0) {
                EXPECT_LE(QString::fromStdString(line).size(), 79) << "too long: " << line;
            }

    const Outcome version = RunProgram({"--version"}, russianLocale);
    EXPECT_TRUE(version.Exited(0)) << version;
    EXPECT_NE(version.out.find("\nЛицензия GPL-3.0-or-later: GNU GPL версии 3 или новее "
                               "<https://gnu.org/licenses/gpl.html>.\n"),
              std::string::npos)
        << version;

    // LANGUAGE comes first, as gettext has it: English under the Russian locale.
    std::map<std::string, std::string> englishFirst = russianLocale;
    englishFirst["LANGUAGE"] = "en:ru";
    EXPECT_EQ(RunProgram({"--help"}, englishFirst).out, english.out);
}

TEST(CommandLine, ListVoicesAsTheWindowListsThem) {
    const Outcome run = RunProgram({"--list-voices"});
    ASSERT_TRUE(run.Exited(0)) << run;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GT(lines.size(), 2u) << run;
    std::set<std::string> ids;
    for (const std::string& line : lines) {
        const std::vector<std::string> f = Fields(line);
        ASSERT_EQ(f.size(), 4u) << "not name, language, id, engine: " << line;
        EXPECT_FALSE(f[0].empty()) << line;
        EXPECT_TRUE(f[3] == "espeak-ng" || f[3] == "festival") << "no engine: " << line;
        ids.insert(f[2]);
    }
    EXPECT_EQ(ids.size(), lines.size()) << "a voice is listed twice";
    EXPECT_TRUE(ids.count("zle/ru")) << run.out;
    // The user's language first, as in the window (LC_ALL=ru_RU.UTF-8: Russian voices lead).
    auto environment = PlainEnvironment();
    environment["LC_ALL"] = "ru_RU.UTF-8";
    const Outcome russian = RunProgram({"--list-voices"}, environment);
    ASSERT_TRUE(russian.Exited(0)) << russian;
    EXPECT_EQ(Fields(Lines(russian.out).at(0)).at(1).substr(0, 2), "ru") << russian.out;
}

// ------------------------------------------------------------- the words

// The voice a one-word recording was made with, as its list names it.
std::string RecordedVoice(const std::vector<std::string>& voiceArguments) {
    TempDir work;
    std::vector<std::string> arguments = {"--words", "1", "--seed", "1", "--quiet", "--record", work.File("set")};
    arguments.insert(arguments.end(), voiceArguments.begin(), voiceArguments.end());
    const Outcome run = RunProgram(arguments);
    EXPECT_TRUE(run.Exited(0)) << run;
    const std::vector<std::string> lines = Lines(ReadText(work.File("set/words.tsv")));
    if (lines.size() < 2) return "(no list: " + run.err + ")";
    const std::vector<std::string> header = Fields(lines[0]), row = Fields(lines[1]);
    const auto column = std::find(header.begin(), header.end(), "voice") - header.begin();
    return static_cast<size_t>(column) < row.size() ? row[static_cast<size_t>(column)] : "(no voice column)";
}

// --voice takes what --list-voices shows: a name, a language or an id, in any
// letter case; a language picks the first voice listed with exactly it. With
// none, the command line speaks with the Russian voice.
TEST(CommandLine, VoicesByAnyNameTheyAreListedBy) {
    const Outcome listed = RunProgram({"--list-voices"});
    ASSERT_TRUE(listed.Exited(0)) << listed;
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Lines(listed.out)) rows.push_back(Fields(line));
    auto firstOfLanguage = [&rows](const std::string& language) {
        for (const auto& row : rows)
            if (row.at(1) == language) return row.at(2);
        return std::string("(no voice of " + language + ")");
    };
    const std::string russian = firstOfLanguage("ru"), american = firstOfLanguage("en-us");
    ASSERT_EQ(russian, "zle/ru") << listed.out;
    ASSERT_EQ(american, "gmw/en-US") << listed.out;
    // Another voice's language begins with ru (ru-lv): "ru" is not it.
    ASSERT_NE(firstOfLanguage("ru-lv"), "(no voice of ru-lv)") << listed.out;

    for (const auto& [asked, id] :
         std::vector<std::pair<std::string, std::string>>{{"ru", russian},
                                                          {"RU", russian},
                                                          {"en-us", american},
                                                          {"EN-US", american},
                                                          {"zle/RU", russian},
                                                          {"russian", russian},
                                                          {"Russian (Latvia)", firstOfLanguage("ru-lv")}})
        EXPECT_EQ(RecordedVoice({"--voice", asked}), id) << "--voice " << asked;
    EXPECT_EQ(RecordedVoice({}), russian) << "the default voice";
}

TEST(CommandLine, SeedGivesTheSameWordsOnEveryRunAndThisSetForSeed1) {
    const std::vector<std::string> arguments = {"--words", "8", "--seed", "1", "--syllables", kSourceList};
    const Outcome first = RunProgram(arguments), second = RunProgram(arguments);
    ASSERT_TRUE(first.Exited(0)) << first;
    EXPECT_EQ(first.out, second.out);
    // Pinned: a change of the generator, of its bounded draw or of the word
    // maker shows here.
    EXPECT_EQ(first.out, "гинзирте\nдинлоэ\nгутукды\nмактиржу\nхорфашу\nрусполмир\nконполне\nкелямур\n");
    EXPECT_EQ(first.err, "");
    // The list beside the program is the same list.
    EXPECT_EQ(RunProgram({"--words", "8", "--seed", "1"}).out, first.out);
    // Without a seed, the clock chooses.
    EXPECT_NE(RunProgram({"--words", "8"}).out, RunProgram({"--words", "8"}).out);
}

TEST(CommandLine, WordsAreUtf8WhateverTheLocalesEncoding) {
    // The same list in CP1251 under a CP1251 locale prints the same UTF-8 words.
    TempDir work;
    WriteFile(work.File("utf8.txt"), "ба\nку\nзо\nми\n");
    WriteFile(work.File("cp1251.txt"), "\xE1\xE0\n\xEA\xF3\n\xE7\xEE\n\xEC\xE8\n");
    const Outcome utf8 = RunProgram({"--words", "20", "--seed", "5", "--syllables", work.File("utf8.txt")});
    auto environment = PlainEnvironment();
    environment["LC_ALL"] = "ru_RU.CP1251";
    const Outcome cp1251 = RunProgram({"--words", "20", "--seed", "5", "--syllables", work.File("cp1251.txt")}, environment);
    ASSERT_TRUE(utf8.Exited(0)) << utf8;
    ASSERT_TRUE(cp1251.Exited(0)) << cp1251;
    if (cp1251.err.find("locale") != std::string::npos) GTEST_SKIP() << "no ru_RU.CP1251 locale here";
    EXPECT_EQ(cp1251.out, utf8.out);
    EXPECT_EQ(Lines(utf8.out).size(), 20u);
}

// The shipped list is UTF-8. Under a CP1251 locale it gives the words its
// CP1251 copy (made by the iconv program) gives there, and those a UTF-8
// locale gives: Russian words, which espeak-ng itself reads as Russian, with
// no switch to another language and no letter spelt out.
TEST(CommandLine, TheShippedUtf8ListUnderCp1251GivesTheWordsOfItsCp1251Copy) {
    TempDir work;
    const std::string copy = work.File("slogi.cp1251");
    ASSERT_EQ(std::system(("iconv -f UTF-8 -t CP1251 '" + kSourceList + "' > '" + copy + "'").c_str()), 0);
    auto cp1251 = PlainEnvironment();
    cp1251["LC_ALL"] = "ru_RU.CP1251";
    auto utf8 = PlainEnvironment();
    utf8["LC_ALL"] = "ru_RU.UTF-8";
    const std::vector<std::string> set = {"--words", "40", "--seed", "38", "--syllables"};
    auto with = [&](const std::string& list) {
        std::vector<std::string> arguments = set;
        arguments.push_back(list);
        return arguments;
    };
    const Outcome fromUtf8 = RunProgram(with(kSourceList), cp1251);
    const Outcome fromCopy = RunProgram(with(copy), cp1251);
    const Outcome underUtf8 = RunProgram(with(kSourceList), utf8);
    ASSERT_TRUE(fromUtf8.Exited(0)) << fromUtf8;
    ASSERT_TRUE(fromCopy.Exited(0)) << fromCopy;
    EXPECT_EQ(fromUtf8.err, "");
    EXPECT_EQ(fromUtf8.out, fromCopy.out);
    EXPECT_EQ(fromUtf8.out, underUtf8.out);
    const std::vector<std::string> words = Lines(fromUtf8.out);
    ASSERT_EQ(words.size(), 40u);
    WriteFile(work.File("words.txt"), fromUtf8.out);
    const std::string ipa = testsupport::Capture("espeak-ng -v ru -q --ipa -f '" + work.File("words.txt") + "'");
    EXPECT_EQ(ipa.find('('), std::string::npos) << "espeak-ng switched language:\n" << ipa;
}

TEST(CommandLine, DistinctAtItsLimitGivesEveryWordOnce) {
    TempDir work;
    WriteFile(work.File("three.txt"), "ба\nку\nзо\n");
    const Outcome run = RunProgram({"--words", "27", "--distinct", "--seed", "9", "--syllables", work.File("three.txt")});
    ASSERT_TRUE(run.Exited(0)) << run;
    const std::vector<std::string> lines = Lines(run.out);
    EXPECT_EQ(lines.size(), 27u);
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 27u) << run.out;
}

// --length: each word is N draws in a row from the generator, the set is
// that of the same seed's draws, and --distinct at its limit gives every word
// N syllables can make, once, for one syllable and for eight.
TEST(CommandLine, LengthIsThatManyDrawsAndDistinctReachesItsLimit) {
    TempDir work;
    WriteFile(work.File("three.txt"), "ба\nку\nзо\n");
    const std::string list = work.File("three.txt");
    const Outcome one = RunProgram({"--words", "3", "--distinct", "--length", "1", "--seed", "2", "--syllables", list});
    ASSERT_TRUE(one.Exited(0)) << one;
    const std::vector<std::string> syllables = Lines(one.out);
    EXPECT_EQ(std::set<std::string>(syllables.begin(), syllables.end()), (std::set<std::string>{"ба", "ку", "зо"}));
    const Outcome eight =
        RunProgram({"--words", "6561", "--distinct", "--length", "8", "--seed", "2", "--syllables", list});
    ASSERT_TRUE(eight.Exited(0)) << eight;
    const std::vector<std::string> all = Lines(eight.out);
    ASSERT_EQ(all.size(), 6561u);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 6561u) << "a word twice, or one missing";
    for (const std::string& word : all)
        EXPECT_EQ(word.size(), 32u) << word << " is not eight syllables of two letters (UTF-8)";
    // Without --distinct: 8 syllables are the draws of eight words of one, in order.
    const Outcome singles = RunProgram({"--words", "16", "--length", "1", "--seed", "4", "--syllables", kSourceList});
    const Outcome longs = RunProgram({"--words", "2", "--length", "8", "--seed", "4", "--syllables", kSourceList});
    ASSERT_TRUE(singles.Exited(0) && longs.Exited(0)) << singles << longs;
    const std::vector<std::string> s = Lines(singles.out);
    ASSERT_EQ(s.size(), 16u);
    std::string first, second;
    for (size_t i = 0; i < 8; ++i) first += s[i];
    for (size_t i = 8; i < 16; ++i) second += s[i];
    EXPECT_EQ(longs.out, first + "\n" + second + "\n");
    // --length 3 is the window's word: the pinned set of seed 1 again.
    EXPECT_EQ(RunProgram({"--words", "8", "--seed", "1", "--length", "3"}).out,
              RunProgram({"--words", "8", "--seed", "1"}).out);
}

TEST(CommandLine, AMillionWords) {
    const Outcome run = RunProgram({"--words", "1000000", "--seed", "2"});
    ASSERT_TRUE(run.Exited(0)) << run;
    EXPECT_EQ(Lines(run.out).size(), 1000000u);
}

// ------------------------------------------------------ a recorded set

struct RecordCase {
    const char* name;
    int speed;
    int sampleRate;  // 0: the default
};

void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class RecordedSet : public ::testing::TestWithParam<RecordCase> {};

// The set against itself and against espeak-ng's own synthesis of each word
// with the same voice and speed.
TEST_P(RecordedSet, HoldsEachWordInItsOwnFileAsTheListSays) {
    const RecordCase& c = GetParam();
    if (!testsupport::HasTool("espeak-ng")) GTEST_SKIP() << "no espeak-ng program to compare with";
    TempDir work;
    const fs::path folder = work.Path() / "new" / "set";  // made, with its parent
    std::vector<std::string> arguments = {"--words", "12", "--seed", "4", "--voice", "zle/ru", "--speed",
                                          std::to_string(c.speed), "--record", folder.string()};
    if (c.sampleRate) arguments.insert(arguments.end(), {"--sample-rate", std::to_string(c.sampleRate)});
    const Outcome run = RunProgram(arguments);
    ASSERT_TRUE(run.Exited(0)) << run;
    EXPECT_EQ(run.err, "") << "progress or a message, where standard error is no terminal";

    const std::vector<ListRow> rows = CheckedList(folder, c.sampleRate ? c.sampleRate : 22050);
    ASSERT_EQ(rows.size(), 12u);
    const std::vector<std::string> words = Lines(RunProgram({"--words", "12", "--seed", "4"}).out);
    ASSERT_EQ(words.size(), 12u);
    std::vector<std::string> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ListRow& row = rows[i];
        EXPECT_EQ(row.number, std::to_string(i + 1));
        EXPECT_EQ(row.word, words[i]) << "not the set --words makes with the same seed";
        EXPECT_EQ(row.file, (i + 1 < 10 ? "0" : "") + std::to_string(i + 1) + ".wav");
        EXPECT_EQ(row.voice, "zle/ru");
        EXPECT_EQ(row.speed, std::to_string(c.speed));
        names.push_back(row.file);

        const std::string reference = work.File("espeak.wav");
        const std::string command = "LC_ALL=C.UTF-8 espeak-ng -z -v zle/ru -s " +
                                    std::to_string(SpeechEngine::EspeakSpeedForRate(c.speed)) + " -a " +
                                    std::to_string(SpeechEngine::EspeakVolumeFor(100)) + " -w '" + reference + "' '" +
                                    row.word + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const double expected = testsupport::ReadWave(reference).Seconds();
        ASSERT_GT(expected, 0.2) << command;
        EXPECT_NEAR(std::stod(row.seconds), expected, 0.015) << row.word << " at speed " << c.speed;
        const testsupport::WaveContents sound = testsupport::ReadWaveSamples((folder / row.file).string());
        EXPECT_GT(sound.Rms(), 0.01) << row.file << " holds silence";
    }
    EXPECT_EQ(WaveEntries(folder), names);
    EXPECT_TRUE(HiddenEntries(folder).empty()) << "a part file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Speeds, RecordedSet,
                         ::testing::Values(RecordCase{"Normal", 0, 0}, RecordCase{"SlowAt16kHz", -5, 16000},
                                           RecordCase{"FastAt48kHz", 7, 48000}),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// File names are padded to the width of the count, so that they sort in
// number order: a set of exactly 10 has 01.wav ... 10.wav (as one of 100 has
// 001.wav ... 100.wav), and a TextGrid is named as its file.
TEST(CommandLine, FileNamesArePaddedToTheWidthOfTheCount) {
    TempDir work;
    const fs::path folder = work.Path() / "set";
    const Outcome run = RunProgram({"--words", "10", "--seed", "3", "--textgrid", "--record", folder.string()});
    ASSERT_TRUE(run.Exited(0)) << run;
    std::vector<std::string> waves, grids, listed;
    for (int i = 1; i <= 10; ++i) {
        const std::string stem = i < 10 ? "0" + std::to_string(i) : std::to_string(i);
        waves.push_back(stem + ".wav");
        grids.push_back(stem + ".TextGrid");
    }
    for (const ListRow& row : CheckedList(folder, 22050)) listed.push_back(row.file);
    EXPECT_EQ(listed, waves);
    EXPECT_EQ(WaveEntries(folder), waves);
    std::vector<std::string> gridsFound;
    for (const std::string& name : testsupport::FolderEntries(folder))
        if (name.size() > 9 && name.substr(name.size() - 9) == ".TextGrid") gridsFound.push_back(name);
    EXPECT_EQ(gridsFound, grids);
}

TEST(CommandLine, AnOlderSetIsReplacedAndNeverListed) {
    TempDir work;
    const fs::path folder = work.Path() / "set";
    ASSERT_TRUE(RunProgram({"--words", "5", "--seed", "1", "--record", folder.string()}).Exited(0));
    ASSERT_EQ(CheckedList(folder, 22050).size(), 5u);
    const Outcome run = RunProgram({"--words", "3", "--seed", "2", "--record", folder.string()});
    ASSERT_TRUE(run.Exited(0)) << run;
    const std::vector<ListRow> rows = CheckedList(folder, 22050);
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string> words = Lines(RunProgram({"--words", "3", "--seed", "2"}).out);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].word, words.at(i));
    EXPECT_TRUE(HiddenEntries(folder).empty());
}

// words.tsv is UTF-8 with "." decimals whatever the locale: a set recorded
// under a CP1251 locale (whose decimal point is a comma) from a CP1251 list,
// read back by Python, which refuses anything but UTF-8.
TEST(CommandLine, TheListOfASetRecordedUnderACp1251LocaleIsUtf8) {
    {
        testsupport::ScopedLocale cp1251("ru_RU.CP1251");
        ASSERT_TRUE(cp1251.ok()) << "ru_RU.CP1251 is missing (scripts/setup-deps --test makes it)";
    }
    ASSERT_TRUE(testsupport::HasTool("python3"));
    TempDir work;
    WriteFile(work.File("utf8.txt"), "ба\nку\nзо\nми\n");
    WriteFile(work.File("cp1251.txt"), "\xE1\xE0\n\xEA\xF3\n\xE7\xEE\n\xEC\xE8\n");
    auto environment = PlainEnvironment();
    environment["LC_ALL"] = "ru_RU.CP1251";
    const fs::path folder = work.Path() / "set";
    const Outcome run = RunProgram({"--words", "4", "--seed", "6", "--syllables", work.File("cp1251.txt"), "--voice",
                                    "zle/ru", "--record", folder.string()},
                                   environment);
    ASSERT_TRUE(run.Exited(0)) << run;

    const std::string check = work.File("check.py");
    WriteFile(check, R"(import re, sys
rows = open(sys.argv[1], "rb").read().decode("utf-8").split("\n")
assert rows[0] == "number\tword\tfile\tvoice\tspeed\tseconds\tipa\tlufs\tpeak_dbfs\tstress", rows[0]
assert rows[-1] == "", "no line end after the last row"
for row in rows[1:-1]:
    number, word, file, voice, speed, seconds, ipa, lufs, peak, stress = row.split("\t")
    for figure in (seconds, lufs, peak):
        assert figure in ("NA", "-inf") or re.fullmatch("-?[0-9]+\\.[0-9]+", figure), \
            "a figure not written with a point: " + figure
    print(word)
)");
    const std::string words =
        testsupport::Capture("python3 '" + check + "' '" + (folder / "words.tsv").string() + "' 2>&1");
    // The same set from the same list in UTF-8, as --words prints it.
    const Outcome utf8 = RunProgram({"--words", "4", "--seed", "6", "--syllables", work.File("utf8.txt")});
    ASSERT_TRUE(utf8.Exited(0)) << utf8;
    EXPECT_EQ(words, utf8.out) << "words.tsv is not the set in UTF-8";
}

// ------------------------------------------------------- stopped midway

class Stopped : public ::testing::TestWithParam<int> {};

TEST_P(Stopped, AfterTheWordInHandWithTheFinishedFilesListed) {
    TempDir work, logs;
    const fs::path folder = work.Path() / "set";
    Started started({"--words", "20000", "--record", folder.string()}, PlainEnvironment(), logs);
    ASSERT_GT(started.Pid(), 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end &&
           (!fs::exists(folder) || WaveEntries(folder).size() < 5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(kill(started.Pid(), GetParam()), 0);
    const Outcome run = started.Wait();
    ASSERT_TRUE(run.Exited(130)) << run;
    EXPECT_EQ(run.err.rfind("Project1: stopped: ", 0), 0u) << run;
    const std::vector<ListRow> rows = CheckedList(folder, 22050);
    EXPECT_GE(rows.size(), 5u);
    EXPECT_LT(rows.size(), 20000u) << "it did not stop";
    std::vector<std::string> listed;
    for (const ListRow& row : rows) listed.push_back(row.file);
    EXPECT_EQ(WaveEntries(folder), listed) << "the folder holds files the list does not name";
    EXPECT_TRUE(HiddenEntries(folder).empty()) << "a part file was left behind";
    EXPECT_NE(run.err.find(std::to_string(rows.size()) + " of 20000 words"), std::string::npos) << run;
    // set.json, read by a JSON reader that is not ours, says what the folder
    // holds: the words recorded, beside the words asked for.
    ASSERT_TRUE(testsupport::HasTool("python3"));
    const std::string read = "import json, sys; d = json.load(open(sys.argv[1], encoding='utf-8')); "
                             "print(d['recorded'], d['words'])";
    EXPECT_EQ(testsupport::Capture("python3 -c \"" + read + "\" '" + (folder / "set.json").string() + "'"),
              std::to_string(rows.size()) + " 20000\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, Stopped, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "CtrlC" : "SigTerm");
                         });

// -------------------------------------------------- progress on a terminal

// Runs the program with its standard error (and output) on a terminal of its
// own, as in a terminal window, and returns all it wrote there.
std::string OnATerminal(const std::vector<std::string>& arguments, int* waitStatus) {
    std::vector<std::string> argv{kProgram};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::vector<std::string> env = testsupport::EnvironmentWith(PlainEnvironment(), kNoDisplay);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        execve(kProgram.c_str(), args.data(), envp.data());
        _exit(127);
    }
    EXPECT_GT(pid, 0) << std::strerror(errno);
    if (pid < 0) return {};
    std::string seen;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (;;) {
        pollfd p{terminal, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(terminal, buffer, sizeof buffer);
            if (n <= 0) break;  // the program has ended and closed its side
            seen.append(buffer, static_cast<size_t>(n));
        }
        if (std::chrono::steady_clock::now() > end) {
            ADD_FAILURE() << "the program did not end in time";
            kill(pid, SIGKILL);
            break;
        }
    }
    waitpid(pid, waitStatus, 0);
    ::close(terminal);
    return seen;
}

TEST(CommandLine, ALongRecordingShowsItsProgressOnATerminal) {
    TempDir work;
    int status = 0;
    const std::string seen = OnATerminal({"--words", "400", "--record", work.File("set")}, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testsupport::DescribeWaitStatus(status) << seen;
    EXPECT_NE(seen.find("/400 words, about "), std::string::npos) << seen;
    EXPECT_NE(seen.find(" left"), std::string::npos) << seen;
    // The line is cleared at the end: nothing of it stays on the screen.
    EXPECT_EQ(seen.size() >= 4 ? seen.substr(seen.size() - 4) : seen, "\r\033[K") << seen;

    // The words are printed as they are recorded, each on a line of its own
    // above the progress.
    const std::vector<std::string> words = Lines(RunProgram({"--words", "400", "--seed", "5"}).out);
    ASSERT_EQ(words.size(), 400u);
    const std::string listed = OnATerminal({"--words", "400", "--seed", "5", "--record", work.File("listed")}, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testsupport::DescribeWaitStatus(status) << listed;
    for (const std::string& word : {words.front(), words[199], words.back()}) {
        const size_t at = listed.find(word + "\r\n");
        ASSERT_NE(at, std::string::npos) << word << " not printed" << listed;
        // At the start of a line: the progress line, if drawn, is cleared first.
        EXPECT_TRUE(at == 0 || listed[at - 1] == '\n' ||
                    (at >= 4 && listed.compare(at - 4, 4, "\r\033[K") == 0))
            << word << " not on a line of its own";
    }

    // --quiet: the words only, no progress.
    const std::string quiet =
        OnATerminal({"--words", "400", "--seed", "5", "--quiet", "--record", work.File("quiet")}, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testsupport::DescribeWaitStatus(status) << quiet;
    std::string expected;
    for (const std::string& word : words) expected += word + "\r\n";  // the terminal turns each LF into CR LF
    EXPECT_EQ(quiet, expected);
}

// --------------------------------------------------- small file systems

class SmallFileSystem {
public:
    explicit SmallFileSystem(const char* options) {
        if (::mount("project1-test", dir_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options) != 0)
            why_ = std::string(NEEDS_CAPABILITY_REASON("tmpfs-mount") "cannot mount a small tmpfs here (") +
                   std::strerror(errno) + "); run as root where mounting is allowed";
        else
            mounted_ = true;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(dir_.Path().c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const fs::path& Path() const { return dir_.Path(); }
    void ReadOnly() { ::mount(nullptr, dir_.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr); }

private:
    TempDir dir_;
    bool mounted_ = false;
    std::string why_;
};

TEST(CommandLine, AFullDiskEndsWithStatus1AndListsOnlyCompleteFiles) {
    SmallFileSystem disk("size=256k,mode=0755");
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    // Two workers: the disk holds a few words, so some are in place before it
    // is full (with a worker a CPU, all may be under way at once and fail
    // together, leaving the folder as it was).
    const Outcome run = RunProgram({"--words", "400", "--jobs", "2", "--record", disk.Path().string()});
    ASSERT_TRUE(run.Exited(1)) << run;
    // Full while the file was begun or while the word was written into it.
    const std::string file = " the recording file \"" + disk.Path().string() + "/";
    EXPECT_TRUE(run.err.rfind("Project1: Cannot write" + file, 0) == 0 || run.err.rfind("Project1: Cannot create" + file, 0) == 0)
        << run;
    EXPECT_NE(run.err.find(std::strerror(ENOSPC)), std::string::npos) << run;
    EXPECT_TRUE(HiddenEntries(disk.Path()).empty()) << "a part file was left behind";
    if (fs::exists(disk.Path() / "words.tsv")) {
        const std::vector<ListRow> rows = CheckedList(disk.Path(), 22050);
        std::vector<std::string> listed;
        for (const ListRow& row : rows) listed.push_back(row.file);
        EXPECT_EQ(WaveEntries(disk.Path()), listed);
        EXPECT_NE(run.err.find(std::to_string(rows.size()) + " of 400 words were recorded"), std::string::npos) << run;
    } else if (run.err.find("no word was recorded; the folder is as it was") != std::string::npos) {
        // The disk was full before word 1 was put in place (the others' part
        // files took the room): no file of the set is in the folder.
        EXPECT_EQ(WaveEntries(disk.Path()), std::vector<std::string>{});
    } else {
        // The files in place took the last of the room, and the description
        // (written first) or the list could not be written: it says which, and
        // the files in place are whole, 1 ... K, each word printed once.
        EXPECT_TRUE(run.err.find("Cannot write \"" + (disk.Path() / "words.tsv").string()) != std::string::npos ||
                    run.err.find("Cannot write \"" + (disk.Path() / "set.json").string()) != std::string::npos)
            << run;
        const std::vector<std::string> waves = WaveEntries(disk.Path());
        EXPECT_EQ(waves.size(), Lines(run.out).size()) << run;
        for (size_t i = 0; i < waves.size(); ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%03zu.wav", i + 1);
            EXPECT_EQ(waves[i], name) << "a gap";
            EXPECT_GT(testsupport::ReadWave((disk.Path() / waves[i]).string()).Seconds(), 0.1) << waves[i];
        }
    }
}

// Pages of `size` bytes on a file system of `block`-byte blocks.
uint64_t Blocks(uintmax_t size, uint64_t block) { return (size + block - 1) / block; }

// The block size of `disk`'s file system.
uint64_t BlockSize(const SmallFileSystem& disk) {
    struct statvfs space {};
    EXPECT_EQ(::statvfs(disk.Path().c_str(), &space), 0);
    return space.f_bsize;
}

// Fills `disk` with one file, leaving exactly `room` free blocks.
void FillLeaving(const SmallFileSystem& disk, uint64_t room) {
    struct statvfs space {};
    ASSERT_EQ(::statvfs(disk.Path().c_str(), &space), 0);
    ASSERT_GT(space.f_bavail, room);
    WriteFile((disk.Path() / "filler").string(), std::string((space.f_bavail - room) * space.f_bsize, 'x'));
    ASSERT_EQ(::statvfs(disk.Path().c_str(), &space), 0);
    ASSERT_EQ(space.f_bavail, room) << "the filler did not leave the room asked for";
}

// A disk that fills while a word's TextGrid is written, right after its
// sound: the word fails, no TextGrid that Praat cannot read (or that is not as
// long as its file) is put in place, and what is listed is whole. The room is
// measured on the same two words recorded on a roomy disk first, so the disk
// fills at the first word's TextGrid on one run and the second's on another.
TEST(CommandLine, AFullDiskWhileATextGridIsWrittenPutsNoBrokenOneInPlace) {
    for (const char* tool : {"praat", "soxi"})
        if (!testsupport::HasTool(tool)) GTEST_SKIP() << "no " << tool << " (scripts/setup-deps --test installs it)";
    const std::vector<std::string> set = {"--words", "2", "--seed", "7", "--jobs", "1", "--textgrid", "--record"};
    TempDir roomy;
    std::vector<std::string> arguments = set;
    arguments.push_back(roomy.File("set"));
    ASSERT_TRUE(RunProgram(arguments).Exited(0));
    auto size = [&](const char* name) { return fs::file_size(roomy.Path() / "set" / name); };
    for (int gridsBefore : {0, 1}) {
        SCOPED_TRACE(gridsBefore ? "full at the second word's TextGrid" : "full at the first word's TextGrid");
        SmallFileSystem disk("size=1m,mode=0755");
        if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
        const uint64_t block = BlockSize(disk);
        // The list's part file (its header) and the room taken for the
        // description, then each word's sound and TextGrid in turn.
        uint64_t room = 1 + Blocks(size("set.json"), block) + Blocks(size("1.wav"), block);
        if (gridsBefore) room += Blocks(size("1.TextGrid"), block) + Blocks(size("2.wav"), block);
        ASSERT_NO_FATAL_FAILURE(FillLeaving(disk, room));

        const fs::path folder = disk.Path() / "set";
        arguments = set;
        arguments.push_back(folder.string());
        const Outcome run = RunProgram(arguments);
        ASSERT_TRUE(run.Exited(1)) << run;
        EXPECT_NE(run.err.find(".TextGrid\": " + std::string(std::strerror(ENOSPC))), std::string::npos)
            << "the disk did not fill at a TextGrid: the case shows nothing\n"
            << run;
        for (const std::string& name : testsupport::FolderEntries(folder)) {
            if (name.size() < 10 || name.substr(name.size() - 9) != ".TextGrid") continue;
            const testsupport::PraatGrid grid = testsupport::ReadWithPraat((folder / name).string());
            ASSERT_TRUE(grid.read) << name << " is in place, and Praat cannot read it:\n" << grid.said << run;
            const std::string wave = name.substr(0, name.size() - 9) + ".wav";
            EXPECT_NEAR(grid.end, testsupport::SoxiSeconds((folder / wave).string()), 0.0001)
                << name << " is not as long as its file";
        }
        if (fs::exists(folder / "words.tsv"))
            for (const ListRow& row : CheckedList(folder, 22050)) {
                const std::string grid = row.file.substr(0, row.file.size() - 4) + ".TextGrid";
                EXPECT_TRUE(fs::exists(folder / grid)) << row.word << " is listed without its TextGrid";
                EXPECT_NE(run.err.find(std::to_string(gridsBefore) + " of 2 words were recorded"), std::string::npos)
                    << run;
            }
        else
            EXPECT_NE(run.err.find("no word was recorded; the folder is as it was"), std::string::npos) << run;
        EXPECT_EQ(WaveEntries(folder).size(), static_cast<size_t>(gridsBefore)) << "a word past the failure in place";
        EXPECT_TRUE(HiddenEntries(folder).empty()) << "a part file was left behind";
    }
}

// A disk with room for a set's sound files and its list but not for its
// description (set.json, the last file written): the set is either whole,
// every file in the folder listed in words.tsv and counted in set.json (as
// Python's json module reads it), or the folder is as it was, and the user
// is told; never files in place that nothing describes. With one page more,
// the set is whole and the run ends well.
TEST(CommandLine, AFullDiskAtTheDescriptionLeavesTheSetWholeOrTheFolderAsItWas) {
    if (!testsupport::HasTool("python3")) GTEST_SKIP() << "no python3";
    const std::vector<std::string> set = {"--words", "3", "--seed", "7", "--jobs", "1", "--record"};
    TempDir roomy;
    std::vector<std::string> arguments = set;
    arguments.push_back(roomy.File("set"));
    ASSERT_TRUE(RunProgram(arguments).Exited(0));
    auto size = [&](const char* name) { return fs::file_size(roomy.Path() / "set" / name); };
    for (int descriptionPages : {0, 1}) {
        SCOPED_TRACE(descriptionPages ? "room for the description" : "no room for the description");
        SmallFileSystem disk("size=1m,mode=0755");
        if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
        const uint64_t block = BlockSize(disk);
        ASSERT_EQ(Blocks(size("words.tsv"), block), 1u);
        ASSERT_EQ(Blocks(size("set.json"), block), 1u);
        const uint64_t room = 1 + Blocks(size("1.wav"), block) + Blocks(size("2.wav"), block) +
                              Blocks(size("3.wav"), block) + descriptionPages;
        ASSERT_NO_FATAL_FAILURE(FillLeaving(disk, room));

        const fs::path folder = disk.Path() / "set";
        arguments = set;
        arguments.push_back(folder.string());
        const Outcome run = RunProgram(arguments);
        EXPECT_TRUE(HiddenEntries(folder).empty()) << "a part file was left behind";
        const std::vector<std::string> waves = WaveEntries(folder);
        if (descriptionPages) {
            EXPECT_TRUE(run.Exited(0)) << run;
            EXPECT_EQ(waves.size(), 3u) << run;
        } else {
            EXPECT_TRUE(run.Exited(1)) << run;
            EXPECT_NE(run.err.find(std::strerror(ENOSPC)), std::string::npos) << run;
        }
        if (waves.empty()) {
            EXPECT_NE(run.err.find("no word was recorded; the folder is as it was"), std::string::npos) << run;
            EXPECT_FALSE(fs::exists(folder / "words.tsv") || fs::exists(folder / "set.json")) << run;
            continue;
        }
        ASSERT_TRUE(fs::exists(folder / "words.tsv")) << "files in place, and no list of them\n" << run;
        ASSERT_TRUE(fs::exists(folder / "set.json")) << "files in place, and no description of them\n" << run;
        std::vector<std::string> listed;
        for (const ListRow& row : CheckedList(folder, 22050)) listed.push_back(row.file);
        EXPECT_EQ(waves, listed);
        const std::string recorded = testsupport::Capture(
            "python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[\"recorded\"])' '" +
            (folder / "set.json").string() + "'");
        EXPECT_EQ(recorded, std::to_string(waves.size()) + "\n") << "set.json does not count the files in place";
        EXPECT_TRUE(run.Exited(0) ||
                    run.err.find(std::to_string(waves.size()) + " of 3 words were recorded") != std::string::npos)
            << run;
    }
}

TEST(CommandLine, AFolderThatCannotBeWrittenFailsBeforeAnyWord) {
    SmallFileSystem disk("size=256k,mode=0755");
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    disk.ReadOnly();
    const Outcome run = RunProgram({"--words", "3", "--record", disk.Path().string()});
    ASSERT_TRUE(run.Exited(1)) << run;
    EXPECT_EQ(run.err, "Project1: Cannot write into the folder \"" + disk.Path().string() + "\": " +
                           std::strerror(EROFS) + "\n");
}


// ------------------------------------- words left out: real ones and listed ones

// The options of --no-real-words, --dictionary and --exclude that a user gets
// wrong, in the same table.
const std::vector<BadCase> kLeftOutBadCases = {
    BadCase{"NoDictionaryForTheVoicesLanguage",
            {"--words", "3", "--no-real-words", "--voice", "Esperanto"},
            1,
            "No spelling dictionary for the language \"eo\" is installed (looked in /usr/share/hunspell, "
            "/usr/share/myspell, /usr/share/myspell/dicts); install the package myspell-eo",
            "Не установлен орфографический словарь для языка «eo» (просмотренные папки: /usr/share/hunspell, "
            "/usr/share/myspell, /usr/share/myspell/dicts); установите пакет myspell-eo"},
    BadCase{"NamedDictionaryNotInstalled",
            {"--words", "3", "--no-real-words", "--dictionary", "de_DE"},
            1,
            "No spelling dictionary \"de_DE\" is installed (looked in /usr/share/hunspell, /usr/share/myspell, "
            "/usr/share/myspell/dicts); install the package hunspell-de-de"},
    BadCase{"DictionaryPathMissing",
            {"--words", "3", "--no-real-words", "--dictionary", "{missing}.dic"},
            1,
            "Cannot open file \"{missing}.dic\". No such file or directory",
            "Не удалось открыть файл «{missing}.dic»: Нет такого файла или каталога"},
    BadCase{"DictionaryThatIsNone",
            {"--words", "3", "--no-real-words", "--dictionary", "{list3}"},
            1,
            "Cannot open file \"{list3}.dic\". No such file or directory",
            "Не удалось открыть файл «{list3}.dic»: Нет такого файла или каталога"},
    BadCase{"ExcludeListMissing",
            {"--words", "3", "--exclude", "{missing}"},
            1,
            "Cannot open file \"{missing}\". No such file or directory",
            "Не удалось открыть файл «{missing}»: Нет такого файла или каталога"},
    BadCase{"ExcludeListIsAFolder",
            {"--words", "3", "--exclude", "/"},
            1,
            "Cannot open file \"/\". Is a directory",
            "Не удалось открыть файл «/»: Это каталог"},
    BadCase{"DictionaryWithoutNoRealWords",
            {"--words", "3", "--dictionary", "ru_RU"},
            2,
            "--dictionary goes with --no-real-words"},
    BadCase{"NoRealWordsWithoutWords", {"--no-real-words"}, 2, "--no-real-words goes with --words"},
    BadCase{"ExcludeWithoutWords", {"--exclude", "{file}"}, 2, "--exclude goes with --words"},
    BadCase{"EmptyDictionaryName",
            {"--words", "3", "--no-real-words", "--dictionary="},
            2,
            "--dictionary: the dictionary name is empty",
            "--dictionary: пустое имя словаря"},
    BadCase{"EmptyExcludeName", {"--words", "3", "--exclude="}, 2, "--exclude: the file name is empty"},
    BadCase{"VoiceWithNothingToDo",
            {"--words", "3", "--voice", "Russian"},
            2,
            "--voice goes with --record, --speak or --no-real-words",
            "--voice используется только вместе с --record, --speak или --no-real-words"},
    BadCase{"UnknownVoiceForTheDictionary",
            {"--words", "3", "--no-real-words", "--voice", "Rusian"},
            2,
            "--voice: there is no voice called \"Rusian\"; the closest are Russian (zle/ru)"},
};

INSTANTIATE_TEST_SUITE_P(LeftOutTable, BadInput, ::testing::ValuesIn(kLeftOutBadCases), BadCaseName);
INSTANTIATE_TEST_SUITE_P(LeftOutTable, BadInputInRussian, ::testing::ValuesIn(kLeftOutBadCases), BadCaseName);

const std::string kFixtures = std::string(PROJECT1_SOURCE_DIR) + "/tests/fixtures/";
// Nine syllables whose 729 words hold real ones: новую, комете, моторку, кукую, ...
const std::string kRealWordList = kFixtures + "real_words_slogi.txt";
// КОМОКУ, Тетею, ноною, Ювуко: words that list makes, in several letter cases.
const std::string kExcludeList = kFixtures + "real_words_exclude.txt";

// The Russian dictionary the program finds, asked here directly, about
// words in UTF-8 as the program prints them.
bool IsRussianWord(const std::string& utf8) {
    static words::RealWordFilter dictionary(words::FindSpellingDictionary("ru_RU", words::SpellingDictionaryDirs()));
    testsupport::ScopedLocale utf8Locale("C.UTF-8");
    return dictionary.IsRealWord(utf8);
}

std::vector<std::string> RealWordsIn(const std::vector<std::string>& words) {
    std::vector<std::string> real;
    for (const std::string& w : words)
        if (IsRussianWord(w)) real.push_back(w);
    return real;
}

std::vector<std::string> Without(const std::vector<std::string>& words, bool (*leftOut)(const std::string&),
                                 size_t keep) {
    std::vector<std::string> kept;
    for (const std::string& w : words)
        if (!leftOut(w) && kept.size() < keep) kept.push_back(w);
    return kept;
}

std::vector<std::string> WordsOf(const std::vector<std::string>& arguments,
                                 const std::map<std::string, std::string>& environment = PlainEnvironment()) {
    const Outcome run = RunProgram(arguments, environment);
    EXPECT_TRUE(run.Exited(0)) << run;
    EXPECT_EQ(run.err, "") << run;
    return Lines(run.out);
}

std::vector<std::string> Set(const char* count, const char* seed, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {"--words", count, "--seed", seed, "--syllables", kRealWordList};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// A word left out is drawn again in its place: the set is the unfiltered
// set of the same seed with the real words taken out, still N words long.
TEST(CommandLineLeftOut, NoRealWordsAndStillNWords) {
    const std::vector<std::string> plain = WordsOf(Set("400", "11"));
    ASSERT_EQ(plain.size(), 400u);
    ASSERT_GE(RealWordsIn(std::vector<std::string>(plain.begin(), plain.begin() + 300)).size(), 2u)
        << "the seed draws too few real words from the fixture list to show anything";

    const std::vector<std::string> filtered = WordsOf(Set("300", "11", {"--no-real-words", "--dictionary", "ru_RU"}));
    EXPECT_EQ(filtered.size(), 300u);
    EXPECT_EQ(RealWordsIn(filtered), std::vector<std::string>{});
    EXPECT_EQ(filtered, Without(plain, &IsRussianWord, 300));
    EXPECT_EQ(WordsOf(Set("300", "11", {"--no-real-words", "--dictionary", "ru_RU"})), filtered);
    // The dictionary named by its path is the same one.
    EXPECT_EQ(WordsOf(Set("300", "11", {"--no-real-words", "--dictionary", "/usr/share/hunspell/ru_RU.dic"})),
              filtered);
}

// Without --dictionary the voice's language picks it: the Russian voices'
// (the start-up voice under this locale is one), and an English voice's
// English dictionary, which knows none of these words.
TEST(CommandLineLeftOut, TheVoicesLanguagePicksTheDictionary) {
    const std::vector<std::string> plain = WordsOf(Set("300", "11"));
    const std::vector<std::string> russian = WordsOf(Set("300", "11", {"--no-real-words", "--dictionary", "ru_RU"}));
    ASSERT_NE(plain, russian);
    EXPECT_EQ(WordsOf(Set("300", "11", {"--no-real-words", "--voice", "Russian"})), russian);

    const Outcome voices = RunProgram({"--list-voices"});
    ASSERT_GE(Lines(voices.out).size(), 2u) << voices;
    const std::string startLanguage = Fields(Lines(voices.out)[1]).at(1);  // the window starts with the second
    ASSERT_EQ(startLanguage.substr(0, 2), "ru") << voices.out;
    EXPECT_EQ(WordsOf(Set("300", "11", {"--no-real-words"})), russian);

    EXPECT_EQ(WordsOf(Set("300", "11", {"--no-real-words", "--voice", "gmw/en-US"})), plain);
}

bool IsListed(const std::string& utf8) {
    const QString word = QString::fromUtf8(utf8).toCaseFolded();
    for (const char* listed : {"комоку", "тетею", "ноною", "ювуко"})
        if (word == QString::fromUtf8(listed)) return true;
    return false;
}

TEST(CommandLineLeftOut, ExcludeLeavesOutTheListsWordsInAnyCase) {
    const std::vector<std::string> plain = WordsOf(Set("2100", "3"));
    size_t listed = 0;
    for (size_t i = 0; i < 2000; ++i) listed += IsListed(plain[i]);
    ASSERT_GE(listed, 2u) << "the seed draws too few of the listed words to show anything";

    const std::vector<std::string> filtered = WordsOf(Set("2000", "3", {"--exclude", kExcludeList}));
    EXPECT_EQ(filtered.size(), 2000u);
    EXPECT_EQ(filtered, Without(plain, &IsListed, 2000));

    // Both at once: neither real words nor listed ones.
    const std::vector<std::string> both =
        WordsOf(Set("500", "3", {"--exclude", kExcludeList, "--no-real-words", "--dictionary", "ru_RU"}));
    EXPECT_EQ(both.size(), 500u);
    for (const std::string& w : both) EXPECT_FALSE(IsListed(w) || IsRussianWord(w)) << w;
}

// The same seed gives this set with both filters on; a change of generator,
// of the order of the checks or of what is drawn again shows here. Without
// them, seed 101 draws the real word кокою 4th and the listed ювуко 12th.
TEST(CommandLineLeftOut, TheSeedPinsTheFilteredSet) {
    const std::vector<std::string> plain = WordsOf(Set("15", "101"));
    ASSERT_EQ(plain.size(), 15u);
    EXPECT_EQ(plain[3], "кокою");
    EXPECT_EQ(plain[11], "ювуко");
    const std::vector<std::string> arguments =
        Set("15", "101", {"--no-real-words", "--dictionary", "ru_RU", "--exclude", kExcludeList});
    const std::vector<std::string> pinned = {"нокуме", "котортор", "ювутор", "вумеме", "торкову",
                                             "торкуме", "вукуко",   "торкотор", "вукоме", "куюмо",
                                             "ютеку",  "торноме",  "текоку",  "юмеку",  "юномо"};
    EXPECT_EQ(WordsOf(arguments), pinned);
    EXPECT_EQ(WordsOf(arguments), pinned);
}

// Under a CP1251 locale the list is CP1251, and the words are converted for
// the dictionary (UTF-8) and for the list (UTF-8): the same set as under UTF-8.
// Under a CP1251 locale a UTF-8 exclude list leaves out its words from a
// UTF-8 syllable list, each converted; a word the locale's encoding cannot
// hold (ә), which no set can ever hold, refuses the list, naming its line.
TEST(CommandLineLeftOut, AUtf8ExcludeListUnderACp1251Locale) {
    TempDir work;
    WriteFile(work.File("two.txt"), "но\nю\n");
    std::string allButOne;
    for (const char* a : {"НО", "Ю"})
        for (const char* b : {"но", "ю"})
            for (const char* c : {"но", "ю"})
                if (std::string(a) + b + c != "Ююю") allButOne += std::string(a) + b + c + "\n";
    WriteFile(work.File("seven.txt"), allButOne);
    WriteFile(work.File("unfit.txt"), "ноною\nзә\n");
    auto environment = PlainEnvironment();
    environment["LC_ALL"] = "ru_RU.CP1251";
    const Outcome left = RunProgram(
        {"--words", "3", "--syllables", work.File("two.txt"), "--exclude", work.File("seven.txt")}, environment);
    EXPECT_TRUE(left.Exited(0)) << left;
    EXPECT_EQ(left.out, "ююю\nююю\nююю\n");

    const Outcome unfit = RunProgram(
        {"--words", "3", "--syllables", work.File("two.txt"), "--exclude", work.File("unfit.txt")}, environment);
    EXPECT_TRUE(unfit.Exited(1)) << unfit;
    // Refused as every list is: the line, and the remedy for UTF-8.
    EXPECT_EQ(unfit.err, SystemIconv("Project1: список слов «" + work.File("unfit.txt") +
                                         "» — не текст в кодировке CP1251, кодировке текущей локали: строка 2 в ней "
                                         "не читается. Он в UTF-8: запустите программу с локалью UTF-8 или "
                                         "преобразуйте его командой: iconv -f UTF-8 -t CP1251 " +
                                         work.File("unfit.txt") + " > " + work.File("unfit.txt") + ".cp1251\n",
                                     "CP1251"));
    EXPECT_EQ(unfit.out, "");
}

TEST(CommandLineLeftOut, TheSameSetUnderACp1251Locale) {
    TempDir work;
    const std::string utf8 = ReadText(kRealWordList);
    std::string cp1251;
    const bool converted = platform::ConvertText<char, char>(utf8, "UTF-8", "CP1251", &platform::SkipByte, '?', &cp1251);
    ASSERT_TRUE(converted);
    ASSERT_EQ(cp1251.size(), static_cast<size_t>(QString::fromUtf8(utf8).size())) << "one byte a letter";
    WriteFile(work.File("slogi.txt"), cp1251);
    auto environment = PlainEnvironment();
    environment["LC_ALL"] = "ru_RU.CP1251";
    const std::vector<std::string> more = {"--no-real-words", "--dictionary", "ru_RU", "--exclude", kExcludeList};
    std::vector<std::string> arguments = {"--words", "300", "--seed", "11", "--syllables", work.File("slogi.txt")};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const std::vector<std::string> underCp1251 = WordsOf(arguments, environment);
    EXPECT_EQ(underCp1251, WordsOf(Set("300", "11", more)));
}

// With --distinct the set can hold every word the list makes but the real
// ones; one more ends the set with the words it made, and says how many.
TEST(CommandLineLeftOut, DistinctUpToTheWordsLeftAndNoFurther) {
    size_t left = 0;
    {
        const std::vector<std::string> syllables = Lines(ReadText(kRealWordList));
        std::set<std::string> all;
        for (const std::string& a : syllables)
            for (const std::string& b : syllables)
                for (const std::string& c : syllables) all.insert(a + b + c);
        for (const std::string& w : all) left += !IsRussianWord(w);
        ASSERT_LT(left, all.size());
    }
    const std::string n = std::to_string(left), more = std::to_string(left + 1);
    const std::vector<std::string> set =
        WordsOf({"--words", n, "--distinct", "--seed", "5", "--syllables", kRealWordList, "--no-real-words",
                 "--dictionary", "ru_RU"});
    EXPECT_EQ(set.size(), left);
    EXPECT_EQ(std::set<std::string>(set.begin(), set.end()).size(), left);
    EXPECT_EQ(RealWordsIn(set), std::vector<std::string>{});

    const Outcome past = RunProgram({"--words", more, "--distinct", "--seed", "5", "--syllables", kRealWordList,
                                     "--no-real-words", "--dictionary", "ru_RU"});
    EXPECT_TRUE(past.Exited(1)) << past;
    EXPECT_EQ(past.err, "Project1: Only " + n + " of the " + more +
                            " words could be made: 100000 draws in a row gave no word the set may hold\n");
    EXPECT_EQ(Lines(past.out).size(), left) << "the words made before the set ran out";
}

// A recorded set is the same set: the words the list names are those
// --words prints for the same seed and options, none of them real.
TEST(CommandLineLeftOut, ARecordedSetLeavesOutTheSameWords) {
    TempDir work;
    const std::vector<std::string> more = {"--no-real-words", "--voice", "Russian"};
    const std::vector<std::string> printed = WordsOf(Set("6", "101", more));
    std::vector<std::string> arguments = Set("6", "101", more);
    arguments.insert(arguments.end(), {"--record", work.File("set"), "--quiet"});
    const Outcome run = RunProgram(arguments);
    ASSERT_TRUE(run.Exited(0)) << run;
    const std::vector<std::string> lines = Lines(ReadText(work.File("set/words.tsv")));
    ASSERT_EQ(lines.size(), 7u) << "a header and six rows";
    std::vector<std::string> recorded;
    for (size_t i = 1; i < lines.size(); ++i) recorded.push_back(Fields(lines[i]).at(1));
    EXPECT_EQ(recorded, printed);
    EXPECT_EQ(RealWordsIn(recorded), std::vector<std::string>{});
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "кокою"), 0);
}

// A word the dictionary has only capitalised is left out too: of the 27
// words ки, ро and ве make, кирове (Киров's locative) is the one real one
// for the fixture dictionary, which knows Кирове, Корее, НАТО and новую.
TEST(CommandLineLeftOut, AWordKnownOnlyCapitalisedIsLeftOut) {
    TempDir work;
    WriteFile(work.File("slogi.txt"), "ки\nро\nве\n");
    const std::vector<std::string> base = {
        "--syllables",  work.File("slogi.txt"),          "--no-real-words", "--distinct", "--seed", "2",
        "--dictionary", kFixtures + "capitalised_ru.dic"};
    std::vector<std::string> arguments = {"--words", "26"};
    arguments.insert(arguments.end(), base.begin(), base.end());
    const std::vector<std::string> set = WordsOf(arguments);
    EXPECT_EQ(set.size(), 26u);
    EXPECT_EQ(std::set<std::string>(set.begin(), set.end()).size(), 26u);
    EXPECT_EQ(std::count(set.begin(), set.end(), "кирове"), 0);

    arguments[1] = "27";
    const Outcome past = RunProgram(arguments);
    EXPECT_TRUE(past.Exited(1)) << past;
    EXPECT_EQ(past.err,
              "Project1: Only 26 of the 27 words could be made: 100000 draws in a row gave no word the set "
              "may hold\n");

    // The installed Russian dictionary has it capitalised, as it has Корее and Уганду.
    const std::vector<std::string> plain =
        WordsOf({"--words", "100", "--seed", "5", "--syllables", work.File("slogi.txt")});
    ASSERT_GT(std::count(plain.begin(), plain.end(), "кирове"), 0) << "the seed draws no кирове";
    const std::vector<std::string> filtered =
        WordsOf({"--words", "100", "--seed", "5", "--syllables", work.File("slogi.txt"), "--no-real-words",
                 "--dictionary", "ru_RU"});
    EXPECT_EQ(filtered.size(), 100u);
    EXPECT_EQ(std::count(filtered.begin(), filtered.end(), "кирове"), 0);
}

TEST(CommandLineLeftOut, TheHelpShowsTheOptions) {
    const Outcome help = RunProgram({"--help"});
    ASSERT_TRUE(help.Exited(0)) << help;
    for (const char* option : {"--no-real-words", "--dictionary NAME", "--exclude FILE", "hunspell-ru"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << " is not in the help";
}

// Lists that leave nothing to draw, or cannot be read as text.
TEST(CommandLineLeftOut, ListsThatLeaveNoWordOrAreNoText) {
    TempDir work;
    WriteFile(work.File("two.txt"), "но\nю\n");
    std::string all;
    for (const char* a : {"но", "ю"})
        for (const char* b : {"НО", "Ю"})
            for (const char* c : {"но", "ю"}) all += std::string(a) + b + c + "\n";
    WriteFile(work.File("all.txt"), all);
    WriteFile(work.File("cp1251.txt"), "ноною\n\xED\xEE\xE2\xF3\xFE\n");

    const Outcome none = RunProgram({"--words", "3", "--syllables", work.File("two.txt"), "--exclude", work.File("all.txt")});
    EXPECT_TRUE(none.Exited(1)) << none;
    EXPECT_EQ(none.err,
              "Project1: Only 0 of the 3 words could be made: 100000 draws in a row gave no word the set may hold\n");
    EXPECT_EQ(none.out, "");

    const Outcome notText = RunProgram({"--words", "3", "--exclude", work.File("cp1251.txt")});
    EXPECT_TRUE(notText.Exited(1)) << notText;
    EXPECT_EQ(notText.err, "Project1: the word list \"" + work.File("cp1251.txt") +
                               "\" is not UTF-8 text, the encoding of this locale: line 2 is not. If it is in Windows "
                               "Cyrillic (CP1251), convert it with: iconv -f CP1251 -t UTF-8 " +
                               work.File("cp1251.txt") + " > " + work.File("cp1251.txt") + ".utf8\n");
    EXPECT_EQ(notText.out, "");
}

}  // namespace
