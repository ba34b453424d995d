// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/WordSpeech.h"

#include <cmath>

#include "speech/engine/Espeak.h"
#include "speech/engine/Prosody.h"
#include "speech/engine/Resampler.h"
#include "speech/engine/TextCodec.h"

namespace SpeechEngine {

bool SpeakWord(const std::u16string& word, const WordVoice& voice, int sampleRate, WordSpeech* out,
               std::string* error) {
    if (voice.rate < kMinRate || voice.rate > kMaxRate || voice.volume < kMinVolume || voice.volume > kMaxVolume) {
        *error = "The rate must be from -10 to 10 and the volume from 0 to 100";
        return false;
    }
    Espeak::Settings settings;
    settings.voice = voice.voice;
    settings.speed = EspeakSpeedForRate(voice.rate);
    settings.volume = EspeakVolumeFor(voice.volume);
    const std::wstring text = Utf16ToWide(word);

    Samples spoken;
    std::vector<Espeak::Phoneme> phonemes;
    Espeak& espeak = Espeak::Instance();
    if (!espeak.SynthesizeWithPhonemes(text, settings, &spoken, &phonemes, error)) return false;
    if (!espeak.Transcribe(text, settings, &out->ipa, error)) return false;

    const int rate = sampleRate > 0 ? sampleRate : spoken.rate;
    out->speech.rate = rate;
    if (!Resample(spoken.data, spoken.rate, rate, &out->speech.data, error)) return false;
    // A phoneme starts at the same moment at the new rate: its sample is
    // scaled by the ratio of the rates and rounded to the nearest.
    out->phonemes.clear();
    out->phonemes.reserve(phonemes.size());
    const double ratio = static_cast<double>(rate) / spoken.rate;
    const auto last = static_cast<int64_t>(out->speech.data.size());
    for (const Espeak::Phoneme& p : phonemes) {
        int64_t at = rate == spoken.rate ? p.sample : std::llround(static_cast<double>(p.sample) * ratio);
        if (at > last) at = last;
        out->phonemes.push_back({at, p.name});
    }
    return true;
}

}  // namespace SpeechEngine
