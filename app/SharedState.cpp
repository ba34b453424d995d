// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SharedState.h"

// Defines the one shared instance and empties its strings and voice references at module end;
// Syllables and RecordingStream are not touched.
SharedState State;

void ReleaseSharedState() {
    State.CurrentWord.clear();
    State.CurrentWordSource = {};
    State.SyllablesPath.clear();
    State.DictionaryPath.clear();
    State.ProgramDir.clear();
    State.CurrentVoiceToken.Reset();
    State.VoiceTokens.Reset();
}
