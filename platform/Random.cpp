// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Random.h"

#include <chrono>

namespace platform {

void TRandom::Randomize() {
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    SetSeed(static_cast<uint64_t>(ticks));
}

void TRandom::SetSeed(uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

int32_t TRandom::Random(int32_t range) {
    if (range <= 0) return 0;
    std::uniform_int_distribution<int32_t> draw(0, range - 1);
    return draw(engine_);
}

TRandom& RandGen() {
    static TRandom generator;
    return generator;
}

}  // namespace platform
