// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Sha256.h"

#include <cstdint>
#include <cstring>
#include <system_error>

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QFile>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
// Computes SHA-256 as lowercase hex for bytes in memory, for a file, or for a buffer that is still
// being filled. Where the processor has the SHA instructions, CompressBlocks takes the whole
// 64-byte blocks and LastBlocksHex pads the remainder and writes the digest; elsewhere Qt hashes
// everything. Sha256AsRead runs the same two steps across threads: the reader publishes its byte
// count in `arrived_`, a worker compresses behind it, and Finish joins the worker before it reads
// `state_`.
#define PROJECT1_SHA_INSTRUCTIONS 1
#endif

namespace platform {

namespace {

std::string ToolkitSha256Hex(std::string_view bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

#ifdef PROJECT1_SHA_INSTRUCTIONS

alignas(16) constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// The compression function over whole 64-byte blocks. The instructions keep
// the state as ABEF and CDGH; it is turned into that order and back.
[[gnu::target("sha,sse4.1,ssse3")]] void CompressBlocks(uint32_t state[8], const unsigned char* data, size_t blocks) {
    // SHA-256 reads its words big-endian, so this reverses the bytes inside each 32-bit lane: 00
    // 01 02 03 in memory becomes 0x00010203.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // From the highest lane down, `tmp` is CDAB and the next load EFGH; the align then gives ABEF
    // and the blend CDGH.
    __m128i tmp = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    __m128i state1 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abefBefore = state0, cdghBefore = state1;
        __m128i w[4];
        for (int i = 0; i < 16; ++i) {
            // Four vectors serve as a ring for the 64 schedule words. Before it is overwritten,
            // this slot still holds the group from four steps back.
            __m128i& word = w[i % 4];
            if (i < 4) {
                word = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), byteSwap);
            } else {
                // w[i - 4], w[i - 3], w[i - 2], w[i - 1] make w[i].
                const __m128i next = _mm_sha256msg1_epu32(word, w[(i + 1) % 4]);
                // The align picks the words seven places back: the upper three of group i - 2 and
                // the lowest of group i - 1.
                word = _mm_sha256msg2_epu32(_mm_add_epi32(next, _mm_alignr_epi8(w[(i + 3) % 4], w[(i + 2) % 4], 4)),
                                            w[(i + 3) % 4]);
            }
            __m128i message =
                _mm_add_epi32(word, _mm_load_si128(reinterpret_cast<const __m128i*>(kRoundConstants + 4 * i)));
            // Each call does two rounds with the low two lanes of `message`. Its result is the new
            // ABEF while the old ABEF serves as the new CDGH, so the variables swap roles and are
            // back in place after the second call.
            state1 = _mm_sha256rnds2_epu32(state1, state0, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            state0 = _mm_sha256rnds2_epu32(state0, state1, message);
        }
        state0 = _mm_add_epi32(state0, abefBefore);
        state1 = _mm_add_epi32(state1, cdghBefore);
    }
    tmp = _mm_shuffle_epi32(state0, 0x1B);
    state1 = _mm_shuffle_epi32(state1, 0xB1);
    state0 = _mm_blend_epi16(tmp, state1, 0xF0);
    state1 = _mm_alignr_epi8(state1, tmp, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), state0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), state1);
}

constexpr uint32_t kInitialState[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// The last blocks after `state` took all whole ones: the `rest` bytes, a 1
// bit, zeros and the length in bits, in one block or two; then the digest.
std::string LastBlocksHex(uint32_t state[8], const unsigned char* rest, size_t restBytes, uint64_t totalBytes) {
    unsigned char last[128] = {};
    if (restBytes) std::memcpy(last, rest, restBytes);
    last[restBytes] = 0x80;
    // The 0x80 byte and the 8-byte length need 9 bytes: a rest of 55 just fills one block, 56
    // spills into a second.
    const size_t lastBlocks = restBytes < 56 ? 1 : 2;
    const uint64_t bits = totalBytes * 8;
    // The length is stored big-endian at the very end: 3 bytes are 24 bits, so the final byte is
    // 0x18.
    for (int i = 0; i < 8; ++i) last[lastBlocks * 64 - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    CompressBlocks(state, last, lastBlocks);

    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (int w = 0; w < 8; ++w)
        for (int shift = 28; shift >= 0; shift -= 4) hex += kHex[(state[w] >> shift) & 0xF];
    return hex;
}

std::string InstructionSha256Hex(std::string_view bytes) {
    uint32_t state[8];
    std::memcpy(state, kInitialState, sizeof state);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // 200 bytes give 3 whole blocks and a rest of 8. Empty input compresses nothing here and
    // leaves a single padding block.
    const size_t whole = bytes.size() / 64;
    CompressBlocks(state, data, whole);
    return LastBlocksHex(state, data + whole * 64, bytes.size() - whole * 64, bytes.size());
}

#endif

}  // namespace

bool Sha256UsesProcessorInstructions() {
#ifdef PROJECT1_SHA_INSTRUCTIONS
    // Asked of the processor itself: not every compiler's builtin knows "sha".
    static const bool has = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
        // Read before the next query, which overwrites `c`.
        const bool ssse3 = (c >> 9) & 1, sse41 = (c >> 19) & 1;
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
        return ssse3 && sse41 && ((b >> 29) & 1);
    }();
    return has;
#else
    return false;
#endif
}

