// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/StringList.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "platform/Exceptions.h"
#include "platform/ListBlockMasks.h"
#include "platform/ListFill.h"
#include "platform/ListTextCheck.h"
#include "platform/Translations.h"

namespace platform {

namespace detail {

namespace {

// Tables this large get memory of their own: it grows and shrinks in place
// or by moving page tables, never by copying the entries.
constexpr size_t kMapFromBytes = 1 << 20;
// From this size on, memory is asked for in huge pages where the system
// allows it: a 40 MB table in 4 KB pages costs ten thousand page faults.
constexpr size_t kHugePagesFromBytes = 4 << 20;

size_t PageSize() {
    static const size_t size = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

size_t WholePages(size_t bytes) { return (bytes + PageSize() - 1) / PageSize() * PageSize(); }

// A hint only: memory stays as it is where huge pages are not to be had.
void AdviseHugePages(void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes < kHugePagesFromBytes) return;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + PageSize() - 1) / PageSize() * PageSize();
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) / PageSize() * PageSize();
    if (end > begin) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void* MapBytes(size_t bytes) {
    void* data = ::mmap(nullptr, WholePages(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) throw std::bad_alloc();
    AdviseHugePages(data, WholePages(bytes));
    return data;
}

}  // namespace

// ------------------------------------------------------------------ Buffer

Buffer::Buffer(Buffer&& other) noexcept : data_(other.data_), room_(other.room_), mapped_(other.mapped_) {
    other.data_ = nullptr;
    other.room_ = 0;
    other.mapped_ = false;
}

Buffer& Buffer::operator=(Buffer&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = other.data_;
        room_ = other.room_;
        mapped_ = other.mapped_;
        other.data_ = nullptr;
        other.room_ = 0;
        other.mapped_ = false;
    }
    return *this;
}

void Buffer::Release() noexcept {
    if (data_) {
        if (mapped_) {
            ::munmap(data_, WholePages(room_));
        } else {
            std::free(data_);
        }
    }
    data_ = nullptr;
    room_ = 0;
    mapped_ = false;
}

size_t Buffer::BytesHeld() const { return mapped_ ? WholePages(room_) : room_; }

namespace {

// Heap pieces are aligned to a cache line: a copy into memory that sits just
// past the alignment of its source is several times slower on some machines.
char* HeapBytes(size_t bytes) {
    void* data = std::aligned_alloc(64, (bytes + 63) / 64 * 64);
    if (!data) throw std::bad_alloc();
    return static_cast<char*>(data);
}

}  // namespace

void Buffer::Reserve(size_t bytes, size_t keep) {
    if (bytes <= room_) return;
    if (bytes > std::numeric_limits<size_t>::max() / 2) throw std::bad_alloc();
    keep = std::min(keep, room_);
    if (bytes >= kMapFromBytes && mapped_) {
        void* moved = ::mremap(data_, WholePages(room_), WholePages(bytes), MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) throw std::bad_alloc();
        AdviseHugePages(moved, WholePages(bytes));
        data_ = static_cast<char*>(moved);
    } else {
        char* fresh = bytes >= kMapFromBytes ? static_cast<char*>(MapBytes(bytes)) : HeapBytes(bytes);
        if (keep) std::memcpy(fresh, data_, keep);
        Release();
        data_ = fresh;
        mapped_ = bytes >= kMapFromBytes;
    }
    room_ = bytes;
}

void Buffer::Shrink(size_t bytes) {
    if (bytes >= room_) return;
    if (bytes == 0) {
        Release();
        return;
    }
    if (mapped_ && bytes >= kMapFromBytes) {
        // In place: the pages past the end go back to the system.
        if (WholePages(bytes) < WholePages(room_)) {
            void* kept = ::mremap(data_, WholePages(room_), WholePages(bytes), 0);
            if (kept == MAP_FAILED) return;  // keeps the room; nothing is lost
        }
        room_ = bytes;
        return;
    }
    if (!mapped_ && room_ - bytes < 64) return;
    char* fresh = nullptr;
    try {
        fresh = HeapBytes(bytes);
    } catch (const std::bad_alloc&) {
        return;  // keeps the room
    }
    std::memcpy(fresh, data_, bytes);
    Release();
    data_ = fresh;
    room_ = bytes;
}

void Buffer::CopyFrom(const Buffer& other, size_t bytes) {
    Buffer copy;
    copy.Reserve(bytes, 0);
    if (bytes) std::memcpy(copy.data_, other.data_, bytes);
    *this = std::move(copy);
}

// ---------------------------------------------------------------- ListText

ListText::ListText(const ListText& other)
    : string_(other.string_), from_(other.from_), size_(other.size_), inBuffer_(other.inBuffer_) {
    if (inBuffer_) buffer_.CopyFrom(other.buffer_, from_ + size_);
}

ListText& ListText::operator=(const ListText& other) {
    if (this != &other) {
        ListText copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ListText::ListText(ListText&& other) noexcept
    : string_(std::move(other.string_)),
      buffer_(std::move(other.buffer_)),
      from_(other.from_),
      size_(other.size_),
      inBuffer_(other.inBuffer_) {
    other.string_.clear();
    other.from_ = 0;
    other.size_ = 0;
    other.inBuffer_ = false;
}

ListText& ListText::operator=(ListText&& other) noexcept {
    if (this != &other) {
        string_ = std::move(other.string_);
        buffer_ = std::move(other.buffer_);
        from_ = other.from_;
        size_ = other.size_;
        inBuffer_ = other.inBuffer_;
        other.string_.clear();
        other.from_ = 0;
        other.size_ = 0;
        other.inBuffer_ = false;
    }
    return *this;
}

// -------------------------------------------------------------- LineStarts

LineStarts::LineStarts(const LineStarts& other) : count_(other.count_), wide_(other.wide_) {
    buffer_.CopyFrom(other.buffer_, count_ * Width());
}

LineStarts& LineStarts::operator=(const LineStarts& other) {
    if (this != &other) {
        LineStarts copy(other);
        *this = std::move(copy);
    }
    return *this;
}

LineStarts::LineStarts(LineStarts&& other) noexcept
    : buffer_(std::move(other.buffer_)), count_(other.count_), wide_(other.wide_) {
    other.count_ = 0;
}

LineStarts& LineStarts::operator=(LineStarts&& other) noexcept {
    if (this != &other) {
        buffer_ = std::move(other.buffer_);
        count_ = other.count_;
        wide_ = other.wide_;
        other.count_ = 0;
    }
    return *this;
}

void LineStarts::Reset(bool wide) {
    if (wide != wide_) buffer_.Release();
    wide_ = wide;
    count_ = 0;
}

void LineStarts::Reserve(size_t entries) {
    if (entries > std::numeric_limits<size_t>::max() / 16) throw std::bad_alloc();
    buffer_.Reserve(entries * Width(), count_ * Width());
}

}  // namespace detail

namespace {

using detail::LineStarts;
using detail::LineWalk;
using detail::ListText;

// ------------------------------------------------------------- the line walk
//
// The text is looked at in blocks of 64 bytes. For each block three masks
// give the bytes that are LF, CR and NUL (bit i for byte i); from them one
// more mask marks where lines begin. A line begins after an LF, and after a
// CR that is not followed by an LF (that CR and the LF after it are one line
// end, and the line begins after the LF). So, for the byte at i:
//   begins[i] = LF[i - 1] | (CR[i - 1] & ~LF[i])
// where the byte before the block is carried over from the block before, and
// the byte "before" the text counts as an LF, so the first line begins at 0.
// A line end that closes the text adds no line: a start at the text's end is
// dropped, and the text ends at its first NUL. Nothing else is looked at, so
// the rules hold for any bytes (a BOM stays in the first entry).

using detail::BlockMasks;
using detail::kBlock;

inline unsigned LowestBit(uint64_t bits) { return static_cast<unsigned>(__builtin_ctzll(bits)); }

// The compiler's builtin: the processor's instruction in the walk built for
// processors that have it (see WalkWithBitInstructions), a library routine
// elsewhere.
[[gnu::always_inline]] inline unsigned BitCount32(uint32_t bits) {
    return static_cast<unsigned>(__builtin_popcount(bits));
}

#ifdef PROJECT1_AVX2_LINE_WALK
// Where the set bits of each byte value are, for the AVX2 walk's writing of
// the line starts: eight entries a value, the ones past its bits unused.
struct BitPositions {
    uint8_t at[256][8];
    constexpr BitPositions() : at{} {
        for (unsigned value = 0; value < 256; ++value) {
            unsigned n = 0;
            for (unsigned bit = 0; bit < 8; ++bit)
                if (value & (1u << bit)) at[value][n++] = static_cast<uint8_t>(bit);
        }
    }
};
inline constexpr BitPositions kBitPositions;

// Writes base + the position of each set bit of `bits` at `out`, eight at a
// time, so that up to eight more land in the room past them; returns how
// many bits were set. Built for AVX2, as the masks of the walk that calls it.
[[gnu::target("avx2,popcnt")]] inline unsigned Avx2WriteStarts(uint32_t* out, uint32_t base, uint64_t bits) {
    __m256i offsets = _mm256_set1_epi32(static_cast<int>(base));
    const __m256i eight = _mm256_set1_epi32(8);
    uint32_t* const first = out;
    for (int k = 0; k < 8; ++k) {
        const unsigned byte = static_cast<unsigned>(bits >> (8 * k)) & 0xFF;
        const __m256i at =
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kBitPositions.at[byte])));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_add_epi32(at, offsets));
        out += __builtin_popcount(byte);
        offsets = _mm256_add_epi32(offsets, eight);
    }
    return static_cast<unsigned>(out - first);
}
#endif

