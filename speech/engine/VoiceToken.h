// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A voice as the speech objects hand it out: its identifier is its engine's
// ("zle/ru", espeak-ng's voice file), its description the voice's name and
// language; Info() says which engine speaks it (VoiceInfo::engine).
#pragma once

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/VoiceInfo.h"

namespace SpeechEngine {

class VoiceToken : public SpeechLib::ComObject<SpeechLib::ISpeechObjectToken> {
public:
    explicit VoiceToken(VoiceInfo info) : info_(std::move(info)) {}

    const VoiceInfo& Info() const { return info_; }

    // "Russian (ru)"; the name alone when the voice names no language.
    static std::u16string Describe(const VoiceInfo& info);

    SpeechLib::HRESULT get_Id(std::u16string* id) override;
    SpeechLib::HRESULT GetDescription(int32_t locale, std::u16string* description) override;

private:
    VoiceInfo info_;
};

}  // namespace SpeechEngine
