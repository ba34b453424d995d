// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One word as the engine speaks it for a recording made ready
// (speech/engine/WordSpeech): its IPA against the espeak-ng program's own
// (`espeak-ng -q --ipa`), its phonemes against espeak-ng's own phoneme
// events (tests/support/EspeakPhonemeEvents, the library driven as its
// documentation says, with nothing of ours between), and its sound against
// the espeak-ng program's, at the voice's rate and at another.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/StringList.h"
#include "speech/engine/espeak/EspeakProsody.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/SpeechEngine.h"
#include "tests/support/ShippedWords.h"
#include "tests/support/FreshSpeech.h"
#include "tests/support/Phones.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaveFile.h"
#include "words/WordSet.h"

namespace {

using SpeechEngine::PhonemeStart;
using SpeechEngine::SpeakWord;
using SpeechEngine::WordSpeech;
using SpeechEngine::WordVoice;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string EspeakIpa(const std::string& voice, const std::string& word) {
    // espeak-ng's own marks made IPA as the README says (its centralizing
    // `"` is U+0308; a language switch is left out).
    std::string out = testsupport::Capture("LC_ALL=C.UTF-8 espeak-ng -q --ipa -v " + voice + " " + Quoted(word) +
                                           " | sed -e 's/\"/\xcc\x88/g' -e 's/([a-z-]*)//g'");
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    // Clauses go on lines of their own; the engine joins them with a space.
    for (char& c : out)
        if (c == '\n') c = ' ';
    size_t first = out.find_first_not_of(' ');
    return first == std::string::npos ? "" : out.substr(first);
}

using testsupport::IsVowel;

// espeak-ng's events as the phones a TextGrid holds.
std::vector<PhonemeStart> Joined(const std::vector<PhonemeStart>& events) {
    return testsupport::JoinModifierLetters(events);
}

struct Events {
    std::vector<PhonemeStart> phonemes;
    long samples = -1;
};

Events EspeakEvents(const std::string& voice, int wordsPerMinute, const std::string& word) {
    const std::string out = testsupport::Capture(std::string(PROJECT1_PHONEME_EVENTS) + " " + voice + " " +
                                                 std::to_string(wordsPerMinute) + " " + Quoted(word));
    Events events;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        if (line.substr(0, tab) == "samples")
            events.samples = std::stol(line.substr(tab + 1));
        else
            events.phonemes.push_back({std::stoll(line.substr(0, tab)), line.substr(tab + 1)});
    }
    return events;
}

WordSpeech Spoken(const std::string& word, const WordVoice& voice, int rate) {
    return testsupport::SpeakInOwnProcess(word, voice, rate);
}

bool HaveEspeak() { return testsupport::HasTool("espeak-ng"); }

struct VoiceCase {
    const char* name;
    const char* voice;
    std::vector<std::string> words;
};

