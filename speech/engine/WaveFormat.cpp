// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/WaveFormat.h"

#include <iterator>

namespace SpeechEngine {

std::optional<WaveFormat> WaveFormatForCode(int32_t code) {
    static constexpr int kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
    constexpr int32_t kFirst = 4;
    constexpr int32_t kLast = kFirst + 4 * static_cast<int32_t>(std::size(kRates)) - 1;
    if (code < kFirst || code > kLast) return std::nullopt;
    const int32_t offset = code - kFirst;
    const int variant = offset % 4;
    return WaveFormat{kRates[offset / 4], variant < 2 ? 8 : 16, variant % 2 == 0 ? 1 : 2};
}

}  // namespace SpeechEngine
