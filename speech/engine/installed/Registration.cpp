// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The speech objects made known to the object table, and the engines warmed
// up for the window's first list of voices.

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/EngineError.h"
#include "speech/engine/FileStream.h"
#include "speech/engine/SpeechEngine.h"
#include "speech/engine/Voice.h"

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
