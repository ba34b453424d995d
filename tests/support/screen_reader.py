#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Project1 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader does with a program's windows, through AT-SPI: finds
a window by its title, reads its labels and presses its buttons, the way a
user who works by the screen reader does (the accessibility bus of the
session named by DBUS_SESSION_BUS_ADDRESS).

  screen_reader.py APP window TITLE        waits until APP shows a window titled TITLE
  screen_reader.py APP gone TITLE          waits until it has none
  screen_reader.py APP labels TITLE        prints the window's labels, one a line
  screen_reader.py APP press TITLE BUTTON  presses the button of that window

Waits at most SCREEN_READER_TIMEOUT seconds (default 60); exits 1 with the
reason on stderr when what was asked for did not come.
"""
import os
import sys
import time

import pyatspi

TIMEOUT = float(os.environ.get("SCREEN_READER_TIMEOUT", "60"))


def windows(app_name):
    """The top-level windows of the application named app_name."""
    found = []
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.name == app_name:
                found.extend(window for window in app if window is not None)
        except Exception:  # an application leaving the bus as we ask
            continue
    return found


def window_titled(app_name, title):
    for window in windows(app_name):
        try:
            if window.name == title:
                return window
        except Exception:
            continue
    return None


def descendants(node, role):
    out = []
    for child in node:
        if child is None:
            continue
        if child.getRole() == role:
            out.append(child)
        out.extend(descendants(child, role))
    return out


def wait_for(what, probe):
    end = time.monotonic() + TIMEOUT
    while True:
        try:
            result = probe()
            if result:
                return result
        except Exception:  # the program busy, or going: ask again
            pass
        if time.monotonic() > end:
            sys.exit(f"screen_reader: {what}: not within {TIMEOUT:g} s")
        time.sleep(0.1)


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    app_name, command, title = argv[1], argv[2], argv[3]
    if command == "window":
        window = wait_for(f"no window titled {title!r}", lambda: window_titled(app_name, title))
        print(window.getRoleName())
    elif command == "gone":
        wait_for(f"the window titled {title!r} is still there", lambda: window_titled(app_name, title) is None)
    elif command == "labels":
        window = wait_for(f"no window titled {title!r}", lambda: window_titled(app_name, title))
        for label in descendants(window, pyatspi.ROLE_LABEL):
            print(label.name)
    elif command == "press" and len(argv) == 5:
        button_name = argv[4]

        def button():
            window = window_titled(app_name, title)
            if window is None:
                return None
            for candidate in descendants(window, pyatspi.ROLE_PUSH_BUTTON):
                if candidate.name.replace("&", "") == button_name:
                    return candidate
            return None

        found = wait_for(f"no button {button_name!r} in the window titled {title!r}", button)
        action = found.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            sys.exit(f"screen_reader: the button {button_name!r} offers {names}, not Press")
        if not action.doAction(names.index("Press")):
            sys.exit(f"screen_reader: the button {button_name!r} refused Press")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
