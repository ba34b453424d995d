// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// --record: the set spoken into numbered WAVE files in the request's folder
// by worker processes (SetKeeper, SetWorker), listed in words.tsv and
// described in set.json, its words printed as their files are put in place.
#pragma once

#include "app/cli/CommandLineRequest.h"
#include "app/cli/VoiceSetUp.h"
#include "words/WordMeasures.h"
#include "words/WordSet.h"

namespace app {

// Returns the exit status. Raises EUsage for a voice that is not there and
// platform::Exception for a folder that cannot be made or is being recorded
// into, before any word; what fails after that is said on standard error
// here and ends the run with its status, the files finished before it
// listed. `voice` is looked up here unless it has been already. With
// `measures` (--measures) words.tsv ends with each word's figures.
int RecordCommand(const CommandLineRequest& request, words::WordSet& set, const SetOrigin& origin,
                  LookedUpVoice& voice, const words::WordMeasures* measures = nullptr);

}  // namespace app
