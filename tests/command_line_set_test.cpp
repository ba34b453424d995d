// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recorded set a study can rely on, checked on the real program: the same
// command gives the same bytes however many processes record it and at every
// rate; one run at a time records into a folder; a stopped run leaves files
// 1 ... K; the list reads the same under every locale; an older set survives a
// run that fails before replacing anything; set.json holds what remakes the set.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/CommandLineRun.h"
#include "tests/support/PraatTextGrid.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace cltest;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteFile;

// The bytes of every file in the folder (hidden ones included), by name.
std::map<std::string, std::string> FolderBytes(const fs::path& folder, bool withDescription = false) {
    std::map<std::string, std::string> bytes;
    for (const std::string& name : testsupport::FolderEntries(folder)) {
        if (!withDescription && name == "set.json") continue;  // holds the date and the command line
        bytes[name] = ReadText((folder / name).string());
    }
    return bytes;
}

// Names of the files whose bytes differ between two folders, and those only one holds.
std::vector<std::string> Differences(const std::map<std::string, std::string>& a,
                                     const std::map<std::string, std::string>& b) {
    std::vector<std::string> differ;
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        if (other == b.end() || other->second != bytes) differ.push_back(name);
    }
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) differ.push_back(name);
    return differ;
}

// The program run as `taskset -c 0` runs it when `cpus` is 1: it then
// records with one process, where it otherwise uses several.
Outcome RunOn(int cpus, const std::vector<std::string>& arguments,
              std::map<std::string, std::string> environment = PlainEnvironment()) {
    std::vector<std::string> wrapped;
    if (cpus == 1) wrapped = {"taskset", "-c", "0"};
    TempDir logs;
    // taskset runs the program itself: its affinity is what the program sees.
    std::vector<std::string> all = wrapped;
    all.push_back(kProgram);
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::string command;
    for (const std::string& a : all) command += "'" + a + "' ";
    for (const auto& [name, value] : environment) command = name + "='" + value + "' " + command;
    command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + command + " >" + logs.File("out") + " 2>" +
              logs.File("err");
    Outcome run;
    run.status = std::system(command.c_str());
    run.out = ReadText(logs.File("out"));
    run.err = ReadText(logs.File("err"));
    return run;
}

int Cpus() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// -------------------------------------------------------- the same bytes

class SameBytes : public ::testing::TestWithParam<int> {};

// 300 words: enough for every worker of the several to take numbers from the
// queue out of order with the others.
TEST_P(SameBytes, WhateverTheNumberOfProcessesAndOnEveryRun) {
    if (Cpus() < 2) GTEST_SKIP() << "one CPU only: the program records with one process either way";
    const int rate = GetParam();
    TempDir work;
    const std::vector<std::string> set = {"--words", "300", "--seed", "21", "--sample-rate", std::to_string(rate)};
    auto record = [&](int cpus, const std::string& name, std::vector<std::string> jobs = {}) {
        std::vector<std::string> arguments = set;
        arguments.insert(arguments.end(), jobs.begin(), jobs.end());
        arguments.insert(arguments.end(), {"--record", work.File(name)});
        const Outcome run = RunOn(cpus, arguments);
        EXPECT_TRUE(run.Exited(0)) << run;
        return FolderBytes(work.File(name));
    };
    const auto one = record(1, "one");
    const auto several = record(0, "several");
    const auto again = record(0, "again");
    ASSERT_EQ(one.size(), 301u) << "300 files and the list";
    EXPECT_EQ(Differences(one, several), std::vector<std::string>{}) << "one process against several, " << rate << " Hz";
    EXPECT_EQ(Differences(several, again), std::vector<std::string>{}) << "two runs, " << rate << " Hz";
    // --jobs, whatever the CPUs: one worker, three, and more workers than CPUs.
    EXPECT_EQ(Differences(one, record(0, "jobs1", {"--jobs", "1"})), std::vector<std::string>{}) << "--jobs 1";
    EXPECT_EQ(Differences(one, record(0, "jobs3", {"-j", "3"})), std::vector<std::string>{}) << "-j 3";
    EXPECT_EQ(Differences(one, record(1, "jobs5on1", {"--jobs=5"})), std::vector<std::string>{})
        << "--jobs 5 on one CPU";
}

