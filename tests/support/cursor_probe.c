// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The X server's current cursor, as XFixes shows it: every INTERVAL_MS for
// COUNT readings, one line each: its serial, its size, its hot spot, a hash
// of its pixels and its name (empty where the toolkit drew it unnamed).
// The serial and the hash tell one cursor from another whoever made them.
//   cursor_probe COUNT INTERVAL_MS   (the display from $DISPLAY)
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fputs("usage: cursor_probe COUNT INTERVAL_MS\n", stderr);
        return 2;
    }
    const long count = atol(argv[1]), interval = atol(argv[2]);
    Display* display = XOpenDisplay(NULL);
    int event, error;
    if (!display || !XFixesQueryExtension(display, &event, &error)) {
        fputs("cursor_probe: no display with XFixes\n", stderr);
        return 1;
    }
    const struct timespec pause = {interval / 1000, (interval % 1000) * 1000000L};
    for (long i = 0; i < count; ++i) {
        XFixesCursorImage* image = XFixesGetCursorImage(display);
        if (!image) return 1;
        unsigned long hash = 5381;
        for (long p = 0; p < (long)image->width * image->height; ++p) hash = hash * 33 + image->pixels[p];
        printf("%lu %ux%u %u,%u %lx %s\n", image->cursor_serial, image->width, image->height, image->xhot,
               image->yhot, hash, image->name ? image->name : "");
        fflush(stdout);
        XFree(image);
        if (i + 1 < count) nanosleep(&pause, NULL);
    }
    XCloseDisplay(display);
    return 0;
}
