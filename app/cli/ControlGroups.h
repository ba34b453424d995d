// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the CPU count and the memory count both read of the control groups.
#pragma once

#include <string>
#include <vector>

namespace app {

// "/a/b/c" -> "/a/b/c", "/a/b", "/a", "": the group and its ancestors, as
// paths below the hierarchy's mount. A limit set on any of them bounds the
// process.
std::vector<std::string> GroupAndAncestors(std::string path);

}  // namespace app
