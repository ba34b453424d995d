// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/WordAudio.h"

#include <ebur128.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "platform/ReplacingFile.h"
#include "platform/Translations.h"
#include "platform/WriteAll.h"

namespace speech {
namespace {

// Turns one spoken word's samples into what a recording file needs, in steps that pass plain
// values and keep no state between calls. PrepareWord calls FindSound for the span of sound, cuts
// and pads to it, and carries the phoneme starts along as phones. MeasureLevels reads the levels
// of samples, GainFor and Clips work from those levels alone, and ApplyGain needs the levels taken
// before it scales. CheckSetTakesTarget runs the same arithmetic over a whole set and raises
// before any gain is applied. TextGridText and the writers at the end turn a prepared word into
// text and put text on disk.
constexpr double kFullScale = 32768.0;

// Amplitude decibels, hence 20 and not 10: a factor of 2 is about +6.02 dB. The factor must be
// above 0, so callers check for silence first.
double DecibelsOf(double factor) { return 20.0 * std::log10(factor); }
double FactorOf(double decibels) { return std::pow(10.0, decibels / 20.0); }

// The smallest magnitude that reaches the threshold.
int32_t ThresholdMagnitude(double gainDb) {
    // The gain lowers the threshold instead of scaling the samples. With no gain it is 32768 *
    // 10^(-50/20) = 103.6, so 104; with +6 dB it is 51.9, so 52. Rounding up keeps a value just
    // under the threshold from counting as sound.
    return static_cast<int32_t>(std::ceil(kFullScale * FactorOf(kSoundThresholdDbfs - gainDb)));
}

// At 22050 Hz, 5 ms is 110.25 samples, so 110. At least 1, so that a very low rate still gives a
// window.
int64_t WindowSamples(int rate) { return std::max<int64_t>(1, std::llround(rate * kSoundWindowMs / 1000.0)); }

// Divides by the rate, which PrepareWord has checked to be above 0. Sample 11025 at 22050 Hz is
// half a second.
std::string Seconds(int64_t sample, int rate) {
    return platform::ShortestDecimalText(static_cast<double>(sample) / rate);
}

// A TextGrid string: quotes are doubled.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        out += c;
        // Comparing single bytes is enough for UTF-8, where no byte of a longer character equals
        // an ASCII quote.
        if (c == '"') out += '"';
    }
    return out + "\"";
}

struct Interval {
    int64_t start, end;
    std::string text;
};

// Intervals covering [0, length) with no gap: the labelled ones as given
// (in order, not overlapping), empty ones where nothing is labelled.
std::vector<Interval> Covering(const std::vector<Interval>& labelled, int64_t length) {
    // A label [100, 300) in a length of 500 gives [0, 100) empty, [100, 300) labelled and [300,
    // 500) empty. Labels that touch get nothing between them.
    std::vector<Interval> all;
    int64_t at = 0;
    for (const Interval& i : labelled) {
        if (i.start > at) all.push_back({at, i.start, ""});
        all.push_back(i);
        at = i.end;
    }
    // The second condition gives a file of no samples one interval, [0, 0), so a tier is never
    // without intervals.
    if (at < length || all.empty()) all.push_back({at, std::max(at, length), ""});
    return all;
}

// Praat counts tiers and intervals from 1. One interval's end and the next one's start come from
// the same sample number through Seconds, so their texts match exactly and the tier has no gap.
void WriteTier(std::string* out, int index, const char* name, const std::vector<Interval>& intervals, int64_t length,
               int rate) {
    *out += "    item [" + std::to_string(index) + "]:\n";
    *out += "        class = \"IntervalTier\" \n";
    *out += std::string("        name = \"") + name + "\" \n";
    *out += "        xmin = 0 \n";
    *out += "        xmax = " + Seconds(length, rate) + " \n";
    *out += "        intervals: size = " + std::to_string(intervals.size()) + " \n";
    for (size_t i = 0; i < intervals.size(); ++i) {
        *out += "        intervals [" + std::to_string(i + 1) + "]:\n";
        *out += "            xmin = " + Seconds(intervals[i].start, rate) + " \n";
        *out += "            xmax = " + Seconds(intervals[i].end, rate) + " \n";
        *out += "            text = " + Quoted(intervals[i].text) + " \n";
    }
}