INSTANTIATE_TEST_SUITE_P(Rates, SameBytes, ::testing::Values(22050, 16000),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Hz"; });

// ------------------------------------------------------ one run a folder

TEST(RecordedSet, ASecondRunIntoTheSameFolderIsRefusedAndNothingIsMixed) {
    TempDir work, logsA, logsB;
    const fs::path folder = work.Path() / "set";
    Started first({"--words", "3000", "--seed", "8", "--record", folder.string()}, PlainEnvironment(), logsA);
    ASSERT_GT(first.Pid(), 0);
    // Once the first has begun recording, a second one with another seed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end && (!fs::exists(folder) || WaveEntries(folder).size() < 3))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Started second({"--words", "3000", "--seed", "9", "--record", folder.string()}, PlainEnvironment(), logsB);
    const Outcome refused = second.Wait();
    EXPECT_TRUE(refused.Exited(1)) << refused;
    EXPECT_EQ(refused.err, "Project1: Cannot record into the folder \"" + folder.string() +
                               "\": another run of Project1 (process " + std::to_string(first.Pid()) +
                               ") is recording a set into it; wait until it has finished, or record into another "
                               "folder\n")
        << refused;
    const Outcome done = first.Wait();
    ASSERT_TRUE(done.Exited(0)) << done;

    // The folder holds the first run's set alone, as a separate recording
    // of the same seed makes it.
    const Outcome separate =
        RunProgram({"--words", "3000", "--seed", "8", "--record", (work.Path() / "separate").string()});
    ASSERT_TRUE(separate.Exited(0)) << separate;
    EXPECT_EQ(Differences(FolderBytes(folder), FolderBytes(work.Path() / "separate")), std::vector<std::string>{});
}

TEST(RecordedSet, AKilledRunLeavesNoLockAndItsPartFilesGoWithTheNextRun) {
    TempDir work, logs;
    const fs::path folder = work.Path() / "set";
    {
        Started killed({"--words", "20000", "--seed", "3", "--record", folder.string()}, PlainEnvironment(), logs);
        ASSERT_GT(killed.Pid(), 0);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end && (!fs::exists(folder) || WaveEntries(folder).size() < 20))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(kill(killed.Pid(), SIGKILL), 0);
        killed.Wait();
    }
    // Its workers go with it (they lose the keeper's pipes); give them a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(HiddenEntries(folder).empty()) << "nothing left to clear: the test shows nothing";
    const Outcome next = RunProgram({"--words", "10", "--seed", "4", "--record", folder.string()});
    ASSERT_TRUE(next.Exited(0)) << next;
    EXPECT_EQ(HiddenEntries(folder), std::vector<std::string>{});
    EXPECT_EQ(CheckedList(folder, 22050).size(), 10u);
}

// A file of /proc, or nothing once its process has gone (a read of a
// process that ended meanwhile fails, where a stream would throw).
std::string ReadProcFile(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return text;
}

// The processes whose parent is `parent`, from /proc (a field of each stat line).
std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    std::error_code ignored;  // an entry may go while the folder is read
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = ReadProcFile((entry.path() / "stat").string());
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
            children.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return children;
}

// True once the process has ended (a zombie its parent has not yet waited for, or gone).
bool Ended(pid_t pid) {
    const std::string stat = ReadProcFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z';
}

