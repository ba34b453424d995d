// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/Voice.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "speech/engine/EngineError.h"
#include "speech/engine/Prosody.h"
#include "speech/engine/SpeechEngine.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/UserMessages.h"
#include "speech/engine/VoiceToken.h"
#include "speech/engine/VoiceTokenList.h"

namespace SpeechEngine {
namespace {

using namespace SpeechLib;

// Carries out the voice object: callers set properties and bind a voice or a file stream, then
// Speak has the voice's engine make samples and sends them to the open file stream or else to the
// sound device. One mutex guards the object's state; the Put methods and CurrentVoice expect their
// caller to hold it, while the property methods, Invoke and SpeakText take it themselves. Two
// process-wide atomics, the busy callback and the early opening of sound output, are shared by all
// voices. Failures go back as result codes with a message attached through Fail.
bool SameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, 'V' (86) to 'v' (118) for instance, so the outcome does not
        // depend on the locale. Other letters must match exactly.
        auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::u16string Number(long long n) { return Utf8ToUtf16(std::to_string(n)); }

// An engine could not start or list its voices: where it looked, and why.
HRESULT FailEngineData(std::u16string message) { return Fail(SPERR_UNINITIALIZED, std::move(message)); }

HRESULT OutOfRange(std::u16string_view what, int32_t value, int min, int max) {
    return Fail(E_INVALIDARG, std::u16string(what) + u" " + Number(value) + u" is out of range (" + Number(min) +
                                  u".." + Number(max) + u")");
}

// A property read under the voice's lock.
HRESULT ReadLocked(std::mutex& mutex, const int32_t& property, int32_t* out, std::u16string_view what) {
    // `property` is passed by reference and read only after the lock is taken, so callers can name
    // the member without holding the lock.
    if (!out) return FailNullPointer(what);
    std::lock_guard lock(mutex);
    *out = property;
    return S_OK;
}

// A property set under the voice's lock, once its value is known to be in
// min..max.
HRESULT WriteLocked(std::mutex& mutex, int32_t& property, int32_t value, std::u16string_view what, int min,
                    int max) {
    // The limits are inclusive, and a refused value leaves the old one in force.
    if (value < min || value > max) return OutOfRange(what, value, min, max);
    std::lock_guard lock(mutex);
    property = value;
    return S_OK;
}

// The variant the required attributes ask for ("Variant=f3", among others
// parted by ';'), in UTF-8; none when they ask for none. Only ASCII names
// are variants' names.
std::optional<std::string> RequiredVariant(std::u16string_view attributes) {
    constexpr std::u16string_view key = u"Variant=";
    while (!attributes.empty()) {
        // Without a further ';' the search gives npos, which the minimum turns into the length of
        // what is left, so the last attribute needs no separator.
        const size_t end = std::min(attributes.find(u';'), attributes.size());
        const std::u16string_view one = attributes.substr(0, end);
        // The length is checked first, so that a shorter attribute is not compared. The key must
        // start the attribute: a space after ';' would keep it from matching.
        if (one.size() >= key.size() && SameNameIgnoringCase(one.substr(0, key.size()), key)) {
            std::string name;
            // Each UTF-16 unit outside ASCII becomes one '?', rather than being dropped, which
            // could turn a foreign name into some real variant's name. "Variant=" alone gives an
            // empty name, which is not the same as none.
            for (char16_t c : one.substr(key.size())) name += c < 0x80 ? static_cast<char>(c) : '?';
            return name;
        }
        // Steps over the attribute and its ';'. In "Gender=Male;Variant=f3" the first end is 11,
        // so 12 units go and "Variant=f3" remains. After the last attribute end + 1 would be one
        // too many, and the minimum stops at the end, which finishes the loop.
        attributes.remove_prefix(std::min(end + 1, attributes.size()));
    }
    return std::nullopt;
}

}  // namespace

namespace {
// Read once in the constructor, so a change affects voices made afterwards, not those that exist.
std::atomic<bool> gPrepareSoundOutputAhead{true};
}  // namespace

void Voice::PrepareSoundOutputAhead(bool prepare) { gPrepareSoundOutputAhead = prepare; }

namespace {
std::atomic<void (*)(bool)> gShowBusy{nullptr};

// Busy from its making to its end, when `loads`: the end comes however the
// speech ends, an error or an exception too.
class BusyWhileLoading {
public:
    // The callback is loaded once and kept, so the call with false goes to the same function as
    // the call with true, even if another one is installed in between.
    explicit BusyWhileLoading(bool loads) : busy_(loads ? gShowBusy.load() : nullptr) {
        if (busy_) busy_(true);
    }
    ~BusyWhileLoading() {
        if (busy_) busy_(false);
    }
    // A copy would make a second call with false when it ended.
    BusyWhileLoading(const BusyWhileLoading&) = delete;
    BusyWhileLoading& operator=(const BusyWhileLoading&) = delete;

private:
    void (*busy_)(bool);
};
}  // namespace

void Voice::ShowBusyWhileLoading(void (*busy)(bool loading)) { gShowBusy = busy; }

// Ready for the first engine's voices, which are listed first; a voice of
// another rate gets an output of its own with its first word.
Voice::Voice() {
    // The first engine is taken without a check, so the list of engines must not be empty.
    if (gPrepareSoundOutputAhead) audio_.Prepare(InstalledEngines().front()->SampleRate());
}

// ------------------------------------------------------------------ dispatch

HRESULT Voice::GetIDsOfNames(std::u16string_view name, DISPID* id) {
    // On an unknown name *id is left as it was; only the result code tells.
    if (!id) return FailNullPointer(u"member id");
    if (SameNameIgnoringCase(name, u"Voice")) {
        *id = DISPID_SVVoice;
    } else if (SameNameIgnoringCase(name, u"AudioOutputStream")) {
        *id = DISPID_SVAudioOutputStream;
    } else {
        return Fail(DISP_E_UNKNOWNNAME, u"The voice has no member named \"" + std::u16string(name) + u"\"");
    }
    return S_OK;
}

HRESULT Voice::Invoke(DISPID id, uint16_t flags, IUnknown* argument) {
    // Either kind of put is accepted and treated alike. The flags are checked before the id, so a
    // call that is not a put gets this answer for any id.
    if (!(flags & (DISPATCH_PROPERTYPUTREF | DISPATCH_PROPERTYPUT)))
        return Fail(DISP_E_MEMBERNOTFOUND, u"Only putting Voice and AudioOutputStream is supported here");
    return Guarded([&] {
        // Taken here for both Put methods, which must not lock again: std::mutex is not recursive.
        std::lock_guard lock(mutex_);
        switch (id) {
            case DISPID_SVVoice: return PutVoice(argument);
            case DISPID_SVAudioOutputStream: return PutAudioOutputStream(argument);
            default: return Fail(DISP_E_MEMBERNOTFOUND, u"The voice has no member with id " + Number(id));
        }
    });
}

HRESULT Voice::PutVoice(IUnknown* argument) {
    if (!argument) return Fail(E_INVALIDARG, u"A voice token is required to set the voice");
    ComPtr<ISpeechObjectToken> token;
    if (Failed(ComPtr<IUnknown>(argument).As(&token)))
        return Fail(E_INVALIDARG, u"The object given as the voice is not a voice token");
    // The interface alone does not give the voice's details; they are in our own class, so a token
    // from elsewhere is refused even when it has the right interface.
    auto* ours = dynamic_cast<VoiceToken*>(token.Get());
    if (!ours) return Fail(E_INVALIDARG, u"The voice token was not made by this speech engine (use GetVoices)");
    // The details are stored by value, so the voice does not depend on the token staying alive.
    voice_ = ours->Info();
    return S_OK;
}

HRESULT Voice::PutAudioOutputStream(IUnknown* argument) {
    // Null is a valid value here, unlike for the voice: it unbinds the file and sends speech back
    // to the sound device.
    if (!argument) {
        output_ = nullptr;
        return S_OK;
    }
    ComPtr<ISpeechBaseStream> stream;
    if (Failed(ComPtr<IUnknown>(argument).As(&stream)))
        return Fail(E_INVALIDARG, u"The object given as the audio output is not an audio stream");
    auto* ours = dynamic_cast<FileStream*>(stream.Get());
    if (!ours) return Fail(E_INVALIDARG, u"The audio output must be a file stream made by this speech engine");
    output_ = ComPtr<FileStream>(ours);
    return S_OK;
}

// ---------------------------------------------------------------- properties

HRESULT Voice::CurrentVoice(VoiceInfo* voice) {
    // The first offered voice is remembered once found, so later calls agree on it. On failure
    // voice_ stays unset, and the next call looks again.
    if (!voice_) {
        std::vector<VoiceInfo> voices;
        std::u16string message;
        if (!OrderedVoices(&voices, &message)) return FailEngineData(std::move(message));
        // An engine that could not list its voices and a list that came back empty are different
        // failures, with different codes and messages.
        if (voices.empty()) return Fail(E_FAIL, InstalledEngines().front()->NoVoicesMessage());
        voice_ = voices.front();
    }
    *voice = *voice_;
    return S_OK;
}

HRESULT Voice::get_Voice(ISpeechObjectToken** token) {
    if (!token) return FailNullPointer(u"voice token");
    *token = nullptr;
    return Guarded([&] {
        std::lock_guard lock(mutex_);
        VoiceInfo voice;
        if (HRESULT hr = CurrentVoice(&voice); Failed(hr)) return hr;
        *token = MakeCom<VoiceToken>(std::move(voice)).Detach();
        return S_OK;
    });
}

HRESULT Voice::get_AudioOutputStream(ISpeechBaseStream** stream) {
    if (!stream) return FailNullPointer(u"audio output stream");
    // The caller receives a reference of its own, which it must release. Null with S_OK means the
    // default sound device.
    std::lock_guard lock(mutex_);
    *stream = output_ ? ComPtr<ISpeechBaseStream>(output_.Get()).Detach() : nullptr;
    return S_OK;
}

HRESULT Voice::get_Rate(int32_t* rate) { return ReadLocked(mutex_, rate_, rate, u"rate"); }

HRESULT Voice::put_Rate(int32_t rate) { return WriteLocked(mutex_, rate_, rate, u"Rate", kMinRate, kMaxRate); }

HRESULT Voice::get_Volume(int32_t* volume) { return ReadLocked(mutex_, volume_, volume, u"volume"); }

HRESULT Voice::put_Volume(int32_t volume) {
    return WriteLocked(mutex_, volume_, volume, u"Volume", kMinVolume, kMaxVolume);
}

HRESULT Voice::get_EventInterests(int32_t* flags) {
    return ReadLocked(mutex_, eventInterests_, flags, u"event interests");
}

HRESULT Voice::put_EventInterests(int32_t flags) {
    std::lock_guard lock(mutex_);
    eventInterests_ = flags;
    return S_OK;
}

HRESULT Voice::get_SynchronousSpeakTimeout(int32_t* ms) {
    return ReadLocked(mutex_, speakTimeoutMs_, ms, u"speak timeout");
}

HRESULT Voice::put_SynchronousSpeakTimeout(int32_t ms) {
    // Zero is let through; only negative values are refused. The message gives the value in
    // milliseconds.
    if (ms < 0) return Fail(E_INVALIDARG, u"The speak timeout cannot be negative (" + Number(ms) + u" ms)");
    std::lock_guard lock(mutex_);
    speakTimeoutMs_ = ms;
    return S_OK;
}

// ------------------------------------------------------------------ speaking

HRESULT Voice::Speak(std::u16string_view text, int32_t flags, int32_t* streamNumber) {
    const bool phonemes = (flags & SpeechLib::SVSFEnginePhonemes) != 0;
    const HRESULT hr = Guarded([&] { return SpeakText(text, phonemes, streamNumber); });
    // A file that did not get its speech is not a recording to keep.
    if (Failed(hr)) {
        // SpeakText has given up the lock by returning, so it can be taken again here. This covers
        // failures before any sound was made too, such as a text that is too long.
        std::lock_guard lock(mutex_);
        if (output_) output_->Abandon();
    }
    return hr;
}

HRESULT Voice::SpeakText(std::u16string_view text, bool phonemes, int32_t* streamNumber) {
    // Held until the speech has been played or written, since the settings and the output are used
    // throughout. Another thread that sets the rate meanwhile waits until the word is over.
    std::lock_guard lock(mutex_);
    // Counted before any check, so empty and failed calls use up a number too. The first call gets
    // 1.
    const int32_t number = ++streamCount_;
    if (streamNumber) *streamNumber = number;
    // Empty text succeeds without choosing a voice or touching the output, so it does not cause a
    // bound file to be abandoned.
    if (text.empty()) return S_OK;
    // Speech blocks the caller until it has been heard; text far beyond any
    // word (a runaway line in the syllable list) would block it for hours.
    if (text.size() > kMaxSpeakLength)
        return Fail(E_INVALIDARG,
                    Described(platform::Tr("Speech", "The text is too long to speak: %1 characters, at most %2"),
                              {Number(static_cast<long long>(text.size())), Number(kMaxSpeakLength)}));

    VoiceInfo voice;
    if (HRESULT hr = CurrentVoice(&voice); Failed(hr)) return hr;
    Engine* engine = EngineOf(voice);
    if (!engine)
        return Fail(E_INVALIDARG, u"The voice token names an engine this program does not have: " +
                                      Utf8ToUtf16(voice.engine));

    Samples speech;
    std::string reason;
    Status spoken;
    {
        // The inner block ends the busy state once the samples are made, before the playing
        // starts. The callback runs with the voice's lock held, so it must not call back into this
        // voice.
        const BusyWhileLoading busy(engine->LoadsBeforeSpeaking(voice));
        spoken = engine->Synthesize(text, voice, {rate_, volume_, phonemes}, &speech, &reason);
    }
    // Each outcome has its own wording: missing data is the engine's to explain, unsayable letters
    // are no fault of the voice, and any other status is reported as a voice that cannot be used.
    switch (spoken) {
        case Status::Ok: break;
        case Status::NoData: return FailEngineData(engine->DataMessage(reason));
        case Status::Unsayable: return Fail(E_INVALIDARG, UnsayableTextMessage(voice.name, voice.identifier));
        default: return Fail(E_FAIL, VoiceMessage(voice.name, voice.identifier, reason, engine->DataPackage()));
    }

    // A stream that was closed no longer takes speech; the device does, so
    // the user keeps hearing words.
    if (output_ && output_->IsOpen()) return output_->WriteSpeech(speech);
    // LastFailure describes this attempt, so it is read after Play has returned, along with the
    // reason Play wrote.
    if (!audio_.Play(speech, speakTimeoutMs_, &reason))
        return Fail(SPERR_AUDIO_ERROR, SoundOutputMessage(audio_.LastFailure(), reason));
    return S_OK;
}

HRESULT Voice::WaitUntilDone(int32_t, bool* done) {
    if (!done) return FailNullPointer(u"done flag");
    *done = true;  // Speak has already finished by the time anyone can ask
    return S_OK;
}

HRESULT Voice::GetVoices(std::u16string_view requiredAttributes, std::u16string_view, ISpeechObjectTokens** tokens) {
    if (!tokens) return FailNullPointer(u"voice list");
    *tokens = nullptr;
    return Guarded([&] {
        std::vector<VoiceInfo> voices;
        std::u16string message;
        // An empty optional means that no variant was asked for and all voices are listed.
        // "Variant=" with nothing after it still takes the filtering path, with an empty name.
        const std::optional<std::string> variant = RequiredVariant(requiredAttributes);
        if (!(variant ? OrderedVoicesWithVariant(*variant, &voices, &message) : OrderedVoices(&voices, &message)))
            return FailEngineData(std::move(message));
        *tokens = MakeCom<VoiceTokenList>(std::move(voices)).Detach();
        return S_OK;
    });
}

// -------------------------------------------------------------------- events

HRESULT Voice::Advise(const GUID& eventIid, IUnknown* sink, uint32_t* cookie) {
    // The cookie is zeroed before the other checks, so a failed call leaves 0, while numbering
    // starts at 1.
    if (!cookie) return FailNullPointer(u"connection cookie");
    *cookie = 0;
    if (!sink) return Fail(E_POINTER, u"No event sink was given");
    if (!(eventIid == DIID__ISpeechVoiceEvents))
        return Fail(CONNECT_E_NOCONNECTION, u"The voice only offers the speech voice events");
    std::lock_guard lock(mutex_);
    // Cookies are not reused after Unadvise: with 1 and 2 given and 1 removed, the next is 3, so
    // an old cookie does not end a newer connection.
    const uint32_t given = nextCookie_++;
    sinks_.emplace(given, ComPtr<IUnknown>(sink));
    *cookie = given;
    return S_OK;
}

HRESULT Voice::Unadvise(uint32_t cookie) {
    std::lock_guard lock(mutex_);
    // Erasing also drops the reference held on the sink. A second Unadvise with the same cookie
    // finds nothing and fails.
    if (sinks_.erase(cookie) == 0)
        return Fail(CONNECT_E_NOCONNECTION, u"No event connection has cookie " + Number(cookie));
    return S_OK;
}

}  // namespace SpeechEngine
