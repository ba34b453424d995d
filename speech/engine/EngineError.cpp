// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/EngineError.h"

#include "platform/AnsiText.h"

namespace SpeechEngine {

// Pairs a failing status with its text: Fail records the description and hands hr back, so a
// caller can return both in one statement.
SpeechLib::HRESULT Fail(SpeechLib::HRESULT hr, std::u16string description) {
    SpeechLib::SetErrorInfo(std::move(description));
    return hr;
}

SpeechLib::HRESULT FailNullPointer(std::u16string_view what) {
    return Fail(SpeechLib::E_POINTER, u"No place was given for the " + std::u16string(what));
}

std::u16string SystemText(std::string_view narrow) { return platform::AnsiToWide(narrow); }

std::u16string Described(std::string_view translated, std::initializer_list<std::u16string_view> values) {
    // Widened before the filling, because the values are already UTF-16.
    return platform::Fill(platform::AnsiToWide(translated), values);
}

}  // namespace SpeechEngine
