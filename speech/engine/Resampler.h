// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Changes the sample rate of mono 16-bit speech with libsoxr.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SpeechEngine {

// The whole of `input` is converted in one go (each utterance begins and ends
// on its own, so nothing carries over between calls), without dither, so the
// same input gives the same output on every run. Equal rates copy. On
// failure, *error holds libsoxr's reason.
bool Resample(const std::vector<int16_t>& input, int inputRate, int outputRate, std::vector<int16_t>* output,
              std::string* error);

}  // namespace SpeechEngine
