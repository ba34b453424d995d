// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The voice object (speech/engine/Voice, Prosody): its settings and how they
// are checked, the names and ids it answers by, the tokens and streams it
// takes, its events, and a voice espeak-ng does not have. It speaks into file
// streams only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/espeak/Espeak.h"
#include "speech/engine/espeak/EspeakProsody.h"
#include "speech/engine/Voice.h"
#include "speech/engine/VoiceToken.h"
#include "tests/support/EngineObjects.h"
#include "tests/support/TempDir.h"
#include "tests/support/Text.h"
#include "tests/support/WaveFile.h"

namespace {

using namespace testsupport;
using namespace SpeechLib;
using SpeechEngine::FileStream;
using SpeechEngine::Voice;
using SpeechEngine::VoiceInfo;
using SpeechEngine::VoiceToken;

// ------------------------------------------------------------- rate, volume

TEST(EngineProsody, RateMapsToEspeakSpeedWithinItsRange) {
    // Rate 5 gives 175 x 1.732 = 303. Rate 9 would give about 470 and is held at 450; rate -8
    // would give about 73 and is held at 80. Rate -7, at 81, is the last one above the lower
    // bound, so -8 and -10 sound at the same speed.
    const struct {
        int rate;
        int speed;
    } cases[] = {
        // 175 x 3^(rate/10), rounded; beyond 450 and below 80 espeak-ng refuses.
        {0, 175}, {1, 195}, {5, 303}, {-1, 157}, {-5, 101}, {-7, 81}, {9, 450}, {10, 450}, {-8, 80}, {-10, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(SpeechEngine::EspeakSpeedForRate(c.rate), c.speed);
    }
}

TEST(EngineVoice, RateAndVolumeAreCheckedAndKept) {
    // Pointers to members let one loop drive four properties. The rows sit on both sides of each
    // bound: -10 and 10 pass for rate while -11 and 11 fail, and volume runs from 0 to 100
    // inclusive. The timeout has only a lower bound here, zero.
    const struct {
        const char* what;
        HRESULT (Voice::*put)(int32_t);
        HRESULT (Voice::*get)(int32_t*);
        int32_t value;
        bool accepted;
    } cases[] = {
        {"rate", &Voice::put_Rate, &Voice::get_Rate, -10, true},
        {"rate", &Voice::put_Rate, &Voice::get_Rate, 10, true},
        {"rate", &Voice::put_Rate, &Voice::get_Rate, 3, true},
        {"rate", &Voice::put_Rate, &Voice::get_Rate, -11, false},
        {"rate", &Voice::put_Rate, &Voice::get_Rate, 11, false},
        {"rate", &Voice::put_Rate, &Voice::get_Rate, 1000, false},
        {"volume", &Voice::put_Volume, &Voice::get_Volume, 0, true},
        {"volume", &Voice::put_Volume, &Voice::get_Volume, 100, true},
        {"volume", &Voice::put_Volume, &Voice::get_Volume, 42, true},
        {"volume", &Voice::put_Volume, &Voice::get_Volume, -1, false},
        {"volume", &Voice::put_Volume, &Voice::get_Volume, 101, false},
        {"timeout", &Voice::put_SynchronousSpeakTimeout, &Voice::get_SynchronousSpeakTimeout, 0, true},
        {"timeout", &Voice::put_SynchronousSpeakTimeout, &Voice::get_SynchronousSpeakTimeout, 250, true},
        {"timeout", &Voice::put_SynchronousSpeakTimeout, &Voice::get_SynchronousSpeakTimeout, -1, false},
        {"events", &Voice::put_EventInterests, &Voice::get_EventInterests, SVEAllEvents, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.value));
        // A new voice for each row keeps an accepted value from one row out of the "before" of the
        // next.
        auto voice = NewVoice();
        int32_t before = 0;
        ASSERT_EQ(((*voice.Get()).*c.get)(&before), S_OK);
        // Text left over from an earlier failure would satisfy the check on the message below, so
        // it is cleared just before the call under test.
        ClearErrorInfo();
        const HRESULT hr = ((*voice.Get()).*c.put)(c.value);
        int32_t after = 0;
        ASSERT_EQ(((*voice.Get()).*c.get)(&after), S_OK);
        if (c.accepted) {
            EXPECT_EQ(hr, S_OK);
            EXPECT_EQ(after, c.value);
        } else {
            // A refused value is not clamped to the nearest bound: the setting stays as it was,
            // and the message quotes the number the caller passed, such as "-11".
            EXPECT_EQ(hr, E_INVALIDARG);
            EXPECT_EQ(after, before);
            EXPECT_NE(Narrow(ErrorText()).find(std::to_string(c.value)), std::string::npos);
        }
    }
}

TEST(EngineVoice, TextBeyondTheLimitIsRefusedAtOnce) {
    auto voice = NewVoice();
    ClearErrorInfo();
    // One character over the limit is the shortest text that must be refused, so a check written
    // with >= instead of > is not caught here, but a limit that is too lax is.
    std::u16string runaway(SpeechEngine::Voice::kMaxSpeakLength + 1, u'x');
    // The refusal has to come back from Speak itself, as the caller gets no other sign that
    // nothing will be spoken.
    EXPECT_EQ(voice->Speak(runaway, SVSFDefault, nullptr), E_INVALIDARG);
    EXPECT_NE(Narrow(ErrorText()).find("too long"), std::string::npos);
}

TEST(EngineVoice, StartsWithTheUsualSettings) {
    auto voice = NewVoice();
    // All four start at -1, which is none of the expected defaults, so a getter that returns S_OK
    // without writing its result is noticed.
    int32_t rate = -1, volume = -1, timeout = -1, events = -1;
    ASSERT_EQ(voice->get_Rate(&rate), S_OK);
    ASSERT_EQ(voice->get_Volume(&volume), S_OK);
    ASSERT_EQ(voice->get_SynchronousSpeakTimeout(&timeout), S_OK);
    ASSERT_EQ(voice->get_EventInterests(&events), S_OK);
    EXPECT_EQ(rate, 0);
    EXPECT_EQ(volume, 100);
    EXPECT_EQ(timeout, 10000);
    EXPECT_EQ(events, 0);
    ComPtr<ISpeechBaseStream> output;
    ASSERT_EQ(voice->get_AudioOutputStream(output.Put()), S_OK);
    EXPECT_FALSE(output) << "a new voice speaks on the default device";
    bool done = false;
    // Nothing has been spoken, so even a wait without a time limit has to return at once with done
    // set. A voice that counted itself busy before its first Speak would hang here.
    ASSERT_EQ(voice->WaitUntilDone(-1, &done), S_OK);
    EXPECT_TRUE(done);
}

// A missing out parameter is reported as E_POINTER with error text, not written through, for plain
// getters as well as for calls that also take other arguments.
TEST(EngineVoice, MissingOutParametersFailWithText) {
    auto voice = NewVoice();
    ClearErrorInfo();
    EXPECT_EQ(voice->get_Rate(nullptr), E_POINTER);
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(voice->GetVoices(u"", u"", nullptr), E_POINTER);
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(voice->WaitUntilDone(0, nullptr), E_POINTER);
    EXPECT_FALSE(ErrorText().empty());
}

// ---------------------------------------------------------------- dispatch

TEST(EngineDispatch, NamesAndIds) {
    // Names match whatever their case, but only the two properties that are set by reference
    // through Invoke are found. Rate is a real property of the voice and still unknown here,
    // because it is reached through put_Rate and get_Rate; "Voices" shows that a mere prefix match
    // is not enough.
    auto voice = NewVoice();
    const struct {
        std::u16string name;
        HRESULT hr;
        DISPID id;
    } cases[] = {
        {u"Voice", S_OK, DISPID_SVVoice},
        {u"voice", S_OK, DISPID_SVVoice},
        {u"AudioOutputStream", S_OK, DISPID_SVAudioOutputStream},
        {u"AUDIOOUTPUTSTREAM", S_OK, DISPID_SVAudioOutputStream},
        {u"Rate", DISP_E_UNKNOWNNAME, -1},
        {u"", DISP_E_UNKNOWNNAME, -1},
        {u"Voices", DISP_E_UNKNOWNNAME, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        DISPID id = -1;
        ClearErrorInfo();
        EXPECT_EQ(voice->GetIDsOfNames(c.name, &id), c.hr);
        // The id is compared only for a name that was found; the -1 in the other rows is not
        // checked.
        if (c.hr == S_OK)
            EXPECT_EQ(id, c.id);
        else
            EXPECT_FALSE(ErrorText().empty());
    }
}

// A token of someone else's engine.
class ForeignToken : public ComObject<ISpeechObjectToken> {
public:
    // The id and the description are those of a real espeak-ng voice, so a voice that judged a
    // token by what it says about itself would accept this one. The refusal has to rest on the
    // kind of object.
    HRESULT get_Id(std::u16string* id) override {
        *id = u"zle/ru";
        return S_OK;
    }
    HRESULT GetDescription(int32_t, std::u16string* d) override {
        *d = u"Russian (ru)";
        return S_OK;
    }
};

// Implements the stream interface without being a FileStream, which makes asking for
// ISpeechBaseStream insufficient to tell it from a stream the voice can write to.
class ForeignStream : public ComObject<ISpeechBaseStream> {
public:
    HRESULT get_Format(ISpeechAudioFormat**) override { return E_NOTIMPL; }
};

TEST(EngineDispatch, VoiceTakesOnlyOurTokens) {
    auto voice = NewVoice();
    auto tokens = AllVoices(*voice.Get());
    // Two voices are needed because the first is the default: only choosing the second shows that
    // the assignment changed anything.
    ASSERT_GE(tokens.size(), 2u);

    ASSERT_EQ(voice->Invoke(DISPID_SVVoice, DISPATCH_PROPERTYPUTREF, tokens[1].Get()), S_OK);
    ComPtr<ISpeechObjectToken> current;
    ASSERT_EQ(voice->get_Voice(current.Put()), S_OK);
    EXPECT_EQ(IdOf(current.Get()), IdOf(tokens[1].Get()));

    auto foreign = MakeCom<ForeignToken>();
    // This stream belongs to the engine but is no token, so it covers the case of the right maker
    // and the wrong kind. Null is refused too, since a voice has no "none" to go back to, unlike
    // the output stream.
    auto stream = MakeCom<FileStream>();
    const struct {
        const char* what;
        IUnknown* argument;
    } refused[] = {{"foreign token", foreign.Get()}, {"not a token", stream.Get()}, {"null", nullptr}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        ClearErrorInfo();
        EXPECT_EQ(voice->Invoke(DISPID_SVVoice, DISPATCH_PROPERTYPUTREF, c.argument), E_INVALIDARG);
        EXPECT_FALSE(ErrorText().empty());
        // The voice is read back after each refusal, so an assignment that drops the old token
        // before checking the new one fails here.
        ASSERT_EQ(voice->get_Voice(current.Put()), S_OK);
        EXPECT_EQ(IdOf(current.Get()), IdOf(tokens[1].Get())) << "a refused voice leaves the voice as it was";
    }
}

TEST(EngineDispatch, AudioOutputStreamTakesOurStreamsAndNull) {
    auto voice = NewVoice();
    auto stream = MakeCom<FileStream>();
    ASSERT_EQ(voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_PROPERTYPUTREF, stream.Get()), S_OK);
    ComPtr<ISpeechBaseStream> output;
    ASSERT_EQ(voice->get_AudioOutputStream(output.Put()), S_OK);
    // Identity is compared, not equality of contents: the voice must hand back the very stream it
    // was given. The cast brings both pointers to the same interface type first.
    EXPECT_EQ(output.Get(), static_cast<ISpeechBaseStream*>(stream.Get()));

    auto foreign = MakeCom<ForeignStream>();
    auto token = MakeCom<VoiceToken>(VoiceInfo{"zle/ru", "Russian", {"ru"}, "espeak-ng"});
    // The casts give the list one element type, as the two objects share only IUnknown as a common
    // base to iterate over.
    for (IUnknown* refused : {static_cast<IUnknown*>(foreign.Get()), static_cast<IUnknown*>(token.Get())}) {
        ClearErrorInfo();
        EXPECT_EQ(voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_PROPERTYPUTREF, refused), E_INVALIDARG);
        EXPECT_FALSE(ErrorText().empty());
    }
    // Read once after both refusals: the stream bound at the start must still be in place.
    ASSERT_EQ(voice->get_AudioOutputStream(output.Put()), S_OK);
    EXPECT_EQ(output.Get(), static_cast<ISpeechBaseStream*>(stream.Get()));

