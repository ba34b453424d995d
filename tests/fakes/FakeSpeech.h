// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recording stand-in for the speech engine, for tests of anything that
// talks through TSpVoice / TSpFileStream.
//
// Usage:
//
//     FakeSpeechEngine engine;                 // voices "Voice A", "Voice B", "Voice C"
//     engine.Fail("Speak", SpeechLib::SPERR_AUDIO_ERROR, u"Connection refused");
//     ... run the code under test (it creates TSpVoice / TSpFileStream) ...
//     EXPECT_TRUE(engine.Log().ContainsInOrder({"putref Voice=Voice B", "Speak(bakotu,0)"}));
//     EXPECT_EQ(engine.Voice()->rate, -4);
//
// While a FakeSpeechEngine lives, CLASS_SpVoice and CLASS_SpFileStream are
// registered in the object table and create FakeVoice / FakeFileStream
// objects. All of them share one FakeSpeechLog (calls, failures, settings);
// objects may outlive the engine and keep working, but no new ones can be
// created once it is gone. Engines may overlap (as when a test replaces the
// one its fixture made): the newest living engine is the one installed, and
// when it goes the one before it is installed again.
//
// CALL LOG FORMAT (FakeSpeechLog::calls, in call order, text as UTF-8)
//   Every call is logged before it is carried out, so a call that fails is
//   in the log too. Arguments are separated by "," with no spaces; booleans
//   are 0/1; strings are written as they were given (no quotes); an object
//   argument is written by its label (see below).
//
//   The voice (no prefix):
//     "EventInterests=33790"            put  EventInterests
//     "EventInterests"                  get  EventInterests   (likewise Rate,
//     "Rate=-4" / "Rate"                      Volume, SynchronousSpeakTimeout,
//     "Volume=100" / "Volume"                 Voice, AudioOutputStream)
//     "SynchronousSpeakTimeout=1000"
//     "Voice" / "AudioOutputStream"     gets of the object-valued properties
//     "putref Voice=Voice B"            put by reference (through Invoke)
//     "putref AudioOutputStream=stream#1"
//     "Speak(<text>,<flags>)"           e.g. "Speak(bakotu,0)"
//     "WaitUntilDone(3000)"
//     "GetVoices(<required>,<optional>)" e.g. "GetVoices(,)"
//   GetIDsOfNames, QueryInterface, Advise/Unadvise, AddRef/Release and object
//   creation are not logged (see the counters and FakeVoice's sinks instead).
//
//   Token lists and tokens:
//     "Tokens.Count", "Tokens.Item(1)"
//     "Token[Voice B].GetDescription(0)", "Token[Voice B].Id"
//   File streams (numbered from 1 in creation order, per engine):
//     "Stream#1.Format", "Stream#1.Open(<file name>,<mode>,<doEvents>)",
//     "Stream#1.Close", "Stream#1.destroyed" (when its last reference goes)
//   Audio formats:
//     "Format.Type=14" (put), "Format.Type" (get)
//
//   Object labels: a token is its description ("Voice B"), a fake file stream
//   "stream#N" (lower case), a null reference "null", any other object "object".
//
// FAILURE INJECTION
//   engine.Fail(operation, hr, text, times) makes the named operation return
//   hr, leaving `text` (if not empty) as the error description, so OleCheck
//   reports it. times == 0: every call until ClearFailures(); times == n: the
//   next n calls only. The call is still logged. An operation is named after
//   the interface member: a property read get_X is "get X", a write put_X is
//   "put X", a method is its name, and the two by-reference puts are
//   "putref Voice" / "putref AudioOutputStream". Members of objects other than
//   the voice carry their kind in front ("Tokens.", "Token.", "Stream.",
//   "Format."), the same for every object of that kind:
//     voice:   "Speak" "WaitUntilDone" "GetVoices" "GetIDsOfNames"
//              "Speak into a stream" (only while bound to an open fake
//              stream: a file that cannot take the speech)
//              "Advise" "Unadvise" "putref Voice" "putref AudioOutputStream"
//              "get Voice" "get AudioOutputStream"
//              "get X" / "put X" for X in EventInterests, Rate, Volume,
//              SynchronousSpeakTimeout
//     tokens:  "Tokens.get Count" "Tokens.Item" "Token.get Id" "Token.GetDescription"
//     streams: "Stream.get Format" "Stream.Open" "Stream.Close"
//     formats: "Format.get Type" "Format.put Type"
//     creation (the factory fails, so the component cannot connect):
//              "CreateVoice" "CreateFileStream"
//
// BUILT-IN BEHAVIOUR (what the real engine also refuses)
//   Rate outside -10..10, Volume outside 0..100, a negative
//   SynchronousSpeakTimeout: E_INVALIDARG. Tokens.Item out of range:
//   SPERR_NO_MORE_ITEMS. Speak while the output is a fake file stream that is
//   not open: SPERR_STREAM_CLOSED. Opening a stream that is open: E_UNEXPECTED.
//   Closing a closed stream succeeds. putref Voice with null: E_INVALIDARG;
//   putref AudioOutputStream with null means "the default audio output".
//   GetVoices ignores its attributes and lists every configured voice.
//   A new voice starts with the first configured voice, rate 0, volume 100,
//   no event interests, a synchronous-speak timeout of 10000 ms and the
//   default audio output (AudioOutputStream reads back as null).
//
// FILES
//   By default a fake stream touches no file. With SetCreateFiles(true),
//   Open creates (or empties) the file for modes SSFMCreate and
//   SSFMCreateForWrite and requires it to exist for the others; a file that
//   cannot be made fails Open with E_FAIL and the system's reason (strerror)
//   as the error description. The file is closed again at once; nothing is
//   ever written to it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "speech/SpeechLib_TLB.h"

