// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word as the voice is given it: UTF-16 text, and never more of it than
// the voice will speak.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "words/WordSource.h"

namespace words {

// The longest text the speech engine speaks, in UTF-16 units.
constexpr size_t kMaxSpokenLength = 4096;

// Converts the 8-bit word to UTF-16 with the thread's ANSI code page. A word
// longer than kMaxSpokenLength raises ETooLongToSpeak, holding where it came
// from (`source`) for the remedy, and is refused before it is
// converted: a runaway line in the syllable list makes a word of hundreds of
// megabytes, whose UTF-16 copy would double what the word already costs only
// to be refused.
std::u16string TextToSpeak(std::string_view word, const WordSource& source);

// Raises the error TextToSpeak raises for `word` from `source`, for a voice
// that refused it as too long.
[[noreturn]] void ThrowTooLongToSpeak(std::string_view word, const WordSource& source);

}  // namespace words
