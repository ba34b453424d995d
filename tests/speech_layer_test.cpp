// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The speech-object layer: counted references, interface queries, the object
// table, the components that connect on first use, failure messages, and the
// recording fake the other tests rely on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include "platform/AnsiText.h"
#include "speech/SpeechLib_TLB.h"
#include "tests/fakes/FakeSpeech.h"
#include "tests/support/TempDir.h"

using namespace SpeechLib;

namespace {

// Class ids of our own, so these tests never meet the speech classes.
constexpr GUID kTestClass = {0x1B2C3D4E, 0x0001, 0x4000, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
// Differs from `kTestClass` in Data2 and in the last byte. It stays unregistered in the creation
// test, to show that a factory serves its own class id and no other.
constexpr GUID kOtherClass = {0x1B2C3D4E, 0x0002, 0x4000, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}};

// Counts how many of it exist, so a leak or a double release shows.
class Counted : public ComObject<ISpeechAudioFormat> {
public:
    // The counters are shared by all instances and outlive a test, so `SetUp` sets them back to
    // zero. `alive` shows a leak, while `destroyed` shows at which step the last reference went.
    static inline int alive = 0;
    static inline int destroyed = 0;
    // A new object starts with no references. The first one comes from `MakeCom` or from an
    // explicit `AddRef`, as the adopting test does by hand.
    Counted() { ++alive; }
    HRESULT get_Type(int32_t* t) override {
        *t = type;
        return S_OK;
    }
    HRESULT put_Type(int32_t t) override {
        type = t;
        return S_OK;
    }
    int32_t type = 0;

protected:
    // Protected, so a test can neither delete the object nor put one on the stack. Only the last
    // `Release` ends it, which keeps the two counters a true picture of the reference counting.
    ~Counted() override {
        --alive;
        ++destroyed;
    }
};

// Reads the count from what `Release` returns, after an `AddRef` that balances it: with 2
// references it goes to 3 and back, and returns 2. The caller must know that at least one
// reference is held, since on an object with none the `Release` would reach zero and destroy it.
uint32_t RefCount(IUnknown* p) {
    p->AddRef();
    return p->Release();
}

// Runs `body` and returns the EOleException it raised (nullopt if none).
template <class F>
std::optional<EOleException> Raised(F&& body) {
    // Only an EOleException is turned into a result. Any other exception passes through to the
    // test framework and fails the test, so a wrong exception type is not mistaken for "nothing
    // raised".
    try {
        body();
    } catch (const EOleException& e) {
        return e;
    }
    return std::nullopt;
}

// Every test starts with no error description left on the thread and with zeroed counters, and
// ends with the ids it may have registered taken out of the object table. The table outlives a
// single test, so an entry left behind would change what the next one sees.
class SpeechLayer : public ::testing::Test {
protected:
    void SetUp() override {
        // `OleCheck` uses a description that is still waiting, so one left by an earlier test
        // would replace the message expected here.
        ClearErrorInfo();
        Counted::alive = 0;
        Counted::destroyed = 0;
    }
    void TearDown() override {
        // The revoking comes before the leak check, because a running object is kept alive by the
        // table's own reference and would count as leaked. Revoking an id that was never
        // registered does no harm here; the MK_E_UNAVAILABLE that `RevokeActiveObject` then
        // returns is ignored.
        CoRevokeClass(kTestClass);
        CoRevokeClass(kOtherClass);
        RevokeActiveObject(kTestClass);
        RevokeActiveObject(CLASS_SpVoice);
        // The test body's local pointers are gone by now and the table has let go, so whatever is
        // still alive has a reference nobody released.
        EXPECT_EQ(Counted::alive, 0) << "a counted object leaked";
        ClearErrorInfo();
    }
};

// ------------------------------------------------------------------ ComPtr
TEST_F(SpeechLayer, ComPtrCopiesAddAReferenceMovesDoNot) {
    ComPtr<Counted> a = MakeCom<Counted>();
    EXPECT_EQ(RefCount(a.Get()), 1u);
    {
        ComPtr<Counted> b = a;
        EXPECT_EQ(RefCount(a.Get()), 2u);
        // A move hands over b's reference instead of adding one: b becomes empty and the count
        // stays at 2, for `a` and `c`.
        ComPtr<Counted> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(RefCount(a.Get()), 2u);
        c = a;  // assigning the same object keeps the count
        EXPECT_EQ(RefCount(a.Get()), 2u);
    }
    EXPECT_EQ(RefCount(a.Get()), 1u);
    // Assigning null releases the last reference, so the object is destroyed here and not at the
    // end of the test.
    a = nullptr;
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST_F(SpeechLayer, AdoptTakesOverTheReferenceAndTheRawConstructorAddsOne) {
    // The count goes 0, then 1 with the `AddRef`. `Adopt` leaves it at 1, and the raw constructor
    // makes it 2. When the block ends both pointers release, and exactly one destruction shows
    // that neither reference was missed or released twice.
    Counted* raw = new Counted;
    raw->AddRef();  // the reference an out-parameter would hand us
    {
        ComPtr<Counted> adopted = ComPtr<Counted>::Adopt(raw);
        EXPECT_EQ(RefCount(raw), 1u);
        ComPtr<Counted> shared(raw);
        EXPECT_EQ(RefCount(raw), 2u);
    }
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST_F(SpeechLayer, PutReleasesWhatWasHeldAndDetachHandsTheReferenceOver) {
    ComPtr<Counted> p = MakeCom<Counted>();
    // `Put` gives the address of the pointer for an out-parameter to fill. It has to release the
    // held object first, because the callee overwrites the slot without looking at it and the old
    // reference would be lost.
    Counted** slot = p.Put();
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_EQ(*slot, nullptr);
    *slot = new Counted;
    (*slot)->AddRef();
    // After `Detach` the pointer is empty and releases nothing, so the one reference is the
    // caller's to release by hand. Without the `Release` below, `TearDown` would report a leak.
    Counted* detached = p.Detach();
    EXPECT_FALSE(p);
    EXPECT_EQ(RefCount(detached), 1u);
    detached->Release();
    EXPECT_EQ(Counted::destroyed, 2);
}

TEST_F(SpeechLayer, AsQueriesIntoAnotherReference) {
    ComPtr<Counted> p = MakeCom<Counted>();
    ComPtr<IUnknown> unknown;
    ASSERT_EQ(p.As(&unknown), S_OK);
    // The two references are `p` and `unknown`. A refused query must leave both the count and the
    // target pointer as they were, which is what the next lines look at.
    EXPECT_EQ(RefCount(p.Get()), 2u);
    ComPtr<ISpeechVoice> voice;
    EXPECT_EQ(p.As(&voice), E_NOINTERFACE);
    EXPECT_FALSE(voice);
    EXPECT_EQ(RefCount(p.Get()), 2u);
    ComPtr<Counted> empty;
    // With no object to ask there is nothing to query, and the answer is E_POINTER, distinct from
    // the E_NOINTERFACE of an object that refuses.
    EXPECT_EQ(empty.As(&unknown), E_POINTER);
}

// ------------------------------------------------------------------ QueryInterface
TEST_F(SpeechLayer, FileStreamAnswersForItsBases) {
    FakeSpeechEngine engine;
    auto log = engine.SharedLog();
    ComPtr<FakeFileStream> stream = MakeCom<FakeFileStream>(log);
    // The expected pointers are casts of this one, compared as plain addresses, so each query must
    // give the pointer that belongs to the interface asked for. Null in the table stands for a
    // refusal.
    ISpeechFileStream* self = stream.Get();
    struct Case {
        const GUID* iid;
        void* expected;
    } cases[] = {
        {&IID_ISpeechFileStream, static_cast<ISpeechFileStream*>(self)},
        {&IID_ISpeechBaseStream, static_cast<ISpeechBaseStream*>(self)},
        {&IID_IUnknown, static_cast<IUnknown*>(self)},
        {&IID_ISpeechVoice, nullptr},
        {&IID_IDispatch, nullptr},
        {&IID_IConnectionPointContainer, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GuidToString(*c.iid));
        // Starts as a value that is neither null nor a real object, so a refused query passes only
        // if it actively sets the result to null.
        void* out = reinterpret_cast<void*>(1);
        HRESULT hr = stream->QueryInterface(*c.iid, &out);
        EXPECT_EQ(out, c.expected);
        if (c.expected) {
            EXPECT_EQ(hr, S_OK);
            EXPECT_EQ(RefCount(self), 2u);  // ours, and the one handed out
            // A successful query hands out a reference of its own. It is given back here, or the
            // counts of the following cases would each be one too high.
            static_cast<IUnknown*>(out)->Release();
        } else {
            EXPECT_EQ(hr, E_NOINTERFACE);
            EXPECT_EQ(RefCount(self), 1u);
        }
    }
    EXPECT_EQ(stream->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(SpeechLayer, VoiceHasOneIdentityWhicheverInterfaceIsAsked) {
    FakeSpeechEngine engine;
    ComPtr<FakeVoice> voice = MakeCom<FakeVoice>(engine.SharedLog());
    ComPtr<IConnectionPointContainer> events;
    // The voice is asked through two different interfaces. By COM's identity rule both must give
    // the same IUnknown pointer, since comparing those pointers is how a client tells whether two
    // interfaces belong to one object.
    ASSERT_EQ(voice.As(&events), S_OK);
    ComPtr<IUnknown> fromVoice, fromEvents;
    ASSERT_EQ(voice.As(&fromVoice), S_OK);
    ASSERT_EQ(events.As(&fromEvents), S_OK);
    EXPECT_EQ(fromVoice.Get(), fromEvents.Get());
    EXPECT_EQ(fromVoice.Get(), voice->Unknown());
    ComPtr<IDispatch> dispatch;
    EXPECT_EQ(events.As(&dispatch), S_OK);
    // IDispatch, even when asked for through the events interface, leads to the ISpeechVoice part
    // of the object. The comparison goes through void* so that the addresses themselves are
    // compared, with no pointer adjustment by the compiler.
    EXPECT_EQ(static_cast<void*>(dispatch.Get()), static_cast<void*>(static_cast<ISpeechVoice*>(voice.Get())));
}

TEST_F(SpeechLayer, GuidsAreWrittenInTheRegistryForm) {
    // The form is upper-case hex, padded with zeros, in braces, and the first two bytes of Data4
    // make the fourth group. `kTestClass`, for example, would read
    // {1B2C3D4E-0001-4000-8000-000000000001}.
    EXPECT_EQ(GuidToString(CLASS_SpVoice), "{96749377-3391-11D2-9EE3-00C04F797396}");
    EXPECT_EQ(GuidToString(IID_IUnknown), "{00000000-0000-0000-C000-000000000046}");
    EXPECT_EQ(GuidToString(IID_IConnectionPointContainer), "{B196B284-BAB4-101A-B69C-00AA00341D07}");
}

// ------------------------------------------------------------------ object table
TEST_F(SpeechLayer, CreatingAnUnregisteredClassFails) {
    // Not null at the start, so the check below proves that a failed creation clears the result.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(kTestClass, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(CoCreateInstance(kTestClass, IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(SpeechLayer, CreatingPassesTheInterfaceIdToTheFactoryUntilRevoked) {
    std::vector<std::string> asked;
    // The temporary pointer from `MakeCom` lives until the end of the return statement. When the
    // query succeeds, the caller's reference is left and the count is 1; when it is refused, the
    // temporary was the only holder and the object is destroyed at once.
    CoRegisterClass(kTestClass, [&](const GUID& iid, void** out) {
        asked.push_back(GuidToString(iid));
        return MakeCom<Counted>()->QueryInterface(iid, out);
    });
    ComPtr<ISpeechAudioFormat> format;
    ASSERT_EQ(CoCreateInstance(kTestClass, IID_ISpeechAudioFormat, reinterpret_cast<void**>(format.Put())), S_OK);
    ASSERT_TRUE(format);
    EXPECT_EQ(RefCount(format.Get()), 1u);
    ComPtr<ISpeechVoice> voice;
    EXPECT_EQ(CoCreateInstance(kTestClass, IID_ISpeechVoice, reinterpret_cast<void**>(voice.Put())), E_NOINTERFACE);
    EXPECT_FALSE(voice);
    // The ids reach the factory exactly as the caller gave them and in call order, the refused one
    // included.
    EXPECT_EQ(asked, (std::vector<std::string>{GuidToString(IID_ISpeechAudioFormat), GuidToString(IID_ISpeechVoice)}));
    EXPECT_EQ(Counted::alive, 1);  // the refused one is gone already

    // Another class is not touched by this one.
    EXPECT_EQ(CoCreateInstance(kOtherClass, IID_IUnknown, reinterpret_cast<void**>(voice.Put())), REGDB_E_CLASSNOTREG);

    CoRevokeClass(kTestClass);
    ComPtr<IUnknown> again;
    EXPECT_EQ(CoCreateInstance(kTestClass, IID_IUnknown, reinterpret_cast<void**>(again.Put())), REGDB_E_CLASSNOTREG);
    // Still two entries: neither the request for the other class nor the one after revoking
    // reached the factory.
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(SpeechLayer, RegisteringAgainReplacesTheFactory) {
    int first = 0, second = 0;
    // Each factory fails with a code of its own, so the result shows which one ran, and also that
    // a factory's failure code comes back to the caller unchanged.
    CoRegisterClass(kTestClass, [&](const GUID&, void**) { ++first; return E_FAIL; });
    CoRegisterClass(kTestClass, [&](const GUID&, void**) { ++second; return E_OUTOFMEMORY; });
    void* out = nullptr;
    EXPECT_EQ(CoCreateInstance(kTestClass, IID_IUnknown, &out), E_OUTOFMEMORY);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SpeechLayer, RunningObjectsAreHeldUntilRevoked) {
    IUnknown* none = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(GetActiveObject(kTestClass, &none), MK_E_UNAVAILABLE);
    EXPECT_EQ(none, nullptr);

    Counted* raw = nullptr;
    {
        ComPtr<Counted> object = MakeCom<Counted>();
        raw = object.Get();
        // The table takes its own reference, making 2 with `object`. That is why the object
        // survives the end of this block.
        ASSERT_EQ(RegisterActiveObject(kTestClass, object.Get()), S_OK);
        EXPECT_EQ(RefCount(raw), 2u);
    }
    EXPECT_EQ(Counted::alive, 1);  // the table keeps it alive

    ComPtr<IUnknown> found;
    ASSERT_EQ(GetActiveObject(kTestClass, found.Put()), S_OK);
    EXPECT_EQ(found.Get(), static_cast<IUnknown*>(raw));
    // The two are now the table's and the one `GetActiveObject` added for `found`.
    EXPECT_EQ(RefCount(raw), 2u);
    // Let go before revoking, so that the table holds the last reference and `RevokeActiveObject`
    // is seen to destroy the object.
    found = nullptr;

    EXPECT_EQ(RevokeActiveObject(kTestClass), S_OK);
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_EQ(GetActiveObject(kTestClass, found.Put()), MK_E_UNAVAILABLE);
    EXPECT_EQ(RevokeActiveObject(kTestClass), MK_E_UNAVAILABLE);
    EXPECT_EQ(RegisterActiveObject(kTestClass, nullptr), E_INVALIDARG);
}

TEST_F(SpeechLayer, PublishingANewerRunningObjectReleasesTheOlder) {
    ComPtr<Counted> older = MakeCom<Counted>();
    ComPtr<Counted> newer = MakeCom<Counted>();
    ASSERT_EQ(RegisterActiveObject(kTestClass, older.Get()), S_OK);
    ASSERT_EQ(RegisterActiveObject(kTestClass, newer.Get()), S_OK);
    // The table gave up its reference to the older object when the newer took its place, leaving
    // only the local pointer. The newer has its local pointer and the table, hence 2.
    EXPECT_EQ(RefCount(older.Get()), 1u);
    EXPECT_EQ(RefCount(newer.Get()), 2u);
}

// ------------------------------------------------------------------ components
TEST_F(SpeechLayer, VoiceConnectsOnFirstUseOnly) {
    FakeSpeechEngine engine;
    TSpVoice voice;
    // Making the component creates no engine object. `AutoConnect` is off and nothing has been
    // used yet, so the engine still counts no voices.
    EXPECT_FALSE(voice.AutoConnect);
    EXPECT_EQ(voice.ConnectKind, ckRunningOrNew);
    EXPECT_FALSE(voice.Connected());
    EXPECT_EQ(engine.VoicesCreated(), 0);

    voice.SetRate(-4);
    EXPECT_TRUE(voice.Connected());
    voice.SetVolume(100);
    EXPECT_EQ(voice.Rate(), -4);
    // Connecting a component that is already connected changes nothing: one voice has been created
    // in all, and it is the one that holds the rate set above.
    voice.Connect();
    EXPECT_EQ(engine.VoicesCreated(), 1);
    ASSERT_NE(engine.Voice(), nullptr);
    EXPECT_EQ(static_cast<ISpeechVoice*>(engine.Voice()), voice.DefaultInterface());
    EXPECT_EQ(engine.Voice()->rate, -4);
}

TEST_F(SpeechLayer, AFailedConnectionIsTriedAgainOnTheNextUse) {
    FakeSpeechEngine engine;
    // The last argument is how many times the failure happens. With 1, the first creation fails
    // and the second goes through.
    engine.Fail("CreateVoice", E_FAIL, u"The speech engine is not running", 1);
    TSpVoice voice;
    auto error = Raised([&] { voice.SetRate(2); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "The speech engine is not running");
    EXPECT_EQ(error->ErrorCode(), E_FAIL);
    EXPECT_FALSE(voice.Connected());
    EXPECT_EQ(engine.VoicesCreated(), 0);
    // The failed connection stopped the call before the rate reached any voice. The retry below
    // therefore logs "Rate=2" once, with nothing kept over from the first attempt.
    EXPECT_TRUE(engine.Calls().empty());

    voice.SetRate(2);
    EXPECT_TRUE(voice.Connected());
    EXPECT_EQ(engine.VoicesCreated(), 1);
    EXPECT_EQ(engine.Calls(), std::vector<std::string>{"Rate=2"});
}

// No `FakeSpeechEngine` exists here, so the voice and stream classes have no factory. The failure
// arises at the first use of a component, not when it is made, and even `Close` has to connect
// first and so raises it.
TEST_F(SpeechLayer, NoEngineMeansClassNotRegistered) {
    TSpVoice voice;
    auto error = Raised([&] { voice.Speak(u"bakotu", SVSFDefault); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Class not registered");
    EXPECT_EQ(error->ErrorCode(), REGDB_E_CLASSNOTREG);
    TSpFileStream stream;
    EXPECT_THROW(stream.Close(), EOleException);
    EXPECT_FALSE(stream.Connected());
}

TEST_F(SpeechLayer, ConnectKindDecidesBetweenTheRunningObjectAndANewOne) {
    FakeSpeechEngine engine;
    ComPtr<FakeVoice> running = MakeCom<FakeVoice>(engine.SharedLog());
    ASSERT_EQ(RegisterActiveObject(CLASS_SpVoice, running->Unknown()), S_OK);
    struct Case {
        TConnectKind kind;
        bool attaches;
    } cases[] = {{ckRunningOrNew, true}, {ckRunningInstance, true}, {ckNewInstance, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The engine's count runs on over the cases, so each case compares with the count at its
        // own start.
        const int before = engine.VoicesCreated();
        {
            TSpVoice voice;
            voice.ConnectKind = c.kind;
            voice.Connect();
            EXPECT_EQ(voice.DefaultInterface() == static_cast<ISpeechVoice*>(running.Get()), c.attaches);
            EXPECT_EQ(engine.VoicesCreated() - before, c.attaches ? 0 : 1);
            // A component that attaches to the running voice also subscribes to its events. With
            // `ckNewInstance` the running voice is passed over, although it is registered, and
            // gets no subscriber.
            EXPECT_EQ(running->sinks.size(), c.attaches ? 1u : 0u);
        }
        // The running voice outlives the component, so the component has to take its subscription
        // back when it goes. Otherwise subscriptions would pile up over the cases.
        EXPECT_TRUE(running->sinks.empty());
    }
}

TEST_F(SpeechLayer, RunningInstanceOnlyFailsWithoutARunningObjectAndTriesAgain) {
    FakeSpeechEngine engine;
    TSpVoice voice;
    // The engine could create a voice, but this kind rules that out: with no running object the
    // connection fails, and the created count stays at 0.
    voice.ConnectKind = ckRunningInstance;
    auto error = Raised([&] { voice.Connect(); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Operation unavailable");
    EXPECT_EQ(error->ErrorCode(), MK_E_UNAVAILABLE);
    EXPECT_EQ(engine.VoicesCreated(), 0);
    EXPECT_FALSE(voice.Connected());

    ComPtr<FakeVoice> running = MakeCom<FakeVoice>(engine.SharedLog());
    ASSERT_EQ(RegisterActiveObject(CLASS_SpVoice, running->Unknown()), S_OK);
    // No explicit `Connect` this time. Setting the volume is itself a use, so it tries the
    // connection again and finds the object registered since.
    voice.SetVolume(50);
    EXPECT_EQ(running->volume, 50);
}

TEST_F(SpeechLayer, ARunningObjectOfTheWrongKindIsRefused) {
    ComPtr<Counted> wrong = MakeCom<Counted>();
    // The object is found under the right class id but does not answer for ISpeechVoice. The
    // message tells that refusal apart from a fallback to a new voice, which without an engine
    // would say "Class not registered".
    ASSERT_EQ(RegisterActiveObject(CLASS_SpVoice, wrong.Get()), S_OK);
    TSpVoice voice;
    auto error = Raised([&] { voice.Connect(); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "No such interface supported");
    EXPECT_FALSE(voice.Connected());
}

TEST_F(SpeechLayer, EventsAreSubscribedOnConnectAndDroppedWithTheComponent) {
    FakeSpeechEngine engine;
    ComPtr<FakeVoice> kept;
    {
        TSpVoice voice;
        voice.SetEventInterests(SVEAllEvents);
        // Built from the raw pointer, so it adds a reference. The fake then outlives the
        // component, and its subscription counts can still be read after the block.
        kept = ComPtr<FakeVoice>(engine.Voice());
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->adviseCount, 1);
        ASSERT_EQ(kept->sinks.size(), 1u);
        // Borrowed from the voice's own list without a reference, so it is usable only while the
        // subscription lasts, that is, inside this block.
        IUnknown* sink = kept->sinks.begin()->second.Get();
        ComPtr<IUnknown> unknown;
        EXPECT_EQ(sink->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(unknown.Put())), S_OK);
        ComPtr<IUnknown> handler;
        // The sink answers for IUnknown but refuses the events interface itself, and the
        // subscription stands all the same.
        EXPECT_EQ(sink->QueryInterface(DIID__ISpeechVoiceEvents, reinterpret_cast<void**>(handler.Put())),
                  E_NOINTERFACE);
        voice.Rate();
        EXPECT_EQ(kept->adviseCount, 1);  // not again for later calls
    }
    EXPECT_EQ(kept->unadviseCount, 1);
    EXPECT_TRUE(kept->sinks.empty());
    EXPECT_EQ(RefCount(kept->Unknown()), 1u);  // the component let go of it
}

TEST_F(SpeechLayer, DisconnectLetsGoAndTheNextUseMakesANewObject) {
    FakeSpeechEngine engine;
    TSpVoice voice;
    voice.SetRate(3);
    voice.Disconnect();
    EXPECT_FALSE(voice.Connected());
    // The component held the only reference, so letting go of the voice destroyed it. The rate of
    // 3 went with it, which is why the next read gives 0 from a second voice.
    EXPECT_EQ(engine.LiveVoices(), 0u);
    voice.Disconnect();  // harmless when not connected
    EXPECT_EQ(voice.Rate(), 0);  // a fresh voice
    EXPECT_EQ(engine.VoicesCreated(), 2);
}

TEST_F(SpeechLayer, AFailedSubscriptionFailsTheConnectionAndIsTriedAgain) {
    FakeSpeechEngine engine;
    // The voice is created first and subscribed to afterwards, so this failure strikes halfway
    // through connecting. The component must then release the new voice and count as not
    // connected, so that the next use starts over.
    engine.Fail("Advise", E_FAIL, u"Events are switched off", 1);
    TSpVoice voice;
    auto error = Raised([&] { voice.SetRate(1); });
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Events are switched off");
    EXPECT_FALSE(voice.Connected());
    EXPECT_EQ(engine.LiveVoices(), 0u);  // the half-connected voice was released

    voice.SetRate(1);
    ASSERT_NE(engine.Voice(), nullptr);
    EXPECT_EQ(engine.Voice()->sinks.size(), 1u);
}

TEST_F(SpeechLayer, AnObjectWithoutEventsIsConnectedWithoutThem) {
    CoRegisterClass(kTestClass, [](const GUID& iid, void** out) { return MakeCom<Counted>()->QueryInterface(iid, out); });
    {
        // An events id is given, but `Counted` offers no connection points. That alone does not
        // fail the connection, unlike a subscription that is tried and refused.
        TOleServer server(kTestClass, IID_ISpeechAudioFormat, &DIID__ISpeechVoiceEvents);
        server.Connect();
        EXPECT_TRUE(server.Connected());
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST_F(SpeechLayer, FileStreamComponentReachesTheStream) {
    FakeSpeechEngine engine;
    {
        TSpFileStream stream;
        EXPECT_EQ(engine.StreamsCreated(), 0);
        // Asking for the format is the first use, so it creates the stream. The result is adopted:
        // the stream's reference and ours make 2.
        ComPtr<ISpeechAudioFormat> format = stream.Format();
        ASSERT_TRUE(format);
        EXPECT_EQ(RefCount(format.Get()), 2u);  // the stream's and ours
        // Set before `Open`, because the fake notes the format in force at the moment of opening,
        // and `formatAtOpen` is checked below.
        format->put_Type(SAFT12kHz16BitMono);
        stream.Open(u"test0.wav", SSFMCreateForWrite, false);
        FakeFileStream* fake = engine.Stream(1);
        ASSERT_NE(fake, nullptr);
        EXPECT_TRUE(fake->isOpen);
        EXPECT_EQ(fake->formatAtOpen, SAFT12kHz16BitMono);
        stream.Close();
        EXPECT_FALSE(fake->isOpen);
    }
    // Read after the block, so that the component's release of the stream is in the log too. In
    // the `Open` entry, 3 is the create-for-write mode and 0 the false passed last.
    EXPECT_EQ(engine.Calls(), (std::vector<std::string>{"Stream#1.Format", "Format.Type=14",
                                                        "Stream#1.Open(test0.wav,3,0)", "Stream#1.Close",
                                                        "Stream#1.destroyed"}));
    EXPECT_EQ(engine.StreamsCreated(), 1);
}

// ------------------------------------------------------------------ put by reference
TEST_F(SpeechLayer, VoiceAndOutputStreamArePutByReferenceThroughTheirNames) {
    FakeSpeechEngine engine;
    TSpVoice voice;
    TSpFileStream stream;
    ComPtr<ISpeechObjectTokens> tokens = voice.GetVoices(u"", u"");
    ComPtr<ISpeechObjectToken> second;
    // Items are counted from 0, so item 1 is the second voice, "Voice B".
    ASSERT_EQ(tokens->Item(1, second.Put()), S_OK);
    voice.SetVoice(second.Get());
    stream.Open(u"out.wav", SSFMCreateForWrite, false);
    voice.SetAudioOutputStream(stream.DefaultInterface());

    FakeVoice* fake = engine.Voice();
    EXPECT_EQ(fake->VoiceDescription(), u"Voice B");
    EXPECT_EQ(fake->OutputLabel(), "stream#1");
    EXPECT_TRUE(engine.Log().ContainsInOrder({"putref Voice=Voice B", "putref AudioOutputStream=stream#1"}));

    // What comes back is adopted: the voice's reference plus ours, no more.
    ComPtr<ISpeechObjectToken> current = voice.Voice();
    EXPECT_EQ(current.Get(), second.Get());
    EXPECT_EQ(RefCount(current.Get()), 4u);  // tokens list, `second`, the voice, `current`
    ComPtr<ISpeechBaseStream> output = voice.AudioOutputStream();
    EXPECT_EQ(output.Get(), static_cast<ISpeechBaseStream*>(stream.DefaultInterface()));

    // Null is a valid output and takes the stream away again. The voice property differs: the fake
    // refuses a null there with E_INVALIDARG.
    voice.SetAudioOutputStream(nullptr);
    EXPECT_EQ(fake->OutputLabel(), "null");
    EXPECT_EQ(engine.Calls().back(), "putref AudioOutputStream=null");
}

TEST_F(SpeechLayer, PutByReferenceReportsTheEnginesFailures) {
    FakeSpeechEngine engine;
    TSpVoice voice;
    // Fetched before any failure is set up, so each case below fails in the put itself and not in
    // getting the token.
    ComPtr<ISpeechObjectToken> token = voice.Voice();
    struct Case {
        const char* operation;
        HRESULT hr;
        std::u16string text;
        const char* message;
    } cases[] = {
        {"GetIDsOfNames", DISP_E_UNKNOWNNAME, u"", "Unknown name"},
        {"GetIDsOfNames", DISP_E_UNKNOWNNAME, u"No property called that", "No property called that"},
        {"putref Voice", DISP_E_MEMBERNOTFOUND, u"", "Member not found"},
        {"putref Voice", SPERR_UNINITIALIZED, u"", "OLE error 80045001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Set up for one call only, so it is used up within its own case. An empty text leaves the
        // message to the system's wording, and a code with no such wording falls back to its hex
        // number.
        engine.Fail(c.operation, c.hr, c.text, 1);
        auto error = Raised([&] { voice.SetVoice(token.Get()); });
        ASSERT_TRUE(error);
        EXPECT_STREQ(error->what(), c.message);
        EXPECT_EQ(error->ErrorCode(), c.hr);
    }
    voice.SetVoice(token.Get());  // and works once the failures are used up
}

TEST_F(SpeechLayer, FakeVoiceKnowsOnlyTheTwoReferenceProperties) {
    FakeSpeechEngine engine;
    ComPtr<FakeVoice> voice = MakeCom<FakeVoice>(engine.SharedLog());
    DISPID id = -1;
    EXPECT_EQ(voice->GetIDsOfNames(u"Voice", &id), S_OK);
    EXPECT_EQ(id, DISPID_SVVoice);
    // Names match without regard to case, but they must match whole: "Voices" below is unknown
    // although it begins with "Voice".
    EXPECT_EQ(voice->GetIDsOfNames(u"audiooutputstream", &id), S_OK);
    EXPECT_EQ(id, DISPID_SVAudioOutputStream);
    EXPECT_EQ(voice->GetIDsOfNames(u"Voices", &id), DISP_E_UNKNOWNNAME);
    // Both properties hold objects and are put by reference only. The ordinary kind of put is
    // refused even with a valid token, as are an unknown id and a null voice.
    EXPECT_EQ(voice->Invoke(DISPID_SVVoice, DISPATCH_PROPERTYPUT, voice->voice.Get()), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(voice->Invoke(99, DISPATCH_PROPERTYPUTREF, nullptr), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(voice->Invoke(DISPID_SVVoice, DISPATCH_PROPERTYPUTREF, nullptr), E_INVALIDARG);
    EXPECT_EQ(voice->VoiceDescription(), u"Voice A");  // unchanged by the refused puts
}

// ------------------------------------------------------------------ failure messages
TEST_F(SpeechLayer, OleCheckMessages) {
    struct Case {
        HRESULT hr;
        std::optional<std::u16string> left;  // what the object left, if anything
        std::string message;
    } cases[] = {
        {SPERR_AUDIO_ERROR, u"Connection refused", "Connection refused"},
        {E_FAIL, u"Connection refused", "Connection refused"},
        {E_FAIL, std::nullopt, "Unspecified error"},
        {E_FAIL, u"", "Unspecified error"},  // an empty description says nothing
        {E_INVALIDARG, std::nullopt, "The parameter is incorrect"},
        {E_NOINTERFACE, std::nullopt, "No such interface supported"},
        {REGDB_E_CLASSNOTREG, std::nullopt, "Class not registered"},
        {E_OUTOFMEMORY, std::nullopt, "Not enough memory resources are available to complete this operation"},
        {DISP_E_UNKNOWNNAME, std::nullopt, "Unknown name"},
        {SPERR_AUDIO_ERROR, std::nullopt, "OLE error 80045031"},
        {SPERR_NO_MORE_ITEMS, std::nullopt, "OLE error 80045039"},
        {static_cast<HRESULT>(0x8ABCDEF0), std::nullopt, "OLE error 8abcdef0"},
        {static_cast<HRESULT>(0x80000001), std::nullopt, "OLE error 80000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Without a description nothing is set, and the case relies on the one before having used
        // up its own. The message then comes from the first source that has one: the description,
        // the system's text, or "OLE error" with eight lower-case hex digits, so 0x8ABCDEF0 gives
        // "OLE error 8abcdef0".
        if (c.left) SetErrorInfo(*c.left);
        auto error = Raised([&] { OleCheck(c.hr); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->what(), c.message);
        EXPECT_EQ(error->ErrorCode(), c.hr);
        // An empty description is used up as well, although it adds nothing to the message. If it
        // stayed, it would be waiting for a later failure it has nothing to do with.
        EXPECT_FALSE(TakeErrorInfo(nullptr)) << "the description must be used up";
    }
}

TEST_F(SpeechLayer, OleCheckConvertsTheDescriptionToProgramText) {
    const std::u16string text = u"Нет связи с сервером";
    SetErrorInfo(text);
    auto error = Raised([&] { OleCheck(SPERR_AUDIO_ERROR); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->what(), platform::WideToAnsi(text));
    // The way back matters too: if a letter were replaced in the conversion, both sides of the
    // check above would hold the same replacement, and only this comparison would show the loss.
    EXPECT_EQ(platform::AnsiToWide(error->what()), text);
}

TEST_F(SpeechLayer, SuccessLeavesTheDescriptionForTheFailureItBelongsTo) {
    SetErrorInfo(u"Later");
    EXPECT_NO_THROW(OleCheck(S_OK));
    // S_FALSE is a success code too, since only negative HRESULT values are failures. Neither call
    // may use up the waiting description.
    EXPECT_NO_THROW(OleCheck(S_FALSE));
    std::u16string text;
    ASSERT_TRUE(TakeErrorInfo(&text));
    EXPECT_EQ(text, u"Later");
    // Taking the description also removes it, so a second take finds nothing.
    EXPECT_FALSE(TakeErrorInfo(&text));
    SetErrorInfo(u"Dropped");
    ClearErrorInfo();
    EXPECT_FALSE(TakeErrorInfo(&text));
}

TEST_F(SpeechLayer, ErrorDescriptionsBelongToTheirThread) {
    SetErrorInfo(u"Mine");
    // Starts as true so that the check passes only if the thread really ran and found no
    // description. The `join` has to come before reading it, as the thread writes it.
    bool otherSaw = true;
    std::thread other([&] {
        otherSaw = TakeErrorInfo(nullptr);
        SetErrorInfo(u"Theirs");
    });
    other.join();
    EXPECT_FALSE(otherSaw);
    std::u16string text;
    ASSERT_TRUE(TakeErrorInfo(&text));
    EXPECT_EQ(text, u"Mine");
}

TEST_F(SpeechLayer, SystemTextIsEmptyForTheEnginesOwnCodes) {
    // These codes have no system text, and it is the empty result that makes `OleCheck` show the
    // number instead.
    for (HRESULT hr : {SPERR_UNINITIALIZED, SPERR_AUDIO_ERROR, SPERR_STREAM_CLOSED, SPERR_NO_MORE_ITEMS})
        EXPECT_TRUE(SystemErrorText(hr).empty()) << std::hex << hr;
    EXPECT_EQ(SystemErrorText(E_UNEXPECTED), u"Catastrophic failure");
    EXPECT_EQ(SystemErrorText(E_POINTER), u"Invalid pointer");
    EXPECT_EQ(SystemErrorText(E_NOTIMPL), u"Not implemented");
    EXPECT_EQ(SystemErrorText(MK_E_UNAVAILABLE), u"Operation unavailable");
    EXPECT_EQ(SystemErrorText(DISP_E_MEMBERNOTFOUND), u"Member not found");
}

// ------------------------------------------------------------------ the fake
TEST_F(SpeechLayer, FakeLogsAStartInTheDocumentedForm) {
    FakeSpeechEngine engine;
    {
        TSpVoice voice;
        voice.SetEventInterests(SVEAllEvents);
        ComPtr<ISpeechObjectTokens> tokens = voice.GetVoices(u"", u"");
        int32_t count = 0;
        ASSERT_EQ(tokens->get_Count(&count), S_OK);
        EXPECT_EQ(count, 3);
        ComPtr<ISpeechObjectToken> token;
        ASSERT_EQ(tokens->Item(1, token.Put()), S_OK);
        std::u16string description;
        ASSERT_EQ(token->GetDescription(0, &description), S_OK);
        EXPECT_EQ(description, u"Voice B");
        voice.SetVoice(token.Get());
        voice.SetSynchronousSpeakTimeout(1000);
        voice.SetRate(-4);
        voice.SetVolume(100);
        TSpFileStream stream;
        stream.Format()->put_Type(SAFT12kHz16BitMono);
        stream.Open(u"test0.wav", SSFMCreateForWrite, false);
        voice.SetAudioOutputStream(stream.DefaultInterface());
        // The first `Speak` returns 1, and what it spoke goes to the stream set just before.
        // Speaking to a stream that is not open is refused, so `Open` must come earlier.
        EXPECT_EQ(voice.Speak(u"тамоку", SVSFDefault), 1);
        EXPECT_TRUE(voice.WaitUntilDone(3000));
        stream.Close();
        // Takes the voice's reference to the stream away, so the component's is the last. Going
        // out of scope then destroys the stream, and the log ends with that entry.
        voice.SetAudioOutputStream(nullptr);
    }
    EXPECT_EQ(engine.Calls(), (std::vector<std::string>{
                                  "EventInterests=33790",
                                  "GetVoices(,)",
                                  "Tokens.Count",
                                  "Tokens.Item(1)",
                                  "Token[Voice B].GetDescription(0)",
                                  "putref Voice=Voice B",
                                  "SynchronousSpeakTimeout=1000",
                                  "Rate=-4",
                                  "Volume=100",
                                  "Stream#1.Format",
                                  "Format.Type=14",
                                  "Stream#1.Open(test0.wav,3,0)",
                                  "putref AudioOutputStream=stream#1",
                                  "Speak(тамоку,0)",
                                  "WaitUntilDone(3000)",
                                  "Stream#1.Close",
                                  "putref AudioOutputStream=null",
                                  "Stream#1.destroyed",
                              }))
        << engine.Log().Dump();
    EXPECT_EQ(engine.LiveVoices(), 0u);
}

TEST_F(SpeechLayer, FakeKeepsWhatWasSpokenAndWhere) {
    FakeSpeechEngine engine;
    TSpVoice voice;
    voice.Speak(u"bakotu", SVSFDefault);
    TSpFileStream stream;
    voice.SetAudioOutputStream(stream.DefaultInterface());
    // Setting an unopened stream as output is accepted; the failure comes only when something is
    // spoken to it.
    auto closed = Raised([&] { voice.Speak(u"lomira", SVSFlagsAsync); });
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->ErrorCode(), SPERR_STREAM_CLOSED);
    stream.Open(u"x.wav", SSFMCreateForWrite, false);
    voice.Speak(u"lomira", SVSFlagsAsync);
    voice.WaitUntilDone(500);
    // From here on the fake's wait reports that speech has not finished. The component passes this
    // on as false, not as an error.
    engine.SetWaitUntilDoneResult(false);
    EXPECT_FALSE(voice.WaitUntilDone(-1));

    FakeVoice* fake = engine.Voice();
    // The refused call left no spoken text, so "lomira" is here once although the log below counts
    // its call twice.
    EXPECT_EQ(fake->SpokenTexts(), (std::vector<std::u16string>{u"bakotu", u"lomira"}));
    ASSERT_EQ(fake->spoken.size(), 2u);
    EXPECT_EQ(fake->spoken[0].output, "null");
    EXPECT_EQ(fake->spoken[1].output, "stream#1");
    EXPECT_EQ(fake->spoken[1].flags, SVSFlagsAsync);
    EXPECT_EQ(fake->waitTimeouts, (std::vector<int32_t>{500, -1}));
    EXPECT_EQ(engine.Log().CountOf("Speak(lomira,1)"), 2u);  // the refused call is logged too
}

TEST_F(SpeechLayer, FakeRefusesWhatTheEngineRefuses) {
    FakeSpeechEngine engine;
    TSpVoice voice;
    struct Case {
        const char* what;
        std::function<void()> call;
        HRESULT hr;
    } cases[] = {
        {"rate too high", [&] { voice.SetRate(11); }, E_INVALIDARG},
        {"rate too low", [&] { voice.SetRate(-11); }, E_INVALIDARG},
        {"volume too high", [&] { voice.SetVolume(101); }, E_INVALIDARG},
        {"volume negative", [&] { voice.SetVolume(-1); }, E_INVALIDARG},
        {"negative timeout", [&] { voice.SetSynchronousSpeakTimeout(-1); }, E_INVALIDARG},
        {"token past the end", [&] {
             ComPtr<ISpeechObjectToken> t;
             // `Item` returns a code where the component's own methods raise, so `OleCheck` turns
             // it into the exception `Raised` looks for. The fake has three voices by default,
             // numbered 0 to 2, which puts 3 just past the end.
             OleCheck(voice.GetVoices(u"", u"")->Item(3, t.Put()));
         }, SPERR_NO_MORE_ITEMS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto error = Raised(c.call);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->ErrorCode(), c.hr);
    }
    // The refused values left the defaults in place. The accepted limits follow: a rate of 10
    // passes where 11 did not, and a volume of 0 where -1 did not.
    EXPECT_EQ(engine.Voice()->rate, 0);
    EXPECT_EQ(engine.Voice()->volume, 100);
    voice.SetRate(10);
    voice.SetVolume(0);
    EXPECT_EQ(engine.Voice()->rate, 10);
    EXPECT_EQ(engine.Voice()->volume, 0);
}

TEST_F(SpeechLayer, InjectedFailuresCarryTheirTextAndCanRunOut) {
    FakeSpeechEngine engine;
    // Set up before the voice exists. Connecting is not affected, as a failure strikes only the
    // operation it names; the first two calls to `Speak` use it up and the third succeeds.
    engine.Fail("Speak", SPERR_AUDIO_ERROR, u"Connection refused", 2);
    TSpVoice voice;
    for (int i = 0; i < 2; ++i) {
        auto error = Raised([&] { voice.Speak(u"bakotu", SVSFDefault); });
        ASSERT_TRUE(error);
        EXPECT_STREQ(error->what(), "Connection refused");
        EXPECT_EQ(error->ErrorCode(), SPERR_AUDIO_ERROR);
    }
    EXPECT_NO_THROW(voice.Speak(u"bakotu", SVSFDefault));

    engine.Fail("WaitUntilDone", SPERR_AUDIO_ERROR);  // no text, no end
    for (int i = 0; i < 3; ++i) {
        auto error = Raised([&] { voice.WaitUntilDone(100); });
        ASSERT_TRUE(error);
        EXPECT_STREQ(error->what(), "OLE error 80045031");
    }
    engine.ClearFailures();
    EXPECT_TRUE(voice.WaitUntilDone(100));
    // Only the third `Speak` went through, so one text was kept; the two that failed left none.
    EXPECT_EQ(engine.Voice()->SpokenTexts().size(), 1u);
}

TEST_F(SpeechLayer, FakeListsTheConfiguredVoices) {
    FakeSpeechEngine engine({u"Алёна", u"Милена"});
    TSpVoice voice;
    ComPtr<ISpeechObjectTokens> tokens = voice.GetVoices(u"", u"");
    int32_t count = 0;
    ASSERT_EQ(tokens->get_Count(&count), S_OK);
    ASSERT_EQ(count, 2);
    ComPtr<ISpeechObjectToken> token;
    ASSERT_EQ(tokens->Item(1, token.Put()), S_OK);
    std::u16string description, id;
    token->GetDescription(0, &description);
    token->get_Id(&id);
    EXPECT_EQ(description, u"Милена");
    // Ids are numbered from 1 while items are counted from 0, so item 1 has the id ending in
    // "Voice2".
    EXPECT_EQ(id, u"FakeVoices\\Voice2");
    EXPECT_EQ(engine.Voice()->VoiceDescription(), u"Алёна");  // the first is the default
    EXPECT_EQ(engine.Calls().back(), "Token[Милена].Id");

    // Takes effect on a voice that is already connected: the next `GetVoices` gives an empty list,
    // which is a success with a count of 0.
    engine.SetVoices({});
    ASSERT_EQ(voice.GetVoices(u"", u"")->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(SpeechLayer, FakeStreamTouchesNoFileUnlessAsked) {
    testsupport::TempDir dir;
    const QString path = QString::fromStdString(dir.File("test0.wav"));
    FakeSpeechEngine engine;
    {
        TSpFileStream stream;
        stream.Open(path.toStdU16String(), SSFMCreateForWrite, false);
    }
    EXPECT_FALSE(QFile::exists(path));

    engine.SetCreateFiles(true);
    {
        // The block closes the file, so its contents are on disk before the stream opens it. A
        // size of 0 afterwards can then come only from the opening.
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("old contents");
    }
    {
        TSpFileStream stream;
        stream.Open(path.toStdU16String(), SSFMCreateForWrite, false);
    }
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);  // emptied, as creating a file does

    TSpFileStream reader;
    auto missing = Raised([&] { reader.Open(QString::fromStdString(dir.File("absent.wav")).toStdU16String(), SSFMOpenForRead, false); });
    ASSERT_TRUE(missing);
    // The expected text takes the same way as the real one, from the system's message to wide text
    // and back to program text, so the comparison holds in whatever language the system's messages
    // are.
    EXPECT_EQ(missing->what(), platform::WideToAnsi(platform::AnsiToWide(std::strerror(ENOENT))));
}

TEST_F(SpeechLayer, FakeStreamCannotCreateADirectory) {
    testsupport::TempDir dir;
    // A directory already has the name, so creating the file must fail. The error carries the
    // system's text for that, and the stream must not count as open.
    ASSERT_TRUE(QDir(QString::fromStdString(dir.Path().string())).mkdir("taken.wav"));
    FakeSpeechEngine engine;
    engine.SetCreateFiles(true);
    TSpFileStream stream;
    auto error = Raised([&] { stream.Open(QString::fromStdString(dir.File("taken.wav")).toStdU16String(), SSFMCreateForWrite, false); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorCode(), E_FAIL);
    EXPECT_EQ(error->what(), platform::WideToAnsi(platform::AnsiToWide(std::strerror(EISDIR))));
    EXPECT_FALSE(engine.Stream(1)->isOpen);
}

TEST_F(SpeechLayer, TheEngineGoesOutOfTheTableWithItsHelper) {
    {
        FakeSpeechEngine engine;
        ComPtr<IUnknown> voice;
        EXPECT_EQ(CoCreateInstance(CLASS_SpVoice, IID_ISpeechVoice, reinterpret_cast<void**>(voice.Put())), S_OK);
        // `Put` releases the voice made just before, so one pointer can serve for all three
        // creations.
        EXPECT_EQ(CoCreateInstance(CLASS_SpFileStream, IID_ISpeechBaseStream, reinterpret_cast<void**>(voice.Put())),
                  S_OK);
        engine.Fail("CreateFileStream", E_OUTOFMEMORY);
        EXPECT_EQ(CoCreateInstance(CLASS_SpFileStream, IID_ISpeechFileStream, reinterpret_cast<void**>(voice.Put())),
                  E_OUTOFMEMORY);
    }
    ComPtr<IUnknown> none;
    // The engine ended with the block above and took both classes out of the table, so creation
    // finds no factory instead of calling one whose engine is gone.
    EXPECT_EQ(CoCreateInstance(CLASS_SpVoice, IID_IUnknown, reinterpret_cast<void**>(none.Put())), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CoCreateInstance(CLASS_SpFileStream, IID_IUnknown, reinterpret_cast<void**>(none.Put())),
              REGDB_E_CLASSNOTREG);
}

TEST_F(SpeechLayer, ReplacingAnEngineLeavesTheNewOneInstalled) {
    auto engine = std::make_unique<FakeSpeechEngine>();
    // For a moment both engines exist, and the old one is destroyed after the new one has
    // registered. Its destructor must therefore not take out the registration that is now the new
    // engine's.
    engine = std::make_unique<FakeSpeechEngine>(std::vector<std::u16string>{u"Replacement"});  // new before old goes
    {
        TSpVoice voice;
        voice.SetRate(0);
        ASSERT_NE(engine->Voice(), nullptr);
        EXPECT_EQ(engine->Voice()->VoiceDescription(), u"Replacement");
        EXPECT_EQ(engine->VoicesCreated(), 1);
    }
    {
        // Declared before the voice, so the voice goes first and the inner engine is still there
        // when it lets go.
        FakeSpeechEngine inner({u"Inner"});
        TSpVoice voice;
        voice.SetRate(1);
        EXPECT_EQ(inner.VoicesCreated(), 1);
    }
    TSpVoice voice;  // the outer engine is back once the inner one is gone
    voice.SetRate(2);
    // One voice from the first block and one from just now. The voice made in between was counted
    // by the inner engine alone.
    ASSERT_EQ(engine->VoicesCreated(), 2);
    EXPECT_EQ(engine->Voice()->VoiceDescription(), u"Replacement");
}

// The table keys classes by the whole id: ids that differ in one field only,
// even in the last byte, are classes of their own.
TEST_F(SpeechLayer, ClassIdsDifferingInAnyOneFieldAreKeptApart) {
    const struct {
        const char* what;
        GUID id;
    } cases[] = {
        {"Data1", {0x1B2C3D4F, 0x0001, 0x4000, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}}},
        {"Data2", {0x1B2C3D4E, 0x0101, 0x4000, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}}},
        {"Data3", {0x1B2C3D4E, 0x0001, 0x4001, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}}},
        {"first byte of Data4", {0x1B2C3D4E, 0x0001, 0x4000, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}}},
        {"last byte of Data4", {0x1B2C3D4E, 0x0001, 0x4000, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03}}},
    };
    // The classes answer with different failure codes, so a result shows which factory was
    // reached: E_NOTIMPL for this one, E_OUTOFMEMORY for the id under test.
    CoRegisterClass(kTestClass, [](const GUID&, void**) { return E_NOTIMPL; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(c.id, kTestClass);
        // Of two different ids exactly one must order before the other. If neither did, an ordered
        // table would treat them as the same key and mix up their factories.
        EXPECT_NE(c.id < kTestClass, kTestClass < c.id);
        void* out = nullptr;
        EXPECT_EQ(CoCreateInstance(c.id, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
        CoRegisterClass(c.id, [](const GUID&, void**) { return E_OUTOFMEMORY; });
        EXPECT_EQ(CoCreateInstance(c.id, IID_IUnknown, &out), E_OUTOFMEMORY);
        EXPECT_EQ(CoCreateInstance(kTestClass, IID_IUnknown, &out), E_NOTIMPL);
        // `TearDown` does not know these ids, so each is taken out here. That must leave
        // `kTestClass` registered, which the next line checks.
        CoRevokeClass(c.id);
        EXPECT_EQ(CoCreateInstance(kTestClass, IID_IUnknown, &out), E_NOTIMPL);
    }
    const GUID same = kTestClass;
    EXPECT_EQ(same, kTestClass);
    // An id must not order before an equal one in either direction, or an ordered table could fail
    // to find an entry that is there.
    EXPECT_FALSE(same < kTestClass || kTestClass < same);
}

}  // namespace
