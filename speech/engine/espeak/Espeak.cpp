// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/espeak/Espeak.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/CpuTime.h"
#include "platform/Translations.h"
#include "platform/lazy/LazyEspeak.h"
#include "speech/engine/espeak/ThreadHeapWatch.h"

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

// True for ENS_OK; else false, with espeak-ng's own text for the status.
bool StatusOk(espeak_ng_STATUS status, std::string* error) {
    if (status == ENS_OK) return true;
    *error = StatusText(status);
    return false;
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

// Where one synthesis puts its samples and, when asked, its phoneme events.
struct SamplesAndPhonemes {
    std::vector<int16_t>* samples;
    std::vector<Espeak::RawPhoneme>* phonemes;  // none: not asked for
};

// espeak-ng hands the callback the events of the samples it brings, the
// list ended by one of type espeakEVENT_LIST_TERMINATED, and every one of
// them, that last one too, carries the user_data given to espeak_ng_Synthesize:
// here a SamplesAndPhonemes. One callback for every synthesis, so the one
// registered is never changed between two of them.
int OnSamples(short* samples, int count, espeak_EVENT* events) {
    auto* capture = events ? static_cast<SamplesAndPhonemes*>(events->user_data) : nullptr;
    if (!capture) return 0;
    if (samples && count > 0) capture->samples->insert(capture->samples->end(), samples, samples + count);
    if (!capture->phonemes) return 0;
    for (const espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_PHONEME) continue;
        // The name fills up to 8 bytes, NUL-ended only when shorter; kept as
        // it comes, with no allocation, while espeak-ng's heap is watched.
        Espeak::RawPhoneme phoneme{};
        phoneme.sample = e->sample;
        std::memcpy(phoneme.name, e->id.string, sizeof e->id.string);
        capture->phonemes->push_back(phoneme);
    }
    return 0;
}

// espeak-ng's installed voices, in its order. Under the lock, or on the
// reading-ahead thread while it alone calls espeak-ng.
void ListVoices(std::vector<VoiceInfo>* voices) {
    voices->clear();
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
    for (; list && *list; ++list) {
        const espeak_VOICE* v = *list;
        voices->push_back({v->identifier ? v->identifier : "", v->name ? v->name : "", ParseLanguages(v->languages),
                           Espeak::kName});
    }
}

// espeak-ng's variants: the voices its list gives for the language
// "variant", each the file "!v/NAME", by that NAME letter case aside (then
// exactly), whatever order espeak-ng read its folder in. Under the lock.
void ListVariants(std::vector<VoiceVariant>* variants) {
    variants->clear();
    espeak_VOICE spec{};
    spec.languages = "variant";
    constexpr std::string_view prefix = "!v/";
    for (const espeak_VOICE** list = espeak_ListVoices(&spec); list && *list; ++list) {
        const std::string_view file = (*list)->identifier ? (*list)->identifier : "";
        if (!file.starts_with(prefix) || file.size() == prefix.size()) continue;
        const char* gender = (*list)->gender == 1 ? "male" : (*list)->gender == 2 ? "female" : "";
        variants->push_back({std::string(file.substr(prefix.size())), (*list)->name ? (*list)->name : "", gender,
                             Espeak::kName});
    }
    auto key = [](const VoiceVariant& v) {
        std::string lower = v.name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return std::pair(lower, v.name);
    };
    std::sort(variants->begin(), variants->end(),
              [&](const VoiceVariant& a, const VoiceVariant& b) { return key(a) < key(b); });
}

// Points espeak-ng at its data (see Espeak.h). Reads the environment, as
// espeak-ng does here for its own variables, so it runs on the caller's
// thread, never on the warm-up's. Under the lock.
void PointAtData() {
    const char* dataPath = std::getenv("PROJECT1_ESPEAK_DATA");
    espeak_ng_InitializePath(dataPath && *dataPath ? dataPath : nullptr);
}

// The folder espeak-ng made of that: the one it reads. Under the lock.
std::string PointedAtFolder() {
    const char* folder = nullptr;
    espeak_Info(&folder);
    return folder ? folder : "";
}

// espeak-ng sets the process's LC_CTYPE when it starts (C.UTF-8, else UTF-8,
// else en_US.UTF-8, else the environment's), and the voices have always been
// read under that. The warm-up reads them before espeak-ng starts, so its
// thread takes the same LC_CTYPE for itself, leaving the process's as it is.
// Made on the caller's thread, since the last choice reads the environment.
// Null when none can be made: nothing is read ahead then.
locale_t EspeakCtype() {
    locale_t base = duplocale(LC_GLOBAL_LOCALE);
    if (!base) return nullptr;
    for (const char* name : {"C.UTF-8", "UTF-8", "en_US.UTF-8", ""})
        if (locale_t ctype = newlocale(LC_CTYPE_MASK, name, base)) return ctype;
    freelocale(base);
    return nullptr;
}

