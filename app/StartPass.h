// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Start" once its new word has been made and spoken: the next numbered
// file, recorded as the window's choices say.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/SharedState.h"
#include "speech/FileRecording.h"

#include "platform/AnsiText.h"
#include "speech/SpeechLib_TLB.h"

namespace app {

// What "Start" reads of the window, once, after the word was made and
// spoken: the window hands these over, so that the pass needs nothing of the
// window class and the window's module alone includes the other.
struct StartChoices {
    bool outputToFile = false;               // "Выход в файл" checked
    bool hideWord = false;                   // "Скрыть слово" checked
    platform::AnsiString russianText;        // the Russian text box's text
    int selectedVoiceIndex = -1;             // the voice list's position
    SpeechLib::TSpVoice* voice = nullptr;    // the window's voice
    std::function<void()> clearRussianText;  // empties the Russian text box
};

// The rate and volume "Start" sets by the selected voice entry's position;
// none for any other position (-1 included).
std::optional<speech::RateAndVolume> PresetForVoiceIndex(int index);

// "test", the counter in decimal, ".wav": no folder, so the working folder.
std::string RecordingFileName(int32_t counter);

// With the window's choices, opens the next numbered WAVE file
// (12 kHz, 16-bit, mono; the counter goes up only once it is open), binds
// the voice to it when "Выход в файл" is checked, and takes the word from
// the Russian text box, or with "Скрыть слово" checked empties the box and
// keeps the spoken word. An empty word closes the file at once. Otherwise
// "Stop" is cleared and the word recorded (speech/FileRecording): timeout
// 1 s, the preset for the selected voice, the word spoken into the file when
// bound to it, a wait of 3 s, the close. The stream (state.RecordingStream
// while it lives) is closed and destroyed on every way out, errors included.
void RunStartPass(const StartChoices& choices, SharedState& state);

}  // namespace app
