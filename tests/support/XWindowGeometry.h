// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's outer rectangle as the X server has it, read with the standard
// X tools the way a user would look it up.
#pragma once

#include <QMargins>
#include <QRect>
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/support/ProgramRun.h"

namespace testsupport {

// The client window's place on the screen, and the frame that the window
// manager says it drew around it (none without a window manager).
struct OnScreen {
    QRect client;
    QMargins frame;
    QRect Outer() const { return client.marginsAdded(frame); }
};

// `window` is an X window id, in decimal or 0x hex.
inline OnScreen WindowOnScreen(const std::string& display, const std::string& window) {
    OnScreen out;
    std::istringstream info(Capture("DISPLAY=" + display + " xwininfo -id " + window + " 2>/dev/null"));
    int x = 0, y = 0, width = 0, height = 0;
    for (std::string line; std::getline(info, line);) {
        std::sscanf(line.c_str(), " Absolute upper-left X: %d", &x);
        std::sscanf(line.c_str(), " Absolute upper-left Y: %d", &y);
        std::sscanf(line.c_str(), " Width: %d", &width);
        std::sscanf(line.c_str(), " Height: %d", &height);
    }
    out.client = QRect(x, y, width, height);
    int left = 0, right = 0, top = 0, bottom = 0;
    const std::string extents =
        Capture("DISPLAY=" + display + " xprop -id " + window + " _NET_FRAME_EXTENTS 2>/dev/null");
    if (std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &left, &right, &top, &bottom) ==
        4)
        out.frame = QMargins(left, top, right, bottom);
    return out;
}

// "414,183 480x276"
inline std::string RectText(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

}  // namespace testsupport
