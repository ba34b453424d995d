// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/MeasureRange.h"

#include <charconv>
#include <cmath>

namespace words {

namespace {

// "3", "2.5", "-1", ".5": a plain decimal, as from_chars reads one, and
// nothing else (no "inf", "nan", exponent or hexadecimal).
std::optional<double> Decimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    size_t digits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (!(c == '.' || (c == '-' && i == 0)))
            return std::nullopt;
    }
    // "-", "." and "-." pass the loop without a digit and are refused here.
    if (digits == 0) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // "1.2.3" also passes the loop, but from_chars stops at the second point, so `end` falls short
    // of the text; a value out of double's range comes back as an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool MeasureRange::Holds(double value) const {
    // Both comparisons are skipped when neither end is set, so without this test such a range
    // would take NaN.
    if (std::isnan(value)) return false;
    return (!low || value >= *low) && (!high || value <= *high);
}

std::optional<MeasureRange> ParseMeasureRange(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    // Only the first colon splits: "1:2:3" leaves "2:3" as the high end, which Decimal refuses.
    const std::string_view low = text.substr(0, colon), high = text.substr(colon + 1);
    if (low.empty() && high.empty()) return std::nullopt;
    MeasureRange range;
    // The condition tests whether Decimal gave a number, not its value, so "0:" sets a low end of
    // 0.
    if (!low.empty() && !(range.low = Decimal(low))) return std::nullopt;
    if (!high.empty() && !(range.high = Decimal(high))) return std::nullopt;
    // Equal ends pass: "3:3" holds just 3.
    if (range.low && range.high && *range.low > *range.high) return std::nullopt;
    return range;
}

}  // namespace words
