// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one place where text changes encoding, on iconv: the locale's 8-bit
// text (AnsiText.h), the Unicode forms at the speech engine's edges
// (speech/engine/TextCodec.h) and a spelling dictionary's own 8-bit encoding
// (words/RealWordFilter.h) all go through ConvertText. What differs
// between them is only which encodings meet and how much of the input one
// replacement character stands for where iconv cannot go on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// iconv's names for UTF-16 and UTF-32 in this machine's byte order: the forms
// of char16_t, and of char32_t and wchar_t (four bytes wide here).
const char* NativeUtf16();
const char* NativeUtf32();

// Where iconv cannot go on (input that is not text in its encoding, or a
// character the target cannot hold), says how many code units of input one
// replacement character stands for. `at` is the first unit not converted,
// `left` how many are left (at least one), and `cutOff` says that they begin
// a sequence the input ends in the middle of. An answer outside 1 to `left`
// is taken as the nearest of the two.
template <class In>
using SkipRule = size_t (*)(const In* at, size_t left, bool cutOff);

// The rule for 8-bit and multibyte locale text: each byte iconv stops at is
// one character, and a sequence cut off at the end is one more.
size_t SkipByte(const char* at, size_t left, bool cutOff);

// Converts `text`, in the encoding named `from`, into `out`, in the encoding
// named `to` (whose code units are Out), with `replacement` for every stretch
// that `skip` passes over. False, and `out` empty, when iconv has no
// converter between the two; empty text converts to empty text either way.
// Converters are kept per thread, so any thread may convert.
template <class Out, class In>
bool ConvertText(std::basic_string_view<In> text, std::string_view from, std::string_view to, SkipRule<In> skip,
                 Out replacement, std::basic_string<Out>* out);

// For want of a converter: ASCII kept, every other unit replaced.
template <class Out, class In>
std::basic_string<Out> KeepAscii(std::basic_string_view<In> text, Out replacement) {
    std::basic_string<Out> out;
    out.reserve(text.size());
    for (In c : text) {
        const auto unit = static_cast<std::make_unsigned_t<In>>(c);
        out.push_back(unit < 0x80 ? static_cast<Out>(unit) : replacement);
    }
    return out;
}

// An encoding's name in one spelling, for telling whether two names mean one
// encoding: "UTF-8", "utf8" and "UTF_8" are all "UTF8".
std::string EncodingKey(std::string_view name);

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing beyond U+10FFFF. Text that is can be passed on as UTF-8
// without converting it.
bool IsWellFormedUtf8(std::string_view text);

// Where the first sequence that is not well-formed UTF-8 begins (a sequence
// cut off by the end of the text included); text.size() when there is none.
// For saying where text stops being UTF-8, as a line number.
size_t FirstMalformedUtf8(std::string_view text);

}  // namespace platform
