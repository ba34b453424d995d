// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A variant of an engine's voices, and how a voice's id names one: espeak-ng
// writes a voice with a variant as "ru+f3" (the voice, '+', the variant), and
// so does this program, in --voice, in a voice's id and in a set's files.
#pragma once

#include <string>
#include <string_view>

#include "speech/engine/VoiceInfo.h"

namespace SpeechEngine {

struct VoiceVariant {
    std::string name;    // as it follows the '+': "f3", "klatt" (espeak-ng's file in its "!v" folder)
    std::string title;   // the variant's own name, as its engine gives it: "Andy" (UTF-8)
    std::string gender;  // "female", "male", or empty where it names none
    std::string engine;  // the engine whose voices take it (Engine::Name)

    friend bool operator==(const VoiceVariant&, const VoiceVariant&) = default;
};

inline constexpr char kVariantMark = '+';

// The voice's id without its variant: "zle/ru" of "zle/ru+f3"; an id with
// none as it is.
inline std::string_view PlainVoiceId(std::string_view id) { return id.substr(0, id.find(kVariantMark)); }

// The variant an id names: "f3" of "zle/ru+f3"; empty for none.
inline std::string_view VariantOfVoiceId(std::string_view id) {
    const size_t mark = id.find(kVariantMark);
    return mark == std::string_view::npos ? std::string_view() : id.substr(mark + 1);
}

// `voice` with `variant`: its id and its name carry the variant ("zle/ru+f3",
// "Russian+f3"), its language and engine stay.
inline VoiceInfo WithVariant(VoiceInfo voice, const VoiceVariant& variant) {
    voice.identifier += kVariantMark + variant.name;
    voice.name += kVariantMark + variant.name;
    return voice;
}

}  // namespace SpeechEngine
