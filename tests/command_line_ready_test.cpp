// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recordings ready for an experiment, as users make them: the real program
// records a set with --pad, --loudness or --peak and --textgrid, and tools
// that are not ours measure what it wrote: ffmpeg's ebur128 filter the
// loudness, sox where the sound starts, Praat the TextGrids, espeak-ng the
// IPA and (through the library alone, espeak_phoneme_events) the phonemes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/CommandLineRun.h"
#include "tests/support/Meters.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace cltest;
using testsupport::Capture;
using testsupport::FfmpegLoudness;
using testsupport::HasTool;
using testsupport::Quoted;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteFile;

// Where sox finds the sound start: the file's length less what its silence
// effect leaves once it has cut the leading silence (-60 dB, 0.1 ms).
double SoxOnsetMs(const std::string& path) {
    const std::string total = Capture("soxi -D " + Quoted(path));
    const std::string out = Capture("sox " + Quoted(path) + " -n silence 1 0.0001 -60d stat 2>&1");
    std::smatch m;
    if (!std::regex_search(out, m, std::regex(R"(Length \(seconds\):\s+([0-9.]+))"))) return NAN;
    return 1000 * (std::stod(total) - std::stod(m[1]));
}

// espeak-ng's phonemes with a name, for the word with the voice at its normal
// speed, each modifier letter counted with the phone it belongs to.
size_t EspeakPhonemes(const std::string& voice, const std::string& word) {
    const std::string out = Capture(std::string(PROJECT1_PHONEME_EVENTS) + " " + Quoted(voice) + " 175 " +
                                    Quoted(word));
    size_t named = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || line.compare(0, tab, "samples") == 0 || tab + 1 >= line.size()) continue;
        // A name that is only a modifier letter (ʲ: U+02B0 to U+02FF) or a
        // combining mark (U+0300 to U+036F) is part of the phone before it.
        const auto lead = static_cast<unsigned char>(line[tab + 1]);
        const auto next = tab + 2 < line.size() ? static_cast<unsigned char>(line[tab + 2]) : 0;
        const unsigned point = (lead & 0xE0) == 0xC0 ? ((lead & 0x1Fu) << 6) | (next & 0x3Fu) : lead;
        if (point >= 0x02B0 && point <= 0x036F) continue;
        ++named;
    }
    return named;
}

TEST(ReadyRecordings, OfAHundredWordsMeasureAsAskedByToolsThatAreNotOurs) {
    for (const char* tool : {"ffmpeg", "sox", "soxi", "praat", "espeak-ng"})
        if (!HasTool(tool)) GTEST_SKIP() << "no " << tool << " (scripts/setup-deps --test installs it)";
    TempDir work;
    // The loudness of a set brought to -23 LUFS, padded as an experiment's
    // would be, by ffmpeg, and the list's own figure beside it.
    const fs::path loud = work.Path() / "loud";
    const Outcome levelled = RunProgram({"--words", "100", "--distinct", "--seed", "12", "--pad", "100", "--loudness",
                                         "-23", "--record", loud.string()});
    ASSERT_TRUE(levelled.Exited(0)) << levelled;
    for (const ListRow& row : CheckedList(loud, 22050)) {
        const double loudness = FfmpegLoudness((loud / row.file).string());
        EXPECT_NEAR(loudness, -23, 0.3) << row.word;
        EXPECT_NEAR(std::stod(row.lufs), loudness, 0.3) << row.word << ": the list's figure";
    }

    // Where every sound starts, the IPA and the TextGrids of a padded set.
    const fs::path folder = work.Path() / "set";
    const Outcome run = RunProgram({"--words", "100", "--distinct", "--seed", "11", "--pad", "100", "--textgrid",
                                    "--record", folder.string()});
    ASSERT_TRUE(run.Exited(0)) << run;
    const std::vector<ListRow> rows = CheckedList(folder, 22050);
    ASSERT_EQ(rows.size(), 100u);

    std::string praat;  // one script for every TextGrid: its tiers, their names, its end and its phones
    for (const ListRow& row : rows) {
        const std::string wave = (folder / row.file).string();
        EXPECT_NEAR(SoxOnsetMs(wave), 100, 2) << row.word;
        // espeak-ng's IPA with its own marks made IPA as the README says
        // (its centralizing `"` is U+0308; a language switch is left out).
        std::string ipa = Capture("LC_ALL=C.UTF-8 espeak-ng -q --ipa -v " + Quoted(row.voice) + " " + Quoted(row.word) +
                                  " | sed -e 's/\"/\xcc\x88/g' -e 's/([a-z-]*)//g'");
        while (!ipa.empty() && ipa.back() == '\n') ipa.pop_back();
        EXPECT_EQ(row.ipa, ipa) << row.word;
        const std::string grid = (folder / (row.file.substr(0, row.file.size() - 4) + ".TextGrid")).string();
        ASSERT_TRUE(fs::exists(grid)) << grid;
        praat += "g = Read from file: \"" + grid + "\"\n"
                 "n = Get number of intervals: 2\nphones = 0\n"
                 "for i to n\n  t$ = Get label of interval: 2, i\n  if t$ <> \"\"\n    phones += 1\n  endif\nendfor\n"
                 "w$ = Get label of interval: 1, 2\ntiers = Get number of tiers\n"
                 "first$ = Get tier name: 1\nsecond$ = Get tier name: 2\nend = Get end time\n"
                 "appendInfoLine: tiers, \" \", first$, \" \", second$, \" \", fixed$ (end, 4), \" \", phones, "
                 "\" \", w$\n"
                 "Remove\n";
    }
    const std::string script = work.File("grids.praat");
    WriteFile(script, praat);
    std::istringstream read(Capture("praat --run " + Quoted(script) + " 2>&1"));
    for (const ListRow& row : rows) {
        std::string line;
        ASSERT_TRUE(std::getline(read, line)) << "Praat read fewer TextGrids than there are files";
        std::istringstream fields(line);
        int tiers = 0;
        std::string first, second, end, word;
        size_t phones = 0;
        fields >> tiers >> first >> second >> end >> phones >> word;
        EXPECT_EQ(tiers, 2) << line;
        EXPECT_EQ(first, "word");
        EXPECT_EQ(second, "phones");
        EXPECT_EQ(word, row.word) << "the word tier's label";
        const std::string total = Capture("soxi -D " + Quoted((folder / row.file).string()));
        EXPECT_NEAR(std::stod(end), std::stod(total), 0.0001) << row.word << ": the TextGrid is not as long as its file";
        EXPECT_EQ(phones, EspeakPhonemes(row.voice, row.word)) << row.word;
    }
}

