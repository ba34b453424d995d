// Speech objects: the voice, the file stream, voice tokens and the audio
// format, reached through counted references and a small object table keyed
// by class id. Components (TSpVoice, TSpFileStream) connect on first use and
// turn failed calls into exceptions carrying the engine's text.
//
// The shape follows the speech automation objects this program was written
// for: every member returns a status code (negative means failure), and an
// object that fails may leave a readable description with SetErrorInfo.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Exceptions.h"

namespace SpeechLib {

// ---------------------------------------------------------------- status codes
using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
constexpr HRESULT MK_E_UNAVAILABLE = static_cast<HRESULT>(0x800401E3);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006);
constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200);
constexpr HRESULT SPERR_UNINITIALIZED = static_cast<HRESULT>(0x80045001);
constexpr HRESULT SPERR_AUDIO_ERROR = static_cast<HRESULT>(0x80045031);   // stand-in code
constexpr HRESULT SPERR_STREAM_CLOSED = static_cast<HRESULT>(0x80045024);
constexpr HRESULT SPERR_NO_MORE_ITEMS = static_cast<HRESULT>(0x80045039);

constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool Failed(HRESULT hr) { return hr < 0; }

// ------------------------------------------------------------------ identifiers
struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];

    friend constexpr bool operator==(const GUID& a, const GUID& b) {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i]) return false;
        return true;
    }
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
std::string GuidToString(const GUID& id);

inline constexpr GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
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
constexpr int32_t SAFTDefault = -1;
constexpr int32_t SAFTNoAssignedFormat = 0;
constexpr int32_t SAFT8kHz8BitMono = 4;
constexpr int32_t SAFT12kHz16BitMono = 14;
constexpr int32_t SAFT48kHz16BitStereo = 39;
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
// Every interface names its own id and answers whether a requested id is it or
// one of its bases, so ComObject can answer QueryInterface without a table.
struct IUnknown {
    static constexpr const GUID& iid = IID_IUnknown;
    static bool Is(const GUID& id) { return id == IID_IUnknown; }

    virtual HRESULT QueryInterface(const GUID& id, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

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

// ------------------------------------------------------------ counted references
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    explicit ComPtr(T* p) : p_(p) {
        if (p_) p_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(const ComPtr& other) {
        ComPtr(other).Swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).Swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    // Takes over a reference the caller already owns (no AddRef).
    static ComPtr Adopt(T* p) {
        ComPtr r;
        r.p_ = p;
        return r;
    }

    void Reset() {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }
    void Swap(ComPtr& other) noexcept { std::swap(p_, other.p_); }
    T* Detach() { return std::exchange(p_, nullptr); }
    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For out-parameters: drops what is held, then hands out the slot.
    T** Put() {
        Reset();
        return &p_;
    }

    // QueryInterface into another counted reference.
    template <class U>
    HRESULT As(ComPtr<U>* out) const {
        if (!p_) return E_POINTER;
        return p_->QueryInterface(U::iid, reinterpret_cast<void**>(out->Put()));
    }

private:
    T* p_ = nullptr;
};

// Reference counting and QueryInterface for a class implementing Interfaces.
// The first interface answers for IUnknown.
template <class... Interfaces>
class ComObject : public Interfaces... {
public:
    uint32_t AddRef() override { return ++refs_; }
    uint32_t Release() override {
        uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT QueryInterface(const GUID& id, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        (void)((Interfaces::Is(id) ? (*out = static_cast<Interfaces*>(this), true) : false) || ...);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    std::atomic<uint32_t> refs_{0};
};

// Makes a new object held by one counted reference.
template <class T, class... Args>
ComPtr<T> MakeCom(Args&&... args) {
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

// ---------------------------------------------------------------- error info
// An object that fails may leave a description for its caller; the next
// failure check takes it (and clears it).
void SetErrorInfo(std::u16string description);
bool TakeErrorInfo(std::u16string* description);
void ClearErrorInfo();

// Text the system has for a status code, empty when it has none.
std::u16string SystemErrorText(HRESULT hr);

// Raised for any failed speech call; the message is 8-bit text.
class EOleException : public platform::Exception {
public:
    EOleException(const std::string& message, HRESULT code) : platform::Exception(message), code_(code) {}
    HRESULT ErrorCode() const { return code_; }

private:
    HRESULT code_;
};

// Throws EOleException for a failed status: the description the object left,
// else the system's text for the code, else "OLE error %.8x".
void OleCheck(HRESULT hr);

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
