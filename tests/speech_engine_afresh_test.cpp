// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Words spoken afresh (speech/engine/Espeak, LibraryState): a word gives the
// same samples whatever the process spoke before it, where espeak-ng on its
// own carries its state from one utterance into the next; a word that makes
// espeak-ng allocate (a second language) ends speaking afresh in the process.
// espeak-ng starts once a process, so this is a program of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "speech/engine/espeak/Espeak.h"

namespace {

using SpeechEngine::Espeak;

std::vector<int16_t> Say(const std::wstring& text, int speed = 175) {
    Espeak::Settings settings;
    settings.voice = "ru";
    settings.speed = speed;
    SpeechEngine::Samples samples;
    std::string error;
    EXPECT_TRUE(Espeak::Instance().Synthesize(text, settings, &samples, &error)) << error;
    EXPECT_EQ(samples.rate, 22050);
    return samples.data;
}

TEST(SpokenAfresh, AWordSoundsTheSameWhateverWasSpokenBefore) {
    Espeak& espeak = Espeak::Instance();
    // espeak-ng as it is: the word after another differs from the word first.
    const std::vector<int16_t> plainFirst = Say(L"понножхор");
    Say(L"лиржетин");
    const std::vector<int16_t> plainAfter = Say(L"понножхор");
    ASSERT_FALSE(plainFirst.empty());
    EXPECT_NE(plainFirst, plainAfter) << "espeak-ng carried nothing over: this test would show nothing";

    espeak.SpeakEachWordAfresh(true);
    const std::vector<int16_t> first = Say(L"понножхор");
    ASSERT_FALSE(first.empty());
    for (const wchar_t* before : {L"лиржетин", L"мама", L"понножхор", L"щитсонвю щитсонвю"}) {
        Say(before);
        EXPECT_EQ(Say(L"понножхор"), first) << "after another word";
    }
    EXPECT_TRUE(espeak.EachWordStillAfresh());

    // The phoneme conversion and the phoneme events are spoken afresh too.
    Espeak::Settings russian;
    russian.voice = "ru";
    std::string ipa, again, conversionError;
    ASSERT_TRUE(espeak.Transcribe(L"понножхор", russian, &ipa, &conversionError)) << conversionError;
    EXPECT_TRUE(espeak.EachWordStillAfresh()) << "the conversion changed espeak-ng's heap";
    SpeechEngine::Samples withPhonemes;
    std::vector<Espeak::Phoneme> phonemes;
    ASSERT_TRUE(espeak.SynthesizeWithPhonemes(L"понножхор", russian, &withPhonemes, &phonemes, &conversionError))
        << conversionError;
    EXPECT_EQ(withPhonemes.data, first) << "the samples differ with phoneme events on";
    EXPECT_FALSE(phonemes.empty());
    ASSERT_TRUE(espeak.Transcribe(L"понножхор", russian, &again, &conversionError)) << conversionError;
    EXPECT_EQ(again, ipa);
    EXPECT_TRUE(espeak.EachWordStillAfresh());

    // Other settings take a start of their own, which holds for them.
    const std::vector<int16_t> fast = Say(L"понножхор", 450);
    EXPECT_NE(fast, first);
    Say(L"лиржетин", 450);
    EXPECT_EQ(Say(L"понножхор", 450), fast);
    EXPECT_TRUE(espeak.EachWordStillAfresh());

    // Latin letters make the Russian voice load English: the word itself is
    // spoken, then the process can speak afresh no more.
    EXPECT_FALSE(Say(L"hello").empty());
    EXPECT_FALSE(espeak.EachWordStillAfresh());
    Espeak::Settings settings;
    settings.voice = "ru";
    SpeechEngine::Samples samples;
    std::string error;
    EXPECT_FALSE(espeak.Synthesize(L"понножхор", settings, &samples, &error));
    EXPECT_NE(error.find("new process"), std::string::npos) << error;
}

}  // namespace
