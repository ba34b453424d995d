// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A set of words made in one go: the seeded draws are the same on every
// machine (a pinned set), no repeats when asked, and the list's capacity for
// different words counted right, against every choice of lines tried.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/StringList.h"
#include "words/WordMaker.h"
#include "words/WordSet.h"

namespace {

using words::WordSet;
using words::WordSetOptions;

platform::TStringList List(const std::string& text) {
    platform::TStringList list;
    list.SetText(text);
    return list;
}

// Runs the set to its end. Next returns false once the asked number of words has been handed out,
// which ends the loop; when it cannot find another word it throws instead, and that passes through
// here to the caller.
std::vector<std::string> Draw(WordSet& set) {
    std::vector<std::string> out;
    for (std::string word; set.Next(&word);) out.push_back(word);
    return out;
}

// Every word `length` lines can make, counted one by one.
size_t BruteForceDifferent(const platform::TStringList& list, int length = 3) {
    // The set keeps one copy of each spelling, so different choices of lines that join into the
    // same word count once.
    std::set<std::string> all;
    // One line index per syllable, turned like an odometer with the first place fastest: an index
    // that reaches Count() goes back to 0 and carries into the next place. A carry out of the last
    // place means every choice has been seen. The list needs at least one line, and the work is
    // Count() to the power of length: nine lines at length 5 are already 59049 words.
    std::vector<int32_t> choice(static_cast<size_t>(length), 0);
    for (;;) {
        std::string word;
        for (int32_t line : choice) word += std::string(list[line]);
        all.insert(word);
        size_t place = 0;
        while (place < choice.size() && ++choice[place] == list.Count()) choice[place++] = 0;
        if (place == choice.size()) break;
    }
    return all.size();
}

// The generator's published test vector (SplitMix64, seed 1234567), and the
// bounded draw on top of it: a change of either changes every seeded set.
TEST(WordSetGenerator, IsSplitMix64WithItsDocumentedBoundedDraw) {
    platform::TRandom random;
    random.SetSeed(1234567);
    EXPECT_EQ(random.Next(), 6457827717110365317ULL);
    EXPECT_EQ(random.Next(), 3203168211198807973ULL);
    EXPECT_EQ(random.Next(), 9817491932198370423ULL);
    // A draw over 3: the first output kept (all below 2^64 - (2^64 mod 3)), mod 3.
    random.SetSeed(1234567);
    // The digits of the first output add up to 81, so the draw is 0. The next draw, over 1000,
    // gives 973 from the second output, which shows that each of these bounded draws used up
    // exactly one output.
    EXPECT_EQ(random.Random(3), static_cast<int32_t>(6457827717110365317ULL % 3));
    EXPECT_EQ(random.Random(1000), static_cast<int32_t>(3203168211198807973ULL % 1000));
}

TEST(WordSet, SeededSetIsPinned) {
    const platform::TStringList list = List("ба\nку\nзо\nми\nте\n");
    WordSetOptions options;
    options.count = 6;
    options.seed = 42;
    WordSet set(list, options);
    EXPECT_EQ(set.Seed(), 42u);
    // The same words worked out from the generator's definition (platform/Random.h), and pinned.
    platform::TRandom reference;
    reference.SetSeed(42);
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) {
        std::string word;
        // A plain remainder can stand in for the bounded draw here: 2^64 mod 5 is 1, so only the
        // single highest output would be drawn again. The order matters, since syllables are
        // joined in the order they are drawn.
        for (int k = 0; k < 3; ++k) word += std::string(list[static_cast<int32_t>(reference.Next() % 5)]);
        expected.push_back(word);
    }
    const std::vector<std::string> drawn = Draw(set);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(drawn, (std::vector<std::string>{"микуми", "тебазо", "бамиба", "тезоку", "мибаку", "батеку"}));
}

