// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recorded word made ready for an experiment (speech/WordAudio): the sound
// found, cut and padded, its levels, the gain to a target and the clip check,
// the TextGrid. First on small made-up sounds where the answer is known to
// the sample; then on real words spoken by the engine and written as the
// recorder writes them (the engine's WaveFile, libsndfile), measured by tools
// that are not ours: ffmpeg's ebur128 filter for the loudness, sox for where
// the sound starts and ends, Praat for the TextGrids, and espeak-ng's own
// phoneme events (tests/support/EspeakPhonemeEvents) for the phones.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/ErrorMessages.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "speech/WordAudio.h"
#include "speech/engine/espeak/EspeakProsody.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/WaveFile.h"
#include "speech/engine/SpeechEngine.h"
#include "tests/support/ShippedWords.h"
#include "tests/support/FreshSpeech.h"
#include "tests/support/Phones.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ShippedWords.h"
#include "tests/support/TempDir.h"
#include "words/WordSet.h"

namespace {

using speech::LevelTarget;
using speech::PhonemeStart;
using speech::PreparedWord;
using testsupport::Capture;
using testsupport::HasTool;
using testsupport::TempDir;

constexpr int kRate = 22050;
// The smallest magnitude at the sound threshold (-50 dBFS of 32768).
constexpr int16_t kLoud = 104;
constexpr int16_t kQuiet = 103;

std::vector<int16_t> Zeros(size_t n) { return std::vector<int16_t>(n, 0); }

std::vector<int16_t> Tone(size_t n, double amplitude, double hz = 1000, int rate = kRate) {
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate)));
    return out;
}

