// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The face's process-wide switches, the same for every engine.

#include "speech/engine/SpeechEngine.h"

#include "speech/engine/Voice.h"
#include "speech/engine/WaveFile.h"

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

double SynthesisCpuSeconds() {
    double seconds = 0;
    for (SpeechEngine::Engine* engine : SpeechEngine::InstalledEngines()) seconds += engine->SynthesisCpuSeconds();
    return seconds;
}

std::string SynthesizerVersion() { return SpeechEngine::InstalledEngines().front()->Version(); }
