// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which voices the engine offers and in what order (speech/engine/UserLanguage,
// VoiceOrder, VoiceTokenList): the user's language from the locale, that
// language's voices first, then espeak-ng's order.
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
#include "speech/engine/espeak/Espeak.h"
#include "speech/engine/UserLanguage.h"
#include "speech/engine/Voice.h"
#include "speech/engine/VoiceOrder.h"
#include "speech/engine/VoiceToken.h"
#include "tests/support/EngineObjects.h"
#include "tests/support/Scoped.h"
#include "tests/support/TempDir.h"
#include "tests/support/Text.h"
#include "tests/support/WaveFile.h"

namespace {

using namespace testsupport;
using namespace SpeechLib;
using SpeechEngine::VoiceInfo;
using SpeechEngine::VoiceToken;

// ------------------------------------------------------------------ voices

TEST(EngineLanguage, LocaleNamesGiveTheirLanguage) {
    // The language is what stands before the territory, encoding or modifier: "de_AT@euro" gives
    // "de", and "fr" alone is already complete. C and POSIX name no language and give an empty
    // string, with or without an encoding, and so does a name that does not begin with letters,
    // such as "12_34".
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"ru_RU.CP1251", "ru"}, {"en_US", "en"}, {"de_AT@euro", "de"}, {"fr", "fr"}, {"C", ""},
        {"POSIX", ""},         {"C.UTF-8", ""},        {"", ""},        {"12_34", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(SpeechEngine::LanguageOfLocale(c.locale), c.language);
    }
}

TEST(EngineLanguage, TakesTheFirstVariableSetAndFallsBackToRussian) {
    const struct {
        // The columns stand in order of precedence, the strongest first; nullopt means the
        // variable is not set at all.
        std::optional<std::string> all, messages, lang;
        const char* language;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "ru"},   {std::nullopt, std::nullopt, "de_DE.UTF-8", "de"},
        {std::nullopt, "en_GB.UTF-8", "de_DE.UTF-8", "en"}, {"fr_FR.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "fr"},
        {"C", std::nullopt, "de_DE.UTF-8", "ru"},           {std::nullopt, "POSIX", std::nullopt, "ru"},
    };
    // The first variable that is set decides, even if it names no language. With LC_ALL at "C" and
    // LANG at "de_DE.UTF-8" the answer is "ru", not "de": the search stops at LC_ALL and the
    // fallback takes over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // All three are set or unset for every row, so the locale of the machine running the tests
        // cannot change the outcome.
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(SpeechEngine::UserLanguage(), c.language);
    }
}

TEST(EngineVoiceOrder, UsersLanguageFirstOtherwiseAsGiven) {
    // The list holds the near misses: "ru-lv" is a variety of "ru" and counts as Russian, "rub"
    // merely begins with the same letters and does not. The English voice speaks two languages, of
    // which one match is enough.
    const std::vector<VoiceInfo> given = {
        {"gmw/af", "Afrikaans", {"af"}, "espeak-ng"},
        {"gmw/en", "English", {"en-gb", "en"}, "espeak-ng"},
        {"zle/ru-LV", "Russian (Latvia)", {"ru-lv"}, "espeak-ng"},
        {"zle/be", "Belarusian", {"be"}, "espeak-ng"},
        {"zle/ru", "Russian", {"ru"}, "espeak-ng"},
        {"art/rub", "Rubbish", {"rub"}, "espeak-ng"},
    };
    auto ids = [](const std::vector<VoiceInfo>& voices) {
        std::vector<std::string> out;
        for (const auto& v : voices) out.push_back(v.identifier);
        return out;
    };
    // The two Russian voices move to the front and keep their order, so "zle/ru-LV" stays ahead of
    // "zle/ru"; the other four follow in the order given. An exact match gets no preference over a
    // regional one.
    EXPECT_EQ(ids(SpeechEngine::OrderForLanguage(given, "ru")),
              (std::vector<std::string>{"zle/ru-LV", "zle/ru", "gmw/af", "gmw/en", "zle/be", "art/rub"}));
    EXPECT_EQ(ids(SpeechEngine::OrderForLanguage(given, "en")),
              (std::vector<std::string>{"gmw/en", "gmw/af", "zle/ru-LV", "zle/be", "zle/ru", "art/rub"}));
    // A language nobody speaks leaves the list untouched, so there is still a first voice to serve
    // as the default.
    EXPECT_EQ(ids(SpeechEngine::OrderForLanguage(given, "xx")), ids(given));
}