// Rounded down to one decimal: a target said this way is one the set takes.
double RoundedDownToTenth(double value) { return std::floor(value * 10.0) / 10.0; }

}  // namespace

SampleSpan FindSound(const std::vector<int16_t>& samples, int rate, double gainDb) {
    const int32_t threshold = ThresholdMagnitude(gainDb);
    const int64_t n = static_cast<int64_t>(samples.size());
    const int64_t window = WindowSamples(rate);
    // A loud sample is judged by magnitude, in 32 bits because the magnitude of -32768 does not
    // fit in 16.
    auto loud = [&](int64_t i) { return std::abs(static_cast<int32_t>(samples[static_cast<size_t>(i)])) >= threshold; };
    // Loud samples in [from, to); the walks below then slide the window a
    // sample at a time, the start's forwards from the first sample (the
    // window begins at the sample looked at), the end's backwards from the
    // last (the window ends there).
    auto countIn = [&](int64_t from, int64_t to) {
        // Both bounds are held to the recording, so one shorter than the window is counted whole.
        int64_t count = 0;
        for (int64_t i = std::max<int64_t>(0, from); i < std::min(n, to); ++i) count += loud(i);
        return count;
    };
    SampleSpan span;
    int64_t start = -1;
    int64_t count = countIn(0, window);
    for (int64_t i = 0; i < n; ++i) {
        // The sample itself must be loud as well as its window; otherwise the start would fall up
        // to a window early, in the quiet before the word.
        if (loud(i) && count >= kLoudSamplesInWindow) {
            start = i;
            break;
        }
        // Moves the window from [i, i + window) to the one starting at i + 1: sample i leaves and
        // i + window enters, if there is one. This keeps the search to one pass whatever the
        // window's size.
        count -= loud(i);
        if (i + window < n) count += loud(i + window);
    }
    if (start < 0) return span;
    int64_t end = -1;
    count = countIn(n - window, n);
    // The walk need not go below start: the last loud sample in the window that begins at start
    // has enough loud samples behind it to count as an end.
    for (int64_t i = n - 1; i >= start; --i) {
        if (loud(i) && count >= kLoudSamplesInWindow) {
            // One past the last loud sample, as a span's end is exclusive.
            end = i + 1;
            break;
        }
        count -= loud(i);
        if (i - window >= 0) count += loud(i - window);
    }
    if (end < 0) end = start + 1;
    span.start = start;
    span.end = end;
    return span;
}

