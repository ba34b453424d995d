// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What making a recorded word ready for an experiment (--pad 100 --loudness
// -23 --textgrid) costs a recording process, against the same word recorded
// without them, per word, over the same 1000 words of the shipped list:
//   - plain: the word synthesised (espeak-ng without phoneme events), its
//     IPA, its levels measured (words.tsv has them either way) and its file
//     written;
//   - ready: the word synthesised with its phoneme events, its IPA, cut and
//     padded, measured, scaled to -23 LUFS, its file and its TextGrid
//     written.
// The ready side's file levels are those of the scaled file (ApplyGain), as
// words.tsv gets them. Each side runs in a process of its own (as the recording processes do:
// espeak-ng started with phoneme events stays so), the two taking turns,
// kRounds times; medians. A second figure puts the processing alone (cut,
// pad, both measures, the gain, the TextGrid) beside the synthesis alone.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "platform/StringList.h"
#include "speech/WordAudio.h"
#include "speech/engine/espeak/Espeak.h"
#include "speech/engine/espeak/EspeakProsody.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/WaveFile.h"
#include "speech/engine/SpeechEngine.h"
#include "words/WordSet.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWords = 1000;
constexpr int kRounds = 7;
constexpr const char* kVoice = "zle/ru";

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::vector<std::string> Words() {
    platform::TStringList list;
    list.LoadFromFile(PROJECT1_SHIPPED_LIST);
    words::WordSetOptions options;
    options.count = kWords;
    options.seed = 26;
    words::WordSet set(list, options);
    std::vector<std::string> out;
    for (std::string word; set.Next(&word);) out.push_back(word);
    return out;
}

struct Times {
    double total = 0;       // seconds for the whole set
    double synthesis = 0;   // of which the engine (synthesis and IPA)
    double processing = 0;  // of which cut, pad, measures, gain, TextGrid (ready only)
};

void Write(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    SpeechEngine::WaveFile file;
    std::string error;
    if (!file.Create(path, {rate, 16, 1}, &error) || !file.WriteMono(samples, &error) || !file.Close(&error)) {
        std::fprintf(stderr, "ready_words: %s\n", error.c_str());
        std::_Exit(1);
    }
}

Times Plain(const std::vector<std::string>& words, const std::string& folder) {
    SpeechEngine::Espeak& espeak = SpeechEngine::Espeak::Instance();
    SpeechEngine::Espeak::Settings settings;
    settings.voice = kVoice;
    settings.speed = SpeechEngine::EspeakSpeedForRate(0);
    settings.volume = SpeechEngine::EspeakVolumeFor(100);
    Times t;
    const auto start = Clock::now();
    for (size_t i = 0; i < words.size(); ++i) {
        const auto before = Clock::now();
        const std::wstring text = SpeechEngine::Utf16ToWide(SpeechEngine::Utf8ToUtf16(words[i]));
        SpeechEngine::Samples speech;
        std::string ipa, error;
        if (!espeak.Synthesize(text, settings, &speech, &error) || !espeak.Transcribe(text, settings, &ipa, &error)) {
            std::fprintf(stderr, "ready_words: %s\n", error.c_str());
            std::_Exit(1);
        }
        t.synthesis += Seconds(Clock::now() - before);
        const speech::Levels levels = speech::MeasureLevels(speech.data, speech.rate);
        (void)levels;
        Write(folder + "/" + std::to_string(i) + ".wav", speech.data, speech.rate);
    }
    t.total = Seconds(Clock::now() - start);
    return t;
}

Times Ready(const std::vector<std::string>& words, const std::string& folder) {
    Times t;
    const auto start = Clock::now();
    for (size_t i = 0; i < words.size(); ++i) {
        const auto before = Clock::now();
        SpeechEngine::WordSpeech speech;
        std::string error;
        if (!SpeechEngine::SpeakWord(SpeechEngine::Utf8ToUtf16(words[i]), {kVoice, 0, 100}, 0, &speech, &error)) {
            std::fprintf(stderr, "ready_words: %s\n", error.c_str());
            std::_Exit(1);
        }
        const auto spoken = Clock::now();
        t.synthesis += Seconds(spoken - before);
        std::vector<speech::PhonemeStart> phonemes;
        phonemes.reserve(speech.phonemes.size());
        for (const auto& p : speech.phonemes) phonemes.push_back({p.sample, p.name});
        speech::PreparedWord ready = speech::PrepareWord(std::move(speech.speech.data), speech.speech.rate, phonemes, 100);
        const speech::Levels levels = speech::MeasureLevels(ready.samples, ready.rate);
        const double gain = speech::GainFor(levels, {speech::LevelTarget::Kind::Loudness, -23}, words[i]);
        if (speech::Clips(levels, gain)) std::fprintf(stderr, "ready_words: %s would clip\n", words[i].c_str());
        const speech::Levels final = speech::ApplyGain(&ready.samples, gain, levels);
        (void) final;
        const std::string grid = speech::TextGridText(ready, words[i]);
        t.processing += Seconds(Clock::now() - spoken);
        Write(folder + "/" + std::to_string(i) + ".wav", ready.samples, ready.rate);
        const auto writing = Clock::now();
        speech::WriteTextFile(folder + "/" + std::to_string(i) + ".TextGrid", grid);
        t.processing += Seconds(Clock::now() - writing);
    }
    t.total = Seconds(Clock::now() - start);
    return t;
}

// Runs one side in a process of its own and reads its times back.
bool InOwnProcess(bool ready, const std::vector<std::string>& words, Times* times) {
    int ends[2];
    if (pipe(ends) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const std::string folder =
            std::filesystem::temp_directory_path() / ("project1-bench-ready-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const Times t = ready ? Ready(words, folder) : Plain(words, folder);
        std::filesystem::remove_all(folder);
        const ssize_t written = write(ends[1], &t, sizeof t);
        std::_Exit(written == static_cast<ssize_t>(sizeof t) ? 0 : 1);
    }
    close(ends[1]);
    const bool read = child > 0 && ::read(ends[0], times, sizeof *times) == static_cast<ssize_t>(sizeof *times);
    close(ends[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main() {
    // As the recording processes write their files: the list keeper syncs
    // the set once at its end.
    SpeechEngine::WaveFile::SetSyncEachFile(false);
    const std::vector<std::string> words = Words();
    std::vector<double> plain, ready, synthesis, processing;
    for (int round = 0; round < kRounds; ++round) {
        Times p, r;
        if (!InOwnProcess(false, words, &p) || !InOwnProcess(true, words, &r)) {
            std::fprintf(stderr, "ready_words: a round failed\n");
            return 1;
        }
        plain.push_back(p.total);
        ready.push_back(r.total);
        synthesis.push_back(r.synthesis);
        processing.push_back(r.processing);
    }
    const double perWord = 1000.0 / kWords;
    bench::Report("ready word (--pad 100 --loudness -23 --textgrid) vs plain, per word", bench::Median(ready) * perWord,
                  bench::Median(plain) * perWord, "ms", "ratio <= 1.15");
    bench::Report("ready word: its processing vs its synthesis, per word", bench::Median(processing) * perWord,
                  bench::Median(synthesis) * perWord, "ms", "for information");
    return 0;
}