// A target some word of the set cannot reach without clipping: refused
// before any file is put in place, naming the word and the highest target
// the set takes, and an older set in the folder stays as it was.
TEST(ReadyRecordings, ATargetThatWouldClipIsRefusedBeforeAnyFileIsWritten) {
    TempDir work;
    const fs::path folder = work.Path() / "set";
    ASSERT_TRUE(RunProgram({"--words", "3", "--seed", "2", "--record", folder.string()}).Exited(0));
    const std::string list = ReadText((folder / "words.tsv").string());
    for (const std::vector<std::string>& target : std::vector<std::vector<std::string>>{
             {"--peak", "0"}, {"--pad", "300", "--loudness", "-1"}}) {
        std::vector<std::string> arguments = {"--words", "40", "--seed", "9", "--record", folder.string()};
        arguments.insert(arguments.end(), target.begin(), target.end());
        const Outcome run = RunProgram(arguments);
        // The data does not allow the target: a failure, not a mistyped option.
        EXPECT_TRUE(run.Exited(1)) << run;
        EXPECT_TRUE(std::regex_search(run.err, std::regex("the word \"[^\"]+\" \\(number [0-9]+\\) would clip at "
                                                          "-?[0-9.]+ (dBFS|LUFS); the highest target this set takes "
                                                          "is -?[0-9.]+ (dBFS|LUFS)")))
            << run;
        EXPECT_EQ(run.err.find("Try 'Project1 --help'"), std::string::npos)
            << "a refusal of the data points to --help:\n"
            << run;
        EXPECT_EQ(run.out, "") << "words printed for files never put in place";
        EXPECT_EQ(WaveEntries(folder), (std::vector<std::string>{"1.wav", "2.wav", "3.wav"}));
        EXPECT_EQ(ReadText((folder / "words.tsv").string()), list) << "the older list changed";
        EXPECT_EQ(HiddenEntries(folder), std::vector<std::string>{});
    }
}

// The same refusal for a Russian user: the numbers in it are written with
// the locale's decimal comma, as a person there reads them, the status is
// still the data's, and nothing points to --help.
TEST(ReadyRecordings, AClipRefusalWritesItsNumbersAsTheLocaleDoes) {
    TempDir work;
    std::map<std::string, std::string> environment = cltest::PlainEnvironment();
    environment["LC_ALL"] = "ru_RU.UTF-8";
    const Outcome run =
        RunProgram({"--words", "40", "--seed", "9", "--record", work.File("set"), "--pad", "300", "--loudness", "-1.5"},
                   environment);
    EXPECT_TRUE(run.Exited(1)) << run;
    EXPECT_TRUE(std::regex_search(run.err, std::regex("--loudness -1,5: при -1,5 LUFS слово «.+?» \\(номер [0-9]+\\) "
                                                      "будет перегружено.*, — -?[0-9]+,[0-9] LUFS")))
        << run;
    EXPECT_EQ(run.err.find("-1.5"), std::string::npos) << "a point for the decimal mark:\n" << run;
    EXPECT_EQ(run.err.find("--help"), std::string::npos) << run;
}

