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

[[noreturn]] void ThrowTooLong(std::string_view word) {
    throw platform::Exception("The word is too long to speak (" + std::to_string(word.size()) +
                              " bytes; at most " + std::to_string(kMaxSpokenLength) +
                              " characters are spoken). A line of slogi.txt is much longer than a syllable: "
                              "put one syllable on each line and press LoadDic.");
}

}  // namespace

std::u16string TextToSpeak(std::string_view word) {
    if (word.size() > kMaxSpokenBytes) ThrowTooLong(word);
    std::u16string text = platform::AnsiToWide(word);
    if (text.size() > kMaxSpokenLength) ThrowTooLong(word);
    return text;
}

}  // namespace words
