// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The phoneme events made one start a phone, on events as espeak-ng reports
// them and samples made to show where a vowel sounds: a table of the cases
// that decide where a phone begins (the real program's TextGrids are
// measured against Praat in command_line_ready_test).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "speech/engine/espeak/EspeakPhoneStarts.h"

namespace {

using SpeechEngine::PhonemeStart;

constexpr int kRate = 22050;
int64_t Ms(double ms) { return static_cast<int64_t>(ms * kRate / 1000); }

// A consonant quiet at `quiet` for `consonantMs`, then a vowel at `loud`
// (a 200 Hz square wave, so every 20 ms holds whole periods) to `totalMs`.
std::vector<int16_t> ConsonantThenVowel(double consonantMs, double totalMs, int16_t quiet, int16_t loud) {
    std::vector<int16_t> samples(static_cast<size_t>(Ms(totalMs)));
    for (size_t i = 0; i < samples.size(); ++i) {
        const int16_t level = static_cast<int64_t>(i) < Ms(consonantMs) ? quiet : loud;
        samples[i] = (i / 55) % 2 ? level : static_cast<int16_t>(-level);
    }
    return samples;
}

struct Case {
    const char* what;
    std::vector<PhonemeStart> events;
    std::vector<PhonemeStart> phones;
};

TEST(PhoneStarts, ModifierLettersJoinTheirPhoneAndAGlideStartsTheVowel) {
    const std::vector<int16_t> flat(static_cast<size_t>(Ms(200)), 3000);  // no rise anywhere
    const std::vector<Case> cases = {
        {"a soft stop: its ʲ joins it, and its glide is the vowel's onset",
         {{0, "ɡ"}, {Ms(30), "ʲ"}, {Ms(60), "i"}, {Ms(90), "r"}},
         {{0, "ɡʲ"}, {Ms(30), "i"}, {Ms(90), "r"}}},
        {"a soft consonant before a consonant keeps its glide",
         {{0, "ɡ"}, {Ms(30), "ʲ"}, {Ms(60), "t"}},
         {{0, "ɡʲ"}, {Ms(60), "t"}}},
        {"a soft consonant at the end keeps its glide before the pause",
         {{0, "a"}, {Ms(40), "ɭ"}, {Ms(70), "ʲ"}, {Ms(100), ""}},
         {{0, "a"}, {Ms(40), "ɭʲ"}, {Ms(100), ""}}},
        {"a vowel's length mark joins it and moves no vowel after it",
         {{0, "a"}, {Ms(50), "ː"}, {Ms(80), "i"}},
         {{0, "aː"}, {Ms(80), "i"}}},
        {"a modifier with no phone before it stays as it is",
         {{0, "ʲ"}, {Ms(20), "a"}},
         {{0, "ʲ"}, {Ms(20), "a"}}},
        {"a vowel after a stop or a fricative starts at its event",
         {{0, "ʃ"}, {Ms(50), "y"}, {Ms(80), "t"}, {Ms(110), "a"}},
         {{0, "ʃ"}, {Ms(50), "y"}, {Ms(80), "t"}, {Ms(110), "a"}}},
    };
    for (const Case& c : cases) {
        const std::vector<PhonemeStart> phones = SpeechEngine::PhonesWhereTheySound(c.events, flat, kRate);
        ASSERT_EQ(phones.size(), c.phones.size()) << c.what;
        for (size_t i = 0; i < phones.size(); ++i) {
            EXPECT_EQ(phones[i].name, c.phones[i].name) << c.what;
            EXPECT_EQ(phones[i].sample, c.phones[i].sample) << c.what << ": " << phones[i].name;
        }
    }
}

// espeak-ng reports a vowel after a nasal or a liquid late: it starts where
// its sound rises, to within the 10 ms of the 20 ms level window, never in
// the first half of the consonant, and not at all when nothing rises.
TEST(PhoneStarts, AVowelAfterANasalOrLiquidStartsWhereItsSoundRises) {
    for (const char* consonant : {"n", "m", "ɭ", "r", "mʲ"}) {
        const std::vector<int16_t> samples = ConsonantThenVowel(50, 200, 1000, 12000);
        const std::vector<PhonemeStart> phones =
            SpeechEngine::PhonesWhereTheySound({{0, consonant}, {Ms(80), "a"}}, samples, kRate);
        ASSERT_EQ(phones.size(), 2u) << consonant;
        EXPECT_GE(phones[1].sample, Ms(40)) << consonant;
        EXPECT_LE(phones[1].sample, Ms(50)) << consonant;
    }
    // A rise before the middle of the consonant, or none at all (a nasal as
    // loud as its vowel): the vowel goes back to the middle and no further
    // (to within the 1 ms the search steps by).
    for (const double rise : {10.0, 50.0}) {
        const std::vector<int16_t> samples = ConsonantThenVowel(rise, 200, rise < 20 ? 1000 : 12000, 12000);
        const int64_t start = SpeechEngine::PhonesWhereTheySound({{0, "n"}, {Ms(80), "a"}}, samples, kRate)[1].sample;
        EXPECT_GE(start, Ms(40)) << rise;
        EXPECT_LT(start, Ms(41)) << rise;
    }
    // After a stop the same rise moves nothing.
    const std::vector<int16_t> stop = ConsonantThenVowel(50, 200, 1000, 12000);
    EXPECT_EQ(SpeechEngine::PhonesWhereTheySound({{0, "t"}, {Ms(80), "a"}}, stop, kRate)[1].sample, Ms(80));
}

}  // namespace
