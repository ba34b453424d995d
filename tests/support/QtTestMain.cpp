// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test main: the application object exists before any test runs, as it does
// in the program, and draws offscreen unless the test is given a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Application.h"
#include "tests/support/SkipReport.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::TApplication app(argc, argv);
    app.Initialize();
    // A run with skips ends with the status ctest counts as a skip.
    return testsupport::RunAllTestsShowingSkips(argv[0]);
}
