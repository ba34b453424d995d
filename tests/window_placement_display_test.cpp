// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the window opens on screens of every size and scale: the program
// itself, on an X display of its own for each row with openbox framing the
// window (and a dock reserving an edge where the row has one), started as
// from a desktop. The frame is read off the X server: wholly on the screen
// and in the free part of it, at the usual place (414, 183 times the scale)
// where it fits there, moved the least distance where not.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/SoundServers.h"
#include "tests/support/TempDir.h"
#include "tests/support/XWindowGeometry.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Capture;
using testsupport::RectText;

struct Row {
    const char* name;
    int width, height;  // the screen, device pixels
    const char* scale;  // the desktop's scale (QT_SCALE_FACTOR); nullptr: none set, as most desktops
    const char* dock;   // the edge a dock reserves, or nullptr
    int dockThickness;
    QPoint outer;   // where the frame's corner is expected, device pixels
    int tolerance;  // device pixels the toolkit's rounding may move an edge at this scale
};

std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.name; }

// The work area the window manager publishes for the first desktop.
QRect WorkArea(const std::string& display) {
    int x = 0, y = 0, w = 0, h = 0;
    const std::string text = Capture("DISPLAY=" + display + " xprop -root _NET_WORKAREA 2>/dev/null");
    if (std::sscanf(text.c_str(), "_NET_WORKAREA(CARDINAL) = %d, %d, %d, %d", &x, &y, &w, &h) != 4) return {};
    return QRect(x, y, w, h);
}

// A process that is not our child (Xvfb, left running by the shell that
// started it): asked to end when this goes, and waited for.
struct Stopped {
    pid_t pid = -1;
    ~Stopped() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        for (int i = 0; i < 50 && kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(100ms);
    }
};

class WindowPlacement : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        NEEDS_SOUND_SERVER();
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "wmctrl"})
            ASSERT_TRUE(testsupport::HasTool(tool)) << tool << " is missing (scripts/setup-deps --test)";
    }
};

