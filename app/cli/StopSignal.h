// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Ctrl-C (SIGINT) and SIGTERM while the command line works: the word in hand
// is finished, what is done is kept, and the program ends with status 130.
// (The window's "Stop" is another thing: SharedState's StopRequested.)
#pragma once

namespace app {

// From now on SIGINT and SIGTERM only set a flag, and system calls under way
// go on (SA_RESTART): nothing is cut off in the middle of a word.
void CatchStopSignals();

// True once SIGINT or SIGTERM has come since CatchStopSignals; read between
// words.
bool StopSignalled();

}  // namespace app
