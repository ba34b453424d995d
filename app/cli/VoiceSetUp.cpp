// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/VoiceSetUp.h"

#include <exception>
#include <string>
#include <vector>

#include "app/cli/ChildProcess.h"
#include "app/cli/ErrorMessages.h"
#include "platform/AnsiText.h"
#include "platform/Translations.h"
#include "platform/WriteAll.h"
#include "speech/InstalledVoices.h"
#include "speech/engine/SpeechEngine.h"

namespace app {

namespace {

// The voice asked for with --voice, else the Russian one (the window's
// start-up voice where there is none).
const speech::VoiceRow& RequestedVoice(const std::vector<speech::VoiceRow>& voices,
                                       const CommandLineRequest& request) {
    if (request.voice.empty()) return speech::CommandLineDefaultVoice(voices);
    try {
        return speech::FindVoice(voices, request.voice);
    } catch (const speech::EUnknownVoice& e) {
        throw EUsage("--voice: " + CommandLineMessage(e));
    }
}

// The voice's id, language and name as this process finds them, starting
// the engine here: one line, tab-separated (none of them holds a tab).
std::string FactsHere(const CommandLineRequest& request) {
    PlayNoSoundInThisProcess();
    RegisterSpeechEngine();
    SpeechLib::TSpVoice voice;
    voice.AutoConnect = false;
    voice.ConnectKind = SpeechLib::ckRunningOrNew;
    const std::vector<speech::VoiceRow> voices = speech::ReadInstalledVoices(voice);
    const speech::VoiceRow& row = RequestedVoice(voices, request);
    return platform::WideToUtf8(row.id) + "\t" + platform::WideToUtf8(row.language) + "\t" +
           platform::WideToUtf8(row.name);
}

// `message`: why, a whole sentence.
[[noreturn]] void CannotLookUp(const std::string& message) { throw platform::Exception(message); }

}  // namespace

void SetUpVoice(ChosenVoice& chosen, const CommandLineRequest& request) {
    chosen.voice.AutoConnect = false;
    chosen.voice.ConnectKind = SpeechLib::ckRunningOrNew;
    const std::vector<speech::VoiceRow> voices = speech::ReadInstalledVoices(chosen.voice);
    const speech::VoiceRow* row = &RequestedVoice(voices, request);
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
                answer = "L" + FactsHere(request);
            } catch (const EUsage& e) {
                answer = std::string("U") + e.what();
            } catch (const std::exception& e) {
                answer = "E" + CommandLineMessage(e);
            }
            platform::WriteAll(outputFd, answer);
            return 0;
        },
        &reason);
    //: %1 the system's reason.
    if (!started)
        CannotLookUp(platform::Fill(platform::Tr("Speech", "Cannot look up the voice's language: %1"), {reason}));
    const std::string answer = child.ReceiveAll();
    const ChildEnd end = child.Wait();
    if (answer.empty()) {
        //: %1 the signal, as the system names it ("Killed").
        CannotLookUp(end.Signalled() ? platform::Fill(platform::Tr("Speech",
                                                                   "Cannot look up the voice's language: the process "
                                                                   "looking it up ended by the signal %1"),
                                                      {end.SignalName()})
                                     : platform::Tr("Speech",
                                                    "Cannot look up the voice's language: the process looking it up "
                                                    "said nothing"));
    }
    const std::string text = answer.substr(1);
    if (answer[0] == 'U') throw EUsage(text);
    if (answer[0] == 'E') throw platform::Exception(text);
    VoiceFacts facts;
    const size_t first = text.find('\t'), second = text.find('\t', first == std::string::npos ? first : first + 1);
    if (first == std::string::npos || second == std::string::npos)
        CannotLookUp(platform::Tr("Speech",
                                  "Cannot look up the voice's language: the process looking it up gave an answer that "
                                  "cannot be read"));
    facts.id = text.substr(0, first);
    facts.language = text.substr(first + 1, second - first - 1);
    facts.name = text.substr(second + 1);
    return facts;
}

std::string VoiceLanguage(const CommandLineRequest& request) { return LookUpVoice(request).language; }

}  // namespace app
