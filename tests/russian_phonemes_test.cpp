// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Russian rules (words/RussianPhonemes) and where a word's stress goes
// (words/Stress), checked against espeak-ng itself: with the stress where
// espeak-ng puts it, our phonemes are its own for the words of the shipped
// list (libespeak-ng's espeak_TextToPhonemes, what `espeak-ng -x -q` prints),
// every difference left being one of the kinds named below; with the stress
// put on syllable 1, 2 or 3, the espeak-ng program's IPA of our phonemes
// marks that syllable, and in espeak-ng's own timing of them (its phoneme
// events) the stressed vowel is the long one.
#include <gtest/gtest.h>

#include <espeak-ng/speak_lib.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Random.h"
#include "platform/StringList.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/Scoped.h"
#include "tests/support/TempDir.h"
#include "words/RussianPhonemes.h"
#include "words/Stress.h"
#include "words/WordMaker.h"

namespace {

using words::RussianPhonemes;

// A word of the shipped list as a set makes it: three entries, each holding
// one vowel.
struct ListWord {
    std::string text;
};

// `count` different words of three entries, made by words::MakeWord from a
// fixed seed.
std::vector<ListWord> ShippedListWords(int count, uint64_t seed) {
    platform::TStringList list;
    list.LoadFromFile(std::string(PROJECT1_SOURCE_DIR) + "/data/slogi.txt");
    platform::TRandom random;
    random.SetSeed(seed);
    std::vector<ListWord> out;
    std::set<std::string> seen;
    while (static_cast<int>(out.size()) < count) {
        const ListWord word{words::MakeWord(&list, list.Count(), random, "", 3)};
        if (seen.insert(word.text).second) out.push_back(word);
    }
    return out;
}

std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::Exception& error) {
        return error.what();
    }
    return "(no error)";
}

// --- the rules on words whose reading is known

struct KnownWord {
    const char* word;
    int stressedVowel;
    const char* phonemes;
};

// espeak-ng's own reading of each (`espeak-ng -v ru -x -q`), but for лодка,
// where it leaves д voiced and Russian does not, подъезд, where it says the й
// after ъ twice, связь, whose з it leaves voiced at the end, and щель, whose
// л it says hard.
constexpr KnownWord kKnownWords[] = {
    {"молоко", 2, "mVlVk'o"},       // о reduced before and after; the first two alike
    {"сказка", 0, "sk'Aska#"},      // з voiceless before к; final а
    {"вокзал", 1, "vVgz'Al"},       // к voiced before з
    {"лодка", 0, "l'otka#"},        // д voiceless before к
    {"отдых", 0, "'oddyx"},         // т voiced before д
    {"дрязги", 0, "d@-r;'Azg;I"},   // р after a consonant; soft before я and и; final и
    {"жишечу", 1, "ZyS'EtS;u#"},    // ж and ш hard whatever follows, ч soft
    {"щука", 0, "S;'u#ka#"},        // щ soft
    {"чаща", 0, "tS;'AS;V"},        // а after щ at the end
    {"тьма", 0, "t;m'A"},           // ь softens
    {"ёжик", 0, "j'8Zyk"},          // ё at the start; и after ж
    {"мой", 0, "m'oj"},             // й
    {"подъезд", 1, "pVdj'est"},     // ъ keeps д hard and gives е its й; з and д voiceless at the end
    {"бадоку", 0, "b'AdVku"},       // the stress where espeak-ng would not put it
    {"бадоку", 2, "bVdVk'u"},  // а two before the stress reduced as о
    {"ЯМА", 0, "'jama#"},           // capitals read as small letters
    {"ветсок", 1, "v;its'ok"},      // тс is one ц
    {"связь", 0, "sv;'As;"},        // final devoicing through ь, the softness kept
    {"щель", 0, "S;'el;"},          // ь softens л at the end
    {"серьёзный", 1, "s;ir;j'8znyj"},  // ь before ё gives its й
    {"снег", 0, "s;n;'ek"},         // с soft before a soft н
    {"сшить", 0, "SS'yt;"},         // с takes ш's place
};

