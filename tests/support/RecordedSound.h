// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether a recording the window made holds its word, read by sox rather
// than by our own code: its RMS level against the level espeak-ng's own
// program gives the same word in the same voice at the same rate and volume.
// A file of the right length and format that holds silence (or a whisper of
// the word) fails here; its header alone does not show that.
//
//   testsupport::ExpectHoldsTheWord(work.File("test0.wav"), *form->SpVoiceRu, State.CurrentWord, work);
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <sstream>
#include <string>

#include "platform/AnsiText.h"
#include "speech/SpeechLib_TLB.h"
#include "speech/engine/espeak/EspeakProsody.h"
#include "speech/engine/VoiceToken.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// What `sox FILE -n stat` says of a sound file; read is false when sox could
// not read it (text then holds what it said).
struct SoxStat {
    bool read = false;
    double seconds = 0;
    double rms = 0;   // of full scale
    double peak = 0;  // of full scale
    std::string text;
};

inline SoxStat SoxStatOf(const std::string& path) {
    SoxStat stat;
    stat.text = Capture("sox '" + path + "' -n stat 2>&1");
    std::istringstream lines(stat.text);
    bool rms = false, peak = false, seconds = false;
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = line.substr(0, colon);
        std::istringstream value(line.substr(colon + 1));
        if (name == "RMS     amplitude")
            rms = static_cast<bool>(value >> stat.rms);
        else if (name == "Maximum amplitude")
            peak = static_cast<bool>(value >> stat.peak);
        else if (name == "Length (seconds)")
            seconds = static_cast<bool>(value >> stat.seconds);
    }
    stat.read = rms && peak && seconds;
    return stat;
}

// The file at `path` holds `ansiWord` as `voice` says it now (its voice, rate
// and volume as the pass left them): at least half the RMS level of
// espeak-ng's program saying the same (the file is resampled, and keeps
// less of the top of the spectrum than espeak-ng's own rate).
inline void ExpectHoldsTheWord(const std::string& path, SpeechLib::TSpVoice& voice, const std::string& ansiWord,
                               const TempDir& scratch) {
    const SoxStat file = SoxStatOf(path);
    ASSERT_TRUE(file.read) << path << ": sox cannot read it: " << file.text;

    SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken> token = voice.Voice();
    auto* ours = dynamic_cast<SpeechEngine::VoiceToken*>(token.Get());
    ASSERT_NE(ours, nullptr) << "the voice is not one of the real engine's";
    const std::u16string wide = platform::AnsiToWide(ansiWord);
    const std::string word = QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())).toStdString();
    const std::string reference = scratch.File("espeak-ng-reference.wav");
    const std::string command = "LC_ALL=C.UTF-8 espeak-ng -z -v '" + ours->Info().identifier + "' -s " +
                                std::to_string(SpeechEngine::EspeakSpeedForRate(voice.Rate())) + " -a " +
                                std::to_string(SpeechEngine::EspeakVolumeFor(voice.Volume())) + " -w '" + reference +
                                "' '" + word + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const SoxStat spoken = SoxStatOf(reference);
    ASSERT_TRUE(spoken.read) << command << ": " << spoken.text;
    ASSERT_GT(spoken.rms, 0) << command << " made silence";

    EXPECT_GT(file.rms, 0.5 * spoken.rms)
        << path << " does not hold the word \"" << word << "\": sox finds an RMS of " << file.rms << " (peak "
        << file.peak << ") where espeak-ng's own " << spoken.rms << " (peak " << spoken.peak << ")";
}

}  // namespace testsupport
