// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Random.h"

#include <chrono>

namespace platform {

// Yields a repeatable 64-bit sequence from one seed and narrows it to bounded draws. Each draw
// takes at least one step of Next, so results depend on the seed and on the calls made since.
void TRandom::Randomize() {
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    SetSeed(static_cast<uint64_t>(ticks));
}

void TRandom::SetSeed(uint64_t seed) {
    seed_ = seed;
    state_ = seed;
}

uint64_t TRandom::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int32_t TRandom::Random(int32_t range) {
    if (range <= 0) return 0;
    const uint64_t n = static_cast<uint64_t>(range);
    // 2^64 mod n, computed in 64 bits: (2^64 - n) mod n.
    const uint64_t rejected = (0 - n) % n;
    // For range 10, `rejected` is 6, so the top 6 outputs are redrawn. A power of two gives 0,
    // where the first test alone would loop forever.
    uint64_t x = Next();
    while (x >= 0 - rejected && rejected != 0) x = Next();
    return static_cast<int32_t>(x % n);
}

TRandom& RandGen() {
    static TRandom generator;
    return generator;
}

}  // namespace platform
