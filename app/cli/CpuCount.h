// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How many CPUs this process may keep busy: the CPUs its affinity allows, and
// no more than the CPU time its control group grants (a container limited to
// two CPUs on a machine of sixteen gets two), so --record starts as many
// workers as can run at once and no more.
#pragma once

#include <optional>
#include <string>

namespace app {

// The CPU time granted to the control group `/proc/self/cgroup` names, in
// CPUs (a quota of 150000 µs a period of 100000 µs is 1.5), read from the
// files under `root` ("" for the real system; a test gives a folder laid out
// like it: root/proc/self/cgroup, root/sys/fs/cgroup/...). The group's own
// limit and every ancestor's count, and the smallest wins; cgroup v2
// (cpu.max) and v1 (cpu.cfs_quota_us, cpu.cfs_period_us) alike. None when no
// group sets a limit or nothing can be read.
std::optional<double> CgroupCpuLimit(const std::string& root = "");

// The CPUs in this process's affinity mask (1 when it cannot be read).
int AffinityCpus();

// min(affinityCpus, limit rounded up), at least 1.
int UsableCpus(int affinityCpus, std::optional<double> limit);

// The two together, for this process.
inline int UsableCpus() { return UsableCpus(AffinityCpus(), CgroupCpuLimit()); }

}  // namespace app