// A recording process that dies (killed, or a crash) is not a word left
// undone in silence: the run ends with status 1 naming how it ended, and the
// files before the gap are kept and listed.
TEST(RecordedSet, AWorkerThatIsKilledEndsTheRunWithStatus1AndTheFinishedFilesListed) {
    TempDir work, logs;
    const fs::path folder = work.Path() / "set";
    Started started({"--words", "20000", "--seed", "9", "--jobs", "2", "--record", folder.string()}, PlainEnvironment(),
                    logs);
    ASSERT_GT(started.Pid(), 0);
    // Files in the folder: the voice has been looked up (its process is gone)
    // and the keeper's only children are its workers.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end && (!fs::exists(folder) || WaveEntries(folder).size() < 20))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::vector<pid_t> workers = ChildrenOf(started.Pid());
    ASSERT_FALSE(workers.empty()) << "no worker to kill";
    ASSERT_EQ(kill(workers.front(), SIGKILL), 0);
    const Outcome run = started.Wait();
    ASSERT_TRUE(run.Exited(1)) << run;
    EXPECT_EQ(run.err.rfind("Project1: a recording process ended unexpectedly: Killed\n", 0), 0u) << run;
    const std::vector<ListRow> rows = CheckedList(folder, 22050);
    EXPECT_GE(rows.size(), 20u);
    EXPECT_LT(rows.size(), 20000u) << "the run went on as if nothing had happened";
    EXPECT_NE(run.err.find("Project1: " + std::to_string(rows.size()) + " of 20000 words were recorded"),
              std::string::npos)
        << run;
    EXPECT_EQ(Lines(run.out).size(), rows.size()) << "the words printed are not those listed";
}

// --------------------------------------------------------- 1 ... K, no gap

TEST(RecordedSet, StoppedMidwayItsFilesAreOneToKWithNoGap) {
    if (Cpus() < 2) GTEST_SKIP() << "one CPU: one process records, and numbers come in order anyway";
    TempDir work, logs;
    const fs::path folder = work.Path() / "set";
    Started started({"--words", "20000", "--seed", "5", "--record", folder.string()}, PlainEnvironment(), logs);
    ASSERT_GT(started.Pid(), 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end && (!fs::exists(folder) || WaveEntries(folder).size() < 200))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(kill(started.Pid(), SIGINT), 0);
    const Outcome run = started.Wait();
    ASSERT_TRUE(run.Exited(130)) << run;
    const std::vector<ListRow> rows = CheckedList(folder, 22050);
    ASSERT_GE(rows.size(), 200u);
    std::vector<std::string> expected;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number, std::to_string(i + 1));
        char name[32];
        std::snprintf(name, sizeof name, "%05zu.wav", i + 1);
        expected.push_back(name);
    }
    EXPECT_EQ(WaveEntries(folder), expected) << "a gap, or a file the list does not name";
    EXPECT_EQ(HiddenEntries(folder), std::vector<std::string>{});
    // What was printed is what was listed.
    std::vector<std::string> printed = Lines(run.out);
    ASSERT_EQ(printed.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(printed[i], rows[i].word);
}

// A set whose words run out while it is recorded: the words made are
// recorded and listed, and the run ends with status 1 (no worker is left
// waiting for a number that never comes).
TEST(RecordedSet, WhoseWordsRunOutKeepsTheWordsMadeAndEndsWithStatus1) {
    TempDir work;
    WriteFile(work.File("two.txt"), "ба\nку\n");   // makes 8 words
    WriteFile(work.File("used.txt"), "бабаба\n");  // one of them left out
    const Outcome run = RunProgram({"--words", "8", "--distinct", "--syllables", work.File("two.txt"), "--exclude",
                                    work.File("used.txt"), "--seed", "1", "--record", work.File("set")});
    ASSERT_TRUE(run.Exited(1)) << run;
    EXPECT_NE(run.err.find("Only 7 of the 8 words could be made"), std::string::npos) << run;
    EXPECT_NE(run.err.find("7 of 8 words were recorded"), std::string::npos) << run;
    EXPECT_EQ(CheckedList(work.File("set"), 22050).size(), 7u);
    EXPECT_EQ(Lines(run.out).size(), 7u);
}

// ------------------------------------------------ the list, every locale

