// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/Stress.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include <QString>

#include "platform/Exceptions.h"
#include "platform/Translations.h"
#include "words/RussianPhonemes.h"

namespace words {

namespace {

[[noreturn]] void ThrowNoSuchSyllable(int syllableCount, int syllable) {
    throw platform::Exception(platform::Fill(
        platform::Tr("Words", "The stress cannot go on syllable %1: the words have %2 syllables"),
        {syllable, syllableCount}));
}

// espeak-ng's Russian vowels as its phoneme mnemonics, the longest first so
// that "a#" is not read as "a". Its short vowel before р ("@-") and the one
// it puts for ь before a vowel ("I^", экстерьер: E#ks;t;irI^jj'er) stand for
// no vowel letter, so they are no vowels here.
constexpr std::array<std::string_view, 28> kEspeakVowels = {
    "ja#", "E2", "E3", "E#", "E%", "I#", "I2", "I3", "V#", "a#", "u#", "u\"", "ja", "ju",
    "a",   "e",  "i",  "o",  "u",  "y",  "I",  "E",  "V",  "O",  "8",  "A",  "Y",  "@"};

// The length of the vowel's name at the start of `text`; 0 where none starts
// (a name that is no vowel is passed over whole: the "I" of "I^" is none).
size_t VowelNameAt(std::string_view text) {
    if (text.starts_with("@-") || text.starts_with("I^")) return 0;
    for (std::string_view name : kEspeakVowels)
        if (text.starts_with(name)) return name.size();
    return 0;
}

// The vowels of espeak-ng's Russian IPA. Its soft у (u") is written with a
// quote after the u, which is no vowel.
bool IsIpaVowel(char32_t point) {
    return std::u32string_view(U"aɑʌəɐeɛiɪɨoɵɔuʉʊyæ").find(point) != std::u32string_view::npos;
}

}  // namespace

StressChoice ParseStressChoice(std::string_view text) {
    if (text == "first") return {StressChoice::Kind::First, 1};
    if (text == "last") return {StressChoice::Kind::Last, 1};
    if (text == "random") return {StressChoice::Kind::Random, 1};
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && number >= 1 && !text.starts_with('+'))
        return {StressChoice::Kind::Syllable, number};
    throw platform::Exception(platform::Fill(
        platform::Tr("Words", "The stress is a syllable's number from 1, or first, last or random, not \"%1\""),
        {text}));
}

uint64_t StressSeed(uint64_t setSeed) {
    // A fixed odd constant apart from the word generator's own: the two
    // sequences share no draws.
    return setSeed ^ 0x5354524553532121ULL;
}

int StressedSyllable(const StressChoice& choice, int syllableCount, platform::TRandom& random) {
    switch (choice.kind) {
        case StressChoice::Kind::First: return 1;
        case StressChoice::Kind::Last: return syllableCount;
        case StressChoice::Kind::Random: return 1 + random.Random(syllableCount);
        case StressChoice::Kind::Syllable: break;
    }
    if (choice.syllable > syllableCount) ThrowNoSuchSyllable(syllableCount, choice.syllable);
    return choice.syllable;
}

int StressedVowel(std::string_view word, int syllableCount, int syllable) {
    if (syllable < 1 || syllable > syllableCount) ThrowNoSuchSyllable(syllableCount, syllable);
    // With one vowel an entry, the N-th entry's vowel is the word's N-th
    // vowel: the two readings are one count, and only a word whose entries
    // hold fewer vowels than it has syllables can lack the vowel.
    if (syllable > RussianVowelCount(word))
        throw platform::Exception(platform::Fill(
            platform::Tr("Words", "The word \"%1\" has fewer than %2 vowels to carry the stress"), {word, syllable}));
    return syllable - 1;
}

int SyllableOfVowel(std::string_view word, int vowel) {
    if (vowel < 0 || vowel >= RussianVowelCount(word)) return 0;
    return vowel + 1;
}

StressedWord StressWord(std::string_view word, int syllableCount, const StressChoice& choice, platform::TRandom& random) {
    const int syllable = StressedSyllable(choice, syllableCount, random);
    const int vowel = StressedVowel(word, syllableCount, syllable);
    return {syllable, RussianPhonemes(word, vowel), vowel};
}

int StressedVowelOfPhonemes(std::string_view phonemes) {
    const size_t mark = phonemes.find('\'');
    if (mark == std::string_view::npos) return -1;
    int vowel = 0;
    for (size_t at = 0; at < phonemes.size();) {
        const size_t length = VowelNameAt(phonemes.substr(at));
        if (length == 0) {
            ++at;
            continue;
        }
        if (at > mark) return vowel;
        ++vowel;
        at += length;
    }
    return -1;
}

int StressedVowelOfIpa(std::string_view ipa) {
    int vowel = 0;
    bool marked = false;
    for (char32_t point : QString::fromUtf8(ipa.data(), static_cast<qsizetype>(ipa.size())).toStdU32String()) {
        if (point == U'ˈ') marked = true;
        if (!IsIpaVowel(point)) continue;
        if (marked) return vowel;
        ++vowel;
    }
    return -1;
}

}  // namespace words
