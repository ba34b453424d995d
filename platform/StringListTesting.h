// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The choices TStringList makes on its own, opened up for its tests, fuzz
// target and benchmark: which line walk runs, and from which text size the
// line starts are kept in 64 bits (so the wide table is tested without a
// 4 GiB file). Nothing in the program uses this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ListFill.h"
#include "platform/StringList.h"

namespace platform::detail {

struct StringListTesting {
    static constexpr uint64_t kWideFrom = ListFill::kWideFrom;

    // Whether this build has the vector walk (only the scalar one elsewhere).
    static bool HasVectorWalk() { return ListFill::HasVectorWalk(); }
    // Whether this build has the AVX2 walk and this processor can run it.
    static bool HasAvx2Walk() { return ListFill::HasAvx2Walk(); }
    // The walk SetText and LoadFromFile use here: the AVX2 one where it runs,
    // else the vector one where there is one, unless built with
    // PROJECT1_SCALAR_LINE_WALK.
    static LineWalk DefaultWalk() { return ListFill::DefaultWalk(); }
    // Every walk that runs here: the scalar one, the vector one where it is
    // built, the AVX2 one where the processor has it too.
    static std::vector<LineWalk> EveryWalk() {
        std::vector<LineWalk> walks{LineWalk::Scalar};
        if (HasVectorWalk()) walks.push_back(LineWalk::Vector);
        if (HasAvx2Walk()) walks.push_back(LineWalk::Avx2);
        return walks;
    }
    static const char* Name(LineWalk walk) {
        switch (walk) {
            case LineWalk::Vector:
                return "vector";
            case LineWalk::Scalar:
                return "scalar";
            case LineWalk::Avx2:
                return "avx2";
        }
        return "?";
    }

    static void SetText(TStringList& list, std::string text, LineWalk walk, uint64_t wideFrom = kWideFrom,
                        TextFindings* findings = nullptr) {
        ListFill::SetText(list, std::move(text), walk, wideFrom, findings);
    }
    static void LoadFromFile(TStringList& list, const std::string& path, LineWalk walk, uint64_t wideFrom = kWideFrom,
                             TextFindings* findings = nullptr) {
        ListFill::LoadFromFile(list, path, walk, wideFrom, findings);
    }
    static bool WideStarts(const TStringList& list) { return ListFill::WideStarts(list); }
};

}  // namespace platform::detail
