// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// espeak-ng's phoneme events as the tests compare them with what we write:
// which phones hold a vowel, and the events joined into the phones a
// TextGrid holds.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// A vowel, or a phoneme that holds one (espeak-ng's "ja" for я).
inline bool IsVowel(const std::string& phone) {
    static const std::vector<std::string> kVowels = {"a", "e", "i", "o", "u", "y", "ɑ", "ɐ", "ə", "ɛ", "ɨ", "ɪ",
                                                     "ʊ", "ʌ", "ɔ", "æ", "ø", "œ", "ɵ", "ʉ", "ɯ", "ɤ", "ɜ", "ɒ"};
    for (const std::string& v : kVowels)
        if (phone.find(v) != std::string::npos) return true;
    return false;
}

// espeak-ng's events as the phones a TextGrid holds: a name that is only a
// modifier letter (ʲ ː ʰ: U+02B0 to U+02FF) or a combining mark (U+0300 to
// U+036F) joins the phone before it, `join(before, event)` adding what else
// the event carries; and espeak-ng's one mark in a name that is not IPA, its
// "centralized" `"`, is written as IPA's diacritic U+0308 (README).
template <class Phone, class Join>
std::vector<Phone> JoinModifierLetters(const std::vector<Phone>& events, Join join) {
    std::vector<Phone> phones;
    for (Phone e : events) {
        for (size_t at; (at = e.name.find('"')) != std::string::npos;) e.name.replace(at, 1, "\xcc\x88");
        const auto lead = e.name.empty() ? 0 : static_cast<unsigned char>(e.name[0]);
        const auto next = e.name.size() > 1 ? static_cast<unsigned char>(e.name[1]) : 0;
        const unsigned point = (lead & 0xE0) == 0xC0 ? ((lead & 0x1Fu) << 6) | (next & 0x3Fu) : lead;
        if (!phones.empty() && point >= 0x02B0 && point <= 0x036F) {
            phones.back().name += e.name;
            join(phones.back(), e);
        } else {
            phones.push_back(e);
        }
    }
    return phones;
}

// The same for events that carry nothing but their name and start.
template <class Phone>
std::vector<Phone> JoinModifierLetters(const std::vector<Phone>& events) {
    return JoinModifierLetters(events, [](Phone&, const Phone&) {});
}

}  // namespace testsupport
