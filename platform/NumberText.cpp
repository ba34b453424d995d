// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/NumberText.h"

#include <charconv>
#include <clocale>
#include <optional>
#include <system_error>

namespace platform {
namespace {

// Room for any double written out in full (some 310 digits before the mark).
constexpr size_t kRoom = 400;

template <class... Format>
std::string Written(double value, Format... format) {
    char text[kRoom];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, format...);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

std::string DecimalText(double value, int decimals) {
    std::string text = Written(value, std::chars_format::fixed, decimals);
    // "-0.00" for a tiny negative value says more than the digits do.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string ShortestDecimalText(double value) { return Written(value, std::chars_format::fixed); }

std::string ExactNumberText(double value) { return Written(value); }

std::string ForPeople(std::string number) {
    const lconv* conventions = std::localeconv();
    const std::string mark =
        conventions && conventions->decimal_point && *conventions->decimal_point ? conventions->decimal_point : ".";
    const size_t point = number.find('.');
    if (point != std::string::npos && mark != ".") number.replace(point, 1, mark);
    return number;
}

}  // namespace platform
