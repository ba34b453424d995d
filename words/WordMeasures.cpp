// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/WordMeasures.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <thread>

namespace words {

const char* const kOld20Definition =
    "mean Levenshtein distance (insertion, deletion, substitution 1 each) to the 20 nearest lexicon entries other "
    "than the word; letters compared as lower-case code points";
const char* const kNeighboursDefinition = "Coltheart's N: lexicon entries of the word's length one substitution away";
const char* const kBigramDefinition =
    "mean over the word's adjacent letter pairs of the pair's count in the lexicon entries, each entry once";
const char* const kWeightedBigramDefinition =
    "mean over the word's adjacent letter pairs of the pair's count in the lexicon entries, each weighted by its "
    "frequency per million";

namespace {

constexpr size_t kNearest = 20;

// One bounded walk of the trie: the number of entries at each distance up
// to `bound` from the word, or, once `enough` entries at the bound itself
// are found, no more (the walk then ends: a walk that need not count every
// entry at its bound stops at the first ones it meets). A branch is left as
// soon as no entry below it can come within the bound: each cell of its row
// is the distance from the path to a start of the word, and the rest of the
// word and the rest of an entry below must still be matched, which costs at
// least the difference of their lengths.
class BoundedWalk {
public:
    BoundedWalk(const LexiconIndex& index, const std::vector<uint32_t>& word, uint32_t bound, uint64_t enough)
        : nodes_(index.Nodes()),
          word_(word),
          width_(word.size() + 1),
          bound_(bound),
          enough_(enough),
          rows_((index.LongestEntry() + 1) * width_),
          found_(bound + 1, 0) {
        for (size_t j = 0; j < width_; ++j) rows_[j] = static_cast<uint32_t>(j);
        if (nodes_[0].endsEntry && word.size() <= bound) Count(static_cast<uint32_t>(word.size()));
        if (!Enough()) Descend(0, 1);
    }
    // found[d]: the entries at distance d.
    const std::vector<uint64_t>& Found() const { return found_; }

private:
    void Descend(uint32_t parent, size_t depth) {
        const LexiconIndex::Node& node = nodes_[parent];
        const uint32_t* above = &rows_[(depth - 1) * width_];
        uint32_t* row = &rows_[depth * width_];
        for (uint32_t c = node.firstChild; c < node.firstChild + node.childCount; ++c) {
            const LexiconIndex::Node& child = nodes_[c];
            if (FillRow(child, depth, above, row) > bound_) continue;
            if (child.endsEntry && row[width_ - 1] <= bound_) Count(row[width_ - 1]);
            if (child.childCount && !Enough()) Descend(c, depth + 1);
            if (Enough()) return;
        }
    }

    void Count(uint32_t distance) { ++found_[distance]; }
    bool Enough() const { return found_[bound_] >= enough_; }

    // The distances from the path's first `depth` letters to each start of
    // the word; returns the least distance an entry below can have.
    uint32_t FillRow(const LexiconIndex::Node& child, size_t depth, const uint32_t* above, uint32_t* row) const {
        const uint32_t letter = child.letter;
        const uint32_t fewest = child.fewestAfter;
        const uint32_t most = child.mostAfter == UINT16_MAX ? UINT32_MAX : child.mostAfter;
        row[0] = static_cast<uint32_t>(depth);
        uint32_t least = row[0] + LengthGap(width_ - 1, fewest, most);
        for (size_t j = 1; j < width_; ++j) {
            const uint32_t substitute = above[j - 1] + (word_[j - 1] != letter);
            const uint32_t v = std::min({substitute, above[j] + 1, row[j - 1] + 1});
            row[j] = v;
            least = std::min(least, v + LengthGap(width_ - 1 - j, fewest, most));
        }
        return least;
    }

    // How far `left` letters of the word lie from a rest of `fewest` to
    // `most` letters.
    static uint32_t LengthGap(size_t left, uint32_t fewest, uint32_t most) {
        const uint32_t l = static_cast<uint32_t>(left);
        return l < fewest ? fewest - l : (l > most ? l - most : 0);
    }

