// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/SpeechCommands.h"

#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <vector>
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

using Table = std::vector<std::vector<std::string>>;  // rows of UTF-8 cells

std::string Padded(const std::string& utf8, qsizetype width) {
    return QString::fromStdString(utf8).leftJustified(width).toStdString();
}

// In columns two blanks apart on a terminal (the last not padded), cells
// parted by tabs elsewhere, a row a line; kStatusFailure when standard output
// cannot be written.
int PrintTable(const Table& rows) {
    std::string out;
    const bool terminal = isatty(STDOUT_FILENO);
    std::vector<qsizetype> widths;
    for (const auto& row : rows)
        for (size_t c = 0; c < row.size(); ++c) {
            if (widths.size() <= c) widths.push_back(0);
            widths[c] = std::max(widths[c], QString::fromStdString(row[c]).size());
        }
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            const bool last = c + 1 == row.size();
            out += terminal && !last ? Padded(row[c], widths[c]) + "  " : row[c];
            if (!terminal && !last) out += "\t";
        }
        out += "\n";
    }
    std::fputs(out.c_str(), stdout);
    return std::fflush(stdout) == 0 ? kStatusOk : kStatusFailure;
}

// The engine that speaks each voice, by its id: the engines' own lists.
std::map<std::string, std::string> EnginesByVoice() {
    std::vector<SpeechEngine::VoiceInfo> voices;
    std::u16string message;
    std::map<std::string, std::string> engines;
    if (!SpeechEngine::OrderedVoices(&voices, &message)) throw platform::Exception(platform::WideToAnsi(message));
    for (const SpeechEngine::VoiceInfo& voice : voices)
        if (const SpeechEngine::Engine* engine = SpeechEngine::EngineOf(voice))
            engines.emplace(voice.identifier, std::string(engine->Name()));
    return engines;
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

// The name column keeps a Festival voice's name as the window shows it
// ("msu_ru_nsh_clunits (Festival)"): a name copied from either picks the
// voice with --voice, and scripts reading the first three columns read what
// they always have; the engine column says the engine for a script to test.
int ListVoicesCommand() {
    PlayNoSoundInThisProcess();
    RegisterSpeechEngine();
    SpeechLib::TSpVoice voice;
    voice.AutoConnect = false;
    voice.ConnectKind = SpeechLib::ckRunningOrNew;
    const std::vector<VoiceRow> voices = speech::ReadInstalledVoices(voice);
    const std::map<std::string, std::string> engines = EnginesByVoice();
    Table rows;
    for (const VoiceRow& row : voices) {
        const std::string id = platform::WideToUtf8(row.id);
        const auto engine = engines.find(id);
        rows.push_back({platform::WideToUtf8(row.name), platform::WideToUtf8(row.language), id,
                        engine == engines.end() ? std::string("-") : engine->second});
    }
    return PrintTable(rows);
}

int ListVariantsCommand() {
    PlayNoSoundInThisProcess();
    RegisterSpeechEngine();
    std::vector<SpeechEngine::VoiceVariant> variants;
    std::u16string message;
    if (!SpeechEngine::AllVariants(&variants, &message)) throw platform::Exception(platform::WideToAnsi(message));
    Table rows;
    for (const SpeechEngine::VoiceVariant& v : variants)
        rows.push_back({v.name, v.title, v.gender.empty() ? std::string("-") : v.gender, v.engine});
    return PrintTable(rows);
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
