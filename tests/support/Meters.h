// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What others' tools measure in a recorded file, for the tests of recordings
// made ready: ffmpeg's EBU R128 loudness, sox's sample peak.
#pragma once

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "tests/support/ProgramRun.h"

namespace testsupport {

// A word for a shell's command line.
inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The integrated loudness, LUFS, as ffmpeg's ebur128 filter sums it up; NaN
// when it says none.
inline double FfmpegLoudness(const std::string& path) {
    const std::string out =
        Capture("ffmpeg -nostdin -hide_banner -nostats -i " + Quoted(path) + " -af ebur128 -f null - 2>&1");
    const size_t summary = out.find("Summary:");
    std::smatch m;
    const std::string tail = summary == std::string::npos ? "" : out.substr(summary);
    if (!std::regex_search(tail, m, std::regex(R"(I:\s+(-?[0-9.]+) LUFS)"))) return NAN;
    return std::stod(m[1]);
}

// The sample peak, dBFS, from the extremes sox's stat effect gives.
inline double SoxPeakDbfs(const std::string& path) {
    const std::string out = Capture("sox " + Quoted(path) + " -n stat 2>&1");
    std::smatch high, low;
    if (!std::regex_search(out, high, std::regex(R"(Maximum amplitude:\s+(-?[0-9.]+))")) ||
        !std::regex_search(out, low, std::regex(R"(Minimum amplitude:\s+(-?[0-9.]+))")))
        return NAN;
    return 20 * std::log10(std::max(std::fabs(std::stod(high[1])), std::fabs(std::stod(low[1]))));
}

}  // namespace testsupport
