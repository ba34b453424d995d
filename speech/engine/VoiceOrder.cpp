// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/VoiceOrder.h"

#include <algorithm>

#include "speech/engine/Espeak.h"
#include "speech/engine/UserLanguage.h"

namespace SpeechEngine {

bool SpeaksLanguage(const VoiceInfo& voice, std::string_view language) {
    if (language.empty()) return false;
    return std::any_of(voice.languages.begin(), voice.languages.end(), [&](const std::string& l) {
        return l == language || (l.size() > language.size() && l.starts_with(language) && l[language.size()] == '-');
    });
}

std::vector<VoiceInfo> OrderForLanguage(std::vector<VoiceInfo> voices, std::string_view language) {
    std::stable_partition(voices.begin(), voices.end(),
                          [&](const VoiceInfo& v) { return SpeaksLanguage(v, language); });
    return voices;
}

bool OrderedVoices(std::vector<VoiceInfo>* voices, std::string* error) {
    std::vector<VoiceInfo> installed;
    if (!Espeak::Instance().Voices(&installed, error)) return false;
    *voices = OrderForLanguage(std::move(installed), UserLanguage());
    return true;
}

}  // namespace SpeechEngine
