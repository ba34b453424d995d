// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The language the user reads, as espeak-ng names languages ("ru", "en").
#pragma once

#include <string>
#include <string_view>

namespace SpeechEngine {

// "ru_RU.UTF-8" -> "ru", "de_AT@euro" -> "de". Empty for the C and POSIX
// locales and for names that carry no language.
std::string LanguageOfLocale(std::string_view localeName);

// From LC_ALL, LC_MESSAGES, LANG (the first one set, as the C library takes
// them). This is a Russian program, so without a language it is Russian.
std::string UserLanguage();

}  // namespace SpeechEngine
