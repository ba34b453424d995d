// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A lexicon made ready for measuring words against it: its entries in a
// trie over letter numbers (the lexicon's letters in code point order, so
// the same lexicon gives the same index anywhere), which a distance search
// walks only as far as a bound lets it, and the counts of the letter pairs
// its entries hold. Read-only once built: any number of threads may search
// it at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "words/Lexicon.h"

namespace words {

class LexiconIndex {
public:
    // A letter no entry holds.
    static constexpr uint32_t kNoLetter = UINT32_MAX;

    struct Node {
        uint32_t firstChild;  // children are nodes [firstChild, firstChild + childCount), by letter
        uint32_t childCount : 31;
        uint32_t endsEntry : 1;  // the path to here is an entry
        uint32_t letter;
        // The fewest and the most letters after this node's to the end of
        // an entry below it (0 for its own entry): how far a search may
        // still have to go, which bounds the distance it can still reach.
        uint16_t fewestAfter;
        uint16_t mostAfter;
    };

    explicit LexiconIndex(const Lexicon& lexicon);

    // The word's letters as the index numbers them (kNoLetter for a letter
    // no entry holds).
    std::vector<uint32_t> LetterNumbers(std::u32string_view letters) const;

    const std::vector<Node>& Nodes() const { return nodes_; }  // the root is node 0
    size_t EntryCount() const { return entryCount_; }
    size_t LongestEntry() const { return longestEntry_; }
    bool Weighted() const { return weighted_; }

    // How often the pair of letters `first`, `second` stands in the entries:
    // each time it stands in one counts 1, or the entry's frequency when the
    // lexicon gives frequencies.
    double PairCount(uint32_t first, uint32_t second) const;

    // What the index holds in memory, in bytes.
    size_t MemoryBytes() const;

private:
    uint32_t LetterNumber(char32_t letter) const;
    void BuildTrie(const EntryList& entries);
    void MeasureDepths();
    void CountPairs(const EntryList& entries, const Lexicon& lexicon);

    std::vector<char32_t> alphabet_;  // letter number → code point, in code point order
    std::vector<Node> nodes_;
    std::vector<std::pair<uint64_t, double>> pairCounts_;  // (first << 32 | second) → count, by key
    size_t entryCount_ = 0;
    size_t longestEntry_ = 0;
    bool weighted_ = false;
};

}  // namespace words