// Walks a text block by block and writes where each line begins into a
// LineStarts table of Offset entries. The text may arrive in pieces (read
// from a file): Walk takes the whole blocks that have arrived, Finish the
// rest. Offsets are kept, never pointers, so the text may move in between.
// `Check` makes the block's masks, and looks at what it is asked to besides.
template <class Offset, class Check>
class Walker {
public:
    Walker(LineStarts& starts, size_t expectedLines) : starts_(starts) { starts_.Reserve(expectedLines + kBlock); }

    // Walks the whole blocks of text[0, available) not walked yet. Returns
    // false when a NUL in them ended the text.
    bool Walk(const char* text, size_t available);

    [[gnu::always_inline]] bool WalkBlocks(const char* text, size_t available) {
        // The state lives in locals for the loop, so that it stays in
        // registers rather than going through memory every block.
        State state = state_;
        Offset* out = static_cast<Offset*>(starts_.Data());
        size_t room = starts_.Room();
        while (!state.ended && available - state.walked >= kBlock) {
            if (state.count + kBlock > room) {
                Grow(state.count);
                out = static_cast<Offset*>(starts_.Data());
                room = starts_.Room();
            }
            Block(text + state.walked, state, out);
            if (!state.ended) state.walked += kBlock;
        }
        state_ = state;
        return !state.ended;
    }

