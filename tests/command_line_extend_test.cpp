// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recorded set extended (--extend N) on the real program, as a user runs
// it: the set grows by N words numbered on from its last, its older files
// untouched, and the set is then byte for byte the one a single command of
// all its words makes (diff, cmp), as is the set the command its set.json
// states makes; a width crossed renames the older files in place, and what a
// run killed among the renames leaves is finished by the next; a set stopped
// by Ctrl-C (SIGINT to its process group, as a terminal sends it) goes on to
// the set it would have been; the list read by Python's csv module and the
// files by soxi; and what would change the set, or is no set, is refused with
// the folder left as it was.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/CommandLineRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace cltest;
using testsupport::Capture;
using testsupport::FolderEntries;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteFile;

std::string Shell(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::vector<std::string> Plus(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

void Succeeds(const std::vector<std::string>& arguments, int status = 0) {
    const Outcome run = RunProgram(arguments);
    ASSERT_TRUE(run.Exited(status)) << run;
}

// diff(1)'s word on two folders, set.json left out unless asked: empty when
// every file is the same in both, byte for byte, and neither has one more.
std::string Differences(const fs::path& a, const fs::path& b, bool withDescription = false) {
    return Capture("diff -r " + std::string(withDescription ? "" : "-x set.json ") + Shell(a.string()) + " " +
                   Shell(b.string()) + " 2>&1");
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::copy(from, to, fs::copy_options::recursive);
}

struct CsvRow {
    std::string number, word, file;
};

// words.tsv as Python's csv module reads it (its tab dialect, as a script
// would): the number, word and file of each row.
std::vector<CsvRow> CsvRows(const fs::path& folder) {
    const std::string script =
        "import csv,sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    for r in csv.DictReader(f, delimiter='\\t'):\n"
        "        print(r['number'], r['word'], r['file'], sep='\\t')\n";
    std::istringstream lines(Capture("python3 -c " + Shell(script) + " " + Shell((folder / "words.tsv").string())));
    std::vector<CsvRow> rows;
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() == 3) rows.push_back({f[0], f[1], f[2]});
    }
    return rows;
}

// soxi(1)'s sample rate of a file; 0 when it is no sound file.
int SoxiRate(const fs::path& file) { return std::atoi(Capture("soxi -r " + Shell(file.string()) + " 2>/dev/null").c_str()); }

// set.json's command, one argument a line, as Python's json module reads
// it, with --record's folder replaced by `folder`.
std::vector<std::string> StatedCommand(const fs::path& set, const fs::path& folder) {
    const std::string script =
        "import json,sys\n"
        "c = json.load(open(sys.argv[1], encoding='utf-8'))['command']\n"
        "c[c.index('--record') + 1] = sys.argv[2]\n"
        "print('\\n'.join(c))\n";
    std::istringstream lines(Capture("python3 -c " + Shell(script) + " " + Shell((set / "set.json").string()) + " " +
                                     Shell(folder.string())));
    std::vector<std::string> command;
    for (std::string line; std::getline(lines, line);) command.push_back(line);
    return command;
}

// The runs set.json lists: "first-last" of each ("-" for one that recorded none).
std::string StatedRuns(const fs::path& set) {
    const std::string script =
        "import json,sys\n"
        "runs = json.load(open(sys.argv[1], encoding='utf-8'))['runs']\n"
        "print(' '.join('%s-%s' % (r.get('first', ''), r.get('last', '')) for r in runs), end='')\n";
    return Capture("python3 -c " + Shell(script) + " " + Shell((set / "set.json").string()));
}

std::string Named(int number, int width, const char* extension) {
    std::string digits = std::to_string(number);
    digits.insert(0, width - std::min<size_t>(width, digits.size()), '0');
    return digits + extension;
}

struct ExtendCase {
    const char* name;
    std::vector<std::string> options;   // the set's, on its first run
    std::vector<std::string> extension;  // given beside --extend, agreeing with them
    int rate;
    bool textGrids;
};

class ExtendedSet : public ::testing::TestWithParam<ExtendCase> {};