std::vector<int16_t> Cat(std::initializer_list<std::vector<int16_t>> parts) {
    std::vector<int16_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// ------------------------------------------------------------ the sound

struct SoundCase {
    const char* name;
    std::vector<int16_t> samples;
    int64_t start, end;  // equal: no sound
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

class Sound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(Sound, IsWhereTheSamplesReachTheThreshold) {
    const SoundCase& c = GetParam();
    const speech::SampleSpan span = speech::FindSound(c.samples, kRate);
    if (c.start == c.end) {
        EXPECT_TRUE(span.Empty()) << span.start << ".." << span.end;
        return;
    }
    EXPECT_EQ(span.start, c.start);
    EXPECT_EQ(span.end, c.end);
}

// A 5 ms window at 22050 Hz is 110 samples.
INSTANTIATE_TEST_SUITE_P(
    Made, Sound,
    ::testing::Values(
        SoundCase{"Silence", Zeros(5000), 0, 0}, SoundCase{"Nothing", {}, 0, 0},
        SoundCase{"JustBelowTheThreshold", Cat({Zeros(100), std::vector<int16_t>(500, kQuiet), Zeros(100)}), 0, 0},
        SoundCase{"AtTheThreshold", Cat({Zeros(100), std::vector<int16_t>(500, kLoud), Zeros(100)}), 100, 600},
        SoundCase{"NegativeHalfCountsToo", Cat({Zeros(7), std::vector<int16_t>(50, -kLoud), Zeros(9)}), 7, 57},
        SoundCase{"FromTheFirstToTheLastSample", std::vector<int16_t>(300, 20000), 0, 300},
        // A lone click, and two within 5 ms, are not the word; three are.
        SoundCase{"LoneClickBefore", Cat({Zeros(50), {30000}, Zeros(400), std::vector<int16_t>(200, 5000), Zeros(30)}),
                  451, 651},
        SoundCase{"TwoClicksAfter",
                  Cat({Zeros(30), std::vector<int16_t>(200, 5000), Zeros(300), {9000}, Zeros(100), {9000}, Zeros(40)}),
                  30, 230},
        SoundCase{"ThreeClicksWithin5Ms", Cat({Zeros(30), {9000}, Zeros(50), {9000}, Zeros(50), {9000}, Zeros(600)}),
                  30, 133},
        SoundCase{"ThreeClicksSpreadWider", Cat({Zeros(30), {9000}, Zeros(60), {9000}, Zeros(60), {9000}, Zeros(600)}),
                  0, 0}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------- cut and pad

TEST(ReadyWord, PadIsExactlyThatMuchDigitalSilenceAroundTheSoundAsItWas) {
    const std::vector<int16_t> sound = Tone(3000, 8000);
    const std::vector<int16_t> spoken = Cat({Zeros(700), {3}, sound, {-2}, Zeros(411)});
    const speech::SampleSpan found = speech::FindSound(spoken, kRate);
    for (int pad : {0, 1, 100, 250}) {
        const PreparedWord ready = speech::PrepareWord(spoken, kRate, {}, pad);
        const int64_t padSamples = std::llround(pad * kRate / 1000.0);
        ASSERT_EQ(static_cast<int64_t>(ready.samples.size()), 2 * padSamples + found.Length()) << pad;
        EXPECT_EQ(ready.sound.start, padSamples);
        EXPECT_EQ(ready.sound.end, padSamples + found.Length());
        EXPECT_TRUE(
            std::all_of(ready.samples.begin(), ready.samples.begin() + padSamples, [](int16_t s) { return s == 0; }));
        EXPECT_TRUE(
            std::all_of(ready.samples.end() - padSamples, ready.samples.end(), [](int16_t s) { return s == 0; }));
        EXPECT_TRUE(std::equal(ready.samples.begin() + padSamples, ready.samples.end() - padSamples,
                               spoken.begin() + found.start))
            << "the sound was changed";
    }
    // Without --pad the file is as spoken.
    const PreparedWord kept = speech::PrepareWord(spoken, kRate, {}, std::nullopt);
    EXPECT_EQ(kept.samples, spoken);
    EXPECT_EQ(kept.sound.start, found.start);
    // At 48 kHz 100 ms is 4800 samples.
    EXPECT_EQ(speech::PrepareWord(Tone(9600, 8000, 1000, 48000), 48000, {}, 100).sound.start, 4800);
    EXPECT_THROW(speech::PrepareWord(spoken, kRate, {}, -1), platform::Exception);
    EXPECT_THROW(speech::PrepareWord(spoken, kRate, {}, speech::kMaxPadMs + 1), platform::Exception);
}

TEST(ReadyWord, PhonesMoveWithTheCutAndStayWithinTheSound) {
    // Sound from 1000 to 4000; phonemes as spoken, a pause between, the
    // first starting in the silence, the last ending at the speech's end.
    const std::vector<int16_t> spoken = Cat({Zeros(1000), std::vector<int16_t>(3000, 9000), Zeros(1000)});
    const std::vector<PhonemeStart> phonemes = {{0, ""},     {800, "k"},   {1500, "a"}, {2500, ""},
                                                {2600, "ʂ"}, {3990, "ˈa"}, {4200, "t"}};
    const PreparedWord ready = speech::PrepareWord(spoken, kRate, phonemes, 10);  // 10 ms = 220.5 → 221 samples
    const int64_t pad = 221, shift = pad - 1000;
    ASSERT_EQ(ready.sound.start, pad);
    ASSERT_EQ(ready.sound.end, pad + 3000);
    ASSERT_EQ(ready.phones.size(), 5u);
    const std::vector<std::string> names = {"k", "a", "ʂ", "ˈa", "t"};
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(ready.phones[i].name, names[i]);
    EXPECT_EQ(ready.phones[0].start, pad);  // began in the silence that was cut
    EXPECT_EQ(ready.phones[0].end, 1500 + shift);
    EXPECT_EQ(ready.phones[1].end, 2500 + shift);  // the pause after it
    EXPECT_EQ(ready.phones[2].start, 2600 + shift);
    EXPECT_EQ(ready.phones[3].start, 3990 + shift);
    // "t" began after the sound's end: it keeps its one sample at the end.
    EXPECT_EQ(ready.phones[4].end, ready.sound.end);
    EXPECT_EQ(ready.phones[4].start, ready.sound.end - 1);
    EXPECT_EQ(ready.phones[3].end, ready.phones[4].start);
    for (const speech::Phone& p : ready.phones) EXPECT_LT(p.start, p.end) << p.name;
}

// ------------------------------------------------------ levels and gain

TEST(Levels, PeakAndLoudnessOfKnownSounds) {
    // EBU Tech 3341: a 1 kHz sine at -20 dBFS reads -23.0 LUFS (the
    // sine's RMS is 3 dB under its peak, and K-weighting at 1 kHz adds
    // nothing... to within 0.1).
    const double amplitude = 32768 * std::pow(10.0, -20.0 / 20);
    const speech::Levels sine = speech::MeasureLevels(Tone(3 * 48000, amplitude, 1000, 48000), 48000);
    ASSERT_TRUE(sine.lufs);
    EXPECT_NEAR(*sine.lufs, -23.0, 0.1);
    ASSERT_TRUE(sine.peakDbfs);
    EXPECT_NEAR(*sine.peakDbfs, -20.0, 0.01);
    // Largest magnitude over 32768, either side.
    const speech::Levels negative = speech::MeasureLevels({0, 100, -16384, 200}, kRate);
    EXPECT_DOUBLE_EQ(*negative.peakDbfs, 20 * std::log10(0.5));
    EXPECT_EQ(negative.highest, 200);
    EXPECT_EQ(negative.lowest, -16384);
    // Silence has neither; shorter than one 400 ms block has no loudness.
    const speech::Levels silence = speech::MeasureLevels(Zeros(kRate), kRate);
    EXPECT_FALSE(silence.lufs);
    EXPECT_FALSE(silence.peakDbfs);
    EXPECT_FALSE(speech::MeasureLevels(Tone(kRate * 3 / 10, 10000), kRate).lufs);
    EXPECT_TRUE(speech::MeasureLevels(Tone(kRate / 2, 10000), kRate).lufs);
    EXPECT_EQ(speech::LevelText(silence.lufs), "-inf");
    EXPECT_EQ(speech::LevelText(-23.004), "-23.00");
    EXPECT_EQ(speech::LevelText(-0.001), "0.00");
}

TEST(Levels, GainReachesTheTargetAndClipsOnlyBeyond16Bits) {
    speech::Levels levels;
    levels.lufs = -30;
    levels.peakDbfs = 20 * std::log10(16384 / 32768.0);
    levels.highest = 16384;
    levels.lowest = -8000;
    EXPECT_NEAR(speech::GainFor(levels, {LevelTarget::Kind::Loudness, -24}, "w"), 2.0, 0.01);
    EXPECT_DOUBLE_EQ(speech::GainFor(levels, {LevelTarget::Kind::None, 0}, "w"), 1.0);
    // --peak 0 brings 16384 to 32768, one past the largest 16-bit value.
    const double toZero = speech::GainFor(levels, {LevelTarget::Kind::Peak, 0}, "w");
    EXPECT_NEAR(toZero, 2.0, 1e-12);
    EXPECT_TRUE(speech::Clips(levels, toZero));
    EXPECT_FALSE(speech::Clips(levels, 32767.0 / 16384));
    // The highest target: the largest gain that rounds no sample past 32767.
    const std::optional<double> most = speech::HighestTarget(levels, LevelTarget::Kind::Peak);
    ASSERT_TRUE(most);
    EXPECT_FALSE(speech::Clips(levels, speech::GainFor(levels, {LevelTarget::Kind::Peak, *most}, "w")));
    EXPECT_TRUE(speech::Clips(levels, speech::GainFor(levels, {LevelTarget::Kind::Peak, *most + 0.001}, "w")));
    // A word whose largest magnitude is below zero reaches --peak 0: -32768 is a 16-bit value.
    speech::Levels low = levels;
    low.highest = 100;
    low.lowest = -16384;
    EXPECT_FALSE(speech::Clips(low, speech::GainFor(low, {LevelTarget::Kind::Peak, 0}, "w")));

    std::vector<int16_t> samples = {0, 1, -1, 100, -16384, 16383, 3};
    speech::Levels before = speech::MeasureLevels(samples, kRate);
    speech::Levels after = speech::ApplyGain(&samples, 2.0, before);
    EXPECT_EQ(samples, (std::vector<int16_t>{0, 2, -2, 200, -32768, 32766, 6}));
    EXPECT_EQ(after.highest, 32766);
    EXPECT_EQ(after.lowest, -32768);
    EXPECT_DOUBLE_EQ(*after.peakDbfs, 0.0);
    samples = {3, -3, 5, 7, -7, 30000, -30000};
    before = speech::MeasureLevels(samples, kRate);
    after = speech::ApplyGain(&samples, 0.5, before);  // halves away from zero; 16 bits kept
    EXPECT_EQ(samples, (std::vector<int16_t>{2, -2, 3, 4, -4, 15000, -15000}));
    samples = {20000, -20000};
    speech::ApplyGain(&samples, 2.0, speech::MeasureLevels(samples, kRate));
    EXPECT_EQ(samples, (std::vector<int16_t>{32767, -32768}));
    // No gain, nothing changed: the levels stay as measured.
    after = speech::ApplyGain(&samples, 1.0, before);
    EXPECT_EQ(samples, (std::vector<int16_t>{32767, -32768}));
    EXPECT_EQ(after.highest, before.highest);
}

TEST(Levels, ASetThatWouldClipNamesTheWordAndTheHighestTargetItTakes) {
    auto word = [](int64_t number, const char* text, double lufs, int32_t highest, int32_t lowest) {
        speech::WordLevels w;
        w.number = number;
        w.word = text;
        w.levels.lufs = lufs;
        w.levels.highest = highest;
        w.levels.lowest = lowest;
        w.levels.peakDbfs = 20 * std::log10(std::max(highest, -lowest) / 32768.0);
        return w;
    };
    // Listed out of order: the first by number is named.
    const std::vector<speech::WordLevels> set = {
        word(3, "зорка", -20, 30000, -20000), word(1, "бакуз", -24, 8000, -8000), word(2, "мирон", -18, 16000, -32000)};
    EXPECT_NO_THROW(speech::CheckSetTakesTarget(set, {LevelTarget::Kind::Loudness, -23}));
    EXPECT_NO_THROW(speech::CheckSetTakesTarget(set, {LevelTarget::Kind::None, 0}));
    // At -15 LUFS мирон (+3 dB: -32000 → -45200) and зорка (+5 dB) clip;
    // мирон is number 2. The set takes what its tightest word takes: бакуз
    // -24 + 20 lg(32767.49 / 8000) = -11.75, мирон -18 + 20 lg(32768.49 /
    // 32000) = -17.79, зорка -20 + 20 lg(32767.49 / 30000) = -19.23, which is
    // -19.3 rounded down.
    try {
        speech::CheckSetTakesTarget(set, {LevelTarget::Kind::Loudness, -15});
        ADD_FAILURE() << "a set that clips was taken";
    } catch (const speech::ESetWouldClip& e) {
        EXPECT_EQ(e.Number(), 2);
        EXPECT_EQ(e.Word(), "мирон");
        EXPECT_DOUBLE_EQ(e.HighestTarget(), -19.3);
        EXPECT_EQ(app::CommandLineMessage(e),
                  "--loudness -15: the word \"мирон\" (number 2) would clip at -15 LUFS; the "
                  "highest target this set takes is -19.3 LUFS, so no file was written");
    }
    EXPECT_NO_THROW(speech::CheckSetTakesTarget(set, {LevelTarget::Kind::Loudness, -19.3}));
    EXPECT_THROW(speech::CheckSetTakesTarget(set, {LevelTarget::Kind::Loudness, -19.2}), platform::Exception);
    try {
        speech::CheckSetTakesTarget(set, {LevelTarget::Kind::Peak, 0});
        ADD_FAILURE() << "a set that clips at --peak 0 was taken";
    } catch (const speech::ESetWouldClip& e) {
        EXPECT_EQ(app::CommandLineMessage(e).rfind("--peak 0: the word \"бакуз\" (number 1) would clip at 0 dBFS", 0),
                  0u)
            << app::CommandLineMessage(e);
    }
    // A silent word cannot be brought to a loudness.
    speech::WordLevels silent;
    silent.number = 4;
    silent.word = "тишь";
    EXPECT_THROW(speech::CheckSetTakesTarget({silent}, {LevelTarget::Kind::Loudness, -23}), speech::ENoLevelForTarget);
}

// ------------------------------------------------- real words, real tools

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

struct ReadyFile {
    std::string word, wav, textGrid;
    PreparedWord ready;
    speech::Levels final;
};

// Each word spoken by the engine (as the first word of a process: espeak-ng
// carries some of its state from word to word, and its own programs say
// theirs as their first), made ready and written as the recorder
// writes its files (the engine's WaveFile: libsndfile, beside the name and
// renamed into place), with its TextGrid.
std::vector<ReadyFile> MakeFiles(const TempDir& folder, const std::vector<std::string>& words, int rate,
                                 std::optional<int> pad, LevelTarget target, int voiceRate = 0) {
    std::vector<ReadyFile> files;
    for (size_t i = 0; i < words.size(); ++i) {
        SpeechEngine::WordSpeech speech = testsupport::SpeakInOwnProcess(words[i], {"zle/ru", voiceRate, 100}, rate);
        std::string error;
        std::vector<PhonemeStart> phonemes;
        for (const auto& p : speech.phonemes) phonemes.push_back({p.sample, p.name});
        ReadyFile file;
        file.word = words[i];
        file.ready = speech::PrepareWord(std::move(speech.speech.data), speech.speech.rate, phonemes, pad);
        const speech::Levels levels = speech::MeasureLevels(file.ready.samples, file.ready.rate);
        const double gain = speech::GainFor(levels, target, file.word);
        EXPECT_FALSE(speech::Clips(levels, gain)) << file.word;
        file.final = speech::ApplyGain(&file.ready.samples, gain, levels);
        // The levels words.tsv gets are those of the scaled file, measured again.
        const speech::Levels measured = speech::MeasureLevels(file.ready.samples, file.ready.rate);
        EXPECT_EQ(file.final.lufs.has_value(), measured.lufs.has_value()) << file.word;
        if (file.final.lufs && measured.lufs) {
            EXPECT_NEAR(*file.final.lufs, *measured.lufs, 0.01) << file.word;
        }
        EXPECT_EQ(file.final.peakDbfs, measured.peakDbfs) << file.word;
        EXPECT_EQ(file.final.highest, measured.highest);
        EXPECT_EQ(file.final.lowest, measured.lowest);
        const std::string name = std::to_string(100 + i).substr(1);
        file.wav = folder.File(name + ".wav");
        file.textGrid = folder.File(name + ".TextGrid");
        SpeechEngine::WaveFile wave;
        EXPECT_TRUE(wave.Create(file.wav, {file.ready.rate, 16, 1}, &error)) << error;
        EXPECT_TRUE(wave.WriteMono(file.ready.samples, &error)) << error;
        EXPECT_TRUE(wave.Close(&error)) << error;
        speech::WriteTextFile(file.textGrid, speech::TextGridText(file.ready, file.word));
        files.push_back(std::move(file));
    }
    return files;
}

// ffmpeg's integrated loudness of a file, from its ebur128 filter's summary.
std::optional<double> FfmpegLoudness(const std::string& path) {
    const std::string out =
        Capture("ffmpeg -nostdin -hide_banner -nostats -i " + Quoted(path) + " -af ebur128 -f null - 2>&1");
    const size_t summary = out.find("Summary:");
    std::smatch m;
    const std::string tail = summary == std::string::npos ? "" : out.substr(summary);
    if (!std::regex_search(tail, m, std::regex(R"(I:\s+(-?[0-9.]+) LUFS)"))) return std::nullopt;
    return std::stod(m[1]);
}

TEST(ReadyFiles, EveryFileOfA100WordSetMeasuresTheTargetLoudnessByFfmpeg) {
    if (!HasTool("ffmpeg")) GTEST_SKIP() << "no ffmpeg (scripts/setup-deps --test installs it)";
    TempDir folder;
    const std::vector<ReadyFile> files =
        MakeFiles(folder, testsupport::ShippedWords(100, 3, 21), 0, 100, {LevelTarget::Kind::Loudness, -23});
    ASSERT_EQ(files.size(), 100u);
    for (const ReadyFile& f : files) {
        const std::optional<double> measured = FfmpegLoudness(f.wav);
        ASSERT_TRUE(measured) << "ffmpeg gave no loudness for " << f.wav;
        EXPECT_NEAR(*measured, -23.0, 0.3) << f.word;
        // And the figure words.tsv would hold is ffmpeg's too.
        ASSERT_TRUE(f.final.lufs);
        EXPECT_NEAR(*f.final.lufs, *measured, 0.3) << f.word;
    }
}

// Where sox finds the sound start: the file's length less what is left once
// its silence effect has cut the leading silence (at -60 dB, kept for
// 0.1 ms), in milliseconds; the end, the same on the file reversed.
double SoxLeadingSilenceMs(const std::string& path, bool fromTheEnd) {
    const std::string total = Capture("soxi -D " + Quoted(path));
    const std::string out =
        Capture("sox " + Quoted(path) + " -n " + (fromTheEnd ? "reverse " : "") + "silence 1 0.0001 -60d stat 2>&1");
    std::smatch m;
    if (!std::regex_search(out, m, std::regex(R"(Length \(seconds\):\s+([0-9.]+))"))) return -1;
    return 1000 * (std::stod(total) - std::stod(m[1]));
}

TEST(ReadyFiles, SoxFindsEverySoundStartingAndEndingAtThePad) {
    if (!HasTool("sox") || !HasTool("soxi")) GTEST_SKIP() << "no sox";
    for (const auto& [pad, rate] : std::vector<std::pair<int, int>>{{100, 0}, {37, 48000}, {0, 16000}}) {
        TempDir folder;
        const std::vector<ReadyFile> files = MakeFiles(folder, testsupport::ShippedWords(30, 3, 31), rate, pad, {});
        for (const ReadyFile& f : files) {
            EXPECT_NEAR(SoxLeadingSilenceMs(f.wav, false), pad, 2.0) << f.word << " with --pad " << pad;
            EXPECT_NEAR(SoxLeadingSilenceMs(f.wav, true), pad, 2.0)
                << f.word << " with --pad " << pad << ", at its end";
        }
    }
}

// espeak-ng's own phoneme events for the word at the voice's speed: the
// named ones, each lasting to the next event (a pause's too) or the end.
struct EspeakPhone {
    std::string name;
    double seconds = 0;
};

std::vector<EspeakPhone> EspeakPhones(const std::string& word, int wordsPerMinute) {
    const std::string out = Capture(std::string(PROJECT1_PHONEME_EVENTS) + " zle/ru " + std::to_string(wordsPerMinute) +
                                    " " + Quoted(word));
    std::vector<std::pair<long, std::string>> events;
    long total = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        if (line.substr(0, tab) == "samples")
            total = std::stol(line.substr(tab + 1));
        else
            events.emplace_back(std::stol(line.substr(0, tab)), line.substr(tab + 1));
    }
    std::vector<EspeakPhone> phones;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].second.empty()) continue;
        const long next = i + 1 < events.size() ? events[i + 1].first : total;
        phones.push_back({events[i].second, static_cast<double>(next - events[i].first) / 22050});
    }
    return phones;
}

