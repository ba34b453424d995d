// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/RunReport.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/NumberText.h"
#include "platform/WriteAll.h"

namespace app {

// Writes the CPU and memory reports to standard error as single lines, and only while
// PROJECT1_RECORD_REPORT exists in the environment, whatever its value. RunReport and FinishReport
// each ask for themselves, so a caller may call them unconditionally.
bool RunReportWanted() { return std::getenv("PROJECT1_RECORD_REPORT") != nullptr; }

void RunReport(const char* who, int64_t words, const std::string& more) {
    if (!RunReportWanted()) return;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // User and system time are added, whole seconds and microseconds apart: 1 s 300000 µs of user
    // time and 0 s 200000 µs of system time give 1.5.
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    const std::string line = std::string("Project1 report: ") + who + " words=" + std::to_string(words) +
                             " cpu=" + platform::DecimalText(cpu, 6) + more + " peak_kb=" + std::to_string(usage.ru_maxrss) + "\n";
    (void)platform::WriteAll(STDERR_FILENO, line);
}

void FinishReport(double seconds) {
    if (RunReportWanted())
        (void)platform::WriteAll(STDERR_FILENO, "Project1 report: finish seconds=" + platform::DecimalText(seconds, 6) + "\n");
}

}  // namespace app
