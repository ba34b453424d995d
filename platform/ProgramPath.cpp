// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ProgramPath.h"

#include <limits.h>
#include <unistd.h>

#include <vector>

namespace platform {

namespace {
std::string& Override() {
    static std::string path;
    return path;
}
}  // namespace

std::string ProgramFilePath() {
    if (!Override().empty()) return Override();
    // The kernel's link names the real file, links from bin/ resolved.
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

void OverrideProgramFilePath(std::string path) { Override() = std::move(path); }

}  // namespace platform
