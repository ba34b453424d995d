// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/SetLexicon.h"

#include "app/cli/SetFilters.h"
#include "words/LexiconFile.h"

namespace app {

std::optional<SetLexicon> LoadSetLexicon(const CommandLineRequest& request, LookedUpVoice& voice) {
    if (!request.NeedsLexicon()) return std::nullopt;
    // The lexicon's words are let go once indexed: the index holds what the
    // measures need, and the Russian dictionary's forms are large.
    const words::Lexicon lexicon = request.lexiconPath.empty()
                                       ? words::LexiconOfSpellingDictionary(SetSpellingDictionary(request, voice))
                                       : words::LoadLexiconFile(request.lexiconPath);
    SetLexicon set;
    set.index = std::make_shared<const words::LexiconIndex>(lexicon);
    set.source = lexicon.Source();
    set.weighted = lexicon.HasFrequencies();
    return set;
}

std::shared_ptr<const words::MeasureFilter> MeasureFilterOf(const CommandLineRequest& request,
                                                            const std::optional<SetLexicon>& lexicon) {
    if (!lexicon || (!request.old20Range && !request.neighboursRange)) return nullptr;
    return std::make_shared<const words::MeasureFilter>(lexicon->index, request.old20Range, request.neighboursRange);
}

}  // namespace app
