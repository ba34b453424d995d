// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The components (TOleServer, TSpVoice, TSpFileStream) of the speech-object
// layer. The object table lives in ObjectTable.cpp, error reporting in
// ComBase.cpp.
#include "speech/SpeechLib_TLB.h"

namespace SpeechLib {

// ------------------------------------------------------------------ components
namespace {
// What we subscribe with: the program handles none of the voice's events, but
// the voice only queues them (and so only finishes its bookkeeping) for a
// listener, so we give it one that accepts everything and does nothing.
class TEventSink final : public ComObject<IUnknown> {};

// A failure we deliberately ignore must not leave its description behind for
// an unrelated check later on.
void Ignore(HRESULT hr) {
    if (Failed(hr)) ClearErrorInfo();
}
}  // namespace

TOleServer::TOleServer(const GUID& clsid, const GUID& iid, const GUID* eventIid)
    : clsid_(clsid), iid_(iid), eventIid_(eventIid) {}

TOleServer::~TOleServer() {
    try {
        Disconnect();
    } catch (...) {
        // A component goes away quietly; the object is released either way.
    }
}

void TOleServer::Connect() {
    if (server_) return;

    // Nothing is stored until every step has worked, so a failed connection
    // leaves the component unconnected and the next use tries afresh.
    ComPtr<IUnknown> server;
    bool attached = false;
    if (ConnectKind == ckRunningOrNew || ConnectKind == ckRunningInstance) {
        ComPtr<IUnknown> running;
        HRESULT hr = GetActiveObject(clsid_, running.Put());
        if (Succeeded(hr) && running) {
            OleCheck(running->QueryInterface(iid_, reinterpret_cast<void**>(server.Put())));
            attached = true;
        } else if (ConnectKind == ckRunningInstance) {
            OleCheck(Failed(hr) ? hr : E_POINTER);
        } else {
            Ignore(hr);  // no running object: make one below
        }
    }
    if (!attached) OleCheck(CoCreateInstance(clsid_, iid_, reinterpret_cast<void**>(server.Put())));
    if (!server) OleCheck(E_POINTER);  // a factory that says yes but hands back nothing

    ComPtr<IConnectionPointContainer> events;
    uint32_t cookie = 0;
    if (eventIid_) {
        HRESULT hr = server->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(events.Put()));
        if (Succeeded(hr) && events) {
            ComPtr<IUnknown> sink(new TEventSink);
            OleCheck(events->Advise(*eventIid_, sink.Get(), &cookie));
        } else {
            Ignore(hr);  // an object without events is still a good server
            events = nullptr;
        }
    }

    server_ = std::move(server);
    events_ = std::move(events);
    eventCookie_ = cookie;
}

void TOleServer::Disconnect() {
    if (events_) {
        Ignore(events_->Unadvise(eventCookie_));
        events_ = nullptr;
        eventCookie_ = 0;
    }
    server_ = nullptr;
}

IUnknown* TOleServer::Server() {
    Connect();
    return server_.Get();
}

// The pointer kept by TOleServer is the one the object handed out for the
// component's own interface id, so it can be turned back into that interface.
TSpVoice::TSpVoice() : TOleServer(CLASS_SpVoice, IID_ISpeechVoice, &DIID__ISpeechVoiceEvents) {}

ISpeechVoice* TSpVoice::DefaultInterface() { return static_cast<ISpeechVoice*>(Server()); }

int32_t TSpVoice::EventInterests() {
    int32_t flags = 0;
    OleCheck(DefaultInterface()->get_EventInterests(&flags));
    return flags;
}

void TSpVoice::SetEventInterests(int32_t flags) { OleCheck(DefaultInterface()->put_EventInterests(flags)); }

ComPtr<ISpeechObjectTokens> TSpVoice::GetVoices(std::u16string_view requiredAttributes,
                                                std::u16string_view optionalAttributes) {
    ComPtr<ISpeechObjectTokens> tokens;
    OleCheck(DefaultInterface()->GetVoices(requiredAttributes, optionalAttributes, tokens.Put()));
    return tokens;
}

ComPtr<ISpeechObjectToken> TSpVoice::Voice() {
    ComPtr<ISpeechObjectToken> token;
    OleCheck(DefaultInterface()->get_Voice(token.Put()));
    return token;
}

void TSpVoice::SetVoice(ISpeechObjectToken* token) { PutRefByName(u"Voice", token); }

ComPtr<ISpeechBaseStream> TSpVoice::AudioOutputStream() {
    ComPtr<ISpeechBaseStream> stream;
    OleCheck(DefaultInterface()->get_AudioOutputStream(stream.Put()));
    return stream;
}

void TSpVoice::SetAudioOutputStream(ISpeechBaseStream* stream) { PutRefByName(u"AudioOutputStream", stream); }

int32_t TSpVoice::Rate() {
    int32_t rate = 0;
    OleCheck(DefaultInterface()->get_Rate(&rate));
    return rate;
}

void TSpVoice::SetRate(int32_t rate) { OleCheck(DefaultInterface()->put_Rate(rate)); }

int32_t TSpVoice::Volume() {
    int32_t volume = 0;
    OleCheck(DefaultInterface()->get_Volume(&volume));
    return volume;
}

void TSpVoice::SetVolume(int32_t volume) { OleCheck(DefaultInterface()->put_Volume(volume)); }

int32_t TSpVoice::SynchronousSpeakTimeout() {
    int32_t ms = 0;
    OleCheck(DefaultInterface()->get_SynchronousSpeakTimeout(&ms));
    return ms;
}

void TSpVoice::SetSynchronousSpeakTimeout(int32_t ms) {
    OleCheck(DefaultInterface()->put_SynchronousSpeakTimeout(ms));
}

int32_t TSpVoice::Speak(std::u16string_view text, int32_t flags) {
    int32_t streamNumber = 0;
    OleCheck(DefaultInterface()->Speak(text, flags, &streamNumber));
    return streamNumber;
}

bool TSpVoice::WaitUntilDone(int32_t msTimeout) {
    bool done = false;
    OleCheck(DefaultInterface()->WaitUntilDone(msTimeout, &done));
    return done;
}

// Object-valued properties are put by reference through late binding, the way
// the automation objects expect them; looking the name up each time keeps us
// independent of the numbering an engine chooses.
void TSpVoice::PutRefByName(std::u16string_view name, IUnknown* value) {
    ComPtr<IDispatch> dispatch;
    OleCheck(ComPtr<IUnknown>(Server()).As(&dispatch));
    DISPID id = 0;
    OleCheck(dispatch->GetIDsOfNames(name, &id));
    OleCheck(dispatch->Invoke(id, DISPATCH_PROPERTYPUTREF, value));
}

TSpFileStream::TSpFileStream() : TOleServer(CLASS_SpFileStream, IID_ISpeechFileStream, nullptr) {}

ISpeechFileStream* TSpFileStream::DefaultInterface() { return static_cast<ISpeechFileStream*>(Server()); }

ComPtr<ISpeechAudioFormat> TSpFileStream::Format() {
    ComPtr<ISpeechAudioFormat> format;
    OleCheck(DefaultInterface()->get_Format(format.Put()));
    return format;
}

void TSpFileStream::Open(std::u16string_view fileName, int32_t fileMode, bool doEvents) {
    OleCheck(DefaultInterface()->Open(fileName, fileMode, doEvents));
}

void TSpFileStream::Close() { OleCheck(DefaultInterface()->Close()); }

}  // namespace SpeechLib
