// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/espeak/EspeakIpa.h"

namespace SpeechEngine {

namespace {

// The IPA for one of espeak-ng's ASCII marks; empty: left out.
std::string_view IpaForMark(char mark) {
    switch (mark) {
        case '"': return "\xCC\x88";  // U+0308 COMBINING DIAERESIS: centralized
        case '\'': return "\xCB\x88";  // ˈ
        case ',': return "\xCB\x8C";   // ˌ
        case ':': return "\xCB\x90";   // ː
        case ';': return "\xCA\xB2";   // ʲ
        case '.': return ".";
        case ' ': return " ";
        default: return {};
    }
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The length of a language switch "(xx)" or "(xx-yy)" at `at`, else 0.
size_t LanguageSwitchAt(std::string_view text, size_t at) {
    if (text[at] != '(') return 0;
    const size_t close = text.find(')', at);
    if (close == std::string_view::npos || close == at + 1) return 0;
    for (size_t i = at + 1; i < close; ++i)
        if (!IsAsciiLetter(text[i]) && text[i] != '-') return 0;
    return close - at + 1;
}

}  // namespace

std::string IpaOnly(std::string_view espeakIpa) {
    std::string ipa;
    ipa.reserve(espeakIpa.size() + 8);
    for (size_t i = 0; i < espeakIpa.size(); ++i) {
        const char c = espeakIpa[i];
        if (static_cast<unsigned char>(c) >= 0x80 || IsAsciiLetter(c)) {
            ipa += c;  // a letter, or a byte of an IPA symbol's UTF-8
        } else if (const size_t length = LanguageSwitchAt(espeakIpa, i)) {
            i += length - 1;
        } else {
            ipa += IpaForMark(c);
        }
    }
    return ipa;
}

}  // namespace SpeechEngine