TEST_P(WindowPlacement, OpensWhollyOnTheScreen) {
    const Row& row = GetParam();
    testsupport::TempDir folder;

    // The row's screen: a display of that size, with openbox on it. Now and
    // then, with many displays started side by side on a loaded machine,
    // openbox cannot open a display that has just said it is up: the display
    // and its window manager are started again, up to three times.
    const std::string size = std::to_string(row.width) + "x" + std::to_string(row.height) + "x24";
    std::string openboxPath = Capture("command -v openbox");
    openboxPath = openboxPath.substr(0, openboxPath.find('\n'));
    std::string display;
    Stopped xvfb;
    testsupport::ChildProcess openbox;
    bool managed = false;
    for (int attempt = 0; attempt < 3 && !managed; ++attempt) {
        if (xvfb.pid > 0) {
            openbox.Stop();
            Stopped{xvfb.pid};  // ends the display that failed, and waits for it
            xvfb.pid = -1;
        }
        std::istringstream started(Capture("bash -c '. \"" PROJECT1_SOURCE_DIR "/scripts/lib.sh\" && start_xvfb \"" +
                                           folder.File("xvfb.log") + "\" " + size +
                                           " && echo \"$started_display $started_pid\"'"));
        display.clear();
        started >> display >> xvfb.pid;
        ASSERT_FALSE(display.empty()) << "Xvfb did not start" << testsupport::ReadWholeFile(folder.File("xvfb.log"));
        ASSERT_TRUE(openbox.Start({openboxPath, "--config-file", "/etc/xdg/openbox/rc.xml"},
                                  testsupport::EnvironmentWith({{"DISPLAY", display}}), folder.Path().string(),
                                  folder.File("openbox.log")));
        for (auto end = std::chrono::steady_clock::now() + 20s; !managed && std::chrono::steady_clock::now() < end;
             std::this_thread::sleep_for(100ms))
            managed = testsupport::HasWindowManager(display) && WorkArea(display).isValid();
    }
    ASSERT_TRUE(managed) << "openbox did not come up" << testsupport::ReadWholeFile(folder.File("openbox.log"))
                         << "\nXvfb: " << testsupport::ReadWholeFile(folder.File("xvfb.log"));
    auto x = [&](const std::string& command) { return "DISPLAY=" + display + " " + command; };

    const QRect screen(0, 0, row.width, row.height);
    QRect free = screen;
    testsupport::ChildProcess dock;
    if (row.dock) {
        ASSERT_TRUE(dock.Start({PROJECT1_DOCK_PANEL, row.dock, std::to_string(row.dockThickness)},
                               testsupport::EnvironmentWith({{"DISPLAY", display}}), folder.Path().string(),
                               folder.File("dock.log")));
        const std::string edge = row.dock;
        const int t = row.dockThickness;
        free = edge == "left"    ? screen.adjusted(t, 0, 0, 0)
               : edge == "right" ? screen.adjusted(0, 0, -t, 0)
               : edge == "top"   ? screen.adjusted(0, t, 0, 0)
                                 : screen.adjusted(0, 0, 0, -t);
        bool reserved = false;
        for (auto end = std::chrono::steady_clock::now() + 20s; !reserved && std::chrono::steady_clock::now() < end;
             std::this_thread::sleep_for(100ms))
            reserved = WorkArea(display) == free;
        ASSERT_TRUE(reserved) << "the window manager's work area is " << RectText(WorkArea(display)) << ", not "
                              << RectText(free) << testsupport::ReadWholeFile(folder.File("dock.log"));
    }

    // The program as a user starts it from a desktop on that screen.
    const std::filesystem::path built(PROJECT1_PROGRAM);
    const std::string program = folder.File("Project1");
    std::filesystem::copy_file(built, program);
    std::filesystem::copy_file(built.parent_path() / "slogi.txt", folder.File("slogi.txt"));
    std::map<std::string, std::string> set = {{"DISPLAY", display}, {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}};
    std::vector<std::string> unset = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"};
    if (row.scale)
        set["QT_SCALE_FACTOR"] = row.scale;
    else
        unset.push_back("QT_SCALE_FACTOR");
    testsupport::ChildProcess child;
    const std::string output = folder.File("output.txt");
    ASSERT_TRUE(child.Start({program}, testsupport::EnvironmentWith(set, unset), folder.Path().string(), output));
    auto log = [&] { return "\n--- the program's output:\n" + testsupport::ReadWholeFile(output); };

    const std::string window = testsupport::WaitForWindowTitled(display, "Form1", child, 60s);
    ASSERT_FALSE(window.empty()) << (child.Running() ? "the window did not come up" : "ended before its window came up")
                                 << log();

    // The size the window has at this scale: 480 x 276 at 96 pixels per inch.
    const double scale = row.scale ? std::atof(row.scale) : 1.0;
    const QRect expected(row.outer,
                         QSize(static_cast<int>(std::lround(480 * scale)), static_cast<int>(std::lround(276 * scale))));
    const int tolerance = row.tolerance;
    auto near = [&](const QRect& outer) {
        auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
        return close(outer.x(), expected.x()) && close(outer.y(), expected.y()) &&
               close(outer.width(), expected.width()) && close(outer.height(), expected.height());
    };
    // Openbox frames the window a little after it is mapped, and the program
    // fits itself to the frame after that.
    testsupport::OnScreen drawn;
    for (auto end = std::chrono::steady_clock::now() + 15s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(100ms)) {
        drawn = testsupport::WindowOnScreen(display, window);
        if (!drawn.frame.isNull() && near(drawn.Outer())) break;
    }
    const QRect outer = drawn.Outer();
    EXPECT_FALSE(drawn.frame.isNull()) << "openbox drew no frame";
    EXPECT_TRUE(screen.contains(outer)) << "the window " << RectText(outer) << " is not wholly on the screen "
                                        << RectText(screen);
    EXPECT_TRUE(free.contains(outer)) << "the window " << RectText(outer) << " is not wholly in the free area "
                                      << RectText(free);
    if (tolerance == 0)
        EXPECT_EQ(RectText(outer), RectText(expected));
    else
        EXPECT_TRUE(near(outer)) << RectText(outer) << " is not within " << tolerance << " pixels of "
                                 << RectText(expected);
    EXPECT_TRUE(testsupport::WindowsTitled(display, "Project1").empty()) << "an error box came up" << log();

    // Closed as a user closes it, from the frame: the program ends cleanly.
    EXPECT_EQ(std::system(x("wmctrl -i -c " + window).c_str()), 0);
    const std::optional<int> status = child.Wait(60s);
    ASSERT_TRUE(status) << "the program is still running after its window was closed" << log();
    EXPECT_EQ(testsupport::DescribeWaitStatus(*status), "exit status 0") << log();
}

// Scale 1 is exact; at other scales the toolkit rounds each edge and the
// frame's share to device pixels, and the program keeps a few toolkit pixels
// clear of an edge it moves the window against (platform/WindowPlacement).
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlacement,
    ::testing::Values(
        // Room enough: the usual place, exactly.
        Row{"Default1280x1024", 1280, 1024, nullptr, nullptr, 0, {414, 183}, 0},
        Row{"Screen1024x768", 1024, 768, nullptr, nullptr, 0, {414, 183}, 0},
        // 150 %: 1280 x 720 toolkit pixels, room enough: 414, 183 times 1.5.
        Row{"Screen1920x1080Scale1_5", 1920, 1080, "1.5", nullptr, 0, {621, 275}, 2},
        // Too narrow: moved left as far as it must, the top kept.
        Row{"Screen800x600", 800, 600, nullptr, nullptr, 0, {320, 183}, 0},
        // 200 %: 512 x 384 toolkit pixels; moved left and up, 3 toolkit
        // pixels clear of the right and bottom edges.
        Row{"Screen1024x768Scale2", 1024, 768, "2", nullptr, 0, {58, 210}, 2},
        // 150 % on 1024 x 768: the toolkit has the screen 683 toolkit pixels
        // wide, a device pixel more than there is.
        Row{"Screen1024x768Scale1_5", 1024, 768, "1.5", nullptr, 0, {300, 275}, 2},
        // A dock on the right: the window keeps out of its strip.
        Row{"Screen800x600DockRight", 800, 600, nullptr, "right", 100, {220, 183}, 0},
        Row{"Screen1024x768DockRightOverTheWindow", 1024, 768, nullptr, "right", 150, {394, 183}, 0},
        // A panel along the bottom at 200 %: up out of its strip.
        Row{"Screen1024x768Scale2PanelBottom", 1024, 768, "2", "bottom", 40, {58, 170}, 2}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
