// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/festival/FestivalEngine.h"

#include <festival/festival.h>

#include <algorithm>
#include <cmath>

#include "platform/AnsiText.h"
#include "platform/Translations.h"
#include "speech/engine/EngineError.h"
#include "speech/engine/Prosody.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/festival/Festival.h"
#include "speech/engine/festival/FestivalPhones.h"
#include "speech/engine/festival/FestivalVoices.h"

namespace SpeechEngine {
namespace {

// Debian's Festival voices all speak at this rate.
constexpr int kFestivalSampleRate = 16000;

double StretchFor(int rate) { return std::pow(3.0, -std::clamp(rate, kMinRate, kMaxRate) / 10.0); }
double GainFor(int volume) { return std::clamp(volume, kMinVolume, kMaxVolume) / 100.0; }

bool Find(const VoiceInfo& info, FestivalVoice* voice, std::string* reason) {
    for (FestivalVoice& found : FindFestivalVoices()) {
        if (found.name == info.identifier) {
            *voice = std::move(found);
            return true;
        }
    }
    *reason = "Festival has no voice " + info.identifier + " installed";
    return false;
}

Status Speak(std::u16string_view text, const VoiceInfo& info, const Delivery& delivery, Festival::Speech* out,
             std::string* reason) {
    if (delivery.rate < kMinRate || delivery.rate > kMaxRate || delivery.volume < kMinVolume ||
        delivery.volume > kMaxVolume)
        return Status::OutOfRange;
    FestivalVoice voice;
    if (!Find(info, &voice, reason)) return Status::VoiceFailed;
    const std::string utf8 = platform::WideToUtf8(text);
    // Festival's ASCII voices end the process on other letters (the English
    // token rules make each byte of a Cyrillic word a word of its own, the
    // lexicon gives those no phones, and an utterance with no segment
    // crashes its pause module), so they are refused here.
    if (!voice.utf8 && std::any_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) != 0; })) {
        *reason = "Festival's voice " + voice.name + " reads Latin letters alone";
        return Status::Unsayable;
    }
    const int stressedVowel = IsMsuRussianVoice(voice.name) ? delivery.stressedVowel : 0;
    return Festival::Instance().Speak(utf8, voice, {StretchFor(delivery.rate), GainFor(delivery.volume), stressedVowel},
                                      out, reason)
               ? Status::Ok
               : Status::VoiceFailed;
}

}  // namespace

FestivalEngine& FestivalEngine::Instance() {
    static FestivalEngine engine;
    return engine;
}

std::string_view FestivalEngine::Name() const { return kFestivalEngineName; }

std::string FestivalEngine::Version() const {
    const std::string version = festival_version;
    return "Festival " + version.substr(0, version.find(':'));
}

// The Russian voices of the msu_ru phone set take a word's stress as their
// lexicon's own entries give it (Festival::Speak).
bool FestivalEngine::TakesStressedVowel(const VoiceInfo& voice) const {
    return IsMsuRussianVoice(voice.identifier);
}

bool FestivalEngine::ReadsLatinAlone(const VoiceInfo& info) const {
    FestivalVoice voice;
    std::string reason;
    return Find(info, &voice, &reason) && !voice.utf8;
}

bool FestivalEngine::LoadsBeforeSpeaking(const VoiceInfo& voice) {
    return !Festival::Instance().Selected(voice.identifier);
}

int FestivalEngine::SampleRate() const { return kFestivalSampleRate; }

// A worker speaking a set with msu_ru_nsh_clunits, the largest of the
// voices Debian packages, peaks at about 430 MB resident: the unit database
// read whole. The English diphone voices need less; the largest is counted.
int64_t FestivalEngine::WorkerPeakBytes() const { return int64_t{430} * 1024 * 1024; }

// None installed is no failure: the list is then espeak-ng's alone.
Status FestivalEngine::Voices(std::vector<VoiceInfo>* voices, std::string*) {
    *voices = FestivalVoiceInfos();
    return Status::Ok;
}

Status FestivalEngine::Synthesize(std::u16string_view text, const VoiceInfo& voice, const Delivery& delivery,
                                  Samples* out, std::string* reason) {
    Festival::Speech speech;
    const Status status = Speak(text, voice, delivery, &speech, reason);
    if (status == Status::VoiceFailed) package_ = Festival::Instance().LastFailedPackage();
    if (status == Status::Ok) *out = std::move(speech.samples);
    return status;
}

// The phones are Festival's own names, a pause none; each starts where the
// one before it ended.
Status FestivalEngine::SynthesizeWord(std::u16string_view word, const VoiceInfo& voice, const Delivery& delivery,
                                      WordSpeech* out, std::string* reason) {
    Festival::Speech speech;
    const Status status = Speak(word, voice, delivery, &speech, reason);
    if (status != Status::Ok) {
        if (status == Status::VoiceFailed) package_ = Festival::Instance().LastFailedPackage();
        return status;
    }
    out->speech = std::move(speech.samples);
    out->phonemes.clear();
    std::vector<std::string> phones;
    std::vector<bool> stressStarts;
    double start = 0;
    for (const Festival::Segment& s : speech.segments) {
        const int64_t sample = std::llround(start * out->speech.rate);
        out->phonemes.push_back({sample, IsFestivalPause(s.phone) ? std::string() : s.phone});
        phones.push_back(s.phone);
        stressStarts.push_back(s.startsStressedSyllable);
        start = s.end;
    }
    out->ipa = FestivalIpa(voice.identifier, phones, stressStarts).value_or("NA");
    return Status::Ok;
}

double FestivalEngine::SynthesisCpuSeconds() { return Festival::Instance().CpuSeconds(); }

std::u16string FestivalEngine::DataMessage(std::string_view reason) {
    //: %1 Festival's reason.
    return Described(platform::Tr("Speech", "The speech engine Festival cannot start: %1. Reinstall the package "
                                            "festival and try again."),
                     {Utf8ToUtf16(reason)});
}

std::u16string FestivalEngine::NoVoicesMessage() const {
    return Described(platform::Tr("Speech", "No Festival voices are installed: install the package festvox-ru and "
                                            "try again"));
}

std::string_view FestivalEngine::DataPackage() const { return package_; }

}  // namespace SpeechEngine
