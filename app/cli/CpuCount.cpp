// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/CpuCount.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/cli/ControlGroups.h"

namespace app {
namespace {

std::optional<std::string> ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    return line;
}

std::optional<long long> Whole(const std::string& text) {
    try {
        size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

// The smallest of `limit` and quota / period, where the quota is a limit.
void Narrow(std::optional<double>* limit, long long quota, long long period) {
    if (quota <= 0 || period <= 0) return;  // "max", or v1's -1: no limit
    const double cpus = static_cast<double>(quota) / static_cast<double>(period);
    if (!*limit || cpus < **limit) *limit = cpus;
}

// cgroup v2: "max 100000" or "150000 100000".
void ReadV2(const std::string& folder, std::optional<double>* limit) {
    const std::optional<std::string> line = ReadFirstLine(folder + "/cpu.max");
    if (!line) return;
    std::istringstream fields(*line);
    std::string quota, period;
    if (!(fields >> quota >> period) || quota == "max") return;
    const std::optional<long long> q = Whole(quota), p = Whole(period);
    if (q && p) Narrow(limit, *q, *p);
}

// cgroup v1: cpu.cfs_quota_us (-1: none) and cpu.cfs_period_us.
void ReadV1(const std::string& folder, std::optional<double>* limit) {
    const std::optional<std::string> quota = ReadFirstLine(folder + "/cpu.cfs_quota_us");
    const std::optional<std::string> period = ReadFirstLine(folder + "/cpu.cfs_period_us");
    if (!quota || !period) return;
    const std::optional<long long> q = Whole(*quota), p = Whole(*period);
    if (q && p) Narrow(limit, *q, *p);
}

}  // namespace

std::optional<double> CgroupCpuLimit(const std::string& root) {
    const std::string mounts = root + "/sys/fs/cgroup";
    std::optional<double> limit;
    for (const ProcessGroup& process : ProcessGroups(root)) {
        const std::string& controllers = process.controllers;
        const std::string& path = process.path;
        if (controllers.empty()) {
            // The unified hierarchy: at /sys/fs/cgroup, or beside the v1 ones
            // at /sys/fs/cgroup/unified on a hybrid system.
            for (const char* mount : {"", "/unified"})
                for (const std::string& group : GroupAndAncestors(path)) ReadV2(mounts + mount + group, &limit);
            continue;
        }
        std::vector<std::string> names;
        std::istringstream list(controllers);
        for (std::string name; std::getline(list, name, ',');) names.push_back(name);
        if (std::find(names.begin(), names.end(), "cpu") == names.end()) continue;
        // Mounted under the joined names ("cpu,cpuacct"), often with a link
        // "cpu" beside it; either is read (the same files when both are there).
        for (const std::string& mount : {"/" + controllers, std::string("/cpu")})
            for (const std::string& group : GroupAndAncestors(path)) ReadV1(mounts + mount + group, &limit);
    }
    return limit;
}

int AffinityCpus() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
    return std::max(1, CPU_COUNT(&cpus));
}

int UsableCpus(int affinityCpus, std::optional<double> limit) {
    int cpus = std::max(1, affinityCpus);
    // A share of a CPU still needs a process to use it: 1.5 CPUs is two.
    if (limit && *limit > 0) cpus = static_cast<int>(std::min<double>(cpus, std::ceil(*limit - 1e-9)));
    return std::max(1, cpus);
}

}  // namespace app