// ------------------------------------------------------------ Sha256AsRead

namespace {

// What the reader tells the hashing thread, in one word so that it can wait
// on it: the bytes in place, and two flags.
constexpr uint64_t kEnded = uint64_t{1} << 63;
constexpr uint64_t kStopped = uint64_t{1} << 62;
// The low 62 bits, so a count below 2^62 never touches the flags.
constexpr uint64_t kBytes = kStopped - 1;

}  // namespace

Sha256AsRead::Sha256AsRead(const char* data) : data_(data) {
#ifdef PROJECT1_SHA_INSTRUCTIONS
    // Must be set before the thread starts, since Run updates it without a lock. The buffer behind
    // `data` has to stay in place until the thread is joined.
    std::memcpy(state_, kInitialState, sizeof state_);
    if (!Sha256UsesProcessorInstructions()) return;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had (a limit on threads or memory): Finish hashes
        // it all at once instead.
    }
#endif
}

// After Finish the thread is no longer joinable and nothing is left to do. Otherwise the worker is
// told to quit without hashing the rest, and is joined because it still uses this object and the
// buffer.
Sha256AsRead::~Sha256AsRead() {
    if (!thread_.joinable()) return;
    arrived_.store(arrived_.load() | kStopped, std::memory_order_release);
    arrived_.notify_one();
    thread_.join();
}

// `bytes` is the total from the start of the buffer, not an increment. The release store pairs
// with the load in Run, so bytes written before this call are visible to the worker.
void Sha256AsRead::Arrived(size_t bytes) {
    if (!thread_.joinable()) return;
    arrived_.store(bytes, std::memory_order_release);
    arrived_.notify_one();
}

void Sha256AsRead::Run() {
#ifdef PROJECT1_SHA_INSTRUCTIONS
    size_t hashed = 0;
    for (;;) {
        const uint64_t told = arrived_.load(std::memory_order_acquire);
        if (told & kStopped) return;
        const size_t whole = (told & kBytes) / 64 * 64;
        if (whole > hashed) {
            CompressBlocks(state_, reinterpret_cast<const unsigned char*>(data_) + hashed, (whole - hashed) / 64);
            hashed = whole;
            // Looks again before checking for the end, so the blocks that came with the end flag
            // are hashed first.
            continue;
        }
        if (told & kEnded) return;
        // Returns at once if the value is no longer `told`, so a store made since the load is not
        // missed.
        arrived_.wait(told, std::memory_order_acquire);
    }
#endif
}

std::string Sha256AsRead::Finish(size_t bytes) {
    if (!thread_.joinable()) return Sha256Hex(std::string_view(data_, bytes));
#ifdef PROJECT1_SHA_INSTRUCTIONS
    arrived_.store(bytes | kEnded, std::memory_order_release);
    arrived_.notify_one();
    thread_.join();
    // The worker stopped at this same boundary, so only the tail remains. A later call finds no
    // thread and hashes the whole buffer afresh.
    const size_t whole = bytes / 64 * 64;
    return LastBlocksHex(state_, reinterpret_cast<const unsigned char*>(data_) + whole, bytes - whole, bytes);
#else
    return Sha256Hex(std::string_view(data_, bytes));
#endif
}

std::string Sha256Hex(std::string_view bytes) {
#ifdef PROJECT1_SHA_INSTRUCTIONS
    if (Sha256UsesProcessorInstructions()) return InstructionSha256Hex(bytes);
#endif
    return ToolkitSha256Hex(bytes);
}

std::string Sha256OfFile(const std::string& path) {
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    // readAll reports no failure itself; without this check a partly read file would get a digest.
    // An empty result means failure, as even an empty file has a 64-digit digest.
    if (file.error() != QFileDevice::NoError) return {};
    return Sha256Hex(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace platform