// Keeps the calling thread off `cpu`. The warm-up thread starts on its
// creator's CPU more often than not and would stay there, taking turns with
// the window being built on it rather than running beside it; bench_startup
// shows the difference, so measure again before dropping this. Nothing is
// changed when `cpu` is unknown or the only one allowed.
void StayOffCpu(int cpu) {
    cpu_set_t allowed;
    if (cpu < 0 || pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) != 0) return;
    if (!CPU_ISSET(cpu, &allowed) || CPU_COUNT(&allowed) < 2) return;
    CPU_CLR(cpu, &allowed);
    pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
}

// The seed of espeak-ng's noise in every utterance spoken afresh.
constexpr unsigned kAfreshNoiseSeed = 1;
// Room for this many samples is kept for an utterance spoken afresh, so that
// the samples' buffer does not grow while espeak-ng's heap is being watched
// (95 s at espeak-ng's 22,050 Hz; a word is far shorter).
constexpr size_t kAfreshRoom = size_t{1} << 21;
constexpr size_t kAfreshPhonemeRoom = size_t{1} << 14;
// Spoken once after the voice and settings are set, before the state every
// utterance starts from is taken: espeak-ng sets some of its buffers up on
// its first utterance, and they must be in place in that state. A digit is
// read in the voice's own language, with no second language loaded.
constexpr wchar_t kWarmUpText[] = L"1";

// The flags a text is spoken with. espeak-ng keeps the phoneme input's flag
// from the last utterance for its phoneme conversion too, so the state a word
// starts from is taken with the flag its words are spoken with.
unsigned int SynthesisFlags(const Espeak::Settings& settings) {
    return espeakCHARS_WCHAR | (settings.phonemeInput ? espeakPHONEMES : 0u);
}

espeak_ng_STATUS SynthesizeInto(const std::wstring& text, const Espeak::Settings& settings,
                                std::vector<int16_t>* buffer) {
    SamplesAndPhonemes capture{buffer, nullptr};
    return espeak_ng_Synthesize(text.c_str(), (text.size() + 1) * sizeof(wchar_t), 0, POS_CHARACTER, 0,
                                SynthesisFlags(settings), nullptr, &capture);
}


}  // namespace

Espeak& Espeak::Instance() {
    static Espeak instance;
    return instance;
}

// Only the list is read ahead. Loading the data stays with the first call,
// on the caller's thread, as before: espeak_ng_Initialize switches the
// process's LC_CTYPE, which the window's thread is reading meanwhile (the
// text shaper takes its default language from it once, as the first caption
// is laid out), so done here it would change what that thread sees, and when.
void Espeak::WarmUp() {
    std::lock_guard lock(mutex_);
    TakeListedAheadLocked();  // an earlier reading gives way to this one
    if (dataLoaded_) return;
    if (ListFromCacheLocked()) return;  // espeak-ng starts when it is first needed
    PointAtData();
    std::string folder = PointedAtFolder();
    KeepKeyForCacheLocked(folder);
    // Without a locale of its own the thread would read the process's,
    // which the toolkit sets as the application object is made: no reading
    // ahead then.
    locale_t ctype = EspeakCtype();
    if (!ctype) return;
    try {
        // The cache's key goes with it, to be taken there before the list is read.
        listedAhead_ =
            std::async(std::launch::async, &Espeak::ReadAhead, std::move(folder), toCache_, ctype, sched_getcpu());
        toCache_.reset();
    } catch (...) {
        // No thread to be had: the voices are read when they are asked for.
        freelocale(ctype);
    }
}

Espeak::ListedAhead Espeak::ReadAhead(std::string dataFolder, std::optional<CachedVoiceList> toCache, locale_t ctype,
                                      int callerCpu) {
    StayOffCpu(callerCpu);
    const locale_t previous = uselocale(ctype);
    ListedAhead listed;
    listed.dataFolder = std::move(dataFolder);
    try {
        TakeKey(&toCache);
        listed.toCache = std::move(toCache);
        ListVoices(&listed.voices);
    } catch (...) {
        listed.voices.clear();  // nothing kept (out of memory): the first Voices call reads the voices
    }
    uselocale(previous);
    freelocale(ctype);
    return listed;
}

