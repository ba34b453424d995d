// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One word as the engine speaks it for a recording made ready for an
// experiment: its samples at the file's rate, where each of its phonemes
// starts in them (espeak-ng's phoneme events), and the word in IPA as the
// voice says it (espeak-ng's own phoneme conversion). The command line's
// recording processes call this instead of speaking through a file stream
// when the files are to be cut, scaled or segmented (speech/WordAudio.h
// does that to what this gives); it uses the same synthesiser, voice, rate
// and volume mapping as the voice object, so the sound is the one the file
// stream would have written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "speech/engine/Samples.h"

namespace SpeechEngine {

struct WordVoice {
    std::string voice;  // espeak-ng's identifier, as --list-voices shows it ("zle/ru")
    int rate = 0;       // the voice object's Rate, -10 to 10
    int volume = 100;   // the voice object's Volume, 0 to 100
};

// A phoneme of the word: its first sample in WordSpeech::speech and its IPA
// name (UTF-8). A pause espeak-ng puts in has an empty name.
struct PhonemeStart {
    int64_t sample = 0;
    std::string name;
};

struct WordSpeech {
    Samples speech;                      // at the asked rate
    std::vector<PhonemeStart> phonemes;  // in order, at speech.rate
    std::string ipa;                     // UTF-8, with espeak-ng's stress marks
};

// Speaks `word` (UTF-16, as words::TextToSpeak gives it) with `voice` at
// `sampleRate` (0: the voice's own), resampled as the file stream resamples.
// False with the reason (espeak-ng's or libsoxr's, narrow text) on failure.
// One process at a time uses espeak-ng (see Espeak.h): call it from the
// recording processes, never from the list keeper.
bool SpeakWord(const std::u16string& word, const WordVoice& voice, int sampleRate, WordSpeech* out, std::string* error);

}  // namespace SpeechEngine
