// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/WordStress.h"

#include "platform/Exceptions.h"
#include "platform/Random.h"

namespace app {

std::optional<words::StressedWord> AskedStress(const std::string& word, int64_t number,
                                               const CommandLineRequest& request) {
    if (!request.stress) return std::nullopt;
    // Each word its own sequence: which worker speaks it, and when, changes
    // nothing. The odd multiplier spreads neighbouring numbers apart.
    platform::TRandom random;
    random.SetSeed(request.stressSeed + static_cast<uint64_t>(number) * 0x9E3779B97F4A7C15ULL);
    return words::StressWord(word, request.length, *request.stress, random);
}

int SpokenStressSyllable(const std::string& word, int64_t number, const std::string& ipaUtf8,
                         const CommandLineRequest& request) {
    if (const std::optional<words::StressedWord> asked = AskedStress(word, number, request)) return asked->syllable;
    const int vowel = words::StressedVowelOfIpa(ipaUtf8);
    if (vowel < 0) return 0;
    // A word of letters the Russian rules cannot count (another language's
    // list, a mark in a syllable) was still spoken: its column says NA.
    try {
        return words::SyllableOfVowel(word, vowel);
    } catch (const platform::Exception&) {
        return 0;
    }
}

}  // namespace app
