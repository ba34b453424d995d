// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's options: the arguments read into a CommandLineRequest,
// every value checked for form and range (--help and --version describe
// them: CommandLineHelp).
#pragma once

#include <string>
#include <vector>

#include "app/cli/CommandLineRequest.h"

namespace app {

// Parses the arguments (argv[0] left out), 8-bit text in the locale's
// encoding. Raises EUsage, its message naming the option and saying why, for
// an unknown option, a missing or malformed value, a value out of range, or
// options that do not go together. Reads no file and starts no voice: what
// the values name is looked at by the commands.
CommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace app
