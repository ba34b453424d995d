// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Words of the shipped syllable list (data/slogi.txt), for the tests that
// speak real words: `count` different words of `length` syllables, pinned by
// a seed, as the command line's set would make them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/StringList.h"
#include "words/WordSet.h"

namespace testsupport {

inline std::vector<std::string> ShippedWords(int count, int length, uint64_t seed) {
    platform::TStringList list;
    list.LoadFromFile(std::string(PROJECT1_SOURCE_DIR) + "/data/slogi.txt");
    words::WordSetOptions options;
    options.count = count;
    options.length = length;
    options.seed = seed;
    options.distinct = true;
    words::WordSet set(list, options);
    std::vector<std::string> out;
    for (std::string word; set.Next(&word);) out.push_back(word);
    return out;
}

}  // namespace testsupport
