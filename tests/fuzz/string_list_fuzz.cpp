// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the syllable list's splitter against a byte-by-byte reading of the
// same line rules; any difference aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/StringList.h"

namespace {

std::vector<std::string> Reference(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    size_t i = 0;
    bool pending = false;  // something since the last line end
    for (; i < text.size() && text[i] != '\0'; ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            pending = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current.push_back(c);
            pending = true;
        }
    }
    if (pending) lines.push_back(current);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    platform::TStringList list;
    list.SetText(text);
    std::vector<std::string> expected = Reference(text);
    if (list.Count() != static_cast<int32_t>(expected.size())) std::abort();
    for (int32_t i = 0; i < list.Count(); ++i)
        if (list[i] != expected[static_cast<size_t>(i)]) std::abort();
    if (list.MemoryUsed() > text.size() + 4096 + 16 * (expected.size() + 1)) std::abort();
    return 0;
}
