// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: the word maker and the voice without a window, for sets
// of words made in one go (printed, recorded into files, or spoken). A second
// way into the same parts the window uses, never a copy of them; it needs no
// display, and no sound server unless it speaks on the speakers.
//
// This is its dispatch: the request read (CommandLineOptions), the list and
// the set made (SetFilters), the command run (WordPrinting, SpeechCommands),
// and every error turned into its message and exit status
// (CommandLineRequest, CommandLineMessages).
#pragma once

namespace app {

// True when the program was given any argument: it then works from the
// command line and opens no window (with none it opens its window as ever).
bool HasCommandLine(int argc, char** argv);

// Runs the command line to its end and returns the exit status (kStatusOk,
// kStatusFailure, kStatusUsage, kStatusInterrupted); messages go to standard
// error, the words and lists to standard output (UTF-8). Sets the locale
// from the environment and makes the process's QCoreApplication; raises
// nothing.
int RunCommandLine(int argc, char** argv);

}  // namespace app