// 10 words extended by 5: 15 files and rows, the first 10 files as they were,
// and the set the single command of 15 words makes, as is the one set.json's
// command makes.
TEST_P(ExtendedSet, IsTheSetOneCommandMakes) {
    const ExtendCase c = GetParam();
    ASSERT_TRUE(testsupport::HasTool("soxi") && testsupport::HasTool("python3")) << "soxi and Python read the set";
    TempDir work;
    const fs::path set = work.Path() / "set", before = work.Path() / "before", whole = work.Path() / "whole",
                   remade = work.Path() / "remade";
    ASSERT_NO_FATAL_FAILURE(Succeeds(Plus({"--words", "10", "--record", set.string(), "--jobs", "2"}, c.options)));
    CopyFolder(set, before);
    ASSERT_NO_FATAL_FAILURE(Succeeds(Plus({"--extend", "5", "--record", set.string(), "--jobs", "3"}, c.extension)));
    ASSERT_NO_FATAL_FAILURE(Succeeds(Plus({"--words", "15", "--record", whole.string()}, c.options)));

    const std::vector<CsvRow> rows = CsvRows(set);
    ASSERT_EQ(rows.size(), 15u);
    std::set<std::string> words;
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(rows[i].number, std::to_string(i + 1));
        EXPECT_EQ(rows[i].file, Named(i + 1, 2, ".wav"));
        EXPECT_EQ(SoxiRate(set / rows[i].file), c.rate) << rows[i].file;
        words.insert(rows[i].word);
    }
    EXPECT_EQ(words.size(), 15u) << "a word drawn twice across the two runs of a --distinct set";
    EXPECT_EQ(WaveEntries(set).size(), 15u);
    for (int i = 1; i <= 10; ++i)
        for (const char* extension : {".wav", ".TextGrid"}) {
            if (!c.textGrids && std::string(extension) == ".TextGrid") continue;
            const std::string name = Named(i, 2, extension);
            EXPECT_EQ(std::system(("cmp -s " + Shell((before / name).string()) + " " + Shell((set / name).string()))
                                      .c_str()),
                      0)
                << name << " was changed by the extension";
        }
    EXPECT_EQ(Differences(set, whole), "") << "the extended set is not the one --words 15 makes";
    EXPECT_EQ(StatedRuns(set), "1-10 11-15");
    ASSERT_NO_FATAL_FAILURE(Succeeds(StatedCommand(set, remade)));
    EXPECT_EQ(Differences(set, remade), "") << "set.json's command does not remake the set";
}

INSTANTIATE_TEST_SUITE_P(
    Options, ExtendedSet,
    ::testing::Values(ExtendCase{"Distinct", {"--distinct", "--seed", "3"}, {"--seed", "3", "--distinct"}, 22050, false},
                      ExtendCase{"Ready",
                                 {"--seed", "11", "--distinct", "--length", "2", "--pad", "50", "--peak", "-3",
                                  "--textgrid", "--sample-rate", "16000", "--stress", "random"},
                                 {"--pad", "50", "--textgrid"},
                                 16000,
                                 true},
                      ExtendCase{"LeftOutAndMeasured",
                                 {"--seed", "12", "--distinct", "--no-real-words", "--measures", "--loudness", "-23",
                                  "--pad", "450"},
                                 {"--quiet"},
                                 22050,
                                 false}),
    [](const ::testing::TestParamInfo<ExtendCase>& info) { return std::string(info.param.name); });

// What a run killed among its renames leaves (some of the older files, and
// not all their TextGrids, renamed to the new width; the older list naming
// the older names), finished by another run, whatever width that one needs.
struct WidthCase {
    const char* name;
    int renamedBefore;  // older files already renamed when the run was killed
    int more;           // the words the next run adds
};

