// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recorded set that grows (--extend N): the set in the folder read back
// (its words.tsv and set.json), the request that goes on with it (the set's
// own options, from the command its set.json states, with what the user gave
// that agrees with them), and the checks that it is the same set: its inputs
// unchanged, and its words the ones its seed draws again.
//
// The extension draws the same seed's words on: words 1 ... K of the set are
// drawn again (and must be the words listed), then K + 1 ... K + N are
// recorded, so that the set extended is, file for file and row for row, the
// set that one command of K + N words makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/cli/CommandLineRequest.h"

namespace app {

// The set found in the folder.
struct ExtendedSet {
    std::string folder;
    // The two files as they were read: read again once the folder is locked,
    // and the extension refused if either changed in between.
    std::string listBytes, descriptionBytes;
    // The command that makes the set (8-bit text in the locale's encoding),
    // its voice's id, and its inputs' SHA-256.
    std::vector<std::string> command;
    std::string voiceId;
    std::string listSha256, excludeSha256;
    // The runs that made it so far, a JSON array (UTF-8).
    std::string runs;
    // Its rows, each split at its tabs, in number order from 1 (UTF-8).
    std::vector<std::vector<std::string>> rows;
    int64_t Count() const { return static_cast<int64_t>(rows.size()); }
};

// Reads the set in `folder`. Raises platform::Exception naming the folder
// and the remedy when it holds no set, or one this program did not write or
// whose set.json does not state its command (an older version's).
ExtendedSet ReadExtendedSet(const std::string& folder);

// The request that extends `set` by `given.extendBy` words: the set's own
// options, with those the user gave (`given`, its arguments) where they agree.
// An option that would change the set's words or files raises
// platform::Exception naming it and the remedy.
CommandLineRequest ExtensionRequest(const CommandLineRequest& given, const ExtendedSet& set);

// The set's inputs as this run found them, against the set's: the syllable
// list and the exclude list by their SHA-256, the voice by its id. Raises
// platform::Exception naming the one that differs.
void CheckSameInputs(const ExtendedSet& set, const CommandLineRequest& request, const SetOrigin& origin,
                     const std::string& voiceId);

}  // namespace app
