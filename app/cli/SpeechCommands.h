// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's uses of the voice besides a recording
// (RecordCommand.h): listing the voices, speaking a set on the speakers.
// Each returns the exit status; errors while working are raised for
// RunCommandLine to report.
#pragma once

#include "app/cli/CommandLineRequest.h"
#include "words/WordSet.h"

namespace app {

// --list-voices: the installed voices on standard output, one a line, in
// UTF-8: name, language, id and engine, in columns on a terminal and
// tab-separated elsewhere. kStatusFailure when standard output cannot be
// written.
int ListVoicesCommand();

// --list-voices --variants: the variants the voices take (espeak-ng's), the
// same way: variant, its name, its gender ("female", "male", "-"), engine;
// ordered by the variant, letter case aside.
int ListVariantsCommand();

// --speak: the set spoken on the speakers, one word after another with the
// request's pause between them, each printed once it has been heard. Ends
// after the word in hand when a stop signal comes (kStatusInterrupted).
// Raises EUsage for a voice that is not there and platform::Exception for
// the voice's failures (no sound server).
int SpeakCommand(const CommandLineRequest& request, words::WordSet& set);

}  // namespace app
