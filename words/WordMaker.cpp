// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/WordMaker.h"

#include <new>
#include <string_view>

#include "platform/Exceptions.h"
#include "words/WordMessages.h"

namespace words {

std::string MakeWord(const platform::TStringList* syllables, int32_t count, platform::TRandom& random,
                     std::string_view listPath) {
    // The three entries are found first and the word is made in one piece of
    // the right size: appending them one by one would grow it twice, and for
    // a runaway line of the list each growth copies hundreds of megabytes.
    std::string_view parts[3];
    size_t length = 0;
    for (std::string_view& part : parts) {
        int32_t index = random.Random(count);
        if (!syllables) platform::ThrowListIndexError(index);
        part = syllables->Get(index);
        length += part.size();
    }
    std::string word;
    try {
        word.reserve(length);
    } catch (const std::bad_alloc&) {
        throw platform::Exception(TooLargeForMemoryMessage(length, listPath));
    }
    for (std::string_view part : parts) word += part;
    return word;
}

}  // namespace words
