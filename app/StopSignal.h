// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Ctrl-C (SIGINT) and SIGTERM while the command line works: the word in hand
// is finished, what is done is kept, and the program ends with status 130.
#pragma once

namespace app {

// From now on SIGINT and SIGTERM only set the flag below.
void CatchStopSignals();
bool StopRequested();

}  // namespace app
