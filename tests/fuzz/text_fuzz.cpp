// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the 8-bit text conversions under UTF-8 and CP1251 locales, and the
// speech engine's UTF-8 and UTF-16 conversions: nothing may crash, what they
// give is well-formed, and under UTF-8 decoding what was encoded gives the
// same text.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/AnsiText.h"
#include "speech/engine/TextCodec.h"

namespace {

bool IsHigh(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// No lone surrogate.
bool WellFormed(const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsLow(text[i])) return false;
        if (IsHigh(text[i]) && !(i + 1 < text.size() && IsLow(text[++i]))) return false;
    }
    return true;
}

// What the synthesiser is handed: code points only, no NUL, one for each
// character of the UTF-16 it came from.
bool WideFor(const std::wstring& wide, const std::u16string& units) {
    size_t pairs = 0;
    for (size_t i = 0; i + 1 < units.size(); ++i)
        if (IsHigh(units[i]) && IsLow(units[i + 1])) ++pairs, ++i;
    if (wide.size() != units.size() - pairs) return false;
    for (wchar_t c : wide)
        if (c == 0 || IsHigh(c) || IsLow(c) || static_cast<char32_t>(c) > 0x10FFFF) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* locale = (data[0] & 1) ? "ru_RU.CP1251" : "C.UTF-8";
    if (!std::setlocale(LC_ALL, locale)) return 0;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    std::u16string wide = platform::AnsiToWide(bytes);
    std::string back = platform::WideToAnsi(wide);
    std::string upper = platform::AnsiUpperCase(bytes);
    (void)upper;

    // The same bytes read as UTF-16 (lone surrogates included).
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    std::string narrowed = platform::WideToAnsi(units);
    (void)platform::AnsiToWide(narrowed);

    if (!(data[0] & 1) && platform::AnsiToWide(back) != wide) std::abort();

    const std::u16string fromUtf8 = SpeechEngine::Utf8ToUtf16(bytes);
    if (!WellFormed(fromUtf8) || !WideFor(SpeechEngine::Utf16ToWide(fromUtf8), fromUtf8)) std::abort();
    if (!WideFor(SpeechEngine::Utf16ToWide(units), units)) std::abort();
    if (!(data[0] & 1) && SpeechEngine::Utf8ToUtf16(back) != wide) std::abort();
    return 0;
}
