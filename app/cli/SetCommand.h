// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one command that makes a recorded set, as set.json states it: every
// option that chooses the set's words and shapes its files, its paths from
// the root and its seed written out, so that the command makes the same
// files from any folder. A set that was extended (--extend) states the single
// command that makes it whole, and the options an extension may not change
// are compared in this form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/CommandLineRequest.h"

namespace app {

// One option of the command: its name ("--seed") and its value, if it takes one.
struct CommandOption {
    std::string name;
    std::optional<std::string> value;
    bool operator==(const CommandOption&) const = default;
};

// The path from the root, as this process finds it now; standard input
// ("-") and an empty path stay as they are.
std::string AbsolutePath(const std::string& path);

// The options that choose the words and shape the files, in a fixed order,
// as 8-bit text in the locale's encoding: the syllable list (`listPath` when
// the request names none), the seed, the filters, the measures, the rate, the
// files made ready and the stress. Not the count, the folder, the voice, the
// jobs or --quiet.
std::vector<CommandOption> SetOptions(const CommandLineRequest& request, const std::string& listPath, uint64_t seed);

// The whole command: "--words N", SetOptions, "--voice ID" and "--record" the
// folder from the root.
std::vector<std::string> SetCommand(const CommandLineRequest& request, const std::string& listPath, uint64_t seed,
                                    int64_t words, const std::string& voiceId);

}  // namespace app