TEST(WordSet, SameSeedSameSetAndEachWordIsWhatTheWordMakerMakes) {
    const platform::TStringList list = List("ба\nку\nзо\nми\nте\nлю\n");
    WordSetOptions options;
    options.count = 200;
    options.seed = 7;
    WordSet first(list, options), second(list, options);
    const std::vector<std::string> a = Draw(first);
    EXPECT_EQ(a, Draw(second));
    ASSERT_EQ(a.size(), 200u);
    platform::TRandom random;
    random.SetSeed(7);
    // One generator runs on through all 200 words, so a single extra or missing draw in the set
    // would shift every word after it. Distinct is left off, so repeats stay in the set just as
    // MakeWord gives them.
    for (const std::string& word : a) EXPECT_EQ(word, words::MakeWord(&list, list.Count(), random, ""));
    options.seed = 8;
    WordSet other(list, options);
    EXPECT_NE(a, Draw(other));
}

struct CapacityCase {
    const char* name;
    const char* list;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// CapacityCase. Failures then show the name of the list instead of the raw bytes of the struct.
void PrintTo(const CapacityCase& c, std::ostream* out) { *out << c.name; }

class Capacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(Capacity, IsTheNumberOfDifferentWords) {
    const platform::TStringList list = List(GetParam().list);
    // No length is passed, so this also holds the default to three syllables, the default of
    // BruteForceDifferent.
    const words::WordCapacity capacity = words::DistinctWordCapacity(list);
    EXPECT_TRUE(capacity.exact);
    EXPECT_EQ(capacity.words, BruteForceDifferent(list));
}

// The same lists for words of other lengths (--length): one line a word,
// two, and more than three, where a cut can move further along.
TEST_P(Capacity, IsTheNumberOfDifferentWordsOfEveryLength) {
    const platform::TStringList list = List(GetParam().list);
    // Length 3 is left to the test above. The lengths stay small because the brute force grows as
    // a power of them.
    for (int length : {1, 2, 4, 5}) {
        const words::WordCapacity capacity = words::DistinctWordCapacity(list, length);
        EXPECT_TRUE(capacity.exact) << length << " syllables";
        EXPECT_EQ(capacity.words, BruteForceDifferent(list, length)) << length << " syllables";
    }
}

// Each list makes words collide in its own way. Repeated has five lines but three different ones,
// so 27 words from 125 choices. In Prefixes, а+ба and аб+а both spell аба. Runs only differ by how
// many letters they add up to, 3 to 9, so 27 choices give 7 words. The last argument turns the
// name into part of the test's name, so names must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lists, Capacity,
    ::testing::Values(CapacityCase{"Plain", "ба\nку\nзо\n"}, CapacityCase{"Repeated", "ба\nку\nба\nзо\nку\n"},
                      CapacityCase{"Prefixes", "а\nаб\nба\nб\n"}, CapacityCase{"Suffixes", "ан\nн\nна\nка\nа\n"},
                      CapacityCase{"EmptyLine", "ба\n\nку\n"}, CapacityCase{"OneLine", "ба\n"},
                      CapacityCase{"Runs", "a\naa\naaa\n"},
                      CapacityCase{"SyllablesWithCodas", "ба\nбан\nка\nн\nнка\nко\nкон\nто\nт\n"}),
    [](const ::testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.name); });

// Eight syllables of a list of 309 lines are more choices than 64 bits hold:
// the capacity is then an upper bound that no set can reach, never a wrapped
// small number that would refuse a set.
TEST(WordSet, CapacityOfLongWordsOfALongListDoesNotWrap) {
    std::string text;
    for (int i = 0; i < 309; ++i) text += "с" + std::to_string(i) + "\n";
    const words::WordCapacity capacity = words::DistinctWordCapacity(List(text), 8);
    EXPECT_FALSE(capacity.exact);
    EXPECT_EQ(capacity.words, UINT64_MAX);
    // Seven fit (309^7 < 2^64). No line ends another (each has its "с" at the
    // start only), so no cut can move: all 309^7 choices are different words.
    const words::WordCapacity seven = words::DistinctWordCapacity(List(text), 7);
    EXPECT_TRUE(seven.exact);
    // The ULL on the first factor makes the whole product 64 bits wide; as plain int it would
    // overflow.
    EXPECT_EQ(seven.words, 309ULL * 309 * 309 * 309 * 309 * 309 * 309);
}

