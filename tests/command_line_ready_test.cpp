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

// espeak-ng's phonemes with a name, for the word with the voice at its normal speed.
size_t EspeakPhonemes(const std::string& voice, const std::string& word) {
    const std::string out = Capture(std::string(PROJECT1_PHONEME_EVENTS) + " " + Quoted(voice) + " 175 " +
                                    Quoted(word));
    size_t named = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos && line.compare(0, tab, "samples") != 0 && tab + 1 < line.size()) ++named;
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
        std::string ipa = Capture("LC_ALL=C.UTF-8 espeak-ng -q --ipa -v " + Quoted(row.voice) + " " + Quoted(row.word));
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
        EXPECT_TRUE(run.Exited(2)) << run;
        EXPECT_TRUE(std::regex_search(run.err, std::regex("the word \"[^\"]+\" \\(number [0-9]+\\) would clip at "
                                                          "-?[0-9.]+ (dBFS|LUFS); the highest target this set takes "
                                                          "is -?[0-9.]+ (dBFS|LUFS)")))
            << run;
        EXPECT_NE(run.err.find("\nTry 'Project1 --help' for more information.\n"), std::string::npos)
            << "a status 2 with no pointer to --help:\n"
            << run;
        EXPECT_EQ(run.out, "") << "words printed for files never put in place";
        EXPECT_EQ(WaveEntries(folder), (std::vector<std::string>{"1.wav", "2.wav", "3.wav"}));
        EXPECT_EQ(ReadText((folder / "words.tsv").string()), list) << "the older list changed";
        EXPECT_EQ(HiddenEntries(folder), std::vector<std::string>{});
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

}  // namespace
