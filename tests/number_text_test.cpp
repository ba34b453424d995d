// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers as text: with a '.' for other programs in every locale (words.tsv,
// TextGrids, the answers between processes), with the locale's mark for
// people.
#include <gtest/gtest.h>

#include <charconv>
#include <ostream>
#include <string>
#include <system_error>

#include "platform/NumberText.h"
#include "tests/support/Scoped.h"

namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of FixedCase; a
// failing case then names its number and its decimals.
void PrintTo(const FixedCase& c, std::ostream* out) { *out << c.value << " to " << c.decimals << " decimals"; }

class Fixed : public ::testing::TestWithParam<FixedCase> {};

// The locale that writes "0,5" must not change what other programs read.
TEST_P(Fixed, IsWrittenWithAPointInEveryLocale) {
    const FixedCase& c = GetParam();
    for (const char* locale : {"C.UTF-8", "ru_RU.UTF-8", "ru_RU.CP1251"}) {
        testsupport::ScopedLocale scope(locale);
        ASSERT_TRUE(scope.ok()) << locale << " is missing (scripts/setup-deps --test makes it)";
        EXPECT_EQ(platform::DecimalText(c.value, c.decimals), c.text) << locale;
    }
}

// 12.5 is stored exactly, so it is a true tie and goes to the even "12"; -0.05 is stored slightly
// beyond its name, so it rounds away to "-0.1", while -0.04 falls to zero and loses its sign.
INSTANTIATE_TEST_SUITE_P(Table, Fixed,
                         ::testing::Values(FixedCase{0.2345, 3, "0.234"}, FixedCase{-23.456, 2, "-23.46"},
                                           FixedCase{1.0, 6, "1.000000"}, FixedCase{12.5, 0, "12"},
                                           // A tiny negative value rounds to a zero with no sign.
                                           FixedCase{-0.0001, 2, "0.00"}, FixedCase{-0.04, 1, "0.0"},
                                           FixedCase{-0.05, 1, "-0.1"}));

TEST(NumberText, ShortestAndExactReadBackAsTheSameNumber) {
    // A locale with a decimal comma, so a function that followed the locale would show it here.
    testsupport::ScopedLocale scope("ru_RU.UTF-8");
    ASSERT_TRUE(scope.ok());
    EXPECT_EQ(platform::ShortestDecimalText(0.1), "0.1");
    EXPECT_EQ(platform::ShortestDecimalText(1.0 / 3), "0.3333333333333333");
    // The two differ in form for small values: the shortest text stays in plain decimals, the
    // exact one may use an exponent.
    EXPECT_EQ(platform::ShortestDecimalText(1e-7), "0.0000001");
    EXPECT_EQ(platform::ExactNumberText(1e-7), "1e-07");
    // Read back as a program does, with no locale.
    for (const double value : {0.1, 1.0 / 3, -19.25, 1e-7, 123456.789}) {
        for (const std::string& text : {platform::ExactNumberText(value), platform::ShortestDecimalText(value)}) {
            double back = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
            // Both checks are needed: from_chars given "0,1" reports no error, reads 0 and stops
            // at the comma, and only the end pointer shows it.
            EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
            EXPECT_EQ(back, value) << text;
        }
    }
}

// The number is already text with a '.', as the functions above write it; ForPeople changes that
// text and does no rounding.
struct PeopleCase {
    const char* locale;
    const char* number;
    const char* shown;
};

void PrintTo(const PeopleCase& c, std::ostream* out) { *out << c.number << " under " << c.locale; }

class ForPeople : public ::testing::TestWithParam<PeopleCase> {};

TEST_P(ForPeople, TakeTheLocalesDecimalMark) {
    const PeopleCase& c = GetParam();
    testsupport::ScopedLocale scope(c.locale);
    ASSERT_TRUE(scope.ok()) << c.locale << " is missing (scripts/setup-deps --test makes it)";
    EXPECT_EQ(platform::ForPeople(c.number), c.shown);
}

// "-23" has no mark to change, so it must come back as it was even where the comma is used.
INSTANTIATE_TEST_SUITE_P(Table, ForPeople,
                         ::testing::Values(PeopleCase{"C.UTF-8", "-19.5", "-19.5"},
                                           PeopleCase{"ru_RU.UTF-8", "-19.5", "-19,5"},
                                           PeopleCase{"ru_RU.CP1251", "-19.5", "-19,5"},
                                           PeopleCase{"ru_RU.UTF-8", "-23", "-23"}));

}  // namespace
