// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Closing the window however the close is timed against the user's clicks:
// the program itself, on an X display with a window manager, speaking with
// the real engine on the test sound server. Each case starts the program,
// makes a long word and, while that word is being spoken (the program does
// not answer then, so everything waits in the queue), clicks and closes in
// its own order. The program must end on its own with status 0, with no
// error box on the way (but the one a case opens on purpose).
#include <gtest/gtest.h>

#include <chrono>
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
using testsupport::Capture;

// One syllable that takes a second or so to say: a word of three of them
// leaves time to queue clicks and a close while it is spoken.
constexpr const char* kLongSyllable = "pa ta ka ra ma na la sa\n";
constexpr double kHeardPeak = 0.05;

// Where a click lands for each control: the middle of its left part, in the
// window's client area.
const std::map<std::string, std::pair<int, int>> kControls = {
    {"Start", {249, 168}},   {"Stop", {249, 200}},    {"LoadDic", {65, 132}},   {"Создать", {49, 28}},
    {"Сказать", {137, 28}},  {"Показать", {225, 28}}, {"Скрыть", {312, 132}},
};

struct Race {
    const char* name;
    // Done while the word is spoken, one after another, with no pause:
    // a control's name clicks it, "Alt+F4" closes through the window
    // manager's key, "title-bar" through its close request (what the frame's
    // close button sends), "Down" presses that key in the focused control.
    // "remove-list" deletes slogi.txt first; "box" waits (the word ends) for
    // the error box, and what follows it is done while the box is up.
    std::vector<std::string> steps;
};

std::ostream& operator<<(std::ostream& out, const Race& race) { return out << race.name; }

class CloseRace : public ::testing::TestWithParam<Race> {
protected:
    void SetUp() override {
        const char* display = std::getenv("PROJECT1_TEST_DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "needs an X display in PROJECT1_TEST_DISPLAY (scripts/test)";
        NEEDS_SOUND_SERVER();
        display_ = display;
        for (const char* tool : {"xdotool", "wmctrl"})
            ASSERT_TRUE(testsupport::HasTool(tool)) << tool << " is missing (scripts/setup-deps --test)";
        ASSERT_TRUE(testsupport::HasWindowManager(display_)) << "no window manager on " << display_;
    }

    std::string X(const std::string& command) const { return "DISPLAY=" + display_ + " " + command; }
    // The window the window manager has made active (as xdotool numbers windows), or "".
    std::string ActiveWindow() const {
        std::string id = Capture(X("xdotool getactivewindow 2>/dev/null"));
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        return id;
    }
    void Run(const std::string& command) const { EXPECT_EQ(std::system(X(command).c_str()), 0) << command; }

    std::string display_;
};

TEST_P(CloseRace, ProgramEndsCleanly) {
    testsupport::TempDir folder;
    const std::string program = folder.File("Project1");
    std::filesystem::copy_file(PROJECT1_PROGRAM, program);
    testsupport::WriteFile(folder.File("slogi.txt"), kLongSyllable);

    testsupport::SinkRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.Start(&why)) << why;

    testsupport::ChildProcess child;
    const std::string output = folder.File("output.txt");
    // As from a desktop: the toolkit finds the display itself. The display is
    // ours alone and has no session bus for libdbus to look for.
    ASSERT_TRUE(child.Start({program},
                            testsupport::EnvironmentWith({{"DISPLAY", display_}, {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}},
                                                         {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}),
                            folder.Path().string(), output));
    auto log = [&] { return "\n--- the program's output:\n" + testsupport::ReadWholeFile(output); };

    const std::string window = testsupport::WaitForWindowTitled(display_, "Form1", child, 60s);
    ASSERT_FALSE(window.empty()) << (child.Running() ? "the window did not come up" : "ended before its window came up")
                                 << log();
    ASSERT_TRUE(testsupport::WindowsTitled(display_, "Project1").empty()) << "an error box at start-up" << log();
    std::this_thread::sleep_for(500ms);  // framed and fitted

