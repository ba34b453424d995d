// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How TStringList fills itself, with the choices it makes on its own spelled
// out: which line walk runs, and from which text size the line starts are
// kept in 64 bits. TStringList's own members call these with the choices of
// the build; its test seam (StringListTesting.h) calls them with others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {
class TStringList;
struct TextFindings;
}  // namespace platform

namespace platform::detail {

class Buffer;

enum class LineWalk {
    Vector,  // 64 bytes a step with SSE2 (every x86-64 has it)
    Scalar,  // the same blocks, one byte at a time: for other machines
    Avx2,    // the same blocks with AVX2, where the processor has it
};

struct ListFill {
    // Texts of this many bytes or more keep 64-bit line starts.
    static constexpr uint64_t kWideFrom = uint64_t{1} << 32;

    static bool HasVectorWalk();
    // Whether this build has the AVX2 walk and this processor can run it.
    static bool HasAvx2Walk();
    // The walk a list takes: the AVX2 one where it runs, else the vector one
    // where there is one, unless built with PROJECT1_SCALAR_LINE_WALK. The
    // same lines and findings from each: only the speed differs.
    static LineWalk DefaultWalk();

    // `findings`, when given, gets what the walk saw besides the lines.
    static void SetText(TStringList& list, std::string text, LineWalk walk, uint64_t wideFrom, TextFindings* findings);
    static void SetBytes(TStringList& list, Buffer&& bytes, size_t from, size_t size, LineWalk walk, uint64_t wideFrom,
                         TextFindings* findings);
    static void LoadFromFile(TStringList& list, const std::string& path, LineWalk walk, uint64_t wideFrom,
                             TextFindings* findings);
    static bool WideStarts(const TStringList& list);
};

}  // namespace platform::detail
