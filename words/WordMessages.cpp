// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/WordMessages.h"

namespace words {
namespace {

// A word made of three syllables runs to megabytes only when a line of the
// list is far longer than a syllable (a file that is not a syllable list, or
// one with no line breaks the program knows).
std::string RunawayLine(std::string_view listPath) {
    std::string list = "the syllable list";
    if (!listPath.empty()) list += " \"" + std::string(listPath) + "\"";
    return "A line of " + list +
           " is much longer than a syllable: put one syllable on each line and load the list again (LoadDic).";
}

}  // namespace

std::string TooLongToSpeakMessage(size_t bytes, size_t maxCharacters, const WordSource& source) {
    const std::string size =
        " is too long to speak (" + std::to_string(bytes) + " bytes; at most " + std::to_string(maxCharacters) +
        " characters are spoken).";
    switch (source.kind) {
        case WordSource::Kind::SyllableList:
            return "The word" + size + " " + RunawayLine(source.listPath);
        case WordSource::Kind::RussianTextBox:
            return "The text of the Russian text box" + size + " Put a shorter text in the box and press Start again.";
        case WordSource::Kind::Unknown:
            break;
    }
    return "The word" + size;
}

std::string TooLargeForMemoryMessage(size_t bytes, std::string_view listPath) {
    return "Not enough memory for a word of " + std::to_string(bytes) + " bytes. " + RunawayLine(listPath);
}

}  // namespace words
