// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Festival's voices from the real program, as users run it, with the voices
// Debian installs (festvox-ru, festvox-kallpc16k): listed after espeak-ng's,
// a Russian set the same bytes whatever the workers, the runs and the locale,
// its TextGrids holding Festival's own segments as the festival program
// prints them (read by Praat), and a broken voice named with its package
// while the other voices go on working.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/CommandLineRun.h"

namespace {

using namespace cltest;
using testsupport::Capture;
using testsupport::HasTool;

constexpr char kRussian[] = "msu_ru_nsh_clunits";
constexpr char kEnglish[] = "kal_diphone";
const std::string kFestivalVoices = "/usr/share/festival/voices";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

void SkipWithoutFestival() {
    if (!HasTool("festival") || !fs::exists(kFestivalVoices + "/russian/" + kRussian) ||
        !fs::exists(kFestivalVoices + "/english/" + kEnglish))
        GTEST_SKIP() << "no festival with festvox-ru and festvox-kallpc16k (scripts/setup-deps --test installs them)";
}

// What the festival program itself runs `script` to print.
std::string FestivalPrints(const TempDir& work, const std::string& script) {
    const std::string file = work.File("festival.scm");
    WriteFile(file, script);
    return Capture("festival --batch " + Quoted(file) + " 2>/dev/null");
}

// A --list-voices line's id: its third field (name, language, id, engine).
std::string IdField(const std::string& line) {
    const size_t first = line.find('\t'), second = line.find('\t', first + 1);
    return line.substr(second + 1, line.find('\t', second + 1) - second - 1);
}

TEST(FestivalVoices, AreListedAfterEveryEspeakNgVoice) {
    SkipWithoutFestival();
    TempDir work;
    const Outcome listed = RunProgram({"--list-voices"});
    ASSERT_TRUE(listed.Exited(0)) << listed;
    const std::vector<std::string> rows = Lines(listed.out);
    // espeak-ng's own program counts its voices; ours come first, as many.
    const std::vector<std::string> espeak = Lines(Capture("espeak-ng --voices"));
    ASSERT_GT(espeak.size(), 1u);
    const size_t espeakCount = espeak.size() - 1;  // its header
    std::vector<std::string> festival;
    std::istringstream names(FestivalPrints(work, "(mapcar (lambda (v) (format t \"%s\\n\" v)) (voice.list))\n"));
    for (std::string name; std::getline(names, name);)
        if (!name.empty()) festival.push_back(name);
    ASSERT_TRUE(std::find(festival.begin(), festival.end(), kRussian) != festival.end());
    ASSERT_EQ(rows.size(), espeakCount + festival.size()) << listed.out;
    std::vector<std::string> after;
    for (size_t i = espeakCount; i < rows.size(); ++i) after.push_back(IdField(rows[i]));
    std::sort(after.begin(), after.end());
    std::sort(festival.begin(), festival.end());
    EXPECT_EQ(after, festival) << "the rows after espeak-ng's are not Festival's voices";
    for (size_t i = 0; i < espeakCount; ++i)
        EXPECT_TRUE(std::find(festival.begin(), festival.end(), IdField(rows[i])) == festival.end()) << rows[i];
    for (const std::string& row : rows) {
        // Its description names the voice, its engine and its language.
        if (IdField(row) == kRussian) {
            EXPECT_EQ(row, std::string(kRussian) + " (Festival)\tru\t" + kRussian + "\tfestival");
        }
        if (IdField(row) == kEnglish) {
            EXPECT_EQ(row, std::string(kEnglish) + " (Festival)\ten\t" + kEnglish + "\tfestival");
        }
    }
}

// Festival's English voice and a list of Russian syllables: refused before
// anything is spoken or written (status 2), naming the voice, the syllable
// and the remedy, for --record and --speak alike; its own letters it says.
TEST(FestivalVoices, TheEnglishVoiceRefusesRussianWordsBeforeAnyFileIsWritten) {
    SkipWithoutFestival();
    TempDir work;
    // Festival itself: the English rules give the Cyrillic word no phone.
    EXPECT_NE(FestivalPrints(work, "(voice_kal_diphone)\n(print (lex.lookup \"\xd0\xba\xd0\xb0\"))\n").find("nil nil"),
              std::string::npos);
    const std::string russian = work.File("ru.txt"), latin = work.File("en.txt");
    WriteFile(russian, "ба\nку\nзо\n");
    WriteFile(latin, "ba\nku\nzo\n");
    const fs::path folder = work.Path() / "set";
    for (const char* how : {"--record", "--speak"}) {
        SCOPED_TRACE(how);
        std::vector<std::string> arguments = {"--words", "3", "--seed", "1", "--syllables", russian, "--voice",
                                              kEnglish, how};
        if (std::string(how) == "--record") arguments.push_back(folder.string());
        const Outcome run = RunProgram(arguments);
        EXPECT_TRUE(run.Exited(2)) << run;
        for (const char* part : {"kal_diphone", "cannot say the letters", "\"ба\" (line 1 of", "Latin letters alone",
                                 "choose a voice of the words' language with --voice"})
            EXPECT_NE(run.err.find(part), std::string::npos) << part << " not in: " << run.err;
        EXPECT_EQ(run.err.find("einstall"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "a word was spoken";
        EXPECT_FALSE(fs::exists(folder)) << "the set's folder was made";
    }
    const Outcome latinSet =
        RunProgram({"--words", "3", "--seed", "1", "--syllables", latin, "--voice", kEnglish, "--record", folder.string()});
    EXPECT_TRUE(latinSet.Exited(0)) << latinSet;
    EXPECT_TRUE(fs::exists(folder / "3.wav"));
}

// With no Festival voice installed the list is espeak-ng's alone, and no error.
TEST(FestivalVoices, NoneInstalledLeavesEspeakNgsListAlone) {
    TempDir work;
    auto environment = PlainEnvironment();
    environment["PROJECT1_FESTIVAL_VOICES"] = (work.Path() / "none").string();
    const Outcome listed = RunProgram({"--list-voices"}, environment);
    ASSERT_TRUE(listed.Exited(0)) << listed;
    EXPECT_EQ(listed.err, "");
    EXPECT_EQ(Lines(listed.out).size() + 1, Lines(Capture("espeak-ng --voices")).size()) << listed.out;
    EXPECT_EQ(listed.out.find("Festival"), std::string::npos) << listed.out;
}

std::string FileBytes(const fs::path& path) { return ReadText(path.string()); }

TEST(FestivalVoices, ARussianSetIsTheSameBytesOnOneAndManyWorkersRunsAndLocales) {
    SkipWithoutFestival();
    TempDir work;
    struct Run {
        std::string folder, jobs, locale;
    };
    const std::vector<Run> runs = {{"one", "1", "C.UTF-8"}, {"four", "4", "C.UTF-8"}, {"again", "4", "C.UTF-8"},
                                   {"russian", "3", "ru_RU.UTF-8"}};
    for (const Run& run : runs) {
        auto environment = PlainEnvironment();
        environment["LC_ALL"] = run.locale;
        const Outcome made = RunProgram({"--words", "12", "--seed", "35", "--voice", kRussian, "--textgrid", "--jobs",
                                         run.jobs, "--record", (work.Path() / run.folder).string()},
                                        environment);
        ASSERT_TRUE(made.Exited(0)) << made;
    }
    const fs::path first = work.Path() / runs.front().folder;
    const std::vector<std::string> waves = WaveEntries(first);
    ASSERT_EQ(waves.size(), 12u);
    for (const Run& run : runs) {
        const fs::path other = work.Path() / run.folder;
        EXPECT_EQ(WaveEntries(other), waves) << run.folder;
        for (const std::string& wave : waves) {
            const std::string grid = wave.substr(0, wave.size() - 4) + ".TextGrid";
            EXPECT_EQ(FileBytes(other / wave), FileBytes(first / wave)) << run.folder << "/" << wave;
            EXPECT_EQ(FileBytes(other / grid), FileBytes(first / grid)) << run.folder << "/" << grid;
        }
        EXPECT_EQ(FileBytes(other / "words.tsv"), FileBytes(first / "words.tsv")) << run.folder;
    }
    // The set says which synthesiser spoke it, as the festival program
    // gives its version ("...: 2.5.0:release ...").
    const std::string version = Capture("festival --version");
    const size_t colon = version.find(": ", version.find("System"));
    ASSERT_NE(colon, std::string::npos) << version;
    const std::string number = version.substr(colon + 2, version.find(':', colon + 2) - colon - 2);
    EXPECT_NE(ReadText((first / "set.json").string()).find("\"synthesizer\": \"Festival " + number + "\""),
              std::string::npos)
        << ReadText((first / "set.json").string());
    // Festival's speech is not silence: sox measures each file.
    for (const std::string& wave : waves) {
        const std::string stat = Capture("sox " + Quoted((first / wave).string()) + " -n stat 2>&1");
        const size_t at = stat.find("Maximum amplitude:");
        ASSERT_NE(at, std::string::npos) << stat;
        EXPECT_GT(std::stod(stat.substr(at + 18)), 0.1) << wave;
    }
}

struct Phone {
    std::string name;
    double end = 0;
};

// The word's segments as the festival program prints them, pauses left out.
std::vector<Phone> FestivalSegments(const TempDir& work, const std::string& word) {
    const std::string said = FestivalPrints(
        work, std::string("(voice_") + kRussian + ")\n(set! utt (SynthText \"" + word + "\"))\n" +
                  "(mapcar (lambda (s) (format t \"%s %f\\n\" (item.name s) (item.feat s 'end)))"
                  " (utt.relation.items utt 'Segment))\n");
    std::vector<Phone> phones;
    std::istringstream lines(said);
    for (Phone p; lines >> p.name >> p.end;)
        if (p.name != "pau") phones.push_back(p);
    return phones;
}

// The phones tier of each TextGrid as Praat reads it: each labelled interval.
std::vector<std::vector<Phone>> PraatPhones(const TempDir& work, const std::vector<std::string>& grids) {
    std::string praat;
    for (const std::string& grid : grids)
        praat += "g = Read from file: \"" + grid + "\"\nn = Get number of intervals: 2\n"
                 "for i to n\n  t$ = Get label of interval: 2, i\n  if t$ <> \"\"\n"
                 "    stop = Get end time of interval: 2, i\n    appendInfoLine: t$, \" \", fixed$ (stop, 6)\n  endif\n"
                 "endfor\nappendInfoLine: \"--\"\nRemove\n";
    const std::string script = work.File("grids.praat");
    WriteFile(script, praat);
    std::vector<std::vector<Phone>> all(1);
    std::istringstream lines(Capture("praat --run " + Quoted(script) + " 2>&1"));
    for (std::string line; std::getline(lines, line);) {
        if (line == "--") {
            all.emplace_back();
            continue;
        }
        std::istringstream fields(line);
        Phone p;
        fields >> p.name >> p.end;
        all.back().push_back(p);
    }
    all.pop_back();
    return all;
}

TEST(FestivalVoices, ATextGridHoldsFestivalsOwnSegments) {
    SkipWithoutFestival();
    if (!HasTool("praat")) GTEST_SKIP() << "no praat (scripts/setup-deps --test installs it)";
    TempDir work;
    const fs::path folder = work.Path() / "set";
    const Outcome made =
        RunProgram({"--words", "8", "--seed", "4", "--voice", kRussian, "--textgrid", "--record", folder.string()});
    ASSERT_TRUE(made.Exited(0)) << made;
    const std::vector<ListRow> rows = CheckedList(folder, 16000);
    ASSERT_EQ(rows.size(), 8u);
    std::vector<std::string> grids;
    for (const ListRow& row : rows) grids.push_back((folder / (row.file.substr(0, row.file.size() - 4) + ".TextGrid")).string());
    const std::vector<std::vector<Phone>> read = PraatPhones(work, grids);
    ASSERT_EQ(read.size(), rows.size()) << "Praat read fewer TextGrids than there are files";
    for (size_t w = 0; w < rows.size(); ++w) {
        const std::vector<Phone> festival = FestivalSegments(work, rows[w].word);
        ASSERT_EQ(read[w].size(), festival.size()) << rows[w].word;
        for (size_t i = 0; i < festival.size(); ++i) {
            EXPECT_EQ(read[w][i].name, festival[i].name) << rows[w].word << ", phone " << i;
            // The last phone ends where the sound does, which may be earlier.
            if (i + 1 < festival.size()) {
                EXPECT_NEAR(read[w][i].end, festival[i].end, 0.0005) << rows[w].word;
            }
        }
        EXPECT_NE(rows[w].ipa, "NA") << rows[w].word << ": every phone of the Russian voice is in the table";
    }
}

// A copy of the Russian voice with its unit catalogue missing, and of the
// English one whole, as the voice path: the broken voice named with its
// package, and the others still speak.
TEST(FestivalVoices, ABrokenVoiceIsNamedWithItsPackageAndTheOthersGoOn) {
    SkipWithoutFestival();
    TempDir work;
    const fs::path copy = work.Path() / "voices" / "russian" / kRussian;
    fs::create_directories(copy.parent_path());
    ASSERT_EQ(std::system(("cp -rs " + Quoted(kFestivalVoices + "/russian/" + kRussian) + " " +
                           Quoted(copy.string())).c_str()),
              0);
    // Its unit catalogue gone, the rest of it as installed.
    ASSERT_TRUE(fs::remove(copy / "festival" / "clunits" / "msu_ru_nsh.catalogue"));
    const fs::path english = work.Path() / "voices" / "english" / kEnglish;
    fs::create_directories(english.parent_path());
    ASSERT_EQ(std::system(("cp -rs " + Quoted(kFestivalVoices + "/english/" + kEnglish) + " " +
                           Quoted(english.string())).c_str()),
              0);
    auto environment = PlainEnvironment();
    environment["PROJECT1_FESTIVAL_VOICES"] = (work.Path() / "voices").string();
    const Outcome broken = RunProgram(
        {"--words", "2", "--seed", "1", "--voice", kRussian, "--record", (work.Path() / "broken").string()},
        environment);
    EXPECT_TRUE(broken.Exited(1)) << broken;
    EXPECT_NE(broken.err.find(kRussian), std::string::npos) << broken;
    EXPECT_NE(broken.err.find("festvox-ru"), std::string::npos) << broken;
    EXPECT_NE(broken.err.find(copy.string()), std::string::npos) << broken;
    const std::string latin = work.File("latin.txt");
    WriteFile(latin, "ba\nmo\nki\nta\n");
    for (const char* other : {kEnglish, "ru"}) {
        const fs::path folder = work.Path() / other;
        const Outcome spoken = RunProgram(
            {"--syllables", latin, "--words", "2", "--seed", "1", "--voice", other, "--record", folder.string()},
            environment);
        EXPECT_TRUE(spoken.Exited(0)) << other << "\n" << spoken;
        EXPECT_EQ(WaveEntries(folder).size(), 2u) << other;
    }
}

}  // namespace
