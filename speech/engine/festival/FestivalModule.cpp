// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/festival/FestivalModule.h"

#include <cstring>

#include "speech/engine/festival/FestivalEngine.h"

// Gives the program that opens the module this process's one engine, or null unless both carry
// exactly the same version text.
extern "C" __attribute__((visibility("default"))) SpeechEngine::Engine* Project1FestivalEngine(
    const char* programVersion) {
    // The caller casts dlsym's untyped result, so only this check catches a signature that drifts.
    static_assert(std::is_same_v<decltype(&Project1FestivalEngine), SpeechEngine::FestivalModuleEntry>);
    if (!programVersion || std::strcmp(programVersion, PROJECT1_VERSION) != 0) return nullptr;
    return &SpeechEngine::FestivalEngine::Instance();
}
