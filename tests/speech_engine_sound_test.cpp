// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speech onto the sound server (speech/engine/PulseOutput).
//
// Tests that play sound run on each test sound server of the table
// (support/SoundServers.h, scripts/start-test-servers) and are skipped
// without one; the ones about the server going away start daemons of their
// own, with a plain null sink.
#include <gtest/gtest.h>
#include <pulse/def.h>
#include <pulse/error.h>
#include <signal.h>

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
#include "speech/engine/PulseOutput.h"
#include "speech/engine/UserMessages.h"
#include "speech/engine/Voice.h"
#include "tests/support/EngineObjects.h"
#include "tests/support/Scoped.h"
#include "tests/support/SinkRecorder.h"
#include "tests/support/SoundServers.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestAudioDaemon.h"
#include "tests/support/Text.h"
#include "tests/support/WaveFile.h"

namespace {

using namespace testsupport;
using namespace SpeechLib;
using SpeechEngine::Voice;

// ------------------------------------------------------- the sound server

// What the error box says when no server answered, for the server library's
// error `code` (the wording is pinned in user_messages_test).
std::u16string NoServerMessage(int code) {
    return SpeechEngine::SoundOutputMessage(SpeechEngine::PulseOutput::Failure::NoServer, pa_strerror(code));
}

// How long the word sounds as the voice makes it: its length in a file.
double SoundSeconds(const std::u16string& word) {
    testsupport::TempDir dir;
    const std::string path = dir.File("length.wav");
    auto voice = NewVoice();
    auto stream = OpenStream(path, 22);  // SAFT22kHz16BitMono: the voice's own rate
    BindOutput(*voice.Get(), stream.Get());
    EXPECT_EQ(voice->Speak(word, SVSFDefault, nullptr), S_OK);
    EXPECT_EQ(stream->Close(), S_OK);
    return ReadWaveSamples(path).Seconds();
}

// The stall limit shortened while a word stalls on purpose, so that the test
// waits two seconds for the error rather than the product's ten; put back
// after, for the words that are to play.
class ShortStall {
public:
    static constexpr int kSeconds = 2;
    ShortStall() { SpeechEngine::PulseOutput::SetStallSeconds(kSeconds); }
    ~ShortStall() { SpeechEngine::PulseOutput::SetStallSeconds(SpeechEngine::PulseOutput::kStallSeconds); }
    ShortStall(const ShortStall&) = delete;
    ShortStall& operator=(const ShortStall&) = delete;
};

// The speech cases run on each server of the table (support/SoundServers.h).
class EngineSpeech : public ::testing::TestWithParam<testsupport::SoundServer> {};

TEST_P(EngineSpeech, SpeakPlaysTheWordOnTheDefaultSink) {
    testsupport::SoundServerScope server(GetParam());
    NEEDS_SOUND_SERVER(server);
    auto voice = NewVoice();
    testsupport::SinkRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(&error)) << error;
    ClearErrorInfo();
    for (int i = 0; i < 2; ++i) {
        server.WordAsked();
        ASSERT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
    }
    recorder.Stop();
    EXPECT_GT(recorder.Peak(), 0.05) << "the word was heard on the sink";
}

// A recording pass sets a 1000 ms timeout before its later words. The timeout
// is for getting the device: words of every length play to their end however
// slow the sink is to start, one after another, and Speak does not return
// before the sound could have been heard.
TEST_P(EngineSpeech, WordsOfEveryLengthPlayWithThePassTimeout) {
    testsupport::SoundServerScope server(GetParam());
    NEEDS_SOUND_SERVER(server);
    auto voice = NewVoice();
    ASSERT_EQ(voice->put_SynchronousSpeakTimeout(1000), S_OK);
    const std::u16string words[] = {kWord, kWord,
                                    // about three seconds
                                    u"каликор мезабу линато пирокан тубалез нирому"};
    for (const std::u16string& word : words) {
        SCOPED_TRACE(Narrow(word));
        testsupport::SinkRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Start(&error)) << error;
        ClearErrorInfo();
        server.WordAsked();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(voice->Speak(word, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        recorder.Stop();
        EXPECT_GT(recorder.Peak(), 0.05) << "the word was heard on the sink";
        // What the sink played: the word (its sound and the silence about it)
        // was in the recording by the time Speak returned.
        const double sound = SoundSeconds(word);
        EXPECT_GE(took, 0.8 * sound) << "Speak returned before the word could have been heard (" << sound
                                     << " s of sound)";
    }
}

TEST_P(EngineSpeech, SpeechAfterTheStreamClosedGoesToTheDevice) {
    testsupport::SoundServerScope server(GetParam());
    NEEDS_SOUND_SERVER(server);
    testsupport::TempDir dir;
    const std::string path = dir.File("closed.wav");
    auto voice = NewVoice();
    auto stream = OpenStream(path, SAFT12kHz16BitMono);
    BindOutput(*voice.Get(), stream.Get());
    ASSERT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK);
    ASSERT_EQ(stream->Close(), S_OK);
    const double written = ReadWaveSamples(path).Seconds();

    testsupport::SinkRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(&error)) << error;
    ClearErrorInfo();
    server.WordAsked();
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
    recorder.Stop();
    EXPECT_GT(recorder.Peak(), 0.05) << "the word was heard on the sink";
    EXPECT_EQ(ReadWaveSamples(path).Seconds(), written) << "nothing more went into the closed file";
}

