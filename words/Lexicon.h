// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real words a made word is measured against: by default every form of
// the language's spelling dictionary, else a user's own list (LexiconFile),
// which may give each word's frequency per million. Entries are in code
// points and in lower case, as the made words are, each once, in code point
// order; so measures compare letters, not bytes, in any locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "words/EntryList.h"
#include "words/RealWordFilter.h"

namespace words {

// Where a lexicon came from, for a set's record of it.
struct LexiconSource {
    std::string path;       // the .dic file, or the user's list as given
    std::string sha256;     // of its bytes: 64 lower-case hex digits
    std::string affPath;    // a dictionary's .aff file ("" for a list)
    std::string affSha256;  // of the .aff file's bytes
};

class Lexicon {
public:
    // Lower-cases the words and keeps each once, in code point order; with
    // frequencies (one a word, or none at all), a word met more than once
    // gets the sum of its frequencies.
    static Lexicon FromWords(EntryList words, const std::vector<double>& frequencies, LexiconSource source);

    const EntryList& Entries() const { return entries_; }
    // Beside Entries(), or empty when the lexicon gives none.
    const std::vector<double>& Frequencies() const { return frequencies_; }
    bool HasFrequencies() const { return !frequencies_.empty(); }
    const LexiconSource& Source() const { return source_; }

private:
    EntryList entries_;
    std::vector<double> frequencies_;
    LexiconSource source_;
};

// The dictionary's forms (DictionaryForms), lower-cased, each once.
Lexicon LexiconOfSpellingDictionary(const SpellingDictionaryFiles& files);

// A word as the lexicon holds its entries: 8-bit text in the locale's
// encoding (as the program holds every word) in code points, lower-cased.
// Bytes that are not text in that encoding become U+FFFD, a letter no entry
// holds.
std::u32string LexiconLetters(std::string_view localeText);

// Lower case by Unicode's simple mappings (Qt's tables), letter by letter.
std::u32string LowerCaseLetters(std::u32string_view text);

}  // namespace words
