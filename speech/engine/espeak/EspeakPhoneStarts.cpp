// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/espeak/EspeakPhoneStarts.h"

#include <algorithm>
#include <string_view>

namespace SpeechEngine {

namespace {

// The first code point of a UTF-8 name; 0 for none or a broken one.
char32_t FirstCodePoint(std::string_view name) {
    if (name.empty()) return 0;
    const auto b = [&](size_t i) { return static_cast<unsigned char>(name[i]); };
    if (b(0) < 0x80) return b(0);
    if ((b(0) & 0xE0) == 0xC0 && name.size() >= 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if ((b(0) & 0xF0) == 0xE0 && name.size() >= 3)
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return 0;
}

// Spacing modifier letters (ʰ ʲ ʷ ˠ ˤ ː ˑ …) and combining diacritics.
bool IsModifier(std::string_view name) {
    const char32_t c = FirstCodePoint(name);
    return (c >= 0x02B0 && c <= 0x02FF) || (c >= 0x0300 && c <= 0x036F);
}

// A vowel, or a phoneme that holds one (espeak-ng's "ja" for я after a vowel).
bool IsVowel(std::string_view name) {
    static constexpr std::u32string_view kVowels = U"aeiouyæøœɐɑɒɔəɘɚɛɜɝɞɤɨɪɯɵɶʉʊʌʏ";
    for (size_t at = 0; at < name.size();) {
        const char32_t c = FirstCodePoint(name.substr(at));
        if (c != 0 && kVowels.find(c) != std::u32string_view::npos) return true;
        const unsigned char lead = static_cast<unsigned char>(name[at]);
        at += lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    }
    return false;
}

bool IsNasalOrLiquid(std::string_view name) {
    static constexpr std::u32string_view kSonorants = U"mnɲŋɳɱɴlɭɫʎʟrɾɹɻʀɽɺjwʋɥɰ";
    const char32_t c = FirstCodePoint(name);
    return c != 0 && kSonorants.find(c) != std::u32string_view::npos;
}

// The mean square of samples [from, from + length), of the part of them
// within the samples. The sum is exact (a 16-bit square is below 2^31), so
// the comparisons below come out the same on every machine.
double MeanSquare(const std::vector<int16_t>& samples, int64_t from, int64_t length) {
    const int64_t size = static_cast<int64_t>(samples.size());
    const int64_t to = std::clamp<int64_t>(from + length, 0, size);
    from = std::clamp<int64_t>(from, 0, size);
    int64_t sum = 0;
    for (int64_t i = from; i < to; ++i) sum += int64_t{samples[i]} * samples[i];
    return to > from ? static_cast<double>(sum) / static_cast<double>(to - from) : 0;
}

// 6 dB below a level, as a factor of its mean square: 10^(-6/10).
constexpr double kSixDecibelsDown = 0.251188643150958;

// Where a vowel reported at `event` after a nasal or liquid starting at
// `consonant` begins to sound (see the header). The level at a moment is
// that of the 20 ms round it, two periods of a low voice, so that it does
// not rise and fall with each period.
int64_t VowelOnset(const std::vector<int16_t>& samples, int rate, int64_t consonant, int64_t event) {
    const int64_t half = std::max<int64_t>(1, rate / 100);  // 10 ms
    const int64_t step = std::max<int64_t>(1, rate / 1000);  // 1 ms
    const auto level = [&](int64_t at) { return MeanSquare(samples, at - half, 2 * half); };
    const double lowest = level(event) * kSixDecibelsDown;
    const int64_t earliest = consonant + (event - consonant) / 2;
    int64_t onset = event;
    while (onset - step >= earliest && level(onset - step) >= lowest) onset -= step;
    return onset;
}

}  // namespace

std::vector<PhonemeStart> PhonesWhereTheySound(const std::vector<PhonemeStart>& events,
                                               const std::vector<int16_t>& samples, int rate) {
    std::vector<PhonemeStart> phones;
    phones.reserve(events.size());
    // The sample of a modifier's event just joined to the consonant before,
    // where a vowel right after it starts.
    int64_t glide = -1;
    for (const PhonemeStart& event : events) {
        const bool joinable = !phones.empty() && !phones.back().name.empty();
        if (!event.name.empty() && IsModifier(event.name) && joinable) {
            // A consonant's release (ʲ ʷ) leads into the vowel after it; a
            // vowel's own length mark (ː) is no glide.
            glide = IsVowel(phones.back().name) ? -1 : event.sample;
            phones.back().name += event.name;
            continue;
        }
        PhonemeStart phone = event;
        if (IsVowel(phone.name) && glide >= 0) {
            phone.sample = glide;
        } else if (IsVowel(phone.name) && joinable && IsNasalOrLiquid(phones.back().name)) {
            phone.sample = VowelOnset(samples, rate, phones.back().sample, phone.sample);
        }
        glide = -1;
        phones.push_back(std::move(phone));
    }
    return phones;
}

}  // namespace SpeechEngine
