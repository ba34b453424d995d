// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// espeak-ng's installed voices as it last listed them, kept in the user's
// cache folder with the key of the data they were read from
// (EspeakDataKey.h), so the window's next start can show them without
// starting espeak-ng. Losing the file costs one ordinary start; a file that
// cannot be read or parsed is taken as none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "speech/engine/VoiceInfo.h"

namespace SpeechEngine {

struct CachedVoiceList {
    // True when no folder of the search was there and espeak-ng took the one
    // it was built with, which `folder` then names.
    bool builtInFolder = false;
    std::string folder;  // the data folder's real path
    std::string key;     // EspeakDataKey of it, taken before the list was read
    std::vector<VoiceInfo> voices;  // in espeak-ng's order, each of espeak-ng

    friend bool operator==(const CachedVoiceList&, const CachedVoiceList&) = default;
};

// $XDG_CACHE_HOME/project1/espeak-ng-voices, or ~/.cache/project1/... where
// that is unset or not absolute; empty with neither a cache folder nor a home.
std::string VoiceListCachePath();

// The file's text (UTF-8; a version line, the program's version, the key,
// the voices, a SHA-256 of all that) and back. Parse gives none for any text it did not write
// whole: cut short, garbled, of another version or another program version.
std::string VoiceListCacheText(const CachedVoiceList& list);
std::optional<CachedVoiceList> ParseVoiceListCache(const std::string& text);

// Reads the file at `path`: none where there is none or it does not parse.
std::optional<CachedVoiceList> ReadVoiceListCache(const std::string& path);
// Writes it whole under a hidden name and renames it into place, making its
// folders (for the user alone) as needed. False where it cannot be written;
// nothing is left behind then.
bool WriteVoiceListCache(const std::string& path, const CachedVoiceList& list);

}  // namespace SpeechEngine
