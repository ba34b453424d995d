// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What an X display shows, asked of the X server the way a screenshot tool
// or a window list asks it: a program's windows by title, where they are
// with and without their window manager's frame, which is above which, and
// the pixels on screen. Nothing here sends the program anything.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

namespace testsupport {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    int Right() const { return x + width; }    // one past the last column
    int Bottom() const { return y + height; }  // one past the last row
    bool Contains(int px, int py) const { return px >= x && px < Right() && py >= y && py < Bottom(); }
    // Twice the centre, so that odd sizes compare exactly.
    int CentreX2() const { return 2 * x + width; }
    int CentreY2() const { return 2 * y + height; }
};

inline std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
    return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

// Pixels of a part of the screen, 0xRRGGBB each, row by row.
struct ScreenImage {
    ScreenRect area;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[(y - area.y) * area.width + (x - area.x)]; }
};

class XDisplay {
public:
    explicit XDisplay(const std::string& name) {
        // On a loaded machine, with many tests' clients coming and going, a
        // display now and then turns a connection away for a moment (its
        // queue of connections full): asked again for up to 5 s.
        for (int attempt = 0; attempt < 50 && !display_; ++attempt) {
            display_ = XOpenDisplay(name.c_str());
            if (!display_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Windows come and go while they are looked at: a window gone between
        // two questions is an error the server reports, and here a miss.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XDisplay() {
        if (display_) XCloseDisplay(display_);
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool Open() const { return display_ != nullptr; }

    // The program's windows (by the process id it gives them) on screen with
    // this title, whatever frame a window manager put around them.
    std::vector<Window> WindowsOf(pid_t pid, const std::string& title) {
        std::vector<Window> found;
        if (!display_) return found;
        XSync(display_, False);
        Collect(DefaultRootWindow(display_), pid, title, found);
        return found;
    }

    // The window's own area (the program's part, no frame) on the screen.
    std::optional<ScreenRect> ClientRect(Window window) {
        Window root, child;
        int x, y;
        unsigned width, height, border, depth;
        if (!XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth)) return std::nullopt;
        if (!XTranslateCoordinates(display_, window, root, 0, 0, &x, &y, &child)) return std::nullopt;
        return ScreenRect{x, y, static_cast<int>(width), static_cast<int>(height)};
    }

    // The window with the frame the window manager put around it (as it says
    // in _NET_FRAME_EXTENTS); the window's own area where there is none.
    std::optional<ScreenRect> OuterRect(Window window) {
        std::optional<ScreenRect> rect = ClientRect(window);
        if (!rect) return rect;
        std::vector<long> extents = Cardinals(window, "_NET_FRAME_EXTENTS");
        if (extents.size() == 4) {
            rect->x -= static_cast<int>(extents[0]);
            rect->y -= static_cast<int>(extents[2]);
            rect->width += static_cast<int>(extents[0] + extents[1]);
            rect->height += static_cast<int>(extents[2] + extents[3]);
        }
        return rect;
    }

    // The frame's widths: left, right, top, bottom (all 0 without a frame).
    std::vector<long> FrameExtents(Window window) {
        std::vector<long> extents = Cardinals(window, "_NET_FRAME_EXTENTS");
        if (extents.size() != 4) extents.assign(4, 0);
        return extents;
    }

    // True when `upper` is stacked above `lower` on the screen (their frames,
    // where they have them, are what is stacked).
    bool IsAbove(Window upper, Window lower) {
        const Window a = TopLevelOf(upper), b = TopLevelOf(lower);
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return false;
        int ia = -1, ib = -1;
        for (unsigned i = 0; i < count; ++i) {  // bottom first
            if (children[i] == a) ia = static_cast<int>(i);
            if (children[i] == b) ib = static_cast<int>(i);
        }
        if (children) XFree(children);
        return ia >= 0 && ib >= 0 && ia > ib;
    }

    // The part of the screen as shown now.
    std::optional<ScreenImage> Grab(const ScreenRect& area) {
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y,
                                  static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes,
                                  ZPixmap);
        if (!image) return std::nullopt;
        ScreenImage out{area, {}};
        out.pixels.reserve(static_cast<size_t>(area.width) * static_cast<size_t>(area.height));
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
                out.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffffu);
        XDestroyImage(image);
        return out;
    }

    ScreenRect Screen() const {
        const int screen = DefaultScreen(display_);
        return {0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
    }

private:
    void Collect(Window window, pid_t pid, const std::string& title, std::vector<Window>& found) {
        XWindowAttributes attributes;
        if (window != DefaultRootWindow(display_)) {
            if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) return;
            std::vector<long> owner = Cardinals(window, "_NET_WM_PID");
            if (owner.size() == 1 && owner[0] == pid && Title(window) == title) found.push_back(window);
        }
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return;
        std::vector<Window> list(children, children + count);
        if (children) XFree(children);
        for (Window child : list) Collect(child, pid, title, found);
    }

    std::string Title(Window window) {
        Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False), 0, 1024, False, utf8,
                               &type, &format, &count, &after, &data) == Success &&
            data && type == utf8)
            title.assign(reinterpret_cast<char*>(data), count);
        if (data) XFree(data);
        return title;
    }

    std::vector<long> Cardinals(Window window, const char* name) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::vector<long> values;
        if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 16, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == Success &&
            data && format == 32)
            values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        if (data) XFree(data);
        return values;
    }

    // The window's ancestor that is a child of the root: its frame, or the
    // window itself where nothing framed it.
    Window TopLevelOf(Window window) {
        for (;;) {
            Window root, parent, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return window;
            if (children) XFree(children);
            if (parent == root || parent == 0) return window;
            window = parent;
        }
    }

    Display* display_ = nullptr;
};

}  // namespace testsupport
