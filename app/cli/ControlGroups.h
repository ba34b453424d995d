// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the CPU count and the memory count both read of the control groups.
#pragma once

#include <string>
#include <vector>

namespace app {

// A line of /proc/self/cgroup: "0::/user.slice/…" (the unified hierarchy,
// no controllers), "4:cpu,cpuacct:/docker/…" (a v1 hierarchy).
struct ProcessGroup {
    std::string controllers;  // "cpu,cpuacct"; empty for the unified hierarchy
    std::string path;         // below the hierarchy's mount
};

// The groups of `root`/proc/self/cgroup, lines not of that form passed over;
// none when it cannot be read.
std::vector<ProcessGroup> ProcessGroups(const std::string& root);

// "/a/b/c" -> "/a/b/c", "/a/b", "/a", "": the group and its ancestors, as
// paths below the hierarchy's mount. A limit set on any of them bounds the
// process.
std::vector<std::string> GroupAndAncestors(std::string path);

}  // namespace app
