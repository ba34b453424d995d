// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/TextOut.h"

#include <QString>

#include "platform/AnsiText.h"
#include "platform/TextConversion.h"

namespace app {

std::string AnsiToUtf8(std::string_view text) {
    // Looked up once, on the first call, so a locale changed later has no effect here.
    static const bool utf8Locale = platform::EncodingKey(platform::AnsiCodeSet()) == "UTF8";
    // Malformed bytes fail this check even under a UTF-8 locale and take the conversion through
    // UTF-16 below.
    if (utf8Locale && platform::IsWellFormedUtf8(text)) return std::string(text);
    return Utf16ToUtf8(platform::AnsiToWide(text));
}

std::string Utf16ToUtf8(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

}  // namespace app
