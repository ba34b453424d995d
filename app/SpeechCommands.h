// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's uses of the voice: listing the voices, recording a set
// of words into a folder, speaking it on the speakers. Each returns the exit
// status; errors while working are raised for RunCommandLine to report,
// except those that come after part of a set is done, which are reported
// here so that the part done can still be listed.
#pragma once

#include <string>

#include "app/CommandLine.h"
#include "words/WordSet.h"

namespace app {

int ListVoicesCommand();
// The language of the voice the request speaks with (--voice, else the
// window's start-up voice), as espeak-ng names it ("ru"); empty when the
// voice names none. An unknown voice raises EUsage.
std::string VoiceLanguage(const CommandLineRequest& request);
int RecordCommand(const CommandLineRequest& request, words::WordSet& set);
int SpeakCommand(const CommandLineRequest& request, words::WordSet& set);

}  // namespace app
