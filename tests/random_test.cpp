// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The generator the word maker draws from.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Random.h"

namespace {

// Checks the range, coverage and seeding of platform::TRandom, with fixed seeds so that a failure
// repeats, except where Randomize takes its seed from the clock.
TEST(Random, EmptyOrNegativeRangeGivesZero) {
    platform::TRandom random;
    random.SetSeed(1);
    // Range 1 belongs here too, since 0 is the only value it allows.
    for (int32_t range : {0, -1, -1000, 1}) EXPECT_EQ(random.Random(range), 0) << range;
}

TEST(Random, DrawsCoverTheRangeAndStayInIt) {
    platform::TRandom random;
    random.SetSeed(42);
    std::set<int32_t> seen;
    // About 286 draws are expected for each of the 7 values, so chance hardly explains a missing
    // one.
    for (int i = 0; i < 2000; ++i) {
        int32_t value = random.Random(7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(Random, SameSeedSameDrawsAndRandomizeMovesTheSeed) {
    platform::TRandom a, b;
    a.SetSeed(99);
    b.SetSeed(99);
    std::vector<int32_t> drawsA, drawsB;
    for (int i = 0; i < 50; ++i) {
        drawsA.push_back(a.Random(1000000));
        drawsB.push_back(b.Random(1000000));
    }
    EXPECT_EQ(drawsA, drawsB);
    a.Randomize();
    uint64_t first = a.Seed();
    // No pause separates the two calls, so a coarse clock alone could give the same seed twice.
    a.Randomize();
    EXPECT_NE(a.Seed(), first) << "two seeds from the clock in a row were equal";
}

}  // namespace
