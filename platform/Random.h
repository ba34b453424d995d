// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pseudo-random generator that the word maker draws from.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class TRandom {
public:
    // Seeds from the high-resolution monotonic clock.
    void Randomize();
    void SetSeed(uint64_t seed);
    uint64_t Seed() const { return seed_; }
    // A uniform draw from 0 to range - 1; 0 for an empty range.
    int32_t Random(int32_t range);

private:
    uint64_t seed_ = 0;
    std::mt19937_64 engine_{0};
};

TRandom& RandGen();

}  // namespace platform