class FakeVoice;
class FakeFileStream;

// UTF-16 to UTF-8, as the log writes text.
std::string FakeUtf8(std::u16string_view text);

// State shared by every fake object of one engine.
struct FakeSpeechLog {
    // ---- the call log
    std::vector<std::string> calls;

    void Add(std::string entry) { calls.push_back(std::move(entry)); }
    void Clear() { calls.clear(); }
    bool Contains(std::string_view entry) const { return IndexOf(entry) >= 0; }
    // Position of the first entry equal to `entry` at or after `from`, or -1.
    long IndexOf(std::string_view entry, size_t from = 0) const;
    size_t CountOf(std::string_view entry) const;
    // True when the entries occur in this order (others may come between).
    bool ContainsInOrder(std::initializer_list<std::string_view> entries) const;
    // Entries starting with `prefix`, in order (e.g. "Speak(" or "Stream#2.").
    std::vector<std::string> StartingWith(std::string_view prefix) const;
    // The whole log, one entry per line: for test failure messages.
    std::string Dump() const;

    // ---- failure injection (see the header comment for operation names)
    struct Failure {
        SpeechLib::HRESULT hr;
        std::u16string text;
        int remaining;  // 0: until cleared
    };
    std::map<std::string, Failure, std::less<>> failures;

    void Fail(std::string operation, SpeechLib::HRESULT hr, std::u16string text = {}, int times = 0);
    void ClearFailures() { failures.clear(); }
    // Used by the fakes: S_OK, or the injected failure (its text left as the
    // error description).
    SpeechLib::HRESULT Check(std::string_view operation);

    // ---- settings read by the fakes when they are called
    std::vector<std::u16string> voiceDescriptions;
    bool createFiles = false;
    bool waitUntilDoneResult = true;

    // ---- objects (kept up to date by the fakes themselves)
    std::vector<FakeVoice*> liveVoices;        // in creation order
    std::vector<FakeFileStream*> liveStreams;  // in creation order
    int voicesCreated = 0;
    int streamsCreated = 0;
};

using FakeSpeechLogPtr = std::shared_ptr<FakeSpeechLog>;

class FakeAudioFormat : public SpeechLib::ComObject<SpeechLib::ISpeechAudioFormat> {
public:
    explicit FakeAudioFormat(FakeSpeechLogPtr log, int32_t type = SpeechLib::SAFTNoAssignedFormat)
        : log_(std::move(log)), type(type) {}

    SpeechLib::HRESULT get_Type(int32_t* type) override;
    SpeechLib::HRESULT put_Type(int32_t type) override;

private:
    FakeSpeechLogPtr log_;

public:
    int32_t type;
};

class FakeToken : public SpeechLib::ComObject<SpeechLib::ISpeechObjectToken> {
public:
    FakeToken(FakeSpeechLogPtr log, std::u16string id, std::u16string description)
        : log_(std::move(log)), id(std::move(id)), description(std::move(description)) {}

    SpeechLib::HRESULT get_Id(std::u16string* id) override;
    SpeechLib::HRESULT GetDescription(int32_t locale, std::u16string* description) override;

    std::string Label() const { return FakeUtf8(description); }

private:
    FakeSpeechLogPtr log_;

public:
    const std::u16string id;           // "FakeVoices\Voice<n>", n from 1
    const std::u16string description;  // what GetDescription answers
};

class FakeTokens : public SpeechLib::ComObject<SpeechLib::ISpeechObjectTokens> {
public:
    FakeTokens(FakeSpeechLogPtr log, std::vector<SpeechLib::ComPtr<FakeToken>> tokens)
        : log_(std::move(log)), tokens(std::move(tokens)) {}

    SpeechLib::HRESULT get_Count(int32_t* count) override;
    SpeechLib::HRESULT Item(int32_t index, SpeechLib::ISpeechObjectToken** token) override;  // from 0

private:
    FakeSpeechLogPtr log_;

public:
    const std::vector<SpeechLib::ComPtr<FakeToken>> tokens;
};

class FakeFileStream : public SpeechLib::ComObject<SpeechLib::ISpeechFileStream> {
public:
    explicit FakeFileStream(FakeSpeechLogPtr log);

    SpeechLib::HRESULT get_Format(SpeechLib::ISpeechAudioFormat** format) override;
    SpeechLib::HRESULT Open(std::u16string_view fileName, int32_t fileMode, bool doEvents) override;
    SpeechLib::HRESULT Close() override;