void PrintTo(const VoiceCase& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<VoiceCase>& Cases() {
    static const std::vector<VoiceCase> cases = {
        {"RussianOfEveryLength", "zle/ru",
         Joined(Joined(testsupport::ShippedWords(6, 1, 1), testsupport::ShippedWords(12, 3, 2)), Joined(testsupport::ShippedWords(6, 5, 3), testsupport::ShippedWords(6, 8, 4)))},
        {"English", "gmw/en", {"blick", "mather", "prundle", "zorf", "tavlinex"}},
    };
    return cases;
}

class WordOfVoice : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(WordOfVoice, IpaIsTheEspeakNgProgramsWithItsStressMarks) {
    if (!HaveEspeak()) GTEST_SKIP() << "no espeak-ng program to compare with";
    const VoiceCase& c = GetParam();
    int stressed = 0;
    for (const std::string& word : c.words) {
        const WordSpeech speech = Spoken(word, {c.voice, 0, 100}, 0);
        EXPECT_EQ(speech.ipa, EspeakIpa(c.voice, word)) << word;
        stressed += speech.ipa.find("ˈ") != std::string::npos;
    }
    // A word of more than one syllable carries its stress mark.
    EXPECT_GT(stressed, 0) << "no stress mark in any word";
}

TEST_P(WordOfVoice, PhonemesAreEspeakNgsOwnEventsAndTheSoundIsAsLong) {
    const VoiceCase& c = GetParam();
    for (int rate : {-4, 0, 6}) {
        for (const std::string& word : c.words) {
            const WordSpeech speech = Spoken(word, {c.voice, rate, 100}, 0);
            const Events own = EspeakEvents(c.voice, SpeechEngine::EspeakSpeedForRate(rate), word);
            ASSERT_FALSE(own.phonemes.empty()) << "espeak-ng gave no phoneme events for " << word;
            const std::vector<PhonemeStart> phones = Joined(own.phonemes);
            ASSERT_EQ(speech.phonemes.size(), phones.size()) << word << " at rate " << rate;
            for (size_t i = 0; i < phones.size(); ++i) {
                EXPECT_EQ(speech.phonemes[i].name, phones[i].name) << word << " phoneme " << i;
                // A phone starts at its event; a vowel may start earlier,
                // where it sounds, but after the phone before it starts.
                if (!IsVowel(phones[i].name) || i == 0) {
                    EXPECT_EQ(speech.phonemes[i].sample, phones[i].sample) << word << " phoneme " << i;
                } else {
                    EXPECT_LE(speech.phonemes[i].sample, phones[i].sample) << word << " phoneme " << i;
                    EXPECT_GT(speech.phonemes[i].sample, phones[i - 1].sample) << word << " phoneme " << i;
                }
            }
            EXPECT_EQ(static_cast<long>(speech.speech.data.size()), own.samples) << word << " at rate " << rate;
            EXPECT_EQ(speech.speech.rate, 22050);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Voices, WordOfVoice, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<VoiceCase>& info) { return std::string(info.param.name); });

// At another rate a phoneme starts at the same moment, to within a sample,
// and the sound is as long.
TEST(WordSpeech, AtAnotherRateThePhonemesStartAtTheSameMoments) {
    for (int rate : {8000, 16000, 44100, 48000}) {
        for (const std::string& word : testsupport::ShippedWords(5, 3, 9)) {
            const WordSpeech own = Spoken(word, {"zle/ru", 0, 100}, 0);
            const WordSpeech other = Spoken(word, {"zle/ru", 0, 100}, rate);
            EXPECT_EQ(other.speech.rate, rate);
            EXPECT_NEAR(other.speech.Seconds(), own.speech.Seconds(), 1.0 / rate + 1.0 / 22050) << word;
            ASSERT_EQ(other.phonemes.size(), own.phonemes.size());
            for (size_t i = 0; i < own.phonemes.size(); ++i) {
                EXPECT_NEAR(static_cast<double>(other.phonemes[i].sample) / rate,
                            static_cast<double>(own.phonemes[i].sample) / 22050, 0.5 / rate + 1e-9)
                    << word << " phoneme " << i << " at " << rate << " Hz";
                EXPECT_EQ(other.phonemes[i].name, own.phonemes[i].name);
            }
            EXPECT_EQ(other.ipa, own.ipa);
        }
    }
}

// The sound is the espeak-ng program's for the same word, voice and speed,
// sample for sample: asking for phoneme events changes nothing of it.
TEST(WordSpeech, SoundIsTheEspeakNgProgramsSampleForSample) {
    if (!HaveEspeak()) GTEST_SKIP() << "no espeak-ng program to compare with";
    testsupport::TempDir work;
    for (const std::string& word : testsupport::ShippedWords(8, 3, 5)) {
        const std::string reference = work.File("espeak.wav");
        const std::string command =
            "LC_ALL=C.UTF-8 espeak-ng -z -v zle/ru -s 175 -a 100 -w " + Quoted(reference) + " " + Quoted(word);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const testsupport::WaveContents theirs = testsupport::ReadWaveSamples(reference);
        const WordSpeech ours = Spoken(word, {"zle/ru", 0, 100}, 0);
        ASSERT_EQ(ours.speech.data.size(), theirs.samples.size()) << word;
        EXPECT_TRUE(ours.speech.data == theirs.samples) << word << ": the samples differ";
    }
}

// In a process of its own too (nothing of the engine runs in the test's).
TEST(WordSpeech, AnUnknownVoiceIsRefusedWithEspeakNgsReason) {
    testsupport::TempDir work;
    const std::string path = work.File("errors");
    const pid_t child = fork();
    if (child == 0) {
        WordSpeech speech;
        std::string unknown, badRate, after;
        const bool spoke1 = SpeakWord(u"ба", {"zle/no-such-voice", 0, 100}, 0, &speech, &unknown);
        const bool spoke2 = SpeakWord(u"ба", {"zle/ru", 11, 100}, 0, &speech, &badRate);
        // And the engine still speaks after them.
        const bool spoke3 = SpeakWord(u"бакузо", {"zle/ru", 0, 100}, 0, &speech, &after);
        std::ofstream(path) << spoke1 << spoke2 << spoke3 << ' ' << speech.speech.data.size() << '\n'
                            << unknown << '\n'
                            << badRate << '\n';
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::ifstream in(path);
    std::string spoke, unknown, badRate;
    size_t samples = 0;
    in >> spoke >> samples;
    in.ignore(1);
    std::getline(in, unknown);
    std::getline(in, badRate);
    EXPECT_EQ(spoke, "001");
    EXPECT_GT(samples, 2000u);
    EXPECT_NE(unknown.find("zle/no-such-voice"), std::string::npos) << unknown;
    EXPECT_NE(badRate.find("rate"), std::string::npos) << badRate;
}

}  // namespace
