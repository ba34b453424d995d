// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An ordered list of 8-bit strings held in one buffer with offsets, so that a
// list of millions of short lines costs little more than the text itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TStringList {
public:
    int32_t Count() const { return static_cast<int32_t>(starts_.empty() ? 0 : starts_.size() - 1); }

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
    std::string text_;
    // starts_[i] is where entry i begins; the entry ends before the line end
    // (CR LF, LF, CR or none) that precedes starts_[i + 1]. Entries never hold
    // CR or LF, so the line end can be read back from the text. The last
    // value is the end sentinel; an empty list holds no values at all.
    std::vector<uint64_t> starts_;
};

}  // namespace platform
