// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The voice: speaks text with the engine its voice belongs to (through the
// engine's face, SpeechEngine.h), on the default audio device or into a bound
// file stream.
//
// Speech is always synchronous: Speak returns once the audio has been played
// (or written), whatever the flags say; SVSFlagsAsync is taken as a request
// to speak, SVSFEnginePhonemes as the text being the engine's phoneme names,
// and other flags are ignored (text is otherwise plain text). So
// WaitUntilDone has nothing to wait for.
//
// GetVoices offers every installed voice of every engine, each engine's in
// the user's language first. Of the attribute strings only a required
// "Variant=NAME" filters: the voices that take that variant (VoiceVariant.h),
// each with it; none where no engine has it. Event sinks are kept from
// Advise to Unadvise; no events are fired.
#pragma once

#include <map>
#include <mutex>
#include <optional>

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/FileStream.h"
#include "speech/engine/PulseOutput.h"
#include "speech/engine/VoiceInfo.h"

namespace SpeechEngine {

class Voice : public SpeechLib::ComObject<SpeechLib::ISpeechVoice, SpeechLib::IConnectionPointContainer> {
public:
    // How long Speak waits for the audio server until told otherwise.
    static constexpr int32_t kDefaultSpeakTimeoutMs = 10000;
    // The longest text Speak takes, in UTF-16 units: minutes of speech.
    static constexpr int32_t kMaxSpeakLength = 4096;

    // Opens the audio output at once, so that the first word starts as
    // promptly as the later ones (quietly: without a sound server the first
    // Speak says why).
    Voice();

    // Called with true before a voice that loads first speaks, with false
    // after (ShowBusyWhileAVoiceLoads); null: nothing is called.
    static void ShowBusyWhileLoading(void (*busy)(bool loading));

    // Whether a new voice gets its sound stream ready as it is made (on by
    // default, so the window's first word is heard at once). A process that
    // only records into files turns it off: its voices then connect to the
    // sound server only if they are ever asked to play.
    static void PrepareSoundOutputAhead(bool prepare);

    // IDispatch: "Voice" and "AudioOutputStream", put by reference.
    SpeechLib::HRESULT GetIDsOfNames(std::u16string_view name, SpeechLib::DISPID* id) override;
    SpeechLib::HRESULT Invoke(SpeechLib::DISPID id, uint16_t flags, SpeechLib::IUnknown* argument) override;

    SpeechLib::HRESULT get_Voice(SpeechLib::ISpeechObjectToken** token) override;
    SpeechLib::HRESULT get_AudioOutputStream(SpeechLib::ISpeechBaseStream** stream) override;
    SpeechLib::HRESULT get_Rate(int32_t* rate) override;
    SpeechLib::HRESULT put_Rate(int32_t rate) override;
    SpeechLib::HRESULT get_Volume(int32_t* volume) override;
    SpeechLib::HRESULT put_Volume(int32_t volume) override;
    SpeechLib::HRESULT get_EventInterests(int32_t* flags) override;
    SpeechLib::HRESULT put_EventInterests(int32_t flags) override;
    SpeechLib::HRESULT get_SynchronousSpeakTimeout(int32_t* ms) override;
    SpeechLib::HRESULT put_SynchronousSpeakTimeout(int32_t ms) override;
    SpeechLib::HRESULT Speak(std::u16string_view text, int32_t flags, int32_t* streamNumber) override;
    SpeechLib::HRESULT WaitUntilDone(int32_t msTimeout, bool* done) override;
    SpeechLib::HRESULT GetVoices(std::u16string_view requiredAttributes, std::u16string_view optionalAttributes,
                                 SpeechLib::ISpeechObjectTokens** tokens) override;

    // IConnectionPointContainer
    SpeechLib::HRESULT Advise(const SpeechLib::GUID& eventIid, SpeechLib::IUnknown* sink, uint32_t* cookie) override;
    SpeechLib::HRESULT Unadvise(uint32_t cookie) override;

private:
    SpeechLib::HRESULT SpeakText(std::u16string_view text, bool phonemes, int32_t* streamNumber);
    SpeechLib::HRESULT PutVoice(SpeechLib::IUnknown* argument);
    SpeechLib::HRESULT PutAudioOutputStream(SpeechLib::IUnknown* argument);
    // The voice set, else the first of the offered voices (chosen once).
    SpeechLib::HRESULT CurrentVoice(VoiceInfo* voice);

    std::mutex mutex_;
    std::optional<VoiceInfo> voice_;
    SpeechLib::ComPtr<FileStream> output_;  // null: the default audio device
    int32_t rate_ = 0;
    int32_t volume_ = 100;
    int32_t eventInterests_ = 0;
    int32_t speakTimeoutMs_ = kDefaultSpeakTimeoutMs;
    int32_t streamCount_ = 0;
    PulseOutput audio_;
    std::map<uint32_t, SpeechLib::ComPtr<SpeechLib::IUnknown>> sinks_;
    uint32_t nextCookie_ = 1;
};

}  // namespace SpeechEngine
