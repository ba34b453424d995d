// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/StartPass.h"

namespace app {

std::optional<speech::RateAndVolume> PresetForVoiceIndex(int index) {
    switch (index) {
        case 0:
            return speech::RateAndVolume{-4, 100};
        case 1:
            return speech::RateAndVolume{-2, 100};
        case 2:
            return speech::RateAndVolume{8, 100};
        default:
            return std::nullopt;
    }
}

std::string RecordingFileName(int32_t counter) { return "test" + std::to_string(counter) + ".wav"; }

void RunStartPass(const StartChoices& choices, SharedState& state) {
    SpeechLib::TSpVoice& voice = *choices.voice;

    speech::FileRecording recording(state.RecordingStream, RecordingFileName(state.RecordingCounter),
                                    SpeechLib::SAFT12kHz16BitMono);
    ++state.RecordingCounter;
    if (choices.outputToFile) recording.BindVoice(voice);

    if (choices.hideWord)
        choices.clearRussianText();
    else {
        state.CurrentWord = choices.russianText;
        state.CurrentWordSource = words::WordSource::RussianTextBox();
    }
    if (state.CurrentWord.empty()) {
        recording.Close();
        return;
    }

    state.StopRequested = false;
    // The word was heard before the file opened; a user who chose the file
    // wants it in there too, at the rate and volume the preset sets. It is
    // converted whole: the text box holds 32767 characters at most, and a
    // hidden word was spoken, so checked, before the file opened.
    recording.Record(voice, {1000, PresetForVoiceIndex(choices.selectedVoiceIndex), 3000}, state.CurrentWord,
                     state.CurrentWordSource);
}

}  // namespace app
