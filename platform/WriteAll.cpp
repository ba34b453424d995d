// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/WriteAll.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace platform {

bool WriteAll(int fd, std::string_view text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 fails as well, or the loop could spin without progress.
        if (n <= 0) return false;
        // After 4 of 10 bytes, the next write offers the remaining 6.
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace platform