INSTANTIATE_TEST_SUITE_P(On, EngineSpeech, ::testing::ValuesIn(testsupport::SoundServerTable()),
                         testsupport::SoundServerName);

TEST(EngineSound, AMissingServerGivesItsReasonAndTheProgramGoesOn) {
    std::optional<ScopedEnv> server(std::in_place, "PULSE_SERVER", "unix:/nonexistent-project1-folder/native");
    // Made without a server, as at a start-up without one: quietly.
    auto voice = NewVoice();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ClearErrorInfo();
        EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), SPERR_AUDIO_ERROR);
        EXPECT_EQ(ErrorText(), NoServerMessage(PA_ERR_CONNECTIONREFUSED));
    }
    server.reset();
    NEEDS_SOUND_SERVER();  // the test server, to come back to
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
}

TEST(EngineSound, TheServerGoingAwayAndComingBack) {
    NEEDS_SOUND_SERVER(kOwnDaemon);
    OwnSoundServer own;
    ASSERT_FALSE(own.address.empty()) << "scripts/start-test-audio failed";
    TestAudioDaemon& daemon = own.daemon;

    auto voice = NewVoice();
    ASSERT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());

    // Restarted between two words: the kept connection is stale.
    daemon.Stop();
    ASSERT_FALSE(daemon.Start().empty());
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());

    daemon.Stop();
    ClearErrorInfo();
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), SPERR_AUDIO_ERROR);
    EXPECT_EQ(ErrorText(), NoServerMessage(PA_ERR_CONNECTIONREFUSED));

    ASSERT_FALSE(daemon.Start().empty());
    testsupport::SinkRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(&error)) << error;
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
    recorder.Stop();
    EXPECT_GT(recorder.Peak(), 0.05) << "the word was heard once the server was back";
}

// Getting the device is bounded by the speak timeout; a word that has the
// device ends with an error of its own once the server has not answered for
// many seconds.
TEST(EngineSound, AServerThatDoesNotAnswerTimesOut) {
    NEEDS_SOUND_SERVER(kOwnDaemon);
    OwnSoundServer own;
    ASSERT_FALSE(own.address.empty()) << "scripts/start-test-audio failed";
    TestAudioDaemon& daemon = own.daemon;

    auto voice = NewVoice();
    ASSERT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());

    daemon.Signal(SIGSTOP);
    ClearErrorInfo();
    auto start = std::chrono::steady_clock::now();
    HRESULT hr;
    {
        ShortStall stall;
        hr = voice->Speak(kWord, SVSFDefault, nullptr);
    }
    std::u16string text = ErrorText();
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(hr, SPERR_AUDIO_ERROR);
    EXPECT_NE(text.find(u"stopped answering"), std::u16string::npos) << Narrow(text);
    EXPECT_EQ(text.rfind(u"The word could not be played: the sound ", 0), 0u) << Narrow(text);
    EXPECT_NE(text.find(u"no reply for " + U(std::to_string(ShortStall::kSeconds)) + u" seconds"), std::u16string::npos)
        << Narrow(text);
    EXPECT_GE(waited, ShortStall::kSeconds - 0.1) << "gave up before the server had its time";

    // A new voice cannot even connect: the timeout applies.
    auto late = NewVoice();
    ASSERT_EQ(late->put_SynchronousSpeakTimeout(300), S_OK);
    ClearErrorInfo();
    start = std::chrono::steady_clock::now();
    hr = late->Speak(kWord, SVSFDefault, nullptr);
    text = ErrorText();
    const double connecting = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    daemon.Signal(SIGCONT);
    EXPECT_EQ(hr, SPERR_AUDIO_ERROR);
    EXPECT_EQ(text, NoServerMessage(PA_ERR_TIMEOUT));
    EXPECT_LT(connecting, 5.0) << "the speak timeout did not bound connecting";

    // The server answers again: both voices speak.
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
    EXPECT_EQ(late->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
}

// A device that never plays (a sink suspended for good) while the server
// answers: the word ends with an error of its own, not a hang, and the next
// word plays once the sink is back.
TEST(EngineSound, ASinkThatNeverPlaysEndsWithAnErrorOfItsOwn) {
    NEEDS_SOUND_SERVER(kOwnDaemon);
    OwnSoundServer own;
    ASSERT_FALSE(own.address.empty()) << "scripts/start-test-audio failed";
    const std::string pactl = "PULSE_SERVER='" + own.address + "' pactl suspend-sink test_sink ";

    auto voice = NewVoice();
    ASSERT_EQ(std::system((pactl + "1").c_str()), 0);
    ClearErrorInfo();
    const auto start = std::chrono::steady_clock::now();
    {
        ShortStall stall;
        EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), SPERR_AUDIO_ERROR);
    }
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::u16string text = ErrorText();
    EXPECT_NE(text.find(u"stopped playing"), std::u16string::npos) << Narrow(text);
    EXPECT_NE(text.find(u"nothing was played for " + U(std::to_string(ShortStall::kSeconds)) + u" seconds"),
              std::u16string::npos)
        << Narrow(text);
    EXPECT_GE(waited, ShortStall::kSeconds - 0.1) << "gave up before the device had its time";
    EXPECT_EQ(text.rfind(u"The word could not be played: the sound ", 0), 0u) << Narrow(text);

    ASSERT_EQ(std::system((pactl + "0").c_str()), 0);
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
}

}  // namespace
