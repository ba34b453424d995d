// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The length of the sound in a finished WAVE file, read from its header, so
// the list of a recorded set states what each file really holds.
#pragma once

#include <string>

namespace speech {

// Seconds of sound in the 16-bit PCM WAVE file at `path` (its frames over
// its rate, as libsndfile reads them). Raises platform::Exception naming the
// file when it cannot be read or is not such a file.
double WaveSeconds(const std::string& path);

// The same, with the rate it was read from.
struct WaveLength {
    double seconds = 0;
    int rate = 0;
};
WaveLength ReadWaveLength(const std::string& path);

}  // namespace speech