TEST(RussianPhonemes, KnownWordsReadAsRussianIs) {
    for (const KnownWord& known : kKnownWords)
        EXPECT_EQ(RussianPhonemes(known.word, known.stressedVowel), known.phonemes) << known.word;
}

// The word comes as the program holds its text, in the locale's encoding:
// the same letters give the same phonemes under a CP1251 locale.
TEST(RussianPhonemes, ReadInTheLocalesEncoding) {
    testsupport::ScopedLocale cp1251("ru_RU.CP1251");
    ASSERT_TRUE(cp1251.ok()) << "locale ru_RU.CP1251 is missing; generate it with localedef (scripts/setup-deps does)";
    EXPECT_EQ(RussianPhonemes("\xEC\xEE\xEB\xEE\xEA\xEE", 2), "mVlVk'o");  // молоко
    EXPECT_EQ(RussianPhonemes("\xB8\xE6\xE8\xEA", 0), "j'8Zyk");                // ёжик
    EXPECT_EQ(words::RussianVowelCount("\xE1\xE0\xE4\xEE\xEA\xF3"), 3);        // бадоку
}

TEST(RussianPhonemes, RefusesWhatItCannotRead) {
    EXPECT_EQ(MessageOf([] { RussianPhonemes("dom", 0); }),
              "The word \"dom\" has a letter the Russian rules do not know: \"d\"");
    EXPECT_EQ(MessageOf([] { RussianPhonemes("брр", 0); }), "The word \"брр\" has no vowel to carry the stress");
    EXPECT_EQ(MessageOf([] { RussianPhonemes("бадоку", 3); }),
              "The word \"бадоку\" has 3 vowels: the stress cannot go on vowel 4");
    EXPECT_EQ(MessageOf([] { RussianPhonemes("бадоку", -1); }),
              "The word \"бадоку\" has 3 vowels: the stress cannot go on vowel 0");
}

// --- the choice of syllable

TEST(Stress, ChoicesAreTakenAndOthersRefused) {
    using Kind = words::StressChoice::Kind;
    const struct {
        const char* text;
        Kind kind;
        int syllable;
    } taken[] = {{"1", Kind::Syllable, 1}, {"3", Kind::Syllable, 3}, {"12", Kind::Syllable, 12},
                 {"first", Kind::First, 1}, {"last", Kind::Last, 1},   {"random", Kind::Random, 1}};
    for (const auto& choice : taken) {
        const words::StressChoice parsed = words::ParseStressChoice(choice.text);
        EXPECT_EQ(parsed.kind, choice.kind) << choice.text;
        if (choice.kind == Kind::Syllable) {
            EXPECT_EQ(parsed.syllable, choice.syllable) << choice.text;
        }
    }
    for (const char* refused : {"0", "-1", "+2", "2x", "", "First", " 1", "99999999999"})
        EXPECT_EQ(MessageOf([&] { words::ParseStressChoice(refused); }),
                  std::string("The stress is a syllable's number from 1, or first, last or random, not \"") + refused +
                      "\"")
            << refused;
}

TEST(Stress, SyllablePickedForEachChoice) {
    platform::TRandom random;
    random.SetSeed(1);
    EXPECT_EQ(words::StressedSyllable(words::ParseStressChoice("first"), 3, random), 1);
    EXPECT_EQ(words::StressedSyllable(words::ParseStressChoice("last"), 3, random), 3);
    EXPECT_EQ(words::StressedSyllable(words::ParseStressChoice("last"), 5, random), 5);
    EXPECT_EQ(words::StressedSyllable(words::ParseStressChoice("2"), 3, random), 2);
    EXPECT_EQ(words::StressedSyllable(words::ParseStressChoice("3"), 3, random), 3);
    EXPECT_EQ(MessageOf([&] { words::StressedSyllable(words::ParseStressChoice("4"), 3, random); }),
              "The stress cannot go on syllable 4: the words have 3 syllables");
}

