// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/WindowPlacement.h"

#include <algorithm>

namespace platform {

namespace {

// At any scale but 1 the toolkit turns its pixels into device pixels by
// rounding, each on its own: the free area's corner and its size, the
// window's corner, its client area and each side of the frame. The window as
// the X server draws it can then stand up to about two device pixels further
// out than its toolkit rectangle says, and the free area up to one toolkit
// pixel further than the screen's. Keeping the window this many toolkit
// pixels in from the area's edges keeps every device pixel of it on the
// screen; at scale 1 nothing is rounded and it may touch the edges.
constexpr int kRoundingRoom = 3;

// One direction: the start of a span `length` long, as near `start` as keeps
// it within [first, first + room).
int Fit(int start, int length, int first, int room) {
    if (length >= room) return first;
    return std::clamp(start, first, first + room - length);
}

}  // namespace

WindowPlace PlaceWindow(const QRect& normal, const QRect& screen, const QRect& available, double scale,
                        const QMargins& frame) {
    QRect area = available.intersected(screen);
    if (area.isEmpty()) area = screen;
    if (scale != 1.0 && area.width() > 2 * kRoundingRoom && area.height() > 2 * kRoundingRoom)
        area.adjust(kRoundingRoom, kRoundingRoom, -kRoundingRoom, -kRoundingRoom);

    WindowPlace place;
    place.outer = normal;
    if (!area.isEmpty())
        place.outer.moveTopLeft(QPoint(Fit(normal.left(), normal.width(), area.left(), area.width()),
                                       Fit(normal.top(), normal.height(), area.top(), area.height())));
    // A frame as large as the window itself (a window manager's odd theme)
    // still leaves the client a pixel, never a negative size.
    place.client = place.outer.marginsRemoved(frame);
    place.client.setWidth(std::max(1, place.client.width()));
    place.client.setHeight(std::max(1, place.client.height()));
    return place;
}

bool PlacesOwnWindows(const QString& platformName) { return !platformName.startsWith(QStringLiteral("wayland")); }

}  // namespace platform
