// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a word's stress goes: the choice a set is given (a syllable's
// number, the first, the last, or one drawn for each word), the vowel of the
// word that choice puts it on, and the reverse, which syllable espeak-ng
// stressed, read from its own phonemes.
//
// A syllable is an entry of the syllable list. Where every entry of the word
// holds one vowel, the stress of syllable N is on the vowel of the N-th
// entry; where one holds no vowel or more than one, it is on the word's N-th
// vowel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Random.h"

namespace words {

struct StressChoice {
    enum class Kind { Syllable, First, Last, Random };
    Kind kind = Kind::First;
    // The syllable's number, from 1, for Kind::Syllable.
    int syllable = 1;
};

// "1", "2", …, "first", "last" or "random". Anything else raises
// platform::Exception saying what is taken.
StressChoice ParseStressChoice(std::string_view text);

// The seed of the generator a set draws its stresses from, made from the
// set's own seed: the stresses are pinned by it, and the set's words are the
// words it has without them (the word generator is not drawn from).
uint64_t StressSeed(uint64_t setSeed);

// The syllable (from 1) `choice` stresses in a word of `syllableCount`
// syllables; a random choice takes one draw from `random`, every syllable
// equally likely. A number beyond the word raises platform::Exception saying
// so.
int StressedSyllable(const StressChoice& choice, int syllableCount, platform::TRandom& random);

// The vowel (from 0, in the word's order) that carries the stress of
// `syllable` (from 1) in `word`, made of `syllableCount` entries of the list:
// the word's N-th vowel for syllable N, which is the N-th entry's vowel when
// each entry holds one. A syllable the word does not have, or a vowel it
// lacks (an entry with none), raises platform::Exception naming it.
int StressedVowel(std::string_view word, int syllableCount, int syllable);

// The syllable (from 1) that StressedVowel puts on vowel `vowel` (from 0) of
// `word`: the vowel's number. 0 for a vowel that is not in the word.
int SyllableOfVowel(std::string_view word, int vowel);

// A set's word with its stress: the syllable `choice` picks (a random one
// drawn from `random`, the set's stress generator), and the word in
// espeak-ng's phonemes stressed there (RussianPhonemes), and the vowel (from
// 0) that carries it, for a voice that takes the stress on a vowel of the
// plain word. Raises what those raise.
struct StressedWord {
    int syllable = 0;
    std::string phonemes;
    int vowel = 0;
};
StressedWord StressWord(std::string_view word, int syllableCount, const StressChoice& choice, platform::TRandom& random);

// The vowel (from 0) that espeak-ng's own phonemes for a word (what
// `espeak-ng -x` prints) stress: the first vowel after its first primary
// stress mark. -1 where it shows none.
int StressedVowelOfPhonemes(std::string_view phonemes);

// The same from espeak-ng's IPA for a word (UTF-8, what `espeak-ng --ipa`
// prints and a word's recording keeps): the first vowel after its first
// primary stress mark (ˈ); -1 where it shows none.
int StressedVowelOfIpa(std::string_view ipa);

}  // namespace words
