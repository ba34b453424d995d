// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the list's line walk (StringList.cpp) looks at besides the lines, when
// asked: blanks, tabs, empty lines and whether the text is well-formed UTF-8,
// block by block in the same pass, so that a list checked as text is read at
// nearly the speed of one that is not. For StringList.cpp alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/TextFindings.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace platform::detail {

constexpr size_t kCheckBlock = 64;

// Bit i for byte i of a 64-byte block.
struct CheckMasks {
    uint64_t high;      // 0x80 and above
    uint64_t cont;      // 0x80-0xBF: continues a UTF-8 sequence
    uint64_t lead2;     // 0xC2-0xDF: begins a two-byte sequence
    uint64_t blankTab;  // ' ' or '\t'
};

[[gnu::always_inline]] inline CheckMasks ScalarCheckMasks(const char* block) {
    CheckMasks masks{0, 0, 0, 0};
    for (size_t i = 0; i < kCheckBlock; ++i) {
        const auto c = static_cast<unsigned char>(block[i]);
        masks.high |= static_cast<uint64_t>(c >= 0x80) << i;
        masks.cont |= static_cast<uint64_t>(c >= 0x80 && c <= 0xBF) << i;
        masks.lead2 |= static_cast<uint64_t>(c >= 0xC2 && c <= 0xDF) << i;
        masks.blankTab |= static_cast<uint64_t>(c == ' ' || c == '\t') << i;
    }
    return masks;
}

#if defined(__SSE2__) || defined(_M_X64)
// The sign bits of four vectors of 16 bytes: bit i for byte i of 64. The line
// walk's masks are made with it too.
[[gnu::always_inline]] inline uint64_t CheckBits(__m128i a, __m128i b, __m128i c, __m128i d) {
    const uint64_t low =
        static_cast<uint32_t>(_mm_movemask_epi8(a)) | (static_cast<uint32_t>(_mm_movemask_epi8(b)) << 16);
    const uint64_t high =
        static_cast<uint32_t>(_mm_movemask_epi8(c)) | (static_cast<uint32_t>(_mm_movemask_epi8(d)) << 16);
    return low | (high << 32);
}

// Bytes compared as signed: 0x80-0xBF are -128 to -65, 0xC2-0xDF -62 to -33.
[[gnu::always_inline]] inline CheckMasks VectorCheckMasks(const char* block) {
    __m128i v[4];
    for (int i = 0; i < 4; ++i) v[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
    const __m128i contTop = _mm_set1_epi8(-64), leadBottom = _mm_set1_epi8(-63), leadTop = _mm_set1_epi8(-32);
    const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t');
    __m128i cont[4], lead2[4], blankTab[4];
    for (int i = 0; i < 4; ++i) {
        cont[i] = _mm_cmplt_epi8(v[i], contTop);
        lead2[i] = _mm_and_si128(_mm_cmpgt_epi8(v[i], leadBottom), _mm_cmplt_epi8(v[i], leadTop));
        blankTab[i] = _mm_or_si128(_mm_cmpeq_epi8(v[i], blank), _mm_cmpeq_epi8(v[i], tab));
    }
    return CheckMasks{CheckBits(v[0], v[1], v[2], v[3]), CheckBits(cont[0], cont[1], cont[2], cont[3]),
                      CheckBits(lead2[0], lead2[1], lead2[2], lead2[3]),
                      CheckBits(blankTab[0], blankTab[1], blankTab[2], blankTab[3])};
}
#endif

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

// The checks for one block, after the line walk's: `begins` marks where
// lines begin, `lineEnds` the CRs and LFs, `valid` the bytes before the
// text's end, `at` the block's offset in the text.
template <CheckMasks (*Masks)(const char*)>
struct TextCheck {
    using State = TextCheckState;

    [[gnu::always_inline]] static void Block(State& state, const char* block, uint64_t begins, uint64_t lineEnds,
                                             uint64_t valid, size_t at) {
        const CheckMasks masks = Masks(block);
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

// No checks: the list's own rules.
struct NoTextCheck {
    struct State {};
    [[gnu::always_inline]] static void Block(State&, const char*, uint64_t, uint64_t, uint64_t, size_t) {}
    static void End(State&, size_t, TextFindings*) {}
};

}  // namespace platform::detail
