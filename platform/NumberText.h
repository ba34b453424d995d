// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers with a fraction, as text. Two kinds of reader want two forms:
// other programs (words.tsv, TextGrids, the answers between processes) read
// a '.' for the decimal mark whatever the locale, and must get one; people
// read the mark of their locale ("-19,5" in Russian), as every other text of
// ours follows it. std::to_chars, which ignores the locale, makes the first;
// the second is the first with the locale's mark put in.
#pragma once

#include <string>

namespace platform {

// `value` with exactly `decimals` digits after a '.', rounded to the
// nearest; a value that rounds to zero is written without a minus sign.
std::string DecimalText(double value, int decimals);

// The shortest text without an exponent that reads back as the same double,
// with a '.'.
std::string ShortestDecimalText(double value);

// The shortest text that reads back as the same double, exponent and all
// where that is shorter, with a '.': for a number only a program reads.
std::string ExactNumberText(double value);

// A number made by one of the above, its '.' turned into the decimal mark of
// the locale in force (LC_NUMERIC), for a text a person reads.
std::string ForPeople(std::string number);

}  // namespace platform
