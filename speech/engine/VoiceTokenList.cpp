// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/VoiceTokenList.h"

#include <string>

#include "speech/engine/EngineError.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/VoiceToken.h"

namespace SpeechEngine {

// Hands out the stored voices by count and by index, with a fresh token made on each Item call
// that succeeds.
SpeechLib::HRESULT VoiceTokenList::get_Count(int32_t* count) {
    if (!count) return FailNullPointer(u"voice count");
    *count = static_cast<int32_t>(voices_.size());
    return SpeechLib::S_OK;
}

SpeechLib::HRESULT VoiceTokenList::Item(int32_t index, SpeechLib::ISpeechObjectToken** token) {
    if (!token) return FailNullPointer(u"voice token");
    *token = nullptr;
    // With 3 voices, 0 to 2 pass and 3 fails; an empty list refuses every index.
    if (index < 0 || static_cast<size_t>(index) >= voices_.size()) {
        const std::string text = "Voice index " + std::to_string(index) + " is out of range (there are " +
                                 std::to_string(voices_.size()) + " voices)";
        return Fail(SpeechLib::SPERR_NO_MORE_ITEMS, Utf8ToUtf16(text));
    }
    // Detach passes the new token's reference to the caller; *token stays null if making it
    // throws.
    return Guarded([&] {
        *token = SpeechLib::MakeCom<VoiceToken>(voices_[index]).Detach();
        return SpeechLib::S_OK;
    });
}

}  // namespace SpeechEngine
