// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a word came from, and the errors about a word that cannot be
// spoken or made. The remedy depends on the source: a runaway line of the
// syllable list is fixed in the list, a long text in the text box that holds
// it. So whoever sets the current word also says where it came from
// (SharedState keeps it beside the word), and the errors carry it, for each
// front end to say in its own words (the window's box names its controls,
// the command line does not).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Exceptions.h"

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
// Its own text says so plainly, "the word", with no remedy.
class ETooLongToSpeak : public platform::Exception {
public:
    ETooLongToSpeak(size_t bytes, size_t maxCharacters, WordSource source);
    size_t Bytes() const { return bytes_; }
    size_t MaxCharacters() const { return maxCharacters_; }
    const WordSource& Source() const { return source_; }

private:
    size_t bytes_, maxCharacters_;
    WordSource source_;
};

// The word of `bytes` bytes made from the list at `listPath` (empty: not
// known) does not fit in memory.
class ETooLargeForMemory : public platform::Exception {
public:
    ETooLargeForMemory(size_t bytes, std::string_view listPath);
    size_t Bytes() const { return bytes_; }
    const std::string& ListPath() const { return listPath_; }

private:
    size_t bytes_;
    std::string listPath_;
};

}  // namespace words