    const std::vector<LexiconIndex::Node>& nodes_;
    const std::vector<uint32_t>& word_;
    const size_t width_;
    const uint32_t bound_;
    const uint64_t enough_;
    std::vector<uint32_t> rows_;
    std::vector<uint64_t> found_;
};

// Entries one substitution away along the path so far, with `changed`
// letters of the word's first `depth` already different.
int64_t CountSubstitutions(const std::vector<LexiconIndex::Node>& nodes, const std::vector<uint32_t>& word, uint32_t at,
                           size_t depth, bool changed) {
    const LexiconIndex::Node& node = nodes[at];
    if (depth == word.size()) return changed && node.endsEntry ? 1 : 0;
    const auto first = nodes.begin() + node.firstChild, last = first + node.childCount;
    if (changed) {
        // Only the word's own letter may follow: a binary search among the children, by letter.
        const auto found = std::lower_bound(
            first, last, word[depth], [](const LexiconIndex::Node& n, uint32_t letter) { return n.letter < letter; });
        if (found == last || found->letter != word[depth]) return 0;
        return CountSubstitutions(nodes, word, static_cast<uint32_t>(found - nodes.begin()), depth + 1, true);
    }
    int64_t count = 0;
    for (auto child = first; child != last; ++child)
        count += CountSubstitutions(nodes, word, static_cast<uint32_t>(child - nodes.begin()), depth + 1,
                                    child->letter != word[depth]);
    return count;
}

std::string Fixed2(double value) {
    if (std::isnan(value)) return "NA";
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(text, end) : std::string("NA");
}

}  // namespace

double WordMeasures::Old20(const std::vector<uint32_t>& word) const {
    // Bounds grow one at a time until 20 entries besides the word lie
    // within one. Each walk but the last counts every entry within its
    // bound (fewer than 20), so the last need only find the rest at its
    // bound, and stops there. No entry lies farther than the longer of the
    // two lengths.
    const uint32_t farthest = static_cast<uint32_t>(std::max(word.size(), index_.LongestEntry()));
    std::vector<uint64_t> within = {0};  // within[d]: the entries at distance d, for d below the bound
    uint64_t nearer = 0;                 // their sum, for d from 1
    for (uint32_t bound = 1; bound <= farthest; ++bound) {
        const BoundedWalk walk(index_, word, bound, kNearest - nearer);
        const uint64_t atBound = walk.Found()[bound];
        if (nearer + atBound >= kNearest || bound == farthest) {
            uint64_t sum = 0;
            for (uint32_t d = 1; d < bound; ++d) sum += within[d] * d;
            const uint64_t taken = std::min<uint64_t>(nearer + atBound, kNearest);
            sum += (taken - nearer) * bound;
            return taken ? static_cast<double>(sum) / static_cast<double>(taken)
                         : std::numeric_limits<double>::quiet_NaN();
        }
        within.push_back(atBound);
        nearer += atBound;
    }
    return std::numeric_limits<double>::quiet_NaN();  // an empty word against an empty lexicon
}

int64_t WordMeasures::Neighbours(const std::vector<uint32_t>& word) const {
    if (word.empty()) return 0;
    return CountSubstitutions(index_.Nodes(), word, 0, 0, false);
}

double WordMeasures::Bigram(const std::vector<uint32_t>& word) const {
    if (word.size() < 2) return std::numeric_limits<double>::quiet_NaN();
    double sum = 0;
    for (size_t i = 1; i < word.size(); ++i) sum += index_.PairCount(word[i - 1], word[i]);
    return sum / static_cast<double>(word.size() - 1);
}

WordMeasure WordMeasures::MeasureLetters(std::u32string_view letters) const {
    const std::vector<uint32_t> word = index_.LetterNumbers(letters);
    return {Old20(word), Neighbours(word), Bigram(word)};
}

WordMeasure WordMeasures::Measure(std::string_view localeWord) const {
    return MeasureLetters(LexiconLetters(localeWord));
}

std::vector<WordMeasure> WordMeasures::MeasureAll(const std::vector<std::string>& localeWords, unsigned threads) const {
    std::vector<WordMeasure> measures(localeWords.size());
    const size_t count = localeWords.size();
    const size_t workers = std::max<size_t>(1, std::min<size_t>(threads, count));
    // Each thread takes the next word not yet taken: a word's cost varies a
    // hundredfold (the bound its 20 nearest need), and fixed runs of words
    // left most threads waiting on the one with the dearest run. Each figure
    // goes to its word's own place, so the order taken changes nothing.
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;)
            measures[i] = Measure(localeWords[i]);
    };
    std::vector<std::thread> started;
    for (size_t w = 1; w < workers; ++w) started.emplace_back(run);
    run();
    for (std::thread& t : started) t.join();
    return measures;
}

std::string FormatOld20(double old20) { return Fixed2(old20); }
std::string FormatBigram(double bigram) { return Fixed2(bigram); }

std::string FormatMeasureLine(const WordMeasure& measure) {
    return FormatOld20(measure.old20) + "\t" + std::to_string(measure.neighbours) + "\t" + FormatBigram(measure.bigram);
}

}  // namespace words
