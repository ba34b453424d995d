// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/fakes/FakeSpeech.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/AnsiText.h"

using namespace SpeechLib;

// Implements the fake voice, token, format and file stream objects together with the engine that
// registers them. An interface call typically adds an entry to the shared FakeSpeechLog, asks
// Check for an injected failure, validates its arguments and only then changes state. The engine's
// class factories capture the log, so voices and streams created through the object table record
// into the same place. That shared ownership also keeps the log alive while any fake still refers
// to it. Text is converted to UTF-8 here because log entries are narrow strings.
std::string FakeUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The bounds test comes before text[i + 1] is read, so a high surrogate at the very end
        // falls through to the replacement character.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half supplies ten bits above 0x10000. For D83D DE00 this is 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600, and the extra ++i skips the low half already used.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // The lead byte carries the top bits and each following byte six more: 0xE9 becomes C3
            // A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Only a joined surrogate pair gets here: 0x1F600 becomes F0 9F 98 80.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {
std::string Bool01(bool b) { return b ? "1" : "0"; }

// Folds ASCII letters only and leaves other characters alone, which is enough because the result
// is compared with plain ASCII names.
std::u16string Lower(std::u16string_view s) {
    std::u16string r(s);
    for (char16_t& c : r)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return r;
}
}  // namespace

// ------------------------------------------------------------------ the log
long FakeSpeechLog::IndexOf(std::string_view entry, size_t from) const {
    // A start at or past the end skips the loop and gives -1. ContainsInOrder depends on this
    // after matching the last entry.
    for (size_t i = from; i < calls.size(); ++i)
        if (calls[i] == entry) return static_cast<long>(i);
    return -1;
}

// Counts whole entries that are equal, not prefixes: "Rate" does not count "Rate=-4".
size_t FakeSpeechLog::CountOf(std::string_view entry) const {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), entry));
}

// Takes the earliest match for each entry, which leaves the most log for those that follow. An
// empty list is true.
bool FakeSpeechLog::ContainsInOrder(std::initializer_list<std::string_view> entries) const {
    size_t from = 0;
    for (std::string_view e : entries) {
        long at = IndexOf(e, from);
        if (at < 0) return false;
        // Moving past the match means a repeated entry needs its own call: with the log A, B, A,
        // the list A, A succeeds and B, B fails.
        from = static_cast<size_t>(at) + 1;
    }
    return true;
}

// substr stops at the end of a short entry, so an entry shorter than the prefix just compares
// unequal. An empty prefix returns the whole log.
std::vector<std::string> FakeSpeechLog::StartingWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (std::string_view(c).substr(0, prefix.size()) == prefix) out.push_back(c);
    return out;
}

std::string FakeSpeechLog::Dump() const {
    std::string out;
    for (const std::string& c : calls) out += c + "\n";
    return out;
}

// One failure is held per operation name, so a second Fail for the same name replaces the code,
// the text and the remaining count.
void FakeSpeechLog::Fail(std::string operation, HRESULT hr, std::u16string text, int times) {
    failures[std::move(operation)] = Failure{hr, std::move(text), times};
}

HRESULT FakeSpeechLog::Check(std::string_view operation) {
    auto it = failures.find(operation);
    if (it == failures.end()) return S_OK;
    // Copied because the entry may be erased on the next line while its text and code are still
    // needed.
    Failure failure = it->second;
    // With times 2, the first call leaves 1, the second reaches 0 and erases the entry, and the
    // third gets S_OK. A count that starts at 0 is never decremented, so that entry stays.
    if (it->second.remaining > 0 && --it->second.remaining == 0) failures.erase(it);
    if (!failure.text.empty()) SetErrorInfo(failure.text);
    return failure.hr;
}

