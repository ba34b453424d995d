// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A TextGrid as Praat reads it (praat --run), and a sound file's length as
// soxi gives it: what a phonetician's own tools make of the files we write.
#pragma once

#include <sstream>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace testsupport {

struct PraatGrid {
    bool read = false;  // Praat read it as a TextGrid
    int tiers = 0;
    double end = 0;     // seconds
    int intervals = 0;  // on the second tier (the phones)
    std::string said;   // what Praat printed, for a failure's message
};

inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline PraatGrid ReadWithPraat(const std::string& grid) {
    TempDir work;
    const std::string script = work.File("read.praat");
    std::string path = grid;
    for (size_t at = 0; (at = path.find('"', at)) != std::string::npos; at += 2) path.insert(at, "\"");
    WriteFile(script, "g = Read from file: \"" + path +
                          "\"\n"
                          "tiers = Get number of tiers\n"
                          "end = Get end time\n"
                          "n = Get number of intervals: 2\n"
                          "appendInfoLine: \"grid \", tiers, \" \", fixed$ (end, 6), \" \", n\n");
    PraatGrid result;
    result.said = Capture("praat --run " + ShellQuoted(script) + " 2>&1");
    std::istringstream fields(result.said);
    std::string word;
    result.read = (fields >> word) && word == "grid" && (fields >> result.tiers >> result.end >> result.intervals);
    return result;
}

// The length of a sound file in seconds by soxi, or -1 when it cannot tell.
inline double SoxiSeconds(const std::string& path) {
    const std::string out = Capture("soxi -D " + ShellQuoted(path) + " 2>/dev/null");
    try {
        return out.empty() ? -1 : std::stod(out);
    } catch (...) {
        return -1;
    }
}

}  // namespace testsupport
