// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/LineReader.h"

#include <unistd.h>

#include <cerrno>

namespace app {

// Cuts lines out of a buffer kept between calls, since one read may bring several lines or part of
// one.
bool LineReader::Next(std::string* line) {
    for (;;) {
        const size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            line->assign(pending_, 0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // A read error ends the input too; an unfinished last line is not returned.
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace app