TEST(WordSet, LengthIsTheNumberOfDrawsAWordTakesAndThreeIsTheWindowsWord) {
    const platform::TStringList list = List("ба\nку\nзо\nми\nте\nлю\n");
    // 1 and 8 are the ends of the accepted range; the next test tries the values just outside it.
    for (int length : {1, 2, 3, 5, 8}) {
        WordSetOptions options;
        options.count = 50;
        options.seed = 11;
        options.length = length;
        WordSet set(list, options);
        platform::TRandom reference;
        reference.SetSeed(11);
        for (const std::string& word : Draw(set)) {
            std::string expected;
            // The reference is not seeded again between words, so a word that took more or fewer
            // than length draws would put all later words out of step.
            for (int k = 0; k < length; ++k) expected += std::string(list[reference.Random(list.Count())]);
            EXPECT_EQ(word, expected) << length << " syllables";
        }
    }
    // The default is the window's word, drawn the same way.
    WordSetOptions plain;
    plain.count = 20;
    plain.seed = 11;
    WordSet set(list, plain);
    platform::TRandom random;
    random.SetSeed(11);
    for (const std::string& word : Draw(set)) EXPECT_EQ(word, words::MakeWord(&list, list.Count(), random, ""));
}

TEST(WordSet, LengthOutOfRangeIsRefused) {
    const platform::TStringList list = List("ба\nку\n");
    for (int length : {0, 9, -1}) {
        WordSetOptions options;
        // The count is a valid one, which leaves the length as the only reason to refuse.
        options.count = 1;
        options.length = length;
        EXPECT_THROW(WordSet(list, options), platform::Exception) << length;
    }
}

TEST(WordSet, DistinctAtTheLimitOfEachLengthGivesEveryWordOnce) {
    const platform::TStringList list = List("а\nаб\nба\nб\n");
    for (int length : {1, 2, 4}) {
        // At length 2 the four lines give 16 choices but 14 words, since аба and баб can each be
        // made in two ways. A limit taken from the number of choices would be too high.
        const size_t all = BruteForceDifferent(list, length);
        WordSetOptions options;
        options.count = static_cast<int64_t>(all);
        options.seed = 3;
        options.distinct = true;
        options.length = length;
        WordSet set(list, options);
        const std::vector<std::string> drawn = Draw(set);
        EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), all) << length;
        // One more than the list can make has to be refused by the constructor, before a word is
        // drawn. An exception of another type would not be caught below and would fail the test.
        options.count += 1;
        try {
            WordSet over(list, options);
            ADD_FAILURE() << "one word past the limit of " << length << " syllables was not refused";
        } catch (const words::ETooManyDistinctWords& e) {
            EXPECT_EQ(e.capacity.words, all);
            EXPECT_TRUE(e.capacity.exact);
            EXPECT_EQ(e.length, length);
        }
    }
}

TEST(WordSet, DistinctAtTheLimitGivesEveryWordOnce) {
    const platform::TStringList list = List("а\nаб\nба\nб\n");
    const size_t all = BruteForceDifferent(list);
    WordSetOptions options;
    options.count = static_cast<int64_t>(all);
    options.seed = 3;
    options.distinct = true;
    WordSet set(list, options);
    const std::vector<std::string> drawn = Draw(set);
    EXPECT_EQ(drawn.size(), all);
    // Together with the size check this rules out both a repeat and a missing word: as many
    // different words as were drawn, and as many as exist.
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), all);
}

