// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The progress of a long recording on standard error, when that is a
// terminal: one line, rewritten in place, with the words done of all and the
// time left. Silent when standard error is not a terminal, or when asked.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace app {

class Progress {
public:
    Progress(int64_t total, bool shown);
    ~Progress() { End(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // `done` words are finished.
    void Step(int64_t done);
    // Clears the line for something else to be written to the terminal;
    // the next Step draws it again.
    void Clear();
    // Clears the line; nothing more is shown.
    void End();
    // Counts again, for the next step of the same run (a set's files put in
    // place once all are made): `total` words, the time left reckoned from
    // now; shown as it was at the start.
    void Restart(int64_t total);

    // "12/40 words, about 1:05 left"
    static std::string Line(int64_t done, int64_t total, double secondsLeft);

private:
    using Clock = std::chrono::steady_clock;
    int64_t total_;
    bool shown_;
    bool wanted_;  // shown at all
    bool drawn_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastDrawn_{};
};

}  // namespace app
