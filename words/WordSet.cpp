// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/WordSet.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "words/WordMaker.h"

namespace words {
namespace {

// Beyond this many line choices to look at, the capacity is left as an upper
// bound: counting would take longer than the set itself.
constexpr uint64_t kMaxChoicesLookedAt = 4'000'000;

// Marks every line that is a proper prefix of another line or has one.
// `lines` sorted: a line's extensions follow it directly.
std::vector<bool> PrefixRelated(const std::vector<std::string>& lines) {
    std::vector<bool> related(lines.size(), false);
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size() && std::string_view(lines[j]).starts_with(lines[i]); ++j)
            related[i] = related[j] = true;
    return related;
}

std::string Reversed(std::string_view text) { return std::string(text.rbegin(), text.rend()); }

// Two independent 64-bit hashes of a word: two different words share both
// with a chance far below anything a set of a few million words can meet.
std::pair<uint64_t, uint64_t> WordHash(std::string_view word) {
    uint64_t fnv = 0xcbf29ce484222325ULL;
    for (unsigned char c : word) fnv = (fnv ^ c) * 0x100000001b3ULL;
    return {fnv, std::hash<std::string_view>{}(word)};
}

}  // namespace

// A word has one way of being cut into three lines unless the cuts can move.
// If the first two lines are each neither a proper prefix of another line
// nor have one, the first cut cannot move (two different first lines of the
// same word are prefixes one of the other), and then neither can the second.
// The same holds from the end for the last two lines and suffixes. Choices
// that pass either test make words no other choice makes; the rest are few
// for a list of syllables, and their words are counted one by one.
WordCapacity DistinctWordCapacity(const platform::TStringList& syllables) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(syllables.Count()));
    for (int32_t i = 0; i < syllables.Count(); ++i) lines.emplace_back(syllables.Get(i));
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    const uint64_t u = lines.size();
    if (u == 0) return {0, true};
    if (u > 2'000'000) return {UINT64_MAX, false};  // u^3 would not fit; no list of syllables is this long
    const uint64_t choices = u * u * u;

    const std::vector<bool> prefix = PrefixRelated(lines);
    // The same on the lines read backwards, mapped back to the sorted order.
    std::vector<std::pair<std::string, size_t>> backwards;
    backwards.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) backwards.emplace_back(Reversed(lines[i]), i);
    std::sort(backwards.begin(), backwards.end());
    std::vector<std::string> reversedLines;
    reversedLines.reserve(lines.size());
    for (const auto& entry : backwards) reversedLines.push_back(entry.first);
    const std::vector<bool> suffixSorted = PrefixRelated(reversedLines);
    std::vector<bool> suffix(lines.size(), false);
    for (size_t k = 0; k < backwards.size(); ++k) suffix[backwards[k].second] = suffixSorted[k];

    uint64_t p = 0, q = 0, r = 0;  // lines free of prefixes, of suffixes, of both
    for (size_t i = 0; i < lines.size(); ++i) {
        p += !prefix[i];
        q += !suffix[i];
        r += !prefix[i] && !suffix[i];
    }
    const uint64_t single = p * p * u + u * q * q - p * r * q;
    const uint64_t rest = choices - single;
    if (rest == 0) return {choices, true};
    if (rest > kMaxChoicesLookedAt) return {choices, false};

    std::vector<size_t> withPrefix, withSuffix;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (prefix[i]) withPrefix.push_back(i);
        if (suffix[i]) withSuffix.push_back(i);
    }
    std::vector<size_t> all(lines.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;

    std::vector<std::pair<uint64_t, uint64_t>> hashes;
    hashes.reserve(static_cast<size_t>(rest));
    std::string word;
    for (size_t b = 0; b < lines.size(); ++b) {
        const std::vector<size_t>& firsts = prefix[b] ? all : withPrefix;
        const std::vector<size_t>& lasts = suffix[b] ? all : withSuffix;
        for (size_t a : firsts)
            for (size_t c : lasts) {
                word.assign(lines[a]);
                word += lines[b];
                word += lines[c];
                hashes.push_back(WordHash(word));
            }
    }
    std::sort(hashes.begin(), hashes.end());
    const uint64_t different = static_cast<uint64_t>(std::unique(hashes.begin(), hashes.end()) - hashes.begin());
    return {single + different, true};
}

ETooManyDistinctWords::ETooManyDistinctWords(int64_t asked, WordCapacity capacity)
    : platform::Exception("The syllable list makes " + std::string(capacity.exact ? "only " : "at most ") +
                          std::to_string(capacity.words) + " different words; " + std::to_string(asked) +
                          " were asked for"),
      asked(asked),
      capacity(capacity) {}

EWordSetExhausted::EWordSetExhausted(int64_t made, int64_t asked, int64_t redraws)
    : platform::Exception("Only " + std::to_string(made) + " of the " + std::to_string(asked) +
                          " words could be made: " + std::to_string(redraws) +
                          " draws in a row gave no word the set may hold"),
      made(made),
      asked(asked) {}

WordSet::WordSet(const platform::TStringList& syllables, WordSetOptions options)
    : syllables_(syllables), options_(std::move(options)) {
    if (syllables_.Count() == 0) throw platform::Exception("The syllable list is empty");
    if (options_.count < 1 || options_.count > kMaxSetSize)
        throw platform::Exception("A set holds 1 to " + std::to_string(kMaxSetSize) + " words, not " +
                                  std::to_string(options_.count));
    if (options_.maxRedraws < 1) options_.maxRedraws = 1;
    if (options_.distinct) {
        const WordCapacity capacity = DistinctWordCapacity(syllables_);
        if (static_cast<uint64_t>(options_.count) > capacity.words)
            throw ETooManyDistinctWords(options_.count, capacity);
        // Known exactly and enough: every draw has a word left to find.
        boundedRedraws_ = !capacity.exact || static_cast<bool>(options_.accept);
        seen_.reserve(static_cast<size_t>(std::min<int64_t>(options_.count, 1 << 20)));
    }
    if (options_.seed)
        random_.SetSeed(*options_.seed);
    else
        random_.Randomize();
}

bool WordSet::Next(std::string* word) {
    if (made_ >= options_.count) return false;
    for (int64_t refused = 0;;) {
        std::string candidate = MakeWord(&syllables_, syllables_.Count(), random_);
        bool taken = !options_.accept || options_.accept(candidate);
        if (taken && options_.distinct) taken = seen_.insert(candidate).second;
        if (taken) {
            *word = std::move(candidate);
            ++made_;
            return true;
        }
        if (++refused >= options_.maxRedraws && boundedRedraws_)
            throw EWordSetExhausted(made_, options_.count, refused);
    }
}

}  // namespace words
