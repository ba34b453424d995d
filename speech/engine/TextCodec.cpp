// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/TextCodec.h"

#include <algorithm>
#include <cstdint>

#include "platform/TextConversion.h"

namespace SpeechEngine {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// A broken UTF-8 sequence is one replacement character: its lead byte and
// the continuation bytes after it, as far as they go up to the length the
// lead byte announces. A byte that cannot lead stands alone.
size_t SkipUtf8Sequence(const char* at, size_t left, bool) {
    const auto lead = static_cast<uint8_t>(at[0]);
    size_t length = 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    length = std::min(length, left);
    size_t taken = 1;
    while (taken < length && (static_cast<uint8_t>(at[taken]) & 0xC0) == 0x80) ++taken;
    return taken;
}

// In UTF-16 only a surrogate without its partner stops iconv: one unit.
size_t SkipUtf16Unit(const char16_t*, size_t, bool) { return 1; }

}  // namespace

std::wstring Utf16ToWide(std::u16string_view text) {
    static_assert(sizeof(wchar_t) == 4, "espeak-ng takes UTF-32 wchar_t on this platform");
    std::wstring out;
    if (!platform::ConvertText(text, platform::NativeUtf16(), platform::NativeUtf32(), &SkipUtf16Unit,
                               static_cast<wchar_t>(kReplacement), &out))
        out = platform::KeepAscii(text, static_cast<wchar_t>(kReplacement));
    std::replace(out.begin(), out.end(), L'\0', L' ');
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    if (!platform::ConvertText(text, "UTF-8", platform::NativeUtf16(), &SkipUtf8Sequence, kReplacement, &out))
        out = platform::KeepAscii(text, kReplacement);
    return out;
}

}  // namespace SpeechEngine
