// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/WaveFormat.h"

#include "speech/SpeechLib_TLB.h"

namespace SpeechEngine {

// Turns a format code into rate, bits and channels by arithmetic on its offset from the lowest
// code.
std::optional<WaveFormat> WaveFormatForCode(int32_t code) {
    if (code < SpeechLib::SAFT8kHz8BitMono || code > SpeechLib::SAFT48kHz16BitStereo) return std::nullopt;
    const int32_t offset = code - SpeechLib::SAFT8kHz8BitMono;
    // Code 39 is offset 35: rate index 8, variant 3, so 16-bit stereo.
    const int variant = offset % 4;
    return WaveFormat{SpeechLib::SAFTRates[offset / 4], variant < 2 ? 8 : 16, variant % 2 == 0 ? 1 : 2};
}

}  // namespace SpeechEngine
