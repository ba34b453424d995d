// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A set's worker's answer for one word: the word is in its part files, with
// its length, rate, levels and IPA; as a ProcessMessage and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/cli/ProcessMessage.h"
#include "speech/WordAudio.h"

namespace app {

struct WordDone {
    int64_t number = 0;  // the word's in the set
    double seconds = 0;  // the file's length
    int32_t rate = 0;    // its sample rate
    speech::Levels levels;       // before any gain: what the set's check asks about
    speech::Levels finalLevels;  // of the part file as written (lufs and peak)
    std::string ipa;             // UTF-8
    // Its figures (--measures) as words.tsv gives them, measured by the
    // worker; empty when the set is not measured.
    std::string measures;
    int worker = 0;  // the serial of the worker whose part folder holds it (the keeper's to fill)
};

// Kind Done, or Retiring when the worker ends after this word.
ProcessMessage WordDoneMessage(const WordDone& done, bool retiring);
// None when `message` is no word done or misses one of its fields.
std::optional<WordDone> ReadWordDone(const ProcessMessage& message);

}  // namespace app
