// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/ReadyRecording.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/AnsiText.h"
#include "platform/CpuTime.h"
#include "platform/Exceptions.h"
#include "speech/engine/SpeechEngine.h"
#include "words/SpokenText.h"

namespace app {

namespace {

bool gTimed = false;
ReadyWordCpu gCpu;

speech::Levels TimedLevels(const std::vector<int16_t>& samples, int rate) {
    platform::ScopedCpuTime timed(gTimed ? &gCpu.levels : nullptr);
    return speech::MeasureLevels(samples, rate);
}

}  // namespace

void TimeReadyWords(bool on) { gTimed = on; }

ReadyWordCpu ReadyWordCpuSeconds() { return gCpu; }

speech::LevelTarget LevelTargetOf(const CommandLineRequest& request) {
    if (request.loudnessLufs) return {speech::LevelTarget::Kind::Loudness, *request.loudnessLufs};
    if (request.peakDbfs) return {speech::LevelTarget::Kind::Peak, *request.peakDbfs};
    return {};
}

ReadyRecording SpeakReady(const std::string& word, const words::WordSource& source, const std::string& voiceId,
                          const CommandLineRequest& request, const words::StressedWord* stressed) {
    // The word's own check of its length holds for its phonemes too.
    const std::u16string text = words::TextToSpeak(word, source);
    SpeechEngine::WordVoice voice{voiceId, request.speed, request.volume};
    if (stressed && SpeechEngine::VoiceTakesStressedVowel(voiceId)) voice.stressedVowel = stressed->vowel + 1;
    else if (stressed) voice.phonemeInput = true;
    const std::u16string spoken = voice.phonemeInput ? u"[[" + platform::AnsiToWide(stressed->phonemes) + u"]]" : text;
    SpeechEngine::WordSpeech speech;
    std::string reason;
    if (!SpeechEngine::SpeakWord(spoken, voice, request.sampleRate.value_or(0), &speech, &reason))
        throw platform::Exception(platform::WideToAnsi(SpeechEngine::WordVoiceMessage(voice, reason)));
    std::vector<speech::PhonemeStart> phonemes;
    phonemes.reserve(speech.phonemes.size());
    for (SpeechEngine::PhonemeStart& p : speech.phonemes) phonemes.push_back({p.sample, std::move(p.name)});
    ReadyRecording recording;
    const speech::LevelTarget target = LevelTargetOf(request);
    const bool recut = request.padMs && target.kind != speech::LevelTarget::Kind::None;
    std::vector<int16_t> spokenSamples;
    if (recut) spokenSamples = speech.speech.data;
    recording.ready = speech::PrepareWord(std::move(speech.speech.data), speech.speech.rate, phonemes, request.padMs);
    recording.levels = TimedLevels(recording.ready.samples, recording.ready.rate);
    if (recut) {
        // The cut made again where the sound of the file as it will be
        // written (at its gain) starts and ends, so --pad holds for it; a
        // word with no level to bring to the target keeps the first cut, and
        // the set's check names it.
        double gain = 1;
        try {
            gain = speech::GainFor(recording.levels, target, word);
        } catch (const platform::Exception&) {
        }
        if (gain > 0 && gain != 1) {
            recording.ready = speech::PrepareWord(std::move(spokenSamples), speech.speech.rate, phonemes,
                                                  request.padMs, 20.0 * std::log10(gain));
            recording.levels = TimedLevels(recording.ready.samples, recording.ready.rate);
        }
    }
    recording.ipa = std::move(speech.ipa);
    return recording;
}

std::string TextGridPathFor(const std::string& wavePath) {
    const size_t slash = wavePath.rfind('/');
    const size_t dot = wavePath.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? wavePath.substr(0, dot) : wavePath) + ".TextGrid";
}

namespace {

// 16-bit mono samples into a WAVE file, written beside its name and renamed
// into place; nothing of it is left when it cannot be written.
void WriteSamples(const std::vector<int16_t>& samples, int rate, const std::string& wavePath) {
    platform::ScopedCpuTime timed(gTimed ? &gCpu.files : nullptr);
    std::u16string message;
    if (!SpeechEngine::WriteSetFile(wavePath, samples, rate, &message))
        throw platform::Exception(platform::WideToAnsi(message));
}

}  // namespace

speech::Levels BringToTarget(ReadyRecording& recording, const std::string& wordUtf8,
                             const CommandLineRequest& request) {
    const speech::LevelTarget target = LevelTargetOf(request);
    if (target.kind == speech::LevelTarget::Kind::None) return recording.levels;
    double gain = 1;
    try {
        gain = speech::GainFor(recording.levels, target, wordUtf8);
    } catch (const platform::Exception&) {
        return recording.levels;  // no level to bring to the target
    }
    return speech::ApplyGain(&recording.ready.samples, gain, recording.levels);
}

void WriteRecording(const ReadyRecording& recording, const std::string& wordUtf8, const std::string& wavePath,
                    const std::string& textGridPath, const CommandLineRequest& request) {
    WriteSamples(recording.ready.samples, recording.ready.rate, wavePath);
    if (request.textGrid) {
        const std::string text = speech::TextGridText(recording.ready, wordUtf8);
        platform::ScopedCpuTime timed(gTimed ? &gCpu.files : nullptr);
        speech::WriteTextFileUnderItsName(textGridPath, text);
    }
}


}  // namespace app
