// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A new set recorded into a folder that holds an older one, on the real
// program: once the new set's first file is put in place, no file of the
// older set is left (the files its words.tsv names, and their TextGrids),
// whatever the two sets' sizes and however the new run ends; nothing the
// older list does not name as a set's file is touched (a user's own files, a
// path, a hidden file); and a run that fails before that leaves the older
// set whole.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/CommandLineRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace cltest;
using testsupport::FolderEntries;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteFile;

// The set's own names for `count` words: "01.wav" ... and, with TextGrids,
// "01.TextGrid" ...
std::vector<std::string> SetNames(int count, bool textGrids) {
    std::vector<std::string> names;
    const size_t width = std::to_string(count).size();
    for (int i = 1; i <= count; ++i) {
        std::string digits = std::to_string(i);
        digits.insert(0, width - digits.size(), '0');
        names.push_back(digits + ".wav");
        if (textGrids) names.push_back(digits + ".TextGrid");
    }
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> With(std::vector<std::string> names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return Sorted(names);
}

void Record(const fs::path& folder, std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--record", folder.string()});
    const Outcome run = RunProgram(arguments);
    ASSERT_TRUE(run.Exited(0)) << run;
}

struct SizesCase {
    const char* name;
    int older;
    bool olderTextGrids;
    int newer;
    bool newerTextGrids;
};

class OlderSetReplaced : public ::testing::TestWithParam<SizesCase> {};

TEST_P(OlderSetReplaced, NoFileOfItStaysBesideTheNewSet) {
    const SizesCase c = GetParam();
    TempDir work;
    const fs::path folder = work.Path() / "set";
    std::vector<std::string> older{"--words", std::to_string(c.older), "--seed", "1", "--jobs", "4"};
    if (c.olderTextGrids) older.push_back("--textgrid");
    ASSERT_NO_FATAL_FAILURE(Record(folder, older));
    // A user's own files beside the set, one of them named like a set's file
    // that the older list does not name.
    const std::vector<std::string> own{"notes.txt", "0001.wav", "take 2.wav"};
    for (const std::string& name : own) WriteFile((folder / name).string(), "the user's " + name);

    std::vector<std::string> newer{"--words", std::to_string(c.newer), "--seed", "2"};
    if (c.newerTextGrids) newer.push_back("--textgrid");
    ASSERT_NO_FATAL_FAILURE(Record(folder, newer));
    EXPECT_EQ(FolderEntries(folder),
              With(SetNames(c.newer, c.newerTextGrids), With(own, {"set.json", "words.tsv"})));
    EXPECT_EQ(CheckedList(folder, 22050).size(), static_cast<size_t>(c.newer));
    for (const std::string& name : own) EXPECT_EQ(ReadText((folder / name).string()), "the user's " + name);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OlderSetReplaced,
                         ::testing::Values(SizesCase{"Smaller", 30, true, 10, false},
                                           SizesCase{"NarrowerNames", 120, true, 9, true},
                                           SizesCase{"WiderNames", 9, true, 12, false},
                                           SizesCase{"TheSameSizeWithoutTextGrids", 12, true, 12, false}),
                         [](const ::testing::TestParamInfo<SizesCase>& info) { return std::string(info.param.name); });

// The older list as a user may have left it (written back from a table
// program: its columns in another order, a line end of CR LF, rows added by
// hand): its column "file" is found by its header, and only a set's own file
// names in it are removed.
TEST(OlderSet, OnlyTheSetsOwnFilesItsListNamesAreRemoved) {
    TempDir work;
    const fs::path folder = work.Path() / "set";
    fs::create_directories(folder / "sub");
    const std::string outside = work.File("outside.wav");
    const std::vector<std::string> kept{"09.wav", ".hidden.wav", "notes.txt", "sub", "5.wav.bak"};
    for (const char* name : {"07.wav", "08.wav", "08.TextGrid", "09.wav", ".hidden.wav", "notes.txt",
                                    "5.wav.bak", "sub/01.wav"})
        WriteFile((folder / name).string(), name);
    WriteFile(outside, "outside");
    WriteFile((folder / "words.tsv").string(), "word\tlufs\tfile\r\nбаку\tNA\t07.wav\r\nкузо\tNA\t08.wav\r\n"
                                               "x\tNA\t../outside.wav\r\ny\tNA\t" + outside + "\r\nz\tNA\tsub/01.wav\r\n"
                                               "h\tNA\t.hidden.wav\r\nn\tNA\tnotes.txt\r\nb\tNA\t5.wav.bak\r\n");
    ASSERT_NO_FATAL_FAILURE(Record(folder, {"--words", "2", "--seed", "3"}));
    EXPECT_EQ(FolderEntries(folder), With(SetNames(2, false), With(kept, {"set.json", "words.tsv"})));
    EXPECT_EQ(ReadText(outside), "outside");
    EXPECT_EQ(ReadText((folder / "sub/01.wav").string()), "sub/01.wav");
    EXPECT_EQ(ReadText((folder / "09.wav").string()), "09.wav");
}

// A list with no column "file" names no file: nothing but it goes.
TEST(OlderSet, AListWithNoFileColumnNamesNothing) {
    TempDir work;
    const fs::path folder = work.Path() / "set";
    fs::create_directories(folder);
    WriteFile((folder / "07.wav").string(), "07");
    WriteFile((folder / "words.tsv").string(), "word\tname\nбаку\t07.wav\n");
    ASSERT_NO_FATAL_FAILURE(Record(folder, {"--words", "2", "--seed", "3"}));
    EXPECT_EQ(FolderEntries(folder), With(SetNames(2, false), {"07.wav", "set.json", "words.tsv"}));
}

// Stopped after its first files are in place, the new run leaves its files
// 1 ... K, listed, and none of the older set's past them.
TEST(OlderSet, ARunStoppedByCtrlCLeavesNoFileOfTheOlderSet) {
    TempDir work;
    const fs::path folder = work.Path() / "set";
    ASSERT_NO_FATAL_FAILURE(Record(folder, {"--words", "60", "--seed", "1", "--textgrid"}));
    TempDir logs;
    Started started({"--words", "5000", "--seed", "2", "--jobs", "2", "--record", folder.string()},
                    PlainEnvironment(), logs, "/dev/null", {}, true);
    ASSERT_GT(started.Pid(), 0);
    // Until the new set's list has replaced the older one's, and a few of its files are in place.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end && (fs::exists(folder / "words.tsv") || !fs::exists(folder / "0003.wav")))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(kill(-started.Pid(), SIGINT), 0);
    const Outcome run = started.Wait();
    EXPECT_TRUE(run.Exited(130)) << run;
    const std::vector<ListRow> rows = CheckedList(folder, 22050);
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> placed = SetNames(5000, false);
    placed.resize(rows.size());
    EXPECT_EQ(FolderEntries(folder), With(placed, {"set.json", "words.tsv"}))
        << "the files 1 ... K of the stopped run, and nothing of the older set";
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].file, placed[i]);
}

// A run that fails before its first file is in place leaves the older set
// whole: here a set that would clip at the loudness asked for.
TEST(OlderSet, ARunThatFailsBeforeItsFirstFileLeavesTheOlderSetWhole) {
    TempDir work;
    const fs::path folder = work.Path() / "set";
    ASSERT_NO_FATAL_FAILURE(Record(folder, {"--words", "20", "--seed", "1", "--textgrid"}));
    std::map<std::string, std::string> before;
    for (const std::string& name : FolderEntries(folder)) before[name] = ReadText((folder / name).string());
    const Outcome failed = RunProgram({"--words", "10", "--seed", "2", "--pad", "400", "--loudness", "0", "--record",
                                       folder.string()});
    EXPECT_FALSE(failed.Exited(0)) << failed;
    EXPECT_NE(failed.err.find("would clip"), std::string::npos) << failed;
    std::map<std::string, std::string> after;
    for (const std::string& name : FolderEntries(folder)) after[name] = ReadText((folder / name).string());
    EXPECT_TRUE(before == after) << "the older set changed";
    EXPECT_EQ(before.size(), 42u);
}

}  // namespace
