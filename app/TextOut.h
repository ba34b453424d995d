// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text the command line hands to other programs (words, lists, voice names)
// is UTF-8 whatever the locale's encoding, so a script reads the same bytes
// under any locale. Messages to a person stay in the locale's encoding.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The locale's 8-bit text as UTF-8; bytes that are not text in the locale's
// encoding become U+FFFD. Text that is UTF-8 already under a UTF-8 locale
// costs no conversion.
std::string AnsiToUtf8(std::string_view text);

std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace app
