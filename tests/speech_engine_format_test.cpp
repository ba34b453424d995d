// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sound formats (speech/engine/WaveFormat, AudioFormat) and the resampler
// (speech/engine/Resampler): the format codes a stream takes, and samples
// carried from espeak-ng's rate to the one asked for.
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
#include "speech/engine/Resampler.h"
#include "speech/engine/WaveFormat.h"
#include "tests/support/EngineObjects.h"
#include "tests/support/TempDir.h"
#include "tests/support/Text.h"
#include "tests/support/WaveFile.h"

namespace {

using namespace testsupport;
using namespace SpeechLib;
using SpeechEngine::FileStream;

// ----------------------------------------------------------------- formats

TEST(EngineFormat, CodesMapToRateBitsAndChannels) {
    const struct {
        // PCM codes run from 4 in groups of four per rate: 8-bit mono, 8-bit stereo, 16-bit mono,
        // 16-bit stereo. Code 22 is 18 past the start, four whole groups and two more, so it is
        // the fifth rate, 22050 Hz, in 16-bit mono.
        int32_t code;
        SpeechEngine::WaveFormat format;
    } cases[] = {
        {4, {8000, 8, 1}},    {5, {8000, 8, 2}},    {6, {8000, 16, 1}},   {7, {8000, 16, 2}},   {8, {11025, 8, 1}},
        {11, {11025, 16, 2}}, {12, {12000, 8, 1}},  {14, {12000, 16, 1}}, {16, {16000, 8, 1}},  {18, {16000, 16, 1}},
        {22, {22050, 16, 1}}, {23, {22050, 16, 2}}, {25, {24000, 8, 2}},  {30, {32000, 16, 1}}, {33, {44100, 8, 2}},
        {35, {44100, 16, 2}}, {36, {48000, 8, 1}},  {39, {48000, 16, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto format = SpeechEngine::WaveFormatForCode(c.code);
        // The value is read on the next line, so a code without a format has to end the test here.
        ASSERT_TRUE(format.has_value());
        EXPECT_EQ(*format, c.format);
    }
}

TEST(EngineFormat, TypeTakesPcmCodesAndRefusesOthers) {
    auto stream = MakeCom<FileStream>();
    ComPtr<ISpeechAudioFormat> format;
    ASSERT_EQ(stream->get_Format(format.Put()), S_OK);
    // A known format is set first, so that a refused code which changed it anyway would be
    // noticed.
    ASSERT_EQ(format->put_Type(SAFT12kHz16BitMono), S_OK);

    // 3 and 40 lie just outside the PCM codes, which run from 4 to 39; the others are further off
    // or negative.
    for (int32_t code : {SAFTDefault, SAFTNoAssignedFormat, 1, 3, 40, 41, 65, -100}) {
        SCOPED_TRACE(code);
        ClearErrorInfo();
        EXPECT_EQ(format->put_Type(code), E_INVALIDARG);
        EXPECT_NE(Narrow(ErrorText()).find(std::to_string(code)), std::string::npos);
        int32_t type = 0;
        ASSERT_EQ(format->get_Type(&type), S_OK);
        EXPECT_EQ(type, SAFT12kHz16BitMono) << "a refused code must leave the format as it was";
    }
    // The two ends of the range and one code from its middle.
    for (int32_t code : {SAFT8kHz8BitMono, 20, SAFT48kHz16BitStereo}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(format->put_Type(code), S_OK);
        int32_t type = 0;
        ASSERT_EQ(format->get_Type(&type), S_OK);
        EXPECT_EQ(type, code);
    }
}

TEST(EngineFormat, TheStreamSharesItsFormatObject) {
    auto stream = MakeCom<FileStream>();
    ComPtr<ISpeechAudioFormat> first, second;
    ASSERT_EQ(stream->get_Format(first.Put()), S_OK);
    // The change is made through the first pointer and read through the second. Were get_Format to
    // hand out a fresh copy each time, the second would not show 30.
    ASSERT_EQ(first->put_Type(30), S_OK);
    ASSERT_EQ(stream->get_Format(second.Put()), S_OK);
    int32_t type = 0;
    ASSERT_EQ(second->get_Type(&type), S_OK);
    EXPECT_EQ(type, 30);
}

TEST(EngineResampler, KeepsLengthAndLoudnessAcrossRates) {
    const int inputRate = 22050;
    std::vector<int16_t> tone(inputRate);  // one second of 440 Hz
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(10000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / inputRate));
    // A sine's RMS is its amplitude divided by the square root of two: 10000 / 1.414 / 32768 is
    // about 0.216 of full scale.
    const double toneRms = 10000 / std::sqrt(2.0) / 32768.0;

    // Rates below, equal to and above the input's, so lowering, passing through and raising are
    // all covered.
    for (int outputRate : {8000, 12000, 22050, 44100, 48000}) {
        SCOPED_TRACE(outputRate);
        std::vector<int16_t> out;
        std::string error;
        ASSERT_TRUE(SpeechEngine::Resample(tone, inputRate, outputRate, &out, &error)) << error;
        // One second goes in, so the number of samples out should be the output rate itself: for
        // 12000, between 11880 and 12120.
        EXPECT_NEAR(static_cast<double>(out.size()), outputRate, outputRate * 0.01);
        double sum = 0;
        // The sum is kept in double because it passes the range of int: 8000 samples averaging 50
        // million squared come to about 4e11.
        for (int16_t s : out) sum += static_cast<double>(s) * s;
        EXPECT_NEAR(std::sqrt(sum / out.size()) / 32768.0, toneRms, toneRms * 0.05);
    }
}

TEST(EngineResampler, RefusesRatesThatAreNotRates) {
    std::vector<int16_t> out;
    std::string error;
    EXPECT_FALSE(SpeechEngine::Resample({1, 2, 3}, 0, 12000, &out, &error));
    EXPECT_FALSE(error.empty());
    // Emptied so that the second refusal must give its own reason; the first one's text would
    // otherwise satisfy the check.
    error.clear();
    EXPECT_FALSE(SpeechEngine::Resample({1, 2, 3}, 22050, -1, &out, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
