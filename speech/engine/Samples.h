// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A stretch of synthesised speech: 16-bit mono samples at a given rate.
#pragma once

#include <cstdint>
#include <vector>

namespace SpeechEngine {

struct Samples {
    int rate = 0;
    std::vector<int16_t> data;

    double Seconds() const { return rate > 0 ? static_cast<double>(data.size()) / rate : 0.0; }
};

}  // namespace SpeechEngine
