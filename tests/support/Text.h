// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text as the engine tests write and read it: UTF-8 literals as the engine's
// UTF-16, UTF-16 shown in a failure message, and the description the last
// failure left.
#pragma once

#include <string>
#include <string_view>

#include "speech/ComBase.h"
#include "speech/engine/TextCodec.h"

namespace testsupport {

inline std::u16string U(std::string_view utf8) { return SpeechEngine::Utf8ToUtf16(utf8); }

// For messages and identifiers: ASCII kept, anything else shown as '?'.
inline std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// The description the last failure left (and clears it).
inline std::u16string ErrorText() {
    std::u16string text;
    SpeechLib::TakeErrorInfo(&text);
    return text;
}

}  // namespace testsupport
