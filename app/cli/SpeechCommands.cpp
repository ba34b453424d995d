// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/SpeechCommands.h"

#include <unistd.h>

#include <chrono>
#include <optional>
#include <cstdio>
#include <thread>

#include <QString>

#include "app/cli/StopSignal.h"
#include "app/cli/VoiceSetUp.h"
#include "app/cli/WordPrinting.h"
#include "app/cli/WordStress.h"
#include "platform/AnsiText.h"
#include "speech/InstalledVoices.h"
#include "speech/engine/SpeechEngine.h"
#include "words/SpokenText.h"

namespace app {
namespace {

using speech::VoiceRow;

std::string Padded(const std::u16string& text, qsizetype width) {
    QString q = QString::fromStdU16String(text);
    return q.leftJustified(width).toStdString();
}

// The word on the speakers; with --stress, as the phonemes a set's worker
// records for the same word and number, so that what is heard is what
// --record would keep.
void SpeakOne(ChosenVoice& chosen, const std::string& word, int64_t number, const words::WordSource& source,
              const CommandLineRequest& request) {
    if (const std::optional<words::StressedWord> stressed = AskedStress(word, number, request)) {
        chosen.voice.Speak(u"[[" + platform::AnsiToWide(stressed->phonemes) + u"]]", SpeechLib::SVSFEnginePhonemes);
        return;
    }
    chosen.voice.Speak(words::TextToSpeak(word, source), SpeechLib::SVSFDefault);
}

}  // namespace

int ListVoicesCommand() {
    PlayNoSoundInThisProcess();
    RegisterSpeechEngine();
    SpeechLib::TSpVoice voice;
    voice.AutoConnect = false;
    voice.ConnectKind = SpeechLib::ckRunningOrNew;
    const std::vector<VoiceRow> voices = speech::ReadInstalledVoices(voice);
    std::string out;
    if (isatty(STDOUT_FILENO)) {
        qsizetype nameWidth = 0, languageWidth = 0;
        for (const VoiceRow& row : voices) {
            nameWidth = std::max(nameWidth, QString::fromStdU16String(row.name).size());
            languageWidth = std::max(languageWidth, QString::fromStdU16String(row.language).size());
        }
        for (const VoiceRow& row : voices)
            out += Padded(row.name, nameWidth) + "  " + Padded(row.language, languageWidth) + "  " +
                   platform::WideToUtf8(row.id) + "\n";
    } else {
        for (const VoiceRow& row : voices)
            out += platform::WideToUtf8(row.name) + "\t" + platform::WideToUtf8(row.language) + "\t" +
                   platform::WideToUtf8(row.id) + "\n";
    }
    std::fputs(out.c_str(), stdout);
    return std::fflush(stdout) == 0 ? kStatusOk : kStatusFailure;
}

int SpeakCommand(const CommandLineRequest& request, words::WordSet& set) {
    RegisterSpeechEngine();
    ChosenVoice chosen;
    SetUpVoice(chosen, request);
    const auto pause = std::chrono::duration<double>(request.pauseSeconds);
    std::string word;
    for (int64_t number = 1; !StopSignalled() && set.Next(&word); ++number) {
        if (number > 1) {
            // The pause, cut short by Ctrl-C.
            const auto end = std::chrono::steady_clock::now() + pause;
            while (!StopSignalled() && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::min<std::chrono::duration<double>>(
                    end - std::chrono::steady_clock::now(), std::chrono::milliseconds(50)));
            if (StopSignalled()) break;
        }
        SpeakOne(chosen, word, number, set.Source(), request);
        // Each word is printed once it has been heard: standard output lists
        // the words spoken, and nothing that was not.
        const std::string line = WordLine(word);
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
    }
    return StopSignalled() ? kStatusInterrupted : kStatusOk;
}

}  // namespace app
