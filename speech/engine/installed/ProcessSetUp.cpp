// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The face's process-wide set-up: the speech objects made known to the
// object table, the engines warmed up for the window's first list of voices,
// and the switches a program turns for the whole process, the same for every
// engine.

#include <cstdlib>

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/EngineError.h"
#include "speech/engine/FileStream.h"
#include "speech/engine/SpeechEngine.h"
#include "speech/engine/Voice.h"
#include "speech/engine/WaveFile.h"

namespace {

template <class T>
SpeechLib::HRESULT Create(const SpeechLib::GUID& iid, void** out) {
    if (!out) return SpeechEngine::FailNullPointer(u"new object");
    *out = nullptr;
    return SpeechEngine::Guarded([&] { return SpeechLib::MakeCom<T>()->QueryInterface(iid, out); });
}

}  // namespace

void RegisterSpeechEngine() {
    SpeechLib::CoRegisterClass(SpeechLib::CLASS_SpVoice, &Create<SpeechEngine::Voice>);
    SpeechLib::CoRegisterClass(SpeechLib::CLASS_SpFileStream, &Create<SpeechEngine::FileStream>);
    // The window lists the voices as it starts; have them read meanwhile.
    for (SpeechEngine::Engine* engine : SpeechEngine::InstalledEngines()) engine->WarmUp();
}

void ShowBusyWhileAVoiceLoads(void (*busy)(bool loading)) { SpeechEngine::Voice::ShowBusyWhileLoading(busy); }

void SyncEachRecordingFile(bool sync) { SpeechEngine::WaveFile::SetSyncEachFile(sync); }

void WriteRecordingFilesUnderTheirNames(bool direct) { SpeechEngine::WaveFile::SetWriteUnderTheName(direct); }

void SpeakEachWordAfresh() {
    for (SpeechEngine::Engine* engine : SpeechEngine::InstalledEngines()) engine->SpeakEachWordAfresh(true);
    SpeechEngine::Voice::PrepareSoundOutputAhead(false);
}

bool EachWordStillAfresh() {
    for (SpeechEngine::Engine* engine : SpeechEngine::InstalledEngines())
        if (!engine->EachWordStillAfresh()) return false;
    return true;
}

void PlayNoSoundInThisProcess() {
    SpeechEngine::Voice::PrepareSoundOutputAhead(false);
    // A server address that refuses at once without a look at the file
    // system: /dev/null is always there and is never a socket.
    ::setenv("PULSE_SERVER", "unix:/dev/null", 1);
}

double SynthesisCpuSeconds() {
    double seconds = 0;
    for (SpeechEngine::Engine* engine : SpeechEngine::InstalledEngines()) seconds += engine->SynthesisCpuSeconds();
    return seconds;
}

std::string SynthesizerVersion() { return SpeechEngine::InstalledEngines().front()->Version(); }

// The engine that lists the voice (its variant aside): its voices are read,
// nothing is started.
std::string SynthesizerVersion(const std::string& voiceId) {
    for (SpeechEngine::Engine* engine : SpeechEngine::InstalledEngines()) {
        std::vector<SpeechEngine::VoiceInfo> voices;
        std::string reason;
        if (engine->Voices(&voices, &reason) != SpeechEngine::Status::Ok) continue;
        for (const SpeechEngine::VoiceInfo& voice : voices)
            if (voice.identifier == SpeechEngine::PlainVoiceId(voiceId)) return engine->Version();
    }
    return SynthesizerVersion();
}
