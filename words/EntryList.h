// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Many short strings of letters (code points) in one block: each entry's
// letters one after another, and where each begins. A lexicon of a million
// and a half forms is then two allocations, not a million and a half, and
// takes a third of the memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace words {

class EntryList {
public:
    size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    std::u32string_view operator[](size_t i) const {
        return std::u32string_view(letters_).substr(starts_[i], starts_[i + 1] - starts_[i]);
    }
    // Raises std::length_error past 4 GiB letters.
    void Append(std::u32string_view entry) {
        if (letters_.size() + entry.size() >= UINT32_MAX) throw std::length_error("entry list too large");
        if (starts_.empty()) starts_.push_back(0);
        letters_.append(entry);
        starts_.push_back(static_cast<uint32_t>(letters_.size()));
    }
    // Puts every letter through `map`, which keeps each entry's length.
    void MapLetters(char32_t (*map)(char32_t)) {
        for (char32_t& c : letters_) c = map(c);
    }
    void ShrinkToFit() {
        letters_.shrink_to_fit();
        starts_.shrink_to_fit();
    }
    size_t MemoryBytes() const {
        return letters_.capacity() * sizeof(char32_t) + starts_.capacity() * sizeof(uint32_t);
    }

private:
    std::u32string letters_;
    std::vector<uint32_t> starts_;
};

}  // namespace words