    std::string Label() const { return "stream#" + std::to_string(number); }

    const int number;                 // 1, 2, ... in creation order
    bool isOpen = false;
    std::u16string fileName;          // of the last successful Open
    int32_t fileMode = -1;            // of the last successful Open
    int32_t formatAtOpen = SpeechLib::SAFTNoAssignedFormat;  // format type when last opened
    int openCount = 0;
    int closeCount = 0;
    SpeechLib::ComPtr<FakeAudioFormat> format;  // the stream's one format object

protected:
    ~FakeFileStream() override;

private:
    void Install() const;

    FakeSpeechLogPtr log_;
};

class FakeVoice : public SpeechLib::ComObject<SpeechLib::ISpeechVoice, SpeechLib::IConnectionPointContainer> {
public:
    explicit FakeVoice(FakeSpeechLogPtr log);

    // IDispatch: "Voice" and "AudioOutputStream" (any letter case), put by
    // reference only.
    SpeechLib::HRESULT GetIDsOfNames(std::u16string_view name, SpeechLib::DISPID* id) override;
    SpeechLib::HRESULT Invoke(SpeechLib::DISPID id, uint16_t flags, SpeechLib::IUnknown* argument) override;
    // ISpeechVoice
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
    // IConnectionPointContainer: only DIID__ISpeechVoiceEvents can be advised.
    SpeechLib::HRESULT Advise(const SpeechLib::GUID& eventIid, SpeechLib::IUnknown* sink, uint32_t* cookie) override;
    SpeechLib::HRESULT Unadvise(uint32_t cookie) override;

    // The voice's IUnknown (for tables and comparisons).
    SpeechLib::IUnknown* Unknown() { return static_cast<SpeechLib::ISpeechVoice*>(this); }

    // Description of the current voice token, empty when there is none.
    std::u16string VoiceDescription() const;
    // Texts spoken so far, in order.
    std::vector<std::u16string> SpokenTexts() const;
    // Label of the current output ("stream#N", "null" for the default output).
    std::string OutputLabel() const;

    struct Utterance {
        std::u16string text;
        int32_t flags;
        std::string output;  // label of the output it went to
    };

    SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken> voice;
    SpeechLib::ComPtr<SpeechLib::ISpeechBaseStream> outputStream;  // null: default output
    int32_t rate = 0;
    int32_t volume = 100;
    int32_t eventInterests = 0;
    int32_t synchronousSpeakTimeout = 10000;
    std::vector<int32_t> waitTimeouts;  // WaitUntilDone arguments, in order
    std::vector<Utterance> spoken;
    std::map<uint32_t, SpeechLib::ComPtr<SpeechLib::IUnknown>> sinks;  // by cookie
    int adviseCount = 0;
    int unadviseCount = 0;

protected:
    ~FakeVoice() override;

private:
    SpeechLib::ComPtr<FakeTokens> MakeTokens() const;
    std::string LabelOf(SpeechLib::IUnknown* object) const;

    FakeSpeechLogPtr log_;
    uint32_t nextCookie_ = 1;
    int32_t nextStreamNumber_ = 1;
};

// Installs the fake in the object table for as long as it lives.
class FakeSpeechEngine {
public:
    static std::vector<std::u16string> DefaultVoices() { return {u"Voice A", u"Voice B", u"Voice C"}; }

    explicit FakeSpeechEngine(std::vector<std::u16string> voices = DefaultVoices());
    ~FakeSpeechEngine();  // revokes both classes (or hands them back to an older engine)
    FakeSpeechEngine(const FakeSpeechEngine&) = delete;
    FakeSpeechEngine& operator=(const FakeSpeechEngine&) = delete;

    FakeSpeechLog& Log() { return *log_; }
    const std::vector<std::string>& Calls() const { return log_->calls; }
    FakeSpeechLogPtr SharedLog() const { return log_; }

    void Fail(std::string operation, SpeechLib::HRESULT hr, std::u16string text = {}, int times = 0) {
        log_->Fail(std::move(operation), hr, std::move(text), times);
    }
    void ClearFailures() { log_->ClearFailures(); }

    // Voices listed by GetVoices from now on (existing voices keep their token).
    void SetVoices(std::vector<std::u16string> voices) { log_->voiceDescriptions = std::move(voices); }
    void SetCreateFiles(bool on) { log_->createFiles = on; }
    void SetWaitUntilDoneResult(bool done) { log_->waitUntilDoneResult = done; }

    // The newest voice still alive, or nullptr.
    FakeVoice* Voice() const { return log_->liveVoices.empty() ? nullptr : log_->liveVoices.back(); }
    // The live stream with this number, or nullptr (also once it is destroyed).
    FakeFileStream* Stream(int number) const;
    int VoicesCreated() const { return log_->voicesCreated; }
    int StreamsCreated() const { return log_->streamsCreated; }
    size_t LiveVoices() const { return log_->liveVoices.size(); }
    size_t LiveStreams() const { return log_->liveStreams.size(); }

private:
    void Install() const;

    FakeSpeechLogPtr log_;
};
