// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed voices, in the engine's order (the window's list's), each
// with the name, language and id a user picks it by on the command line; the
// one the program starts with, and the one the command line speaks with when
// none is asked for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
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

// Every installed voice, in the engine's order: the collection read once,
// each token asked once for its description and its id, all of it kept as
// the engine gives it (wide text, nothing lost to the locale's encoding).
// As a voice's first use, it connects the voice.
std::vector<VoiceRow> ReadInstalledVoices(SpeechLib::TSpVoice& voice);

// Where, in that order, the voice the program starts with stands, given how
// many voices there are: the second; -1 (none) with fewer than two. The
// window selects that entry of its list and ends its start-up at "List index
// out of bounds (-1)" when there is none; the command line takes it when no
// Russian voice is installed (CommandLineDefaultVoice).
int StartVoiceIndex(size_t voiceCount);

// No voice answers to the name asked for: the name, and the closest voices
// ("Russian (zle/ru), Russian (Latvia) (zle/ru-LV)"; empty with no voice
// installed), for the front end to word.
class EUnknownVoice : public platform::Exception {
public:
    EUnknownVoice(std::string wanted, std::string closest)
        : Exception("there is no voice called \"" + wanted + "\""),
          wanted_(std::move(wanted)),
          closest_(std::move(closest)) {}
    const std::string& Wanted() const { return wanted_; }
    const std::string& Closest() const { return closest_; }

private:
    std::string wanted_, closest_;
};

// No voice to take when none is asked for: the one voice installed is not
// Russian and there is no second; its name and id, in the locale's 8-bit text.
class ENoDefaultVoice : public platform::Exception {
public:
    ENoDefaultVoice(std::string name, std::string id)
        : Exception("no voice to take by default"), name_(std::move(name)), id_(std::move(id)) {}
    const std::string& Name() const { return name_; }
    const std::string& Id() const { return id_; }

private:
    std::string name_, id_;
};

// The voice `wanted` names, letter case aside: by its id ("zle/ru"), else by
// its name or window caption ("Russian", "Russian (ru)"), else by its
// language as --list-voices prints it ("ru", "en-us"); where several voices
// answer to it, the first of the list. Raises EUnknownVoice naming the
// closest voices by language and name.
const VoiceRow& FindVoice(const std::vector<VoiceRow>& voices, const std::string& wanted);

// A voice with a variant was asked for ("ru+nosuch") and no engine has that
// variant: the text asked for and the variant, for the front end to word.
class EUnknownVariant : public platform::Exception {
public:
    EUnknownVariant(std::string wanted, std::string variant)
        : Exception("there is no voice variant \"" + variant + "\""),
          wanted_(std::move(wanted)),
          variant_(std::move(variant)) {}
    const std::string& Wanted() const { return wanted_; }
    const std::string& Variant() const { return variant_; }

private:
    std::string wanted_, variant_;
};

// The variant exists, but not for the voice asked for (another engine's
// voice: Festival's voices take none): the voice's name and id, and the
// variant, in the locale's 8-bit text.
class EVariantNotTaken : public platform::Exception {
public:
    EVariantNotTaken(std::string name, std::string id, std::string variant)
        : Exception("the voice " + id + " takes no variant \"" + variant + "\""),
          name_(std::move(name)),
          id_(std::move(id)),
          variant_(std::move(variant)) {}
    const std::string& Name() const { return name_; }
    const std::string& Id() const { return id_; }
    const std::string& Variant() const { return variant_; }

private:
    std::string name_, id_, variant_;
};

// The voices that take the variant `variant` (letter case aside), each with
// it: its id and name end in '+' and the variant as its engine names it
// ("zle/ru+f3", "Russian+f3"); none where no engine has it.
std::vector<VoiceRow> ReadVoicesWithVariant(SpeechLib::TSpVoice& voice, const std::u16string& variant);

// As FindVoice, and a voice with a variant as espeak-ng writes it: the voice,
// '+', the variant ("ru+f3", "en+m1", "zle/ru+klatt", "Russian+m1"), a row of
// ReadVoicesWithVariant. The voice is one of those that take the variant: by
// its file's name, as the espeak-ng program takes it ("en" for gmw/en), else
// by name, id or language as FindVoice takes them. Raises EUnknownVoice for a
// voice there is not, EUnknownVariant for a variant no engine has,
// EVariantNotTaken for a voice that does not take it.
VoiceRow FindVoiceOrVariant(SpeechLib::TSpVoice& voice, const std::vector<VoiceRow>& voices,
                            const std::string& wanted);

// The first voice whose language is `language` (letter case aside), or none.
const VoiceRow* VoiceOfLanguage(const std::vector<VoiceRow>& voices, std::u16string_view language);

// The command line's voice when none is asked for: the Russian one (language
// "ru"), since the shipped list is Russian; where it is not installed, the
// one the program starts with (StartVoiceIndex). Where there is neither,
// raises ENoDefaultVoice (or, with no voice installed at all,
// platform::Exception naming the voice data to install).
const VoiceRow& CommandLineDefaultVoice(const std::vector<VoiceRow>& voices);

}  // namespace speech
