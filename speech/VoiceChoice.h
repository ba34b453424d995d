// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed voices as the window's list has them, each with the name,
// language and id a user picks it by on the command line.
#pragma once

#include <string>
#include <string_view>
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

// The voice `wanted` names, letter case aside: by its id ("zle/ru"), else by
// its name or window caption ("Russian", "Russian (ru)"), else by its
// language as --list-voices prints it ("ru", "en-us"); where several voices
// answer to it, the first of the list. Raises EUnknownVoice naming the
// closest voices by language and name.
const VoiceRow& FindVoice(const std::vector<VoiceRow>& voices, const std::string& wanted);

// The first voice whose language is `language` (letter case aside), or none.
const VoiceRow* VoiceOfLanguage(const std::vector<VoiceRow>& voices, std::u16string_view language);

// The command line's voice when none is asked for: the Russian one (language
// "ru"), since the shipped list is Russian; where it is not installed, the
// one the window starts with.
const VoiceRow& CommandLineDefaultVoice(const std::vector<VoiceRow>& voices);

}  // namespace speech