    // Null is a valid value for this property and the way to unbind a stream, so it must not be
    // caught by the check that refuses foreign objects.
    ASSERT_EQ(voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_PROPERTYPUTREF, nullptr), S_OK);
    ASSERT_EQ(voice->get_AudioOutputStream(output.Put()), S_OK);
    EXPECT_FALSE(output) << "null puts the voice back on the default device";
}

TEST(EngineDispatch, OtherIdsAndCallKindsAreRefused) {
    auto voice = NewVoice();
    auto stream = MakeCom<FileStream>();
    ClearErrorInfo();
    // The argument is a stream the voice would accept, so here only the id can be the reason for
    // the refusal, and in the two calls below only the kind of call. Invoke serves nothing but
    // assignment by reference; reading goes through the getters.
    EXPECT_EQ(voice->Invoke(99, DISPATCH_PROPERTYPUTREF, stream.Get()), DISP_E_MEMBERNOTFOUND);
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_METHOD, stream.Get()), DISP_E_MEMBERNOTFOUND);
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_PROPERTYGET, stream.Get()), DISP_E_MEMBERNOTFOUND);
    EXPECT_FALSE(ErrorText().empty());
}

// ------------------------------------------------------------------ events

class CountedSink : public ComObject<IUnknown> {
public:
    // The sink reports its own end, which is how the tests see when the last reference to it is
    // released.
    ~CountedSink() override { *destroyed_ = true; }
    explicit CountedSink(bool* destroyed) : destroyed_(destroyed) {}

private:
    // Not owned. The flag has to outlive the sink, whose destructor writes through this pointer.
    bool* destroyed_;
};

