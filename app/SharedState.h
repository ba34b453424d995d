// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The variables the window's handlers share. One instance, at module scope,
// from program start to program end.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/AnsiText.h"
#include "platform/StringList.h"
#include "speech/SpeechLib_TLB.h"
#include "words/WordSource.h"

struct SharedState {
    platform::AnsiString CurrentWord;                      // spoken by "Сказать", shown by "Показать"
    words::WordSource CurrentWordSource;                   // where CurrentWord came from, set with it
    std::unique_ptr<platform::TStringList> Syllables;      // the syllable list, created at start-up
    int32_t SyllableCount = 0;                             // entries after the last good load
    platform::AnsiString ProgramDir;                       // upper-cased, ends with its separator
    platform::AnsiString DictionaryPath;                   // ProgramDir + "slogi.txt"
    platform::AnsiString SyllablesPath;                    // the file Syllables was last read from
    SpeechLib::ComPtr<SpeechLib::ISpeechObjectTokens> VoiceTokens;       // every installed voice
    SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken> CurrentVoiceToken;  // last token taken
    std::unique_ptr<SpeechLib::TSpFileStream> RecordingStream;           // only during "Start"
    int32_t RecordingCounter = 0;                          // number of the next recording file
    bool StopRequested = false;                            // set by "Stop"
};

extern SharedState State;

// Module end: the strings, then the voice references, in that order.
void ReleaseSharedState();
