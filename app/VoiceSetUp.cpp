// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/VoiceSetUp.h"

#include "speech/VoiceChoice.h"

namespace app {

void SetUpVoice(ChosenVoice& chosen, const CommandLineRequest& request) {
    chosen.voice.AutoConnect = false;
    chosen.voice.ConnectKind = SpeechLib::ckRunningOrNew;
    const std::vector<speech::VoiceRow> voices = speech::InstalledVoices(chosen.voice);
    const speech::VoiceRow* row = nullptr;
    if (request.voice.empty()) {
        row = &speech::StartVoice(voices);
    } else {
        try {
            row = &speech::FindVoice(voices, request.voice);
        } catch (const speech::EUnknownVoice& e) {
            throw EUsage(std::string("--voice: ") + e.what());
        }
    }
    chosen.voice.SetVoice(row->token.Get());
    chosen.voice.SetRate(request.speed);
    chosen.voice.SetVolume(request.volume);
    chosen.id = row->id;
}

}  // namespace app