// The list and the TextGrids: a locale whose decimal point is a comma
// (ru_RU) writes them as any other does, and Praat reads its TextGrids as
// long as their files, with the word's phones.
TEST(RecordedSet, ItsListAndTextGridsAreTheSameUnderEveryLocale) {
    for (const char* tool : {"praat", "soxi"})
        if (!testsupport::HasTool(tool)) GTEST_SKIP() << "no " << tool << " (scripts/setup-deps --test installs it)";
    TempDir work;
    std::map<std::string, std::string> russian = PlainEnvironment();
    russian["LC_ALL"] = "ru_RU.UTF-8";
    const Outcome c = RunProgram({"--words", "20", "--seed", "6", "--textgrid", "--record", work.File("c")});
    const Outcome ru =
        RunProgram({"--words", "20", "--seed", "6", "--textgrid", "--record", work.File("ru")}, russian);
    ASSERT_TRUE(c.Exited(0)) << c;
    ASSERT_TRUE(ru.Exited(0)) << ru;
    const std::string list = ReadText(work.File("c") + "/words.tsv");
    EXPECT_EQ(ReadText(work.File("ru") + "/words.tsv"), list);
    EXPECT_EQ(list.find(','), std::string::npos) << "a decimal comma:\n" << list;
    EXPECT_EQ(Differences(FolderBytes(work.File("c")), FolderBytes(work.File("ru"))), std::vector<std::string>{});
    const std::vector<ListRow> rows = CheckedList(work.File("ru"), 22050);
    ASSERT_EQ(rows.size(), 20u);
    for (const ListRow& row : {rows.front(), rows.back()}) {
        const std::string stem = work.File("ru") + "/" + row.file.substr(0, row.file.size() - 4);
        const testsupport::PraatGrid grid = testsupport::ReadWithPraat(stem + ".TextGrid");
        ASSERT_TRUE(grid.read) << grid.said;
        EXPECT_EQ(grid.tiers, 2) << row.file;
        EXPECT_NEAR(grid.end, testsupport::SoxiSeconds(stem + ".wav"), 0.0001) << row.file;
        EXPECT_GT(grid.intervals, 3) << row.file << ": the phones were not read\n" << ReadText(stem + ".TextGrid");
    }
}

// A person's number is read as the locale writes it: "0,5" under a Russian
// locale (the program then goes on, to find no sound server), not elsewhere.
TEST(CommandLine, APauseIsReadAsTheLocaleWritesNumbers) {
    std::map<std::string, std::string> russian = PlainEnvironment();
    russian["LC_ALL"] = "ru_RU.UTF-8";
    const Outcome ru = RunProgram({"--words", "1", "--speak", "--pause", "0,5"}, russian);
    EXPECT_TRUE(ru.Exited(1)) << ru;
    EXPECT_EQ(ru.err.find("--pause"), std::string::npos) << ru;
    const Outcome c = RunProgram({"--words", "1", "--speak", "--pause", "0,5"});
    EXPECT_TRUE(c.Exited(2)) << c;
    EXPECT_EQ(c.err.rfind("Project1: --pause: '0,5' is not a number of seconds", 0), 0u) << c;
    EXPECT_TRUE(RunProgram({"--words", "1", "--speak", "--pause", "0.5"}, russian).Exited(1));
}

// ------------------------------------------- an older set, kept on failure

TEST(RecordedSet, AnOlderSetStaysWhenARunFailsBeforeReplacingAnyFile) {
    TempDir work;
    const fs::path folder = work.Path() / "set";
    ASSERT_TRUE(RunProgram({"--words", "4", "--seed", "1", "--record", folder.string()}).Exited(0));
    const auto before = FolderBytes(folder, true);
    // A syllable far longer than the voice takes: the first word fails.
    WriteFile(work.File("long.txt"), std::string(5000, 'a') + "\n");
    const Outcome failed =
        RunProgram({"--words", "4", "--syllables", work.File("long.txt"), "--record", folder.string()});
    ASSERT_TRUE(failed.Exited(1)) << failed;
    EXPECT_NE(failed.err.find("the folder is as it was"), std::string::npos) << failed;
    EXPECT_EQ(Differences(before, FolderBytes(folder, true)), std::vector<std::string>{});
    // And a voice that is not there is a bad value, found before the folder is touched.
    const Outcome badVoice = RunProgram({"--words", "4", "--voice", "no-such-voice", "--record", folder.string()});
    ASSERT_TRUE(badVoice.Exited(2)) << badVoice;
    EXPECT_EQ(Differences(before, FolderBytes(folder, true)), std::vector<std::string>{});
}

