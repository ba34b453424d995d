// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLineMessages.h"

#include <cstdio>

namespace app {

// Writes the command line's messages to standard error, each after the program's name; the one for
// usage errors adds a pointer to --help.
void Say(const std::string& message) { std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str()); }

void SayUsageError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgram, message.c_str(), kProgram);
}

}  // namespace app
