// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A set's word through the face: spoken by its voice's engine, brought to the
// file's rate as the file stream does it, and written into the set's file.

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "platform/AnsiText.h"
#include "speech/engine/Prosody.h"
#include "speech/engine/Resampler.h"
#include "speech/engine/SpeechEngine.h"
#include "speech/engine/UserMessages.h"
#include "speech/engine/WaveFile.h"

namespace SpeechEngine {
namespace {

VoiceInfo InfoOf(const WordVoice& voice, const Engine& engine) {
    return {voice.voice, voice.voice, {}, std::string(engine.Name())};
}

// The engine of a voice picked by its id alone: the one engine there is, or
// the first that lists the voice (with a variant, the voice without it), else the first, which refuses the voice in
// its own words.
Engine& FindEngineOfWordVoice(const WordVoice& voice) {
    const std::vector<Engine*>& engines = InstalledEngines();
    if (engines.size() == 1) return *engines.front();
    for (Engine* engine : engines) {
        std::vector<VoiceInfo> voices;
        std::string reason;
        if (engine->Voices(&voices, &reason) != Status::Ok) continue;
        for (const VoiceInfo& listed : voices)
            if (listed.identifier == PlainVoiceId(voice.voice)) return *engine;
    }
    return *engines.front();
}

// Found once a voice in a process, not for every word: an engine that speaks
// each word afresh puts its library's own memory back before the word, and
// listing its voices again in between would hand that library a list it has
// already let go of (espeak-ng reallocates its list of voices on each call).
Engine& EngineOfWordVoice(const WordVoice& voice) {
    static std::mutex lock;
    static std::map<std::string, Engine*> found;
    const std::lock_guard<std::mutex> held(lock);
    auto at = found.find(voice.voice);
    if (at == found.end()) at = found.emplace(voice.voice, &FindEngineOfWordVoice(voice)).first;
    return *at->second;
}

// The phonemes start at the same moments at the new rate: each sample is
// scaled by the ratio of the rates and rounded to the nearest.
void MovePhonemes(int fromRate, int toRate, int64_t last, std::vector<PhonemeStart>* phonemes) {
    if (fromRate == toRate) {
        for (PhonemeStart& p : *phonemes) p.sample = std::min(p.sample, last);
        return;
    }
    const double ratio = static_cast<double>(toRate) / fromRate;
    for (PhonemeStart& p : *phonemes)
        p.sample = std::min<int64_t>(std::llround(static_cast<double>(p.sample) * ratio), last);
}

}  // namespace

bool SpeakWord(const std::u16string& word, const WordVoice& voice, int sampleRate, WordSpeech* out,
               std::string* error) {
    if (voice.rate < kMinRate || voice.rate > kMaxRate || voice.volume < kMinVolume || voice.volume > kMaxVolume) {
        *error = "The rate must be from -10 to 10 and the volume from 0 to 100";
        return false;
    }
    Engine& engine = EngineOfWordVoice(voice);
    WordSpeech spoken;
    if (engine.SynthesizeWord(word, InfoOf(voice, engine), {voice.rate, voice.volume, voice.phonemeInput, voice.stressedVowel}, &spoken, error) != Status::Ok)
        return false;
    const int rate = sampleRate > 0 ? sampleRate : spoken.speech.rate;
    out->speech.rate = rate;
    if (!Resample(spoken.speech.data, spoken.speech.rate, rate, &out->speech.data, error)) return false;
    out->phonemes = std::move(spoken.phonemes);
    MovePhonemes(spoken.speech.rate, rate, static_cast<int64_t>(out->speech.data.size()), &out->phonemes);
    out->ipa = std::move(spoken.ipa);
    return true;
}

bool VoiceTakesRussianPhonemes(const std::string& voiceId) {
    const WordVoice voice{voiceId};
    Engine& engine = EngineOfWordVoice(voice);
    return engine.TakesRussianPhonemes(InfoOf(voice, engine));
}

bool VoiceTakesStressedVowel(const std::string& voiceId) {
    const WordVoice voice{voiceId};
    Engine& engine = EngineOfWordVoice(voice);
    return engine.TakesStressedVowel(InfoOf(voice, engine));
}

bool VoiceReadsLatinAlone(const std::string& voiceId) {
    const WordVoice voice{voiceId};
    Engine& engine = EngineOfWordVoice(voice);
    return engine.ReadsLatinAlone(InfoOf(voice, engine));
}

std::u16string WordVoiceMessage(const WordVoice& voice, std::string_view reason) {
    return VoiceMessage(voice.voice, voice.voice, reason, EngineOfWordVoice(voice).DataPackage());
}

bool WriteSetFile(const std::string& path, const std::vector<int16_t>& samples, int rate, std::u16string* message) {
    WaveFile file;
    std::string reason;
    if (file.Create(path, {rate, 16, 1}, &reason) && file.WriteMono(samples, &reason) && file.Close(&reason))
        return true;
    file.Discard();
    *message = RecordingFileMessage(RecordingFolder::Chosen, platform::AnsiToWide(path), reason);
    return false;
}

}  // namespace SpeechEngine
