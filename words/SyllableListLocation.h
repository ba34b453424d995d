// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the syllable list lives: beside the program, under the names the
// shared state keeps for it (its folder upper-cased, DictionaryPath).
#pragma once

#include <string>

namespace words {

constexpr const char* kSyllableListFileName = "slogi.txt";

struct SyllableListLocation {
    std::string programDir;      // the program's folder, upper-cased, ending with its separator
    std::string dictionaryPath;  // programDir followed by "slogi.txt"
    std::string openPath;        // the file actually opened: the real folder followed by "slogi.txt"
};

// Works out the list's location from the program's own file path. The folder
// is upper-cased for programDir; since this file system minds letter case,
// the file is opened in the real folder, and that is the path errors name.
SyllableListLocation LocateSyllableList(const std::string& programFilePath);

}  // namespace words
