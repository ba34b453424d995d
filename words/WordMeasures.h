// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How word-like a made word is, by the measures pseudoword studies report:
//   old20       the mean Levenshtein distance (an insertion, a deletion or a
//               substitution of one letter costing 1 each) from the word to
//               the 20 lexicon entries nearest to it, the word itself left
//               out (Yarkoni, Balota and Yap 2008). Where several entries lie
//               at the 20th distance, which of them are counted changes
//               nothing: the mean is of the 20 smallest distances. A lexicon
//               of fewer than 20 other entries gives the mean over all of
//               them; one of none gives no figure.
//   neighbours  Coltheart's N: the entries of the word's length that differ
//               from it in exactly one letter.
//   bigram      the mean, over the word's adjacent letter pairs, of how
//               often the pair stands in the lexicon's entries (each time it
//               stands in one counting 1, or the entry's frequency per
//               million when the lexicon gives frequencies); a word of one
//               letter gives no figure.
// Letters are compared as code points after lower-casing (Lexicon), so the
// figures are the same in any locale, on any machine, with any number of
// threads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "words/LexiconIndex.h"

namespace words {

struct WordMeasure {
    double old20;  // NaN: no other entry
    int64_t neighbours;
    double bigram;  // NaN: no letter pair
};

// The definitions above in one line each, for a set's record of what its
// figures are.
extern const char* const kOld20Definition;
extern const char* const kNeighboursDefinition;
extern const char* const kBigramDefinition;          // each entry once
extern const char* const kWeightedBigramDefinition;  // by frequency

class WordMeasures {
public:
    // The index must outlive this.
    explicit WordMeasures(const LexiconIndex& index) : index_(index) {}

    // The measures of a word in the locale's 8-bit text, or in lexicon
    // letters (LexiconLetters). Safe to call from any number of threads.
    WordMeasure Measure(std::string_view localeWord) const;
    WordMeasure MeasureLetters(std::u32string_view letters) const;

    double Old20(const std::vector<uint32_t>& word) const;
    int64_t Neighbours(const std::vector<uint32_t>& word) const;
    double Bigram(const std::vector<uint32_t>& word) const;

    // Measures words[i] into the i-th place, spread over `threads` threads
    // (1 or more), each taking the next word not yet taken.
    std::vector<WordMeasure> MeasureAll(const std::vector<std::string>& localeWords, unsigned threads) const;

private:
    const LexiconIndex& index_;
};

// A figure as words.tsv and the printed words give it, with '.' for the
// decimal point in every locale: old20 and bigram rounded to two decimals
// ("2.35"; an old20 over 20 entries, a whole number of twentieths, is
// exact so), "NA" for no figure.
std::string FormatOld20(double old20);
std::string FormatBigram(double bigram);
std::string FormatMeasureLine(const WordMeasure& measure);  // "old20\tneighbours\tbigram"

}  // namespace words
