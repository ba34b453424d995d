// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window opens (the main window, an error box): at its usual place
// where the screen has room for it there, else moved the least distance that
// keeps it wholly in the part of the screen that panels and docks leave free.
#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

namespace platform {

struct WindowPlace {
    QRect outer;   // the window with its frame
    QRect client;  // the window's own area, inside the frame
};

// All rectangles and margins are in the toolkit's pixels, which are 96 per
// inch times the desktop's scale.
//   normal     the outer rectangle where it fits
//   screen     the screen the window opens on
//              (empty where the program has none to fit: the window stays at
//              `normal`)
//   available  the part of that screen panels and docks leave free; outside
//              the screen (a stale work area) or empty, the whole screen is used
//   scale      device pixels per toolkit pixel
//   frame      the frame's margins; none before the window manager framed it
// The outer size is always the normal one. A window larger than the free area
// in one direction stands at its start (left, top) in that direction, so that
// its title bar and first controls can be reached.
WindowPlace PlaceWindow(const QRect& normal, const QRect& screen, const QRect& available, double scale,
                        const QMargins& frame);

// False where the window system places programs' windows itself and ignores
// what they ask for (Wayland): there the window is left to it.
bool PlacesOwnWindows(const QString& platformName);

}  // namespace platform
