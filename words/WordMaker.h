// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Making a nonsense word from the syllable list.
#pragma once

#include <string>
#include <string_view>

#include "platform/Random.h"
#include "platform/StringList.h"

namespace words {

// How many syllables a word has: "Создать" makes three, and a set may ask
// for any number from kMinWordLength to kMaxWordLength (--length).
constexpr int kDefaultWordLength = 3;
constexpr int kMinWordLength = 1;
constexpr int kMaxWordLength = 8;

// "A word has 1 to 8 syllables, not N": a length outside them refused.
std::string WordLengthMessage(int length);

// `length` independent draws over 0..count-1 (three unless asked), the
// entries joined with nothing between, drawn in the order they stand in the
// word: a word of three is the same word for a seed whoever asks for it. A missing list counts as empty; a draw over an
// empty range gives index 0, which the list refuses with "List index out of bounds (0)". A word too large for memory
// raises platform::Exception saying so, naming the list by `listPath` (the file it was read from; empty when there is
// none).
std::string MakeWord(const platform::TStringList* syllables, int32_t count, platform::TRandom& random,
                     std::string_view listPath, int length = kDefaultWordLength);

}  // namespace words
