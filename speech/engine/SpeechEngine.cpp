// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/SpeechEngine.h"

#include <cstdlib>

#include <espeak-ng/speak_lib.h>

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/EngineError.h"
#include "speech/engine/Espeak.h"
#include "speech/engine/FileStream.h"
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
    SpeechEngine::Espeak::Instance().WarmUp();
}

void SyncEachRecordingFile(bool sync) { SpeechEngine::WaveFile::SetSyncEachFile(sync); }

void WriteRecordingFilesUnderTheirNames(bool direct) { SpeechEngine::WaveFile::SetWriteUnderTheName(direct); }

void SpeakEachWordAfresh() {
    SpeechEngine::Espeak::Instance().SpeakEachUtteranceAfresh(true);
    SpeechEngine::Voice::PrepareSoundOutputAhead(false);
}

void PlayNoSoundInThisProcess() {
    SpeechEngine::Voice::PrepareSoundOutputAhead(false);
    // A server address that refuses at once without a look at the file
    // system: /dev/null is always there and is never a socket.
    ::setenv("PULSE_SERVER", "unix:/dev/null", 1);
}

bool WordsStillAfresh() { return SpeechEngine::Espeak::Instance().StillAfresh(); }

double SynthesisCpuSeconds() { return SpeechEngine::Espeak::Instance().SynthesisCpuSeconds(); }

std::string SynthesizerVersion() {
    const char* version = espeak_Info(nullptr);
    return std::string("espeak-ng ") + (version ? version : "unknown");
}
