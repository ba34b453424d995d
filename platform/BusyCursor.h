// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's busy cursor, for work done on the window's thread
// without a return to the event loop (a voice loading).
#pragma once

namespace platform {

// Busy: the wait cursor over every window of the application, until the
// matching call with false puts the cursor before it back.
void ShowBusyCursor(bool busy);

}  // namespace platform
