// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A set's worker: one process with its own voice and synthesiser (espeak-ng
// keeps its state per process, so threads could not share the work), which
// records the numbers its keeper (SetKeeper) hands it into its part folder.
// It reads Job messages (ProcessMessage) on its input, one a number, and
// answers each with WordDone (Done, or Retiring when the word left its
// synthesiser in a state it cannot put back: every word must sound as it
// would in a fresh process, so it ends and a fresh worker takes over), or
// with its failure (Failed).
#pragma once

#include <string>

#include "app/cli/CommandLineRequest.h"
#include "app/cli/ProcessMessage.h"
#include "app/cli/SetFolder.h"
#include "words/WordMeasures.h"
#include "words/WordSource.h"

namespace app {

// A job for a worker: word `number` is `word` (8-bit text, as the set gives it).
ProcessMessage JobMessage(int64_t number, const std::string& word);

// A worker's whole life, in its own process (ChildProcess: nothing of the
// keeper's state is unwound there, or its list would be removed): jobs from
// `jobsFd`, answers to `resultsFd`, its files in part folder `serial`, spoken
// with the voice `voiceId` at the request's settings; each word measured
// against `measures` too, when not null (--measures: the keeper's index,
// shared with the worker by the fork, copy-on-write and only read, so the
// figures cost the workers' CPUs rather than the keeper's one). Returns its
// exit status: interrupted when a stop signal ended it.
int RunSetWorker(int jobsFd, int resultsFd, int serial, const CommandLineRequest& request, const std::string& voiceId,
                 const SetFolder& folder, const words::WordSource& source,
                 const words::WordMeasures* measures = nullptr);

}  // namespace app
