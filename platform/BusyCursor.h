// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's busy cursor, shown at once: the thread that shows it
// goes on working (a voice loading) without returning to the event loop,
// which would otherwise send the change to the display only afterwards.
#pragma once

namespace platform {

// Busy: the wait cursor over every window of the application, until the
// matching call with false puts the cursor before it back.
void ShowBusyCursor(bool busy);

}  // namespace platform