// A line of 4 MB makes a word no voice takes: the message names the list and
// the remedy a command-line user has (the list mended, the command run
// again), in the user's language, and no control of the window.
TEST(RecordedSet, ARunawayLineIsRefusedWithTheCommandLinesRemedy) {
    TempDir work;
    WriteFile(work.File("runaway.txt"), std::string(4u << 20, 'a') + "\n");
    struct Case {
        const char* locale;
        std::string remedy;
    };
    const std::string list = work.File("runaway.txt");
    for (const Case& c :
         {Case{"C.UTF-8", "A line of the syllable list \"" + list +
                              "\" is much longer than a syllable: put one syllable on each line.\n"},
          Case{"ru_RU.UTF-8", "Одна из строк списка слогов «" + list +
                                  "» намного длиннее слога: запишите по одному слогу в каждой строке.\n"}}) {
        std::map<std::string, std::string> environment = PlainEnvironment();
        environment["LC_ALL"] = c.locale;
        for (const char* how : {"--record", "--speak"}) {
            std::vector<std::string> arguments = {"--words", "1", "--syllables", list, how};
            if (std::string(how) == "--record") arguments.push_back(work.File(std::string("set-") + c.locale));
            const Outcome run = RunProgram(arguments, environment);
            EXPECT_TRUE(run.Exited(1)) << c.locale << " " << how << "\n" << run;
            EXPECT_NE(run.err.find(c.remedy), std::string::npos) << c.locale << " " << how << "\n" << run;
            EXPECT_EQ(run.err.find("LoadDic"), std::string::npos) << c.locale << " " << how << "\n" << run;
            EXPECT_EQ(run.err.find("--help"), std::string::npos) << run;
        }
    }
}

// A run stopped before its first file is in place leaves the older set as
// it was: its files, its list and its description. The stop comes once the
// set's workers are being started (their part folders are made) and before
// any of them has finished a word; with a level target a finished word would
// be put in place at the stop, so a run that finished one before the signal
// shows nothing here and is made again.
TEST(RecordedSet, AnOlderSetStaysWhenARunIsStoppedBeforeItsFirstFileIsInPlace) {
    bool shown = false;
    for (int attempt = 0; attempt < 10 && !shown; ++attempt) {
        TempDir work, logs;
        const fs::path folder = work.Path() / "set";
        ASSERT_TRUE(RunProgram({"--words", "4", "--seed", "1", "--record", folder.string()}).Exited(0));
        const auto before = FolderBytes(folder, true);
        Started started({"--words", "20000", "--seed", "2", "--peak", "-3", "--record", folder.string()},
                        PlainEnvironment(), logs);
        ASSERT_GT(started.Pid(), 0);
        auto partFolders = [&] {
            size_t count = 0;
            for (const std::string& name : HiddenEntries(folder)) count += fs::is_directory(folder / name);
            return count;
        };
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end && partFolders() == 0 && !Ended(started.Pid()))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ASSERT_GT(partFolders(), 0u) << "no worker was started";
        ASSERT_EQ(kill(started.Pid(), SIGINT), 0);
        const Outcome run = started.Wait();
        ASSERT_TRUE(run.Exited(130)) << run;
        if (run.err.find("of 20000 words were recorded") != std::string::npos && run.out != "") continue;
        shown = true;
        EXPECT_EQ(run.err, "Project1: stopped: no word was recorded; the folder is as it was\n") << run;
        EXPECT_EQ(run.out, "") << "words printed for files never put in place";
        EXPECT_EQ(Differences(before, FolderBytes(folder, true)), std::vector<std::string>{});
    }
    EXPECT_TRUE(shown) << "every run had finished a word before its stop";
}

// ------------------------------------------------------ scripts mixed

