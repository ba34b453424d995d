// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a set leaves out (--no-real-words, --exclude), loaded once for the
// set before any word is drawn or any recording process forked, and the
// set's options with it as their accept filter: every process then draws
// the same filtered set.
#pragma once

#include <memory>

#include "app/cli/CommandLineRequest.h"
#include "app/cli/VoiceSetUp.h"
#include "words/MeasureFilter.h"
#include "words/RealWordFilter.h"
#include "words/WordFilter.h"
#include "words/WordSet.h"

namespace app {

// The spelling dictionary the request names (--dictionary), else that of
// the voice's language: the one --no-real-words leaves words out by, and
// the lexicon the measures are taken against when no --lexicon is given.
// Raises as LoadSetFilter does.
words::SpellingDictionaryFiles SetSpellingDictionary(const CommandLineRequest& request, LookedUpVoice& voice);

// Loads the filter the request asks for: with --no-real-words the spelling
// dictionary (the one --dictionary names, else the one of the voice's
// language, from `voice`, which looks it up in a short-lived child process
// so that this process never starts the engine), with --exclude the user's list.
// Null when the request asks for neither. Raises EUsage for a voice that is
// not there, and platform::Exception when a filter cannot be loaded (no
// dictionary installed: the message names the package; a list that cannot
// be read: its path; a voice that names no language). The dictionary's
// files go to `origin` when it is given.
std::shared_ptr<words::WordFilter> LoadSetFilter(const CommandLineRequest& request, LookedUpVoice& voice,
                                                 SetOrigin* origin = nullptr);

// The set's options as the request gives them (--words, --seed, --distinct,
// --length), with `filter` as their accept filter when there is one; every
// copy of the options shares it.
words::WordSetOptions WordSetOptionsOf(const CommandLineRequest& request, std::shared_ptr<words::WordFilter> filter);

// Chains `measureFilter` (--old20, --neighbours) after the options' accept
// filter; nothing when it is null.
void AcceptOnlyMeasured(words::WordSetOptions& options, std::shared_ptr<const words::MeasureFilter> measureFilter);

}  // namespace app
