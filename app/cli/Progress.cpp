// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/Progress.h"

#include <cmath>
#include <cstdio>

#include "platform/Translations.h"

namespace app {

Progress::Progress(int64_t total, bool shown) : total_(total), shown_(shown), wanted_(shown) {}

std::string Progress::Line(int64_t done, int64_t total, double secondsLeft) {
    const long long left = std::llround(std::max(0.0, secondsLeft));
    char time[32];
    if (left >= 3600)
        std::snprintf(time, sizeof time, "%lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
    else
        std::snprintf(time, sizeof time, "%lld:%02lld", left / 60, left % 60);
    //: The progress line of a recording: %1 words done, %2 words in all, %3 the time left (m:ss or h:mm:ss).
    return platform::Fill(platform::Tr("Recording", "%1/%2 words, about %3 left"), {done, total, time});
}

void Progress::Step(int64_t done) {
    if (!shown_) return;
    const Clock::time_point now = Clock::now();
    // A few times a second is all a reader can follow; the last word always shows.
    if (drawn_ && done < total_ && now - lastDrawn_ < std::chrono::milliseconds(200)) return;
    lastDrawn_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const double left = done > 0 ? elapsed / static_cast<double>(done) * static_cast<double>(total_ - done) : 0;
    // Back to the line's start, the line, and the rest of an older, longer one erased.
    std::fprintf(stderr, "\r%s\033[K", Line(done, total_, left).c_str());
    std::fflush(stderr);
    drawn_ = true;
}

void Progress::Clear() {
    if (!drawn_) return;
    drawn_ = false;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
}

void Progress::End() {
    Clear();
    shown_ = false;
}

void Progress::Restart(int64_t total) {
    Clear();
    total_ = total;
    shown_ = wanted_;
    start_ = Clock::now();
    lastDrawn_ = {};
}

}  // namespace app