using testsupport::IsVowel;

// The events as the TextGrid's phones: a modifier letter's time is its phone's.
std::vector<EspeakPhone> JoinModifierLetters(const std::vector<EspeakPhone>& events) {
    return testsupport::JoinModifierLetters(
        events, [](EspeakPhone& before, const EspeakPhone& letter) { before.seconds += letter.seconds; });
}

// What Praat reads in a TextGrid: its tiers, the word tier's labelled
// interval and the phone tier's labels, and whether the tiers cover the
// file without a gap. One line a file, fields split by "|".
std::vector<std::vector<std::string>> PraatReadings(const TempDir& work, const std::vector<ReadyFile>& files) {
    std::string script = "writeInfo: \"\"\n";
    for (const ReadyFile& f : files) {
        script += "grid = Read from file: \"" + f.textGrid + "\"\n";
        script += R"(tiers = Get number of tiers
line$ = string$ (tiers)
for t to tiers
    name$ = Get tier name: t
    interval = Is interval tier: t
    line$ = line$ + "|" + name$ + "|" + string$ (interval)
endfor
total = Get end time
line$ = line$ + "|" + fixed$ (total, 6)
n = Get number of intervals: 1
for i to n
    label$ = Get label of interval: 1, i
    if label$ <> ""
        start = Get start time of interval: 1, i
        end = Get end time of interval: 1, i
        line$ = line$ + "|" + label$ + "|" + fixed$ (start, 6) + "|" + fixed$ (end, 6)
    endif
endfor
gaps = 0
for t to tiers
    n = Get number of intervals: t
    for i from 2 to n
        start = Get start time of interval: t, i
        end = Get end time of interval: t, i - 1
        if start <> end
            gaps = gaps + 1
        endif
    endfor
    first = Get start time of interval: t, 1
    last = Get end time of interval: t, n
    if first <> 0 or last <> total
        gaps = gaps + 1
    endif
endfor
line$ = line$ + "|" + string$ (gaps)
n = Get number of intervals: 2
phones$ = ""
durations$ = ""
count = 0
for i to n
    label$ = Get label of interval: 2, i
    if label$ <> ""
        phones$ = phones$ + " " + label$
        start = Get start time of interval: 2, i
        end = Get end time of interval: 2, i
        durations$ = durations$ + " " + fixed$ (end - start, 7)
        count = count + 1
    endif
endfor
appendInfoLine: line$, "|", count, "|", phones$, "|", durations$
removeObject: grid
)";
    }
    const std::string path = work.File("read.praat");
    std::ofstream(path) << script;
    const std::string out = Capture("praat --run " + Quoted(path) + " 2>&1");
    std::vector<std::vector<std::string>> readings;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::string field;
        std::istringstream parts(line);
        while (std::getline(parts, field, '|')) fields.push_back(field);
        readings.push_back(fields);
    }
    return readings;
}

