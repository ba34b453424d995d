// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The range of one measure a set keeps its words in, as a user writes it:
// "MIN:MAX" with '.' for the decimal point in every locale, either end left
// out for no bound there ("2.5:", ":3"), both ends included.
#pragma once

#include <optional>
#include <string_view>

namespace words {

struct MeasureRange {
    std::optional<double> low;
    std::optional<double> high;

    // A word with no figure (NaN) is in no range.
    bool Holds(double value) const;
};

// The range written as "MIN:MAX"; nothing when it is not one: no colon,
// both ends left out, an end that is not a decimal number ("1,5", "-",
// "inf"), or MIN above MAX.
std::optional<MeasureRange> ParseMeasureRange(std::string_view text);

}  // namespace words
