// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The SHA-256 of what a set was made from (its lists, its dictionary's
// files), so that its description proves which inputs made it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);
// Of the file at `path` (8-bit, the file system's names) as it is now; empty
// when it cannot be read.
std::string Sha256OfFile(const std::string& path);

}  // namespace platform