Espeak::ListedAhead Espeak::TakeListedAheadLocked() {
    ListedAhead listed;
    if (std::optional<CachedVoiceList> cached = CachedListStillGoodLocked()) {
        listed.dataFolder = std::move(cached->folder);
        listed.voices = std::move(cached->voices);
        listed.fromCache = true;
        return listed;
    }
    if (listedAhead_.valid()) listed = listedAhead_.get();  // ReadAhead throws nothing, so get() does not either
    if (toCache_) {  // nothing was read ahead: the key is taken now, before the list is read
        TakeKey(&toCache_);
        listed.toCache = std::move(toCache_);
        toCache_.reset();
    }
    return listed;
}

bool Espeak::Start(std::string* error) {
    std::lock_guard lock(mutex_);
    TakeListedAheadLocked();  // it serves the first Voices call only
    return StartLocked(error);
}

namespace {

// espeak-ng's start switches the whole process's LC_CTYPE to C.UTF-8. The
// program's 8-bit text follows the user's locale (a CP1251 desktop's syllable
// list would otherwise turn to U+FFFD after the voices are listed), so the
// locale is put back as soon as espeak-ng returns. Its own text handling does
// not need it: it is handed wide characters.
class KeepProcessLocale {
public:
    KeepProcessLocale() {
        if (const char* now = setlocale(LC_CTYPE, nullptr)) saved_ = now;
    }
    ~KeepProcessLocale() {
        if (!saved_.empty()) setlocale(LC_CTYPE, saved_.c_str());
    }
    KeepProcessLocale(const KeepProcessLocale&) = delete;
    KeepProcessLocale& operator=(const KeepProcessLocale&) = delete;

private:
    std::string saved_;
};

}  // namespace

bool Espeak::LoadDataLocked(std::string* error) {
    if (dataLoaded_) return true;
    PointAtData();
    dataFolder_ = PointedAtFolder();
    KeepProcessLocale keepLocale;
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (!StatusOk(status, error)) return false;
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
    KeepProcessLocale keepLocale;
    if (!StatusOk(espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kCallbackBufferMs, nullptr), error))
        return false;
    StartedLocked(espeak_ng_GetSampleRate());
    return true;
}

// Whichever interface started espeak-ng, its samples come to our callback at
// the rate it gave, and no voice is set yet.
void Espeak::StartedLocked(int sampleRate) {
    espeak_SetSynthCallback(&OnSamples);
    sampleRate_ = sampleRate;
    currentVoice_.clear();
    started_ = true;
}

// Phoneme events are a start-up option of espeak-ng's older interface
// (espeak_Initialize); its newer one clears them at every start. So espeak-ng
// is started as ever first, for its statuses (the same data then loads
// again, and a failure is reported with espeak-ng's own text), ended, and
// started again through espeak_Initialize with the events and their IPA
// names asked for. The voice and the parameters are set again by each call.
bool Espeak::StartWithPhonemeEventsLocked(std::string* error) {
    if (phonemeEvents_) return true;
    if (!StartLocked(error)) return false;
    KeepProcessLocale keepLocale;
    espeak_ng_Terminate();
    started_ = dataLoaded_ = false;
    const char* dataPath = std::getenv("PROJECT1_ESPEAK_DATA");
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kCallbackBufferMs, dataPath && *dataPath ? dataPath : nullptr,
                          espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_PHONEME_IPA | espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        *error = platform::Tr("Speech", "espeak-ng could not be started again with phoneme events");
        return false;
    }
    StartedLocked(rate);
    dataFolder_ = PointedAtFolder();
    dataLoaded_ = phonemeEvents_ = true;
    return true;
}


bool Espeak::SynthesizeWithPhonemes(const std::wstring& text, const Settings& settings, Samples* out,
                                    std::vector<Phoneme>* phonemes, std::string* error) {
    std::lock_guard lock(mutex_);
    TakeListedAheadLocked();
    if (!StartWithPhonemeEventsLocked(error)) return false;
    out->rate = sampleRate_;
    out->data.clear();
    phonemes->clear();
    if (afresh_) {
        if (!SpeakAfreshLocked(text, settings, true, error)) return false;
        out->data.assign(afreshBuffer_.begin(), afreshBuffer_.end());
        phonemes->reserve(afreshPhonemes_.size());
        for (const RawPhoneme& p : afreshPhonemes_)
            phonemes->push_back({p.sample, std::string(p.name, strnlen(p.name, sizeof p.name))});
        return true;
    }
    if (!ApplySettingsLocked(settings, error)) return false;
    std::vector<RawPhoneme> raw;
    SamplesAndPhonemes capture{&out->data, &raw};
    const espeak_ng_STATUS status = espeak_ng_Synthesize(text.c_str(), (text.size() + 1) * sizeof(wchar_t), 0,
                                                         POS_CHARACTER, 0, SynthesisFlags(settings), nullptr, &capture);
    if (!StatusOk(status, error)) return false;
    for (const RawPhoneme& p : raw) phonemes->push_back({p.sample, std::string(p.name, strnlen(p.name, sizeof p.name))});
    return true;
}

