// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the syllable list's splitter against a byte-by-byte reading of the
// same line rules and against the walk it replaced: every kind of walk, with
// 32- and 64-bit line starts, and what the checked walk finds besides the
// lines against the same reading. Any difference aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/StringList.h"
#include "platform/StringListTesting.h"
#include "tests/support/LegacyStringList.h"
#include "tests/support/TextFindingsReference.h"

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

void Check(const platform::TStringList& list, const std::vector<std::string>& expected, size_t textSize,
           size_t startBytes) {
    if (list.Count() != static_cast<int32_t>(expected.size())) std::abort();
    for (int32_t i = 0; i < list.Count(); ++i)
        if (list[i] != expected[static_cast<size_t>(i)]) std::abort();
    if (list.MemoryUsed() > textSize + 4096 + startBytes * (expected.size() + 64)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::detail::LineWalk;
    using platform::detail::StringListTesting;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> expected = Reference(text);
    const platform::TextFindings findings = testsupport::ExpectedFindings(text);

    legacy::LegacyStringList old;
    old.SetText(text);
    if (old.Count() != static_cast<int32_t>(expected.size())) std::abort();
    for (int32_t i = 0; i < old.Count(); ++i)
        if (old[i] != expected[static_cast<size_t>(i)]) std::abort();

    platform::TStringList list;
    list.SetText(text);
    Check(list, expected, text.size(), 4);
    for (LineWalk walk : StringListTesting::EveryWalk()) {
        StringListTesting::SetText(list, text, walk);
        Check(list, expected, text.size(), 4);
        StringListTesting::SetText(list, text, walk, 0);  // 64-bit starts
        if (!StringListTesting::WideStarts(list)) std::abort();
        Check(list, expected, text.size(), 8);
        platform::TextFindings found;
        StringListTesting::SetText(list, text, walk, StringListTesting::kWideFrom, &found);
        Check(list, expected, text.size(), 4);
        if (!testsupport::SameFindings(found, findings)) std::abort();
    }
    return 0;
}
