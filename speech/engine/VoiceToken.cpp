// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/VoiceToken.h"

#include "speech/engine/EngineError.h"
#include "speech/engine/TextCodec.h"

namespace SpeechEngine {

std::u16string VoiceToken::Describe(const VoiceInfo& info) {
    std::u16string text = Utf8ToUtf16(info.name.empty() ? info.identifier : info.name);
    if (!info.languages.empty()) text += u" (" + Utf8ToUtf16(info.languages.front()) + u")";
    return text;
}

SpeechLib::HRESULT VoiceToken::get_Id(std::u16string* id) {
    if (!id) return FailNullPointer(u"voice identifier");
    *id = Utf8ToUtf16(info_.identifier);
    return SpeechLib::S_OK;
}

// There is one description whatever the locale asked for: espeak-ng names its
// voices in English only.
SpeechLib::HRESULT VoiceToken::GetDescription(int32_t, std::u16string* description) {
    if (!description) return FailNullPointer(u"voice description");
    *description = Describe(info_);
    return SpeechLib::S_OK;
}

}  // namespace SpeechEngine
