// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/SpokenText.h"

#include "platform/AnsiText.h"
#include "platform/Exceptions.h"

namespace words {
namespace {

// No 8-bit or multibyte encoding spends more than four bytes on one UTF-16
// unit, so a word of more bytes than this is too long whatever it holds.
constexpr size_t kMaxSpokenBytes = 4 * kMaxSpokenLength;

}  // namespace

void ThrowTooLongToSpeak(std::string_view word, const WordSource& source) {
    throw ETooLongToSpeak(word.size(), kMaxSpokenLength, source);
}

std::u16string TextToSpeak(std::string_view word, const WordSource& source) {
    if (word.size() > kMaxSpokenBytes) ThrowTooLongToSpeak(word, source);
    std::u16string text = platform::AnsiToWide(word);
    if (text.size() > kMaxSpokenLength) ThrowTooLongToSpeak(word, source);
    return text;
}

}  // namespace words