TEST(EngineVoices, RussianFirstUnderTheCLocaleThenEspeakOrder) {
    // The variables are set before the voice is made, as the order of its list depends on them.
    // "C" names no language, which leads to the Russian fallback.
    ScopedEnv all("LC_ALL", "C"), messages("LC_MESSAGES", std::nullopt), lang("LANG", std::nullopt);
    auto voice = NewVoice();
    auto tokens = AllVoices(*voice.Get());

    std::vector<VoiceInfo> installed;
    std::string error;
    // Asks espeak-ng directly for its own order, against which the voice's list is then checked.
    ASSERT_TRUE(SpeechEngine::Espeak::Instance().Voices(&installed, &error)) << error;
    // This also guards the loop below: every installed voice lands in expected exactly once, so
    // equal sizes keep expected[i] within range.
    ASSERT_EQ(tokens.size(), installed.size()) << "every installed voice is offered";
    ASSERT_FALSE(tokens.empty());

    std::vector<std::u16string> expected;
    // Two passes over the same list, first the Russian voices and then the rest, rebuild the
    // expected order without calling the function that does the ordering.
    for (const auto& v : installed)
        if (SpeechEngine::SpeaksLanguage(v, "ru")) expected.push_back(U(v.identifier));
    ASSERT_FALSE(expected.empty()) << "espeak-ng-data has a Russian voice";
    for (const auto& v : installed)
        if (!SpeechEngine::SpeaksLanguage(v, "ru")) expected.push_back(U(v.identifier));

    for (size_t i = 0; i < tokens.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(IdOf(tokens[i].Get()), expected[i]);
        std::u16string description;
        ASSERT_EQ(tokens[i]->GetDescription(0, &description), S_OK);
        EXPECT_FALSE(description.empty());
    }
    // A fixed id, independent of the computed list, so that a fault shared by SpeaksLanguage and
    // the ordering cannot pass unseen.
    EXPECT_EQ(IdOf(tokens[0].Get()), u"zle/ru");
    std::u16string description;
    ASSERT_EQ(tokens[0]->GetDescription(0x419, &description), S_OK);
    EXPECT_EQ(description, u"Russian (ru)");

    ComPtr<ISpeechObjectToken> current;
    ASSERT_EQ(voice->get_Voice(current.Put()), S_OK);
    EXPECT_EQ(IdOf(current.Get()), IdOf(tokens[0].Get())) << "the default voice is the first offered";
}

TEST(EngineVoices, EnglishFirstForAnEnglishUser) {
    // The two stronger variables must be unset, or LANG would never be consulted.
    ScopedEnv all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt), lang("LANG", "en_GB.UTF-8");
    auto voice = NewVoice();
    auto tokens = AllVoices(*voice.Get());
    ASSERT_FALSE(tokens.empty());
    std::u16string description;
    ASSERT_EQ(tokens[0]->GetDescription(0, &description), S_OK);
    // The bracket is left open on purpose, so that any variety of English passes, be it "(en)" or
    // "(en-gb)".
    EXPECT_NE(Narrow(description).find("(en"), std::string::npos) << Narrow(description);
}

TEST(EngineVoices, ItemOutOfRangeFails) {
    auto voice = NewVoice();
    ComPtr<ISpeechObjectTokens> tokens;
    ASSERT_EQ(voice->GetVoices(u"", u"", tokens.Put()), S_OK);
    int32_t count = 0;
    ASSERT_EQ(tokens->get_Count(&count), S_OK);
    // Items count from zero, so count itself is the first index past the end. The other two lie
    // before the start and well beyond the end.
    for (int32_t index : {-1, count, count + 5}) {
        SCOPED_TRACE(index);
        // A new, empty pointer for each index, so the check that it is still empty speaks for this
        // call alone.
        ComPtr<ISpeechObjectToken> token;
        ClearErrorInfo();
        EXPECT_EQ(tokens->Item(index, token.Put()), SPERR_NO_MORE_ITEMS);
        EXPECT_FALSE(token);
        EXPECT_FALSE(ErrorText().empty());
    }
}

}  // namespace