TEST(EngineEvents, AdviseKeepsTheSinkUntilUnadvise) {
    auto voice = NewVoice();
    ComPtr<IConnectionPointContainer> events;
    ASSERT_EQ(voice.As(&events), S_OK);

    bool destroyed = false;
    uint32_t cookie = 0;
    {
        // The inner block ends the test's own reference to the sink, leaving the voice as its only
        // holder. Without the block the sink would stay alive whether or not Advise took a
        // reference.
        auto sink = MakeCom<CountedSink>(&destroyed);
        ASSERT_EQ(events->Advise(DIID__ISpeechVoiceEvents, sink.Get(), &cookie), S_OK);
        EXPECT_NE(cookie, 0u);
    }
    EXPECT_FALSE(destroyed) << "the voice holds the sink";
    uint32_t second = 0;
    // The second sink shares the flag, but the local pointer keeps it alive to the end of the
    // test. When the flag turns true after the first Unadvise, it can only be the first sink that
    // went.
    auto other = MakeCom<CountedSink>(&destroyed);
    ASSERT_EQ(events->Advise(DIID__ISpeechVoiceEvents, other.Get(), &second), S_OK);
    EXPECT_NE(second, cookie);

    ASSERT_EQ(events->Unadvise(cookie), S_OK);
    EXPECT_TRUE(destroyed) << "Unadvise lets the sink go";
    ClearErrorInfo();
    // A cookie is good for one Unadvise. Using it again must fail and must not remove the other
    // sink, which the last call then proves is still connected.
    EXPECT_EQ(events->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(ErrorText().empty());
    // Needed for more than the result: voice is declared before destroyed and so outlives it. A
    // sink still connected when the voice goes would write to a flag that no longer exists.
    EXPECT_EQ(events->Unadvise(second), S_OK);
}

TEST(EngineEvents, AdviseRefusesOtherEventsAndMissingSinks) {
    auto voice = NewVoice();
    bool destroyed = false;
    auto sink = MakeCom<CountedSink>(&destroyed);
    uint32_t cookie = 7;
    ClearErrorInfo();
    // Each of the three calls has a single wrong argument: first the interface, then the sink,
    // then the place for the cookie. An interface the voice does not raise events for counts as no
    // connection, while the two nulls are pointer errors.
    EXPECT_EQ(voice->Advise(IID_IDispatch, sink.Get(), &cookie), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(voice->Advise(DIID__ISpeechVoiceEvents, nullptr, &cookie), E_POINTER);
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(voice->Advise(DIID__ISpeechVoiceEvents, sink.Get(), nullptr), E_POINTER);
    EXPECT_FALSE(ErrorText().empty());
}

TEST(EngineVoice, AVoiceEspeakDoesNotHaveFailsWithItsName) {
    // Declared first so that it is destroyed last, after the voice and the stream that use a file
    // inside it.
    testsupport::TempDir dir;
    auto voice = NewVoice();
    auto stream = OpenStream(dir.File("x.wav"), SAFT12kHz16BitMono);
    BindOutput(*voice.Get(), stream.Get());
    auto token = MakeCom<VoiceToken>(VoiceInfo{"no/such-voice", "Nobody", {"xx"}, "espeak-ng"});
    // Assigning the token succeeds, because the voice checks only what kind of object it is.
    // Whether espeak-ng has such a voice comes out when something is spoken.
    ASSERT_EQ(voice->Invoke(DISPID_SVVoice, DISPATCH_PROPERTYPUTREF, token.Get()), S_OK);
    ClearErrorInfo();
    // SVSFDefault speaks synchronously, so the failure is returned by this very call and its text
    // can be read right after it.
    EXPECT_TRUE(Failed(voice->Speak(kWord, SVSFDefault, nullptr)));
    EXPECT_NE(Narrow(ErrorText()).find("no/such-voice"), std::string::npos);

    // The failed attempt must leave neither the voice nor the bound stream unusable: choosing a
    // listed voice is enough to speak again, with no need for a new object or a new binding.
    auto tokens = AllVoices(*voice.Get());
    ASSERT_FALSE(tokens.empty());
    ASSERT_EQ(voice->Invoke(DISPID_SVVoice, DISPATCH_PROPERTYPUTREF, tokens[0].Get()), S_OK);
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << "a good voice speaks again";
}

// A token says which engine its voice belongs to: every listed voice names
// espeak-ng, and a token naming an engine this program lacks speaks nothing,
// saying which engine it named, while the listed voices go on speaking.
TEST(EngineVoice, ATokenSaysWhichEngineSpeaksIt) {
    testsupport::TempDir dir;
    auto voice = NewVoice();
    auto tokens = AllVoices(*voice.Get());
    ASSERT_FALSE(tokens.empty());
    for (const auto& token : tokens) {
        // The engine's name is not read through the token interface but from the concrete class.
        // The cast also checks that every listed token is one the voice would accept back.
        auto* ours = dynamic_cast<VoiceToken*>(token.Get());
        ASSERT_NE(ours, nullptr);
        EXPECT_EQ(ours->Info().engine, "espeak-ng") << ours->Info().identifier;
    }

    auto stream = OpenStream(dir.File("x.wav"), SAFT12kHz16BitMono);
    BindOutput(*voice.Get(), stream.Get());
    // The identifier is that of a real espeak-ng voice and only the engine differs. If Speak
    // ignored the engine and passed the identifier on, it would succeed, and the test would show
    // it.
    auto elsewhere = MakeCom<VoiceToken>(VoiceInfo{"zle/ru", "Russian", {"ru"}, "no-such-engine"});
    ASSERT_EQ(voice->Invoke(DISPID_SVVoice, DISPATCH_PROPERTYPUTREF, elsewhere.Get()), S_OK);
    ClearErrorInfo();
    // An unknown engine is a bad argument with a fixed code, whereas for an unknown espeak-ng
    // voice the test above asks only for some failure.
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), E_INVALIDARG);
    EXPECT_NE(Narrow(ErrorText()).find("no-such-engine"), std::string::npos) << Narrow(ErrorText());

    ASSERT_EQ(voice->Invoke(DISPID_SVVoice, DISPATCH_PROPERTYPUTREF, tokens[0].Get()), S_OK);
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << "a listed voice still speaks";
}

}  // namespace
