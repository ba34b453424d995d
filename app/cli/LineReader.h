// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lines from a pipe or a socket, read as they come (a set's worker reads its
// jobs so).
#pragma once

#include <string>

namespace app {

class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}
    // The next whole line (without its end), waiting for it; false at the
    // end of the input.
    bool Next(std::string* line);

private:
    int fd_;
    std::string pending_;
};

}  // namespace app
