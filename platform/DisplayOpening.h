// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening the display, and what the program says when it has none it can
// open: one plain message and status 1, in place of the toolkit's abort.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace platform {

// What the program prints before it ends with kNoDisplayStatus because it has
// no display: `tried` names the display it tried ("DISPLAY=\":7\"", ...), or
// is empty when none was named at all.
constexpr int kNoDisplayStatus = 1;
std::string NoDisplayMessage(const std::string& tried);
// The same when Wayland was to be tried and the toolkit's Wayland plugin is
// not installed (and no X display answered either): it names the package.
std::string NoWaylandPluginMessage(const std::string& tried);

// Makes the toolkit's application object, which opens the display; `argc`
// and `argv` are handed to it and must outlive it. While it opens the
// display, what the toolkit reports and what the libraries below it write
// straight to stderr are held. Once the display is open, all of it is passed
// on as it came, and the object is returned. When the display cannot be
// opened, the program ends here with NoDisplayMessage, or
// NoWaylandPluginMessage when the toolkit was to try Wayland and its plugin
// is not installed, alone on stderr (what was held comes before it only when
// the user asked the toolkit to talk: QT_DEBUG_PLUGINS, QT_LOGGING_RULES,
// WAYLAND_DEBUG), and kNoDisplayStatus.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);

}  // namespace platform
