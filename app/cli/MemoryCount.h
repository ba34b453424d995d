// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How many set workers the memory this process may use holds: a worker
// speaking with Festival's Russian voice keeps some 430 MB resident, and a
// default of one worker a CPU on a machine of sixteen CPUs and 4 GB would
// send it into swap or the kernel's out-of-memory killer. The memory counted
// is the least of what the system has available (MemAvailable) and what the
// control group still allows (its limit less its use, along its ancestors),
// as CpuCount reads the CPU quota.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// MemAvailable from `root`/proc/meminfo, in bytes ("" for the real system).
// None when it cannot be read.
std::optional<int64_t> SystemMemoryAvailable(const std::string& root = "");

// What the control groups `/proc/self/cgroup` names still allow, in bytes:
// for the group and every ancestor with a memory limit, the limit less the
// memory it uses (its inactive file cache, which the kernel drops before it
// kills, not counted as used), the smallest. cgroup v2 (memory.max,
// memory.current, memory.stat's inactive_file) and v1
// (memory.limit_in_bytes, memory.usage_in_bytes, memory.stat's
// total_inactive_file) alike, read below `root` laid out as for
// CgroupCpuLimit. None when no group sets a limit or nothing can be read.
std::optional<int64_t> CgroupMemoryHeadroom(const std::string& root = "");

// The workers `available` bytes hold at `peakPerWorker` each, at least 1 (a
// set is recorded even where memory is short); the least of the two figures
// given counts, and with neither there is no bound from memory (1024, the
// most --jobs takes).
int WorkersMemoryHolds(std::optional<int64_t> systemAvailable, std::optional<int64_t> groupHeadroom,
                       int64_t peakPerWorker);

// The same for this process.
inline int WorkersMemoryHolds(int64_t peakPerWorker) {
    return WorkersMemoryHolds(SystemMemoryAvailable(), CgroupMemoryHeadroom(), peakPerWorker);
}

}  // namespace app
