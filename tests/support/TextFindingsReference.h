// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the list's line walk should find besides the lines (TextFindings),
// read byte by byte: the text ends at its first NUL; a line ends at CR LF, LF
// or CR; a line that begins at a line end is empty; the first blank, tab or
// empty line's first byte is the first odd one.
#pragma once

#include <string>
#include <string_view>

#include "platform/StringList.h"
#include "platform/TextConversion.h"

namespace testsupport {

inline platform::TextFindings ExpectedFindings(const std::string& whole) {
    platform::TextFindings expected;
    const size_t nul = whole.find('\0');
    expected.nul = nul == std::string::npos ? platform::TextFindings::kNowhere : nul;
    const std::string_view text = std::string_view(whole).substr(0, nul);
    expected.wellFormedUtf8 = platform::FirstMalformedUtf8(text) == text.size();
    for (char c : text) expected.beyondAscii = expected.beyondAscii || static_cast<unsigned char>(c) >= 0x80;
    for (size_t start = 0; start < text.size() && expected.firstOddByte == platform::TextFindings::kNowhere;) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const size_t blank = text.substr(start, end - start).find_first_of(" \t");
        if (end == start)
            expected.firstOddByte = start;
        else if (blank != std::string_view::npos)
            expected.firstOddByte = start + blank;
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return expected;
}

inline bool SameFindings(const platform::TextFindings& a, const platform::TextFindings& b) {
    return a.nul == b.nul && a.firstOddByte == b.firstOddByte && a.wellFormedUtf8 == b.wellFormedUtf8 &&
           a.beyondAscii == b.beyondAscii;
}

}  // namespace testsupport
