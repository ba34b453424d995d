// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bit masks the list's line walk (StringList.cpp) and its checks as text
// (ListTextCheck.h) take of each 64-byte block: bit i for byte i. Byte by
// byte for any machine, with SSE2, which every x86-64 has, and with AVX2,
// which most have: those masks are made by functions built for AVX2 alone,
// called only where the processor has it (StringList.cpp asks it once), and
// inlined only into a walk built for it. For StringList.cpp alone.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define PROJECT1_VECTOR_LINE_WALK 1
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PROJECT1_AVX2_LINE_WALK 1
#endif

namespace platform::detail {

constexpr size_t kBlock = 64;

// What a mask function needs of the processor: what the build assumes, or
// AVX2 besides.
enum class MasksNeed { kBuild, kAvx2 };

// What the line walk needs.
struct BlockMasks {
    uint64_t lf;
    uint64_t cr;
    uint64_t nul;
};

// What the checks need besides.
struct CheckMasks {
    uint64_t high;      // 0x80 and above
    uint64_t cont;      // 0x80-0xBF: continues a UTF-8 sequence
    uint64_t lead2;     // 0xC2-0xDF: begins a two-byte sequence
    uint64_t blankTab;  // ' ' or '\t'
};

[[gnu::always_inline]] inline BlockMasks ScalarLineMasks(const char* block) {
    BlockMasks masks{0, 0, 0};
    for (size_t i = 0; i < kBlock; ++i) {
        const char c = block[i];
        masks.lf |= static_cast<uint64_t>(c == '\n') << i;
        masks.cr |= static_cast<uint64_t>(c == '\r') << i;
        masks.nul |= static_cast<uint64_t>(c == '\0') << i;
    }
    return masks;
}

[[gnu::always_inline]] inline BlockMasks ScalarCheckedMasks(const char* block, CheckMasks& check) {
    check = CheckMasks{0, 0, 0, 0};
    for (size_t i = 0; i < kBlock; ++i) {
        const auto c = static_cast<unsigned char>(block[i]);
        check.high |= static_cast<uint64_t>(c >= 0x80) << i;
        check.cont |= static_cast<uint64_t>(c >= 0x80 && c <= 0xBF) << i;
        check.lead2 |= static_cast<uint64_t>(c >= 0xC2 && c <= 0xDF) << i;
        check.blankTab |= static_cast<uint64_t>(c == ' ' || c == '\t') << i;
    }
    return ScalarLineMasks(block);
}

#ifdef PROJECT1_VECTOR_LINE_WALK
// The sign bits of four vectors of 16 bytes: bit i for byte i of 64.
[[gnu::always_inline]] inline uint64_t SignBits(__m128i a, __m128i b, __m128i c, __m128i d) {
    const uint64_t low =
        static_cast<uint32_t>(_mm_movemask_epi8(a)) | (static_cast<uint32_t>(_mm_movemask_epi8(b)) << 16);
    const uint64_t high =
        static_cast<uint32_t>(_mm_movemask_epi8(c)) | (static_cast<uint32_t>(_mm_movemask_epi8(d)) << 16);
    return low | (high << 32);
}

// The block in four vectors (held one by one: an array of them would go
// through memory).
struct Sse2Block {
    __m128i v0, v1, v2, v3;

    [[gnu::always_inline]] explicit Sse2Block(const char* block)
        : v0(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block))),
          v1(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16))),
          v2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 32))),
          v3(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 48))) {}
    // The bytes equal to `c`.
    [[gnu::always_inline]] uint64_t Equal(char c) const {
        const __m128i wanted = _mm_set1_epi8(c);
        return SignBits(_mm_cmpeq_epi8(v0, wanted), _mm_cmpeq_epi8(v1, wanted), _mm_cmpeq_epi8(v2, wanted),
                        _mm_cmpeq_epi8(v3, wanted));
    }
    // Whether any byte equals `c`: one test for the block.
    [[gnu::always_inline]] bool Any(char c) const {
        const __m128i wanted = _mm_set1_epi8(c);
        const __m128i any = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v0, wanted), _mm_cmpeq_epi8(v1, wanted)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v2, wanted), _mm_cmpeq_epi8(v3, wanted)));
        return _mm_movemask_epi8(any) != 0;
    }
};

[[gnu::always_inline]] inline BlockMasks VectorLineMasks(const char* block) {
    const Sse2Block bytes(block);
    // A NUL is rare (it ends the text): one test for the block, the exact
    // mask only when there is one.
    return BlockMasks{bytes.Equal('\n'), bytes.Equal('\r'), bytes.Any('\0') ? bytes.Equal('\0') : 0};
}

