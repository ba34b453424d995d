// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which made words a set takes: none that a spelling dictionary knows
// (RealWordFilter.h), none on the user's list (ExcludeList.h), either, both or
// neither. The set draws again in place of a word left out.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "words/ExcludeList.h"
#include "words/RealWordFilter.h"

namespace words {

class WordFilter {
public:
    void SetDictionary(std::unique_ptr<RealWordFilter> dictionary) { dictionary_ = std::move(dictionary); }
    void SetExcludeList(ExcludeList list) { exclude_ = std::move(list); }

    // True when nothing is left out: every word is taken as drawn.
    bool TakesAll() const { return !dictionary_ && !exclude_; }
    RealWordFilter* Dictionary() const { return dictionary_.get(); }

    // True when the set may take the word (8-bit text in the locale's
    // encoding): it is on no list and no dictionary accepts it.
    bool Accepts(std::string_view word) {
        if (exclude_ && exclude_->Contains(word)) return false;
        if (dictionary_ && dictionary_->IsRealWord(word)) return false;
        return true;
    }

private:
    std::unique_ptr<RealWordFilter> dictionary_;
    std::optional<ExcludeList> exclude_;
};

}  // namespace words
