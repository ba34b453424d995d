// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/CommandLine.h"

#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QString>

#include "app/cli/CommandLineMessages.h"
#include "app/cli/CommandLineHelp.h"
#include "app/cli/CommandLineOptions.h"
#include "app/cli/CommandLineRequest.h"
#include "app/cli/CpuCount.h"
#include "app/cli/ErrorMessages.h"
#include "app/cli/RecordCommand.h"
#include "app/cli/SetExtension.h"
#include "app/cli/SetFilters.h"
#include "app/cli/SetLexicon.h"
#include "app/cli/SpeechCommands.h"
#include "app/cli/StopSignal.h"
#include "app/cli/VoiceSetUp.h"
#include "app/cli/WordPrinting.h"
#include "platform/ProgramPath.h"
#include "platform/StringList.h"
#include "platform/Translations.h"
#include "words/SyllableListFile.h"
#include "words/SyllableListLocation.h"
#include "words/WordSet.h"

namespace app {
namespace {

// A set's filter is kept to the end of the process: taking a dictionary
// apart costs nearly as long as loading it (some 60 ms for the Russian one),
// and the command line ends once its set is made, which frees it whole. Held
// here rather than let go, so that a leak checker sees it still reachable.
void KeepToTheEnd(std::shared_ptr<words::WordFilter> filter) {
    static auto* const kept = new std::vector<std::shared_ptr<words::WordFilter>>;
    if (filter) kept->push_back(std::move(filter));
}

// --words N --distinct asking for more words than the list makes: a whole
// sentence for each length (the window's three, one, more) and for a count
// known exactly or only as a bound.
std::string TooManyDistinctWords(const words::ETooManyDistinctWords& e, const std::string& path) {
    using platform::Tr;
    const bool exact = e.capacity.exact;
    //: %1 the words asked for, %2 the list's file, %3 how many different words it makes, %4 the syllables a word.
    const std::string text =
        e.length == words::kDefaultWordLength
            ? (exact
                   ? Tr("CommandLine", "--words %1 --distinct: the syllable list \"%2\" makes only %3 different words")
                   : Tr("CommandLine",
                        "--words %1 --distinct: the syllable list \"%2\" makes at most %3 different words"))
        : e.length == 1
            ? (exact ? Tr("CommandLine",
                          "--words %1 --distinct: the syllable list \"%2\" makes only %3 different words of 1 syllable")
                     : Tr("CommandLine",
                          "--words %1 --distinct: the syllable list \"%2\" makes at most %3 different words of 1 "
                          "syllable"))
            : (exact ? Tr("CommandLine",
                          "--words %1 --distinct: the syllable list \"%2\" makes only %3 different words of %4 "
                          "syllables")
                     : Tr("CommandLine",
                          "--words %1 --distinct: the syllable list \"%2\" makes at most %3 different words of %4 "
                          "syllables"));
    return platform::Fill(text, {e.asked, path, e.capacity.words, e.length});
}

// Prints a text (--help, --version) to standard output.
int PrintText(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? kStatusOk : kStatusFailure;
}

// What a set is for: recorded, spoken, or printed (with its measures).
int UseSet(const CommandLineRequest& request, words::WordSet& set, const SetOrigin& origin, LookedUpVoice& voice,
           const std::optional<SetLexicon>& lexicon) {
    using Action = CommandLineRequest::Action;
    switch (request.action) {
        case Action::Record:
            if (request.measures) {
                const words::WordMeasures measures(*lexicon->index);
                return RecordCommand(request, set, origin, voice, &measures);
            }
            return RecordCommand(request, set, origin, voice);
        case Action::Speak:
            return SpeakCommand(request, set);
        default:
            if (request.measures)
                return PrintMeasuredWords(set, words::WordMeasures(*lexicon->index),
                                          static_cast<unsigned>(request.jobs ? *request.jobs : UsableCpus()));
            return PrintWords(set);
    }
}

// The commands that make a set: the list read and checked, the filters and
// the lexicon loaded, the set drawn and used.
int SetCommand(CommandLineRequest request) {
    using Action = CommandLineRequest::Action;
    CatchStopSignals();
    // An extension goes on with the set in the folder, by its own options.
    std::optional<ExtendedSet> extending;
    if (request.extendBy > 0) {
        extending = ReadExtendedSet(request.recordFolder);
        request = ExtensionRequest(request, *extending);
    }
    const std::string path = request.syllablesPath.empty()
                                 ? words::LocateSyllableList(platform::ProgramFilePath()).openPath
                                 : request.syllablesPath;
    // Checked as text before any word is made (words/SyllableListFile);
    // hashed only for a set, whose set.json names it by its SHA-256.
    words::SyllableListFile list = words::LoadSyllableList(
        path, request.action == Action::Record ? words::ListHash::kSha256 : words::ListHash::kNone);
    SetOrigin origin;
    origin.listPath = path;
    origin.listSha256 = list.sha256;
    if (extending) origin.extending = &*extending;
    // Looked up when first needed, and once: for the dictionary of
    // --no-real-words and for the recording alike.
    LookedUpVoice voice(request);
    std::optional<words::WordSet> set;
    std::optional<SetLexicon> lexicon;
    try {
        std::shared_ptr<words::WordFilter> filter = LoadSetFilter(request, voice, &origin);
        KeepToTheEnd(filter);
        if (extending) CheckSameInputs(*extending, request, origin, voice.Facts().id);
        words::WordSetOptions options = WordSetOptionsOf(request, std::move(filter));
        lexicon = LoadSetLexicon(request, voice);
        if (lexicon) {
            origin.lexicon = lexicon->source;
            origin.lexiconWeighted = lexicon->weighted;
        }
        AcceptOnlyMeasured(options, MeasureFilterOf(request, lexicon));
        options.listPath = path;
        set.emplace(list.syllables, std::move(options));
    } catch (const words::ETooManyDistinctWords& e) {
        // The list allows no more: the data's limit, not a mistyped option.
        Say(TooManyDistinctWords(e, path));
        return kStatusFailure;
    }
    if (request.action == Action::Record || request.action == Action::Speak)
        CheckVoiceReadsList(voice.Facts(), list.syllables, path);
    return UseSet(request, *set, origin, voice, lexicon);
}

}  // namespace

bool HasCommandLine(int argc, char** argv) { return argc > 1 && argv && argv[1]; }

int RunCommandLine(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // The core application only: nothing here opens a display.
    int coreArgc = 1;
    char* coreArgv[] = {argv[0], nullptr};
    QCoreApplication core(coreArgc, coreArgv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgram));
    platform::InstallTranslations();

    std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLineRequest request;
    try {
        request = ParseCommandLine(arguments);
        request.arguments = arguments;
    } catch (const EUsage& e) {
        SayUsageError(e.what());
        return kStatusUsage;
    }

    using Action = CommandLineRequest::Action;
    try {
        switch (request.action) {
            case Action::Window:
                return kStatusOk;  // not reached: no argument opens the window
            case Action::Help:
                return PrintText(HelpText());
            case Action::Version:
                return PrintText(VersionText());
            case Action::ListVoices:
                return request.listVariants ? ListVariantsCommand() : ListVoicesCommand();
            default:
                break;
        }

        return SetCommand(request);
    } catch (const EUsage& e) {
        SayUsageError(e.what());
        return kStatusUsage;
    } catch (const std::exception& e) {
        Say(CommandLineMessage(e));
        return kStatusFailure;
    }
}

}  // namespace app
