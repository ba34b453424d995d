// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the list's line walk finds besides the lines, when asked
// (TStringList::SetText and LoadFromFile with a TextFindings).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// What a walk over a list's text saw besides its lines, for a reader that
// holds a list to stricter rules than the list's own. Offsets are into the
// text walked; nothing past its first NUL is looked at.
struct TextFindings {
    static constexpr size_t kNowhere = SIZE_MAX;
    size_t nul = kNowhere;           // the first NUL, where the text ends
    size_t firstOddByte = kNowhere;  // the first blank, tab or empty line's first byte
    bool wellFormedUtf8 = true;      // the text is well-formed UTF-8 throughout
    bool beyondAscii = false;        // it holds a byte of 0x80 or above
};

}  // namespace platform
