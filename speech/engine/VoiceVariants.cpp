// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every engine's variants, and the voices a variant is put on.

#include <algorithm>
#include <cctype>

#include "speech/engine/SpeechEngine.h"

namespace SpeechEngine {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool AllVariants(std::vector<VoiceVariant>* variants, std::u16string* message) {
    variants->clear();
    for (Engine* engine : InstalledEngines()) {
        std::vector<VoiceVariant> own;
        std::string reason;
        if (engine->Variants(&own, &reason) != Status::Ok) {
            *message = engine->DataMessage(reason);
            return false;
        }
        variants->insert(variants->end(), own.begin(), own.end());
    }
    return true;
}

// A variant is looked for in its engine's list only, so a voice takes only
// the variants of its own engine; the name it gets is the list's ("Alex" for
// "alex"), the one its engine finds the variant's file by.
bool OrderedVoicesWithVariant(std::string_view variant, std::vector<VoiceInfo>* voices, std::u16string* message) {
    voices->clear();
    std::vector<VoiceVariant> variants;
    std::vector<VoiceInfo> all;
    if (!AllVariants(&variants, message) || !OrderedVoices(&all, message)) return false;
    for (const VoiceVariant& listed : variants) {
        if (!SameIgnoringCase(listed.name, variant)) continue;
        for (const VoiceInfo& voice : all)
            if (EngineOf(voice) && EngineOf(voice)->Name() == listed.engine) voices->push_back(WithVariant(voice, listed));
        break;
    }
    return true;
}

}  // namespace SpeechEngine
