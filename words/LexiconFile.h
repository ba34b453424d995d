// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A user's own lexicon: a text file of one word a line, each optionally
// followed by a tab and its frequency per million ("дом\t512.3"), in the
// locale's encoding as the syllable list is. It is checked whole before it
// is used: a set's figures from a misread list would look right and be
// wrong, so anything but that form ends the command with the line to mend.
#pragma once

#include <string>

#include "words/Lexicon.h"
#include "words/ListFile.h"

namespace words {

// Reads the lexicon at `path` to its end as ReadListFile reads every list
// (UTF-8 under an 8-bit locale converted where it fits, which would
// otherwise pass as other letters). Raises platform::EFOpenError when it
// cannot be opened or read ("Cannot open file "%s". %s"), and ELexiconText
// for a NUL byte, text that is neither in the locale's encoding nor UTF-8
// that fits it, an empty line, a word with a blank in it or of more than
// 100 letters, a frequency that is not a decimal number ("12", "0.35",
// "1.5e-05"; a second tab makes it none), some lines with a frequency and
// some without, or no line at all. A UTF-8 byte-order mark at the start is
// passed over.
Lexicon LoadLexiconFile(const std::string& path);

}  // namespace words
