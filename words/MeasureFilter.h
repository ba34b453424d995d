// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which made words a set takes by how word-like they are: those whose old20
// and neighbours lie in the ranges asked (MeasureRange), against one
// lexicon's index. A set asks it as it asks WordFilter, drawing again in
// place of a word left out, so the seed still pins the set.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "words/LexiconIndex.h"
#include "words/MeasureRange.h"
#include "words/WordMeasures.h"

namespace words {

class MeasureFilter {
public:
    MeasureFilter(std::shared_ptr<const LexiconIndex> index, std::optional<MeasureRange> old20,
                  std::optional<MeasureRange> neighbours)
        : index_(std::move(index)), measures_(*index_), old20_(old20), neighbours_(neighbours) {}

    // True when the word (8-bit text in the locale's encoding) lies in every
    // range asked; the old20 search, the dearer, is made only when the
    // neighbours are in range.
    bool Accepts(std::string_view word) const {
        const std::vector<uint32_t> letters = index_->LetterNumbers(LexiconLetters(word));
        if (neighbours_ && !neighbours_->Holds(static_cast<double>(measures_.Neighbours(letters)))) return false;
        if (old20_ && !old20_->Holds(measures_.Old20(letters))) return false;
        return true;
    }

    const WordMeasures& Measures() const { return measures_; }

private:
    std::shared_ptr<const LexiconIndex> index_;
    WordMeasures measures_;
    std::optional<MeasureRange> old20_, neighbours_;
};

}  // namespace words
