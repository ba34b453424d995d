// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What --help and --version print, made from the table of options.
#pragma once

#include <string>

namespace app {

// The text --help prints: the options, the draws, the statuses, examples.
std::string HelpText();

// The text --version prints: the version and the licence.
std::string VersionText();

}  // namespace app