class WidthCrossed : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WidthCrossed, RenamesTheOlderFilesInPlace) {
    const WidthCase c = GetParam();
    TempDir work;
    const fs::path set = work.Path() / "set", before = work.Path() / "before", whole = work.Path() / "whole";
    const std::vector<std::string> options{"--seed", "6", "--textgrid"};
    ASSERT_NO_FATAL_FAILURE(Succeeds(Plus({"--words", "9", "--record", set.string()}, options)));
    CopyFolder(set, before);
    for (int i = 1; i <= c.renamedBefore; ++i) {
        fs::rename(set / Named(i, 1, ".wav"), set / Named(i, 2, ".wav"));
        if (i < c.renamedBefore) fs::rename(set / Named(i, 1, ".TextGrid"), set / Named(i, 2, ".TextGrid"));
    }
    ASSERT_NO_FATAL_FAILURE(Succeeds({"--extend", std::to_string(c.more), "--record", set.string()}));
    const int total = 9 + c.more, width = static_cast<int>(std::to_string(total).size());
    ASSERT_NO_FATAL_FAILURE(Succeeds(Plus({"--words", std::to_string(total), "--record", whole.string()}, options)));
    EXPECT_EQ(Differences(set, whole), "");
    for (int i = 1; i <= 9; ++i)
        for (const char* extension : {".wav", ".TextGrid"})
            EXPECT_TRUE(ReadText((set / Named(i, width, extension)).string()) ==
                        ReadText((before / Named(i, 1, extension)).string()))
                << Named(i, width, extension) << " is not the older " << Named(i, 1, extension);
    const std::vector<CsvRow> rows = CsvRows(set);
    ASSERT_EQ(rows.size(), static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) EXPECT_EQ(rows[i].file, Named(i + 1, width, ".wav"));
}

