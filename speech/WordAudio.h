// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recorded word made ready for an experiment, after the engine has spoken
// it (the engine face, speech/engine/SpeechEngine.h, gives the samples and the phonemes' starts):
//   - its sound found and cut out, with exactly --pad MS of digital silence
//     put at each end, so every file's sound starts at the same moment;
//   - its levels measured: integrated loudness (EBU R128, libebur128) and
//     sample peak;
//   - the gain that brings it to --loudness LUFS or --peak DBFS, and the
//     check that no word of the set clips at that target;
//   - its Praat TextGrid: the word over its sound, and one interval for each
//     phoneme, at the file's own sample positions.
// Everything here works on 16-bit mono samples in memory and is the same
// for the same input on every run: the same command gives the same files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exceptions.h"

namespace speech {

// Where the sound of a recording is: a sample belongs to it when its value
// reaches kSoundThresholdDbfs relative to full scale (32768), and at least
// kLoudSamplesInWindow samples of the kSoundWindowMs window that begins
// there (for the start) or ends there (for the end) do too, so that a lone
// click in the silence is not taken for the word. The same rule for every
// file of every set. The sound runs from the first such sample to the last.
constexpr double kSoundThresholdDbfs = -50.0;
constexpr int kSoundWindowMs = 5;
constexpr int kLoudSamplesInWindow = 3;
// The most silence --pad puts at each end.
constexpr int kMaxPadMs = 10'000;

// Samples [start, end) of a recording.
struct SampleSpan {
    int64_t start = 0;
    int64_t end = 0;
    int64_t Length() const { return end - start; }
    bool Empty() const { return end <= start; }
};

// The sound of `samples` at `rate` by the rule above; empty for silence.
// With `gainDb`, the sound as the rule finds it once the samples are scaled
// by that gain (a file brought to --loudness or --peak is cut where its
// scaled sound starts, so the rule holds for the file as written).
SampleSpan FindSound(const std::vector<int16_t>& samples, int rate, double gainDb = 0);

// A phoneme's first sample in the speech as spoken, and its IPA name (UTF-8;
// empty for a pause), as the engine reports them.
struct PhonemeStart {
    int64_t sample = 0;
    std::string name;
};

// A phoneme's interval in the ready file, [start, end) in samples.
struct Phone {
    int64_t start = 0;
    int64_t end = 0;
    std::string name;
};

struct PreparedWord {
    int rate = 0;
    std::vector<int16_t> samples;
    SampleSpan sound;           // where the word's sound is in `samples`
    std::vector<Phone> phones;  // in order, within `sound`, none empty, none overlapping
};

// The speech made into a file's samples. With padMs: cut to its sound and
// exactly padMs ms (rounded to whole samples) of zeros put at each end;
// without: kept as spoken. Each phoneme with a name runs from its start to
// the next phoneme's start (a pause's too) or the speech's end, moved with
// the cut and held within the sound; one that the cut would leave with no
// sample keeps one, so the file has as many phones as the engine spoke.
PreparedWord PrepareWord(std::vector<int16_t> samples, int rate, const std::vector<PhonemeStart>& phonemes,
                      std::optional<int> padMs, double gainDb = 0);

// A file's levels.
struct Levels {
    // Integrated loudness, LUFS (EBU R128, libebur128); none when the file
    // is shorter than the 400 ms one measuring block needs, or silent.
    std::optional<double> lufs;
    // Sample peak, dBFS (the largest magnitude over 32768); none for silence.
    std::optional<double> peakDbfs;
    int32_t highest = 0;  // the largest sample value
    int32_t lowest = 0;   // the smallest
};
Levels MeasureLevels(const std::vector<int16_t>& samples, int rate);

struct LevelTarget {
    enum class Kind { None, Loudness, Peak };
    Kind kind = Kind::None;
    double value = 0;  // LUFS or dBFS
};

// A word has no level of the target's kind to bring to it: it is silent,
// or for a loudness shorter than the 400 ms one measuring block needs. The
// front ends say so in their own words, with the remedy where they are.
class ENoLevelForTarget : public platform::Exception {
public:
    ENoLevelForTarget(std::string_view word, LevelTarget::Kind kind);
    const std::string& Word() const { return word_; }  // UTF-8
    LevelTarget::Kind Kind() const { return kind_; }

private:
    std::string word_;
    LevelTarget::Kind kind_;
};

// The factor that brings a file of these levels to the target (1 for
// none). Raises ENoLevelForTarget naming `word` when the file has no such
// level.
double GainFor(const Levels& levels, const LevelTarget& target, std::string_view word);

// Whether a sample of these levels leaves 16 bits once scaled by `gain` and
// rounded to the nearest whole value.
bool Clips(const Levels& levels, double gain);

// The highest target of `kind` this file takes without a clipped sample
// (none for a file that has no such level).
std::optional<double> HighestTarget(const Levels& levels, LevelTarget::Kind kind);

// Scales every sample by `gain`, rounded to the nearest (halves away from
// zero), within 16 bits, and returns the levels of the scaled samples, given
// `before`, theirs before: the peak is measured on them, and the loudness is
// the one before plus the gain in decibels. EBU R128's integrated loudness
// scales with the gain exactly but for its absolute gate at -70 LUFS, which
// no block that passes its relative gate comes near in a word scaled to a
// target (the tests hold it to a measure of the written file, by libebur128
// and by ffmpeg); a second measure would cost as much as the first, a fifth
// of the word's synthesis.
Levels ApplyGain(std::vector<int16_t>* samples, double gain, const Levels& before);

// The levels of one word of a set, measured on its ready file before any gain.
struct WordLevels {
    int64_t number = 0;
    std::string word;  // UTF-8
    Levels levels;
};

// A word of a set would clip at the set's target: the first by number, and
// the highest target the whole set takes (rounded down to 0.1, so that it
// does take it), for the front end to word.
class ESetWouldClip : public platform::Exception {
public:
    ESetWouldClip(const LevelTarget& target, const WordLevels& word, double highestTarget);
    const LevelTarget& Target() const { return target_; }
    const std::string& Word() const { return word_; }  // UTF-8
    int64_t Number() const { return number_; }
    double HighestTarget() const { return highest_; }

private:
    LevelTarget target_;
    std::string word_;
    int64_t number_;
    double highest_;
};

// The check the list keeper makes before any file of the set is put in
// place: every word reaches the target without a clipped sample. Raises
// ESetWouldClip for the first word (by number) that would clip, and
// ENoLevelForTarget for the first that has no such level.
void CheckSetTakesTarget(const std::vector<WordLevels>& words, const LevelTarget& target);

// The word's Praat TextGrid, in Praat's long text format ("ooTextFile"), as
// UTF-8 with `.` decimals: two interval tiers, "word" (empty, the word over
// its sound, empty) and "phones" (a phone an interval, empty between and
// around), both from 0 to the file's length with no gap.
std::string TextGridText(const PreparedWord& word, std::string_view wordUtf8);

// Writes `text` beside `path` and renames it into place, as the recordings
// are written. Raises platform::Exception naming the file and the system's
// reason.
void WriteTextFile(const std::string& path, std::string_view text);
// The same written straight under `path`, for a file that is itself a hidden
// part its owner renames into place (a set's TextGrids); one that cannot be
// written is removed.
void WriteTextFileUnderItsName(const std::string& path, std::string_view text);

// A level as words.tsv holds it: two decimals with a `.` in every locale,
// "-inf" for none.
std::string LevelText(const std::optional<double>& level);

}  // namespace speech
