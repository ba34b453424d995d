// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/CommandLineMessages.h"

#include <cstdio>

#include "platform/Translations.h"

namespace app {

// Prints messages to standard error after the program's name; the text is passed as an argument,
// not as the format, so a '%' in a user's value prints unchanged.
void Say(const std::string& message) { std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str()); }

void SayUsageError(const std::string& message) {
    //: %1 the program's name.
    const std::string pointer =
        platform::Fill(platform::Tr("CommandLine", "Try '%1 --help' for more information."), {std::string(kProgram)});
    // Repeats Say's prefix rather than calling it, so a change to that layout must be made here
    // too.
    std::fprintf(stderr, "%s: %s\n%s\n", kProgram, message.c_str(), pointer.c_str());
}

}  // namespace app
