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

}  // namespace platform
