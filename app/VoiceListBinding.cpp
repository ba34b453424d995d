// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/VoiceListBinding.h"

#include "platform/Exceptions.h"

namespace app {

using SpeechLib::ComPtr;
using SpeechLib::ISpeechObjectTokens;
using SpeechLib::OleCheck;

VoiceToken VoiceEntries::TokenAt(int index) const {
    // The check comes before the cast, which would turn -1 into a huge size_t. With three entries,
    // 0 to 2 pass, while -1 and 3 raise.
    if (index < 0 || index >= Count()) platform::ThrowListIndexError(index);
    return tokens_[static_cast<size_t>(index)];
}

void FillVoiceList(SpeechLib::TSpVoice& voice, ComPtr<ISpeechObjectTokens>& voiceTokens, VoiceToken& currentToken,
                   const AppendVoiceEntry& append) {
    voice.SetEventInterests(SpeechLib::SVEAllEvents);
    voiceTokens = voice.GetVoices(u"", u"");
    int32_t count = 0;
    OleCheck(voiceTokens->get_Count(&count));
    for (int32_t i = 0; i < count; ++i) {
        VoiceToken token;
        OleCheck(voiceTokens->Item(i, token.Put()));
        // Set before the description is read, so a failure there leaves currentToken on this
        // voice. With no voices it keeps its earlier value.
        currentToken = token;
        std::u16string description;
        OleCheck(currentToken->GetDescription(0, &description));
        append(platform::WideToAnsi(description), currentToken);
    }
}

VoiceToken UseVoiceOfEntry(SpeechLib::TSpVoice& voice, const VoiceEntries& entries, int index) {
    // An exception here or from SetVoice returns nothing, so a caller assigning the result keeps
    // its old token, unlike with UseStartVoice.
    VoiceToken token = entries.TokenAt(index);
    voice.SetVoice(token.Get());
    return token;
}

void UseStartVoice(SpeechLib::TSpVoice& voice, const VoiceEntries& entries, int index, VoiceToken& currentToken) {
    currentToken = entries.TokenAt(index);
    voice.SetVoice(currentToken.Get());
}

}  // namespace app
