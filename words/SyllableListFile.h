// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The syllable list as the command line reads it: a text file of one
// syllable a line, checked before any word is made from it. A list that is
// not text in the locale's encoding makes words of replacement characters
// (spoken as silence), an empty line makes a word of one or two syllables,
// and a blank or tab makes words that words.tsv cannot hold; a set is for
// stimuli, so any of these ends the command with the line to mend.
//
// The window reads its list with the list's own rules (empty lines are
// entries, a NUL ends the text); of these checks it takes only the one for
// the encoding (CheckWindowListText).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/StringList.h"
#include "words/ListFile.h"

namespace words {

struct SyllableListFile {
    platform::TStringList syllables;
    std::string path;       // as given: "-" for standard input
    std::string shownPath;  // as messages show it: the path, or "standard input"
    std::string sha256;     // of the bytes read, byte-order mark included: 64 lower-case hex digits
};

// Reads the list at `path` ("-": standard input) as ReadListFile does (its
// SHA-256 made only where `hash` asks for it, else left empty): a regular file
// no further than the size it had when opened, a pipe, FIFO or terminal until
// its writer closes it. Raises platform::EFOpenError when it cannot be opened
// or read ("Cannot open file "%s". %s") or does not fit in memory, and
// ESyllableListText for a NUL byte, text that is not in the locale's
// encoding, an empty line, a blank or tab in a line, or no line at all. A
// UTF-8 byte-order mark at the very start is passed over. Under a locale that
// is not UTF-8, a list that is UTF-8 all the same (it begins with the mark,
// or is well-formed UTF-8 beyond ASCII) is converted into the locale's
// encoding, and refused, naming the line, when a character of it does not
// fit. The checks are made in the walk that finds the lines.
SyllableListFile LoadSyllableList(const std::string& path, ListHash hash = ListHash::kSha256);

// For the window's LoadDic: raises platform::EFOpenError, "Cannot open file
// "%s". %s", with a reason naming the first entry (by its 1-based line) that
// is not text in the locale's encoding. Nothing else of the list is looked at.
void CheckWindowListText(const platform::TStringList& list, const std::string& path);

// The window's list: read by the list's own rules (TStringList::LoadFromFile)
// and checked as CheckWindowListText does, in the walk that finds its lines.
// Under a locale that is not UTF-8, a list that is UTF-8 (it begins with a
// UTF-8 byte-order mark, or is well-formed UTF-8 beyond ASCII) is converted
// into the locale's encoding, and refused in the same words, naming the line,
// when a character of it does not fit.
platform::TStringList LoadWindowSyllableList(const std::string& path);

}  // namespace words
