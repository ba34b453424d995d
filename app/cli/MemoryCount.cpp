// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/MemoryCount.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/cli/ControlGroups.h"

namespace app {
namespace {

// Works out how many worker processes fit in memory. SystemMemoryAvailable reads the machine's
// figure, CgroupMemoryHeadroom the least room left under the limits of the process's groups and
// their ancestors, and WorkersMemoryHolds divides the smaller by one worker's peak. An empty
// optional means no figure and sets no bound, whereas zero means no room at all.
constexpr int kMostWorkers = 1024;
// cgroup v1 writes "no limit" as the largest page-aligned number
// (9223372036854771712); anything near it is no limit.
constexpr int64_t kNoLimitAbove = int64_t{1} << 62;

std::optional<int64_t> ReadWhole(const std::string& path) {
    std::ifstream in(path);
    std::string word;
    if (!(in >> word) || word == "max") return std::nullopt;
    try {
        size_t used = 0;
        const long long value = std::stoll(word, &used);
        if (used != word.size() || value < 0) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

// The value of `key` in a "key value" file (memory.stat); 0 when absent.
int64_t StatValue(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    std::string name;
    long long value = 0;
    while (in >> name >> value)
        if (name == key) return std::max<long long>(0, value);
    return 0;
}

struct MemoryFiles {
    const char* limit;
    const char* usage;
    const char* inactiveFile;
};
constexpr MemoryFiles kV2{"memory.max", "memory.current", "inactive_file"};
// In v1's memory.stat the total_ keys include the descendant groups, the plain ones do not.
constexpr MemoryFiles kV1{"memory.limit_in_bytes", "memory.usage_in_bytes", "total_inactive_file"};

void Narrow(const std::string& folder, const MemoryFiles& files, std::optional<int64_t>* headroom) {
    const std::optional<int64_t> limit = ReadWhole(folder + "/" + files.limit);
    if (!limit || *limit >= kNoLimitAbove) return;
    const std::optional<int64_t> usage = ReadWhole(folder + "/" + files.usage);
    const int64_t cache = StatValue(folder + "/memory.stat", files.inactiveFile);
    // The kernel can reclaim inactive file cache, so it does not count as used: a limit of 1000
    // with usage 700 and cache 300 leaves 600. Without a readable usage the whole limit counts as
    // left.
    const int64_t used = usage ? std::max<int64_t>(0, *usage - cache) : 0;
    const int64_t left = std::max<int64_t>(0, *limit - used);
    if (!*headroom || left < **headroom) *headroom = left;
}

}  // namespace

std::optional<int64_t> SystemMemoryAvailable(const std::string& root) {
    std::ifstream in(root + "/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key, unit;
        long long value = 0;
        // Lines that do not parse as a key and a number are passed over like other keys.
        if (!(fields >> key >> value) || key != "MemAvailable:" || value < 0) continue;
        fields >> unit;
        return unit == "kB" ? value * 1024 : value;
    }
    return std::nullopt;
}

std::optional<int64_t> CgroupMemoryHeadroom(const std::string& root) {
    const std::string mounts = root + "/sys/fs/cgroup";
    std::optional<int64_t> headroom;
    for (const ProcessGroup& process : ProcessGroups(root)) {
        const std::string& controllers = process.controllers;
        const std::vector<std::string> folders = GroupAndAncestors(process.path);
        if (controllers.empty()) {
            // Both mounts are tried; a folder without a readable limit leaves the headroom as it
            // was.
            for (const char* mount : {"", "/unified"})
                for (const std::string& group : folders) Narrow(mounts + mount + group, kV2, &headroom);
        } else if (controllers == "memory") {
            for (const std::string& group : folders) Narrow(mounts + "/memory" + group, kV1, &headroom);
        }
    }
    return headroom;
}

int WorkersMemoryHolds(std::optional<int64_t> systemAvailable, std::optional<int64_t> groupHeadroom,
                       int64_t peakPerWorker) {
    std::optional<int64_t> available = systemAvailable;
    if (groupHeadroom && (!available || *groupHeadroom < *available)) available = groupHeadroom;
    if (!available || peakPerWorker <= 0) return kMostWorkers;
    // At least one worker, even with no room left: 5000 bytes at 2000 each give 2, and 1000 give
    // 1. Clamping in 64 bits first keeps the cast to int in range.
    return static_cast<int>(std::clamp<int64_t>(*available / peakPerWorker, 1, kMostWorkers));
}

}  // namespace app
