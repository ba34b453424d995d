// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/VoiceOrder.h"

#include <algorithm>

#include "speech/engine/SpeechEngine.h"
#include "speech/engine/UserLanguage.h"

namespace SpeechEngine {

// Puts the voices that speak the user's language ahead of the rest and finds the engine a voice
// belongs to. OrderedVoices sorts each engine's list on its own, so a later engine's matching
// voices still come after all of an earlier engine's.
bool SpeaksLanguage(const VoiceInfo& voice, std::string_view language) {
    if (language.empty()) return false;
    return std::any_of(voice.languages.begin(), voice.languages.end(), [&](const std::string& l) {
        // The '-' test keeps "ru" from matching a longer code such as "rue", while "ru-lv" passes.
        return l == language || (l.size() > language.size() && l.starts_with(language) && l[language.size()] == '-');
    });
}

std::vector<VoiceInfo> OrderForLanguage(std::vector<VoiceInfo> voices, std::string_view language) {
    std::stable_partition(voices.begin(), voices.end(),
                          [&](const VoiceInfo& v) { return SpeaksLanguage(v, language); });
    return voices;
}

bool OrderedVoices(std::vector<VoiceInfo>* voices, std::u16string* message) {
    voices->clear();
    const std::string language = UserLanguage();
    for (Engine* engine : InstalledEngines()) {
        std::vector<VoiceInfo> installed;
        std::string reason;
        // One engine's failure ends the whole call, with the voices of the engines before it
        // already in the list.
        if (engine->Voices(&installed, &reason) != Status::Ok) {
            *message = engine->DataMessage(reason);
            return false;
        }
        for (VoiceInfo& voice : OrderForLanguage(std::move(installed), language)) voices->push_back(std::move(voice));
    }
    return true;
}

// A voice that names no engine goes to the first one; a name no engine has gives null.
Engine* EngineOf(const VoiceInfo& voice) {
    const std::vector<Engine*>& engines = InstalledEngines();
    if (voice.engine.empty()) return engines.front();
    for (Engine* engine : engines)
        if (engine->Name() == voice.engine) return engine;
    return nullptr;
}

}  // namespace SpeechEngine