// Every syllable equally likely, and the same draws for the same seed.
TEST(Stress, RandomChoiceIsEvenAndPinnedBySeed) {
    const words::StressChoice choice = words::ParseStressChoice("random");
    for (int syllables : {2, 3, 5}) {
        platform::TRandom random;
        random.SetSeed(words::StressSeed(42));
        const int draws = 30000;
        std::vector<int> counts(syllables + 1, 0);
        for (int i = 0; i < draws; ++i) ++counts.at(words::StressedSyllable(choice, syllables, random));
        EXPECT_EQ(counts[0], 0);
        // A chi-square over syllables - 1 degrees of freedom; 20 is far
        // beyond its 99.9th percentile for up to 4 of them.
        double chiSquare = 0;
        const double expected = static_cast<double>(draws) / syllables;
        for (int s = 1; s <= syllables; ++s) chiSquare += (counts[s] - expected) * (counts[s] - expected) / expected;
        EXPECT_LT(chiSquare, 20.0) << syllables << " syllables";
    }
    auto sequence = [&](uint64_t seed) {
        platform::TRandom random;
        random.SetSeed(words::StressSeed(seed));
        std::string drawn;
        for (int i = 0; i < 64; ++i) drawn += std::to_string(words::StressedSyllable(choice, 3, random));
        return drawn;
    };
    EXPECT_EQ(sequence(7), sequence(7));
    EXPECT_NE(sequence(7), sequence(8));
}

// The stresses are not the word generator's own draws again: a set's
// syllables and its stresses come from two sequences.
TEST(Stress, StressSeedIsApartFromTheWordSeed) {
    for (uint64_t seed : {0ULL, 1ULL, 42ULL}) {
        platform::TRandom words, stresses;
        words.SetSeed(seed);
        stresses.SetSeed(words::StressSeed(seed));
        int same = 0;
        for (int i = 0; i < 1000; ++i) same += words.Next() == stresses.Next() ? 1 : 0;
        EXPECT_EQ(same, 0) << seed;
    }
}

TEST(Stress, SyllableToVowelAndBack) {
    for (int syllable = 1; syllable <= 3; ++syllable) {
        EXPECT_EQ(words::StressedVowel("бадоку", 3, syllable), syllable - 1);
        EXPECT_EQ(words::SyllableOfVowel("бадоку", syllable - 1), syllable);
    }
    // Entries of two vowels (бао + ку) and of none (а + кто + к): the
    // stress of syllable N on the word's N-th vowel.
    EXPECT_EQ(words::StressedVowel("баоку", 2, 2), 1);
    EXPECT_EQ(RussianPhonemes("баоку", words::StressedVowel("баоку", 2, 2)), "ba'oku");
    EXPECT_EQ(words::StressedVowel("акток", 3, 2), 1);
    EXPECT_EQ(MessageOf([&] { words::StressedVowel("акток", 3, 3); }),
              "The word \"акток\" has fewer than 3 vowels to carry the stress");
    EXPECT_EQ(MessageOf([&] { words::StressedVowel("бадоку", 3, 4); }),
              "The stress cannot go on syllable 4: the words have 3 syllables");
    EXPECT_EQ(MessageOf([&] { words::StressedVowel("бадоку", 3, 0); }),
              "The stress cannot go on syllable 0: the words have 3 syllables");
    EXPECT_EQ(words::SyllableOfVowel("бадоку", 3), 0);
    EXPECT_EQ(words::SyllableOfVowel("бадоку", -1), 0);
}

