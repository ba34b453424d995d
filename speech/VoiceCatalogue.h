// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The voice list and the speaking voice, kept in step.
#pragma once

#include <functional>
#include <vector>

#include "platform/AnsiText.h"
#include "speech/SpeechLib_TLB.h"

namespace speech {

using SpeechLib::ComPtr;
using SpeechLib::ISpeechObjectToken;
using SpeechLib::ISpeechObjectTokens;

// The tokens of the voice list's entries, one counted reference each, in the
// list's order.
class VoiceEntries {
public:
    void Add(ComPtr<ISpeechObjectToken> token) { tokens_.push_back(std::move(token)); }
    int Count() const { return static_cast<int>(tokens_.size()); }
    // Raises "List index out of bounds (%d)" for an index with no entry (-1 included).
    ComPtr<ISpeechObjectToken> TokenAt(int index) const;
    void Clear() { tokens_.clear(); }

private:
    std::vector<ComPtr<ISpeechObjectToken>> tokens_;
};

using AppendVoiceEntry = std::function<void(const platform::AnsiString& caption, ComPtr<ISpeechObjectToken> token)>;

// Asks the voice for all its events (the first use, which connects it), then
// hands every installed voice, in the engine's order, to append with its
// description as 8-bit text. voiceTokens ends up holding the collection and
// currentToken the last token taken.
void ListVoices(SpeechLib::TSpVoice& voice, ComPtr<ISpeechObjectTokens>& voiceTokens,
                ComPtr<ISpeechObjectToken>& currentToken, const AppendVoiceEntry& append);

// Makes the voice of entry `index` the speaking voice and returns its token.
// With no such entry the voice stays as it was.
ComPtr<ISpeechObjectToken> UseVoiceOfEntry(SpeechLib::TSpVoice& voice, const VoiceEntries& entries, int index);

// Start-up's last voice step: currentToken := the token of entry `index`,
// then that token becomes the speaking voice, in this order, so a voice the
// engine refuses still leaves currentToken holding the selected entry's
// token. With no such entry neither changes.
void UseStartVoice(SpeechLib::TSpVoice& voice, const VoiceEntries& entries, int index,
                   ComPtr<ISpeechObjectToken>& currentToken);

}  // namespace speech
