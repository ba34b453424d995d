// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/WaveLength.h"

#include <sndfile.h>

#include "platform/Exceptions.h"

namespace speech {

double WaveSeconds(const std::string& path) { return ReadWaveLength(path).seconds; }

WaveLength ReadWaveLength(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file || info.format != (SF_FORMAT_WAV | SF_FORMAT_PCM_16) || info.samplerate <= 0) {
        const std::string reason = file ? "it does not hold 16-bit PCM WAVE sound" : sf_strerror(nullptr);
        if (file) sf_close(file);
        throw platform::Exception("Cannot read the length of the recording file \"" + path + "\": " + reason);
    }
    sf_close(file);
    return {static_cast<double>(info.frames) / info.samplerate, info.samplerate};
}

}  // namespace speech
