#include "speech/engine/Espeak.h"

#include <espeak-ng/espeak_ng.h>

#include <cstdlib>
#include <cstring>

namespace SpeechEngine {
namespace {

// Length of the buffers espeak-ng hands to the callback; it only sets how
// often the callback runs, since synthesis is synchronous.
constexpr int kCallbackBufferMs = 50;

std::string StatusText(espeak_ng_STATUS status) {
    char text[512] = {};
    espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
    return text;
}

// espeak-ng lists a voice's languages as a sequence of
// <priority byte><name><NUL>, ended by an extra NUL.
std::vector<std::string> ParseLanguages(const char* list) {
    std::vector<std::string> languages;
    if (!list) return languages;
    while (*list) {
        ++list;  // priority
        std::string language(list);
        list += language.size() + 1;
        if (!language.empty()) languages.push_back(std::move(language));
    }
    return languages;
}

// The buffer of the synthesis under way; only touched under the lock.
std::vector<int16_t>* collecting = nullptr;

int OnSamples(short* samples, int count, espeak_EVENT*) {
    if (samples && count > 0 && collecting) collecting->insert(collecting->end(), samples, samples + count);
    return 0;
}

}  // namespace

Espeak& Espeak::Instance() {
    static Espeak instance;
    return instance;
}

bool Espeak::Start(std::string* error) {
    std::lock_guard lock(mutex_);
    return StartLocked(error);
}

bool Espeak::LoadDataLocked(std::string* error) {
    if (dataLoaded_) return true;
    const char* dataPath = std::getenv("PROJECT1_ESPEAK_DATA");
    espeak_ng_InitializePath(dataPath && *dataPath ? dataPath : nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (status != ENS_OK) {
        *error = StatusText(status);
        return false;
    }
    dataLoaded_ = true;
    return true;
}

// Setting up the output is left to the first synthesis: listing the voices
// does not need it, and espeak-ng's output set-up probes the sound server
// (through pcaudiolib) even in synchronous mode, which would only slow the
// program's start-up.
bool Espeak::StartLocked(std::string* error) {
    if (started_) return true;
    if (!LoadDataLocked(error)) return false;
    espeak_ng_STATUS status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kCallbackBufferMs, nullptr);
    if (status != ENS_OK) {
        *error = StatusText(status);
        return false;
    }
    espeak_SetSynthCallback(&OnSamples);
    sampleRate_ = espeak_ng_GetSampleRate();
    currentVoice_.clear();
    started_ = true;
    return true;
}

bool Espeak::Voices(std::vector<VoiceInfo>* voices, std::string* error) {
    std::lock_guard lock(mutex_);
    if (!LoadDataLocked(error)) return false;
    voices->clear();
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
    for (; list && *list; ++list) {
        const espeak_VOICE* v = *list;
        voices->push_back({v->identifier ? v->identifier : "", v->name ? v->name : "", ParseLanguages(v->languages)});
    }
    return true;
}

bool Espeak::Synthesize(const std::wstring& text, const Settings& settings, Samples* out, std::string* error) {
    std::lock_guard lock(mutex_);
    if (!StartLocked(error)) return false;

    if (!settings.voice.empty() && settings.voice != currentVoice_) {
        espeak_ng_STATUS status = espeak_ng_SetVoiceByName(settings.voice.c_str());
        if (status != ENS_OK) {
            currentVoice_.clear();  // unsure what espeak-ng kept: set it again next time
            *error = StatusText(status) + ": " + settings.voice;
            return false;
        }
        currentVoice_ = settings.voice;
    }
    espeak_ng_STATUS status = espeak_ng_SetParameter(espeakRATE, settings.speed, 0);
    if (status == ENS_OK) status = espeak_ng_SetParameter(espeakVOLUME, settings.volume, 0);
    if (status != ENS_OK) {
        *error = StatusText(status);
        return false;
    }

    out->rate = sampleRate_;
    out->data.clear();
    collecting = &out->data;
    status = espeak_ng_Synthesize(text.c_str(), (text.size() + 1) * sizeof(wchar_t), 0, POS_CHARACTER, 0,
                                  espeakCHARS_WCHAR, nullptr, nullptr);
    collecting = nullptr;
    if (status != ENS_OK) {
        *error = StatusText(status);
        return false;
    }
    return true;
}

}  // namespace SpeechEngine
