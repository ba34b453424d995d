// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// 8-bit text and its conversions under the locales the program meets: UTF-8
// desktops, the C locale, and a CP1251 Russian locale.
#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <clocale>
#include <string>
#include <thread>
#include <vector>

#include "platform/AnsiText.h"
#include "platform/TextConversion.h"
#include "tests/support/Scoped.h"

namespace {

#define REQUIRE_LOCALE(scope, name)                                                                  \
    testsupport::ScopedLocale scope(name);                                                                         \
    ASSERT_TRUE(scope.ok()) << "locale " << name                                                     \
                            << " is missing; generate it with localedef (scripts/setup-deps does)"

struct Case {
    const char* locale;
    std::string ansi;
    std::u16string wide;
};

// Text that converts both ways without loss.
class RoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(RoundTrip, BothDirections) {
    REQUIRE_LOCALE(scope, GetParam().locale);
    EXPECT_EQ(platform::AnsiToWide(GetParam().ansi), GetParam().wide);
    EXPECT_EQ(platform::WideToAnsi(GetParam().wide), GetParam().ansi);
}

INSTANTIATE_TEST_SUITE_P(Locales, RoundTrip,
                         ::testing::Values(Case{"ru_RU.UTF-8", "алюмо гидри<д", u"алюмо гидри<д"},
                                           Case{"ru_RU.UTF-8", "", u""},
                                           Case{"C", "ёжик", u"ёжик"},
                                           Case{"C", "Mather", u"Mather"},
                                           Case{"ru_RU.CP1251", "\xE0\xEB\xFE\xEC\xEE", u"алюмо"},
                                           Case{"ru_RU.CP1251", "\xA8\xB8", u"Ёё"},
                                           Case{"ru_RU.CP1251", "abc", u"abc"}));

// Bytes that are not text in the locale's encoding become U+FFFD, one each.
class InvalidBytes : public ::testing::TestWithParam<Case> {};

TEST_P(InvalidBytes, BecomeReplacementCharacters) {
    REQUIRE_LOCALE(scope, GetParam().locale);
    EXPECT_EQ(platform::AnsiToWide(GetParam().ansi), GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(Locales, InvalidBytes,
                         ::testing::Values(Case{"ru_RU.UTF-8", "a\xFF" "b", u"a\uFFFDb"},
                                           Case{"ru_RU.UTF-8", "\xD0", u"\uFFFD"},        // cut off at the end
                                           Case{"ru_RU.UTF-8", "\xC0\xAF", u"\uFFFD\uFFFD"},  // overlong
                                           Case{"C", "\xFF\xFE", u"\uFFFD\uFFFD"},
                                           Case{"ru_RU.UTF-8", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}));

// Characters the encoding cannot hold become '?', one per character.
class Unrepresentable : public ::testing::TestWithParam<Case> {};

TEST_P(Unrepresentable, BecomeQuestionMarks) {
    REQUIRE_LOCALE(scope, GetParam().locale);
    EXPECT_EQ(platform::WideToAnsi(GetParam().wide), GetParam().ansi);
}

INSTANTIATE_TEST_SUITE_P(Locales, Unrepresentable,
                         ::testing::Values(Case{"ru_RU.CP1251", "a?b", u"a日b"},
                                           Case{"ru_RU.CP1251", "a?b", u"a\U0001F600b"},  // a surrogate pair is one character
                                           Case{"ru_RU.CP1251", "?x", std::u16string(u"\xD800x")},
                                           Case{"ru_RU.UTF-8", "?x", std::u16string(u"\xDC00x")},
                                           Case{"ru_RU.UTF-8", "x?", std::u16string(u"x\xD800")}));

class UpperCase : public ::testing::TestWithParam<Case> {};

TEST_P(UpperCase, FollowsTheLocale) {
    REQUIRE_LOCALE(scope, GetParam().locale);
    // wide holds the expected result as 8-bit text, to keep one table shape
    EXPECT_EQ(platform::AnsiUpperCase(GetParam().ansi), platform::WideToAnsi(GetParam().wide));
}

INSTANTIATE_TEST_SUITE_P(Locales, UpperCase,
                         ::testing::Values(Case{"ru_RU.UTF-8", "/home/пётр/bin/", u"/HOME/ПЁТР/BIN/"},
                                           Case{"C", "/opt/проба/", u"/OPT/ПРОБА/"},
                                           Case{"ru_RU.CP1251", "/opt/\xEF\xF0\xEE\xE1\xE0/", u"/OPT/ПРОБА/"}));

TEST(UpperCaseBytes, InvalidBytesStayAsTheyAre) {
    REQUIRE_LOCALE(scope, "ru_RU.UTF-8");
    EXPECT_EQ(platform::AnsiUpperCase("a\xFF" "b\xD0"), "A\xFF" "B\xD0");
}

TEST(CodeSet, CLocaleCountsAsUtf8) {
    REQUIRE_LOCALE(scope, "C");
    EXPECT_EQ(platform::AnsiCodeSet(), "UTF-8");
}

TEST(QStringEdge, ConvertsThroughTheLocaleEncoding) {
    REQUIRE_LOCALE(scope, "ru_RU.CP1251");
    EXPECT_EQ(platform::AnsiToQString("\xE1\xE0"), QStringLiteral("ба"));
    EXPECT_EQ(platform::QStringToAnsi(QStringLiteral("ба")), "\xE1\xE0");
}

// Threads that convert at the same moment each get their own text back: a
// converter keeps state between calls, so no two threads may share one.
TEST(Threads, ConvertingAtOnceKeepsEachThreadsText) {
    REQUIRE_LOCALE(scope, "ru_RU.UTF-8");
    const std::vector<Case> words = {{"", "алюмо гидри<д", u"алюмо гидри<д"},
                                     {"", "каликор", u"каликор"},
                                     {"", "Mather", u"Mather"},
                                     {"", "ёжик в тумане", u"ёжик в тумане"}};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (const Case& word : words) {
        threads.emplace_back([&wrong, word] {
            for (int i = 0; i < 20000; ++i) {
                if (platform::AnsiToWide(word.ansi) != word.wide) ++wrong;
                if (platform::WideToAnsi(word.wide) != word.ansi) ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

// UTF-8 that may be passed on as it stands, and the forms that may not: each
// edge of the ranges the encoding allows, one byte either side of it.
struct Utf8Case {
    std::string text;
    bool wellFormed;
};
class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, IsWellFormedExactlyWhereTheEncodingAllows) {
    EXPECT_EQ(platform::IsWellFormedUtf8(GetParam().text), GetParam().wellFormed)
        << ::testing::PrintToString(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Utf8,
    ::testing::Values(Utf8Case{"", true}, Utf8Case{"ascii", true}, Utf8Case{"\xD0\xB1\xD0\xB0", true},  // "ба"
                      Utf8Case{"\xC2\x80", true}, Utf8Case{"\xC1\xBF", false},                         // overlong 2
                      Utf8Case{"\xE0\xA0\x80", true}, Utf8Case{"\xE0\x9F\xBF", false},                 // overlong 3
                      Utf8Case{"\xED\x9F\xBF", true}, Utf8Case{"\xED\xA0\x80", false},                 // surrogate
                      Utf8Case{"\xF0\x90\x80\x80", true}, Utf8Case{"\xF0\x8F\xBF\xBF", false},         // overlong 4
                      Utf8Case{"\xF4\x8F\xBF\xBF", true}, Utf8Case{"\xF4\x90\x80\x80", false},         // past U+10FFFF
                      Utf8Case{"\xF5\x80\x80\x80", false}, Utf8Case{"\x80", false},                    // stray
                      Utf8Case{"\xD0", false}, Utf8Case{"\xE2\x82", false},                            // cut short
                      Utf8Case{"\xD0\x41", false}));                                                   // not a continuation

// The same edges between text on both sides: where the text stops being
// UTF-8 is where the form begins, and nowhere for a form that is well-formed.
TEST_P(Utf8, FirstMalformedIsWhereTheFormBegins) {
    const std::string text = "б" + GetParam().text + "ab";
    EXPECT_EQ(platform::FirstMalformedUtf8(text), GetParam().wellFormed ? text.size() : 2u)
        << ::testing::PrintToString(GetParam().text);
}

TEST(Utf8, FirstMalformedOfTheFirstOfSeveral) {
    EXPECT_EQ(platform::FirstMalformedUtf8("ба\nку\n\xEA\xF3\n\xE7\xEE"), 10u);
    EXPECT_EQ(platform::FirstMalformedUtf8("\xFF"), 0u);
    EXPECT_EQ(platform::FirstMalformedUtf8(std::string("a\0b", 3)), 3u);  // a NUL is UTF-8
}

// Text for other programs is UTF-8 under every locale, and the locale is the
// one in force at the call, not the first one met: the cases run in this
// order in one process, so a UTF-8 locale's way of passing text through
// would be taken for CP1251's bytes that happen to be well-formed UTF-8.
TEST(AnsiToUtf8, FollowsTheLocaleInForceAtEachCall) {
    struct Utf8Case {
        const char* locale;
        std::string ansi;
        std::string utf8;
    };
    const std::vector<Utf8Case> cases = {
        {"ru_RU.UTF-8", "\xD0\xB0", "а"},  // passed through as it is
        {"ru_RU.CP1251", "\xD0\xB0", "Р°"},
        {"ru_RU.CP1251", "\xE1\xE0", "ба"},
        {"C", "ёжик", "ёжик"},
        {"ru_RU.UTF-8",
         "a\xFF"
         "b",
         "a\uFFFDb"},
        {"ru_RU.CP1251", "\x98", "\uFFFD"},  // the one byte CP1251 leaves unassigned
        {"ru_RU.UTF-8", "", ""},
    };
    for (const Utf8Case& c : cases) {
        REQUIRE_LOCALE(scope, c.locale);
        EXPECT_EQ(platform::AnsiToUtf8(c.ansi), c.utf8) << c.locale << ": " << c.ansi;
    }
}

TEST(WideToUtf8, KeepsEveryCharacterAndMarksALoneSurrogate) {
    EXPECT_EQ(platform::WideToUtf8(u"ба \U0001F600"), "ба \U0001F600");
    EXPECT_EQ(platform::WideToUtf8(std::u16string(u"a\xD800"
                                                  "b")),
              "a?b");
    EXPECT_EQ(platform::WideToUtf8(u""), "");
}

TEST(EncodingKey, OneSpellingForOneEncoding) {
    EXPECT_EQ(platform::EncodingKey("UTF-8"), platform::EncodingKey("utf8"));
    EXPECT_EQ(platform::EncodingKey("utf_8"), "UTF8");
    EXPECT_EQ(platform::EncodingKey("ISO-8859-5"), platform::EncodingKey("iso8859_5"));
    EXPECT_NE(platform::EncodingKey("KOI8-R"), platform::EncodingKey("KOI8-U"));
}

}  // namespace
