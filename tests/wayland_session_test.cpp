// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program on a Wayland desktop with no X server at all: Weston's headless
// compositor of the test's own (its own runtime folder, no XWayland), the
// real engine, the test sound server. No DISPLAY and no QT_QPA_PLATFORM, as a
// Wayland session starts it: the toolkit must pick its Wayland plugin by
// itself. A headless compositor has no mouse or keyboard, so the user here
// is one who works by the screen reader: the window is found, read and its
// buttons pressed through the accessibility bus (AT-SPI, on a session bus of
// the test's own), and the window is closed by the compositor's close
// request, which is what a Wayland desktop sends for its title-bar close or
// Alt+F4 (support/WestonClose.c).
//
// One run, a few checks: the start-up error box (the list is not there) is
// answered, the window comes up, the list put back is counted by "LoadDic",
// a word made by "Создать" is heard on the sink, and the close ends the
// program with status 0.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/SinkRecorder.h"
#include "tests/support/SoundServers.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kSocket = "project1-test-wayland";
constexpr const char* kSyllables = "ба\nра\nка\nмо\n";  // four
constexpr double kHeardPeak = 0.05;

// Waits until `done` holds, for at most `limit`.
template <class Done>
bool WaitFor(Done done, std::chrono::milliseconds limit) {
    for (auto end = std::chrono::steady_clock::now() + limit; !done();) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// Stops a helper the test started: asked first, then made to.
void Stop(testsupport::ChildProcess& child) {
    if (!child.Running()) return;
    kill(child.Pid(), SIGTERM);
    child.Wait(5s);
}

class WaylandSession : public ::testing::Test {
protected:
    void SetUp() override {
        NEEDS_SOUND_SERVER();
        std::filesystem::permissions(runtime_.Path(), std::filesystem::perms::owner_all);  // as a session's is

        // The compositor: headless, its socket in our runtime folder, and no
        // X server of any kind.
        ASSERT_TRUE(weston_.Start({PROJECT1_WESTON, "--backend=headless-backend.so", std::string("--socket=") + kSocket,
                                   "--no-config", "--idle-time=0", std::string("--modules=") + PROJECT1_WESTON_CLOSE,
                                   "--log=" + runtime_.File("weston.log")},
                                  testsupport::EnvironmentWith({{"XDG_RUNTIME_DIR", runtime_.Path()},
                                                                {"PROJECT1_CLOSE_TITLE", "Form1"}},
                                                               {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"}),
                                  runtime_.Path().string(), runtime_.File("weston.out")));
        ASSERT_TRUE(WaitFor(
            [&] {
                return !weston_.Running() ||
                       testsupport::ReadWholeFile(runtime_.File("weston.log")).find("project1-close: SIGUSR2") !=
                           std::string::npos;
            },
            30s));
        ASSERT_TRUE(weston_.Running()) << "weston did not start" << WestonLog();
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(runtime_.File(kSocket)); }, 30s))
            << "no Wayland socket" << WestonLog();

        // The session bus, on which the program finds the accessibility bus.
        bus_ = "unix:path=" + runtime_.File("bus");
        ASSERT_TRUE(bus_daemon_.Start({PROJECT1_DBUS_DAEMON, "--session", "--nofork", "--address=" + bus_},
                                      testsupport::EnvironmentWith({{"XDG_RUNTIME_DIR", runtime_.Path()}}, {"DISPLAY"}),
                                      runtime_.Path().string(), runtime_.File("bus.out")));
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(runtime_.File("bus")); }, 30s))
            << "the session bus did not start:\n"
            << testsupport::ReadWholeFile(runtime_.File("bus.out"));
    }

    void TearDown() override {
        Stop(program_);  // before the services it uses
        Stop(bus_daemon_);
        Stop(weston_);
    }

    std::string WestonLog() const {
        return "\n--- weston's log:\n" + testsupport::ReadWholeFile(runtime_.File("weston.log")) +
               testsupport::ReadWholeFile(runtime_.File("weston.out"));
    }
    std::string ProgramLog() const {
        return "\n--- the program's output:\n" + testsupport::ReadWholeFile(folder_.File("output.txt"));
    }

    // What the screen reader does (support/screen_reader.py): its status
    // and what it printed.
    struct Reading {
        int status;
        std::string text;
    };
    Reading ScreenReader(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {PROJECT1_PYTHON, PROJECT1_SCREEN_READER, "Project1"};
        argv.insert(argv.end(), args.begin(), args.end());
        testsupport::ChildProcess reader;
        const std::string output = runtime_.File("reader.out");
        if (!reader.Start(argv,
                          testsupport::EnvironmentWith(
                              {{"DBUS_SESSION_BUS_ADDRESS", bus_}, {"XDG_RUNTIME_DIR", runtime_.Path()}}, {"DISPLAY"}),
                          runtime_.Path().string(), output))
            return {-1, "cannot start " PROJECT1_PYTHON};
        const std::optional<int> status = reader.Wait(120s);
        const std::string text = testsupport::ReadWholeFile(output);
        if (!status) return {-1, "the screen reader hangs: " + text};
        return {WIFEXITED(*status) ? WEXITSTATUS(*status) : -1, text};
    }
    std::vector<std::string> Labels(const std::string& window) {
        std::istringstream lines(ScreenReader({"labels", window}).text);
        std::vector<std::string> out;
        for (std::string line; std::getline(lines, line);) out.push_back(line);
        return out;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& wanted) {
        for (const std::string& line : lines)
            if (line == wanted) return true;
        return false;
    }

    // Starts `program` in the session as a desktop starts it, with `more`
    // in its environment, its output in output.txt. In the sanitizer build,
    // what Qt's Wayland plugin leaves behind is not counted against the
    // program (support/lsan-qt-wayland.supp).
    bool StartProgram(const std::string& program, std::map<std::string, std::string> more) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        more.insert({{"WAYLAND_DISPLAY", kSocket},
                     {"XDG_RUNTIME_DIR", runtime_.Path()},
                     {"DBUS_SESSION_BUS_ADDRESS", bus_},
                     {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":fast_unwind_on_malloc=0"},
                     {"LSAN_OPTIONS", "suppressions=" PROJECT1_LSAN_SUPPRESSIONS}});
        return program_.Start({program},
                              testsupport::EnvironmentWith(more, {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"}),
                              folder_.Path().string(), folder_.File("output.txt"));
    }

    testsupport::TempDir runtime_, folder_;
    testsupport::ChildProcess weston_, bus_daemon_, program_;
    std::string bus_;
};