TEST(ReadyFiles, PraatOpensEveryTextGridWithItsTwoTiersAndEspeakNgsPhones) {
    if (!HasTool("praat")) GTEST_SKIP() << "no praat (scripts/setup-deps --test installs it)";
    TempDir work;
    for (int voiceRate : {0, -5}) {
        std::vector<std::string> words;
        for (int length = 1; length <= 8; ++length) {
            const std::vector<std::string> some = testsupport::ShippedWords(3, length, 40 + length);
            words.insert(words.end(), some.begin(), some.end());
        }
        TempDir folder;
        const std::vector<ReadyFile> files = MakeFiles(folder, words, 44100, 100, {}, voiceRate);
        const std::vector<std::vector<std::string>> readings = PraatReadings(work, files);
        ASSERT_EQ(readings.size(), files.size()) << "Praat did not read every TextGrid";
        for (size_t i = 0; i < files.size(); ++i) {
            const std::vector<std::string>& r = readings[i];
            const ReadyFile& f = files[i];
            // tiers, word, 1, phones, 1, end, label, start, end, gaps, count, phones, durations
            ASSERT_EQ(r.size(), 13u) << f.word;
            EXPECT_EQ(r[0], "2");
            EXPECT_EQ(r[1], "word");
            EXPECT_EQ(r[2], "1");
            EXPECT_EQ(r[3], "phones");
            EXPECT_EQ(r[4], "1");
            const double seconds = std::stod(Capture("soxi -D " + Quoted(f.wav)));
            EXPECT_NEAR(std::stod(r[5]), seconds, 1e-5) << "the TextGrid is not as long as " << f.wav;
            EXPECT_EQ(r[6], f.word);
            EXPECT_NEAR(std::stod(r[7]), 0.1, 1e-5) << f.word << "'s sound does not start at the pad";
            EXPECT_NEAR(std::stod(r[8]), seconds - 0.1, 1e-5) << f.word;
            EXPECT_EQ(r[9], "0") << "gaps in " << f.textGrid;
            const std::vector<EspeakPhone> own =
                JoinModifierLetters(EspeakPhones(f.word, SpeechEngine::EspeakSpeedForRate(voiceRate)));
            EXPECT_EQ(std::stoul(r[10]), own.size()) << f.word << ": not espeak-ng's count of phones";
            std::string expected;
            for (const EspeakPhone& p : own) expected += " " + p.name;
            EXPECT_EQ(r[11], expected) << f.word;
            // A phone the cut does not reach (neither first nor last) is as
            // long as espeak-ng made it, to the sample at either rate, unless
            // it is a vowel or stands before one: a vowel starts where it
            // sounds, which the command line's tests hold to Praat's
            // intensity, not always at its event.
            std::istringstream lengths(r[12]);
            std::vector<double> durations;
            for (double d; lengths >> d;) durations.push_back(d);
            ASSERT_EQ(durations.size(), own.size()) << f.word;
            for (size_t k = 1; k + 1 < own.size(); ++k) {
                if (IsVowel(own[k].name) || IsVowel(own[k + 1].name)) continue;
                EXPECT_NEAR(durations[k], own[k].seconds, 1.0 / 44100 + 1.0 / 22050 + 1e-7)
                    << f.word << " phone " << k << " (" << own[k].name << ")";
            }
        }
    }
}

