// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The CPU time a scope takes, added to a running total: for the reports that
// say where a recording process's time goes (synthesis, levels, files).
#pragma once

#include <time.h>

namespace platform {

// The calling thread's CPU time so far, in seconds.
inline double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Adds the thread's CPU time from its making to its end to `*total`. With
// no total it times nothing, since asking the clock is a system call.
class ScopedCpuTime {
public:
    explicit ScopedCpuTime(double* total) : total_(total), start_(total ? ThreadCpuSeconds() : 0) {}
    ~ScopedCpuTime() {
        if (total_) *total_ += ThreadCpuSeconds() - start_;
    }
    ScopedCpuTime(const ScopedCpuTime&) = delete;
    ScopedCpuTime& operator=(const ScopedCpuTime&) = delete;

private:
    double* total_;
    double start_;
};

}  // namespace platform