PreparedWord PrepareWord(std::vector<int16_t> samples, int rate, const std::vector<PhonemeStart>& phonemes,
                      std::optional<int> padMs, double gainDb) {
    // Checked first, since the window, the padding and the times in seconds all depend on the
    // rate.
    if (rate <= 0)
        throw platform::Exception(
            platform::Fill(platform::Tr("Recording", "A recording needs a sample rate above 0, not %1"), {rate}));
    if (padMs && (*padMs < 0 || *padMs > kMaxPadMs))
        throw platform::Exception(platform::Fill(
            platform::Tr("Recording", "The silence at each end must be from 0 to %1 ms, not %2"), {kMaxPadMs, *padMs}));
    PreparedWord ready;
    ready.rate = rate;
    const int64_t spoken = static_cast<int64_t>(samples.size());
    // gainDb only moves the threshold here. The samples stay unscaled, and scaling them is left to
    // ApplyGain.
    const SampleSpan found = FindSound(samples, rate, gainDb);
    int64_t shift = 0;  // a sample of the speech is at its index + shift in the file
    if (padMs) {
        // At 22050 Hz, 100 ms is 2205 samples. Sound found at [1000, 9000) then gives a file of 2
        // * 2205 + 8000 = 12410 samples, with the sound at [2205, 10205) and a shift of 1205.
        const int64_t pad = std::llround(static_cast<double>(*padMs) * rate / 1000.0);
        std::vector<int16_t> cut(static_cast<size_t>(2 * pad + found.Length()), 0);
        if (!found.Empty()) std::copy(samples.begin() + found.start, samples.begin() + found.end, cut.begin() + pad);
        ready.samples = std::move(cut);
        ready.sound = {pad, pad + found.Length()};
        shift = pad - found.start;
    } else {
        ready.samples = std::move(samples);
        ready.sound = found;
    }
    // Silence has no phones. With padMs the file is still 2 * pad zeros long; without it the
    // samples are as spoken.
    if (ready.sound.Empty()) return ready;

    // The phones as spoken, moved with the cut and held within the sound.
    for (size_t i = 0; i < phonemes.size(); ++i) {
        // A pause gets no phone of its own, but its start still ends the phone before it, because
        // next is read from the full list.
        if (phonemes[i].name.empty()) continue;
        const int64_t next = i + 1 < phonemes.size() ? phonemes[i + 1].sample : spoken;
        Phone phone{phonemes[i].sample + shift, next + shift, phonemes[i].name};
        // A phone lying wholly in the cut silence collapses to zero length at the nearer edge of
        // the sound; the two passes below give it a sample.
        phone.start = std::clamp(phone.start, ready.sound.start, ready.sound.end);
        phone.end = std::clamp(phone.end, ready.sound.start, ready.sound.end);
        ready.phones.push_back(std::move(phone));
    }
    // None left empty: forwards each gets at least a sample after the one
    // before, backwards each ends before the next and within the sound.
    int64_t at = ready.sound.start;
    // This pass may push the last phones past the sound's end. In a sound [100, 110), phones [100,
    // 110) and [110, 110) become [100, 110) and [110, 111).
    for (Phone& p : ready.phones) {
        p.start = std::max(p.start, at);
        p.end = std::max(p.end, p.start + 1);
        at = p.end;
    }
    at = ready.sound.end;
    // Brings back what the first pass pushed out: the example becomes [100, 109) and [109, 110).
    // Where phones outnumber samples, the earliest ones land before the sound's start.
    for (auto p = ready.phones.rbegin(); p != ready.phones.rend(); ++p) {
        p->end = std::min(p->end, at);
        p->start = std::min(p->start, p->end - 1);
        at = p->start;
    }
    // A sound shorter than its phones (a few samples long) cannot hold them
    // all; what is left of it then goes to the phones that still fit.
    ready.phones.erase(std::remove_if(ready.phones.begin(), ready.phones.end(),
                                      [&](const Phone& p) { return p.start < ready.sound.start; }),
                       ready.phones.end());
    return ready;
}

Levels MeasureLevels(const std::vector<int16_t>& samples, int rate) {
    Levels levels;
    int32_t magnitude = 0;
    for (int16_t s : samples) {
        // Both extremes start at 0, so highest is never negative and lowest never positive, even
        // when all samples lie on one side of zero.
        levels.highest = std::max<int32_t>(levels.highest, s);
        levels.lowest = std::min<int32_t>(levels.lowest, s);
    }
    magnitude = std::max(levels.highest, -levels.lowest);
    // The logarithm of 0 is not finite, so silence leaves the peak unset. A magnitude of 16384 is
    // half of full scale, about -6.02 dBFS.
    if (magnitude > 0) levels.peakDbfs = DecibelsOf(magnitude / kFullScale);
    if (samples.empty() || magnitude == 0) return levels;

    // One channel, as the samples are mono. The deleter frees the state on the throw below too.
    auto state = std::unique_ptr<ebur128_state, void (*)(ebur128_state*)>(
        ebur128_init(1, static_cast<unsigned long>(rate), EBUR128_MODE_I),
        [](ebur128_state* s) { ebur128_destroy(&s); });
    if (!state || ebur128_add_frames_short(state.get(), samples.data(), samples.size()) != EBUR128_SUCCESS)
        throw platform::Exception(
            platform::Tr("Recording", "Out of memory while measuring the loudness of a recording"));
    double lufs = 0;
    // libebur128 gives minus infinity when no block passes its gate, as with a recording too short
    // for one block; lufs then stays unset.
    if (ebur128_loudness_global(state.get(), &lufs) == EBUR128_SUCCESS && std::isfinite(lufs)) levels.lufs = lufs;
    return levels;
}

