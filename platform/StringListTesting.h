// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The choices TStringList makes on its own, opened up for its tests, fuzz
// target and benchmark: which line walk runs, and from which text size the
// line starts are kept in 64 bits (so the wide table is tested without a
// 4 GiB file). Nothing in the program uses this.
#pragma once

#include <cstdint>
#include <string>

#include "platform/StringList.h"

namespace platform::detail {

enum class LineWalk {
    Vector,  // 64 bytes a step with SSE2 (every x86-64 has it)
    Scalar,  // the same blocks, one byte at a time: for other machines
};

struct StringListTesting {
    // Texts of this many bytes or more keep 64-bit line starts.
    static constexpr uint64_t kWideFrom = uint64_t{1} << 32;

    // Whether this build has the vector walk (only the scalar one elsewhere).
    static bool HasVectorWalk();
    // The walk SetText and LoadFromFile use in this build: the vector one
    // where there is one, unless built with PROJECT1_SCALAR_LINE_WALK.
    static LineWalk DefaultWalk();

    static void SetText(TStringList& list, std::string text, LineWalk walk, uint64_t wideFrom = kWideFrom);
    static void LoadFromFile(TStringList& list, const std::string& path, LineWalk walk, uint64_t wideFrom = kWideFrom);
    static bool WideStarts(const TStringList& list) { return list.starts_.Wide(); }
};

}  // namespace platform::detail
