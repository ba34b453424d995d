// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/ControlGroups.h"

namespace app {

std::vector<std::string> GroupAndAncestors(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path == "/") path.clear();
    std::vector<std::string> groups;
    for (;;) {
        groups.push_back(path);
        if (path.empty()) break;
        const size_t slash = path.rfind('/');
        path.resize(slash == std::string::npos ? 0 : slash);
    }
    return groups;
}

}  // namespace app