// Words that mix scripts (a Latin syllable beside a Cyrillic one) leave the
// synthesiser in a state that cannot be put back: the worker that spoke one
// retires and a fresh one takes over what it held. Every word is recorded all
// the same, as --words makes the set, and the same bytes as with other
// numbers of processes.
TEST(RecordedSet, OfWordsInMixedScriptsIsRecordedWhole) {
    TempDir work;
    WriteFile(work.File("mixed.txt"), "ba\nми\n");
    const std::vector<std::string> set = {"--words", "40", "--seed", "1", "--syllables", work.File("mixed.txt")};
    auto environment = PlainEnvironment();
    environment["PROJECT1_RECORD_REPORT"] = "1";  // each worker says so as it ends
    auto record = [&](const std::string& name, const std::string& jobs) {
        std::vector<std::string> arguments = set;
        arguments.insert(arguments.end(), {"--jobs", jobs, "--record", work.File(name)});
        return RunProgram(arguments, environment);
    };
    const Outcome one = record("one", "1");
    ASSERT_TRUE(one.Exited(0)) << one;
    size_t workers = 0;
    for (const std::string& line : Lines(one.err)) {
        EXPECT_EQ(line.rfind("Project1 report: ", 0), 0u) << "a message:\n" << one;
        if (line.rfind("Project1 report: worker ", 0) == 0) ++workers;
    }
    EXPECT_GT(workers, 1u) << "no worker retired: the case shows nothing\n" << one;
    const std::vector<ListRow> rows = CheckedList(work.File("one"), 22050);
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(WaveEntries(work.File("one")).size(), 40u);
    const Outcome words = RunProgram(set);
    ASSERT_TRUE(words.Exited(0)) << words;
    EXPECT_EQ(one.out, words.out) << "not the set --words makes";
    const Outcome three = record("three", "3");
    ASSERT_TRUE(three.Exited(0)) << three;
    EXPECT_EQ(Differences(FolderBytes(work.File("one")), FolderBytes(work.File("three"))), std::vector<std::string>{});
}

// ------------------------------------------------- workers, one a CPU

// As many workers as the CPUs the run may use: under `taskset -c 0` one,
// under `taskset -c 0,1` two, whatever the machine holds. Counted as the
// system sees them, the keeper's children while the set is recorded.
TEST(RecordedSet, StartsOneWorkerForEachCpuItMayUse) {
    if (Cpus() < 3) GTEST_SKIP() << "too few CPUs to tell the affinity from the machine's count";
    if (!testsupport::HasTool("taskset")) GTEST_SKIP() << "no taskset";
    for (const auto& [cpus, workers] : std::vector<std::pair<std::string, size_t>>{{"0", 1}, {"0,1", 2}}) {
        SCOPED_TRACE("taskset -c " + cpus);
        TempDir work, logs;
        const fs::path folder = work.Path() / "set";
        Started started({"--words", "300", "--seed", "4", "--record", folder.string()}, PlainEnvironment(), logs,
                        "/dev/null", {"taskset", "-c", cpus});
        ASSERT_GT(started.Pid(), 0);
        // From the first file in place on (the voice's look-up process has
        // ended by then), the keeper's children are its workers.
        size_t most = 0;
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
             !Ended(started.Pid()) && std::chrono::steady_clock::now() < end;
             std::this_thread::sleep_for(std::chrono::milliseconds(2)))
            if (fs::exists(folder) && !WaveEntries(folder).empty())
                most = std::max(most, ChildrenOf(started.Pid()).size());
        const Outcome run = started.Wait();
        ASSERT_TRUE(run.Exited(0)) << run;
        ASSERT_EQ(CheckedList(folder, 22050).size(), 300u);
        EXPECT_EQ(most, workers);
    }
}

// ------------------------------------------------- set.json remakes the set

// The command line set.json's fields make, read by a JSON reader that is not ours.
std::vector<std::string> RemakeArguments(const TempDir& work, const std::string& folder) {
    const std::string script = work.File("remake.py");
    WriteFile(script,
              "import json, sys\n"
              "d = json.load(open(sys.argv[1], encoding='utf-8'))\n"
              "a = ['--words', str(d['words']), '--seed', d['seed'], '--syllables', d['syllables']['path'],\n"
              "     '--voice', d['voice']['id'], '--speed', str(d['speed']), '--volume', str(d['volume']),\n"
              "     '--sample-rate', str(d['sample_rate'])]\n"
              "if d['filters']['distinct']: a.append('--distinct')\n"
              "if 'exclude' in d['filters']: a += ['--exclude', d['filters']['exclude']]\n"
              "print('\\n'.join(a))\n");
    const std::string fields = work.File("fields");
    EXPECT_EQ(std::system(("python3 '" + script + "' '" + folder + "/set.json' >'" + fields + "'").c_str()), 0);
    return Lines(ReadText(fields));
}