TEST_F(WaylandSession, WindowListWordErrorBoxAndClose) {
    const std::string program = folder_.File("Project1");
    std::filesystem::copy_file(PROJECT1_PROGRAM, program);  // slogi.txt is not there yet

    testsupport::SinkRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.Start(&why)) << why;

    ASSERT_TRUE(StartProgram(program, {{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}}));  // a screen reader's switch

    // The start-up error box, read and answered.
    Reading box = ScreenReader({"window", "Project1"});
    ASSERT_EQ(box.status, 0) << box.text << ProgramLog();
    const std::vector<std::string> boxText = Labels("Project1");
    EXPECT_TRUE(Has(boxText, "Cannot open file \"" + folder_.File("slogi.txt") + "\". No such file or directory"))
        << ::testing::PrintToString(boxText);

    // The program is on Wayland, through the toolkit's Wayland plugin: there
    // is no X server it could have used.
    const std::string maps = testsupport::ReadWholeFile("/proc/" + std::to_string(program_.Pid()) + "/maps");
    EXPECT_NE(maps.find("/platforms/libqwayland-"), std::string::npos) << "not the Wayland plugin";
    EXPECT_EQ(maps.find("/platforms/libqxcb"), std::string::npos) << "the X plugin is loaded";

    Reading answered = ScreenReader({"press", "Project1", "OK"});
    ASSERT_EQ(answered.status, 0) << answered.text;
    Reading gone = ScreenReader({"gone", "Project1"});
    ASSERT_EQ(gone.status, 0) << gone.text;

    // The window, with nothing counted yet; the list put back and counted.
    Reading window = ScreenReader({"window", "Form1"});
    ASSERT_EQ(window.status, 0) << window.text << ProgramLog();
    EXPECT_TRUE(Has(Labels("Form1"), "0")) << ::testing::PrintToString(Labels("Form1"));
    testsupport::WriteFile(folder_.File("slogi.txt"), kSyllables);
    Reading load = ScreenReader({"press", "Form1", "LoadDic"});
    ASSERT_EQ(load.status, 0) << load.text;
    EXPECT_TRUE(WaitFor([&] { return Has(Labels("Form1"), "4"); }, 20s))
        << "the list was not counted: " << ::testing::PrintToString(Labels("Form1")) << ProgramLog();

    // A box raised by a button, not only the one at start-up, is answered
    // the same way, and the window goes on: the list taken away, LoadDic
    // says so; put back, LoadDic counts it again.
    std::filesystem::remove(folder_.File("slogi.txt"));
    Reading reload = ScreenReader({"press", "Form1", "LoadDic"});
    ASSERT_EQ(reload.status, 0) << reload.text;
    Reading loadBox = ScreenReader({"window", "Project1"});
    ASSERT_EQ(loadBox.status, 0) << "LoadDic with the list gone raised no box: " << loadBox.text << ProgramLog();
    EXPECT_TRUE(Has(Labels("Project1"), "Cannot open file \"" + folder_.File("slogi.txt") + "\". No such file or directory"))
        << ::testing::PrintToString(Labels("Project1"));
    Reading loadAnswered = ScreenReader({"press", "Project1", "OK"});
    ASSERT_EQ(loadAnswered.status, 0) << loadAnswered.text;
    ASSERT_EQ(ScreenReader({"gone", "Project1"}).status, 0) << "the box stayed up" << ProgramLog();
    testsupport::WriteFile(folder_.File("slogi.txt"), std::string(kSyllables) + "ку\n");
    Reading loadAgain = ScreenReader({"press", "Form1", "LoadDic"});
    ASSERT_EQ(loadAgain.status, 0) << loadAgain.text;
    EXPECT_TRUE(WaitFor([&] { return Has(Labels("Form1"), "5"); }, 20s))
        << "the list was not counted after the box: " << ::testing::PrintToString(Labels("Form1")) << ProgramLog();

    // A word, heard.
    Reading create = ScreenReader({"press", "Form1", "Создать"});
    ASSERT_EQ(create.status, 0) << create.text;
    EXPECT_TRUE(WaitFor([&] { return recorder.Peak() > kHeardPeak; }, 30s))
        << "no word was heard (peak " << recorder.Peak() << ")" << ProgramLog();
    ASSERT_TRUE(program_.Running()) << ProgramLog();
    ASSERT_TRUE(ScreenReader({"window", "Form1"}).status == 0) << "the window went" << ProgramLog();
    EXPECT_EQ(ScreenReader({"gone", "Project1"}).status, 0) << "an error box came up: " << ProgramLog();

    // Closed by the compositor, as a desktop does: the program ends, status 0.
    ASSERT_EQ(kill(weston_.Pid(), SIGUSR2), 0);
    const std::optional<int> status = program_.Wait(60s);
    ASSERT_TRUE(status) << "still running after the close" << WestonLog() << ProgramLog();
    EXPECT_EQ(testsupport::DescribeWaitStatus(*status), "exit status 0") << ProgramLog();
    EXPECT_NE(testsupport::ReadWholeFile(runtime_.File("weston.log"))
                  .find("project1-close: sent to 1 window(s) titled \"Form1\""),
              std::string::npos)
        << WestonLog();
    recorder.Stop();
}

