// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The voice the command line speaks with: the one asked for (--voice), else
// the Russian one (language "ru"), else the one the window starts with; at
// the rate and volume asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/cli/CommandLineRequest.h"
#include "platform/StringList.h"
#include "speech/SpeechLib_TLB.h"

namespace app {

struct ChosenVoice {
    SpeechLib::TSpVoice voice;
    std::u16string id;  // the voice's id, as --list-voices shows it
};

// Sets `chosen` up in this process (the engine registered already,
// RegisterSpeechEngine): the request's voice, as above, at its speed and
// volume, and its id. Raises EUsage for a voice that is not there, naming the
// closest ones, and for --stress with a voice that cannot speak it on the
// speakers (Festival's Russian voice takes it into files only).
void SetUpVoice(ChosenVoice& chosen, const CommandLineRequest& request);

// What the command line needs to know of that voice before any process of
// it speaks: its id (which the workers then pick it by), its language as
// espeak-ng names it ("ru", "en-us"; empty when the voice names none: the
// spelling dictionary of --no-real-words follows it) and its name.
struct VoiceFacts {
    std::string id;        // UTF-8, as --list-voices shows it
    std::string language;  // ASCII
    std::string name;      // UTF-8
    int64_t workerPeakBytes = 0;  // a set's worker's peak with its engine (Engine::WorkerPeakBytes)
    bool latinAlone = false;      // the voice says Latin letters alone (Engine::ReadsLatinAlone)
};

// Raises EUsage when the voice says Latin letters alone and a syllable of
// the list (read from `listPath`) has other letters: naming the voice, the
// syllable and its line, and the remedy, before any word is spoken or file
// written.
void CheckVoiceReadsList(const VoiceFacts& voice, const platform::TStringList& syllables,
                         const std::string& listPath);

// Looks the voice up in a short-lived child process (ChildProcess), so that
// this process never starts the engine: a recording's list keeper forks its
// workers afterwards, and espeak-ng's state and the engine's threads do not
// survive a fork. The child answers with a ProcessMessage. Raises EUsage as
// SetUpVoice does, and platform::Exception with the child's own failure, or
// saying what became of it when it could not be started, was killed, or said
// nothing that can be read.
VoiceFacts LookUpVoice(const CommandLineRequest& request);

// The request's voice, looked up (LookUpVoice) the first time it is asked
// for and kept: a set asks twice (the language of its spelling dictionary,
// the voice its workers speak with) and gets one look-up.
class LookedUpVoice {
public:
    explicit LookedUpVoice(const CommandLineRequest& request);
    const VoiceFacts& Facts();

private:
    const CommandLineRequest& request_;
    std::optional<VoiceFacts> facts_;
};

}  // namespace app
