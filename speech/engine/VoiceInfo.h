// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the engine knows of one installed espeak-ng voice.
#pragma once

#include <string>
#include <vector>

namespace SpeechEngine {

struct VoiceInfo {
    std::string identifier;              // file name under espeak-ng-data/voices, e.g. "zle/ru"
    std::string name;                    // e.g. "Russian" (UTF-8)
    std::vector<std::string> languages;  // most preferred first, e.g. {"ru"}

    friend bool operator==(const VoiceInfo&, const VoiceInfo&) = default;
};

}  // namespace SpeechEngine
