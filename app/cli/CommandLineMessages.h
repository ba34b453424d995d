// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the command line says to a person, on standard error, in the locale's
// encoding: every message of every command goes through these two, so that
// all of them look alike and a usage error always points to --help.
#pragma once

#include <string>

namespace app {

// The name messages, --help and --version call the program by.
inline constexpr const char* kProgram = "Project1";

// "Project1: <message>", one line: a failure, or how a stopped run ended.
void Say(const std::string& message);

// A usage error (a bad option or value, EUsage): the message as Say puts it,
// and a line pointing to --help after it.
void SayUsageError(const std::string& message);

}  // namespace app
