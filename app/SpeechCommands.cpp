// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SpeechCommands.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <QString>

#include "app/Progress.h"
#include "app/StopSignal.h"
#include "app/TextOut.h"
#include "platform/AnsiText.h"
#include "speech/SetRecording.h"
#include "speech/VoiceChoice.h"
#include "speech/engine/SpeechEngine.h"
#include "words/SpokenText.h"

namespace app {
namespace {

using speech::VoiceRow;

// 16-bit mono format codes by rate, as the file stream numbers its formats.
int32_t MonoFormatFor(int rate) {
    // The order of this table matters, because the code is computed from a rate's position: 22050
    // is at index 4, so it gives 4 + 16 + 2 = 22. A rate inserted or moved would shift the codes
    // of those after it.
    constexpr int kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
    for (int i = 0; i < static_cast<int>(std::size(kRates)); ++i)
        if (kRates[i] == rate) return 4 + 4 * i + 2;
    throw EUsage("--sample-rate: " + std::to_string(rate) + " Hz is not a rate the recording files take");
}

// The voice the window would speak with, or the one asked for, set up with
// the rate and volume asked for.
struct ChosenVoice {
    SpeechLib::TSpVoice voice;
    std::u16string id;
};

// The voice asked for with --voice, else the one the window starts with.
const VoiceRow& RequestedVoice(const std::vector<VoiceRow>& voices, const CommandLineRequest& request) {
    // No --voice means an empty string here. The reference returned points into the caller's
    // vector, so it must not outlive it.
    if (request.voice.empty()) return speech::StartVoice(voices);
    try {
        return speech::FindVoice(voices, request.voice);
    } catch (const speech::EUnknownVoice& e) {
        // Raised again as a usage error, with the option's name in front of the lookup's own
        // message.
        throw EUsage(std::string("--voice: ") + e.what());
    }
}

// Fills the caller's object in place: connection settings first, then the voice list read through
// that same voice, then the chosen token, rate and volume.
void SetUpVoice(ChosenVoice& chosen, const CommandLineRequest& request) {
    chosen.voice.AutoConnect = false;
    chosen.voice.ConnectKind = SpeechLib::ckRunningOrNew;
    const std::vector<VoiceRow> voices = speech::InstalledVoices(chosen.voice);
    // Points into the local list above, which ends with this function; that is why the id is
    // copied into chosen.
    const VoiceRow* row = &RequestedVoice(voices, request);
    chosen.voice.SetVoice(row->token.Get());
    chosen.voice.SetRate(request.speed);
    chosen.voice.SetVolume(request.volume);
    chosen.id = row->id;
}

void Say(const std::string& message) { std::fprintf(stderr, "Project1: %s\n", message.c_str()); }

std::string Padded(const std::u16string& text, qsizetype width) {
    QString q = QString::fromStdU16String(text);
    return q.leftJustified(width).toStdString();
}

}  // namespace

int ListVoicesCommand() {
    RegisterSpeechEngine();
    SpeechLib::TSpVoice voice;
    voice.AutoConnect = false;
    voice.ConnectKind = SpeechLib::ckRunningOrNew;
    const std::vector<VoiceRow> voices = speech::InstalledVoices(voice);
    std::string out;
    if (isatty(STDOUT_FILENO)) {
        // Widths are counted in UTF-16 units, the same units Padded fills to. With names of 5 and
        // 8 units, both columns take 8, then two spaces.
        qsizetype nameWidth = 0, languageWidth = 0;
        for (const VoiceRow& row : voices) {
            nameWidth = std::max(nameWidth, QString::fromStdU16String(row.name).size());
            languageWidth = std::max(languageWidth, QString::fromStdU16String(row.language).size());
        }
        for (const VoiceRow& row : voices)
            out += Padded(row.name, nameWidth) + "  " + Padded(row.language, languageWidth) + "  " +
                   Utf16ToUtf8(row.id) + "\n";
    } else {
        // Not a terminal: one tab between fields and no padding, so a script can split each line.
        for (const VoiceRow& row : voices)
            out += Utf16ToUtf8(row.name) + "\t" + Utf16ToUtf8(row.language) + "\t" + Utf16ToUtf8(row.id) + "\n";
    }
    std::fputs(out.c_str(), stdout);
    // Output is buffered, so a failed write may show only at the flush; its result decides the
    // exit status.
    return std::fflush(stdout) == 0 ? kStatusOk : kStatusFailure;
}

// Picks the voice by the same rule as SetUpVoice, but only reads its language and never selects it
// for speaking.
std::string VoiceLanguage(const CommandLineRequest& request) {
    RegisterSpeechEngine();
    SpeechLib::TSpVoice voice;
    voice.AutoConnect = false;
    voice.ConnectKind = SpeechLib::ckRunningOrNew;
    const std::vector<VoiceRow> voices = speech::InstalledVoices(voice);
    return Utf16ToUtf8(RequestedVoice(voices, request).language);  // a language tag is ASCII
}

int RecordCommand(const CommandLineRequest& request, words::WordSet& set) {
    RegisterSpeechEngine();
    SyncEachRecordingFile(false);  // SetRecording::Finish syncs the whole set once
    ChosenVoice chosen;
    SetUpVoice(chosen, request);

    speech::SetRecordingSettings settings;
    settings.folder = request.recordFolder;
    settings.count = set.Count();
    // Without --sample-rate the settings keep their own default format. A rate not in the table
    // throws here, before the recording is created.
    if (request.sampleRate) settings.formatType = MonoFormatFor(*request.sampleRate);
    settings.voiceId = chosen.id;
    settings.speed = request.speed;
    // Created outside the try below, so a failure here goes to the caller instead of being
    // reported as a part-done set.
    speech::SetRecording recording(chosen.voice, settings);

    Progress progress(set.Count(), !request.quiet && isatty(STDERR_FILENO));
    std::string word;
    try {
        // The stop flag is tested before Next, so no further word is drawn from the set after a
        // stop. Numbers start at 1, and progress moves only once Record has returned.
        for (int64_t number = 1; !StopRequested() && set.Next(&word); ++number) {
            recording.Record(number, word, words::TextToSpeak(word));
            progress.Step(number);
        }
    } catch (const std::exception& e) {
        progress.End();
        Say(e.what());
        // Finish can fail too, for instance for the same reason as the recording; its message is
        // then printed as well, and the status stays a failure.
        try {
            recording.Finish();
            Say(std::to_string(recording.Recorded()) + " of " + std::to_string(set.Count()) +
                " words were recorded; " + speech::kWordListName + " lists them");
        } catch (const std::exception& listError) {
            Say(listError.what());
        }
        return kStatusFailure;
    }
    progress.End();
    // Reached after a full run and after a stop alike, so the words done are listed in both cases.
    // An error here goes to the caller.
    recording.Finish();
    if (StopRequested()) {
        Say("stopped: " + std::to_string(recording.Recorded()) + " of " + std::to_string(set.Count()) +
            " words were recorded; " + speech::kWordListName + " lists them");
        return kStatusInterrupted;
    }
    return kStatusOk;
}

int SpeakCommand(const CommandLineRequest& request, words::WordSet& set) {
    RegisterSpeechEngine();
    ChosenVoice chosen;
    SetUpVoice(chosen, request);
    const auto pause = std::chrono::duration<double>(request.pauseSeconds);
    std::string word;
    for (int64_t number = 1; !StopRequested() && set.Next(&word); ++number) {
        if (number > 1) {
            // The pause, cut short by Ctrl-C.
            const auto end = std::chrono::steady_clock::now() + pause;
            // Sleeps at most 50 ms at a time so that a stop is noticed soon: a pause of 0.12 s is
            // about 50, 50 and 20 ms. A zero pause skips the loop.
            while (!StopRequested() && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::min<std::chrono::duration<double>>(
                    end - std::chrono::steady_clock::now(), std::chrono::milliseconds(50)));
            // Next has already drawn a word by now; leaving here keeps it from being spoken or
            // printed.
            if (StopRequested()) break;
        }
        chosen.voice.Speak(words::TextToSpeak(word), SpeechLib::SVSFDefault);
        // Each word is printed once it has been heard: standard output lists
        // the words spoken, and nothing that was not.
        const std::string line = AnsiToUtf8(word) + "\n";
        std::fputs(line.c_str(), stdout);
        // Flushed for each word, so a program reading through a pipe gets it now and not when the
        // buffer fills.
        std::fflush(stdout);
    }
    return StopRequested() ? kStatusInterrupted : kStatusOk;
}

}  // namespace app
