// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A set of words made in one go, for the command line: N words, each made as
// "Создать" makes one (MakeWord: three independent draws, or as many as the
// set's length asks), from a generator
// seeded on request, optionally with no word twice and with a filter that
// words must pass. The set is drawn as it is read, so a set of a million
// words costs no more memory than one of ten (unless repeats must be kept
// out, which needs the words already made).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/Exceptions.h"
#include "platform/Random.h"
#include "platform/StringList.h"
#include "words/WordMaker.h"
#include "words/WordSource.h"

namespace words {

// The most words one set may hold: beyond this a number is a typing slip,
// not a set anybody can use.
constexpr int64_t kMaxSetSize = 100'000'000;

// How many draws in a row may be refused (by the filter, or as repeats)
// before the set gives up, when it cannot know that a word is still to be had.
constexpr int64_t kDefaultMaxRedraws = 100'000;

struct WordSetOptions {
    int64_t count = 0;              // 1 to kMaxSetSize
    std::optional<uint64_t> seed;   // none: from the clock, as "LoadDic" seeds the window's words
    int length = kDefaultWordLength;  // syllables a word, kMinWordLength to kMaxWordLength
    bool distinct = false;          // no word twice
    // The words the set may hold: a word it refuses is drawn again. Empty:
    // every word. Called once for every draw, in the order of the draws.
    std::function<bool(const std::string& word)> accept;
    int64_t maxRedraws = kDefaultMaxRedraws;
    // The list's file, named when a word made from it cannot be spoken.
    std::string listPath;
};

// How many different words the list can make (`length` lines joined; two
// choices of lines can make the same word, "ба"+"н"+"ка" and "бан"+"ка"+...).
struct WordCapacity {
    uint64_t words = 0;
    bool exact = false;  // else words is an upper bound: the count of line choices
};
WordCapacity DistinctWordCapacity(const platform::TStringList& syllables, int length = kDefaultWordLength);

// More distinct words were asked for than the list can make; known before
// the first word is made.
class ETooManyDistinctWords : public platform::Exception {
public:
    ETooManyDistinctWords(int64_t asked, WordCapacity capacity, int length);
    int64_t asked;
    WordCapacity capacity;
    int length;  // syllables a word
};

// The set ran out of words it may hold while it was being made: `made` words
// were made, then maxRedraws draws in a row were refused.
class EWordSetExhausted : public platform::Exception {
public:
    EWordSetExhausted(int64_t made, int64_t asked, int64_t redraws);
    int64_t made;
    int64_t asked;
};

class WordSet {
public:
    // Checks the options (the list must not be empty, count and length in range; with
    // distinct, no more than the list can make, else ETooManyDistinctWords)
    // and seeds the generator. The list must outlive the set.
    WordSet(const platform::TStringList& syllables, WordSetOptions options);

    uint64_t Seed() const { return random_.Seed(); }
    int64_t Count() const { return options_.count; }
    int64_t Made() const { return made_; }
    // Where the set's words come from, for the messages about one of them.
    WordSource Source() const { return WordSource::SyllableList(options_.listPath); }

    // The next word of the set; false once it holds Count() words. Raises
    // EWordSetExhausted when the filter or the repeats refuse too many draws
    // in a row, and MakeWord's errors.
    bool Next(std::string* word);

private:
    const platform::TStringList& syllables_;
    WordSetOptions options_;
    platform::TRandom random_;
    int64_t made_ = 0;
    // With distinct and no filter, a list whose capacity is known exactly
    // always has a word left: no draw limit is needed then.
    bool boundedRedraws_ = true;
    std::unordered_set<std::string> seen_;
};

}  // namespace words
