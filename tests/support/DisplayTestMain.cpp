// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test main for the tests that draw on a real X display. scripts/test starts
// a virtual display and names it in PROJECT1_TEST_DISPLAY; the toolkit is
// pointed at it before the application object exists. Without one, the
// tests run offscreen, like the others, and skip what needs the display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Application.h"
#include "tests/support/SkipReport.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* display = std::getenv("PROJECT1_TEST_DISPLAY");
    if (display && *display) {
        setenv("DISPLAY", display, 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // The display is ours alone and has no session bus. With no bus
        // address, libdbus would try to launch one for the display (and
        // leaks a buffer when it cannot); the desktop's own bus, if any,
        // belongs to another display.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    } else if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    platform::TApplication app(argc, argv);
    app.Initialize();
    // A run with skips ends with the status ctest counts as a skip.
    return testsupport::RunAllTestsShowingSkips(argv[0]);
}
