// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/espeak/EspeakEngine.h"

#include <espeak-ng/speak_lib.h>

#include <cctype>

#include "platform/Exceptions.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/espeak/Espeak.h"
#include "speech/engine/espeak/EspeakIpa.h"
#include "speech/engine/espeak/EspeakMessages.h"
#include "speech/engine/espeak/EspeakPhoneStarts.h"
#include "speech/engine/espeak/EspeakProsody.h"

namespace SpeechEngine {
namespace {

// espeak-ng's own voices all speak at this rate.
constexpr int kEspeakSampleRate = 22050;

Espeak::Settings SettingsFor(const VoiceInfo& voice, const Delivery& delivery) {
    Espeak::Settings settings;
    settings.voice = voice.identifier;
    settings.speed = EspeakSpeedForRate(delivery.rate);
    settings.volume = EspeakVolumeFor(delivery.volume);
    settings.phonemeInput = delivery.phonemeInput;
    return settings;
}

}  // namespace

EspeakEngine& EspeakEngine::Instance() {
    static EspeakEngine engine;
    return engine;
}

std::string_view EspeakEngine::Name() const { return Espeak::kName; }

std::string EspeakEngine::Version() const {
    const char* version = espeak_Info(nullptr);
    return std::string(Espeak::kName) + " " + (version ? version : "unknown");
}

// espeak-ng's Russian voices ("zle/ru", "zle/ru-LV", with a variant too:
// "zle/ru+f3"): the phoneme names words::RussianPhonemes writes are those of
// their phoneme table, which a variant leaves as it is.
bool EspeakEngine::TakesRussianPhonemes(const VoiceInfo& voice) const {
    const std::string plain(PlainVoiceId(voice.identifier));
    std::string name = plain.substr(plain.rfind('/') + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "ru" || name.rfind("ru-", 0) == 0;
}

int EspeakEngine::SampleRate() const { return kEspeakSampleRate; }

// A worker speaking a set with espeak-ng peaks at about 25 MB resident
// (the largest of its voices measured on the development machine).
int64_t EspeakEngine::WorkerPeakBytes() const { return int64_t{25} * 1024 * 1024; }

// A warm-up raises nothing: an espeak-ng that cannot be opened (its library
// is opened on the first call into it) is said by the first real use.
void EspeakEngine::WarmUp() {
    try {
        Espeak::Instance().WarmUp();
    } catch (const platform::Exception&) {
    }
}

Status EspeakEngine::Voices(std::vector<VoiceInfo>* voices, std::string* reason) {
    return Espeak::Instance().Voices(voices, reason) ? Status::Ok : Status::NoData;
}

Status EspeakEngine::Variants(std::vector<VoiceVariant>* variants, std::string* reason) {
    return Espeak::Instance().Variants(variants, reason) ? Status::Ok : Status::NoData;
}

// A failure to start is the data's; once started, a failure is the voice's.
Status EspeakEngine::Synthesize(std::u16string_view text, const VoiceInfo& voice, const Delivery& delivery,
                                Samples* out, std::string* reason) {
    Espeak& espeak = Espeak::Instance();
    if (!espeak.Start(reason)) return Status::NoData;
    return espeak.Synthesize(Utf16ToWide(text), SettingsFor(voice, delivery), out, reason) ? Status::Ok
                                                                                            : Status::VoiceFailed;
}

Status EspeakEngine::SynthesizeWord(std::u16string_view word, const VoiceInfo& voice, const Delivery& delivery,
                                    WordSpeech* out, std::string* reason) {
    const Espeak::Settings settings = SettingsFor(voice, delivery);
    const std::wstring text = Utf16ToWide(word);
    std::vector<Espeak::Phoneme> phonemes;
    Espeak& espeak = Espeak::Instance();
    if (!espeak.SynthesizeWithPhonemes(text, settings, &out->speech, &phonemes, reason) ||
        !espeak.Transcribe(text, settings, &out->ipa, reason))
        return Status::VoiceFailed;
    // espeak-ng's names and marks made IPA, and its events made one start a
    // phone where that phone sounds (EspeakPhoneStarts.h says why they differ).
    std::vector<PhonemeStart> events;
    events.reserve(phonemes.size());
    for (const Espeak::Phoneme& p : phonemes) events.push_back({p.sample, IpaOnly(p.name)});
    out->phonemes = PhonesWhereTheySound(events, out->speech.data, out->speech.rate);
    out->ipa = IpaOnly(out->ipa);
    return Status::Ok;
}

void EspeakEngine::SpeakEachWordAfresh(bool afresh) { Espeak::Instance().SpeakEachWordAfresh(afresh); }

bool EspeakEngine::EachWordStillAfresh() { return Espeak::Instance().EachWordStillAfresh(); }

double EspeakEngine::SynthesisCpuSeconds() { return Espeak::Instance().SynthesisCpuSeconds(); }

std::u16string EspeakEngine::DataMessage(std::string_view reason) {
    return EngineDataMessage(Espeak::Instance().DataFolder(), reason);
}

std::u16string EspeakEngine::NoVoicesMessage() const { return NoEspeakVoicesMessage(); }

std::string_view EspeakEngine::DataPackage() const { return kEspeakDataPackage; }

}  // namespace SpeechEngine
