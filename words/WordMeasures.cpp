// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/WordMeasures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <thread>

namespace words {

const char* const kOld20Definition =
    "mean Levenshtein distance (insertion, deletion, substitution 1 each) to the 20 nearest lexicon entries other "
    "than the word; letters compared as lower-case code points";
const char* const kNeighboursDefinition =
    "Coltheart's N: lexicon entries of the word's length one substitution away";
const char* const kBigramDefinition =
    "mean over the word's adjacent letter pairs of the pair's count in the lexicon entries, each entry once";
const char* const kWeightedBigramDefinition =
    "mean over the word's adjacent letter pairs of the pair's count in the lexicon entries, each weighted by its "
    "frequency per million";

namespace {

constexpr size_t kNearest = 20;

// One bounded walk of the trie: the number of entries at each distance up
// to `bound` from the word. A branch is left as soon as every distance in
// its row exceeds the bound, for no longer path can come nearer.
class BoundedWalk {
public:
    BoundedWalk(const LexiconIndex& index, const std::vector<uint32_t>& word, uint32_t bound)
        : nodes_(index.Nodes()), word_(word), width_(word.size() + 1), bound_(bound),
          rows_((index.LongestEntry() + 1) * width_), found_(bound + 1, 0) {
        for (size_t j = 0; j < width_; ++j) rows_[j] = static_cast<uint32_t>(j);
        if (nodes_[0].endsEntry && word.size() <= bound) ++found_[word.size()];
        Descend(0, 1);
    }
    // found[d]: the entries at distance d.
    const std::vector<uint64_t>& Found() const { return found_; }

private:
    void Descend(uint32_t parent, size_t depth) {
        const LexiconIndex::Node& node = nodes_[parent];
        const uint32_t* above = &rows_[(depth - 1) * width_];
        uint32_t* row = &rows_[depth * width_];
        for (uint32_t c = node.firstChild; c < node.firstChild + node.childCount; ++c) {
            const uint32_t smallest = FillRow(nodes_[c].letter, depth, above, row);
            if (smallest > bound_) continue;
            if (nodes_[c].endsEntry && row[width_ - 1] <= bound_) ++found_[row[width_ - 1]];
            if (nodes_[c].childCount) Descend(c, depth + 1);
        }
    }

    // The distances from the path's first `depth` letters to each prefix of
    // the word; returns the smallest.
    uint32_t FillRow(uint32_t letter, size_t depth, const uint32_t* above, uint32_t* row) const {
        row[0] = static_cast<uint32_t>(depth);
        uint32_t smallest = row[0];
        for (size_t j = 1; j < width_; ++j) {
            const uint32_t substitute = above[j - 1] + (word_[j - 1] != letter);
            const uint32_t v = std::min({substitute, above[j] + 1, row[j - 1] + 1});
            row[j] = v;
            smallest = std::min(smallest, v);
        }
        return smallest;
    }

    const std::vector<LexiconIndex::Node>& nodes_;
    const std::vector<uint32_t>& word_;
    const size_t width_;
    const uint32_t bound_;
    std::vector<uint32_t> rows_;
    std::vector<uint64_t> found_;
};

// Entries one substitution away along the path so far, with `changed`
// letters of the word's first `depth` already different.
int64_t CountSubstitutions(const std::vector<LexiconIndex::Node>& nodes, const std::vector<uint32_t>& word,
                           uint32_t at, size_t depth, bool changed) {
    const LexiconIndex::Node& node = nodes[at];
    if (depth == word.size()) return changed && node.endsEntry ? 1 : 0;
    const auto first = nodes.begin() + node.firstChild, last = first + node.childCount;
    if (changed) {
        // Only the word's own letter may follow: a binary search among the children, by letter.
        const auto found = std::lower_bound(first, last, word[depth], [](const LexiconIndex::Node& n, uint32_t letter) {
            return n.letter < letter;
        });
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
    // within one: a walk bounded at 2 costs a small part of one at 3. No
    // entry lies farther than the longer of the two lengths.
    const uint32_t farthest = static_cast<uint32_t>(std::max(word.size(), index_.LongestEntry()));
    for (uint32_t bound = 1;; ++bound) {
        const BoundedWalk walk(index_, word, bound);
        const std::vector<uint64_t>& found = walk.Found();
        uint64_t others = 0;
        for (uint32_t d = 1; d <= bound; ++d) others += found[d];
        if (others < kNearest && bound < farthest) continue;
        uint64_t taken = 0, sum = 0;
        for (uint32_t d = 1; d <= bound && taken < kNearest; ++d) {
            const uint64_t here = std::min<uint64_t>(found[d], kNearest - taken);
            taken += here;
            sum += here * d;
        }
        return taken ? static_cast<double>(sum) / static_cast<double>(taken) : std::numeric_limits<double>::quiet_NaN();
    }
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

std::vector<WordMeasure> WordMeasures::MeasureAll(const std::vector<std::string>& localeWords,
                                                  unsigned threads) const {
    std::vector<WordMeasure> measures(localeWords.size());
    const size_t count = localeWords.size();
    const size_t workers = std::max<size_t>(1, std::min<size_t>(threads, count));
    const auto run = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) measures[i] = Measure(localeWords[i]);
    };
    std::vector<std::thread> started;
    for (size_t w = 1; w < workers; ++w) started.emplace_back(run, count * w / workers, count * (w + 1) / workers);
    run(0, count / workers);
    for (std::thread& t : started) t.join();
    return measures;
}

std::string FormatOld20(double old20) { return Fixed2(old20); }
std::string FormatBigram(double bigram) { return Fixed2(bigram); }

std::string FormatMeasureLine(const WordMeasure& measure) {
    return FormatOld20(measure.old20) + "\t" + std::to_string(measure.neighbours) + "\t" + FormatBigram(measure.bigram);
}

}  // namespace words
