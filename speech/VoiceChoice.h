// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed voices as the window's list has them, each with the name,
// language and id a user picks it by on the command line.
#pragma once

#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "speech/SpeechLib_TLB.h"

namespace speech {

struct VoiceRow {
    std::u16string description;  // as the window's list shows it: "Russian (ru)"
    std::u16string name;         // "Russian"
    std::u16string language;     // "ru"; empty when the voice names none
    std::u16string id;           // "zle/ru"
    SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken> token;
};

// Every installed voice, in the window's order (ListVoices).
std::vector<VoiceRow> InstalledVoices(SpeechLib::TSpVoice& voice);

// The voice the window selects at start-up: the second entry; the first
// when there is only one. Raises platform::Exception when there are none.
const VoiceRow& StartVoice(const std::vector<VoiceRow>& voices);

// No voice answers to the name asked for.
class EUnknownVoice : public platform::Exception {
public:
    using Exception::Exception;
};

// The voice whose id is `wanted`, else whose name or window caption is
// `wanted` ignoring letter case; the first of the list where several are.
// Raises EUnknownVoice naming the closest names and ids.
const VoiceRow& FindVoice(const std::vector<VoiceRow>& voices, const std::string& wanted);

}  // namespace speech
