// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the user is told of espeak-ng itself: where its data is and which
// package brings it. In the user's language (platform::Tr, context "Speech").
#pragma once

#include <string>
#include <string_view>

namespace SpeechEngine {

// The package that holds espeak-ng's data, named in the remedy.
inline constexpr std::string_view kEspeakDataPackage = "espeak-ng-data";

// espeak-ng could not read its data from `folder` (empty: none was known).
std::u16string EngineDataMessage(std::string_view folder, std::string_view reason);

// espeak-ng started and lists no voice.
std::u16string NoEspeakVoicesMessage();

}  // namespace SpeechEngine