// What a set asks for each word: the syllable and the phonemes in one call.
TEST(Stress, SetWordStressedAsChosen) {
    platform::TRandom random;
    random.SetSeed(words::StressSeed(5));
    const words::StressedWord last = words::StressWord("бадоку", 3, words::ParseStressChoice("last"), random);
    EXPECT_EQ(last.syllable, 3);
    EXPECT_EQ(last.phonemes, "bVdVk'u");
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) {
        const words::StressedWord word = words::StressWord("бадоку", 3, words::ParseStressChoice("random"), random);
        EXPECT_EQ(word.phonemes, RussianPhonemes("бадоку", word.syllable - 1));
        drawn.insert(word.syllable);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(MessageOf([&] { words::StressWord("бадоку", 3, words::ParseStressChoice("4"), random); }),
              "The stress cannot go on syllable 4: the words have 3 syllables");
}

TEST(Stress, StressedVowelReadFromEspeakPhonemes) {
    const struct {
        const char* phonemes;
        int vowel;
    } cases[] = {{"bad'oku", 1},     {"mVlVk'o", 2},  {"'jama#", 0},        {"ja'ma#", 1},
                 {"d@-r;'Azg;I", 0}, {"vaj'ed;in_", 1}, {"ban@-r'Ar@-r;in_", 1}, {"t;m'A", 0},
                 {"a#b'a", 1}, {"E#ks;t;irI^jj'er", 2},       {"u\"p'o", 1},   {"tS;it'ts", -1},     {"bad,oku", -1}};
    for (const auto& known : cases) EXPECT_EQ(words::StressedVowelOfPhonemes(known.phonemes), known.vowel) << known.phonemes;
}

TEST(Stress, StressedVowelReadFromEspeakIpa) {
    const struct {
        const char* ipa;
        int vowel;
    } cases[] = {{"badˈoku", 1},   {"mʌɭʌkˈo", 2},  {"ˈjama", 0},      {"drʲˈɑzɡʲɪ", 0}, {"bʲˈefʲinʲu\"", 0},
                 {"ʒyʃˈɛtʃʲu", 1}, {"jˈɵʒyk", 0},   {"ɕˈeɭ", 0},       {"zamrʲˈɪ", 1},  {"ʌˌbaˈku", 2},
                 {"badoku", -1},   {"badokuˈ", -1}, {"ˈɑ", 0}};
    for (const auto& known : cases) EXPECT_EQ(words::StressedVowelOfIpa(known.ipa), known.vowel) << known.ipa;
}

// --- against espeak-ng

// espeak-ng's own phonemes for a text, from its library as `espeak-ng -x -q`
// prints them.
class EspeakConversion {
public:
    EspeakConversion() {
        ready_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0 &&
                 espeak_SetVoiceByName("ru") == EE_OK;
    }
    bool Ready() const { return ready_; }
    // Its phoneme mnemonics (`espeak-ng -x`), or its IPA (`espeak-ng --ipa`).
    std::string Phonemes(const std::string& text, int mode = 0) const {
        std::string out;
        const void* rest = text.c_str();
        while (rest) {
            if (const char* clause = espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, mode)) out += clause;
        }
        out.erase(0, out.find_first_not_of(' '));
        out.erase(out.find_last_not_of(' ') + 1);
        return out;
    }

private:
    bool ready_ = false;
};

// The kinds of difference left between espeak-ng's reading of a word and
// ours: where each shows in the letters, what it changes in the phonemes
// (rewrites that take espeak-ng's reading to ours, and nothing else), and
// why it is so.
struct Rewrite {
    std::regex from;
    const char* to;
};

struct DifferenceKind {
    const char* name;
    const char* why;
    std::regex letters;
    std::vector<Rewrite> rewrites;
};

