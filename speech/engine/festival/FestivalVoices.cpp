// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/festival/FestivalVoices.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace SpeechEngine {
namespace {

namespace fs = std::filesystem;

// Where Debian's festival looks, beside its library folder.
constexpr char kSystemVoiceFolder[] = "/usr/share/festival/voices/";

struct Pair {
    std::string_view key;
    std::string_view value;
};

// The languages Debian's Festival voices proclaim.
constexpr Pair kLanguageCodes[] = {
    {"english", "en"}, {"russian", "ru"}, {"spanish", "es"}, {"finnish", "fi"}, {"italian", "it"},
    {"czech", "cs"},   {"welsh", "cy"},   {"hindi", "hi"},   {"marathi", "mr"}, {"telugu", "te"},
    {"german", "de"},  {"french", "fr"},  {"polish", "pl"},  {"catalan", "ca"}, {"japanese", "ja"},
};

// Debian's packages of Festival voices, by the voice each brings.
constexpr Pair kVoicePackages[] = {
    {"msu_ru_nsh_clunits", "festvox-ru"},
    {"kal_diphone", "festvox-kallpc16k"},
    {"ked_diphone", "festvox-kdlpc16k"},
    {"rab_diphone", "festvox-rablpc16k"},
    {"don_diphone", "festvox-don"},
    {"el_diphone", "festvox-ellpc11k"},
    {"cmu_us_slt_arctic_hts", "festvox-us-slt-hts"},
    {"suo_fi_lj_diphone", "festvox-suopuhe-lj"},
    {"hy_fi_mv_diphone", "festvox-suopuhe-mv"},
    {"pc_diphone", "festvox-itapc16k"},
    {"lp_diphone", "festvox-italp16k"},
};

std::string_view Lookup(const Pair* begin, const Pair* end, std::string_view key, std::string_view otherwise) {
    const Pair* found = std::find_if(begin, end, [&](const Pair& p) { return p.key == key; });
    return found == end ? otherwise : found->value;
}

std::vector<std::string> VoicePath() {
    std::vector<std::string> path;
    if (const char* own = std::getenv("PROJECT1_FESTIVAL_VOICES")) {
        std::string folders = own;
        for (size_t start = 0; start <= folders.size();) {
            const size_t colon = std::min(folders.find(':', start), folders.size());
            if (colon > start) path.push_back(folders.substr(start, colon - start));
            start = colon + 1;
        }
        return path;
    }
    path.push_back(std::string(PROJECT1_FESTIVAL_DATADIR) + "/voices/");
    path.emplace_back(kSystemVoiceFolder);
    return path;
}

// The language the voice's definition proclaims, "(language russian)", or
// the name of the folder it stands in when it proclaims none.
std::string DefinitionText(const fs::path& definition) {
    std::ifstream in(definition, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text after `from` with its blanks (spaces, tabs, line ends) one space.
std::string OneSpaced(const std::string& text, size_t from) {
    std::string out;
    for (size_t i = from; i < text.size(); ++i) {
        const bool blank = text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r';
        if (!blank) out += text[i];
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    return out;
}

// Festival reads text as bytes; a voice that says it codes UTF-8 reads
// letters beyond ASCII, the others (the English ones) fail on them.
bool ReadsUtf8(const std::string& text) {
    const size_t proclaimed = text.find("proclaim_voice");
    return proclaimed != std::string::npos && OneSpaced(text, proclaimed).find("(coding utf-8)") != std::string::npos;
}

// The language the voice's definition proclaims, "(language russian)", or
// the name of the folder it stands in when it proclaims none.
std::string ProclaimedLanguage(const std::string& text, const std::string& folderLanguage) {
    const size_t proclaimed = text.find("proclaim_voice");
    if (proclaimed == std::string::npos) return folderLanguage;
    const std::string spaced = OneSpaced(text, proclaimed);
    size_t at = spaced.find("(language ");
    if (at == std::string::npos) return folderLanguage;
    at += 10;
    const size_t end = spaced.find_first_of(" )", at);
    return end == std::string::npos || end == at ? folderLanguage : spaced.substr(at, end - at);
}

std::vector<fs::path> SortedFolders(const fs::path& in) {
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(in, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error)) folders.push_back(it->path());
    std::sort(folders.begin(), folders.end());
    return folders;
}

void AddVoicesIn(const fs::path& root, std::vector<FestivalVoice>* voices) {
    for (const fs::path& language : SortedFolders(root)) {
        for (const fs::path& folder : SortedFolders(language)) {
            const std::string name = folder.filename().string();
            if (name.find('.') != std::string::npos) continue;
            const fs::path definition = folder / "festvox" / (name + ".scm");
            std::error_code error;
            if (!fs::is_regular_file(definition, error)) continue;
            if (std::any_of(voices->begin(), voices->end(), [&](const FestivalVoice& v) { return v.name == name; }))
                continue;
            const std::string text = DefinitionText(definition);
            const std::string proclaimed = ProclaimedLanguage(text, language.filename().string());
            voices->push_back({name, FestivalLanguageCode(proclaimed), folder.string() + "/", ReadsUtf8(text)});
        }
    }
}

}  // namespace

std::string FestivalLanguageCode(std::string_view language) {
    return std::string(Lookup(std::begin(kLanguageCodes), std::end(kLanguageCodes), language, language));
}

std::string_view FestivalVoicePackage(std::string_view name) {
    return Lookup(std::begin(kVoicePackages), std::end(kVoicePackages), name, "festival");
}

// A voice's name says its engine, so that its description
// ("msu_ru_nsh_clunits (Festival) (ru)") names the voice, the engine and the
// language.
std::vector<VoiceInfo> FestivalVoiceInfos() {
    std::vector<VoiceInfo> voices;
    for (const FestivalVoice& voice : FindFestivalVoices())
        voices.push_back({voice.name, voice.name + " (Festival)", {voice.language}, kFestivalEngineName});
    return voices;
}

std::vector<FestivalVoice> FindFestivalVoices() {
    std::vector<FestivalVoice> voices;
    std::vector<std::string> seen;
    for (const std::string& folder : VoicePath()) {
        std::error_code error;
        const std::string canonical = fs::weakly_canonical(folder, error).string();
        if (std::find(seen.begin(), seen.end(), canonical) != seen.end()) continue;
        seen.push_back(canonical);
        AddVoicesIn(folder, &voices);
    }
    return voices;
}

}  // namespace SpeechEngine