// A word too short for a loudness measure cannot be brought to one: the
// data's refusal (status 1, no pointer to --help), naming the word and the
// remedies, in either language.
TEST(ReadyRecordings, AWordTooShortToMeasureIsTheDatasRefusal) {
    TempDir work;
    WriteFile(work.File("one.txt"), "а\n");
    struct Case {
        const char* locale;
        const char* message;
    };
    for (const Case& c : {Case{"C.UTF-8", "The word \"а\" has no loudness to bring to --loudness"},
                          Case{"ru_RU.UTF-8", "«а»"}}) {
        std::map<std::string, std::string> environment = cltest::PlainEnvironment();
        environment["LC_ALL"] = c.locale;
        const Outcome run = RunProgram({"--words", "2", "--length", "1", "--syllables", work.File("one.txt"), "--record",
                                        work.File(std::string("set-") + c.locale), "--pad", "0", "--loudness", "-23"},
                                       environment);
        EXPECT_TRUE(run.Exited(1)) << run;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run;
        EXPECT_NE(run.err.find("--pad"), std::string::npos) << "no remedy:\n" << run;
        EXPECT_EQ(run.err.find("--help"), std::string::npos) << run;
    }
}

// The options change nothing of the sameness of bytes: one process or several.
TEST(ReadyRecordings, AreTheSameWhateverTheNumberOfProcesses) {
    TempDir work;
    const std::vector<std::string> set = {"--words", "120", "--seed", "13", "--pad", "50", "--peak", "-3",
                                          "--textgrid", "--sample-rate", "16000", "--record"};
    auto record = [&](bool oneCpu, const std::string& name) {
        std::vector<std::string> arguments = set;
        arguments.push_back(work.File(name));
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY PULSE_SERVER=unix:/nonexistent LC_ALL=C.UTF-8 ";
        if (oneCpu) command += "taskset -c 0 ";
        command += Quoted(kProgram);
        for (const std::string& a : arguments) command += " " + Quoted(a);
        EXPECT_EQ(std::system((command + " >/dev/null").c_str()), 0) << command;
        std::map<std::string, std::string> bytes;
        for (const std::string& entry : testsupport::FolderEntries(work.File(name)))
            if (entry != "set.json") bytes[entry] = ReadText(work.File(name) + "/" + entry);
        return bytes;
    };
    const auto one = record(true, "one");
    const auto several = record(false, "several");
    EXPECT_EQ(one.size(), 241u) << "120 files, 120 TextGrids and the list";
    EXPECT_TRUE(one == several) << "the files differ between one process and several";
}

// A phone label that holds a vowel (espeak-ng names some phonemes with a
// glide and a vowel, "ja").
bool HoldsVowel(const std::string& label) {
    static const std::vector<std::string> kVowels = {
        "a", "e", "i", "o", "u", "y", "æ", "ø", "œ", "ɐ", "ɑ", "ɒ", "ɔ", "ə", "ɘ", "ɚ", "ɛ",
        "ɜ", "ɝ", "ɞ", "ɤ", "ɨ", "ɪ", "ɯ", "ɵ", "ɶ", "ʉ", "ʊ", "ʌ", "ʏ"};
    for (const std::string& vowel : kVowels)
        if (label.find(vowel) != std::string::npos) return true;
    return false;
}

struct Interval {
    double start = 0, end = 0;
    std::string label;
};
struct Frame {
    double time = 0, db = 0;
};

// Praat's intensity of each file (a frame each 2 ms, its window set by a
// lowest pitch of 100 Hz) and the phones tier of its TextGrid, as lines
// "F <file> <time> <dB>" and "I <file> <start> <end> <label>".
std::string PraatIntensityAndPhones(const fs::path& folder, const std::vector<ListRow>& rows) {
    std::string script;
    for (const ListRow& row : rows) {
        const std::string stem = row.file.substr(0, row.file.size() - 4);
        const std::string base = (folder / stem).string();
        script += "s = Read from file: \"" + base + ".wav\"\n"
                  "i = To Intensity: 100, 0.002, \"yes\"\nn = Get number of frames\n"
                  "for k to n\n  t = Get time from frame number: k\n  v = Get value in frame: k\n"
                  "  appendInfoLine: \"F " + stem + " \", fixed$ (t, 4), \" \", fixed$ (v, 2)\nendfor\n"
                  "g = Read from file: \"" + base + ".TextGrid\"\nn = Get number of intervals: 2\n"
                  "for k to n\n  l$ = Get label of interval: 2, k\n  a = Get start time of interval: 2, k\n"
                  "  b = Get end time of interval: 2, k\n"
                  "  appendInfoLine: \"I " + stem + " \", fixed$ (a, 4), \" \", fixed$ (b, 4), \" \", l$\nendfor\n"
                  "removeObject: s, i, g\n";
    }
    TempDir work;
    const std::string path = work.File("intensity.praat");
    WriteFile(path, script);
    return Capture("praat --run " + Quoted(path) + " 2>&1");
}

