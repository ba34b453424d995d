// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A set brought to one level (--loudness, --peak) on the real program, as a
// user runs it: stopped by Ctrl-C (SIGINT to its process group, as a
// terminal sends it), it keeps the words finished 1 ... K, checked against
// the target and brought to it, as ffmpeg and sox measure them; on a
// terminal (a pseudo-terminal of script(1)) its progress shows while the
// words are made and again while they are put in place.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/CommandLineRun.h"
#include "tests/support/Meters.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace cltest;
using testsupport::FfmpegLoudness;
using testsupport::FolderEntries;
using testsupport::Quoted;
using testsupport::SoxPeakDbfs;
using testsupport::TempDir;

// Entries in the workers' part folders: words made and not yet in place.
// The folders come and go while it looks.
size_t PartFiles(const fs::path& folder) {
    size_t made = 0;
    std::error_code error;
    for (fs::directory_iterator at(folder, error), end; !error && at != end; at.increment(error))
        if (at->path().filename().string().rfind(".part-", 0) == 0) {
            std::error_code inner;
            for (fs::directory_iterator file(at->path(), inner); !inner && file != end; file.increment(inner)) ++made;
        }
    return made;
}

struct TargetCase {
    const char* name;
    std::vector<std::string> option;
    double wanted;
    double (*measure)(const std::string&);
    double within;
};

class StoppedWithATarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(StoppedWithATarget, KeepsTheFinishedWordsAtTheTarget) {
    const TargetCase c = GetParam();
    ASSERT_TRUE(testsupport::HasTool("ffmpeg") && testsupport::HasTool("sox")) << "ffmpeg and sox measure the files";
    TempDir work;
    const fs::path folder = work.Path() / "set";
    std::vector<std::string> arguments{"--words", "50000", "--seed", "4", "--jobs", "2", "--pad", "400",
                                       "--record", folder.string()};
    arguments.insert(arguments.end(), c.option.begin(), c.option.end());
    TempDir logs;
    Started started(arguments, PlainEnvironment(), logs, "/dev/null", {}, true);
    ASSERT_GT(started.Pid(), 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end && PartFiles(folder) < 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(kill(-started.Pid(), SIGINT), 0);
    const Outcome run = started.Wait();
    ASSERT_TRUE(run.Exited(130)) << run;
    const std::string& log = run.err;
    const std::vector<ListRow> rows = CheckedList(folder, 22050);
    ASSERT_GE(rows.size(), 10u) << log;
    ASSERT_LT(rows.size(), 50000u);
    EXPECT_NE(log.find("stopped: " + std::to_string(rows.size()) + " of 50000 words were recorded; words.tsv lists them"),
              std::string::npos)
        << log;
    EXPECT_EQ(FolderEntries(folder).size(), rows.size() + 2) << "the files 1 ... K, the list and set.json";
    for (const size_t i : {size_t{0}, rows.size() / 2, rows.size() - 1}) {
        const std::string file = (folder / rows[i].file).string();
        EXPECT_NEAR(c.measure(file), c.wanted, c.within) << rows[i].file;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, StoppedWithATarget,
                         ::testing::Values(TargetCase{"Loudness", {"--loudness", "-30"}, -30, &FfmpegLoudness, 0.3},
                                           TargetCase{"Peak", {"--peak", "-6"}, -6, &SoxPeakDbfs, 0.1}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// The progress line as a terminal gets it: "12/200 words, about 0:03 left".
std::vector<int> ProgressCounts(const std::string& text) {
    std::vector<int> counts;
    const std::regex line(R"(\r([0-9]+)/200 words, about)");
    for (auto at = std::sregex_iterator(text.begin(), text.end(), line); at != std::sregex_iterator(); ++at)
        counts.push_back(std::stoi((*at)[1]));
    return counts;
}

TEST(TargetProgress, ShowsWhileTheWordsAreMadeAndWhileTheyArePutInPlace) {
    ASSERT_TRUE(testsupport::HasTool("script")) << "script(1) gives the program a terminal";
    TempDir work;
    const fs::path folder = work.Path() / "set";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE LC_ALL=C.UTF-8 "
                                "PULSE_SERVER=unix:/nonexistent/pulse/native " +
                                Quoted(kProgram) + " --words 200 --seed 6 --jobs 2 --pad 400 --loudness -30 --record " +
                                Quoted(folder.string());
    const std::string screen = testsupport::Capture("script -qfec " + Quoted(command) + " /dev/null </dev/null");
    const std::string firstWord = Lines(RunProgram({"--words", "200", "--seed", "6"}).out).at(0);
    const size_t firstShown = screen.find(firstWord);
    ASSERT_NE(firstShown, std::string::npos) << screen.substr(0, 2000);
    const std::vector<int> making = ProgressCounts(screen.substr(0, firstShown));
    const std::vector<int> placing = ProgressCounts(screen.substr(firstShown));
    EXPECT_FALSE(making.empty()) << "no progress while the words were made:\n" << screen.substr(0, 2000);
    ASSERT_FALSE(placing.empty()) << "no progress while they were put in place";
    EXPECT_EQ(placing.back(), 200);
    EXPECT_EQ(CheckedList(folder, 22050).size(), 200u);
}

}  // namespace
