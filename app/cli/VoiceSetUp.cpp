// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/VoiceSetUp.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "app/cli/ChildProcess.h"
#include "app/cli/ErrorMessages.h"
#include "app/cli/ProcessMessage.h"
#include "platform/AnsiText.h"
#include "platform/Translations.h"
#include "platform/WriteAll.h"
#include "speech/InstalledVoices.h"
#include "speech/engine/SpeechEngine.h"

namespace app {

namespace {

enum class StressUse { Speak, Record };

// The voice asked for with --voice, else the Russian one (the window's
// start-up voice where there is none).
// A voice with a variant ("ru+f3") is looked up in the voices that take it.
speech::VoiceRow RequestedVoice(SpeechLib::TSpVoice& voice, const std::vector<speech::VoiceRow>& voices,
                                const CommandLineRequest& request) {
    if (request.voice.empty()) return speech::CommandLineDefaultVoice(voices);
    try {
        return speech::FindVoiceOrVariant(voice, voices, request.voice);
    } catch (const speech::EUnknownVoice& e) {
        throw EUsage("--voice: " + CommandLineMessage(e));
    } catch (const speech::EUnknownVariant& e) {
        throw EUsage("--voice: " + CommandLineMessage(e));
    } catch (const speech::EVariantNotTaken& e) {
        throw EUsage("--voice: " + CommandLineMessage(e));
    }
}

// Whether the voice `id` speaks a word stressed where --stress puts it: as
// phonemes (espeak-ng's Russian voices), or, for a set's files, as its text
// stressed on a vowel (Festival's Russian voice, through its lexicon). The
// sound objects that --speak plays through take text and phonemes only.
bool TakesStress(const std::u16string& id, StressUse use) {
    const std::string voiceId = platform::WideToUtf8(id);
    return SpeechEngine::VoiceTakesRussianPhonemes(voiceId) ||
           (use == StressUse::Record && SpeechEngine::VoiceTakesStressedVowel(voiceId));
}

// --stress is spoken only by the voices of some engines and language:
// another voice is refused before anything is spoken, naming those that
// take it (a usage error: the option does not fit the voice).
void CheckStressFits(const std::vector<speech::VoiceRow>& voices, const speech::VoiceRow& row,
                     const CommandLineRequest& request, StressUse use) {
    if (!request.stress || TakesStress(row.id, use)) return;
    std::string takers;
    for (const speech::VoiceRow& other : voices) {
        if (other.language.substr(0, 2) != u"ru" || !TakesStress(other.id, use)) continue;
        if (!takers.empty()) takers += ", ";
        takers += platform::WideToAnsi(other.id);
    }
    if (TakesStress(row.id, StressUse::Record))
        //: %1 the voice asked for (Festival's Russian voice), %2 the voices --speak --stress works with.
        throw EUsage(platform::Fill(platform::Tr("CommandLine",
                                                 "--speak cannot say the stress with the voice %1: it takes it into "
                                                 "recorded files only (--record); choose one of %2 with --voice, or "
                                                 "leave --stress out"),
                                    {platform::WideToAnsi(row.id), takers}));
    //: %1 the voice asked for, %2 the voices --stress works with ("zle/ru, zle/ru-LV, msu_ru_nsh_clunits"), or nothing.
    throw EUsage(platform::Fill(platform::Tr("CommandLine",
                                             "--stress works with the Russian voices of espeak-ng and Festival only "
                                             "(here: %2), not with the voice %1: choose one of them with --voice, or "
                                             "leave --stress out"),
                                {platform::WideToAnsi(row.id), takers}));
}

// The peak memory of a set's worker speaking `row`: its engine's figure,
// the engine found by the voice's identifier among the engines' own lists
// (the engines started already).
int64_t WorkerPeakOf(const speech::VoiceRow& row) {
    std::vector<SpeechEngine::VoiceInfo> voices;
    std::u16string message;
    const std::string id(SpeechEngine::PlainVoiceId(platform::WideToUtf8(row.id)));
    if (SpeechEngine::OrderedVoices(&voices, &message))
        for (const SpeechEngine::VoiceInfo& voice : voices)
            if (voice.identifier == id)
                if (const SpeechEngine::Engine* engine = SpeechEngine::EngineOf(voice))
                    return engine->WorkerPeakBytes();
    return SpeechEngine::InstalledEngines().front()->WorkerPeakBytes();
}

// The voice's id, language and name as this process finds them, starting
// the engine here.
ProcessMessage FactsHere(const CommandLineRequest& request) {
    PlayNoSoundInThisProcess();
    RegisterSpeechEngine();
    SpeechLib::TSpVoice voice;
    voice.AutoConnect = false;
    voice.ConnectKind = SpeechLib::ckRunningOrNew;
    const std::vector<speech::VoiceRow> voices = speech::ReadInstalledVoices(voice);
    const speech::VoiceRow row = RequestedVoice(voice, voices, request);
    CheckStressFits(voices, row, request, StressUse::Record);
    ProcessMessage facts(ProcessMessage::Kind::Voice);
    facts.PutText("id", platform::WideToUtf8(row.id))
        .PutText("language", platform::WideToUtf8(row.language))
        .PutText("name", platform::WideToUtf8(row.name))
        .PutWhole("peak", WorkerPeakOf(row))
        .PutWhole("latin", SpeechEngine::VoiceReadsLatinAlone(platform::WideToUtf8(row.id)) ? 1 : 0);
    return facts;
}

// `why`: what failed, after "Cannot look up the voice: ".
[[noreturn]] void CannotLookUp(const std::string& why) {
    //: %1 what failed: the system's reason, or what became of the process looking the voice up.
    throw platform::Exception(platform::Fill(platform::Tr("Speech", "Cannot look up the voice: %1"), {why}));
}

// What the child said of the voice, or why it said nothing that can be read.
VoiceFacts FactsOf(const std::string& answer, const ChildEnd& end) {
    using platform::Fill;
    using platform::Tr;
    if (answer.empty()) {
        //: %1 the signal, as the system names it ("Killed").
        if (end.Signalled()) CannotLookUp(Fill(Tr("Speech", "the process looking it up ended by the signal %1"),
                                               {end.SignalName()}));
        //: %1 the process's exit status.
        CannotLookUp(Fill(Tr("Speech", "the process looking it up ended with status %1 and said nothing"),
                          {end.ExitStatus()}));
    }
    const std::string line = answer.back() == '\n' ? answer.substr(0, answer.size() - 1) : answer;
    const std::optional<ProcessMessage> message = ProcessMessage::Read(line);
    if (message && message->GetKind() == ProcessMessage::Kind::Failed) message->RaiseFailure();
    VoiceFacts facts;
    int64_t latin = 0;
    if (!message || message->GetKind() != ProcessMessage::Kind::Voice || !message->Text("id", &facts.id) ||
        !message->Text("language", &facts.language) || !message->Text("name", &facts.name) ||
        !message->Whole("peak", &facts.workerPeakBytes) || !message->Whole("latin", &latin))
        //: %1 the answer as it came.
        CannotLookUp(Fill(Tr("Speech", "the process looking it up gave an answer that cannot be read: %1"), {line}));
    facts.latinAlone = latin != 0;
    return facts;
}

}  // namespace

void SetUpVoice(ChosenVoice& chosen, const CommandLineRequest& request) {
    chosen.voice.AutoConnect = false;
    chosen.voice.ConnectKind = SpeechLib::ckRunningOrNew;
    const std::vector<speech::VoiceRow> voices = speech::ReadInstalledVoices(chosen.voice);
    const speech::VoiceRow chosenRow = RequestedVoice(chosen.voice, voices, request);
    const speech::VoiceRow* row = &chosenRow;
    CheckStressFits(voices, *row, request, StressUse::Speak);
    chosen.voice.SetVoice(row->token.Get());
    chosen.voice.SetRate(request.speed);
    chosen.voice.SetVolume(request.volume);
    chosen.id = row->id;
}

// The process that asks stays clear of the engine: a recording's list keeper
// forks its workers later, and espeak-ng's state and the engine's threads do
// not survive a fork. So the voices are read in a child of its own, which
// says what it found (or the error) on a pipe and ends at once.
VoiceFacts LookUpVoice(const CommandLineRequest& request) {
    ChildProcess child;
    std::string reason;
    const bool started = child.Start(
        ChildProcess::Input::None,
        [&request](int, int outputFd) {
            std::string answer;
            try {
                answer = FactsHere(request).Line();
            } catch (const std::exception& e) {
                answer = ProcessMessage::FailureOf(e).Line();
            }
            platform::WriteAll(outputFd, answer);
            return 0;
        },
        &reason);
    if (!started) CannotLookUp(reason);
    const std::string answer = child.ReceiveAll();
    return FactsOf(answer, child.Wait());
}

// The list is 8-bit text in the locale's encoding, ASCII-compatible as every
// encoding the program runs under: a byte from 0x80 up is a letter beyond
// Latin's.
void CheckVoiceReadsList(const VoiceFacts& voice, const platform::TStringList& syllables,
                         const std::string& listPath) {
    if (!voice.latinAlone) return;
    for (int32_t i = 0; i < syllables.Count(); ++i) {
        const std::string_view syllable = syllables[i];
        if (std::none_of(syllable.begin(), syllable.end(), [](char c) { return (c & 0x80) != 0; })) continue;
        //: %1 the voice's name, %2 its id, %3 a syllable of the list, %4 its line, %5 the list's file.
        throw EUsage(platform::Fill(
            platform::Tr("Speech",
                         "--voice: the voice %1 (%2) cannot say the letters of the syllable \"%3\" (line %4 of %5): "
                         "it reads Latin letters alone; choose a voice of the words' language with --voice "
                         "(--list-voices lists them with their languages)"),
            {platform::QStringToAnsi(QString::fromStdString(voice.name)), platform::QStringToAnsi(QString::fromStdString(voice.id)), std::string(syllable),
             std::to_string(i + 1), listPath}));
    }
}

LookedUpVoice::LookedUpVoice(const CommandLineRequest& request) : request_(request) {}

const VoiceFacts& LookedUpVoice::Facts() {
    if (!facts_) facts_ = LookUpVoice(request_);
    return *facts_;
}

}  // namespace app
