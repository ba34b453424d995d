// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pseudo-random generator that the word maker draws from.
//
// It is written out here rather than taken from <random>: the standard
// engines are fixed, but its distributions are not, and each C++ library
// maps an engine's output to a range its own way. A seed given on the
// command line must give the same words on every machine, so both steps are
// ours and documented:
//
//   state: SplitMix64 (Steele, Lea and Flood 2014). SetSeed(s) sets the
//     state to s; each output adds 0x9E3779B97F4A7C15 to the state (mod 2^64)
//     and returns it mixed: z ^= z >> 30; z *= 0xBF58476D1CE4E5B9;
//     z ^= z >> 27; z *= 0x94D049BB133111EB; z ^= z >> 31.
//   bounded draw over 0..n-1: outputs at or above 2^64 - (2^64 mod n) are
//     thrown away and the next is taken; the draw is the first kept output
//     mod n. So every value is equally likely, with no bias for any n.
#pragma once

#include <cstdint>

namespace platform {

class TRandom {
public:
    // Seeds from the high-resolution monotonic clock.
    void Randomize();
    // Starts the sequence again from `seed`: the same seed, the same draws.
    void SetSeed(uint64_t seed);
    // The seed the sequence last started from.
    uint64_t Seed() const { return seed_; }
    // A uniform draw from 0 to range - 1; 0 for an empty range.
    int32_t Random(int32_t range);
    // The generator's next 64-bit output (SplitMix64).
    uint64_t Next();

private:
    uint64_t seed_ = 0;
    uint64_t state_ = 0;
};

// The window's generator, one for the process, made on first use.
TRandom& RandGen();

}  // namespace platform
