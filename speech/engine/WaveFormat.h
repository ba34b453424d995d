// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The PCM formats a file stream can be given, by the speech objects' format
// codes: 4..39 in groups of four per sample rate (8, 11.025, 12, 16, 22.05,
// 24, 32, 44.1, 48 kHz), each group 8-bit mono, 8-bit stereo, 16-bit mono,
// 16-bit stereo.
#pragma once

#include <cstdint>
#include <optional>

namespace SpeechEngine {

struct WaveFormat {
    int rate = 0;
    int bits = 0;
    int channels = 0;

    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

// Nothing for codes that are not PCM formats.
std::optional<WaveFormat> WaveFormatForCode(int32_t code);

}  // namespace SpeechEngine