ENoLevelForTarget::ENoLevelForTarget(std::string_view word, LevelTarget::Kind kind)
    : Exception(std::string(kind == LevelTarget::Kind::Loudness ? "no loudness" : "no peak") + " to measure in \"" +
                std::string(word) + "\""),
      word_(word),
      kind_(kind) {}

// The difference in decibels becomes a factor: a word at -29 LUFS with a target of -23 needs +6
// dB, about 1.995.
double GainFor(const Levels& levels, const LevelTarget& target, std::string_view word) {
    switch (target.kind) {
        case LevelTarget::Kind::None:
            return 1.0;
        case LevelTarget::Kind::Loudness:
            if (!levels.lufs) throw ENoLevelForTarget(word, target.kind);
            return FactorOf(target.value - *levels.lufs);
        case LevelTarget::Kind::Peak:
            if (!levels.peakDbfs) throw ENoLevelForTarget(word, target.kind);
            return FactorOf(target.value - *levels.peakDbfs);
    }
    return 1.0;
}

// The two extremes stand for all the samples, and each has its own limit because 16 bits reach one
// step further down. With a gain of 2, a highest of 16384 gives 32768 and clips, while a lowest of
// -16384 gives -32768 and fits.
bool Clips(const Levels& levels, double gain) {
    return std::llround(levels.highest * gain) > 32767 || std::llround(levels.lowest * gain) < -32768;
}

std::optional<double> HighestTarget(const Levels& levels, LevelTarget::Kind kind) {
    const std::optional<double> level = kind == LevelTarget::Kind::Loudness ? levels.lufs
                                        : kind == LevelTarget::Kind::Peak   ? levels.peakDbfs
                                                                            : std::nullopt;
    if (!level) return std::nullopt;
    // The largest gain that rounds no sample out of 16 bits (a value rounds
    // to 32767 below 32767.5 and to -32768 from -32768.5 up), less a
    // hundredth of a step: the target in decibels and back is a gain a few
    // units in the last place away.
    double most = HUGE_VAL;
    // With a highest of 16384 and a lowest of -10000, the upper side allows 1.99997 and the lower
    // 3.27685, so the upper one decides. From a peak of -6.0206 dBFS the highest target is then
    // just below 0.
    if (levels.highest > 0) most = std::min(most, 32767.49 / levels.highest);
    if (levels.lowest < 0) most = std::min(most, 32768.49 / -levels.lowest);
    return *level + DecibelsOf(most);
}

Levels ApplyGain(std::vector<int16_t>* samples, double gain, const Levels& before) {
    if (gain == 1.0) return before;
    Levels after;
    for (int16_t& s : *samples) {
        // Halves away from zero, as llround, without its library call a sample.
        const double scaled = s * gain;
        const double rounded = std::trunc(scaled + (scaled < 0 ? -0.5 : 0.5));
        // Clamped before the cast, because converting a double outside the range of int16_t is
        // undefined.
        s = static_cast<int16_t>(std::clamp(rounded, -32768.0, 32767.0));
        after.highest = std::max<int32_t>(after.highest, s);
        after.lowest = std::min<int32_t>(after.lowest, s);
    }
    const int32_t magnitude = std::max(after.highest, -after.lowest);
    if (magnitude > 0) after.peakDbfs = DecibelsOf(magnitude / kFullScale);
    // Samples that all round to 0 are silence, so the loudness is dropped along with the peak.
    if (before.lufs && magnitude > 0) after.lufs = *before.lufs + DecibelsOf(gain);
    return after;
}

