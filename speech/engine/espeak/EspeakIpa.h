// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A word's transcription as words.tsv and the TextGrids hold it: IPA only.
// espeak-ng's IPA output keeps a few marks of its own phoneme notation where
// a phoneme has no IPA name of its own, and those would be misread, by
// people and by readers of tab-separated files alike (a `"` opens a quoted
// field for R, readr and Python's csv module):
//   "           after a vowel: centralized, the IPA diacritic U+0308 (u" → ü)
//   ' , : ;     stress, secondary stress, length, palatalized: ˈ ˌ ː ʲ
//   (en) (ru)…  where espeak-ng switched the word to another language: left out
//   digits      a tone language's tone numbers: left out
//   any other ASCII sign but the IPA syllable break `.`: left out
// Letters, IPA symbols and diacritics, spaces and `.` stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace SpeechEngine {

// `espeakIpa` (UTF-8) with the marks above made IPA or left out.
std::string IpaOnly(std::string_view espeakIpa);

}  // namespace SpeechEngine
