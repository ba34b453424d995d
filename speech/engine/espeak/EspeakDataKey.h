// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What espeak-ng's voice list and its start depend on, read from the file
// system alone (stat and the folders' entries, no espeak-ng call), so the
// window can tell whether a voice list kept from an earlier start still
// holds without starting espeak-ng.
#pragma once

#include <optional>
#include <string>

namespace SpeechEngine {

// The data folder espeak-ng will read, found as espeak-ng's own search finds
// it (Espeak.h): PROJECT1_ESPEAK_DATA, then ESPEAK_DATA_PATH (each a folder
// holding espeak-ng-data, or that folder itself), then espeak-ng-data in the
// home folder; none (std::nullopt) when espeak-ng falls back on the folder
// it was built with, which only espeak-ng can name. Reads the environment.
std::optional<std::string> SearchedEspeakDataFolder();

// The folder's real path (links and dots resolved); empty when it has none.
std::string RealFolder(const std::string& folder);

// What the search finds now: espeak-ng's built-in folder (none found), else
// the real path of the folder found (empty when it has none).
struct SearchedFolder {
    bool builtIn = false;
    std::string real;
};
SearchedFolder SearchFolderNow();

// Whether a list read from `folder` (its real path; `builtIn` when it was
// espeak-ng's built-in one) is of the folder `searched` names.
bool IsSearchedFolder(const SearchedFolder& searched, bool builtIn, const std::string& folder);

// The key of the data under `realFolder`: SHA-256 over the modification time
// (to the nanosecond), size, inode and kind of the folder itself, of voices/
// and lang/ and of every folder and file beneath them (what espeak-ng's list
// reads), and of the files espeak-ng's start reads (phontab, phonindex,
// phondata, intonations, config), a missing one marked as missing. A file
// rewritten in place changes its own time only, so every file is stat'ed,
// not only the folders. Empty when the folder itself cannot be stat'ed.
std::string EspeakDataKey(const std::string& realFolder);

}  // namespace SpeechEngine
