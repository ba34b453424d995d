// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/festival/FestivalPhones.h"

#include <algorithm>
#include <iterator>

namespace SpeechEngine {
namespace {

// Turns the phones of a spoken word into IPA text. The voice's name picks one of two constant
// tables, then each phone is looked up there by its exact name and the pieces are joined in order,
// with pauses left out. One phone the table lacks voids the whole result, so a caller never gets a
// partial transcription.
struct PhoneIpa {
    std::string_view phone;
    std::string_view ipa;
};

// The two sets share names for different sounds ("ay" is ɪ here but aɪ in kRadio), so the tables
// cannot be merged.
constexpr PhoneIpa kMsuRu[] = {
    {"ii", "i"},   {"yy", "ɨ"},   {"uu", "u"},     {"ee", "e"},   {"oo", "o"},   {"aa", "a"},   {"a", "ɐ"},
    {"e", "ɪ"},    {"i", "ɪ"},    {"y", "ɨ"},      {"u", "ʊ"},    {"ae", "ə"},   {"ay", "ɪ"},   {"ur", "ʊ"},
    {"p", "p"},    {"pp", "pʲ"},  {"b", "b"},      {"bb", "bʲ"},  {"t", "t"},    {"tt", "tʲ"},  {"d", "d"},
    {"dd", "dʲ"},  {"k", "k"},    {"kk", "kʲ"},    {"g", "ɡ"},    {"gg", "ɡʲ"},  {"c", "t͡s"},  {"ch", "t͡ɕ"},
    {"f", "f"},    {"ff", "fʲ"},  {"v", "v"},      {"vv", "vʲ"},  {"s", "s"},    {"ss", "sʲ"},  {"z", "z"},
    {"zz", "zʲ"},  {"sh", "ʂ"},   {"sch", "ɕː"},   {"zh", "ʐ"},   {"h", "x"},    {"hh", "xʲ"},  {"m", "m"},
    {"mm", "mʲ"},  {"n", "n"},    {"nn", "nʲ"},    {"l", "ɫ"},    {"ll", "lʲ"},  {"r", "r"},    {"rr", "rʲ"},
    {"j", "j"},
};

constexpr PhoneIpa kRadio[] = {
    {"aa", "ɑ"},  {"ae", "æ"},  {"ah", "ʌ"},   {"ao", "ɔ"},  {"aw", "aʊ"}, {"ax", "ə"},  {"axr", "ɚ"},
    {"ay", "aɪ"}, {"b", "b"},   {"ch", "t͡ʃ"}, {"d", "d"},   {"dh", "ð"},  {"dx", "ɾ"},  {"eh", "ɛ"},
    {"el", "l̩"},  {"em", "m̩"},  {"en", "n̩"},   {"er", "ɝ"},  {"ey", "eɪ"}, {"f", "f"},   {"g", "ɡ"},
    {"hh", "h"},  {"hv", "ɦ"},  {"ih", "ɪ"},   {"iy", "i"},  {"jh", "d͡ʒ"}, {"k", "k"},  {"l", "l"},
    {"m", "m"},   {"n", "n"},   {"ng", "ŋ"},   {"nx", "ɾ̃"},  {"ow", "oʊ"}, {"oy", "ɔɪ"}, {"p", "p"},
    {"r", "ɹ"},   {"s", "s"},   {"sh", "ʃ"},   {"t", "t"},   {"th", "θ"},  {"uh", "ʊ"},  {"uw", "u"},
    {"v", "v"},   {"w", "w"},   {"y", "j"},    {"z", "z"},   {"zh", "ʒ"},
};

struct PhoneSet {
    const PhoneIpa* begin;
    const PhoneIpa* end;
};

// Russian voices match by prefix, English ones by whole name: another English voice gets no IPA
// until it is listed here.
std::optional<PhoneSet> PhoneSetOf(std::string_view voice) {
    if (IsMsuRussianVoice(voice)) return PhoneSet{std::begin(kMsuRu), std::end(kMsuRu)};
    for (std::string_view english : {"kal_diphone", "ked_diphone", "rab_diphone", "don_diphone"})
        if (voice == english) return PhoneSet{std::begin(kRadio), std::end(kRadio)};
    return std::nullopt;
}

}  // namespace

bool IsMsuRussianVoice(std::string_view voice) { return voice.starts_with("msu_ru_"); }

bool IsFestivalPause(std::string_view phone) { return phone == "pau" || phone == "#" || phone == "sil"; }

std::optional<std::string> FestivalIpa(std::string_view voice, const std::vector<std::string>& phones) {
    return FestivalIpa(voice, phones, std::vector<bool>(phones.size(), false));
}

std::optional<std::string> FestivalIpa(std::string_view voice, const std::vector<std::string>& phones,
                                       const std::vector<bool>& stressStarts) {
    const std::optional<PhoneSet> set = PhoneSetOf(voice);
    if (!set) return std::nullopt;
    std::string ipa;
    for (size_t i = 0; i < phones.size(); ++i) {
        const std::string& phone = phones[i];
        // This comes before the lookup because neither table lists pauses, and one would otherwise
        // void the word. The index still counts them, which keeps the flags in step with the
        // phones.
        if (IsFestivalPause(phone)) continue;
        const PhoneIpa* found =
            std::find_if(set->begin, set->end, [&](const PhoneIpa& p) { return p.phone == phone; });
        if (found == set->end) return std::nullopt;
        // Phones beyond the end of a shorter flag list go unmarked. For an msu_ru voice, pau m aa
        // with flags false, true, false gives "ˈma".
        if (i < stressStarts.size() && stressStarts[i]) ipa += "ˈ";
        ipa += found->ipa;
    }
    // No phones, or pauses alone, give an empty string, which is not the same as none.
    return ipa;
}

}  // namespace SpeechEngine
