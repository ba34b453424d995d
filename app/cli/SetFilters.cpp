// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/SetFilters.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/VoiceSetUp.h"
#include "platform/Exceptions.h"
#include "platform/Sha256.h"
#include "platform/Translations.h"
#include "words/ExcludeList.h"
#include "words/RealWordFilter.h"

namespace app {

// Turns the request's filtering options into one test that a drawn word must pass to enter the
// set. A dictionary is picked and loaded, with the exclude list, into a shared filter, which the
// options' accept function then holds. A measure filter wraps that function, so AcceptOnlyMeasured
// has to run after WordSetOptionsOf. A dictionary named in the request is looked up before the
// voice's facts are asked for.
words::SpellingDictionaryFiles SetSpellingDictionary(const CommandLineRequest& request, LookedUpVoice& voice) {
    const std::vector<std::string> dirs = words::SpellingDictionaryDirs();
    if (!request.dictionary.empty()) return words::FindSpellingDictionary(request.dictionary, dirs);
    const std::string& language = voice.Facts().language;
    if (language.empty())
        throw platform::Exception(platform::Tr("Words",
                                               "the voice names no language, so no spelling dictionary can be "
                                               "picked for --no-real-words; name one with --dictionary"));
    return words::FindSpellingDictionaryForLanguage(language, dirs);
}

std::shared_ptr<words::WordFilter> LoadSetFilter(const CommandLineRequest& request, LookedUpVoice& voice,
                                                 SetOrigin* origin) {
    // With null returned here, `origin` is left untouched and WordSetOptionsOf sets no accept
    // function.
    if (!request.noRealWords && request.excludePath.empty()) return nullptr;
    auto filter = std::make_shared<words::WordFilter>();
    if (request.noRealWords) {
        const words::SpellingDictionaryFiles files = SetSpellingDictionary(request, voice);
        filter->SetDictionary(std::make_unique<words::RealWordFilter>(files));
        if (origin) {
            // The name is the file name without folder or last extension: "/dicts/en_GB.dic" gives
            // "en_GB".
            origin->dictionaryName = std::filesystem::path(files.dicPath).stem().string();
            origin->dictionaryAff = files.affPath;
            origin->dictionaryDic = files.dicPath;
            origin->dictionaryAffSha256 = platform::Sha256OfFile(files.affPath);
            origin->dictionaryDicSha256 = platform::Sha256OfFile(files.dicPath);
        }
    }
    if (!request.excludePath.empty()) {
        words::ExcludeList list = words::ExcludeList::Load(request.excludePath);
        // The hash has to be taken before the move below, which gives the list away.
        if (origin) origin->excludeSha256 = list.Sha256();
        filter->SetExcludeList(std::move(list));
    }
    return filter;
}

words::WordSetOptions WordSetOptionsOf(const CommandLineRequest& request, std::shared_ptr<words::WordFilter> filter) {
    words::WordSetOptions options;
    options.count = request.words;
    options.seed = request.seed;
    options.distinct = request.distinct;
    options.length = request.length;
    if (filter)
        options.accept = [filter = std::move(filter)](const std::string& word) { return filter->Accepts(word); };
    return options;
}

// The old accept function is moved into the new one before the assignment, so the new one calls
// the old and not itself. `before` may be empty, and calling an empty std::function throws, hence
// the test ahead of the call.
void AcceptOnlyMeasured(words::WordSetOptions& options, std::shared_ptr<const words::MeasureFilter> measureFilter) {
    if (!measureFilter) return;
    // The cheaper filters first: a real word left out is never measured.
    options.accept = [before = std::move(options.accept), measureFilter = std::move(measureFilter)](
                         const std::string& word) { return (!before || before(word)) && measureFilter->Accepts(word); };
}

}  // namespace app