// A word with a quote and the phone of a word spoken across the whole file:
// Praat reads the label back as written.
TEST(ReadyFiles, PraatReadsALabelWithQuotesAsWritten) {
    if (!HasTool("praat")) GTEST_SKIP() << "no praat";
    TempDir work;
    ReadyFile f;
    f.word = "say \"ба\"";
    f.ready =
        speech::PrepareWord(std::vector<int16_t>(kRate, 9000), kRate, {{0, "b"}, {kRate / 2, "\"a\""}}, std::nullopt);
    f.textGrid = work.File("q.TextGrid");
    speech::WriteTextFile(f.textGrid, speech::TextGridText(f.ready, f.word));
    const std::vector<std::vector<std::string>> r = PraatReadings(work, {f});
    ASSERT_EQ(r.size(), 1u);
    ASSERT_EQ(r[0].size(), 13u);
    EXPECT_EQ(r[0][6], f.word);
    EXPECT_EQ(r[0][7], "0");  // no silence before: the word from 0
    EXPECT_EQ(r[0][9], "0");
    EXPECT_EQ(r[0][11], " b \"a\"");
}

// The clip check on real words: at --peak 0 some word of ten clips (its
// largest magnitude is a positive sample) and is named; the highest target
// the message gives is taken by all, and sox measures no file above it.
TEST(ReadyFiles, AWordThatWouldClipIsRefusedAndTheHighestTargetIsTakenByAll) {
    if (!HasTool("sox")) GTEST_SKIP() << "no sox";
    std::vector<speech::WordLevels> set;
    const std::vector<std::string> words = testsupport::ShippedWords(10, 3, 51);
    for (size_t i = 0; i < words.size(); ++i) {
        SpeechEngine::WordSpeech speech = testsupport::SpeakInOwnProcess(words[i], {"zle/ru", 0, 100}, 0);
        const PreparedWord ready = speech::PrepareWord(std::move(speech.speech.data), speech.speech.rate, {}, 100);
        set.push_back({static_cast<int64_t>(i + 1), words[i], speech::MeasureLevels(ready.samples, ready.rate)});
    }
    for (const LevelTarget target :
         {LevelTarget{LevelTarget::Kind::Peak, 0}, LevelTarget{LevelTarget::Kind::Loudness, -3}}) {
        std::string message;
        try {
            speech::CheckSetTakesTarget(set, target);
        } catch (const speech::ESetWouldClip& e) {
            message = app::CommandLineMessage(e);
        }
        ASSERT_FALSE(message.empty()) << "no word of the set clips";
        std::smatch m;
        ASSERT_TRUE(
            std::regex_search(message, m, std::regex(R"re(the word "([^"]+)" \(number ([0-9]+)\) would clip)re")))
            << message;
        EXPECT_EQ(words.at(std::stoul(m[2]) - 1), m[1].str());
        ASSERT_TRUE(std::regex_search(message, m, std::regex(R"(highest target this set takes is (-?[0-9]+\.[0-9]))")))
            << message;
        const double highest = std::stod(m[1]);
        const LevelTarget taken{target.kind, highest};
        EXPECT_NO_THROW(speech::CheckSetTakesTarget(set, taken));
        if (target.kind != LevelTarget::Kind::Peak) continue;
        TempDir folder;
        const std::vector<ReadyFile> files = MakeFiles(folder, words, 0, 100, taken);
        double loudest = -HUGE_VAL;
        for (const ReadyFile& f : files) {
            const std::string stats = Capture("sox " + Quoted(f.wav) + " -n stats 2>&1");
            ASSERT_TRUE(std::regex_search(stats, m, std::regex(R"(Pk lev dB\s+(-?[0-9.]+))"))) << stats;
            const double peak = std::stod(m[1]);
            EXPECT_LE(peak, highest + 0.01) << f.word;
            EXPECT_NEAR(peak, highest, 0.01) << f.word << " is not at the target peak";
            loudest = std::max(loudest, peak);
        }
        EXPECT_LT(loudest, 0.0);
    }
}

}  // namespace
