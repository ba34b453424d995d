// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/WordMessages.h"

#include "platform/Translations.h"

namespace words {
namespace {

// A word made of three syllables runs to megabytes only when a line of the
// list is far longer than a syllable (a file that is not a syllable list, or
// one with no line breaks the program knows).
std::string RunawayLine(std::string_view listPath) {
    if (listPath.empty())
        return platform::Tr("SyllableList",
                            "A line of the syllable list is much longer than a syllable: put one syllable on each line "
                            "and load the list again (LoadDic).");
    return platform::Fill(platform::Tr("SyllableList",
                                       "A line of the syllable list \"%1\" is much longer than a syllable: put one "
                                       "syllable on each line and load the list again (LoadDic)."),
                          {listPath});
}

}  // namespace

std::string TooLongToSpeakMessage(size_t bytes, size_t maxCharacters, const WordSource& source) {
    switch (source.kind) {
        case WordSource::Kind::SyllableList:
            //: %1 bytes in the word, %2 the most characters spoken; %3 the sentence about the list's line.
            return platform::Fill(platform::Tr("Words",
                                               "The word is too long to speak (%1 bytes; at most %2 characters are "
                                               "spoken). %3"),
                                  {bytes, maxCharacters, RunawayLine(source.listPath)});
        case WordSource::Kind::RussianTextBox:
            return platform::Fill(platform::Tr("Words",
                                               "The text of the Russian text box is too long to speak (%1 bytes; at "
                                               "most %2 characters are spoken). Put a shorter text in the box and "
                                               "press Start again."),
                                  {bytes, maxCharacters});
        case WordSource::Kind::Unknown:
            break;
    }
    return platform::Fill(
        platform::Tr("Words", "The word is too long to speak (%1 bytes; at most %2 characters are spoken)."),
        {bytes, maxCharacters});
}

std::string TooLargeForMemoryMessage(size_t bytes, std::string_view listPath) {
    //: %1 bytes in the word; %2 the sentence about the list's line.
    return platform::Fill(platform::Tr("Words", "Not enough memory for a word of %1 bytes. %2"),
                          {bytes, RunawayLine(listPath)});
}

}  // namespace words