// What the libraries below the toolkit write straight to stderr while the
// display opens is held until it is open, and then passed on as it came:
// with WAYLAND_DEBUG, libwayland's trace of the connection's first request
// (the registry, the first object a connection makes, so always number 2)
// must be there, before what the program says once it is running.
TEST_F(WaylandSession, WhatIsSaidWhileTheDisplayOpensIsPassedOn) {
    const std::string program = folder_.File("Project1");
    std::filesystem::copy_file(PROJECT1_PROGRAM, program);
    testsupport::WriteFile(folder_.File("slogi.txt"), kSyllables);
    ASSERT_TRUE(StartProgram(program, {{"WAYLAND_DEBUG", "1"}, {"PROJECT1_EXIT_WHEN_READY", "1"}}));
    const std::optional<int> status = program_.Wait(60s);
    ASSERT_TRUE(status) << "still running after it was ready" << ProgramLog();
    EXPECT_EQ(testsupport::DescribeWaitStatus(*status), "exit status 0") << ProgramLog();
    const std::string output = testsupport::ReadWholeFile(folder_.File("output.txt"));
    const size_t registry = output.find("wl_display@1.get_registry(new id wl_registry@2)");
    const size_t ready = output.find("ready voices=");
    ASSERT_NE(ready, std::string::npos) << "the program never said it was ready" << ProgramLog();
    ASSERT_NE(registry, std::string::npos) << "libwayland's trace of the display's opening was lost" << ProgramLog();
    EXPECT_LT(registry, ready) << ProgramLog();
}

}  // namespace
