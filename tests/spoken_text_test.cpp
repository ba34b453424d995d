// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word as the voice is given it: converted by the locale's code page, and
// a word too long to speak refused before any conversion.
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/WindowMessages.h"
#include "platform/Exceptions.h"
#include "platform/Random.h"
#include "platform/StringList.h"
#include "speech/engine/Voice.h"
#include "tests/support/Scoped.h"
#include "words/SpokenText.h"
#include "words/WordMaker.h"

namespace {

using words::kMaxSpokenLength;
using words::TextToSpeak;

std::string Repeat(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

struct SpokenCase {
    const char* name;
    const char* locale;
    std::string word;
    bool spoken;               // false: refused as too long
    std::u16string expected;   // when spoken and not empty-by-construction
    size_t expectedLength;
};

class SpokenTexts : public ::testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenTexts, ConvertsOrRefuses) {
    const SpokenCase& c = GetParam();
    testsupport::ScopedLocale locale(c.locale);
    ASSERT_TRUE(locale.ok()) << c.locale << " is missing (scripts/setup-deps --test makes it)";
    if (c.spoken) {
        std::u16string text = TextToSpeak(c.word, {});
        EXPECT_EQ(text.size(), c.expectedLength);
        if (!c.expected.empty()) {
            EXPECT_EQ(text, c.expected);
        }
        return;
    }
    try {
        (void)TextToSpeak(c.word, {});
        FAIL() << "a word of " << c.word.size() << " bytes was passed on";
    } catch (const platform::Exception& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("too long to speak"), std::string::npos) << message;
        EXPECT_NE(message.find(std::to_string(c.word.size()) + " bytes"), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, SpokenTexts,
    ::testing::Values(
        SpokenCase{"Empty", "C.UTF-8", "", true, u"", 0},
        SpokenCase{"Utf8Word", "ru_RU.UTF-8", "бакуда", true, u"бакуда", 6},
        SpokenCase{"Cp1251Word", "ru_RU.CP1251", "\xE1\xE0\xEA\xF3", true, u"баку", 4},
        SpokenCase{"AsciiAtLimit", "C.UTF-8", std::string(kMaxSpokenLength, 'a'), true, {}, kMaxSpokenLength},
        SpokenCase{"AsciiOverLimit", "C.UTF-8", std::string(kMaxSpokenLength + 1, 'a'), false, {}, 0},
        // Two bytes a letter: twice the limit in bytes is still the limit in letters.
        SpokenCase{"CyrillicAtLimit", "ru_RU.UTF-8", Repeat("б", kMaxSpokenLength), true, {}, kMaxSpokenLength},
        SpokenCase{"CyrillicOverLimit", "ru_RU.UTF-8", Repeat("б", kMaxSpokenLength + 1), false, {}, 0},
        SpokenCase{"Cp1251OverLimit", "ru_RU.CP1251", std::string(kMaxSpokenLength + 1, '\xE1'), false, {}, 0},
        // Outside the Basic Multilingual Plane a letter takes two units.
        SpokenCase{"SurrogatesOverLimit", "C.UTF-8", Repeat("\xF0\x9F\x98\x80", kMaxSpokenLength / 2 + 1), false, {},
                   0},
        SpokenCase{"InvalidBytesCountOneEach", "C.UTF-8", std::string(kMaxSpokenLength, '\xFF'), true, {},
                   kMaxSpokenLength}),
    [](const ::testing::TestParamInfo<SpokenCase>& info) { return std::string(info.param.name); });

// The refusal says where the word came from, and the remedy for that place.
struct SourceCase {
    const char* name;
    words::WordSource source;
    std::string message;
};

class TooLongFrom : public ::testing::TestWithParam<SourceCase> {};

TEST_P(TooLongFrom, SaysWhereTheWordCameFrom) {
    testsupport::ScopedLocale locale("C.UTF-8");
    ASSERT_TRUE(locale.ok());
    try {
        (void)TextToSpeak(std::string(5000, 'a'), GetParam().source);
        FAIL() << "a word of 5000 bytes was passed on";
    } catch (const words::ETooLongToSpeak& e) {
        EXPECT_EQ(app::WindowMessage(e), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, TooLongFrom,
    ::testing::Values(
        SourceCase{"Unknown", {},
                   "The word is too long to speak (5000 bytes; at most 4096 characters are spoken)."},
        SourceCase{"SyllableList", words::WordSource::SyllableList("/opt/Слоги/slogi.txt"),
                   "The word is too long to speak (5000 bytes; at most 4096 characters are spoken). A line of the "
                   "syllable list \"/opt/Слоги/slogi.txt\" is much longer than a syllable: put one syllable on each "
                   "line and load the list again (LoadDic)."},
        SourceCase{"RussianTextBox", words::WordSource::RussianTextBox(),
                   "The text of the Russian text box is too long to speak (5000 bytes; at most 4096 characters are "
                   "spoken). Put a shorter text in the box and press Start again."}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

TEST(SpokenText, LimitIsTheEngines) {
    EXPECT_EQ(kMaxSpokenLength, static_cast<size_t>(SpeechEngine::Voice::kMaxSpeakLength));
}

long PeakRss() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

TEST(SpokenText, RunawayWordIsRefusedWithoutConvertingIt) {
    // Three runaway lines of 100 MB: a UTF-16 copy would take 600 MB more.
    testsupport::ScopedLocale locale("C.UTF-8");
    ASSERT_TRUE(locale.ok());
    const std::string word(300u << 20, 'x');
    const long before = PeakRss();
    EXPECT_THROW((void)TextToSpeak(word, words::WordSource::SyllableList("/opt/project1/slogi.txt")),
                 platform::Exception);
    EXPECT_LT(PeakRss() - before, 64L << 20) << "the word was converted before it was refused";
}

TEST(SpokenText, RunawayLineMakesItsWordInOnePiece) {
    // The word of a list holding one 100 MB line is 300 MB; made by growing,
    // its copies would come on top of that.
    platform::TStringList list;
    list.SetText(std::string(100u << 20, 'x'));
    platform::TRandom random;
    const long before = PeakRss();
    std::string word = words::MakeWord(&list, list.Count(), random, "slogi.txt");
    EXPECT_EQ(word.size(), 300u << 20);
    EXPECT_LT(PeakRss() - before, 340L << 20) << "the word was copied as it grew";
}

#if !defined(__SANITIZE_ADDRESS__)
TEST(SpokenText, WordTooLargeForMemoryIsExplained) {
    // Three draws of a 96 MB line where only a little more memory is left:
    // the error says what is wrong with the list, not "std::bad_alloc".
    platform::TStringList list;
    list.SetText(std::string(96u << 20, 'x'));
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            std::ifstream statm("/proc/self/statm");
            long pages = 0;
            statm >> pages;
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (128L << 20);
            setrlimit(RLIMIT_AS, &limit);
            platform::TRandom random;
            try {
                (void)words::MakeWord(&list, list.Count(), random, "/home/user/Слоги/slogi.txt");
            } catch (const words::ETooLargeForMemory& e) {
                std::fprintf(stderr, "%s\n", app::WindowMessage(e).c_str());
                std::exit(0);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
            }
            std::exit(1);
        },
        ::testing::ExitedWithCode(0),
        "Not enough memory for a word of 301989888 bytes\\. A line of the syllable list \"/home/user/Слоги/slogi\\.txt\" "
        "is much longer than a syllable: put one syllable on each line and load the list again \\(LoadDic\\)\\.\n");
}
#endif

}  // namespace
