// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The order voices are offered in: the user's language first, so the default
// voice speaks it, then everything else as the engine lists it. The face's
// OrderedVoices puts every engine's voices in this order, one engine after
// another.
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

}  // namespace SpeechEngine
