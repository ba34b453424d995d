// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/WindowMessages.h"

#include "platform/Translations.h"
#include "words/WordSource.h"

namespace app {
namespace {

using platform::Fill;
using platform::Tr;

// A word made of three syllables runs to megabytes only when a line of the
// list is far longer than a syllable (a file that is not a syllable list, or
// one with no line breaks the program knows).
std::string RunawayLine(const std::string& listPath) {
    if (listPath.empty())
        return Tr("SyllableList",
                  "A line of the syllable list is much longer than a syllable: put one syllable on each line and load "
                  "the list again (LoadDic).");
    return Fill(Tr("SyllableList",
                   "A line of the syllable list \"%1\" is much longer than a syllable: put one syllable on each line "
                   "and load the list again (LoadDic)."),
                {listPath});
}

std::string TooLongToSpeak(const words::ETooLongToSpeak& e) {
    switch (e.Source().kind) {
        case words::WordSource::Kind::SyllableList:
            //: %1 bytes in the word, %2 the most characters spoken; %3 the sentence about the list's line.
            return Fill(Tr("Words", "The word is too long to speak (%1 bytes; at most %2 characters are spoken). %3"),
                        {e.Bytes(), e.MaxCharacters(), RunawayLine(e.Source().listPath)});
        case words::WordSource::Kind::RussianTextBox:
            return Fill(Tr("Words",
                           "The text of the Russian text box is too long to speak (%1 bytes; at most %2 characters "
                           "are spoken). Put a shorter text in the box and press Start again."),
                        {e.Bytes(), e.MaxCharacters()});
        case words::WordSource::Kind::Unknown:
            break;
    }
    return e.what();
}

std::string TooLargeForMemory(const words::ETooLargeForMemory& e) {
    //: %1 bytes in the word; %2 the sentence about the list's line.
    return Fill(Tr("Words", "Not enough memory for a word of %1 bytes. %2"), {e.Bytes(), RunawayLine(e.ListPath())});
}

}  // namespace

std::string WindowMessage(const std::exception& error) {
    if (const auto* e = dynamic_cast<const words::ETooLongToSpeak*>(&error)) return TooLongToSpeak(*e);
    if (const auto* e = dynamic_cast<const words::ETooLargeForMemory*>(&error)) return TooLargeForMemory(*e);
    return error.what();
}

}  // namespace app