// ------------------------------------------------------------------ formats
HRESULT FakeAudioFormat::get_Type(int32_t* out) {
    log_->Add("Format.Type");
    if (HRESULT hr = log_->Check("Format.get Type"); Failed(hr)) return hr;
    // The pointer is tested after Check, so an injected failure wins over E_POINTER and a counted
    // one is used up even by a call that passes null. The other getters keep this order.
    if (!out) return E_POINTER;
    *out = type;
    return S_OK;
}

HRESULT FakeAudioFormat::put_Type(int32_t value) {
    log_->Add("Format.Type=" + std::to_string(value));
    if (HRESULT hr = log_->Check("Format.put Type"); Failed(hr)) return hr;
    // Any value is accepted. FakeFileStream::Open later copies it into formatAtOpen.
    type = value;
    return S_OK;
}

// ------------------------------------------------------------------ tokens
HRESULT FakeToken::get_Id(std::u16string* out) {
    log_->Add("Token[" + Label() + "].Id");
    if (HRESULT hr = log_->Check("Token.get Id"); Failed(hr)) return hr;
    if (!out) return E_POINTER;
    *out = id;
    return S_OK;
}

HRESULT FakeToken::GetDescription(int32_t locale, std::u16string* out) {
    // The locale is only recorded; the description is the same for every locale.
    log_->Add("Token[" + Label() + "].GetDescription(" + std::to_string(locale) + ")");
    if (HRESULT hr = log_->Check("Token.GetDescription"); Failed(hr)) return hr;
    if (!out) return E_POINTER;
    *out = description;
    return S_OK;
}

HRESULT FakeTokens::get_Count(int32_t* out) {
    log_->Add("Tokens.Count");
    if (HRESULT hr = log_->Check("Tokens.get Count"); Failed(hr)) return hr;
    if (!out) return E_POINTER;
    *out = static_cast<int32_t>(tokens.size());
    return S_OK;
}

HRESULT FakeTokens::Item(int32_t index, ISpeechObjectToken** out) {
    log_->Add("Tokens.Item(" + std::to_string(index) + ")");
    if (HRESULT hr = log_->Check("Tokens.Item"); Failed(hr)) return hr;
    if (!out) return E_POINTER;
    *out = nullptr;
    // The negative test must precede the cast to size_t. With three tokens, indexes 0 to 2 are
    // valid, and for anything else the caller's pointer has already been set to null.
    if (index < 0 || static_cast<size_t>(index) >= tokens.size()) return SPERR_NO_MORE_ITEMS;
    // The temporary pointer takes a reference of its own and Detach passes it to the caller, so
    // the list's reference is untouched.
    ComPtr<ISpeechObjectToken> token(tokens[static_cast<size_t>(index)].Get());
    *out = token.Detach();
    return S_OK;
}

// ------------------------------------------------------------------ file streams
FakeFileStream::FakeFileStream(FakeSpeechLogPtr log)
    : number(++log->streamsCreated), format(MakeCom<FakeAudioFormat>(log)), log_(std::move(log)) {
    // The class declares log_ after number and format, so the parameter is moved from only once
    // both have used it; the body must go through log_. The list holds raw pointers and does not
    // keep the stream alive.
    log_->liveStreams.push_back(this);
}