const std::vector<DifferenceKind>& DifferenceKinds() {
    static const std::vector<DifferenceKind> kinds = {
        {"д before a voiceless consonant",
         "espeak-ng leaves д voiced before a hard voiceless consonant (лодка: l'odka#), though it devoices б, в, "
         "з and ж there; Russian devoices д as well ([лотка]), so ours is right",
         std::regex("д(к|п|с|т|ф|х|ц|ч|ш|щ)"),
         {{std::regex("d;?(?=(p|t|k|f|s|x|S))"), "t"}}},
        {"т or д with с",
         "espeak-ng keeps т and с apart, and soft before a soft vowel (t;s;), and reads и and е after its ts as "
         "after a soft consonant; Russian says them as one ц, which is always hard, with [ы] after it (отсидеть), "
         "so ours is right",
         std::regex("(т|д)с"),
         {{std::regex("t;s;"), "ts"}, {std::regex("ts('?)i"), "ts$1y"}, {std::regex("ts'e"), "ts'E"}}},
        {"сщ",
         "espeak-ng says с, a soft с and щ (s;s;S;); Russian says one long щ, as espeak-ng itself does for сч, "
         "so ours is right",
         std::regex("сщ"),
         {{std::regex("s;s;S;"), "S;"}}},
        {"тер of loan words",
         "espeak-ng reads интер as the loan prefix (интерес, интернат) and бартер as the loan word, their е "
         "said as in a loan word, unreduced (E#); a nonsense word has neither, and its е is reduced as any other: "
         "ours is the reading of its letters",
         std::regex("(интер|бартер)"),
         {{std::regex("t;'E#r"), "t;'er"}, {std::regex("t;E#r"), "t;ir"}}},
        {"г of ого and его",
         "espeak-ng reads г as в where the letters are those of the ending of его, того, синего, even inside a "
         "word (сегози); that is a rule of those words, not of the letters: a nonsense word's г is г",
         std::regex("(о|е)го"),
         {{std::regex("([oeiyuaAEV])v(?=('?)[oV])"), "$1g"}}},
        {"stressed и at the end",
         "espeak-ng says a stressed и at the end of a word as it says an unstressed one there, short (I: замри, "
         "zamrʲˈɪ); in Russian it is a full [i], the stressed vowel, as ours",
         std::regex("и$"),
         {{std::regex("'I$"), "'i"}}},
    };
    return kinds;
}

// `text` with the rewrite made at every place it matches, and with it made at
// one place only, for each place: a kind's letters may stand beside the same
// phonemes said rightly (the в of ревого beside the г of its ого).
std::set<std::string> Rewritten(const std::string& text, const Rewrite& rewrite) {
    std::set<std::string> out = {text, std::regex_replace(text, rewrite.from, rewrite.to)};
    for (auto match = std::sregex_iterator(text.begin(), text.end(), rewrite.from); match != std::sregex_iterator();
         ++match)
        out.insert(text.substr(0, match->position()) + match->format(rewrite.to) +
                   text.substr(match->position() + match->length()));
    return out;
}

// The kinds that take espeak-ng's reading of `word` to ours, named; empty
// where none does.
std::string KindOfDifference(const std::string& word, const std::string& theirs, const std::string& ours) {
    std::set<std::string> readings = {theirs};
    std::string names;
    for (const DifferenceKind& kind : DifferenceKinds()) {
        if (!std::regex_search(word, kind.letters)) continue;
        for (const Rewrite& rewrite : kind.rewrites) {
            std::set<std::string> next;
            for (const std::string& reading : readings) next.merge(Rewritten(reading, rewrite));
            readings = std::move(next);
        }
        names += (names.empty() ? "" : " + ") + std::string(kind.name);
    }
    return readings.contains(ours) ? names : "";
}

