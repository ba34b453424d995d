// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A panel as desktops have them, for the window placement test: a dock window
// along one edge of the screen that reserves its strip the way panels and
// docks do (_NET_WM_STRUT_PARTIAL, and _NET_WM_STRUT for older window
// managers). The window manager then leaves that strip out of the work area
// it publishes, which the toolkit reads as the screen's available area.
//
//   dock_panel left|right|top|bottom THICKNESS
//
// Runs on $DISPLAY until it is killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s left|right|top|bottom THICKNESS\n", argv[0]);
        return 2;
    }
    const char* edge = argv[1];
    const int thickness = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "dock_panel: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);

    // _NET_WM_STRUT_PARTIAL: left, right, top, bottom, then the start and end
    // of each strip along its edge.
    long strut[12] = {};
    int x = 0, y = 0, w = width, h = height;
    if (!std::strcmp(edge, "left")) {
        strut[0] = thickness, strut[4] = 0, strut[5] = height - 1;
        w = thickness;
    } else if (!std::strcmp(edge, "right")) {
        strut[1] = thickness, strut[6] = 0, strut[7] = height - 1;
        x = width - thickness, w = thickness;
    } else if (!std::strcmp(edge, "top")) {
        strut[2] = thickness, strut[8] = 0, strut[9] = width - 1;
        h = thickness;
    } else if (!std::strcmp(edge, "bottom")) {
        strut[3] = thickness, strut[10] = 0, strut[11] = width - 1;
        y = height - thickness, h = thickness;
    } else {
        std::fprintf(stderr, "dock_panel: no edge \"%s\"\n", edge);
        return 2;
    }

    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, w, h, 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "dock_panel");
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dock),
                    1);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x, hints.y = y, hints.width = w, hints.height = h;
    XSetWMNormalHints(display, window, &hints);
    XMapWindow(display, window);
    XFlush(display);
    for (XEvent event;;) XNextEvent(display, &event);
}
