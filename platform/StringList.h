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

#include "platform/TextFindings.h"

namespace platform {

namespace detail {

struct ListFill;

// Bytes in one piece. Small pieces come from the heap; large ones are mapped
// for themselves, page-aligned, and grow and shrink in place or by moving
// page tables, never by copying what they hold.
class Buffer {
public:
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    Buffer(Buffer&& other) noexcept;
    Buffer& operator=(Buffer&& other) noexcept;
    ~Buffer() { Release(); }

    char* Data() const { return data_; }
    size_t Room() const { return room_; }
    // Bytes held, as allocated (a mapped piece is counted in whole pages).
    size_t BytesHeld() const;

    // Makes room for `bytes` in all, keeping the first `keep`; raises
    // std::bad_alloc when it cannot, and then stays as it was.
    void Reserve(size_t bytes, size_t keep);
    // Gives back the room past the first `bytes`.
    void Shrink(size_t bytes);
    // A copy of the first `bytes` of `other`.
    void CopyFrom(const Buffer& other, size_t bytes);
    void Release() noexcept;

private:
    char* data_ = nullptr;
    size_t room_ = 0;
    bool mapped_ = false;
};

// The list's text: a string handed to SetText is kept as it is; a file is
// read into a Buffer, which needs no zero-filling before a read and, being
// page-aligned, takes the system's copy at full speed.
class ListText {
public:
    ListText() = default;
    explicit ListText(std::string text) : string_(std::move(text)) {}
    // The text is the `size` bytes from `from` on.
    ListText(Buffer buffer, size_t from, size_t size)
        : buffer_(std::move(buffer)), from_(from), size_(size), inBuffer_(true) {}
    ListText(const ListText& other);
    ListText& operator=(const ListText& other);
    ListText(ListText&& other) noexcept;
    ListText& operator=(ListText&& other) noexcept;

    const char* Data() const { return inBuffer_ ? buffer_.Data() + from_ : string_.data(); }
    size_t Size() const { return inBuffer_ ? size_ : string_.size(); }
    size_t BytesHeld() const { return inBuffer_ ? buffer_.BytesHeld() : string_.capacity(); }

private:
    std::string string_;
    Buffer buffer_;
    size_t from_ = 0;
    size_t size_ = 0;
    bool inBuffer_ = false;
};

// Where each entry begins, 32 or 64 bits wide.
class LineStarts {
public:
    LineStarts() = default;
    LineStarts(const LineStarts& other);
    LineStarts& operator=(const LineStarts& other);
    LineStarts(LineStarts&& other) noexcept;
    LineStarts& operator=(LineStarts&& other) noexcept;

    size_t Count() const { return count_; }
    bool Wide() const { return wide_; }
    uint64_t operator[](size_t index) const {
        const char* data = buffer_.Data();
        return wide_ ? reinterpret_cast<const uint64_t*>(data)[index] : reinterpret_cast<const uint32_t*>(data)[index];
    }
    size_t BytesHeld() const { return buffer_.BytesHeld(); }

    // For the line walk: empties the table and sets its width.
    void Reset(bool wide);
    // Makes room for `entries` in all; raises std::bad_alloc when it cannot.
    void Reserve(size_t entries);
    size_t Room() const { return buffer_.Room() / Width(); }
    void* Data() { return buffer_.Data(); }
    void SetCount(size_t count) { count_ = count; }
    // Gives back the room past the entries.
    void ShrinkToFit() { buffer_.Shrink(count_ * Width()); }

private:
    size_t Width() const { return wide_ ? 8 : 4; }

    Buffer buffer_;
    size_t count_ = 0;
    bool wide_ = false;
};

}  // namespace detail

// Bytes read for a list, in memory that needs no zero-filling before a read
// (see SetText).
using ListBytes = detail::Buffer;

class TStringList {
public:
    // Entries in the list.
    int32_t Count() const { return static_cast<int32_t>(starts_.Count()); }

    // Raises "List index out of bounds (%d)" for an index outside the list.
    std::string_view Get(int32_t index) const;
    std::string_view operator[](int32_t index) const { return Get(index); }

    // Empties the list.
    void Clear();

    // Replaces the contents with the lines of text: a line ends at CR LF, LF
    // or CR; the last line counts without an end mark; an end mark at the very
    // end adds no empty entry; a NUL ends the text. Nothing is trimmed.
    void SetText(std::string text);
    // The same with the `size` bytes of `bytes` from `from` on (passing over
    // what comes before, such as a byte-order mark, without moving the
    // rest), and `findings` filled in by the same walk. The bytes are taken
    // only once the walk is done: where it fails, they stay with the caller.
    void SetText(ListBytes&& bytes, size_t from, size_t size, TextFindings* findings);
    // SetText(text), with `findings` filled in by the same walk.
    void SetText(std::string text, TextFindings* findings);

    // Reads the file (shared lock: writers are refused where the system can)
    // up to its first NUL, and no further than the size it had when opened,
    // and replaces the contents. On failure raises EFOpenError and the list
    // keeps what it had: "Cannot open file "%s". %s" when it cannot be opened
    // or read, or a message naming it when it is too large for memory.
    void LoadFromFile(const std::string& path);
    // The same, with `findings` filled in by the walk that finds the lines.
    void LoadFromFile(const std::string& path, TextFindings* findings);

    // The text the entries are taken from (up to its first NUL).
    std::string_view Text() const { return std::string_view(text_.Data(), text_.Size()); }

    // Bytes held: the text plus the offsets.
    size_t MemoryUsed() const;

private:
    friend struct detail::ListFill;

    detail::ListText text_;
    // starts_[i] is where entry i begins; the entry ends before the line end
    // (CR LF, LF, CR or none) that precedes starts_[i + 1], the last one
    // before the end of the text. Entries never hold CR or LF, so the line
    // end can be read back from the text.
    detail::LineStarts starts_;
};

}  // namespace platform