TEST(RussianPhonemes, AgreeWithEspeakWhereItPutsTheStress) {
    const EspeakConversion espeak;
    ASSERT_TRUE(espeak.Ready()) << "espeak-ng's library would not start with its Russian voice";
    const std::vector<ListWord> list = ShippedListWords(10000, 2026);
    int same = 0;
    std::map<std::string, int> byKind;
    std::map<std::string, std::string> example;
    for (const ListWord& word : list) {
        const std::string theirs = espeak.Phonemes(word.text);
        const int stressed = words::StressedVowelOfPhonemes(theirs);
        ASSERT_GE(stressed, 0) << word.text << ": espeak-ng marked no stress in " << theirs;
        const std::string ours = RussianPhonemes(word.text, stressed);
        if (ours == theirs) {
            ++same;
            continue;
        }
        const std::string kind = KindOfDifference(word.text, theirs, ours);
        EXPECT_FALSE(kind.empty()) << "a difference of no named kind: " << word.text << " espeak-ng " << theirs
                                   << ", ours " << ours;
        if (byKind[kind]++ == 0) example[kind] = word.text + ": espeak-ng " + theirs + ", ours " + ours;
    }
    EXPECT_GE(same, 9500) << "of 10000 words";
    std::ostringstream report;
    report << same << " of " << list.size() << " words read as espeak-ng reads them\n";
    for (const auto& [kind, count] : byKind)
        report << "  " << count << " " << (kind.empty() ? "(no kind)" : kind) << ", e.g. " << example[kind] << "\n";
    std::printf("%s", report.str().c_str());
}

// The stress of a word said with espeak-ng's own: read from its phonemes and
// from its IPA, the same vowel, for every word.
TEST(Stress, EspeakStressReadAlikeFromPhonemesAndIpa) {
    const EspeakConversion espeak;
    ASSERT_TRUE(espeak.Ready()) << "espeak-ng's library would not start with its Russian voice";
    std::map<int, int> bySyllable;
    for (const ListWord& word : ShippedListWords(1000, 11)) {
        const std::string phonemes = espeak.Phonemes(word.text), ipa = espeak.Phonemes(word.text, espeakPHONEMES_IPA);
        const int vowel = words::StressedVowelOfPhonemes(phonemes);
        EXPECT_GE(vowel, 0) << word.text << ": " << phonemes;
        EXPECT_EQ(words::StressedVowelOfIpa(ipa), vowel) << word.text << ": " << phonemes << ", " << ipa;
        ++bySyllable[words::SyllableOfVowel(word.text, vowel)];
    }
    std::printf("espeak-ng's own stress in 1000 words: syllable 1 %d, 2 %d, 3 %d times\n", bySyllable[1], bySyllable[2],
                bySyllable[3]);
}

// The code points of UTF-8 text.
std::u32string CodePoints(std::string_view text) {
    std::u32string out;
    for (size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length && at + i < text.size(); ++i) point = (point << 6) | (text[at + i] & 0x3F);
        out += point;
        at += length;
    }
    return out;
}

// The vowels of espeak-ng's Russian IPA, for its phoneme events.
bool IsIpaVowel(char32_t point) { return std::u32string_view(U"aɑʌəɐeɛiɪɨoɵɔuʉʊyæ").find(point) != std::u32string_view::npos; }

// Our phonemes for each word with syllable `syllable` stressed.
std::vector<std::string> StressedPhonemes(const std::vector<ListWord>& list, int syllable) {
    std::vector<std::string> out;
    for (const ListWord& word : list)
        out.push_back(RussianPhonemes(word.text, words::StressedVowel(word.text, 3, syllable)));
    return out;
}

// A file of the phonemes as espeak-ng's phoneme input, one word a paragraph:
// espeak-ng cuts a long clause where it likes, even inside [[ ]], and what
// follows the cut is then read as text.
std::string PhonemeInputFile(const testsupport::TempDir& folder, const std::vector<std::string>& phonemes) {
    const std::string path = folder.File("phonemes.txt");
    std::ofstream out(path);
    for (const std::string& word : phonemes) out << "[[" << word << "]]\n\n";
    return path;
}

