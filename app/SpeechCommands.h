// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's uses of the voice: listing the voices, recording a set
// of words into a folder (RecordCommand.cpp), speaking it on the speakers.
// Each returns the exit status; errors while working are raised for
// RunCommandLine to report, except those that come after part of a set is
// recorded, which are reported there so that the part done is still listed.
#pragma once

#include "app/CommandLine.h"
#include "words/WordSet.h"

namespace app {

int ListVoicesCommand();
int RecordCommand(const CommandLineRequest& request, words::WordSet& set, const SetOrigin& origin);
int SpeakCommand(const CommandLineRequest& request, words::WordSet& set);

}  // namespace app
