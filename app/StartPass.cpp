// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/StartPass.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/Unit1.h"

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

void RunStartPass(TForm1& form, SharedState& state) {
    // Read once, after the word was made and spoken.
    const bool outputToFile = form.RadioButton2->isChecked();
    const bool hideWord = form.CheckBox1->isChecked();
    const platform::AnsiString russianText = platform::QStringToAnsi(form.EditTextRus->text());
    const int selectedVoiceIndex = form.cbVoicesRu->ItemIndex();
    SpeechLib::TSpVoice& voice = *form.SpVoiceRu;

    speech::FileRecording recording(state.RecordingStream, RecordingFileName(state.RecordingCounter),
                                    SpeechLib::SAFT12kHz16BitMono);
    ++state.RecordingCounter;
    if (outputToFile) recording.BindVoice(voice);

    if (hideWord)
        form.EditTextRus->clear();
    else {
        state.CurrentWord = russianText;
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
    recording.Record(voice, {1000, PresetForVoiceIndex(selectedVoiceIndex), 3000}, state.CurrentWord,
                     state.CurrentWordSource);
}

}  // namespace app
