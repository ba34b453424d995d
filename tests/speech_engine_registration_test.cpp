// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine behind the object table (speech/engine/SpeechEngine): the
// components the window uses reach it, and its errors reach their caller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/SpeechEngine.h"
#include "speech/engine/UserMessages.h"
#include "tests/support/EngineObjects.h"
#include "tests/support/TempDir.h"
#include "tests/support/Text.h"
#include "tests/support/WaveFile.h"

namespace {

using namespace testsupport;
using namespace SpeechLib;

// ------------------------------------------------- through the object table

TEST(EngineRegistration, ComponentsReachTheEngine) {
    RegisterSpeechEngine();
    testsupport::TempDir dir;
    const std::string path = dir.File("component.wav");
    TSpVoice voice;
    TSpFileStream stream;
    // The rate is set through the stream's own format object before Open, so the finished file
    // must report 12000.
    stream.Format()->put_Type(SAFT12kHz16BitMono);
    stream.Open(U(path), SSFMCreateForWrite, false);
    voice.SetAudioOutputStream(stream.DefaultInterface());
    voice.Speak(kWord, SVSFDefault);
    EXPECT_TRUE(voice.WaitUntilDone(-1));
    // Close comes before the reads below because the file gets its final name only when the stream
    // is finished.
    stream.Close();
    EXPECT_EQ(ReadWaveSamples(path).info.samplerate, 12000);
    EXPECT_GT(ReadWaveSamples(path).Rms(), kSilenceRms);

    // A plain create call must reach the same registration as the components, here asking for the
    // interface that takes event sinks.
    ComPtr<IConnectionPointContainer> events;
    ASSERT_EQ(CoCreateInstance(CLASS_SpVoice, IID_IConnectionPointContainer, reinterpret_cast<void**>(events.Put())),
              S_OK);
}

TEST(EngineRegistration, ErrorsReachTheComponentsCaller) {
    RegisterSpeechEngine();
    testsupport::TempDir dir;
    TSpFileStream stream;
    try {
        stream.Open(U(dir.Path().string()), SSFMCreateForWrite, false);
        // ADD_FAILURE only records the failure and does not throw, so it cannot land in the catch
        // block below by mistake.
        ADD_FAILURE() << "opening a folder as a file succeeded";
    } catch (const EOleException& e) {
        // The whole message is compared, so the text must cross the exception as UTF-8 without
        // loss.
        EXPECT_EQ(U(e.what()), SpeechEngine::RecordingFileMessage(SpeechEngine::RecordingFolder::Chosen, U(dir.Path().string()),
                                                             std::strerror(EISDIR)));
    }
    TSpVoice voice;
    try {
        // 10 is the highest rate the voice takes, so 11 is the first refused above it, and the
        // message must quote it.
        voice.SetRate(11);
        ADD_FAILURE() << "rate 11 was taken";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.ErrorCode(), E_INVALIDARG);
        EXPECT_NE(std::string(e.what()).find("11"), std::string::npos);
    }
}

}  // namespace