// The masks of both kinds at once. In a list that passes, nearly every
// block holds nothing below the blank but LFs: one test for that is all it
// takes to know that it holds no CR, NUL, blank or tab, whose masks are made
// only when it does. Bytes compared as signed: 0x80-0xBF are -128 to -65,
// 0xC2-0xDF -62 to -33.
[[gnu::always_inline]] inline BlockMasks VectorCheckedMasks(const char* block, CheckMasks& check) {
    const Sse2Block bytes(block);
    const __m128i lf = _mm_set1_epi8('\n'), blank = _mm_set1_epi8(' ');
    const __m128i contTop = _mm_set1_epi8(-64), leadBottom = _mm_set1_epi8(-63), leadTop = _mm_set1_epi8(-32);
    // Up to the blank, unsigned: min(v, ' ') == v.
    const auto lowButLf = [&](__m128i v, __m128i lfs) {
        return _mm_andnot_si128(lfs, _mm_cmpeq_epi8(_mm_min_epu8(v, blank), v));
    };
    const auto cont = [&](__m128i v) { return _mm_cmplt_epi8(v, contTop); };
    const auto lead2 = [&](__m128i v) {
        return _mm_and_si128(_mm_cmpgt_epi8(v, leadBottom), _mm_cmplt_epi8(v, leadTop));
    };
    const __m128i lf0 = _mm_cmpeq_epi8(bytes.v0, lf), lf1 = _mm_cmpeq_epi8(bytes.v1, lf);
    const __m128i lf2 = _mm_cmpeq_epi8(bytes.v2, lf), lf3 = _mm_cmpeq_epi8(bytes.v3, lf);
    const __m128i odd = _mm_or_si128(_mm_or_si128(lowButLf(bytes.v0, lf0), lowButLf(bytes.v1, lf1)),
                                     _mm_or_si128(lowButLf(bytes.v2, lf2), lowButLf(bytes.v3, lf3)));
    check.high = SignBits(bytes.v0, bytes.v1, bytes.v2, bytes.v3);
    check.cont = SignBits(cont(bytes.v0), cont(bytes.v1), cont(bytes.v2), cont(bytes.v3));
    check.lead2 = SignBits(lead2(bytes.v0), lead2(bytes.v1), lead2(bytes.v2), lead2(bytes.v3));
    check.blankTab = 0;
    BlockMasks masks{SignBits(lf0, lf1, lf2, lf3), 0, 0};
    if (_mm_movemask_epi8(odd) != 0) [[unlikely]] {
        masks.cr = bytes.Equal('\r');
        masks.nul = bytes.Any('\0') ? bytes.Equal('\0') : 0;
        check.blankTab = bytes.Equal(' ') | bytes.Equal('\t');
    }
    return masks;
}
#endif

#ifdef PROJECT1_AVX2_LINE_WALK
// The same masks with AVX2, the block in two vectors of 32 bytes. Helpers
// rather than lambdas: a lambda would not be built for AVX2.
[[gnu::target("avx2")]] inline __m256i Avx2Load(const char* bytes) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

[[gnu::target("avx2")]] inline uint64_t Avx2SignBits(__m256i first, __m256i second) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(first)) |
           (static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(second))) << 32);
}

[[gnu::target("avx2")]] inline uint64_t Avx2Equal(__m256i first, __m256i second, char c) {
    const __m256i wanted = _mm256_set1_epi8(c);
    return Avx2SignBits(_mm256_cmpeq_epi8(first, wanted), _mm256_cmpeq_epi8(second, wanted));
}

[[gnu::target("avx2")]] inline bool Avx2Any(__m256i first, __m256i second, char c) {
    const __m256i wanted = _mm256_set1_epi8(c);
    const __m256i any = _mm256_or_si256(_mm256_cmpeq_epi8(first, wanted), _mm256_cmpeq_epi8(second, wanted));
    return !_mm256_testz_si256(any, any);
}

[[gnu::target("avx2")]] inline BlockMasks Avx2LineMasks(const char* block) {
    const __m256i first = Avx2Load(block), second = Avx2Load(block + 32);
    return BlockMasks{Avx2Equal(first, second, '\n'), Avx2Equal(first, second, '\r'),
                      Avx2Any(first, second, '\0') ? Avx2Equal(first, second, '\0') : 0};
}

// The bytes up to the blank other than LF, unsigned: min(v, ' ') == v.
[[gnu::target("avx2")]] inline __m256i Avx2LowButLf(__m256i v, __m256i lfs) {
    return _mm256_andnot_si256(lfs, _mm256_cmpeq_epi8(_mm256_min_epu8(v, _mm256_set1_epi8(' ')), v));
}

[[gnu::target("avx2")]] inline __m256i Avx2Lead2(__m256i v) {
    return _mm256_and_si256(_mm256_cmpgt_epi8(v, _mm256_set1_epi8(-63)), _mm256_cmpgt_epi8(_mm256_set1_epi8(-32), v));
}

// As VectorCheckedMasks: the masks of CR, NUL, blank and tab only where
// the block holds a byte below the blank other than LF.
[[gnu::target("avx2")]] inline BlockMasks Avx2CheckedMasks(const char* block, CheckMasks& check) {
    const __m256i first = Avx2Load(block), second = Avx2Load(block + 32);
    const __m256i lf = _mm256_set1_epi8('\n'), contTop = _mm256_set1_epi8(-64);
    const __m256i firstLfs = _mm256_cmpeq_epi8(first, lf), secondLfs = _mm256_cmpeq_epi8(second, lf);
    const __m256i odd = _mm256_or_si256(Avx2LowButLf(first, firstLfs), Avx2LowButLf(second, secondLfs));
    check.high = Avx2SignBits(first, second);
    check.cont = Avx2SignBits(_mm256_cmpgt_epi8(contTop, first), _mm256_cmpgt_epi8(contTop, second));
    check.lead2 = Avx2SignBits(Avx2Lead2(first), Avx2Lead2(second));
    check.blankTab = 0;
    BlockMasks masks{Avx2SignBits(firstLfs, secondLfs), 0, 0};
    if (!_mm256_testz_si256(odd, odd)) [[unlikely]] {
        masks.cr = Avx2Equal(first, second, '\r');
        masks.nul = Avx2Any(first, second, '\0') ? Avx2Equal(first, second, '\0') : 0;
        check.blankTab = Avx2Equal(first, second, ' ') | Avx2Equal(first, second, '\t');
    }
    return masks;
}
#endif

}  // namespace platform::detail
