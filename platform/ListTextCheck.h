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

// Where a UTF-8 sequence stands between blocks. Small enough to travel in
// a register, so that the walk keeps it in one.
struct Utf8Carry {
    unsigned need = 0;                      // continuation bytes still to come
    unsigned char low = 0x80, high = 0xBF;  // the range of the next one
    bool bad = false;                       // the text is not well-formed

    // Nothing is pending, or one continuation byte of any kind.
    bool Plain() const { return need == 0 || (need == 1 && low == 0x80 && high == 0xBF); }
};

// What was found so far.
struct TextCheckState {
    size_t firstOdd = TextFindings::kNowhere;
    Utf8Carry utf8;
    bool beyondAscii = false;
};

// Takes `length` bytes of a block one at a time: for blocks that hold
// sequences of three or four bytes, bytes that no sequence may hold, or the
// text's end.
[[gnu::noinline]] inline Utf8Carry CheckUtf8Bytes(Utf8Carry carry, const char* block, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(block[i]);
        if (carry.need) {
            if (c < carry.low || c > carry.high) {
                carry.bad = true;
                return carry;
            }
            --carry.need;
            carry.low = 0x80;
            carry.high = 0xBF;
        } else if (c >= 0xC2 && c <= 0xDF) {
            carry.need = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            carry.need = 2;
            if (c == 0xE0) carry.low = 0xA0;   // overlong
            if (c == 0xED) carry.high = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            carry.need = 3;
            if (c == 0xF0) carry.low = 0x90;   // overlong
            if (c == 0xF4) carry.high = 0x8F;  // beyond U+10FFFF
        } else if (c >= 0x80) {
            carry.bad = true;
            return carry;
        }
    }
    return carry;
}

// The checks, with the masks of both kinds made at once by `AllMasks`
// (built for what `Needs` says): LineMasks for a block, then Block after the
// line walk's, where `begins` marks where lines begin, `lineEnds` the CRs and
// LFs, `valid` the bytes before the text's end, `at` the block's offset in
// the text.
template <BlockMasks (*AllMasks)(const char*, CheckMasks&), MasksNeed Needs = MasksNeed::kBuild>
struct TextCheck {
    using State = TextCheckState;
    using Masks = CheckMasks;
    static constexpr MasksNeed kNeeds = Needs;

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
        Utf8Carry& utf8 = state.utf8;
        if (utf8.bad || !(high | utf8.need)) return;
        // Most text beyond ASCII in a list is two-byte sequences (Cyrillic,
        // Greek, Latin with marks): then the block is well-formed exactly
        // when the continuation bytes are the bytes after a lead byte.
        if (utf8.Plain() && valid == ~uint64_t{0} && !(high & ~masks.cont & ~masks.lead2)) {
            if (((masks.lead2 << 1) | utf8.need) != masks.cont) utf8.bad = true;
            utf8.need = static_cast<unsigned>(masks.lead2 >> 63);
            return;
        }
        utf8 = CheckUtf8Bytes(utf8, block, static_cast<size_t>(__builtin_popcountll(valid)));
    }

    // At the text's end: a sequence cut off is not well-formed.
    static void End(State& state, size_t nul, TextFindings* findings) {
        if (state.utf8.need) state.utf8.bad = true;
        if (!findings) return;
        findings->nul = nul;
        findings->firstOddByte = state.firstOdd;
        findings->wellFormedUtf8 = !state.utf8.bad;
        findings->beyondAscii = state.beyondAscii;
    }
};

// No checks: the list's own rules, with the line masks made by `Lines`.
template <BlockMasks (*Lines)(const char*), MasksNeed Needs = MasksNeed::kBuild>
struct NoTextCheck {
    struct State {};
    struct Masks {};
    static constexpr MasksNeed kNeeds = Needs;
    [[gnu::always_inline]] static BlockMasks LineMasks(const char* block, Masks&) { return Lines(block); }
    [[gnu::always_inline]] static void Block(State&, const char*, const Masks&, uint64_t, uint64_t, uint64_t, size_t) {}
    static void End(State&, size_t, TextFindings*) {}
};

}  // namespace platform::detail