    // Walks what is left of text[0, size) and returns the text's length: size,
    // or less when a NUL ends it. `findings`, when given, gets what the
    // checks found.
    size_t Finish(const char* text, size_t size, TextFindings* findings = nullptr) {
        if (!state_.ended) Walk(text, size);
        if (!state_.ended) {
            // The last part block, padded with NULs: the first of them ends it.
            char tail[kBlock] = {};
            if (size > state_.walked) std::memcpy(tail, text + state_.walked, size - state_.walked);
            if (state_.count + kBlock > starts_.Room()) Grow(state_.count);
            Block(tail, state_, static_cast<Offset*>(starts_.Data()));
        }
        starts_.SetCount(state_.count);
        Check::End(state_.check, state_.end < size ? state_.end : TextFindings::kNowhere, findings);
        return state_.end;
    }

    size_t Lines() const { return state_.count; }

    // Makes room for `lines` in all at once.
    void Expect(size_t lines) {
        if (lines + kBlock <= starts_.Room()) return;
        starts_.SetCount(state_.count);  // the entries to keep
        starts_.Reserve(lines + kBlock);
    }

private:
    struct State {
        size_t count = 0;
        size_t walked = 0;
        size_t end = 0;
        bool ended = false;
        uint64_t afterLf = 1;  // the text begins a line
        uint64_t afterCr = 0;
        typename Check::State check;
    };