TEST(WordSet, DistinctPastTheLimitSaysHowManyTheListMakes) {
    const platform::TStringList list = List("а\nаб\nба\nб\n");
    WordSetOptions options;
    options.count = static_cast<int64_t>(BruteForceDifferent(list)) + 1;
    options.distinct = true;
    try {
        WordSet set(list, options);
        ADD_FAILURE() << "a set past the limit was made";
    } catch (const words::ETooManyDistinctWords& e) {
        EXPECT_EQ(e.capacity.words, BruteForceDifferent(list));
        EXPECT_STREQ(e.what(), ("The syllable list makes only " + std::to_string(e.capacity.words) +
                                " different words; " + std::to_string(options.count) + " were asked for")
                                   .c_str());
    }
}

TEST(WordSet, FilterIsAskedAboutEveryDrawAndItsRefusalsAreDrawnAgain) {
    const platform::TStringList list = List("ба\nку\nзо\n");
    std::vector<std::string> asked;
    WordSetOptions options;
    options.count = 30;
    options.seed = 11;
    // The lambda holds asked by reference, so asked is declared before the set and outlives it.
    // With a start position of 0, rfind looks only at the beginning of the word: it returns 0 for
    // a word that starts with ба and npos otherwise.
    options.accept = [&asked](const std::string& word) {
        asked.push_back(word);
        return word.rfind("ба", 0) != 0;  // no word starting with ба
    };
    WordSet set(list, options);
    const std::vector<std::string> drawn = Draw(set);
    ASSERT_EQ(drawn.size(), 30u);
    for (const std::string& word : drawn) EXPECT_NE(word.rfind("ба", 0), 0u) << word;
    // Without a refusal the test would prove nothing about drawing again. The chance of 30 draws
    // with none is (2/3)^30, about 1 in 190000, and the fixed seed gives the same outcome on every
    // run.
    EXPECT_GT(asked.size(), drawn.size()) << "nothing was refused in 30 draws of which a third start with ба";
}

TEST(WordSet, FilterThatRefusesEverythingEndsWithHowManyWereMade) {
    const platform::TStringList list = List("ба\nку\n");
    int calls = 0;
    WordSetOptions options;
    options.count = 5;
    options.seed = 1;
    options.maxRedraws = 50;
    // The counter goes up on every call, accepted or not, so the total can be checked at the end.
    options.accept = [&calls](const std::string&) { return ++calls <= 2; };  // two words, then none
    WordSet set(list, options);
    std::string word;
    EXPECT_TRUE(set.Next(&word));
    EXPECT_TRUE(set.Next(&word));
    try {
        // The third word is where the set gives up: it throws rather than returning false, which
        // would look like a finished set.
        set.Next(&word);
        ADD_FAILURE() << "a refused draw was taken";
    } catch (const words::EWordSetExhausted& e) {
        EXPECT_EQ(e.made, 2);
        EXPECT_STREQ(e.what(), "Only 2 of the 5 words could be made: 50 draws in a row gave no word the set may hold");
    }
    // Two accepted draws and then exactly maxRedraws refused ones, 2 + 50. One more or one fewer
    // would mean the limit is counted differently from what the message says.
    EXPECT_EQ(calls, 52);
}

TEST(WordSet, BadSizesAndAnEmptyListAreRefused) {
    const platform::TStringList list = List("ба\n");
    // The values lie just outside 1 to kMaxSetSize, plus a negative one. The int64_t braces give
    // the whole list one type, which the loop needs to deduce it.
    for (int64_t count : {int64_t{0}, int64_t{-1}, words::kMaxSetSize + 1}) {
        WordSetOptions options;
        options.count = count;
        EXPECT_THROW(WordSet(list, options), platform::Exception) << count;
    }
    WordSetOptions options;
    // A count that is accepted elsewhere, so that only the empty list can cause the refusal.
    options.count = 1;
    EXPECT_THROW(WordSet(List(""), options), platform::Exception);
}

}  // namespace
