// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Festival's library in this process. It keeps its state in globals (its
// Scheme heap, the current voice, its parameters) and is not thread-safe, so
// there is one of these and every call holds its lock.
//
// Nothing of it starts before the first word: the library (its start-up
// files and a Scheme heap of some tens of megabytes) on the first word of any
// Festival voice, a voice on its own first word. A voice that failed to load
// is tried again on its next word, so a user who reinstalls it need not
// restart the program; the others go on working meanwhile.
//
// Festival reads numbers in its files with the C library, so every call runs
// under the "C" locale in its thread, whatever the program's locale.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "speech/engine/Samples.h"
#include "speech/engine/festival/FestivalVoices.h"

namespace SpeechEngine {

class Festival {
public:
    static Festival& Instance();

    // A segment of an utterance as Festival's Segment relation holds it: its
    // phone (Festival's own name, "pau" for a pause) and its end in seconds.
    struct Segment {
        std::string phone;
        double end = 0;
        bool startsStressedSyllable = false;  // the first phone of a syllable its stress feature marks
    };

    struct Speech {
        Samples samples;
        std::vector<Segment> segments;
    };

    // How a text is spoken: its durations stretched by `stretch` (1: the
    // voice's own), its samples scaled by `gain`; with `stressedVowel` (from
    // 1), the text is one word of a Russian msu_ru voice, stressed on that
    // vowel through the voice's lexicon (0: the voice's own stress).
    struct Manner {
        double stretch = 1;
        double gain = 1;
        int stressedVowel = 0;
    };

    // `text` (UTF-8) spoken by `voice` in `manner`. On failure, false with
    // the reason (English, naming the voice's folder).
    bool Speak(const std::string& text, const FestivalVoice& voice, const Manner& manner, Speech* out,
               std::string* error);

    // True when the voice called `name` is the one loaded and selected, so
    // that it speaks at once; false before its first use (seconds of loading).
    bool Selected(const std::string& name);

    // The CPU time this process has spent inside Festival, in seconds.
    double CpuSeconds();

    // The package of the voice that last failed to load (FestivalVoicePackage).
    std::string LastFailedPackage();

private:
    Festival() = default;
    bool StartLocked(std::string* error);
    bool SelectLocked(const FestivalVoice& voice, std::string* error);
    bool SynthesizeLocked(const std::string& text, const Manner& manner, Speech* out, std::string* error);
    bool StressLocked(int stressedVowel, std::string* error);

    std::mutex mutex_;  // every call into Festival, and the state below
    bool started_ = false;
    std::string currentVoice_;  // the voice loaded and selected last
    std::string lastFailedPackage_ = "festival";
    double cpuSeconds_ = 0;
};

}  // namespace SpeechEngine
