// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A word's IPA from the phones Festival spoke it with: a table of each phone
// set's IPA, by the voices that use it. Festival's Russian voice
// (msu_ru_nsh_clunits) has its own phone set, msu_ru: stressed vowels
// (aa ee ii oo uu yy), two levels of reduction (a e i u y; ae ay ur), and a
// hard and a soft (doubled letter) form of most consonants. The English
// diphone voices (kal, ked, rab, don) use Festival's "radio" phone set.
// The IPA marks the stress where Festival's syllables carry it (ˈ before the
// syllable's first phone).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SpeechEngine {

// The IPA (UTF-8) of `phones` as the voice `voice` names them, pauses left
// out; none when the table lacks the voice or one of its phones (the set's
// words.tsv then says NA).
std::optional<std::string> FestivalIpa(std::string_view voice, const std::vector<std::string>& phones);
// The same with a stress mark before each phone `stressStarts` flags (one
// flag a phone): the first of a stressed syllable.
std::optional<std::string> FestivalIpa(std::string_view voice, const std::vector<std::string>& phones,
                                       const std::vector<bool>& stressStarts);

// Whether `voice` is one of the Russian voices of the msu_ru phone set and lexicon.
bool IsMsuRussianVoice(std::string_view voice);

// Whether `phone` is a pause in Festival's phone sets.
bool IsFestivalPause(std::string_view phone);

}  // namespace SpeechEngine
