// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's voice list (cbVoicesRu) bound to its speaking voice: the list
// filled with the installed voices, each entry's token, an entry's voice
// made the speaking one.
#pragma once

#include <functional>
#include <vector>

#include "platform/AnsiText.h"
#include "speech/SpeechLib_TLB.h"

namespace app {

using VoiceToken = SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken>;

// The tokens of the voice list's entries, one counted reference each, in the
// list's order.
class VoiceEntries {
public:
    void Add(VoiceToken token) { tokens_.push_back(std::move(token)); }
    int Count() const { return static_cast<int>(tokens_.size()); }
    // Raises "List index out of bounds (%d)" for an index with no entry (-1 included).
    VoiceToken TokenAt(int index) const;
    void Clear() { tokens_.clear(); }

private:
    std::vector<VoiceToken> tokens_;
};

using AppendVoiceEntry = std::function<void(const platform::AnsiString& caption, VoiceToken token)>;

// Start-up's listing: asks the voice for all its events (the first use,
// which connects it), then hands every installed voice, in the engine's
// order, to append with its description as 8-bit text, the list's caption.
// voiceTokens ends up holding the collection and currentToken the last token
// taken.
void FillVoiceList(SpeechLib::TSpVoice& voice, SpeechLib::ComPtr<SpeechLib::ISpeechObjectTokens>& voiceTokens,
                   VoiceToken& currentToken, const AppendVoiceEntry& append);

// Makes the voice of entry `index` the speaking voice and returns its token.
// With no such entry the voice stays as it was.
VoiceToken UseVoiceOfEntry(SpeechLib::TSpVoice& voice, const VoiceEntries& entries, int index);

// Start-up's last voice step: currentToken := the token of entry `index`,
// then that token becomes the speaking voice, in this order, so a voice the
// engine refuses still leaves currentToken holding the selected entry's
// token. With no such entry neither changes.
void UseStartVoice(SpeechLib::TSpVoice& voice, const VoiceEntries& entries, int index, VoiceToken& currentToken);

}  // namespace app
