// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/WordMaker.h"

#include <new>
#include <string>
#include <string_view>

#include "platform/Exceptions.h"
#include "platform/Translations.h"
#include "words/WordSource.h"

namespace words {

std::string WordLengthMessage(int length) {
    return platform::Fill(platform::Tr("Words", "A word has %1 to %2 syllables, not %3"),
                          {kMinWordLength, kMaxWordLength, length});
}

std::string MakeWord(const platform::TStringList* syllables, int32_t count, platform::TRandom& random,
                     std::string_view listPath, int length) {
    if (length < kMinWordLength || length > kMaxWordLength) throw platform::Exception(WordLengthMessage(length));
    // The entries are found first and the word is made in one piece of the
    // right size: appending them one by one would grow it again and again,
    // and for a runaway line of the list each growth copies hundreds of
    // megabytes.
    std::string_view parts[kMaxWordLength];
    size_t size = 0;
    for (int i = 0; i < length; ++i) {
        int32_t index = random.Random(count);
        if (!syllables) platform::ThrowListIndexError(index);
        parts[i] = syllables->Get(index);
        size += parts[i].size();
    }
    std::string word;
    try {
        word.reserve(size);
    } catch (const std::bad_alloc&) {
        throw ETooLargeForMemory(size, listPath);
    }
    for (int i = 0; i < length; ++i) word += parts[i];
    return word;
}

}  // namespace words
