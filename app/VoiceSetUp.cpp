// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/VoiceSetUp.h"

#include "app/TextOut.h"
#include "speech/VoiceChoice.h"
#include "speech/engine/SpeechEngine.h"

namespace app {

namespace {

// The voice asked for with --voice, else the one the window starts with.
const speech::VoiceRow& RequestedVoice(const std::vector<speech::VoiceRow>& voices,
                                       const CommandLineRequest& request) {
    if (request.voice.empty()) return speech::StartVoice(voices);
    try {
        return speech::FindVoice(voices, request.voice);
    } catch (const speech::EUnknownVoice& e) {
        // Retyped as EUsage, which RunCommandLine answers with kStatusUsage; other standard
        // exceptions end there in kStatusFailure.
        throw EUsage(std::string("--voice: ") + e.what());
    }
}

}  // namespace

void SetUpVoice(ChosenVoice& chosen, const CommandLineRequest& request) {
    chosen.voice.AutoConnect = false;
    chosen.voice.ConnectKind = SpeechLib::ckRunningOrNew;
    const std::vector<speech::VoiceRow> voices = speech::InstalledVoices(chosen.voice);
    // The row comes back by reference, so voices stays a named local that outlives both uses of
    // it, the token and the id.
    const speech::VoiceRow* row = &RequestedVoice(voices, request);
    chosen.voice.SetVoice(row->token.Get());
    chosen.voice.SetRate(request.speed);
    chosen.voice.SetVolume(request.volume);
    // Set last, so an exception in a step above leaves chosen.id unchanged.
    chosen.id = row->id;
}

// Works on a voice of its own, gone on return, that serves only to list the voices: the requested
// voice, speed and volume are not applied to it.
std::string VoiceLanguage(const CommandLineRequest& request) {
    RegisterSpeechEngine();
    SpeechLib::TSpVoice voice;
    voice.AutoConnect = false;
    voice.ConnectKind = SpeechLib::ckRunningOrNew;
    const std::vector<speech::VoiceRow> voices = speech::InstalledVoices(voice);
    return Utf16ToUtf8(RequestedVoice(voices, request).language);  // a language tag is ASCII
}

}  // namespace app
