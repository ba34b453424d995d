// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the engines know of one installed voice, and which engine it is.
#pragma once

#include <string>
#include <vector>

namespace SpeechEngine {

struct VoiceInfo {
    std::string identifier;              // the engine's own, e.g. espeak-ng's voice file "zle/ru"
    std::string name;                    // e.g. "Russian" (UTF-8)
    std::vector<std::string> languages;  // most preferred first, e.g. {"ru"}
    std::string engine;                  // the engine that speaks it (Engine::Name); empty: the first

    friend bool operator==(const VoiceInfo&, const VoiceInfo&) = default;
};

}  // namespace SpeechEngine
