// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The voices GetVoices found, in the order they are offered.
#pragma once

#include <vector>

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/VoiceInfo.h"

namespace SpeechEngine {

class VoiceTokenList : public SpeechLib::ComObject<SpeechLib::ISpeechObjectTokens> {
public:
    explicit VoiceTokenList(std::vector<VoiceInfo> voices) : voices_(std::move(voices)) {}

    SpeechLib::HRESULT get_Count(int32_t* count) override;
    // A new token for the voice at index (0-based).
    SpeechLib::HRESULT Item(int32_t index, SpeechLib::ISpeechObjectToken** token) override;

private:
    std::vector<VoiceInfo> voices_;
};

}  // namespace SpeechEngine
