// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The words on standard output, as every command prints them: one a line, in
// UTF-8 whatever the locale's encoding, so that a script reads the same bytes
// under any locale.
#pragma once

#include <string>

#include "words/WordMeasures.h"
#include "words/WordSet.h"

namespace app {

// The word (8-bit text in the locale's encoding, as the set gives it) as a
// line of standard output: UTF-8, with its line end.
std::string WordLine(const std::string& word);

// --words: draws the set's words and prints each as it is drawn. Returns
// kStatusOk; kStatusInterrupted once a stop signal has come (the words before
// it are printed); kStatusFailure, said on standard error, when standard
// output cannot be written (a full disk, a closed pipe). Raises what the set
// raises when its words run out.
int PrintWords(words::WordSet& set);

// --words --measures: as PrintWords, with each word's figures after it
// ("word\told20\tneighbours\tbigram"). The words are drawn a batch at a time
// and each batch measured over `threads` threads; the lines are the same
// whatever their number.
int PrintMeasuredWords(words::WordSet& set, const words::WordMeasures& measures, unsigned threads);

}  // namespace app
