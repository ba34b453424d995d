// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/WordSet.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Translations.h"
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

// a * b, or nothing when it does not fit in 64 bits.
std::optional<uint64_t> Times(uint64_t a, uint64_t b) {
    if (a != 0 && b > UINT64_MAX / a) return std::nullopt;
    return a * b;
}

std::optional<uint64_t> Power(uint64_t base, int exponent) {
    std::optional<uint64_t> result = 1;
    for (int i = 0; i < exponent && result; ++i) result = Times(*result, base);
    return result;
}

// The words of the choices of lines that a cut could move (see below), one
// by one: every choice with a line that has a prefix relation among the
// first length - 1, and one with a suffix relation among the last length - 1.
// Only lines that can still lead to such a choice are tried at each place,
// so the walk costs about as many steps as there are such choices.
class MovableChoices {
public:
    MovableChoices(const std::vector<std::string>& lines, const std::vector<bool>& prefix,
                   const std::vector<bool>& suffix, int length, std::vector<std::pair<uint64_t, uint64_t>>* hashes)
        : lines_(lines), prefix_(prefix), suffix_(suffix), length_(length), hashes_(hashes) {
        all_.resize(lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            all_[i] = i;
            if (prefix[i]) withPrefix_.push_back(i);
            if (suffix[i]) withSuffix_.push_back(i);
        }
    }

    void Walk(int place = 0, bool prefixSeen = false, bool suffixSeen = false) {
        const bool last = place == length_ - 1;
        const std::vector<size_t>* candidates = &all_;
        if (place == length_ - 2 && !prefixSeen) candidates = &withPrefix_;
        if (last && !suffixSeen) candidates = &withSuffix_;
        const size_t before = word_.size();
        for (size_t line : *candidates) {
            word_.resize(before);
            word_ += lines_[line];
            if (last) {
                hashes_->push_back(WordHash(word_));
                continue;
            }
            Walk(place + 1, prefixSeen || prefix_[line], suffixSeen || (place > 0 && suffix_[line]));
        }
        word_.resize(before);
    }

private:
    const std::vector<std::string>& lines_;
    const std::vector<bool>& prefix_;
    const std::vector<bool>& suffix_;
    const int length_;
    std::vector<std::pair<uint64_t, uint64_t>>* hashes_;
    std::vector<size_t> all_, withPrefix_, withSuffix_;
    std::string word_;
};

}  // namespace

// A word has one way of being cut into its lines unless the cuts can move.
// If each of the first length - 1 lines is neither a proper prefix of another
// line nor has one, the first cut cannot move (two different first lines of
// the same word are prefixes one of the other), then neither can the second,
// and so on to the last. The same holds from the end for the last length - 1
// lines and suffixes. Choices that pass either test make words no other
// choice makes; the rest are few for a list of syllables, and their words are
// counted one by one. A word of one line is the line: every different line
// is a different word.
WordCapacity DistinctWordCapacity(const platform::TStringList& syllables, int length) {
    if (length < kMinWordLength || length > kMaxWordLength) throw platform::Exception(WordLengthMessage(length));
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(syllables.Count()));
    for (int32_t i = 0; i < syllables.Count(); ++i) lines.emplace_back(syllables.Get(i));
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    const uint64_t u = lines.size();
    if (u == 0) return {0, true};
    if (length == 1) return {u, true};
    const std::optional<uint64_t> choices = Power(u, length);
    if (!choices) return {UINT64_MAX, false};  // more than any set can ask for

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
    // Choices fixed from the front, from the back, and both (first line free
    // of prefixes, last free of suffixes, the ones between free of both).
    // None exceeds the count of all choices, and the overlap is part of the
    // second, so the sum below fits too.
    const uint64_t front = *Power(p, length - 1) * u;
    const uint64_t back = u * *Power(q, length - 1);
    const uint64_t both = p * *Power(r, length - 2) * q;
    const uint64_t single = front + (back - both);
    const uint64_t rest = *choices - single;
    if (rest == 0) return {*choices, true};
    if (rest > kMaxChoicesLookedAt) return {*choices, false};

    std::vector<std::pair<uint64_t, uint64_t>> hashes;
    hashes.reserve(static_cast<size_t>(rest));
    MovableChoices(lines, prefix, suffix, length, &hashes).Walk();
    std::sort(hashes.begin(), hashes.end());
    const uint64_t different = static_cast<uint64_t>(std::unique(hashes.begin(), hashes.end()) - hashes.begin());
    return {single + different, true};
}

namespace {

std::string TooManyDistinctWordsMessage(int64_t asked, WordCapacity capacity, int length) {
    using platform::Tr;
    //: %1 how many different words the list makes, %2 how many were asked for; %3 the words' syllables.
    const std::string text =
        length == kDefaultWordLength
            ? (capacity.exact ? Tr("Words", "The syllable list makes only %1 different words; %2 were asked for")
                              : Tr("Words", "The syllable list makes at most %1 different words; %2 were asked for"))
        : length == 1
            ? (capacity.exact
                   ? Tr("Words", "The syllable list makes only %1 different words of 1 syllable; %2 were asked for")
                   : Tr("Words", "The syllable list makes at most %1 different words of 1 syllable; %2 were asked for"))
            : (capacity.exact
                   ? Tr("Words", "The syllable list makes only %1 different words of %3 syllables; %2 were asked for")
                   : Tr("Words",
                        "The syllable list makes at most %1 different words of %3 syllables; %2 were asked "
                        "for"));
    return platform::Fill(text, {capacity.words, asked, length});
}

}  // namespace

ETooManyDistinctWords::ETooManyDistinctWords(int64_t asked, WordCapacity capacity, int length)
    : platform::Exception(TooManyDistinctWordsMessage(asked, capacity, length)),
      asked(asked),
      capacity(capacity),
      length(length) {}

EWordSetExhausted::EWordSetExhausted(int64_t made, int64_t asked, int64_t redraws)
    : platform::Exception(platform::Fill(
          platform::Tr("Words",
                       "Only %1 of the %2 words could be made: %3 draws in a row gave no word the set may hold"),
          {made, asked, redraws})),
      made(made),
      asked(asked) {}

WordSet::WordSet(const platform::TStringList& syllables, WordSetOptions options)
    : syllables_(syllables), options_(std::move(options)) {
    if (syllables_.Count() == 0) throw platform::Exception(platform::Tr("Words", "The syllable list is empty"));
    if (options_.count < 1 || options_.count > kMaxSetSize)
        throw platform::Exception(
            platform::Fill(platform::Tr("Words", "A set holds 1 to %1 words, not %2"), {kMaxSetSize, options_.count}));
    if (options_.length < kMinWordLength || options_.length > kMaxWordLength)
        throw platform::Exception(WordLengthMessage(options_.length));
    if (options_.maxRedraws < 1) options_.maxRedraws = 1;
    if (options_.distinct) {
        const WordCapacity capacity = DistinctWordCapacity(syllables_, options_.length);
        if (static_cast<uint64_t>(options_.count) > capacity.words)
            throw ETooManyDistinctWords(options_.count, capacity, options_.length);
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
        std::string candidate = MakeWord(&syllables_, syllables_.Count(), random_, options_.listPath, options_.length);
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
