// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lexicon a set's words are measured against (--measures, --old20,
// --neighbours): the user's own (--lexicon) or every form of the spelling
// dictionary --no-real-words would use, loaded and indexed once, before any
// word is drawn or any recording process forked, so that every process
// measures against the same index.
#pragma once

#include <memory>
#include <optional>

#include "app/cli/CommandLineRequest.h"
#include "app/cli/VoiceSetUp.h"
#include "words/Lexicon.h"
#include "words/LexiconIndex.h"
#include "words/MeasureFilter.h"

namespace app {

struct SetLexicon {
    std::shared_ptr<const words::LexiconIndex> index;
    words::LexiconSource source;  // for the set's description
    bool weighted = false;        // the lexicon gives frequencies
};

// Loads and indexes the lexicon when the request needs one (NeedsLexicon);
// nothing otherwise. Raises what LoadLexiconFile and SetSpellingDictionary
// raise.
std::optional<SetLexicon> LoadSetLexicon(const CommandLineRequest& request, LookedUpVoice& voice);

// The filter of --old20 and --neighbours over the lexicon; null when the
// request gives neither range.
std::shared_ptr<const words::MeasureFilter> MeasureFilterOf(const CommandLineRequest& request,
                                                            const std::optional<SetLexicon>& lexicon);

}  // namespace app
