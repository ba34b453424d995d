// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a whole text to a file descriptor: the standard error held while
// the display opens, the pipes between the command line's processes.
#pragma once

#include <string_view>

namespace platform {

// Writes all of `text` to `fd`, going on after a signal cuts a write short.
// False when the descriptor takes no more (closed, full, gone): the callers
// have nobody left to tell, so there is no reason to give.
bool WriteAll(int fd, std::string_view text);

}  // namespace platform