TEST(RussianPhonemes, EspeakMarksTheStressWhereWePutIt) {
    ASSERT_TRUE(testsupport::HasTool("espeak-ng"));
    const std::vector<ListWord> list = ShippedListWords(200, 37);
    testsupport::TempDir folder;
    for (int syllable = 1; syllable <= 3; ++syllable) {
        const std::vector<std::string> phonemes = StressedPhonemes(list, syllable);
        const std::string file = PhonemeInputFile(folder, phonemes);
        std::istringstream ipa(testsupport::Capture("espeak-ng -v ru --ipa -q -f '" + file + "'"));
        std::vector<std::string> spoken;
        for (std::string word; std::getline(ipa, word);)
            if (!word.empty()) spoken.push_back(word);
        ASSERT_EQ(spoken.size(), list.size()) << "syllable " << syllable;
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(words::SyllableOfVowel(list[i].text, words::StressedVowelOfIpa(spoken[i])), syllable)
                << list[i].text << " as [[" << phonemes[i] << "]]: espeak-ng says " << spoken[i];
    }
}

// One word's phoneme events from espeak_phoneme_events: where each starts,
// its IPA name, and where the word's sound ends.
struct TimedPhoneme {
    long start = 0;
    std::string name;
};
using TimedWord = std::vector<TimedPhoneme>;

std::vector<TimedWord> PhonemeEventsOf(const testsupport::TempDir& folder, const std::vector<std::string>& phonemes) {
    const std::string file = PhonemeInputFile(folder, phonemes);
    std::istringstream lines(testsupport::Capture(std::string("grep -v '^$' '") + file + "' | xargs -d '\\n' '" +
                                                  PROJECT1_PHONEME_EVENTS + "' ru 175"));
    std::vector<TimedWord> out(1);
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string name = line.substr(tab + 1);
        if (line.starts_with("samples\t")) {
            out.back().push_back({std::stol(name), ""});
            out.emplace_back();
        } else {
            out.back().push_back({std::stol(line.substr(0, tab)), name});
        }
    }
    out.pop_back();
    return out;
}

bool IsVowelEvent(const std::string& name) {
    for (char32_t point : CodePoints(name))
        if (IsIpaVowel(point)) return true;
    return false;
}

// In espeak-ng's own timing of our phonemes the stressed vowel lasts at
// least 1.3 times as long as the word's other vowels, on average, for each
// place of the stress (a vowel that ends the word is left out of the others:
// the end of a word lengthens it whatever its stress).
TEST(RussianPhonemes, EspeakSaysTheStressedVowelLonger) {
    const std::vector<ListWord> list = ShippedListWords(200, 37);
    testsupport::TempDir folder;
    for (int syllable = 1; syllable <= 3; ++syllable) {
        const std::vector<TimedWord> timed = PhonemeEventsOf(folder, StressedPhonemes(list, syllable));
        ASSERT_EQ(timed.size(), list.size()) << "syllable " << syllable;
        double stressedLength = 0, otherLength = 0;
        int stressedCount = 0, otherCount = 0;
        for (size_t w = 0; w < timed.size(); ++w) {
            const TimedWord& word = timed[w];
            size_t lastSounding = 0;
            for (size_t p = 0; p + 1 < word.size(); ++p)
                if (!word[p].name.empty()) lastSounding = p;
            int vowel = 0;
            for (size_t p = 0; p + 1 < word.size(); ++p) {
                if (!IsVowelEvent(word[p].name)) continue;
                const long length = word[p + 1].start - word[p].start;
                if (vowel == syllable - 1) {
                    stressedLength += length;
                    ++stressedCount;
                } else if (p != lastSounding) {
                    otherLength += length;
                    ++otherCount;
                }
                ++vowel;
            }
            EXPECT_EQ(vowel, 3) << list[w].text;
        }
        ASSERT_GT(stressedCount, 0);
        ASSERT_GT(otherCount, 0);
        const double ratio = (stressedLength / stressedCount) / (otherLength / otherCount);
        std::printf("stress on syllable %d: the stressed vowel %.2f times the others\n", syllable, ratio);
        EXPECT_GE(ratio, 1.3) << "syllable " << syllable;
    }
}

}  // namespace