void CheckSetTakesTarget(const std::vector<WordLevels>& words, const LevelTarget& target) {
    if (target.kind == LevelTarget::Kind::None || words.empty()) return;
    std::vector<const WordLevels*> order;
    // Pointers are sorted so that the caller's vector keeps its order and no word is copied.
    for (const WordLevels& w : words) order.push_back(&w);
    std::sort(order.begin(), order.end(),
              [](const WordLevels* a, const WordLevels* b) { return a->number < b->number; });
    const WordLevels* first = nullptr;
    double highest = HUGE_VAL;
    for (const WordLevels* w : order) {
        const std::optional<double> most = HighestTarget(w->levels, target.kind);
        // Raised at once, while a clipping word is only remembered: if word 3 clips and word 7 has
        // no level, the error is about word 7.
        if (!most) {
            (void)GainFor(w->levels, target, w->word);  // raises its own message
            continue;
        }
        // The lowest of the words' limits is what the whole set takes, so the loop goes on after
        // the first clipping word.
        highest = std::min(highest, *most);
        if (!first && Clips(w->levels, GainFor(w->levels, target, w->word))) first = w;
    }
    if (!first) return;
    // Rounded towards minus infinity, so a limit of -1.23 is given as -1.3 and not -1.2, which
    // would still clip.
    throw ESetWouldClip(target, *first, RoundedDownToTenth(highest));
}

ESetWouldClip::ESetWouldClip(const LevelTarget& target, const WordLevels& word, double highestTarget)
    : Exception("the word \"" + word.word + "\" (number " + std::to_string(word.number) + ") would clip"),
      target_(target),
      word_(word.word),
      number_(word.number),
      highest_(highestTarget) {}

std::string TextGridText(const PreparedWord& word, std::string_view wordUtf8) {
    const int64_t length = static_cast<int64_t>(word.samples.size());
    std::vector<Interval> words;
    // For a silent word the list stays empty, and Covering makes the tier one empty interval over
    // the whole file.
    if (!word.sound.Empty()) words.push_back({word.sound.start, word.sound.end, std::string(wordUtf8)});
    std::vector<Interval> phones;
    for (const Phone& p : word.phones) phones.push_back({p.start, p.end, p.name});

    std::string out = "File type = \"ooTextFile\"\nObject class = \"TextGrid\"\n\n";
    out += "xmin = 0 \n";
    out += "xmax = " + Seconds(length, word.rate) + " \n";
    out += "tiers? <exists> \n";
    out += "size = 2 \n";
    out += "item []: \n";
    WriteTier(&out, 1, "word", Covering(words, length), length, word.rate);
    WriteTier(&out, 2, "phones", Covering(phones, length), length, word.rate);
    return out;
}

namespace {

[[noreturn]] void CannotWrite(const std::string& named, int error) {
    throw platform::Exception(
        platform::Fill(platform::Tr("Recording", "Cannot write the file \"%1\": %2"), {named, std::strerror(error)}));
}

// Writes `text` to the file at `at`, which a failure removes, naming `named`.
void WriteWhole(const std::string& at, const std::string& named, std::string_view text) {
    // The error number comes in as an argument, so unlink cannot overwrite it before the message
    // is made. CannotWrite throws, so no call to fail returns.
    auto fail = [&](int error) {
        ::unlink(at.c_str());
        CannotWrite(named, error);
    };
    // Empties a file already there, and fails when the last part of the path is a symbolic link.
    const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) fail(errno);
    if (!platform::WriteAll(fd, text)) {
        // Saved before close can change errno. A failure that left errno at 0 is reported as an
        // input/output error.
        const int error = errno ? errno : EIO;
        ::close(fd);
        fail(error);
    }
    // Some file systems report a failed write only at close, so its result counts as well.
    if (::close(fd) != 0) fail(errno);
}

}  // namespace

void WriteTextFile(const std::string& path, std::string_view text) {
    int error = 0;
    if (!platform::WriteReplacingFile(path, text, &error)) CannotWrite(path, error);
}

void WriteTextFileUnderItsName(const std::string& path, std::string_view text) { WriteWhole(path, path, text); }

std::string LevelText(const std::optional<double>& level) { return level ? platform::DecimalText(*level, 2) : "-inf"; }

}  // namespace speech
