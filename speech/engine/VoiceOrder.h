// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The order voices are offered in: the user's language first, so the default
// voice speaks it, then everything else as espeak-ng lists it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "speech/engine/VoiceInfo.h"

namespace SpeechEngine {

// True when one of the voice's languages is `language` or a dialect of it
// ("ru" matches "ru" and "ru-lv").
bool SpeaksLanguage(const VoiceInfo& voice, std::string_view language);

// Stable: within each group the order is the one given.
std::vector<VoiceInfo> OrderForLanguage(std::vector<VoiceInfo> voices, std::string_view language);

// The installed voices in that order for UserLanguage(). On failure, *error
// holds espeak-ng's reason (narrow text).
bool OrderedVoices(std::vector<VoiceInfo>* voices, std::string* error);

}  // namespace SpeechEngine
