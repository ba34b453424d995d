// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/UserLanguage.h"

#include <cctype>
#include <cstdlib>

namespace SpeechEngine {

// Reduces a POSIX locale name to its lowercase language part, and picks the user's language by
// applying that to the environment, with "ru" as the fallback.
std::string LanguageOfLocale(std::string_view localeName) {
    const size_t end = localeName.find_first_of("_.@");
    std::string_view language = localeName.substr(0, end);
    if (language.empty() || language == "C" || language == "POSIX") return {};
    std::string lower;
    for (char c : language) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return lower;
}

std::string UserLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, so an empty LC_ALL with LANG=de_DE
        // gives "de".
        if (value && *value) {
            std::string language = LanguageOfLocale(value);
            // LC_ALL=C with LANG=en_US gives "ru": later variables are not consulted.
            return language.empty() ? "ru" : language;
        }
    }
    return "ru";
}

}  // namespace SpeechEngine