// The loud part of a vowel: the run of Praat's frames round the loudest one
// between the vowels either side of it (less the 16 ms that Praat's 32 ms
// window spreads a sound over), each within 3 dB of that loudest.
std::pair<double, double> LoudPart(const std::vector<Frame>& frames, double from, double to) {
    std::vector<Frame> near;
    for (const Frame& f : frames)
        if (f.time >= from && f.time <= to) near.push_back(f);
    if (near.empty()) return {from, from};
    size_t peak = 0;
    for (size_t k = 1; k < near.size(); ++k)
        if (near[k].db > near[peak].db) peak = k;
    size_t first = peak, last = peak;
    while (first > 0 && near[first - 1].db >= near[peak].db - 3) --first;
    while (last + 1 < near.size() && near[last + 1].db >= near[peak].db - 3) ++last;
    return {near[first].time, near[last].time};
}

// Where each phone sounds, by the sound itself: for 100 words, Praat's
// intensity finds each vowel's loud part, and the vowel's interval in the
// TextGrid holds it (to within 5 ms, less than three of Praat's frames).
TEST(ReadyRecordings, EveryVowelsIntervalHoldsItsLoudPartByPraatsIntensity) {
    if (!HasTool("praat")) GTEST_SKIP() << "no praat (scripts/setup-deps --test installs it)";
    TempDir work;
    const fs::path folder = work.Path() / "set";
    const Outcome run = RunProgram({"--words", "100", "--distinct", "--seed", "11", "--pad", "100", "--textgrid",
                                    "--record", folder.string()});
    ASSERT_TRUE(run.Exited(0)) << run;
    const std::vector<ListRow> rows = CheckedList(folder, 22050);
    ASSERT_EQ(rows.size(), 100u);
    std::map<std::string, std::vector<Frame>> frames;
    std::map<std::string, std::vector<Interval>> vowels;
    std::istringstream lines(PraatIntensityAndPhones(folder, rows));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind, file;
        fields >> kind >> file;
        if (kind == "F") {
            std::string time, db;
            fields >> time >> db;
            if (db != "--undefined--") frames[file].push_back({std::stod(time), std::stod(db)});
        } else if (kind == "I") {
            Interval interval;
            fields >> interval.start >> interval.end >> std::ws;
            std::getline(fields, interval.label);
            if (HoldsVowel(interval.label)) vowels[file].push_back(interval);
            // A modifier letter (U+02B0 to U+02FF: ʲ ː ʰ) is part of its phone.
            const auto lead = interval.label.empty() ? 0 : static_cast<unsigned char>(interval.label[0]);
            const auto next = interval.label.size() > 1 ? static_cast<unsigned char>(interval.label[1]) : 0;
            EXPECT_FALSE((lead == 0xCA && next >= 0xB0) || lead == 0xCB)
                << file << ": a phone of its own named " << interval.label;
        }
    }
    ASSERT_EQ(vowels.size(), 100u) << "Praat read fewer TextGrids with vowels than there are files";
    constexpr double kSpread = 0.016, kTolerance = 0.005;
    size_t measured = 0, short25 = 0;
    for (const auto& [file, list] : vowels) {
        for (size_t v = 0; v < list.size(); ++v) {
            const double from = v > 0 ? list[v - 1].end + kSpread : 0;
            const double to = v + 1 < list.size() ? list[v + 1].start - kSpread : 1e9;
            const auto [loudFrom, loudTo] = LoudPart(frames[file], from, to);
            ++measured;
            if (list[v].end - list[v].start < 0.025) ++short25;
            EXPECT_TRUE(loudFrom >= list[v].start - kTolerance && loudTo <= list[v].end + kTolerance)
                << file << ": " << list[v].label << " is at " << list[v].start << "-" << list[v].end
                << " s, but it is loud at " << loudFrom << "-" << loudTo << " s";
        }
    }
    EXPECT_GE(measured, 250u) << "fewer vowels than 100 words of three syllables have";
    EXPECT_LE(short25, 10u) << "vowels shorter than 25 ms";
}

}  // namespace
