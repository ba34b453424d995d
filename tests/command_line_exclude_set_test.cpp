// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A new set kept apart from an older one by --exclude OLDER/words.tsv, on the
// real program: the new set, drawn from the very seed that made the older
// one, holds none of its words (Python's csv reads both lists), a word with a
// double quote among them; and a plain list with a tab on a line is refused,
// naming that line, with nothing recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/CommandLineRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace cltest;
using testsupport::Capture;
using testsupport::HasTool;
using testsupport::TempDir;
using testsupport::WriteFile;

std::vector<std::string> SetArguments(const std::string& syllables, const fs::path& folder) {
    return {"--syllables", syllables, "--words", "12", "--distinct", "--seed", "7", "--record", folder.string()};
}

TEST(ExcludeSet, ANewSetFromTheSameSeedHoldsNoWordOfTheOlderList) {
    if (!HasTool("python3")) GTEST_SKIP() << "no python3";
    TempDir work;
    const std::string syllables = work.File("syllables.txt");
    // 4 syllables make 64 words: 12 of them twice over leave room, and one
    // syllable puts a double quote in a word, which words.tsv quotes.
    WriteFile(syllables, "ба\nдо\"р\nки\nму\n");
    const fs::path first = work.Path() / "set1", second = work.Path() / "set2";
    ASSERT_TRUE(RunProgram(SetArguments(syllables, first)).Exited(0));
    const std::vector<std::string> older = WordColumnRead(work, first / "words.tsv");
    ASSERT_EQ(older.size(), 12u);
    bool quoted = false;
    for (const std::string& word : older) quoted = quoted || word.find('"') != std::string::npos;
    ASSERT_TRUE(quoted) << "the seed drew no word with a double quote; pick another";

    std::vector<std::string> arguments = SetArguments(syllables, second);
    arguments.insert(arguments.end(), {"--exclude", (first / "words.tsv").string()});
    const Outcome run = RunProgram(arguments);
    ASSERT_TRUE(run.Exited(0)) << run;
    const std::vector<std::string> newer = WordColumnRead(work, second / "words.tsv");
    EXPECT_EQ(newer.size(), 12u);
    const std::set<std::string> olderWords(older.begin(), older.end());
    for (const std::string& word : newer) EXPECT_FALSE(olderWords.count(word)) << word << " is in set1 too";
}

TEST(ExcludeSet, APlainListWithATabIsRefusedNamingItsLine) {
    TempDir work;
    const std::string used = work.File("used.txt");
    WriteFile(used, "бакоду\nлимура\nкапира\t3\n");
    const fs::path folder = work.Path() / "set";
    std::vector<std::string> arguments = SetArguments(kSourceList, folder);
    arguments.insert(arguments.end(), {"--exclude", used});
    const Outcome run = RunProgram(arguments);
    EXPECT_TRUE(run.Exited(1)) << run;
    EXPECT_NE(run.err.find("\"" + used + "\" has a tab on line 3"), std::string::npos) << run;
    EXPECT_EQ(run.err.find("Try"), std::string::npos) << run;
    EXPECT_FALSE(fs::exists(folder / "words.tsv"));
}

}  // namespace
