// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// --record's files made ready for an experiment (--pad, --loudness, --peak,
// --textgrid), as a recording process makes them, in two steps around the
// list keeper's check of the whole set:
//   1. SpeakReady: the word spoken by the engine with its phonemes and IPA
//      (the engine's face: SpeechEngine::SpeakWord), cut and padded, its
//      levels measured (speech/WordAudio). Nothing is written. The levels go to the list
//      keeper, which checks every word of the set against the target
//      (speech::CheckSetTakesTarget) before any file is put in place.
//   2. BringToTarget: the gain for the target applied, giving the levels
//      words.tsv gets; then WriteRecording: the WAVE file written (the
//      face's SpeechEngine::WriteSetFile) and with --textgrid its TextGrid.
// Without any of the four options the file is the voice's sound as it was,
// sample for sample, and its levels and IPA are still known.
#pragma once

#include <string>

#include "app/cli/CommandLineRequest.h"
#include "speech/WordAudio.h"
#include "words/Stress.h"
#include "words/WordSource.h"

namespace app {

// The request's target: --loudness, --peak or none.
speech::LevelTarget LevelTargetOf(const CommandLineRequest& request);

struct ReadyRecording {
    speech::PreparedWord ready;  // the file's samples, its sound and its phones
    speech::Levels levels;       // of ready.samples, before any gain
    std::string ipa;             // the word as the voice says it, UTF-8
};

// Speaks `word` (8-bit text, as the set gives it; `source` names where it
// came from for the message about a word too long to speak) with the voice
// `voiceId` (its id as --list-voices shows it, UTF-8) at the request's speed, volume,
// sample rate and --pad. Raises platform::Exception with the voice's reason.
// With `stressed` (--stress: words::StressWord's), the word is spoken with
// that stress: as its phonemes, for a voice that takes them, else as its text
// stressed on its vowel; its IPA the engine's for what it spoke.
ReadyRecording SpeakReady(const std::string& word, const words::WordSource& source, const std::string& voiceId,
                          const CommandLineRequest& request, const words::StressedWord* stressed = nullptr);

// The TextGrid's path beside the file: "01.wav" → "01.TextGrid".
std::string TextGridPathFor(const std::string& wavePath);

// The CPU time this process has spent measuring levels (MeasureLevels) and
// writing files (the WAVE file and its TextGrid) in SpeakReady and
// WriteRecording, once TimeReadyWords(true) has been called; for the
// record command's report of where a worker's time goes. Nothing is timed
// by default, since asking for the time costs a system call.
struct ReadyWordCpu {
    double levels = 0;
    double files = 0;
};
void TimeReadyWords(bool on);
ReadyWordCpu ReadyWordCpuSeconds();

// Brings the recording to the request's target at its own gain (each word's
// gain is its own) and returns its levels then; with no target, or a word
// with no level to bring to it, the recording stays as it is (the list
// keeper's check of the whole set names such a word).
speech::Levels BringToTarget(ReadyRecording& recording, const std::string& wordUtf8,
                             const CommandLineRequest& request);

// The recording written as it is now, with its TextGrid at `textGridPath`
// when --textgrid asks for one. Raises platform::Exception naming the file
// that could not be written (nothing is left of it).
void WriteRecording(const ReadyRecording& recording, const std::string& wordUtf8, const std::string& wavePath,
                    const std::string& textGridPath, const CommandLineRequest& request);

}  // namespace app
