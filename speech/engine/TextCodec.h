// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Unicode conversions at the engine's edges: the speech objects speak UTF-16,
// espeak-ng takes wide characters and hands out UTF-8 names. Both go through
// the program's one converter (platform/TextConversion.h).
#pragma once

#include <string>
#include <string_view>

namespace SpeechEngine {

// UTF-16 to wchar_t (UTF-32 here): surrogate pairs are joined, a lone
// surrogate becomes U+FFFD, and NUL becomes a space so that the text handed
// to the synthesiser is not cut short at an embedded NUL.
std::wstring Utf16ToWide(std::u16string_view text);

// Each invalid or truncated sequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace SpeechEngine
