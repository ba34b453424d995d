// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line made of the libraries that need no window alone: the
// command line's own, words/, the speech layers, the engine and platform's
// Qt Core part, each linked whole, with Qt Widgets on no link line. A use of
// the window's platform (the application object, the error box, the combo
// box) in any of them fails this program's link; a library among them that
// links the window's platform or Qt Widgets shows in what this program needs
// (no_widgets_test.sh reads that off it and runs it beside Project1).
#include "app/cli/CommandLine.h"

int main(int argc, char** argv) { return app::RunCommandLine(argc, argv); }