    // Room for one more block's starts, growing by doublings.
    [[gnu::noinline]] void Grow(size_t count) {
        starts_.SetCount(count);  // the entries to keep
        starts_.Reserve(std::max(count + kBlock, starts_.Room() * 2));
    }

    // Finds the starts in one block and writes them at out[state.count...];
    // there is room for a whole block's worth past the count.
    [[gnu::always_inline]] static void Block(const char* block, State& state, Offset* out) {
        typename Check::Masks checkMasks;
        const BlockMasks masks = Check::LineMasks(block, checkMasks);
        uint64_t begins = ((masks.lf << 1) | state.afterLf) | (((masks.cr << 1) | state.afterCr) & ~masks.lf);
        state.afterLf = masks.lf >> 63;
        state.afterCr = masks.cr >> 63;
        uint64_t valid = ~uint64_t{0};  // the bytes before the text's end
        if (masks.nul) {
            const unsigned at = LowestBit(masks.nul);
            valid = (uint64_t{1} << at) - 1;
            begins &= valid;  // nothing begins at the end or past it
            state.end = state.walked + at;
            state.ended = true;
        }
        Check::Block(state.check, block, checkMasks, begins, masks.lf | masks.cr, valid, state.walked);
        // Lines are mostly short: the starts are written eight at a time
        // without a branch for each, and the count moves on by how many
        // there were; writes past them land in the room kept beyond the
        // count. The two halves of the block are two chains of work that
        // the processor can run side by side.
        Offset* at = out + state.count;
        const Offset base = static_cast<Offset>(state.walked);
#ifdef PROJECT1_AVX2_LINE_WALK
        // With AVX2, eight bits of the mask at a time, from a table, with no
        // work a line at all (32-bit starts: lists under 4 GiB).
        if constexpr (Check::kNeeds == detail::MasksNeed::kAvx2 && sizeof(Offset) == 4) {
            state.count += Avx2WriteStarts(at, base, begins);
            return;
        }
#endif
        const uint32_t low = static_cast<uint32_t>(begins);
        const uint32_t high = static_cast<uint32_t>(begins >> 32);
        const unsigned lowCount = BitCount32(low);
        const unsigned highCount = BitCount32(high);
        state.count += lowCount + highCount;
        if (lowCount) Emit(at, base, low, lowCount);
        if (highCount) Emit(at + lowCount, base + 32, high, highCount);
    }

    // Writes base + the position of each set bit of `bits` (`count` of them),
    // and as many as make up the last eight, which land in the room. The
    // bits sit below 32 set ones, so that the lowest set bit is never looked
    // for in nothing, whatever the count: no test for it, and no more work a
    // line than finding the bit, writing it and clearing it.
    [[gnu::always_inline]] static void Emit(Offset* out, Offset base, uint32_t bits, unsigned count) {
        uint64_t marked = bits | (~uint64_t{0} << 32);
        for (;;) {
#pragma GCC unroll 8
            for (int i = 0; i < 8; ++i) {
                out[i] = base + static_cast<Offset>(__builtin_ctzll(marked));
                marked &= marked - 1;
            }
            if (count <= 8) break;
            count -= 8;
            out += 8;
        }
    }

    LineStarts& starts_;
    State state_;
};

#if defined(__x86_64__) && !defined(__POPCNT__)
// The walk again, built for processors that count bits and clear the lowest
// one in one instruction each (nearly every x86-64 made since 2013); the
// walk built for every x86-64 calls a library routine to count.
template <class W>
[[gnu::target("popcnt,bmi")]] bool WalkWithBitInstructions(W& walker, const char* text, size_t available) {
    return walker.WalkBlocks(text, available);
}

bool HasBitInstructions() {
    static const bool has = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
    return has;
}
#endif

#ifdef PROJECT1_AVX2_LINE_WALK
// The walk again, built for processors with AVX2 (and the bit instructions,
// which every one of them has), with every call in it inlined, so that the
// mask functions built for AVX2 are inlined too.
template <class W>
[[gnu::target("avx2,popcnt,bmi"), gnu::flatten]] bool WalkWithAvx2(W& walker, const char* text, size_t available) {
    return walker.WalkBlocks(text, available);
}

bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
    }();
    return has;
}
#endif

// The walk built for every processor the build is for.
template <class W>
bool WalkAsBuilt(W& walker, const char* text, size_t available) {
#if defined(__x86_64__) && !defined(__POPCNT__)
    if (HasBitInstructions()) return WalkWithBitInstructions(walker, text, available);
#endif
    return walker.WalkBlocks(text, available);
}

template <class Offset, class Check>
bool Walker<Offset, Check>::Walk(const char* text, size_t available) {
#ifdef PROJECT1_AVX2_LINE_WALK
    if constexpr (Check::kNeeds == detail::MasksNeed::kAvx2)
        return WalkWithAvx2(*this, text, available);
    else
        return WalkAsBuilt(*this, text, available);
#else
    return WalkAsBuilt(*this, text, available);
#endif
}

// Runs `body` with the walker of the width asked for, writing into `starts`.
template <class Check, class Body>
void WithWalkerOf(LineStarts& starts, bool wide, size_t expectedLines, Body&& body) {
    if (wide) {
        Walker<uint64_t, Check> walker(starts, expectedLines);
        body(walker);
    } else {
        Walker<uint32_t, Check> walker(starts, expectedLines);
        body(walker);
    }
}

// Runs `body` with the walker for the kind, width and checks asked for. The
// choice is made once a list; the walk itself is all inline.
template <class Body>
void WithWalker(LineStarts& starts, LineWalk kind, bool wide, bool checked, size_t expectedLines, Body&& body) {
    starts.Reset(wide);
    using detail::MasksNeed;
#ifdef PROJECT1_AVX2_LINE_WALK
    if (kind == LineWalk::Avx2 && HasAvx2()) {
        if (checked)
            WithWalkerOf<detail::TextCheck<detail::Avx2CheckedMasks, MasksNeed::kAvx2>>(starts, wide, expectedLines,
                                                                                        body);
        else
            WithWalkerOf<detail::NoTextCheck<detail::Avx2LineMasks, MasksNeed::kAvx2>>(starts, wide, expectedLines,
                                                                                       body);
        return;
    }
#endif
#ifdef PROJECT1_VECTOR_LINE_WALK
    // The AVX2 walk asked for where it does not run: the same with SSE2.
    if (kind == LineWalk::Vector || kind == LineWalk::Avx2) {
        if (checked)
            WithWalkerOf<detail::TextCheck<detail::VectorCheckedMasks>>(starts, wide, expectedLines, body);
        else
            WithWalkerOf<detail::NoTextCheck<detail::VectorLineMasks>>(starts, wide, expectedLines, body);
        return;
    }
#else
    (void)kind;
#endif
    if (checked)
        WithWalkerOf<detail::TextCheck<detail::ScalarCheckedMasks>>(starts, wide, expectedLines, body);
    else
        WithWalkerOf<detail::NoTextCheck<detail::ScalarLineMasks>>(starts, wide, expectedLines, body);
}

// A guess at the lines of a text of `bytes`, for the table's first room: one
// for every four bytes (a two-letter syllable and its line end). A guess too
// low costs a growth, which moves no entries once the table is large.
size_t LinesGuess(size_t bytes) { return bytes / 4; }

