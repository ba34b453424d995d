// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An ordered list of 8-bit strings held in one buffer with offsets, so that a
// list of millions of short lines costs little more than the text itself:
// each entry's start takes 4 bytes (8 in a text of 4 GiB or more).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

namespace detail {

struct StringListTesting;

// Where each entry begins, 32 or 64 bits wide. Large tables live in memory
// mapped for them alone, so they grow and shrink without being copied.
class LineStarts {
public:
    LineStarts() = default;
    LineStarts(const LineStarts& other);
    LineStarts& operator=(const LineStarts& other);
    LineStarts(LineStarts&& other) noexcept;
    LineStarts& operator=(LineStarts&& other) noexcept;
    ~LineStarts();

    size_t Count() const { return count_; }
    bool Wide() const { return wide_; }
    uint64_t operator[](size_t index) const {
        return wide_ ? static_cast<const uint64_t*>(data_)[index] : static_cast<const uint32_t*>(data_)[index];
    }
    // Bytes held, as allocated (a mapped table is counted in whole pages).
    size_t BytesHeld() const;

    // For the line walk: empties the table and sets its width.
    void Reset(bool wide);
    // Makes room for `entries` in all; raises std::bad_alloc when it cannot.
    void Reserve(size_t entries);
    size_t Room() const { return room_; }
    void* Data() { return data_; }
    void SetCount(size_t count) { count_ = count; }
    // Gives back the room past the entries.
    void ShrinkToFit();

private:
    void Resize(size_t bytes);
    void Release() noexcept;

    void* data_ = nullptr;
    size_t room_ = 0;  // entries there is room for
    size_t count_ = 0;
    bool wide_ = false;
    bool mapped_ = false;
};

}  // namespace detail

class TStringList {
public:
    int32_t Count() const { return static_cast<int32_t>(starts_.Count()); }

    // Raises "List index out of bounds (%d)" for an index outside the list.
    std::string_view Get(int32_t index) const;
    std::string_view operator[](int32_t index) const { return Get(index); }

    void Clear();

    // Replaces the contents with the lines of text: a line ends at CR LF, LF
    // or CR; the last line counts without an end mark; an end mark at the very
    // end adds no empty entry; a NUL ends the text. Nothing is trimmed.
    void SetText(std::string text);

    // Reads the file (shared lock: writers are refused where the system can)
    // up to its first NUL, and no further than the size it had when opened,
    // and replaces the contents. On failure raises EFOpenError and the list
    // keeps what it had: "Cannot open file "%s". %s" when it cannot be opened
    // or read, or a message naming it when it is too large for memory.
    void LoadFromFile(const std::string& path);

    // Bytes held: the text plus the offsets.
    size_t MemoryUsed() const;

private:
    friend struct detail::StringListTesting;

    std::string text_;
    // starts_[i] is where entry i begins; the entry ends before the line end
    // (CR LF, LF, CR or none) that precedes starts_[i + 1], the last one
    // before the end of the text. Entries never hold CR or LF, so the line
    // end can be read back from the text.
    detail::LineStarts starts_;
};

}  // namespace platform
