// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/ControlGroups.h"

#include <fstream>

namespace app {

// Splits each cgroup line at its first two colons only, so a path may hold colons itself, and
// turns such a path into the chain of groups up to the mount, each ready to be appended to a mount
// folder.
std::vector<ProcessGroup> ProcessGroups(const std::string& root) {
    std::ifstream lines(root + "/proc/self/cgroup");
    std::vector<ProcessGroup> groups;
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find(':');
        const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        groups.push_back({line.substr(first + 1, second - first - 1), line.substr(second + 1)});
    }
    return groups;
}

std::vector<std::string> GroupAndAncestors(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path == "/") path.clear();
    std::vector<std::string> groups;
    for (;;) {
        groups.push_back(path);
        if (path.empty()) break;
        const size_t slash = path.rfind('/');
        // Without a slash the path shrinks to empty too, so the loop also ends for a relative
        // path.
        path.resize(slash == std::string::npos ? 0 : slash);
    }
    return groups;
}

}  // namespace app