void CheckLineCount(const LineStarts& starts) {
    if (starts.Count() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw EListError(Tr("SyllableList", "Too many lines for one list"));
}

// Closes the descriptor (and with it the shared lock) on every way out.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The first read looks at this much before room is made for the whole file,
// so a file that is mostly holes after an early NUL costs nothing; later
// reads go in pieces of the second size, each walked for its lines (and its
// NUL) at once, while it is still in the processor's cache.
constexpr size_t kFirstReadBytes = 64 * 1024;
constexpr size_t kReadPieceBytes = 256 * 1024;

// Makes room for `needed` bytes, keeping the `used` ones. All of the file's
// size at once where memory allows; else in doublings, since a NUL may end
// the text long before the file ends. Raises std::bad_alloc when even
// `needed` does not fit.
void MakeRoom(detail::Buffer& data, size_t used, size_t needed, size_t whole) {
    if (data.Room() >= needed) return;
    try {
        data.Reserve(whole, used);
        return;
    } catch (const std::bad_alloc&) {
    }
    data.Reserve(std::max(needed, std::min(whole, data.Room() * 2)), used);
}

// Reads the file's text and walks its lines as it comes: no further than
// `size`, the size it had when it was opened (a file that is being appended
// to is not followed), and no further than its first NUL, which ends the
// text anyway. Returns 0 or an errno value; running out of room raises
// std::bad_alloc.
template <class W>
int ReadText(int fd, size_t size, W& walker, detail::ListText* out, TextFindings* findings) {
    detail::Buffer data;
    size_t used = 0;
    while (used < size) {
        const size_t want = std::min(size - used, used == 0 ? kFirstReadBytes : kReadPieceBytes);
        if (data.Room() < used + want) {
            MakeRoom(data, used, used + want, used == 0 ? want : size);
            if (used > 0) {
                // Room for the lines too, at the first piece's rate, so that
                // a large list does not grow its table step by step.
                const double rate = static_cast<double>(walker.Lines()) / static_cast<double>(used);
                walker.Expect(
                    static_cast<size_t>(std::min(static_cast<double>(size), rate * 1.125 * static_cast<double>(size))));
            }
        }
        ssize_t n = ::read(fd, data.Data() + used, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;  // the file shrank meanwhile
        used += static_cast<size_t>(n);
        if (!walker.Walk(data.Data(), used)) break;  // a NUL: the text ends there
    }
    const size_t length = walker.Finish(data.Data(), used, findings);
    // Room much larger than the text (a NUL ended it early) goes back.
    if (data.Room() - length > length / 4 + 4096) data.Shrink(length);
    *out = detail::ListText(std::move(data), 0, length);
    return 0;
}

// The list's text and its line offsets did not fit in memory.
[[noreturn]] void ThrowTooLarge(const std::string& path, off_t size) {
    //: %1 the file, %2 its size in bytes.
    throw EFOpenError(Fill(Tr("SyllableList",
                              "Not enough memory to read file \"%1\" (%2 bytes). Use a shorter syllable list, or "
                              "close other programs and press LoadDic again."),
                           {path, static_cast<long long>(size)}));
}

}  // namespace

// --------------------------------------------------------------- the list

std::string_view TStringList::Get(int32_t index) const {
    if (index < 0 || index >= Count()) ThrowListIndexError(index);
    const size_t at = static_cast<size_t>(index);
    const uint64_t begin = starts_[at];
    uint64_t end = at + 1 < starts_.Count() ? starts_[at + 1] : text_.Size();
    const char* text = text_.Data();
    // Step back over the line end that closes this entry, if any.
    if (end > begin && (text[end - 1] == '\n' || text[end - 1] == '\r')) {
        bool crlf = text[end - 1] == '\n' && end - 1 > begin && text[end - 2] == '\r';
        end -= crlf ? 2 : 1;
    }
    return std::string_view(text + begin, end - begin);
}

void TStringList::Clear() {
    text_ = detail::ListText();
    starts_ = detail::LineStarts();
}

void TStringList::SetText(std::string text) {
    detail::ListFill::SetText(*this, std::move(text), detail::ListFill::DefaultWalk(), detail::ListFill::kWideFrom,
                              nullptr);
}

void TStringList::SetText(std::string text, TextFindings* findings) {
    detail::ListFill::SetText(*this, std::move(text), detail::ListFill::DefaultWalk(), detail::ListFill::kWideFrom,
                              findings);
}

void TStringList::SetText(ListBytes&& bytes, size_t from, size_t size, TextFindings* findings) {
    detail::ListFill::SetBytes(*this, std::move(bytes), from, size, detail::ListFill::DefaultWalk(),
                               detail::ListFill::kWideFrom, findings);
}

void TStringList::LoadFromFile(const std::string& path) { LoadFromFile(path, nullptr); }

void TStringList::LoadFromFile(const std::string& path, TextFindings* findings) {
    detail::ListFill::LoadFromFile(*this, path, detail::ListFill::DefaultWalk(), detail::ListFill::kWideFrom, findings);
}

size_t TStringList::MemoryUsed() const { return text_.BytesHeld() + starts_.BytesHeld(); }

// ------------------------------------------------------------ the choices

namespace detail {

bool ListFill::HasVectorWalk() {
#ifdef PROJECT1_VECTOR_LINE_WALK
    return true;
#else
    return false;
#endif
}

bool ListFill::HasAvx2Walk() {
#ifdef PROJECT1_AVX2_LINE_WALK
    return HasAvx2();
#else
    return false;
#endif
}

LineWalk ListFill::DefaultWalk() {
#if defined(PROJECT1_VECTOR_LINE_WALK) && !defined(PROJECT1_SCALAR_LINE_WALK)
    return HasAvx2Walk() ? LineWalk::Avx2 : LineWalk::Vector;
#else
    return LineWalk::Scalar;
#endif
}

void ListFill::SetText(TStringList& list, std::string text, LineWalk walk, uint64_t wideFrom, TextFindings* findings) {
    LineStarts starts;
    // 32-bit starts cannot hold a text of 4 GiB, whatever the threshold.
    const bool wide = text.size() >= std::min(wideFrom, kWideFrom);
    WithWalker(starts, walk, wide, findings != nullptr, LinesGuess(text.size()), [&](auto& walker) {
        walker.Walk(text.data(), text.size());
        text.resize(walker.Finish(text.data(), text.size(), findings));
    });
    CheckLineCount(starts);
    starts.ShrinkToFit();
    // Give back the text's growth slack only when it is large; a shrink copies.
    if (text.capacity() > text.size() + text.size() / 4 + 4096) text.shrink_to_fit();

    list.text_ = ListText(std::move(text));
    list.starts_ = std::move(starts);
}

bool ListFill::WideStarts(const TStringList& list) { return list.starts_.Wide(); }

void ListFill::SetBytes(TStringList& list, Buffer&& bytes, size_t from, size_t size, LineWalk walk, uint64_t wideFrom,
                        TextFindings* findings) {
    LineStarts starts;
    const bool wide = size >= std::min(wideFrom, kWideFrom);
    const char* text = bytes.Data() + from;
    size_t length = 0;
    WithWalker(starts, walk, wide, findings != nullptr, LinesGuess(size), [&](auto& walker) {
        walker.Walk(text, size);
        length = walker.Finish(text, size, findings);
    });
    CheckLineCount(starts);
    starts.ShrinkToFit();

    list.text_ = ListText(std::move(bytes), from, length);
    list.starts_ = std::move(starts);
}

void ListFill::LoadFromFile(TStringList& list, const std::string& path, LineWalk walk, uint64_t wideFrom,
                            TextFindings* findings) {
    // O_NONBLOCK keeps a FIFO of that name from hanging the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) ThrowFileOpenError(path, errno);
    FileHandle file(fd);

    struct stat info {};
    if (::fstat(fd, &info) != 0) ThrowFileOpenError(path, errno);
    if (S_ISDIR(info.st_mode)) ThrowFileOpenError(path, EISDIR);
    if (!S_ISREG(info.st_mode)) ThrowFileOpenError(path, EINVAL);

    // Readers share the file; a writer holding it exclusively keeps us out,
    // and while we hold it cooperating writers are kept out.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) ThrowFileOpenError(path, errno);

    // Both the text and its line offsets must fit; when they do not, the
    // list keeps what it had and the user learns which file was too large.
    const size_t size = static_cast<size_t>(info.st_size);
    try {
        ListText text;
        LineStarts starts;
        int err = 0;
        // The width is settled by the size at open, which bounds the text.
        WithWalker(starts, walk, size >= std::min(wideFrom, kWideFrom), findings != nullptr,
                   LinesGuess(std::min(size, kFirstReadBytes)),
                   [&](auto& walker) { err = ReadText(fd, size, walker, &text, findings); });
        if (err) ThrowFileOpenError(path, err);
        CheckLineCount(starts);
        starts.ShrinkToFit();

        list.text_ = std::move(text);
        list.starts_ = std::move(starts);
    } catch (const std::bad_alloc&) {
        ThrowTooLarge(path, info.st_size);
    } catch (const std::length_error&) {
        ThrowTooLarge(path, info.st_size);
    }
}

}  // namespace detail

}  // namespace platform
