// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speech objects: the voice, the file stream, voice tokens and the audio
// format, their interfaces and ids, a small object table keyed by class id,
// and the components (TSpVoice, TSpFileStream) that connect on first use and
// turn failed calls into exceptions carrying the engine's text.
//
// The shape follows the speech automation objects this program was written
// for; the object model under them (status codes, ids, counted references,
// error info, OleCheck) is in ComBase.h.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "speech/ComBase.h"

namespace SpeechLib {

// ---------------------------------------------------------------- status codes
// The speech objects' own failures.
constexpr HRESULT SPERR_UNINITIALIZED = static_cast<HRESULT>(0x80045001);
constexpr HRESULT SPERR_AUDIO_ERROR = static_cast<HRESULT>(0x80045031);   // stand-in code
constexpr HRESULT SPERR_STREAM_CLOSED = static_cast<HRESULT>(0x80045024);
constexpr HRESULT SPERR_NO_MORE_ITEMS = static_cast<HRESULT>(0x80045039);

// ------------------------------------------------------------------ identifiers
inline constexpr GUID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID IID_IConnectionPointContainer = {0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

inline constexpr GUID CLASS_SpVoice = {0x96749377, 0x3391, 0x11D2, {0x9E, 0xE3, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};
inline constexpr GUID IID_ISpeechVoice = {0x269316D8, 0x57BD, 0x11D2, {0x9E, 0xEE, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};
inline constexpr GUID DIID__ISpeechVoiceEvents = {0xA372ACD1, 0x3BEF, 0x4BBD, {0x8F, 0xFB, 0xCB, 0x3E, 0x2B, 0x41, 0x6A, 0xF8}};
inline constexpr GUID CLASS_SpFileStream = {0x947812B3, 0x2AE1, 0x4644, {0xBA, 0x86, 0x9E, 0x90, 0xDE, 0xD7, 0xEC, 0x91}};
inline constexpr GUID IID_ISpeechFileStream = {0xAF67F125, 0xAB39, 0x4E93, {0xB4, 0xA2, 0xCC, 0x2E, 0x66, 0xE1, 0x82, 0xA7}};
inline constexpr GUID IID_ISpeechBaseStream = {0x6450336F, 0x7D49, 0x4CED, {0x80, 0x97, 0x49, 0xD6, 0xDE, 0xE3, 0x72, 0x94}};
inline constexpr GUID IID_ISpeechObjectToken = {0xC74A3ADC, 0xB727, 0x4500, {0xA8, 0x4A, 0xB5, 0x26, 0x72, 0x1C, 0x8B, 0x8C}};
inline constexpr GUID IID_ISpeechObjectTokens = {0x9285B776, 0x2E7B, 0x4BC0, {0xB5, 0x3E, 0x58, 0x0E, 0xB6, 0xFA, 0x96, 0x7F}};
inline constexpr GUID IID_ISpeechAudioFormat = {0xE6E9C590, 0x3E18, 0x40E3, {0x82, 0x99, 0x06, 0x1F, 0x98, 0xBD, 0xE7, 0xC7}};

// ------------------------------------------------------------------ constants
constexpr int32_t SVEAllEvents = 33790;
constexpr int32_t SVSFDefault = 0;
constexpr int32_t SVSFlagsAsync = 1;
// The program's own flag, outside the range the system's objects use: the
// text is the engine's phoneme names inside "[[" and "]]" (a word whose
// stress the user put), for a voice whose engine takes them.
constexpr int32_t SVSFEnginePhonemes = 0x40000000;
constexpr int32_t SAFTDefault = -1;
constexpr int32_t SAFTNoAssignedFormat = 0;
constexpr int32_t SAFT8kHz8BitMono = 4;
constexpr int32_t SAFT12kHz16BitMono = 14;
constexpr int32_t SAFT48kHz16BitStereo = 39;
// The rates of the codes SAFT8kHz8BitMono to SAFT48kHz16BitStereo, four codes
// a rate in this order: 8-bit mono, 8-bit stereo, 16-bit mono, 16-bit stereo.
inline constexpr int SAFTRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
// The 16-bit mono code at `rate`; SAFTNoAssignedFormat when no code has it.
constexpr int32_t SAFT16BitMonoAt(int rate) {
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(SAFTRates)); ++i)
        if (SAFTRates[i] == rate) return SAFT8kHz8BitMono + 4 * i + 2;
    return SAFTNoAssignedFormat;
}
static_assert(SAFT16BitMonoAt(12000) == SAFT12kHz16BitMono);
static_assert(SAFT8kHz8BitMono + 4 * static_cast<int32_t>(std::size(SAFTRates)) - 1 == SAFT48kHz16BitStereo);
// A voice's Rate and Volume take these ranges, whatever engine speaks: the
// engine refuses a value outside them, and the command line's --speed and
// --volume check and describe them from here.
constexpr int32_t kMinRate = -10;
constexpr int32_t kMaxRate = 10;
constexpr int32_t kMinVolume = 0;
constexpr int32_t kMaxVolume = 100;
constexpr int32_t SSFMOpenForRead = 0;
constexpr int32_t SSFMOpenReadWrite = 1;
constexpr int32_t SSFMCreate = 2;
constexpr int32_t SSFMCreateForWrite = 3;

using DISPID = int32_t;
constexpr uint16_t DISPATCH_METHOD = 1;
constexpr uint16_t DISPATCH_PROPERTYGET = 2;
constexpr uint16_t DISPATCH_PROPERTYPUT = 4;
constexpr uint16_t DISPATCH_PROPERTYPUTREF = 8;
constexpr DISPID DISPID_SVVoice = 2;
constexpr DISPID DISPID_SVAudioOutputStream = 4;

// ------------------------------------------------------------------ interfaces
// Each names its id and answers Is for it and its bases, as IUnknown does.

// Late-bound access, used only for object-valued property puts.
struct IDispatch : IUnknown {
    static constexpr const GUID& iid = IID_IDispatch;
    static bool Is(const GUID& id) { return id == IID_IDispatch || IUnknown::Is(id); }

    virtual HRESULT GetIDsOfNames(std::u16string_view name, DISPID* id) = 0;
    virtual HRESULT Invoke(DISPID id, uint16_t flags, IUnknown* argument) = 0;
};

// Event subscription: the sink is kept until Unadvise.
struct IConnectionPointContainer : IUnknown {
    static constexpr const GUID& iid = IID_IConnectionPointContainer;
    static bool Is(const GUID& id) { return id == IID_IConnectionPointContainer || IUnknown::Is(id); }

    virtual HRESULT Advise(const GUID& eventIid, IUnknown* sink, uint32_t* cookie) = 0;
    virtual HRESULT Unadvise(uint32_t cookie) = 0;
};

struct ISpeechAudioFormat : IUnknown {
    static constexpr const GUID& iid = IID_ISpeechAudioFormat;
    static bool Is(const GUID& id) { return id == IID_ISpeechAudioFormat || IUnknown::Is(id); }

    virtual HRESULT get_Type(int32_t* type) = 0;
    virtual HRESULT put_Type(int32_t type) = 0;
};

struct ISpeechBaseStream : IUnknown {
    static constexpr const GUID& iid = IID_ISpeechBaseStream;
    static bool Is(const GUID& id) { return id == IID_ISpeechBaseStream || IUnknown::Is(id); }

    virtual HRESULT get_Format(ISpeechAudioFormat** format) = 0;
};

struct ISpeechFileStream : ISpeechBaseStream {
    static constexpr const GUID& iid = IID_ISpeechFileStream;
    static bool Is(const GUID& id) { return id == IID_ISpeechFileStream || ISpeechBaseStream::Is(id); }

    virtual HRESULT Open(std::u16string_view fileName, int32_t fileMode, bool doEvents) = 0;
    virtual HRESULT Close() = 0;
};

struct ISpeechObjectToken : IUnknown {
    static constexpr const GUID& iid = IID_ISpeechObjectToken;
    static bool Is(const GUID& id) { return id == IID_ISpeechObjectToken || IUnknown::Is(id); }

    virtual HRESULT get_Id(std::u16string* id) = 0;
    virtual HRESULT GetDescription(int32_t locale, std::u16string* description) = 0;
};

struct ISpeechObjectTokens : IUnknown {
    static constexpr const GUID& iid = IID_ISpeechObjectTokens;
    static bool Is(const GUID& id) { return id == IID_ISpeechObjectTokens || IUnknown::Is(id); }

    virtual HRESULT get_Count(int32_t* count) = 0;
    virtual HRESULT Item(int32_t index, ISpeechObjectToken** token) = 0;
};

// Voice and AudioOutputStream are put by reference through IDispatch::Invoke
// (names "Voice" and "AudioOutputStream"); everything else is a direct call.
struct ISpeechVoice : IDispatch {
    static constexpr const GUID& iid = IID_ISpeechVoice;
    static bool Is(const GUID& id) { return id == IID_ISpeechVoice || IDispatch::Is(id); }

    virtual HRESULT get_Voice(ISpeechObjectToken** token) = 0;
    virtual HRESULT get_AudioOutputStream(ISpeechBaseStream** stream) = 0;
    virtual HRESULT get_Rate(int32_t* rate) = 0;
    virtual HRESULT put_Rate(int32_t rate) = 0;
    virtual HRESULT get_Volume(int32_t* volume) = 0;
    virtual HRESULT put_Volume(int32_t volume) = 0;
    virtual HRESULT get_EventInterests(int32_t* flags) = 0;
    virtual HRESULT put_EventInterests(int32_t flags) = 0;
    virtual HRESULT get_SynchronousSpeakTimeout(int32_t* ms) = 0;
    virtual HRESULT put_SynchronousSpeakTimeout(int32_t ms) = 0;
    virtual HRESULT Speak(std::u16string_view text, int32_t flags, int32_t* streamNumber) = 0;
    virtual HRESULT WaitUntilDone(int32_t msTimeout, bool* done) = 0;
    virtual HRESULT GetVoices(std::u16string_view requiredAttributes, std::u16string_view optionalAttributes,
                              ISpeechObjectTokens** tokens) = 0;
};

// ---------------------------------------------------------------- object table
// Stand-in for the system's object runtime: classes are registered by id with
// a factory; running objects can be published under a class id.
using ClassFactory = std::function<HRESULT(const GUID& iid, void** out)>;

void CoRegisterClass(const GUID& clsid, ClassFactory factory);
void CoRevokeClass(const GUID& clsid);
HRESULT CoCreateInstance(const GUID& clsid, const GUID& iid, void** out);

HRESULT RegisterActiveObject(const GUID& clsid, IUnknown* object);
HRESULT RevokeActiveObject(const GUID& clsid);
HRESULT GetActiveObject(const GUID& clsid, IUnknown** out);

// ---------------------------------------------------------------- components
enum TConnectKind { ckRunningOrNew, ckNewInstance, ckRunningInstance };

// A server object reached through a component that connects on first use.
// While unconnected, every use tries again. Destroying the component drops its
// reference and its event subscription.
class TOleServer {
public:
    TOleServer(const GUID& clsid, const GUID& iid, const GUID* eventIid);
    virtual ~TOleServer();
    TOleServer(const TOleServer&) = delete;
    TOleServer& operator=(const TOleServer&) = delete;

    bool AutoConnect = false;
    TConnectKind ConnectKind = ckRunningOrNew;

    void Connect();     // raises EOleException when it cannot
    void Disconnect();  // no-op when not connected
    bool Connected() const { return static_cast<bool>(server_); }

protected:
    IUnknown* Server();  // connects when needed

private:
    GUID clsid_;
    GUID iid_;
    const GUID* eventIid_;
    ComPtr<IUnknown> server_;
    ComPtr<IConnectionPointContainer> events_;
    uint32_t eventCookie_ = 0;
};

class TSpVoice : public TOleServer {
public:
    TSpVoice();

    ISpeechVoice* DefaultInterface();

    int32_t EventInterests();
    void SetEventInterests(int32_t flags);
    ComPtr<ISpeechObjectTokens> GetVoices(std::u16string_view requiredAttributes,
                                          std::u16string_view optionalAttributes);
    ComPtr<ISpeechObjectToken> Voice();
    void SetVoice(ISpeechObjectToken* token);  // put by reference, by name
    ComPtr<ISpeechBaseStream> AudioOutputStream();
    void SetAudioOutputStream(ISpeechBaseStream* stream);  // put by reference, by name
    int32_t Rate();
    void SetRate(int32_t rate);
    int32_t Volume();
    void SetVolume(int32_t volume);
    int32_t SynchronousSpeakTimeout();
    void SetSynchronousSpeakTimeout(int32_t ms);
    int32_t Speak(std::u16string_view text, int32_t flags);
    bool WaitUntilDone(int32_t msTimeout);

private:
    void PutRefByName(std::u16string_view name, IUnknown* value);
};

class TSpFileStream : public TOleServer {
public:
    TSpFileStream();

    ISpeechFileStream* DefaultInterface();

    ComPtr<ISpeechAudioFormat> Format();
    void Open(std::u16string_view fileName, int32_t fileMode, bool doEvents);
    void Close();
};

}  // namespace SpeechLib
