// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// 8-bit text in the locale's narrow encoding (the program's "ANSI" text:
// UTF-8 on most desktops, CP1251 under a ru_RU.CP1251 locale; UTF-8 under the
// C or POSIX locale, as Qt does), and its conversions at the program's edges,
// made by the program's one converter (TextConversion.h).
#pragma once

#include <string>
#include <string_view>

class QString;

namespace platform {

using AnsiString = std::string;

// Name of the narrow encoding in force for LC_CTYPE, as iconv knows it.
std::string AnsiCodeSet();

// Invalid or incomplete byte sequences become U+FFFD.
std::u16string AnsiToWide(std::string_view text);

// Characters the narrow encoding cannot hold (and lone surrogates) become '?'.
AnsiString WideToAnsi(std::u16string_view text);

// Upper-cases by the locale's rules (Cyrillic included); bytes that are not
// valid text stay as they are.
AnsiString AnsiUpperCase(std::string_view text);

// The same two conversions with the toolkit's strings: AnsiToWide into a
// QString, WideToAnsi out of one.
QString AnsiToQString(std::string_view text);
AnsiString QStringToAnsi(const QString& text);

// Text handed to other programs (words printed, a set's words.tsv and
// set.json, voice names) is UTF-8 whatever the locale's encoding, so that a
// script reads the same bytes under any locale; messages to a person stay in
// the locale's encoding.

// The locale's 8-bit text as UTF-8; bytes that are not text in the locale's
// encoding become U+FFFD. Under a UTF-8 locale, text that is well-formed
// UTF-8 already is returned as it is, with no conversion.
std::string AnsiToUtf8(std::string_view text);

// UTF-16 as UTF-8; a lone surrogate becomes '?'.
std::string WideToUtf8(std::u16string_view text);

}  // namespace platform