INSTANTIATE_TEST_SUITE_P(Runs, WidthCrossed,
                         ::testing::Values(WidthCase{"NineByOne", 0, 1},
                                           WidthCase{"KilledAmongTheRenamesThenFinished", 4, 1},
                                           WidthCase{"KilledAmongTheRenamesThenWider", 4, 91}),
                         [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// The words a run has made in its folder: in place, or in its workers' part
// folders (where a set with a level target keeps them until its end). The
// folders come and go while it looks.
size_t MadeFiles(const fs::path& folder) {
    size_t made = 0;
    std::error_code error;
    for (fs::directory_iterator at(folder, error), end; !error && at != end; at.increment(error)) {
        const std::string name = at->path().filename().string();
        if (name.size() > 4 && name.substr(name.size() - 4) == ".wav") ++made;
        if (name.rfind(".part-", 0) != 0) continue;
        std::error_code inner;
        for (fs::directory_iterator file(at->path(), inner); !inner && file != end; file.increment(inner)) ++made;
    }
    return made;
}

// A set of 15 words stopped after 7 (its files 01.wav ... 07.wav, its list
// of 7 rows: what a run stopped there leaves, made here without the race of
// a signal) extended by 2 is a set of 9, whose names are one digit wide.
TEST(WidthNarrowed, RenamesTheOlderFilesToTheNarrowerWidth) {
    TempDir work;
    const fs::path set = work.Path() / "set", whole = work.Path() / "whole";
    ASSERT_NO_FATAL_FAILURE(Succeeds({"--words", "15", "--seed", "13", "--textgrid", "--record", set.string()}));
    const std::vector<std::string> lines = Lines(ReadText((set / "words.tsv").string()));
    ASSERT_EQ(lines.size(), 16u);
    std::string stopped;
    for (size_t i = 0; i <= 7; ++i) stopped += lines[i] + "\n";
    WriteFile((set / "words.tsv").string(), stopped);
    for (int i = 8; i <= 15; ++i)
        for (const char* extension : {".wav", ".TextGrid"}) fs::remove(set / Named(i, 2, extension));
    const std::string first = ReadText((set / "01.wav").string());
    ASSERT_NO_FATAL_FAILURE(Succeeds({"--extend", "2", "--record", set.string()}));
    ASSERT_NO_FATAL_FAILURE(Succeeds({"--words", "9", "--seed", "13", "--textgrid", "--record", whole.string()}));
    EXPECT_EQ(Differences(set, whole), "");
    EXPECT_TRUE(ReadText((set / "1.wav").string()) == first);
    EXPECT_EQ(CsvRows(set).size(), 9u);
}

// Waits until the run has made `count` words, or has ended.
void WaitForFiles(const fs::path& folder, size_t count, Started& started) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end && kill(started.Pid(), 0) == 0 && MadeFiles(folder) < count)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

struct StopCase {
    const char* name;
    std::vector<std::string> options;
};

class StoppedSet : public ::testing::TestWithParam<StopCase> {};

// Ctrl-C part way, then --extend for the rest: the set the run would have made.
TEST_P(StoppedSet, GoesOnToTheSetItWouldHaveBeen) {
    const StopCase c = GetParam();
    TempDir work, logs;
    const fs::path set = work.Path() / "set", whole = work.Path() / "whole";
    const int total = 3000;
    Started started(Plus({"--words", std::to_string(total), "--record", set.string(), "--jobs", "2"}, c.options),
                    PlainEnvironment(), logs, "/dev/null", {}, true);
    ASSERT_GT(started.Pid(), 0);
    WaitForFiles(set, 20, started);
    ASSERT_EQ(kill(-started.Pid(), SIGINT), 0);
    const Outcome stopped = started.Wait();
    ASSERT_TRUE(stopped.Exited(130)) << stopped;
    const size_t kept = CsvRows(set).size();
    ASSERT_GT(kept, 0u) << stopped;
    ASSERT_LT(kept, static_cast<size_t>(total)) << "the set ended before the signal; nothing to resume";
    ASSERT_NO_FATAL_FAILURE(
        Succeeds({"--extend", std::to_string(total - kept), "--record", set.string(), "--jobs", "3", "--quiet"}));
    ASSERT_NO_FATAL_FAILURE(Succeeds(Plus({"--words", std::to_string(total), "--record", whole.string()}, c.options)));
    EXPECT_EQ(Differences(set, whole), "");
    EXPECT_EQ(StatedRuns(set), "1-" + std::to_string(kept) + " " + std::to_string(kept + 1) + "-" +
                                   std::to_string(total));
}

INSTANTIATE_TEST_SUITE_P(Stops, StoppedSet,
                         ::testing::Values(StopCase{"Plain", {"--seed", "8", "--distinct"}},
                                           StopCase{"AtAPeak", {"--seed", "9", "--peak", "-1", "--pad", "20"}}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// Words 1 ... 10 of seed 40 take -21 LUFS (the highest they take is -19.7),
// words 11 ... 15 do not (the highest all 15 take is -22.3): the extension
// is refused before any file is written, and the set stays as it was.
TEST(ExtendedSetAtATarget, AWordThatWouldClipWritesNothing) {
    TempDir work;
    const fs::path set = work.Path() / "set", before = work.Path() / "before";
    ASSERT_NO_FATAL_FAILURE(
        Succeeds({"--words", "10", "--seed", "40", "--pad", "300", "--loudness", "-21", "--record", set.string()}));
    CopyFolder(set, before);
    const Outcome run = RunProgram({"--extend", "5", "--record", set.string()});
    ASSERT_TRUE(run.Exited(1)) << run;
    EXPECT_NE(run.err.find("would clip"), std::string::npos) << run;
    EXPECT_EQ(Differences(set, before, true), "");
}

// The set's syllable list moved: given by its new path, it is the set's own
// by its SHA-256, and set.json then states the new path.
TEST(ExtendedSetInputs, AListMovedIsTakenByItsNewPath) {
    TempDir work;
    const fs::path set = work.Path() / "set", whole = work.Path() / "whole", list = work.Path() / "list.txt",
                   moved = work.Path() / "moved.txt";
    fs::copy_file(kSourceList, list);
    ASSERT_NO_FATAL_FAILURE(
        Succeeds({"--words", "6", "--seed", "21", "--syllables", list.string(), "--record", set.string()}));
    fs::rename(list, moved);
    ASSERT_NO_FATAL_FAILURE(Succeeds({"--extend", "3", "--syllables", moved.string(), "--record", set.string()}));
    ASSERT_NO_FATAL_FAILURE(
        Succeeds({"--words", "9", "--seed", "21", "--syllables", moved.string(), "--record", whole.string()}));
    EXPECT_EQ(Differences(set, whole), "");
    const std::vector<std::string> command = StatedCommand(set, whole);
    const auto at = std::find(command.begin(), command.end(), "--syllables");
    ASSERT_NE(at, command.end());
    EXPECT_EQ(*(at + 1), moved.string());
}

// A folder that holds another run's set is not extended while that run records.
TEST(ExtendedSetLock, IsHeldAsForAnySet) {
    TempDir work, logs;
    const fs::path set = work.Path() / "set";
    ASSERT_NO_FATAL_FAILURE(Succeeds({"--words", "10", "--seed", "2", "--record", set.string()}));
    Started growing({"--extend", "100000", "--record", set.string(), "--jobs", "1"}, PlainEnvironment(), logs,
                    "/dev/null", {}, true);
    ASSERT_GT(growing.Pid(), 0);
    WaitForFiles(set, 30, growing);
    const Outcome second = RunProgram({"--extend", "5", "--record", set.string()});
    EXPECT_TRUE(second.Exited(1)) << second;
    EXPECT_NE(second.err.find("another run of Project1"), std::string::npos) << second;
    ASSERT_EQ(kill(-growing.Pid(), SIGINT), 0);
    const Outcome stopped = growing.Wait();
    ASSERT_TRUE(stopped.Exited(130)) << stopped;
    const std::vector<CsvRow> rows = CsvRows(set);
    EXPECT_GE(rows.size(), 30u);
    EXPECT_EQ(WaveEntries(set).size(), rows.size());
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> given;  // beside --extend 5 --record DIR
    // Made of the recorded set before the extension: nothing, or a change.
    void (*spoil)(const fs::path& set, const fs::path& list);
    int status;
    const char* said;  // in the message
};

class ExtensionRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ExtensionRefused, LeavesTheFolderAsItWas) {
    const RefusalCase c = GetParam();
    TempDir work;
    const fs::path set = work.Path() / "set", before = work.Path() / "before", list = work.Path() / "list.txt";
    fs::copy_file(kSourceList, list);
    ASSERT_NO_FATAL_FAILURE(
        Succeeds({"--words", "10", "--seed", "5", "--syllables", list.string(), "--record", set.string()}));
    if (c.spoil) c.spoil(set, list);
    CopyFolder(set, before);
    const Outcome run = RunProgram(Plus({"--extend", "5", "--record", set.string()}, c.given));
    EXPECT_TRUE(run.Exited(c.status)) << run;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run;
    EXPECT_EQ(Differences(set, before, true), "");
}

void NoSet(const fs::path& set, const fs::path&) {
    for (const char* name : {"words.tsv", "set.json"}) fs::remove(set / name);
}
void UsersTable(const fs::path& set, const fs::path&) {
    WriteFile((set / "words.tsv").string(), "number\tname\n1\tx\n");
}
void NotOurDescription(const fs::path& set, const fs::path&) { WriteFile((set / "set.json").string(), "{}\n"); }
void EarlierVersion(const fs::path& set, const fs::path&) {
    Capture("python3 -c " +
            Shell("import json,sys\np=sys.argv[1]\nd=json.load(open(p))\ndel d['command']\njson.dump(d,open(p,'w'))") +
            " " + Shell((set / "set.json").string()));
}
void ListChanged(const fs::path&, const fs::path& list) { WriteFile(list.string(), ReadText(list.string()) + "ба\n"); }
void ListMoved(const fs::path&, const fs::path& list) {
    fs::rename(list, list.string() + ".moved");
    WriteFile(list.string(), ReadText(list.string() + ".moved") + "ба\n");
}
void FileGone(const fs::path& set, const fs::path&) { fs::remove(set / "04.wav"); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtensionRefused,
    ::testing::Values(RefusalCase{"AnotherVoice", {"--voice", "en"}, nullptr, 1, "--voice"},
                      RefusalCase{"AnotherRate", {"--sample-rate", "16000"}, nullptr, 1, "--sample-rate"},
                      RefusalCase{"AnotherSeed", {"--seed", "6"}, nullptr, 1, "recorded with --seed 5"},
                      RefusalCase{"TextGridsItHasNot", {"--textgrid"}, nullptr, 1, "--textgrid"},
                      RefusalCase{"DistinctItIsNot", {"--distinct"}, nullptr, 1, "--distinct"},
                      RefusalCase{"NoSetInTheFolder", {}, NoSet, 1, "holds no set"},
                      RefusalCase{"AUsersTable", {}, UsersTable, 1, "not one Project1 wrote"},
                      RefusalCase{"AnotherDescription", {}, NotOurDescription, 1, "not one Project1 wrote"},
                      RefusalCase{"AnEarlierVersionsSet", {}, EarlierVersion, 1, "does not state the command"},
                      RefusalCase{"ItsListChanged", {}, ListChanged, 1, "SHA-256 differs"},
                      RefusalCase{"AnotherListInItsPlace", {}, ListMoved, 1, "SHA-256 differs"},
                      RefusalCase{"AFileGone", {}, FileGone, 1, "is not there"},
                      RefusalCase{"WithWords", {"--words", "3"}, nullptr, 2, "--extend and --words"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
