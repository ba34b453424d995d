// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One line per figure, so bench/run can gather every benchmark into a table:
//   BENCH <name> | <ours> | <baseline> | <ratio> | <goal>
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

inline void Report(const std::string& name, double ours, double baseline, const std::string& unit,
                   const std::string& goal) {
    // A baseline that measured nothing gives no ratio (bench/run then meets
    // no ratio goal), rather than a ratio of 0 that would meet them all.
    char ratio[32] = "n/a";
    if (baseline > 0) std::snprintf(ratio, sizeof ratio, "%.3f", ours / baseline);
    std::printf("BENCH %s | %.2f %s | %.2f %s | %s | %s\n", name.c_str(), ours, unit.c_str(), baseline, unit.c_str(),
                ratio, goal.c_str());
    std::fflush(stdout);
}

}  // namespace bench
