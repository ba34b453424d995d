// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's uses of the voice: listing the voices, recording a set
// of words into a folder (RecordCommand.cpp), speaking it on the speakers.
// Each returns the exit status; errors while working are raised for
// RunCommandLine to report, except those that come after part of a set is
// recorded, which are reported there so that the part done is still listed.
#pragma once

#include "app/cli/CommandLineRequest.h"
#include "words/WordSet.h"

namespace app {

// --list-voices: the installed voices on standard output, one a line, in
// UTF-8: name, language and id, in columns on a terminal and tab-separated
// elsewhere. kStatusFailure when standard output cannot be written.
int ListVoicesCommand();

// --record: the set spoken into numbered WAVE files in the request's folder
// by worker processes, listed in words.tsv and described in set.json, its
// words printed as their files are put in place. Raises EUsage for a voice
// that is not there and platform::Exception for a folder that cannot be
// made or is being recorded into, before any word; what fails after that is
// said on standard error here and ends the run with its status, the files
// finished before it listed.
int RecordCommand(const CommandLineRequest& request, words::WordSet& set, const SetOrigin& origin);

// --speak: the set spoken on the speakers, one word after another with the
// request's pause between them, each printed once it has been heard. Ends
// after the word in hand when a stop signal comes (kStatusInterrupted).
// Raises EUsage for a voice that is not there and platform::Exception for
// the voice's failures (no sound server).
int SpeakCommand(const CommandLineRequest& request, words::WordSet& set);

}  // namespace app