TEST(RecordedSet, ItsDescriptionRemakesItByteForByte) {
    if (!testsupport::HasTool("python3")) GTEST_SKIP() << "no python3 to read the JSON with";
    TempDir work;
    WriteFile(work.File("used.txt"), "понножхор\n");
    // No seed: it is drawn from the clock, and set.json must say which.
    const Outcome first = RunProgram({"--words", "30", "--distinct", "--speed", "-3", "--volume", "80",
                                      "--sample-rate", "16000", "--exclude", work.File("used.txt"), "--record",
                                      work.File("first")});
    ASSERT_TRUE(first.Exited(0)) << first;
    std::vector<std::string> arguments = RemakeArguments(work, work.File("first"));
    ASSERT_FALSE(arguments.empty());
    arguments.insert(arguments.end(), {"--record", work.File("again")});
    const Outcome again = RunProgram(arguments);
    ASSERT_TRUE(again.Exited(0)) << again;
    EXPECT_EQ(Differences(FolderBytes(work.File("first")), FolderBytes(work.File("again"))), std::vector<std::string>{});
    EXPECT_EQ(again.out, first.out);

    // The rest of what it says: versions, the whole command line, the list's hash.
    const std::string check = work.File("check.py");
    WriteFile(check,
              "import json, sys, hashlib\n"
              "d = json.load(open(sys.argv[1], encoding='utf-8'))\n"
              "assert d['program'].startswith('Project1 '), d\n"
              "assert d['synthesizer'].startswith('espeak-ng '), d\n"
              "assert d['arguments'][:2] == ['--words', '30'], d\n"
              "s = d['syllables']\n"
              "assert s['sha256'] == hashlib.sha256(open(s['path'], 'rb').read()).hexdigest(), s\n"
              "assert d['recorded'] == 30 and d['words'] == 30, d\n"
              "assert d['voice']['language'] == 'ru', d['voice']\n"
              "assert 'T' in d['date'] and d['date'].endswith('Z'), d['date']\n");
    EXPECT_EQ(std::system(("python3 '" + check + "' '" + work.File("first") + "/set.json'").c_str()), 0);
}

// With no rate asked for, set.json gives the rate the files were made at
// (as soxi reads it from them), and the set is remade from it all the same.
TEST(RecordedSet, ItsDescriptionGivesTheFilesRateWhenNoneWasAsked) {
    for (const char* tool : {"python3", "soxi"})
        if (!testsupport::HasTool(tool)) GTEST_SKIP() << "no " << tool;
    TempDir work;
    const Outcome first = RunProgram({"--words", "5", "--record", work.File("first")});
    ASSERT_TRUE(first.Exited(0)) << first;
    const std::string rate = testsupport::Capture("soxi -r '" + work.File("first") + "/1.wav'");
    ASSERT_FALSE(rate.empty());
    std::vector<std::string> arguments = RemakeArguments(work, work.File("first"));
    const auto given = std::find(arguments.begin(), arguments.end(), "--sample-rate");
    ASSERT_NE(given, arguments.end());
    ASSERT_NE(given + 1, arguments.end());
    EXPECT_EQ(given[1] + "\n", rate) << "set.json's sample_rate is not the files' rate";
    arguments.insert(arguments.end(), {"--record", work.File("again")});
    const Outcome again = RunProgram(arguments);
    ASSERT_TRUE(again.Exited(0)) << again;
    EXPECT_EQ(Differences(FolderBytes(work.File("first")), FolderBytes(work.File("again"))), std::vector<std::string>{});
}

}  // namespace
