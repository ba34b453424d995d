// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands that play nothing run for a user with no home folder (a
// service account such as `nobody`, whose home is /nonexistent, or a job
// started with HOME pointing nowhere): the real program is started with
// nothing of the test's environment but PATH and a UTF-8 locale, and it
// must end well with nothing on standard error; the sound server's client
// would make its settings folder there, or say it cannot.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/CommandLineRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Capture;
using testsupport::HasTool;
using testsupport::ReadText;
using testsupport::TempDir;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

struct Finished {
    int status = -1;
    std::string err;
};

// `prefix` (a command that runs the program as another user, or nothing),
// then the program with `arguments`, in an environment of PATH, HOME and
// the locale alone: no XDG_RUNTIME_DIR, no PULSE_SERVER, as a service
// account has none.
Finished RunWithHome(const std::string& prefix, const std::string& home, const std::vector<std::string>& arguments,
                const TempDir& logs) {
    std::string command = prefix + " env -i PATH=/usr/bin:/bin HOME=" + Quoted(home) + " LC_ALL=C.UTF-8 " +
                          Quoted(cltest::kProgram);
    for (const std::string& a : arguments) command += " " + Quoted(a);
    const std::string err = logs.File("stderr");
    command += " </dev/null >/dev/null 2>" + Quoted(err) + "; echo $?";
    Finished run;
    run.status = std::stoi(Capture(command));
    run.err = ReadText(err);
    return run;
}

// The commands that play no sound, each with a folder to record into
// under `work` where it records.
std::vector<std::vector<std::string>> SilentCommands(const fs::path& work) {
    return {
        {"--words", "3", "--seed", "1"},
        {"--list-voices"},
        {"--words", "3", "--seed", "1", "--no-real-words"},
        {"--words", "2", "--seed", "1", "--record", (work / "set").string()},
    };
}

TEST(NoHomeFolder, CommandsThatPlayNothingNeitherMakeNorAskForOne) {
    TempDir work;
    const std::string home = (work.Path() / "no-such-home").string();
    for (const std::vector<std::string>& arguments : SilentCommands(work.Path())) {
        const Finished run = RunWithHome("", home, arguments, work);
        EXPECT_EQ(run.status, 0) << arguments[0] << " " << arguments.back() << "\n" << run.err;
        EXPECT_EQ(run.err, "") << arguments[0] << " " << arguments.back();
        EXPECT_FALSE(fs::exists(home)) << arguments[0] << " " << arguments.back() << " made the home folder";
    }
}

// The command that runs what follows it as the user `nobody`.
constexpr const char* kAsNobody = "setpriv --reuid=nobody --regid=nogroup --clear-groups";

// Why this machine cannot run the program as nobody; empty when it can.
std::string WhyNotAsNobody() {
    if (geteuid() != 0 || !HasTool("setpriv")) return "needs root and setpriv to become nobody";
    if (Capture("id -u nobody").empty()) return "no user nobody";
    // A build under a folder only its owner may enter (a checkout in a
    // private temporary folder) is out of nobody's reach: there is no
    // program for nobody to run.
    const std::string reach =
        Capture(std::string(kAsNobody) + " sh -c 'test -x \"$0\" && echo yes' " PROJECT1_PROGRAM);
    if (reach.rfind("yes", 0) != 0) return "nobody cannot reach " PROJECT1_PROGRAM;
    return "";
}

// As the user `nobody` itself, whose home /nonexistent it cannot make.
TEST(NoHomeFolder, CommandsThatPlayNothingRunAsNobody) {
    if (const std::string why = WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
    TempDir work;
    // nobody must reach the program and the folder it records into.
    ASSERT_EQ(chmod(work.Path().c_str(), 0755), 0);
    const fs::path shared = work.Path() / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    const TempDir logs;
    ASSERT_EQ(chmod(logs.Path().c_str(), 0777), 0);
    for (const std::vector<std::string>& arguments : SilentCommands(shared)) {
        const Finished run = RunWithHome(kAsNobody, "/nonexistent", arguments, logs);
        EXPECT_EQ(run.status, 0) << arguments[0] << " " << arguments.back() << "\n" << run.err;
        EXPECT_EQ(run.err, "") << arguments[0] << " " << arguments.back();
    }
    EXPECT_TRUE(fs::exists(shared / "set" / "words.tsv")) << "the set was not recorded as nobody";
}

// A set's folder under a folder the user may not enter: the folder and the
// reason are named, as for any folder that cannot be made.
TEST(NoHomeFolder, ARecordFolderOutOfReachIsNamed) {
    if (const std::string why = WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
    TempDir work;
    ASSERT_EQ(chmod(work.Path().c_str(), 0755), 0);
    const fs::path closed = work.Path() / "closed";
    fs::create_directory(closed);
    ASSERT_EQ(chmod(closed.c_str(), 0700), 0);
    const TempDir logs;
    ASSERT_EQ(chmod(logs.Path().c_str(), 0777), 0);
    const std::string set = (closed / "inner" / "set").string();
    const Finished run =
        RunWithHome(kAsNobody, "/nonexistent", {"--words", "2", "--seed", "1", "--record", set}, logs);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Project1: Cannot make the folder \"" + set + "\": Permission denied\n");
}

}  // namespace
