// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a chosen stress costs a set's word: the word converted by our Russian
// rules and spoken by espeak-ng as phoneme input, against the same word spoken
// as text (espeak-ng's own rules and its own stress), in one process with
// espeak-ng's library, word for word from the shipped list; and the
// conversion alone against espeak-ng's own conversion of the text
// (espeak_TextToPhonemes), for information.
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "platform/Random.h"
#include "platform/StringList.h"
#include "words/RussianPhonemes.h"
#include "words/Stress.h"
#include "words/WordMaker.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr int kWords = 300;
constexpr int kRounds = 7;
long samples = 0;

int CountSamples(short*, int count, espeak_EVENT*) {
    if (count > 0) samples += count;
    return 0;
}

std::vector<std::string> ListWords(int count) {
    platform::TStringList list;
    list.LoadFromFile(PROJECT1_SHIPPED_LIST);
    platform::TRandom random;
    random.SetSeed(2026);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(words::MakeWord(&list, list.Count(), random, ""));
    return out;
}

void Say(const std::string& text) {
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakPHONEMES, nullptr,
                 nullptr);
}

// The vowel espeak-ng stresses in each word, read before any timing: with the
// stress where its own is, the two sides say the same sounds, and only the
// way to them differs.
std::vector<int> EspeakStresses(const std::vector<std::string>& list) {
    std::vector<int> out;
    for (const std::string& word : list) {
        std::string phonemes;
        const void* rest = word.c_str();
        while (rest)
            if (const char* clause = espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, 0)) phonemes += clause;
        out.push_back(std::max(0, words::StressedVowelOfPhonemes(phonemes)));
    }
    return out;
}

// Milliseconds a word: converted and spoken as phonemes with the stress on
// the vowels given, and spoken as text.
std::pair<double, double> SpeakingTimes(const std::vector<std::string>& list, const std::vector<int>& stresses) {
    std::vector<double> asText, asPhonemes;
    for (int round = 0; round < kRounds; ++round) {
        auto start = Clock::now();
        for (const std::string& word : list) Say(word);
        asText.push_back(MillisecondsSince(start) / list.size());
        start = Clock::now();
        for (size_t i = 0; i < list.size(); ++i) Say("[[" + words::RussianPhonemes(list[i], stresses[i]) + "]]");
        asPhonemes.push_back(MillisecondsSince(start) / list.size());
    }
    return {bench::Median(asPhonemes), bench::Median(asText)};
}

// Microseconds a word: our conversion, and espeak-ng's of the text.
std::pair<double, double> ConversionTimes(const std::vector<std::string>& list) {
    std::vector<double> ours, theirs;
    size_t length = 0;
    for (int round = 0; round < kRounds * 20; ++round) {
        auto start = Clock::now();
        for (const std::string& word : list) length += words::RussianPhonemes(word, 1).size();
        ours.push_back(MillisecondsSince(start) * 1000 / list.size());
        start = Clock::now();
        for (const std::string& word : list) {
            const void* rest = word.c_str();
            while (rest)
                if (const char* clause = espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, 0)) length += std::strlen(clause);
        }
        theirs.push_back(MillisecondsSince(start) * 1000 / list.size());
    }
    if (length == 0) std::fprintf(stderr, "nothing converted\n");
    return {bench::Median(ours), bench::Median(theirs)};
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "C.UTF-8");
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0 ||
        espeak_SetVoiceByName("ru") != EE_OK) {
        std::fprintf(stderr, "espeak-ng would not start with its Russian voice\n");
        return 1;
    }
    espeak_SetSynthCallback(&CountSamples);
    const std::vector<std::string> list = ListWords(kWords);
    const auto [stressed, plain] = SpeakingTimes(list, EspeakStresses(list));
    bench::Report("a word with its stress chosen where espeak-ng puts it (our rules, spoken as phonemes) vs as text",
                  stressed, plain, "ms", "ratio <= 1.05");
    // Stressed on the first syllable, where espeak-ng never puts it, a word
    // sounds longer (the stressed vowel is long, the one after it no longer
    // short): the cost of the longer sound, not of the rules.
    const auto [first, plainAgain] = SpeakingTimes(list, std::vector<int>(list.size(), 0));
    bench::Report("a word stressed on its first syllable vs as text (for information: a longer sound)", first,
                  plainAgain, "ms", "");
    const auto [ours, theirs] = ConversionTimes(list);
    bench::Report("our Russian rules vs espeak-ng's own conversion of the text, per word (for information)", ours,
                  theirs, "us", "");
    return samples > 0 ? 0 : 1;
}