bool Espeak::Transcribe(const std::wstring& text, const Settings& settings, std::string* ipa, std::string* error) {
    std::lock_guard lock(mutex_);
    TakeListedAheadLocked();
    if (afresh_) {
        // From the start state too, and watched as an utterance is: the
        // conversion runs the same translator, which may load a language.
        if (!StartWithPhonemeEventsLocked(error)) return false;
        if (stateKept_) {
            if (!PrepareStartStateLocked(settings, error)) return false;
            startState_.Restore();
        }
        // Else the word's own synthesis has just ended speaking afresh (its
        // process speaks no further word): its IPA, which depends on the
        // text and the voice alone, is read from espeak-ng as it is.
    } else if (!StartLocked(error) || !ApplySettingsLocked(settings, error)) {
        return false;
    }
    ipa->clear();
    // espeak-ng converts a clause a call and moves the pointer past it; null
    // once the text is done.
    const void* next = text.c_str();
    while (next) {
        ScopedRandomState noise(kAfreshNoiseSeed);
        const char* clause = nullptr;
        {
            ThreadHeapWatch heap;  // what espeak-ng allocates or frees on this thread
            {
                platform::ScopedCpuTime timed(&synthesisCpuSeconds_);  // a call into espeak-ng
                clause = espeak_TextToPhonemes(&next, espeakCHARS_WCHAR, espeakPHONEMES_IPA);
            }
            if (afresh_ && heap.Changed()) stateKept_ = false;
        }
        if (!clause || !*clause) continue;
        if (!ipa->empty()) *ipa += ' ';
        *ipa += clause;
    }
    return true;
}

// The list read ahead is taken by the first call only, and only when it came
// from the folder the data is now loaded from (the environment may have
// changed in between) and holds voices: an empty one most likely means the
// data was not there yet, and reading again costs nothing then. The list
// kept from an earlier start is taken as it is: its key was checked as the
// window started, and the data is loaded when first needed.
bool Espeak::Voices(std::vector<VoiceInfo>* voices, std::string* error) {
    std::lock_guard lock(mutex_);
    ListedAhead ahead = TakeListedAheadLocked();
    if (ahead.fromCache) {
        *voices = std::move(ahead.voices);
        return true;
    }
    if (!LoadDataLocked(error)) return false;
    if (ahead.dataFolder == dataFolder_ && !ahead.voices.empty())
        *voices = std::move(ahead.voices);
    else
        ListVoices(voices);
    WriteCacheLocked(std::move(ahead.toCache), *voices);
    return true;
}

bool Espeak::Variants(std::vector<VoiceVariant>* variants, std::string* error) {
    std::lock_guard lock(mutex_);
    TakeListedAheadLocked();
    if (!LoadDataLocked(error)) return false;
    ListVariants(variants);
    return true;
}

std::string Espeak::DataFolder() {
    std::lock_guard lock(mutex_);
    return dataFolder_;
}

bool Espeak::ApplySettingsLocked(const Settings& settings, std::string* error) {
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
    return StatusOk(status, error);
}


