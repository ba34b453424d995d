// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/espeak/VoiceListCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/ReplacingFile.h"
#include "platform/Sha256.h"

#ifndef PROJECT1_VERSION
#define PROJECT1_VERSION "unknown"
#endif

namespace SpeechEngine {
namespace {

constexpr std::string_view kVersionLine = "Project1 espeak-ng voice list 1";
constexpr std::string_view kProgramLine = "program " PROJECT1_VERSION;
// No list is near this long (133 voices are some 5 KB): a longer file is not ours.
constexpr size_t kLongestFile = 1 << 20;

// A field with its tabs, line ends and backslashes written as escapes, so
// that a voice's fields stay on one line whatever their bytes.
std::string Escaped(std::string_view field) {
    std::string out;
    for (char c : field) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

bool Unescape(std::string_view field, std::string* out) {
    out->clear();
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            *out += field[i];
            continue;
        }
        if (++i == field.size()) return false;
        const char c = field[i];
        if (c == '\\') *out += '\\';
        else if (c == 't') *out += '\t';
        else if (c == 'n') *out += '\n';
        else return false;
    }
    return true;
}

// The next line of `text` from `*at`, without its '\n'; false at the end or
// for a last line with no '\n' (a file cut short).
bool NextLine(std::string_view text, size_t* at, std::string_view* line) {
    const size_t end = text.find('\n', *at);
    if (end == std::string_view::npos) return false;
    *line = text.substr(*at, end - *at);
    *at = end + 1;
    return true;
}

// The rest of a line that begins with `prefix` and a space.
bool Field(std::string_view line, std::string_view prefix, std::string* value) {
    if (!line.starts_with(prefix) || line.size() <= prefix.size() || line[prefix.size()] != ' ') return false;
    *value = line.substr(prefix.size() + 1);
    return !value->empty();
}

// identifier TAB name (TAB language)...
bool ParseVoice(std::string_view line, VoiceInfo* voice) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        std::string field;
        if (!Unescape(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start), &field))
            return false;
        fields.push_back(std::move(field));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (fields.size() < 2) return false;
    voice->identifier = std::move(fields[0]);
    voice->name = std::move(fields[1]);
    voice->languages.assign(fields.begin() + 2, fields.end());
    voice->engine = "espeak-ng";
    return true;
}

bool MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST; }

}  // namespace

std::string VoiceListCachePath() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/') return std::string(cache) + "/project1/espeak-ng-voices";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.cache/project1/espeak-ng-voices";
    return {};
}

std::string VoiceListCacheText(const CachedVoiceList& list) {
    std::string text;
    text += std::string(kVersionLine) + "\n" + std::string(kProgramLine) + "\n";
    text += std::string("search ") + (list.builtInFolder ? "built-in" : "found") + "\n";
    text += "folder " + Escaped(list.folder) + "\n";
    text += "key " + list.key + "\n";
    text += "voices " + std::to_string(list.voices.size()) + "\n";
    for (const VoiceInfo& voice : list.voices) {
        text += Escaped(voice.identifier) + "\t" + Escaped(voice.name);
        for (const std::string& language : voice.languages) text += "\t" + Escaped(language);
        text += "\n";
    }
    // A byte changed anywhere (a disk's fault, an edit) must not give a
    // list espeak-ng would not: the text so far is summed.
    text += "sum " + platform::Sha256Hex(text) + "\nend\n";
    return text;
}

std::optional<CachedVoiceList> ParseVoiceListCache(const std::string& text) {
    size_t at = 0;
    std::string_view line;
    CachedVoiceList list;
    std::string search, folder, count;
    if (!NextLine(text, &at, &line) || line != kVersionLine) return std::nullopt;
    if (!NextLine(text, &at, &line) || line != kProgramLine) return std::nullopt;
    if (!NextLine(text, &at, &line) || !Field(line, "search", &search) || (search != "built-in" && search != "found"))
        return std::nullopt;
    list.builtInFolder = search == "built-in";
    if (!NextLine(text, &at, &line) || !Field(line, "folder", &folder) || !Unescape(folder, &list.folder))
        return std::nullopt;
    if (!NextLine(text, &at, &line) || !Field(line, "key", &list.key) || list.key.size() != 64) return std::nullopt;
    if (!NextLine(text, &at, &line) || !Field(line, "voices", &count) ||
        count.find_first_not_of("0123456789") != std::string::npos || count.size() > 6)
        return std::nullopt;
    const size_t voices = std::stoul(count);
    for (size_t i = 0; i < voices; ++i) {
        VoiceInfo voice;
        if (!NextLine(text, &at, &line) || !ParseVoice(line, &voice)) return std::nullopt;
        list.voices.push_back(std::move(voice));
    }
    const size_t summed = at;
    std::string sum;
    if (!NextLine(text, &at, &line) || !Field(line, "sum", &sum) ||
        sum != platform::Sha256Hex(std::string_view(text).substr(0, summed)))
        return std::nullopt;
    if (!NextLine(text, &at, &line) || line != "end" || at != text.size()) return std::nullopt;
    return list;
}

std::optional<CachedVoiceList> ReadVoiceListCache(const std::string& path) {
    if (path.empty()) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[16384];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() <= kLongestFile)
        text.append(buffer, static_cast<size_t>(got));
    ::close(fd);
    if (got < 0 || text.size() > kLongestFile) return std::nullopt;
    return ParseVoiceListCache(text);
}

bool WriteVoiceListCache(const std::string& path, const CachedVoiceList& list) {
    const size_t slash = path.rfind('/');
    if (path.empty() || slash == std::string::npos || slash == 0) return false;
    const std::string folder = path.substr(0, slash);
    const size_t parentSlash = folder.rfind('/');
    // The cache folder (~/.cache) where it is not yet there, then our own.
    if (parentSlash != std::string::npos && parentSlash > 0) MakeFolder(folder.substr(0, parentSlash));
    if (!MakeFolder(folder)) return false;
    int error = 0;
    return platform::WriteReplacingFile(path, VoiceListCacheText(list), &error);
}

}  // namespace SpeechEngine
