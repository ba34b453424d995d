// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A Weston module for the tests: each time the compositor gets SIGUSR2, it
// sends its close request to every window titled $PROJECT1_CLOSE_TITLE. That
// is the request a Wayland desktop sends when the user closes a window from
// the title bar it draws, or with Alt+F4. Weston's headless back end has no
// input devices, and no shell of Weston's sends the request by itself, so
// this is how a test closes a window there the way a desktop does.
//
//   PROJECT1_CLOSE_TITLE=Form1 weston --backend=headless-backend.so --modules=/path/weston_close.so
//   kill -USR2 <weston>
//
// Weston's log gets a line "project1-close: sent to N window(s) titled "..."".
#include <signal.h>
#include <stdlib.h>
#include <string.h>

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

struct closer {
    struct weston_compositor* compositor;
    char* title;
};

static int close_titled(int signal_number, void* data) {
    (void)signal_number;
    struct closer* closer = data;
    struct weston_desktop_surface* last = NULL;
    int sent = 0;
    struct weston_layer* layer;
    wl_list_for_each(layer, &closer->compositor->layer_list, link) {
        struct weston_view* view;
        wl_list_for_each(view, &layer->view_list.link, layer_link.link) {
            if (!view->surface || !weston_surface_is_desktop_surface(view->surface)) continue;
            struct weston_desktop_surface* surface = weston_surface_get_desktop_surface(view->surface);
            const char* title = weston_desktop_surface_get_title(surface);
            if (surface == last || !title || strcmp(title, closer->title) != 0) continue;
            weston_desktop_surface_close(surface);
            last = surface;
            ++sent;
        }
    }
    weston_log("project1-close: sent to %d window(s) titled \"%s\"\n", sent, closer->title);
    return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
    (void)argc;
    (void)argv;
    const char* title = getenv("PROJECT1_CLOSE_TITLE");
    if (!title || !*title) {
        weston_log("project1-close: PROJECT1_CLOSE_TITLE is not set\n");
        return -1;
    }
    struct closer* closer = calloc(1, sizeof *closer);
    if (!closer || !(closer->title = strdup(title))) return -1;
    closer->compositor = compositor;
    struct wl_event_loop* loop = wl_display_get_event_loop(compositor->wl_display);
    if (!wl_event_loop_add_signal(loop, SIGUSR2, close_titled, closer)) return -1;
    weston_log("project1-close: SIGUSR2 closes the windows titled \"%s\"\n", title);
    return 0;
}
