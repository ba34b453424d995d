// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A Russian word as espeak-ng's Russian voice names its sounds, with the
// stress on the vowel asked for: text for its phoneme input ("[[...]]"),
// which takes a stress anywhere but reduces no vowel, so the reduction is
// done here.
//
// The rules are the reading of standard Russian, in espeak-ng's own phoneme
// names and with its own choices where Russian leaves one (its names were
// read off `espeak-ng -v ru -x` and its phoneme table):
//   - a consonant is soft before е, ё, и, ю, я and ь, hard elsewhere and
//     before ъ; ж, ш and ц are always hard, ч, щ and й always soft; с, з
//     and т are soft before a soft т, д, с, з or н, д before a soft т, д, с
//     or з, and м before a soft б, п, в or ф;
//   - a voiced consonant is voiceless at the end of the word and before a
//     voiceless one, a voiceless one voiced before a voiced one (в voices
//     nothing before it); с and з before ж and ш take their place, and
//     before ч and щ they are one щ with them; т and д with ш, ж and щ are
//     one affricate, with с one ц;
//   - the stressed vowel is full; о unstressed is [ʌ] (V); а and я are [a]
//     just before the stress (а at the word's start too), [ʌ] further from
//     it, and а at the word's end espeak-ng's final a (a#); е and и
//     unstressed are [i], [ы] after ж, ш and ц, and и is [ɪ] (I) at the
//     word's start and end; я, ю, е and ё at the start or after a vowel
//     begin with й;
//   - р after a consonant or at the word's start takes espeak-ng's short
//     vowel before it ("@-"), and a hard н at the end its final form ("n_"),
//     as espeak-ng says them in its own reading.
#pragma once

#include <string>
#include <string_view>

namespace words {

// The vowels of `word` (the program's 8-bit text in the locale's encoding).
// A letter that is not Cyrillic raises platform::Exception naming it.
int RussianVowelCount(std::string_view word);

// espeak-ng's phonemes for `word`, the stress mark (') before the vowel
// numbered `stressedVowel` (from 0, in the word's order). Raises
// platform::Exception for a letter that is not Cyrillic, a word without a
// vowel, or a vowel it does not have.
std::string RussianPhonemes(std::string_view word, int stressedVowel);

}  // namespace words
