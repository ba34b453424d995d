// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Festival's installed voices, found as Festival finds them at its start
// (voices.scm's search-for-voices): in each folder of its voice path, a
// folder LANGUAGE/NAME holding festvox/NAME.scm. Only those files are read,
// never the voices themselves, and Festival's library is not started: the
// list costs a few small files, so the window lists them at start-up for the
// price of espeak-ng's list.
//
// The voice path: Festival's own (its data folder's voices/, then
// /usr/share/festival/voices/), or instead the folders PROJECT1_FESTIVAL_VOICES
// names when it is set (separated by ':'; empty or none there: no Festival
// voice), for voices kept elsewhere. A name found twice is the first one's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "speech/engine/VoiceInfo.h"

namespace SpeechEngine {

struct FestivalVoice {
    std::string name;      // Festival's, e.g. "msu_ru_nsh_clunits"
    std::string language;  // a language code, e.g. "ru"
    std::string folder;    // where it lives, ending in '/'
    bool utf8 = false;     // reads UTF-8 text ("(coding utf-8)"); else ASCII alone
};

// The name Festival's voices' tokens carry (VoiceInfo::engine).
inline constexpr char kFestivalEngineName[] = "festival";

std::vector<FestivalVoice> FindFestivalVoices();

// The installed voices as the engine lists them (Engine::Voices).
std::vector<VoiceInfo> FestivalVoiceInfos();

// The code of a language as Festival's voices proclaim it ("russian" -> "ru");
// the name itself for one the table lacks.
std::string FestivalLanguageCode(std::string_view language);

// The Debian package that brings the voice `name` ("festvox-ru"), named in the
// remedy when its files are missing or broken; "festival" for a voice the
// table lacks.
std::string_view FestivalVoicePackage(std::string_view name);

}  // namespace SpeechEngine