bool Espeak::PrepareStartStateLocked(const Settings& settings, std::string* error) {
    if (haveStartState_ && startSettings_ == settings) return true;
    haveStartState_ = false;
    if (!ApplySettingsLocked(settings, error)) return false;
    if (startState_.Empty()) {
        // The program's espeak_ng_Synthesize forwards to the library's, which
        // is the one that tells where espeak-ng's state is.
        startState_ = LibraryState::Of(platform::lazy::EspeakOwnFunction());
        if (startState_.Empty()) {
            *error = platform::Tr(
                "Speech", "espeak-ng's state cannot be found in memory, so words cannot be spoken independently");
            return false;
        }
    }
    afreshBuffer_.clear();
    afreshBuffer_.reserve(kAfreshRoom);
    afreshPhonemes_.clear();
    afreshPhonemes_.reserve(kAfreshPhonemeRoom);
    // The short text is spoken in silence: a voice with an echo (variants
    // such as f3) keeps what it spoke in its echo buffer, which would then
    // sound at the start of every word; silence leaves that buffer empty, as
    // it is before a voice's first utterance.
    if (!StatusOk(espeak_ng_SetParameter(espeakVOLUME, 0, 0), error)) return false;
    {
        ScopedRandomState noise(kAfreshNoiseSeed);
        SamplesAndPhonemes capture{&afreshBuffer_, &afreshPhonemes_};
        espeak_ng_STATUS status = espeak_ng_Synthesize(kWarmUpText, sizeof kWarmUpText, 0, POS_CHARACTER, 0,
                                                       SynthesisFlags(settings), nullptr, &capture);
        if (!StatusOk(status, error)) return false;
    }
    afreshBuffer_.clear();
    afreshPhonemes_.clear();
    {
        // The phoneme conversion sets a buffer of its own up on its first
        // call: that too must be in place in the state to start from.
        ScopedRandomState noise(kAfreshNoiseSeed);
        const void* next = kWarmUpText;
        while (next) espeak_TextToPhonemes(&next, espeakCHARS_WCHAR, espeakPHONEMES_IPA);
    }
    // Back to the settings' volume for the words (see the silence above).
    if (!StatusOk(espeak_ng_SetParameter(espeakVOLUME, settings.volume, 0), error)) return false;
    startState_.Take();
    startSettings_ = settings;
    haveStartState_ = true;
    stateKept_ = true;
    return true;
}

void Espeak::SpeakEachWordAfresh(bool afresh) {
    std::lock_guard lock(mutex_);
    afresh_ = afresh;
}

bool Espeak::EachWordStillAfresh() {
    std::lock_guard lock(mutex_);
    return stateKept_;
}

double Espeak::SynthesisCpuSeconds() {
    std::lock_guard lock(mutex_);
    return synthesisCpuSeconds_;
}

bool Espeak::CheckAfreshLocked(std::string* error) {
    if (stateKept_) return true;
    *error = platform::Tr("Speech",
                          "espeak-ng's state changed in a way that cannot be undone; the word must be spoken in a new "
                          "process");
    return false;
}

bool Espeak::SpeakAfreshLocked(const std::wstring& text, const Settings& settings, bool withPhonemes,
                               std::string* error) {
    // One start for every utterance of the process, with phoneme events on
    // whether or not this one wants them: the state to start from is then
    // the same for both kinds (the samples are the same either way).
    if (!StartWithPhonemeEventsLocked(error) || !CheckAfreshLocked(error) ||
        !PrepareStartStateLocked(settings, error))
        return false;
    startState_.Restore();
    afreshBuffer_.clear();
    afreshPhonemes_.clear();
    const size_t room = afreshBuffer_.capacity(), phonemeRoom = afreshPhonemes_.capacity();
    SamplesAndPhonemes capture{&afreshBuffer_, withPhonemes ? &afreshPhonemes_ : nullptr};
    espeak_ng_STATUS status;
    {
        ScopedRandomState noise(kAfreshNoiseSeed);
        // espeak-ng synthesises on this thread alone (synchronous mode), so
        // what it allocates is what this thread does; the process's other
        // threads are not watched (ThreadHeapWatch.h).
        ThreadHeapWatch heap;
        {
            platform::ScopedCpuTime timed(&synthesisCpuSeconds_);  // a call into espeak-ng
            status = espeak_ng_Synthesize(text.c_str(), (text.size() + 1) * sizeof(wchar_t), 0, POS_CHARACTER, 0,
                                          SynthesisFlags(settings), nullptr, &capture);
        }
        // Anything espeak-ng allocated or freed on the way is out of reach of
        // the next restore; so is a buffer of ours that had to grow, as far as
        // telling the two apart goes.
        if (heap.Changed() || afreshBuffer_.capacity() != room ||
            afreshPhonemes_.capacity() != phonemeRoom)
            stateKept_ = false;
    }
    if (status != ENS_OK) {
        *error = StatusText(status);
        return false;
    }
    return true;
}

bool Espeak::Synthesize(const std::wstring& text, const Settings& settings, Samples* out, std::string* error) {
    std::lock_guard lock(mutex_);
    TakeListedAheadLocked();
    if (!StartLocked(error)) return false;

    out->rate = sampleRate_;
    out->data.clear();
    if (!afresh_) {
        return ApplySettingsLocked(settings, error) && StatusOk(SynthesizeInto(text, settings, &out->data), error);
    }
    if (!SpeakAfreshLocked(text, settings, false, error)) return false;
    out->rate = sampleRate_;
    out->data.assign(afreshBuffer_.begin(), afreshBuffer_.end());
    return true;
}

}  // namespace SpeechEngine
