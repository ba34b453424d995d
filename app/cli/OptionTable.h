// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's one table of options, which both the checks
// (CommandLineOptions) and --help (CommandLineHelp) are made from.
#pragma once

#include <span>
#include <string>

namespace app {

// The options, in --help's order: their names, their values' names, the
// range of a number's value, and what --help says of them. The checks and
// --help are both made from this one table, so a range is written once.
struct OptionFacts {
    const char* shortName;  // nullptr: none
    const char* longName;
    const char* value;    // the value's name ("N", "FILE"); nullptr: takes none
    long long low, high;  // a number's range; both 0: not a number in a range
    // --help's description, a phrase or paragraph on one line, in English
    // (translated where it is shown): %1 and %2 the range, %3 the rates the
    // recording files take.
    const char* help;
};

std::span<const OptionFacts> OptionTable();

// The row of the option called `longName` ("words"); there is one for each.
const OptionFacts& Facts(const char* longName);

// The rates the recording files take, as a list for people: "8000, 11025,
// ... or 48000".
std::string RateList();

}  // namespace app
