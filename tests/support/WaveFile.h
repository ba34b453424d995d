// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// WAVE files read back with libsndfile: their header alone, or with the
// samples.
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

namespace testsupport {

struct WaveInfo {
    bool opened = false;
    int rate = 0;
    int channels = 0;
    int format = 0;
    sf_count_t frames = -1;
    double Seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0; }
};

// What the header says; opened is false when the file is not a WAVE file.
inline WaveInfo ReadWave(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return {};
    sf_close(file);
    return {true, info.samplerate, info.channels, info.format, info.frames};
}

struct WaveContents {
    SF_INFO info{};
    std::vector<short> samples;  // interleaved
    double Seconds() const { return info.samplerate ? static_cast<double>(info.frames) / info.samplerate : 0; }
    double Rms() const {
        if (samples.empty()) return 0;
        double sum = 0;
        for (short s : samples) sum += static_cast<double>(s) * s;
        return std::sqrt(sum / samples.size()) / 32768.0;
    }
};

// The header and every sample; fails the test when it is not a WAVE file.
inline WaveContents ReadWaveSamples(const std::string& path) {
    WaveContents wave;
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &wave.info);
    EXPECT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
    if (!file) return wave;
    wave.samples.resize(static_cast<size_t>(wave.info.frames * wave.info.channels));
    EXPECT_EQ(sf_readf_short(file, wave.samples.data(), wave.info.frames), wave.info.frames);
    sf_close(file);
    return wave;
}

}  // namespace testsupport