    auto click = [&](const std::string& control) {
        const auto [x, y] = kControls.at(control);
        return " mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1";
    };
    Run("xdotool" + click("Создать"));
    for (auto end = std::chrono::steady_clock::now() + 30s;
         recorder.Peak() <= kHeardPeak && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(20ms);
    ASSERT_GT(recorder.Peak(), kHeardPeak) << "the word was not heard" << log();
    // The click has made it the window manager's active window, as a user
    // sees it before pressing Alt+F4: the key closes the active window, and
    // on a busy machine the window manager may take a while to get there.
    std::string active;
    for (auto end = std::chrono::steady_clock::now() + 30s;
         (active = ActiveWindow()) != window && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(20ms);
    ASSERT_EQ(active, window) << "the window manager did not make the program's window active" << log();

    // The row's steps, queued behind the word: runs of clicks and keys go out
    // in one xdotool call, so they follow each other as fast as a user's.
    bool boxOnPurpose = false;
    std::string batch;
    auto flush = [&] {
        if (!batch.empty()) Run("xdotool" + batch);
        batch.clear();
    };
    for (const std::string& step : GetParam().steps) {
        if (step == "Alt+F4") {
            batch += " key alt+F4";
        } else if (step == "Down") {
            batch += " key Down";
        } else if (step == "title-bar") {
            flush();
            Run("wmctrl -i -c " + window);
        } else if (step == "remove-list") {
            flush();
            std::filesystem::remove(folder.File("slogi.txt"));
        } else if (step == "box") {
            flush();
            boxOnPurpose = true;
            bool up = false;
            for (auto end = std::chrono::steady_clock::now() + 60s; !up && std::chrono::steady_clock::now() < end;
                 std::this_thread::sleep_for(50ms))
                up = !testsupport::WindowsTitled(display_, "Project1").empty();
            ASSERT_TRUE(up) << "the error box did not come up" << log();
        } else {
            batch += click(step);
        }
    }
    flush();

    bool boxSeen = false;
    const std::optional<int> status = child.Wait(120s, [&] {
        if (!boxOnPurpose && !boxSeen) boxSeen = !testsupport::WindowsTitled(display_, "Project1").empty();
    });
    ASSERT_TRUE(status) << "the program is still running after its window was closed" << log();
    EXPECT_EQ(testsupport::DescribeWaitStatus(*status), "exit status 0") << log();
    EXPECT_FALSE(boxSeen) << "an error box came up" << log();
    EXPECT_TRUE(testsupport::WindowsTitled(display_, "Form1").empty());
    recorder.Stop();
}

INSTANTIATE_TEST_SUITE_P(Orders, CloseRace,
                         ::testing::Values(
                             // A click queued ahead of the close runs first; those behind it do nothing.
                             Race{"SayThenClose", {"Сказать", "Alt+F4"}},
                             Race{"SayThenTitleBarClose", {"Сказать", "title-bar"}},
                             Race{"CloseThenEveryButton",
                                  {"Alt+F4", "Start", "Stop", "LoadDic", "Создать", "Сказать", "Показать", "Скрыть"}},
                             Race{"ShowHideStopThenClose", {"Показать", "Скрыть", "Stop", "Alt+F4", "Down"}},
                             // "Создать" processes the waiting messages before it draws: the close
                             // runs inside it, and it and what follows end there.
                             Race{"CreateThenClose", {"Создать", "Alt+F4"}},
                             Race{"CreateThenCloseThenLoadDicAndSay", {"Создать", "Alt+F4", "LoadDic", "Сказать"}},
                             Race{"CreateThenSayThenClose", {"Создать", "Сказать", "Alt+F4"}},
                             Race{"CreateTwiceThenClose", {"Создать", "Создать", "title-bar"}},
                             Race{"StartThenClose", {"Start", "Alt+F4", "Start"}},
                             // The close comes while an error box is up: the box goes with the window.
                             Race{"CloseWhileErrorBoxIsUp", {"remove-list", "LoadDic", "Сказать", "box", "title-bar"}}),
                         [](const ::testing::TestParamInfo<Race>& info) { return std::string(info.param.name); });

}  // namespace