// Removes the raw pointer from liveStreams, which would otherwise dangle and be followed by
// FakeSpeechEngine::Stream. log_ is still valid here because members are destroyed after the body.
FakeFileStream::~FakeFileStream() {
    log_->Add("Stream#" + std::to_string(number) + ".destroyed");
    auto& live = log_->liveStreams;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

HRESULT FakeFileStream::get_Format(ISpeechAudioFormat** out) {
    log_->Add("Stream#" + std::to_string(number) + ".Format");
    if (HRESULT hr = log_->Check("Stream.get Format"); Failed(hr)) return hr;
    if (!out) return E_POINTER;
    // Every call hands out the same format object, so a type set through it is what Open sees.
    ComPtr<ISpeechAudioFormat> copy(format.Get());
    *out = copy.Detach();
    return S_OK;
}

HRESULT FakeFileStream::Open(std::u16string_view name, int32_t mode, bool doEvents) {
    log_->Add("Stream#" + std::to_string(number) + ".Open(" + FakeUtf8(name) + "," + std::to_string(mode) + "," +
              Bool01(doEvents) + ")");
    if (HRESULT hr = log_->Check("Stream.Open"); Failed(hr)) return hr;
    if (isOpen) return E_UNEXPECTED;
    // Besides rejecting bad modes, this keeps the index into kModes within its four entries.
    if (mode < SSFMOpenForRead || mode > SSFMCreateForWrite) return E_INVALIDARG;
    if (log_->createFiles) {
        // Indexed directly by mode, so the order must follow the SSFM constants from
        // SSFMOpenForRead to SSFMCreateForWrite.
        static const char* const kModes[] = {"rb", "r+b", "w+b", "wb"};
        std::filesystem::path path{std::u16string(name)};
        std::FILE* file = std::fopen(path.c_str(), kModes[mode]);
        if (!file) {
            // errno is read straight after fopen, before another library call can change it.
            SetErrorInfo(platform::AnsiToWide(std::strerror(errno)));
            return E_FAIL;
        }
        std::fclose(file);
    }
    // State changes only after every check has passed, so a failed Open keeps the name, mode and
    // format of the last successful one.
    isOpen = true;
    fileName = std::u16string(name);
    fileMode = mode;
    // A snapshot: changing the format type after Open does not alter it.
    formatAtOpen = format->type;
    ++openCount;
    return S_OK;
}

HRESULT FakeFileStream::Close() {
    log_->Add("Stream#" + std::to_string(number) + ".Close");
    if (HRESULT hr = log_->Check("Stream.Close"); Failed(hr)) return hr;
    // Counts only closes that ended an open stream: Open, Close, Close gives 1. An injected
    // failure returns earlier and leaves the stream open.
    if (isOpen) ++closeCount;
    isOpen = false;
    return S_OK;
}

// ------------------------------------------------------------------ the voice
FakeVoice::FakeVoice(FakeSpeechLogPtr log) : log_(std::move(log)) {
    ++log_->voicesCreated;
    log_->liveVoices.push_back(this);
    ComPtr<FakeTokens> tokens = MakeTokens();
    // The voice keeps its own reference, so the token outlives this temporary list. With no
    // configured voices, voice stays null.
    if (!tokens->tokens.empty()) voice = ComPtr<ISpeechObjectToken>(tokens->tokens.front().Get());
}

// Keeps liveVoices free of dangling pointers, since FakeSpeechEngine::Voice returns its last
// element.
FakeVoice::~FakeVoice() {
    auto& live = log_->liveVoices;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Builds new token objects on each call from the descriptions configured at that moment. Two lists
// therefore never share tokens, so compare them by id or description, not by address.
ComPtr<FakeTokens> FakeVoice::MakeTokens() const {
    std::vector<ComPtr<FakeToken>> tokens;
    int n = 0;
    for (const std::u16string& d : log_->voiceDescriptions) {
        std::string id = "FakeVoices\\Voice" + std::to_string(++n);
        // The id is pure ASCII, so widening it char by char gives correct UTF-16.
        tokens.push_back(MakeCom<FakeToken>(log_, std::u16string(id.begin(), id.end()), d));
    }
    return MakeCom<FakeTokens>(log_, std::move(tokens));
}

std::string FakeVoice::LabelOf(IUnknown* object) const {
    if (!object) return "null";
    if (auto* token = dynamic_cast<FakeToken*>(object)) return token->Label();
    if (auto* stream = dynamic_cast<FakeFileStream*>(object)) return stream->Label();
    return "object";
}

std::u16string FakeVoice::VoiceDescription() const {
    // Reading the field directly adds no log entry and uses up no injected failure, so a test can
    // ask without disturbing what it measures.
    if (auto* token = dynamic_cast<FakeToken*>(voice.Get())) return token->description;
    std::u16string description;
    if (voice) voice->GetDescription(0, &description);
    return description;
}

std::vector<std::u16string> FakeVoice::SpokenTexts() const {
    std::vector<std::u16string> out;
    for (const Utterance& u : spoken) out.push_back(u.text);
    return out;
}

std::string FakeVoice::OutputLabel() const { return LabelOf(outputStream.Get()); }

HRESULT FakeVoice::GetIDsOfNames(std::u16string_view name, DISPID* id) {
    if (HRESULT hr = log_->Check("GetIDsOfNames"); Failed(hr)) return hr;
    if (!id) return E_POINTER;
    std::u16string lower = Lower(name);
    if (lower == u"voice") {
        *id = DISPID_SVVoice;
    } else if (lower == u"audiooutputstream") {
        *id = DISPID_SVAudioOutputStream;
    } else {
        return DISP_E_UNKNOWNNAME;
    }
    return S_OK;
}

HRESULT FakeVoice::Invoke(DISPID id, uint16_t flags, IUnknown* argument) {
    // An unknown id or other flags return before anything is logged, so such calls leave no trace
    // in the log.
    const char* name = id == DISPID_SVVoice ? "Voice" : id == DISPID_SVAudioOutputStream ? "AudioOutputStream" : nullptr;
    if (!name) return DISP_E_MEMBERNOTFOUND;
    if (flags != DISPATCH_PROPERTYPUTREF) return DISP_E_MEMBERNOTFOUND;  // only the puts by reference are late-bound
    log_->Add(std::string("putref ") + name + "=" + LabelOf(argument));
    if (HRESULT hr = log_->Check(std::string("putref ") + name); Failed(hr)) return hr;
    if (id == DISPID_SVVoice) {
        if (!argument) return E_INVALIDARG;
        ComPtr<ISpeechObjectToken> token;
        // As asks the object for the token interface. Anything else is refused and the current
        // voice stays as it was.
        if (Failed(ComPtr<IUnknown>(argument).As(&token))) return E_INVALIDARG;
        voice = std::move(token);
    } else {
        ComPtr<ISpeechBaseStream> stream;
        // Null skips the conversion and leaves stream empty, so the assignment below drops the old
        // output.
        if (argument && Failed(ComPtr<IUnknown>(argument).As(&stream))) return E_INVALIDARG;
        outputStream = std::move(stream);
    }
    return S_OK;
}

HRESULT FakeVoice::get_Voice(ISpeechObjectToken** out) {
    log_->Add("Voice");
    if (HRESULT hr = log_->Check("get Voice"); Failed(hr)) return hr;
    if (!out) return E_POINTER;
    // Without a current voice this succeeds and returns null.
    ComPtr<ISpeechObjectToken> copy = voice;
    *out = copy.Detach();
    return S_OK;
}

HRESULT FakeVoice::get_AudioOutputStream(ISpeechBaseStream** out) {
    log_->Add("AudioOutputStream");
    if (HRESULT hr = log_->Check("get AudioOutputStream"); Failed(hr)) return hr;
    if (!out) return E_POINTER;
    ComPtr<ISpeechBaseStream> copy = outputStream;
    *out = copy.Detach();
    return S_OK;
}

namespace {
// The plain integer properties share their shape: log, injected failure,
// range check, store.
HRESULT GetInt(FakeSpeechLog& log, const char* name, int32_t value, int32_t* out) {
    log.Add(name);
    // One name serves both uses: "Rate" is logged as it stands and looked up as "get Rate".
    if (HRESULT hr = log.Check(std::string("get ") + name); Failed(hr)) return hr;
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
}

HRESULT PutInt(FakeSpeechLog& log, const char* name, int32_t value, int32_t low, int32_t high, int32_t* field) {
    log.Add(std::string(name) + "=" + std::to_string(value));
    if (HRESULT hr = log.Check(std::string("put ") + name); Failed(hr)) return hr;
    // Both limits are inclusive: for Rate, 10 is stored and 11 is refused. A refused value is
    // already in the log but leaves the field unchanged.
    if (value < low || value > high) return E_INVALIDARG;
    *field = value;
    return S_OK;
}

// As the upper limit this excludes nothing, because no int32_t is larger.
constexpr int32_t kAny = INT32_MAX;
}  // namespace

HRESULT FakeVoice::get_Rate(int32_t* out) { return GetInt(*log_, "Rate", rate, out); }
HRESULT FakeVoice::put_Rate(int32_t value) { return PutInt(*log_, "Rate", value, -10, 10, &rate); }
HRESULT FakeVoice::get_Volume(int32_t* out) { return GetInt(*log_, "Volume", volume, out); }
HRESULT FakeVoice::put_Volume(int32_t value) { return PutInt(*log_, "Volume", value, 0, 100, &volume); }
HRESULT FakeVoice::get_EventInterests(int32_t* out) { return GetInt(*log_, "EventInterests", eventInterests, out); }
HRESULT FakeVoice::put_EventInterests(int32_t value) {
    return PutInt(*log_, "EventInterests", value, INT32_MIN, kAny, &eventInterests);
}
HRESULT FakeVoice::get_SynchronousSpeakTimeout(int32_t* out) {
    return GetInt(*log_, "SynchronousSpeakTimeout", synchronousSpeakTimeout, out);
}
HRESULT FakeVoice::put_SynchronousSpeakTimeout(int32_t value) {
    return PutInt(*log_, "SynchronousSpeakTimeout", value, 0, kAny, &synchronousSpeakTimeout);
}

HRESULT FakeVoice::Speak(std::u16string_view text, int32_t flags, int32_t* streamNumber) {
    log_->Add("Speak(" + FakeUtf8(text) + "," + std::to_string(flags) + ")");
    if (HRESULT hr = log_->Check("Speak"); Failed(hr)) return hr;
    if (auto* stream = dynamic_cast<FakeFileStream*>(outputStream.Get())) {
        // Tested before the stream-specific failure, so a closed stream does not use up a counted
        // "Speak into a stream". A null output skips both tests.
        if (!stream->isOpen) return SPERR_STREAM_CLOSED;
        if (HRESULT hr = log_->Check("Speak into a stream"); Failed(hr)) return hr;
    }
    // The label is stored as text, so the record stays right after the output is replaced or
    // destroyed.
    spoken.push_back(Utterance{std::u16string(text), flags, OutputLabel()});
    if (streamNumber) *streamNumber = nextStreamNumber_++;
    return S_OK;
}

HRESULT FakeVoice::WaitUntilDone(int32_t msTimeout, bool* done) {
    log_->Add("WaitUntilDone(" + std::to_string(msTimeout) + ")");
    if (HRESULT hr = log_->Check("WaitUntilDone"); Failed(hr)) return hr;
    if (!done) return E_POINTER;
    // Nothing really waits: the timeout is recorded and the configured result is returned at once.
    waitTimeouts.push_back(msTimeout);
    *done = log_->waitUntilDoneResult;
    return S_OK;
}

HRESULT FakeVoice::GetVoices(std::u16string_view required, std::u16string_view optional,
                             ISpeechObjectTokens** out) {
    log_->Add("GetVoices(" + FakeUtf8(required) + "," + FakeUtf8(optional) + ")");
    if (HRESULT hr = log_->Check("GetVoices"); Failed(hr)) return hr;
    // The returned interface pointer takes a second reference before the temporary from MakeTokens
    // releases its own, so the caller ends up as sole owner of the new list.
    if (!out) return E_POINTER;
    *out = ComPtr<ISpeechObjectTokens>(MakeTokens().Get()).Detach();
    return S_OK;
}

HRESULT FakeVoice::Advise(const GUID& eventIid, IUnknown* sink, uint32_t* cookie) {
    if (HRESULT hr = log_->Check("Advise"); Failed(hr)) return hr;
    if (!sink || !cookie) return E_POINTER;
    if (!(eventIid == DIID__ISpeechVoiceEvents)) return CONNECT_E_NOCONNECTION;
    ++adviseCount;
    *cookie = nextCookie_++;
    // Holds a reference to the sink until Unadvise or the end of the voice. Cookies start at 1 and
    // increase, so a removed one is not handed out again.
    sinks[*cookie] = ComPtr<IUnknown>(sink);
    return S_OK;
}

HRESULT FakeVoice::Unadvise(uint32_t cookie) {
    if (HRESULT hr = log_->Check("Unadvise"); Failed(hr)) return hr;
    auto it = sinks.find(cookie);
    // An unknown or already removed cookie fails without being counted.
    if (it == sinks.end()) return CONNECT_E_NOCONNECTION;
    ++unadviseCount;
    sinks.erase(it);
    return S_OK;
}

// ------------------------------------------------------------------ the engine
namespace {
// The lambda holds its own share of the log, so a registered factory does not depend on the engine
// object. operation is kept as a bare pointer and must outlive the factory, which string literals
// do.
template <class Object>
ClassFactory FactoryFor(FakeSpeechLogPtr log, const char* operation) {
    return [log, operation](const GUID& iid, void** out) -> HRESULT {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Checked before construction, so a failed creation leaves the created counters unchanged.
        if (HRESULT hr = log->Check(operation); Failed(hr)) return hr;
        auto object = MakeCom<Object>(log);
        // QueryInterface gives the caller its reference and the local one goes on return. If the
        // interface is not supported, the object is destroyed here.
        return object->QueryInterface(iid, out);
    };
}
}  // namespace

namespace {
// Engines that live, oldest first; the newest is the one in the table. Tests
// often replace a fixture's engine (`engine = std::make_unique<...>()`), which
// makes the new one before the old one goes: the old one must then leave the
// table to the new one instead of revoking the classes under it.
std::vector<FakeSpeechEngine*>& LiveEngines() {
    static std::vector<FakeSpeechEngine*> engines;
    return engines;
}
}  // namespace

// Also run for an older engine when a newer one goes, so it must work when both classes are
// already registered.
void FakeSpeechEngine::Install() const {
    CoRegisterClass(CLASS_SpVoice, FactoryFor<FakeVoice>(log_, "CreateVoice"));
    CoRegisterClass(CLASS_SpFileStream, FactoryFor<FakeFileStream>(log_, "CreateFileStream"));
}

FakeSpeechEngine::FakeSpeechEngine(std::vector<std::u16string> voices) : log_(std::make_shared<FakeSpeechLog>()) {
    // The voices are set before Install, because a FakeVoice picks its first token from them in
    // its constructor.
    log_->voiceDescriptions = std::move(voices);
    LiveEngines().push_back(this);
    Install();
}

FakeSpeechEngine::~FakeSpeechEngine() {
    auto& engines = LiveEngines();
    // Must be worked out before the erase, which changes what back() is. With engines A then B,
    // destroying A finds B at the back and leaves the table alone; destroying B first puts A back.
    const bool installed = !engines.empty() && engines.back() == this;
    engines.erase(std::remove(engines.begin(), engines.end(), this), engines.end());
    if (!installed) return;
    if (!engines.empty()) {
        engines.back()->Install();
    } else {
        CoRevokeClass(CLASS_SpVoice);
        CoRevokeClass(CLASS_SpFileStream);
    }
}

// Numbers come from a counter that only grows, so an old number cannot find a newer stream.
FakeFileStream* FakeSpeechEngine::Stream(int number) const {
    for (FakeFileStream* s : log_->liveStreams)
        if (s->number == number) return s;
    return nullptr;
}
