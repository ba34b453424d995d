// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the main window opens, worked out for screens of every size and
// scale, with and without panels and a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/WindowPlacement.h"

namespace {

using platform::PlaceWindow;

// The window's usual outer rectangle, in toolkit pixels.
const QRect kNormal(414, 183, 480, 276);

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

struct Row {
    const char* name;
    QRect screen;     // toolkit pixels: the device size divided by the scale
    QRect available;  // what panels and docks leave free
    double scale;
    QMargins frame;
    QPoint outer;  // where the frame's corner goes
};

std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.name; }

class Placement : public ::testing::TestWithParam<Row> {};

const QMargins kOpenbox(1, 22, 1, 5);  // left, top, right, bottom, as openbox's usual theme frames

TEST_P(Placement, OuterCornerAndClientArea) {
    const Row& row = GetParam();
    const platform::WindowPlace place = PlaceWindow(kNormal, row.screen, row.available, row.scale, row.frame);
    EXPECT_EQ(Text(place.outer), Text(QRect(row.outer, kNormal.size()))) << "the outer size is always 480 x 276";
    EXPECT_EQ(Text(place.client), Text(QRect(row.outer, kNormal.size()).marginsRemoved(row.frame)));
    if (!row.screen.isEmpty()) {
        // Whatever the case, all of it in the free area when it can be.
        const QRect area =
            row.available.intersected(row.screen).isEmpty() ? row.screen : row.available.intersected(row.screen);
        if (area.width() >= kNormal.width() && area.height() >= kNormal.height()) {
            EXPECT_TRUE(area.contains(place.outer)) << Text(place.outer) << " not in " << Text(area);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Placement,
    ::testing::Values(
        // Room enough: the usual place, frame or none.
        Row{"Screen1280x1024", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, 1.0, kOpenbox, {414, 183}},
        Row{"Screen1280x1024NoFrameYet", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, 1.0, {}, {414, 183}},
        Row{"Screen1024x768", {0, 0, 1024, 768}, {0, 0, 1024, 768}, 1.0, kOpenbox, {414, 183}},
        Row{"Screen1920x1080Scale1_5", {0, 0, 1280, 720}, {0, 0, 1280, 720}, 1.5, kOpenbox, {414, 183}},
        // Exactly the room it needs, at scale 1: touching the edges.
        Row{"ExactFit", {0, 0, 894, 459}, {0, 0, 894, 459}, 1.0, kOpenbox, {414, 183}},
        // Too narrow: moved left only as far as it must, the top kept.
        Row{"Screen800x600", {0, 0, 800, 600}, {0, 0, 800, 600}, 1.0, kOpenbox, {320, 183}},
        Row{"OnePixelShort", {0, 0, 893, 768}, {0, 0, 893, 768}, 1.0, kOpenbox, {413, 183}},
        // 1024 x 768 at 200 %: 512 x 384 toolkit pixels; moved both ways,
        // kept clear of the edges by the rounding room.
        Row{"Screen1024x768Scale2", {0, 0, 512, 384}, {0, 0, 512, 384}, 2.0, kOpenbox, {29, 105}},
        // 1024 x 768 at 150 %: the toolkit rounds 682.67 x 512 up to 683, a
        // device pixel past the screen's edge; the rounding room absorbs it.
        Row{"Screen1024x768Scale1_5", {0, 0, 683, 512}, {0, 0, 683, 512}, 1.5, kOpenbox, {200, 183}},
        // Panels and docks: what they keep is not used.
        Row{"DockOnTheRight800", {0, 0, 800, 600}, {0, 0, 700, 600}, 1.0, kOpenbox, {220, 183}},
        Row{"DockOnTheRightOverTheWindow", {0, 0, 1024, 768}, {0, 0, 874, 768}, 1.0, kOpenbox, {394, 183}},
        Row{"PanelAtTheTop", {0, 0, 800, 300}, {0, 30, 800, 270}, 1.0, kOpenbox, {320, 30}},
        Row{"PanelAtTheBottom", {0, 0, 1024, 480}, {0, 0, 1024, 440}, 1.0, kOpenbox, {414, 164}},
        Row{"DockOnTheLeftOverTheWindow", {0, 0, 1280, 1024}, {500, 0, 780, 1024}, 1.0, kOpenbox, {500, 183}},
        // A second screen to the right of the first: its own coordinates.
        Row{"SecondScreen", {1280, 0, 800, 600}, {1280, 0, 800, 600}, 1.0, kOpenbox, {1280, 183}},
        // Smaller than the window: its corner at the free area's, so the
        // title bar and the first controls can be reached.
        Row{"Screen320x240", {0, 0, 320, 240}, {0, 0, 320, 240}, 1.0, kOpenbox, {0, 0}},
        Row{"NarrowTallScreen", {0, 0, 400, 1000}, {0, 20, 400, 980}, 1.0, kOpenbox, {0, 183}},
        Row{"TooLowUnderAPanel", {0, 0, 1280, 250}, {0, 24, 1280, 226}, 1.0, kOpenbox, {414, 24}},
        // A work area that lies outside the screen (left from another
        // screen layout): the screen itself is used.
        Row{"StaleWorkArea", {0, 0, 800, 600}, {2000, 0, 800, 600}, 1.0, kOpenbox, {320, 183}},
        Row{"NoWorkArea", {0, 0, 800, 600}, {}, 1.0, kOpenbox, {320, 183}},
        // No screen to fit (the compositor places the window): as asked.
        Row{"NoScreen", {}, {}, 1.0, kOpenbox, {414, 183}}, Row{"NoScreenNoFrame", {}, {}, 2.0, {}, {414, 183}}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The toolkit turns its pixels into device pixels by rounding, each on its
// own: the screen's free area from the device one, the frame's margins, the
// client area's corner and size. Worked through here as the toolkit does it
// (the nearest whole pixel), for many screens, scales, panels and frames:
// wherever the window can fit in the free area in device pixels, every
// device pixel of its frame as drawn is in it.
TEST(Placement, EveryDevicePixelInTheFreeAreaWhateverTheRounding) {
    auto nearest = [](double v) { return static_cast<int>(std::lround(v)); };
    std::vector<QMargins> frames;  // from none to thick borders, under titles of every height
    for (int side = 0; side <= 6; ++side)
        for (int title : {0, 19, 20, 21, 22, 27, 30})
            for (int bottom : {side, 5}) frames.emplace_back(side, title + side, side, bottom);
    int tried = 0;
    for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        for (int width = 640; width <= 2000; width += 13)
            for (int height : {600, 601, 768, 899, 1080})
                for (int panel : {0, 25, 33})
                    for (const QMargins& device : frames) {
                        const int freeHeight = height - panel;
                        const QRect screen(0, 0, nearest(width / scale), nearest(height / scale));
                        const QRect available(0, 0, nearest(width / scale), nearest(freeHeight / scale));
                        const QMargins frame(nearest(device.left() / scale), nearest(device.top() / scale),
                                             nearest(device.right() / scale), nearest(device.bottom() / scale));
                        const platform::WindowPlace place = PlaceWindow(kNormal, screen, available, scale, frame);
                        const QRect client(nearest(place.client.x() * scale), nearest(place.client.y() * scale),
                                           nearest(place.client.width() * scale),
                                           nearest(place.client.height() * scale));
                        const QRect drawn = client.marginsAdded(device);
                        // Room for it with a few pixels to spare for the rounding.
                        if (drawn.width() + 4 * scale + 2 > width || drawn.height() + 4 * scale + 2 > freeHeight)
                            continue;
                        ++tried;
                        ASSERT_TRUE(QRect(0, 0, width, freeHeight).contains(drawn))
                            << Text(drawn) << " on " << width << "x" << height << " at " << scale << ", panel "
                            << panel;
                    }
    EXPECT_GT(tried, 1000);
}

TEST(Placement, FrameLargerThanTheWindowLeavesTheClientAPixel) {
    const platform::WindowPlace place =
        PlaceWindow(kNormal, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, 1.0, QMargins(300, 200, 300, 200));
    EXPECT_EQ(Text(place.outer), Text(kNormal));
    EXPECT_EQ(place.client.width(), 1);
    EXPECT_EQ(place.client.height(), 1);
}

TEST(Placement, OnlyWaylandPlacesWindowsItself) {
    EXPECT_TRUE(platform::PlacesOwnWindows(QStringLiteral("xcb")));
    EXPECT_TRUE(platform::PlacesOwnWindows(QStringLiteral("offscreen")));
    EXPECT_FALSE(platform::PlacesOwnWindows(QStringLiteral("wayland")));
    EXPECT_FALSE(platform::PlacesOwnWindows(QStringLiteral("wayland-egl")));
    EXPECT_FALSE(platform::PlacesOwnWindows(QStringLiteral("wayland-brcm")));
}

}  // namespace
