// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the list's line walk (StringList.cpp) looks at besides the lines, when
// asked: blanks, tabs, empty lines and whether the text is well-formed UTF-8,
// block by block in the same pass, so that a list checked as text is read at
// nearly the speed of one that is not. For StringList.cpp alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ListBlockMasks.h"
#include "platform/TextFindings.h"

namespace platform::detail {

// Where a UTF-8 sequence stands between blocks, and what was found so far.
struct TextCheckState {
    size_t firstOdd = TextFindings::kNowhere;
    unsigned need = 0;                      // continuation bytes still to come
    unsigned char low = 0x80, high = 0xBF;  // the range of the next one
    bool utf8Bad = false;
    bool beyondAscii = false;
};

// Takes `length` bytes of a block one at a time: for blocks that hold
// sequences of three or four bytes, bytes that no sequence may hold, or the
// text's end.
[[gnu::noinline]] inline void CheckUtf8Bytes(TextCheckState& state, const char* block, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(block[i]);
        if (state.need) {
            if (c < state.low || c > state.high) {
                state.utf8Bad = true;
                return;
            }
            --state.need;
            state.low = 0x80;
            state.high = 0xBF;
        } else if (c >= 0xC2 && c <= 0xDF) {
            state.need = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            state.need = 2;
            if (c == 0xE0) state.low = 0xA0;   // overlong
            if (c == 0xED) state.high = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            state.need = 3;
            if (c == 0xF0) state.low = 0x90;   // overlong
            if (c == 0xF4) state.high = 0x8F;  // beyond U+10FFFF
        } else if (c >= 0x80) {
            state.utf8Bad = true;
            return;
        }
    }
}

// The checks, with the masks of both kinds made at once by `AllMasks`:
// Masks for a block, then Block after the line walk's, where `begins` marks
// where lines begin, `lineEnds` the CRs and LFs, `valid` the bytes before the
// text's end, `at` the block's offset in the text.
template <BlockMasks (*AllMasks)(const char*, CheckMasks&)>
struct TextCheck {
    using State = TextCheckState;
    using Masks = CheckMasks;

    [[gnu::always_inline]] static BlockMasks LineMasks(const char* block, Masks& masks) {
        return AllMasks(block, masks);
    }

    [[gnu::always_inline]] static void Block(State& state, const char* block, const Masks& masks, uint64_t begins,
                                             uint64_t lineEnds, uint64_t valid, size_t at) {
        // A line that begins at a line end is empty.
        const uint64_t odd = ((begins & lineEnds) | masks.blankTab) & valid;
        if (odd && state.firstOdd == TextFindings::kNowhere)
            state.firstOdd = at + static_cast<size_t>(__builtin_ctzll(odd));
        const uint64_t high = masks.high & valid;
        state.beyondAscii |= high != 0;
        if (state.utf8Bad || !(high | state.need)) return;
        // Most text beyond ASCII in a list is two-byte sequences (Cyrillic,
        // Greek, Latin with marks): then the block is well-formed exactly
        // when the continuation bytes are the bytes after a lead byte.
        const bool plainCarry = state.need == 0 || (state.need == 1 && state.low == 0x80 && state.high == 0xBF);
        if (plainCarry && valid == ~uint64_t{0} && !(high & ~masks.cont & ~masks.lead2)) {
            if (((masks.lead2 << 1) | state.need) != masks.cont) state.utf8Bad = true;
            state.need = static_cast<unsigned>(masks.lead2 >> 63);
            return;
        }
        CheckUtf8Bytes(state, block, static_cast<size_t>(__builtin_popcountll(valid)));
    }

    // At the text's end: a sequence cut off is not well-formed.
    static void End(State& state, size_t nul, TextFindings* findings) {
        if (state.need) state.utf8Bad = true;
        if (!findings) return;
        findings->nul = nul;
        findings->firstOddByte = state.firstOdd;
        findings->wellFormedUtf8 = !state.utf8Bad;
        findings->beyondAscii = state.beyondAscii;
    }
};

// No checks: the list's own rules, with the line masks made by `Lines`.
template <BlockMasks (*Lines)(const char*)>
struct NoTextCheck {
    struct State {};
    struct Masks {};
    [[gnu::always_inline]] static BlockMasks LineMasks(const char* block, Masks&) { return Lines(block); }
    [[gnu::always_inline]] static void Block(State&, const char*, const Masks&, uint64_t, uint64_t, uint64_t,
                                             size_t) {}
    static void End(State&, size_t, TextFindings*) {}
};

}  // namespace platform::detail
