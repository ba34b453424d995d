// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine's text conversions (speech/engine/TextCodec): the UTF-16 the
// speech objects speak to the wide characters espeak-ng takes, and espeak-ng's
// UTF-8 names back to UTF-16.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/TextCodec.h"
#include "tests/support/EngineObjects.h"
#include "tests/support/TempDir.h"
#include "tests/support/Text.h"
#include "tests/support/WaveFile.h"

namespace {

using namespace testsupport;
using namespace SpeechLib;

// ------------------------------------------------------------------- text

TEST(EngineText, Utf16BecomesWideCharactersWithoutLoss) {
    // Each lone surrogate costs exactly one U+FFFD and never swallows its neighbour. In the row
    // D83D D83D DE00, the first high surrogate finds no low one after it and is replaced, while
    // the second still pairs with DE00 into U+1F600. NUL is the one valid character that changes:
    // it becomes a space, so the text after it is not cut off where a wide string is read up to
    // its terminator.
    const struct {
        const char* what;
        std::u16string in;
        std::wstring out;
    } cases[] = {
        {"ascii", u"abc", L"abc"},
        {"cyrillic", u"каликор", L"каликор"},
        {"surrogate pair joined", u"a\U0001F600b", L"a\U0001F600b"},
        {"high surrogate at the end", std::u16string(u"a") + char16_t(0xD83D), L"a\uFFFD"},
        {"high surrogate before a letter", std::u16string(u"") + char16_t(0xD83D) + u"x", L"\uFFFDx"},
        {"lone low surrogate", std::u16string(u"x") + char16_t(0xDE00), L"x\uFFFD"},
        {"two high surrogates, then a low", std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
         L"\uFFFD\U0001F600"},
        {"embedded NUL", std::u16string(u"a\0b", 3), L"a b"},
        {"byte-order mark kept as a character", u"\uFEFFa\uFEFF", L"\uFEFFa\uFEFF"},
        {"empty", u"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SpeechEngine::Utf16ToWide(c.in), c.out);
    }
}

TEST(EngineText, Utf8BecomesUtf16WithReplacementForBrokenBytes) {
    // One broken sequence gives one U+FFFD, however many bytes it spans: E2 82 before "z" yields a
    // single replacement and the "z" survives. F8 starts no valid sequence, so it and the four
    // continuation bytes after it are replaced one by one, five in all. Unlike the conversion to
    // wide characters, this one keeps NUL.
    const struct {
        const char* what;
        // The byte-order mark and the "a" are joined at run time because a hex escape takes every
        // hex digit that follows: "\xBFa" would be read as one oversized escape.
        std::string in;
        std::u16string out;
    } cases[] = {
        {"ascii", "Russian (ru)", u"Russian (ru)"},
        {"cyrillic", "\xD1\x80\xD1\x83", u"ру"},
        {"four-byte sequence", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence", "a\xD1", u"a\uFFFD"},
        {"truncated, then ascii", "\xE2\x82z", u"\uFFFDz"},
        {"overlong encoding", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"five-byte form, each byte alone", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"byte-order mark kept as a character", std::string("\xEF\xBB\xBF") + "a", u"\uFEFFa"},
        {"embedded NUL kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SpeechEngine::Utf8ToUtf16(c.in), c.out);
    }
}

}  // namespace
