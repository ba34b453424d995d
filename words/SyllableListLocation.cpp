// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/SyllableListLocation.h"

#include "platform/AnsiText.h"

namespace words {

SyllableListLocation LocateSyllableList(const std::string& programFilePath) {
    // Cut after the last separator so the folder keeps it.
    size_t cut = programFilePath.find_last_of('/');
    std::string realDir = cut == std::string::npos ? std::string() : programFilePath.substr(0, cut + 1);

    SyllableListLocation location;
    location.programDir = platform::AnsiUpperCase(realDir);
    location.dictionaryPath = location.programDir + kSyllableListFileName;
    location.openPath = realDir + kSyllableListFileName;
    return location;
}

}  // namespace words
