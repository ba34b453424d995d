// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a word came from, and what the error box says about a word that
// cannot be spoken or made. The remedy depends on the source: a runaway line
// of the syllable list is fixed in the list, a long text in the text box that
// holds it. So whoever sets the current word also says where it came from
// (SharedState keeps it beside the word), and every message about a word is
// built here, from that.
//
// Messages are 8-bit text in the locale's encoding, like every string the
// program holds; the list's path is given as its bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace words {

struct WordSource {
    enum class Kind {
        Unknown,         // said plainly "the word"
        SyllableList,    // made from the syllable list at listPath ("Создать")
        RussianTextBox,  // the Russian text box's text (start-up, "Start")
    };
    Kind kind = Kind::Unknown;
    std::string listPath;  // the list's file, for SyllableList

    static WordSource SyllableList(std::string_view path) { return {Kind::SyllableList, std::string(path)}; }
    static WordSource RussianTextBox() { return {Kind::RussianTextBox, {}}; }
};

// A word of `bytes` bytes is beyond the `maxCharacters` the voice speaks.
std::string TooLongToSpeakMessage(size_t bytes, size_t maxCharacters, const WordSource& source);

// The word of `bytes` bytes made from the list at `listPath` (empty: not
// known) does not fit in memory.
std::string TooLargeForMemoryMessage(size_t bytes, std::string_view listPath);

}  // namespace words
