// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Start": one recording pass, after its new word has been made and spoken.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/AnsiText.h"
#include "speech/SpeechLib_TLB.h"
#include "words/WordMessages.h"

namespace speech {

struct RatePreset {
    int32_t rate;
    int32_t volume;
};

// The rate and volume a pass sets, by the selected voice entry's position;
// none for any other position (-1 included).
std::optional<RatePreset> PresetForVoiceIndex(int index);

// "test", the counter in decimal, ".wav": no folder, so the working folder.
std::string RecordingFileName(int32_t counter);

// What the pass reads and writes of the program's state.
struct RecordingState {
    std::unique_ptr<SpeechLib::TSpFileStream>& stream;
    int32_t& counter;
    platform::AnsiString& currentWord;
    words::WordSource& currentWordSource;  // set with currentWord
    bool& stopRequested;
};

// The window's choices, read once the pass's word has been made and spoken.
struct RecordingChoices {
    bool outputToFile = false;              // "Выход в файл" checked
    bool hideWord = false;                  // "Скрыть слово" checked
    platform::AnsiString russianText;       // the Russian text box
    int selectedVoiceIndex = -1;
};

// Opens the next numbered WAVE file (12 kHz, 16-bit, mono), binds the voice
// to it when asked, takes the word from the text box or empties the box
// (through emptyRussianText, the one change the pass makes to the window),
// sets timeout, rate and volume, speaks the word into the file when bound to
// it (a word the voice refuses as too long is reported as "Сказать" reports
// it, by where it came from), waits for the voice and closes the file. The counter goes up only once
// the file is open. The stream is closed and destroyed on every way out,
// errors included.
void RunRecordingPass(SpeechLib::TSpVoice& voice, RecordingState state, const RecordingChoices& choices,
                      const std::function<void()>& emptyRussianText);

}  // namespace speech
