// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A set's word with the stress --stress asks for: its phonemes as the worker
// speaks them, and the syllable words.tsv names as stressed. Both are pure
// functions of the word, its number and the request, so the keeper and any
// worker, on any core count, agree on them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/cli/CommandLineRequest.h"
#include "words/Stress.h"

namespace app {

// The word (8-bit text) stressed as the request asks, its phonemes in the
// Russian voices' names; none without --stress. A random stress is drawn
// from a generator seeded from the set's stress seed and the word's number
// alone. Raises platform::Exception for a word the rules cannot read.
std::optional<words::StressedWord> AskedStress(const std::string& word, int64_t number,
                                               const CommandLineRequest& request);

// The syllable (from 1) the word was spoken stressed on: the asked one, else
// the one espeak-ng's IPA for it (UTF-8) stresses; 0 where that shows none
// or the word holds letters the Russian rules cannot count.
int SpokenStressSyllable(const std::string& word, int64_t number, const std::string& ipaUtf8,
                         const CommandLineRequest& request);

}  // namespace app
