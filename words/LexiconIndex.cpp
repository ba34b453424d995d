// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/LexiconIndex.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <unordered_map>

namespace words {

namespace {

// Turns a lexicon's sorted, distinct entries into tables for searching: the letters in use become
// an alphabet whose positions are the letter numbers, the entries become a trie over those
// numbers, and neighbouring letters become weighted pair counts. The constructor builds all of it
// once, and the const lookups then only read it. A word to be measured goes through LetterNumbers
// first, and PairCount takes numbers of that kind.
std::vector<char32_t> AlphabetOf(const EntryList& entries) {
    std::vector<bool> seen;
    std::vector<char32_t> alphabet;
    for (size_t e = 0; e < entries.size(); ++e)
        for (char32_t c : entries[e]) {
            if (c >= seen.size()) seen.resize(static_cast<size_t>(c) + 1);
            if (!seen[c]) {
                seen[c] = true;
                alphabet.push_back(c);
            }
        }
    std::sort(alphabet.begin(), alphabet.end());
    return alphabet;
}

// A node still to be given its children: the entries under it are
// entries[from, to), all `depth` letters long or longer.
struct Pending {
    uint32_t node;
    uint32_t from, to;
    uint32_t depth;
};

}  // namespace

LexiconIndex::LexiconIndex(const Lexicon& lexicon) {
    const EntryList& entries = lexicon.Entries();
    // Entry positions are held in 32 bits while the trie is built, so a larger lexicon is refused
    // before a cast could cut one short.
    if (entries.size() >= UINT32_MAX) throw std::length_error("lexicon too large for its index");
    // Must come before BuildTrie and CountPairs, which both look letters up in it; CountPairs also
    // needs weighted_ set.
    alphabet_ = AlphabetOf(entries);
    for (size_t e = 0; e < entries.size(); ++e) longestEntry_ = std::max(longestEntry_, entries[e].size());
    entryCount_ = entries.size();
    weighted_ = lexicon.HasFrequencies();
    BuildTrie(entries);
    CountPairs(entries, lexicon);
}

// Breadth first over the entries in order, so each node's children stand
// side by side, in letter number order as the entries are in code point
// order (numbers follow code points); a node's own entry, the shortest,
// comes first in its range.
void LexiconIndex::BuildTrie(const EntryList& entries) {
    nodes_.push_back({0, 0, 0, kNoLetter, 0, 0});
    // For "a", "ab", "b" the root takes [0, 3), node 1 (a) [0, 2), node 2 (b) [2, 3) and node 3
    // (ab) [1, 2).
    std::deque<Pending> pending{{0, 0, static_cast<uint32_t>(entries.size()), 0}};
    while (!pending.empty()) {
        const Pending at = pending.front();
        pending.pop_front();
        uint32_t i = at.from;
        // Entries are distinct, so at most one ends here; stepping past it leaves only longer
        // ones, which keeps entries[i][at.depth] within bounds.
        if (i < at.to && entries[i].size() == at.depth) {
            nodes_[at.node].endsEntry = 1;
            ++i;
        }
        nodes_[at.node].firstChild = static_cast<uint32_t>(nodes_.size());
        while (i < at.to) {
            const char32_t letter = entries[i][at.depth];
            uint32_t end = i + 1;
            while (end < at.to && entries[end][at.depth] == letter) ++end;
            // The child's index is the size before it is appended, so this stands ahead of the
            // push into nodes_.
            pending.push_back({static_cast<uint32_t>(nodes_.size()), i, end, at.depth + 1});
            nodes_.push_back({0, 0, 0, LetterNumber(letter), 0, 0});
            // Reached by index again, as push_back may have moved the nodes.
            ++nodes_[at.node].childCount;
            i = end;
        }
    }
    nodes_.shrink_to_fit();
    MeasureDepths();
}

// Children stand after their parents, so one pass from the end finds every
// child's figures before its parent's.
void LexiconIndex::MeasureDepths() {
    constexpr uint32_t kMost = UINT16_MAX;
    for (size_t n = nodes_.size(); n-- > 0;) {
        Node& node = nodes_[n];
        // With "a", "ab", "b", node 1 gets 0 and 1, the root 1 and 2. An empty lexicon's root
        // keeps kMost and 0.
        uint32_t fewest = node.endsEntry ? 0 : kMost, most = 0;
        for (uint32_t c = node.firstChild; c < node.firstChild + node.childCount; ++c) {
            // Added in 32 bits, so 65535 + 1 does not wrap to 0; the result is capped when stored.
            fewest = std::min<uint32_t>(fewest, nodes_[c].fewestAfter + 1u);
            most = std::max<uint32_t>(most, nodes_[c].mostAfter + 1u);
        }
        node.fewestAfter = static_cast<uint16_t>(std::min(fewest, kMost));
        node.mostAfter = static_cast<uint16_t>(std::min(most, kMost));
    }
}

// A pair counts at each place it stands: "abab" with frequency 2.5 adds 5 to ab and 2.5 to ba.
void LexiconIndex::CountPairs(const EntryList& entries, const Lexicon& lexicon) {
    std::unordered_map<uint64_t, double> counts;
    for (size_t e = 0; e < entries.size(); ++e) {
        const double weight = weighted_ ? lexicon.Frequencies()[e] : 1.0;
        const std::u32string_view letters = entries[e];
        for (size_t i = 1; i < letters.size(); ++i)
            counts[(uint64_t(LetterNumber(letters[i - 1])) << 32) | LetterNumber(letters[i])] += weight;
    }
    pairCounts_.assign(counts.begin(), counts.end());
    // The map's order is arbitrary; PairCount's binary search needs the keys ascending.
    std::sort(pairCounts_.begin(), pairCounts_.end());
}

uint32_t LexiconIndex::LetterNumber(char32_t letter) const {
    const auto found = std::lower_bound(alphabet_.begin(), alphabet_.end(), letter);
    // lower_bound may stop at a greater letter, hence the equality test.
    return found != alphabet_.end() && *found == letter ? static_cast<uint32_t>(found - alphabet_.begin()) : kNoLetter;
}

std::vector<uint32_t> LexiconIndex::LetterNumbers(std::u32string_view letters) const {
    std::vector<uint32_t> numbers;
    numbers.reserve(letters.size());
    // Unknown letters keep their place as kNoLetter, so positions still match the word's.
    for (char32_t c : letters) numbers.push_back(LetterNumber(c));
    return numbers;
}

double LexiconIndex::PairCount(uint32_t first, uint32_t second) const {
    if (first == kNoLetter || second == kNoLetter) return 0;
    const uint64_t key = (uint64_t(first) << 32) | second;
    const auto found = std::lower_bound(pairCounts_.begin(), pairCounts_.end(), key,
                                        [](const std::pair<uint64_t, double>& p, uint64_t k) { return p.first < k; });
    return found != pairCounts_.end() && found->first == key ? found->second : 0;
}

size_t LexiconIndex::MemoryBytes() const {
    return sizeof *this + nodes_.capacity() * sizeof(Node) + alphabet_.capacity() * sizeof(char32_t) +
           pairCounts_.capacity() * sizeof(pairCounts_[0]);
}

}  // namespace words
