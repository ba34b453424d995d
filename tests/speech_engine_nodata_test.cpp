// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine before espeak-ng has started. Without its data the engine says
// why in espeak-ng's words, the program goes on, and once the data is there
// the next call works. The voices RegisterSpeechEngine has read ahead serve
// the first listing only when they are what that listing would have read.
// espeak-ng starts once per process, so this has a process of its own, and
// each case about reading ahead runs in a further one (InFreshProcess).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <clocale>
#include <sndfile.h>

#include "platform/AnsiText.h"
#include "speech/SpeechLib_TLB.h"
#include "speech/engine/espeak/Espeak.h"
#include "speech/engine/FileStream.h"
#include "speech/engine/Samples.h"
#include "speech/engine/SpeechEngine.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/UserMessages.h"
#include "speech/engine/espeak/EspeakMessages.h"
#include "speech/engine/festival/FestivalEngine.h"
#include "speech/engine/Voice.h"
#include "tests/support/EspeakData.h"
#include "tests/support/TempDir.h"
#include "tests/support/Text.h"

namespace {

namespace fs = std::filesystem;
using namespace SpeechLib;
using SpeechEngine::FileStream;
using SpeechEngine::Voice;

using testsupport::ErrorText;
using testsupport::Narrow;

TEST(EngineWithoutData, FailsWithEspeaksReasonThenRecovers) {
    testsupport::TempDir empty;
    setenv("PROJECT1_ESPEAK_DATA", empty.Path().c_str(), 1);
    // What espeak-ng says when its phoneme tables are not in the folder.
    const std::u16string reason = SpeechEngine::EngineDataMessage(empty.Path().string(), std::strerror(ENOENT));

    auto voice = MakeCom<SpeechEngine::Voice>();
    ComPtr<ISpeechObjectTokens> tokens;
    ClearErrorInfo();
    EXPECT_TRUE(Failed(voice->GetVoices(u"", u"", tokens.Put())));
    EXPECT_EQ(ErrorText(), reason);
    EXPECT_FALSE(tokens);

    ComPtr<ISpeechObjectToken> token;
    EXPECT_TRUE(Failed(voice->get_Voice(token.Put())));
    EXPECT_EQ(ErrorText(), reason);

    testsupport::TempDir dir;
    auto stream = MakeCom<SpeechEngine::FileStream>();
    ASSERT_EQ(stream->Open(SpeechEngine::Utf8ToUtf16(dir.File("x.wav")), SSFMCreateForWrite, false), S_OK);
    ASSERT_EQ(voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_PROPERTYPUTREF, stream.Get()), S_OK);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_TRUE(Failed(voice->Speak(u"каликор", SVSFDefault, nullptr)));
        EXPECT_EQ(ErrorText(), reason);
    }
    EXPECT_EQ(voice->Speak(u"", SVSFDefault, nullptr), S_OK) << "nothing to say needs no synthesiser";

    // The data turns up: the same voice object now works.
    unsetenv("PROJECT1_ESPEAK_DATA");
    EXPECT_EQ(voice->GetVoices(u"", u"", tokens.Put()), S_OK);
    int32_t count = 0;
    ASSERT_TRUE(tokens);
    ASSERT_EQ(tokens->get_Count(&count), S_OK);
    EXPECT_GT(count, 0);
    EXPECT_EQ(voice->Speak(u"каликор", SVSFDefault, nullptr), S_OK);
}

// ------------------------------------------------------- reading ahead

// What went wrong in a case run in a process of its own; it reaches the test
// through that process's exit status and error output.
class Findings {
public:
    void Expect(bool ok, const std::string& what) {
        if (!ok) text_ += what + "\n";
    }
    int ExitStatus() const {
        std::fputs(text_.c_str(), stderr);
        return text_.empty() ? 0 : 1;
    }

private:
    std::string text_;
};

// Runs `body` in a new process (gtest's death-test machinery runs this
// program again for it), where espeak-ng has not started yet. The process
// ends through exit(), so the engine's own teardown is part of every case.
void InFreshProcess(int (*body)()) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(body()), ::testing::ExitedWithCode(0), "");
}

using testsupport::MakeDataFolder;

struct Listed {
    bool ok = false;
    std::u16string error;
    std::vector<std::string> ids;           // in the order offered
    std::vector<std::u16string> captions;   // in the same order
};

Listed ListVoices(Voice& voice) {
    Listed listed;
    ComPtr<ISpeechObjectTokens> tokens;
    ClearErrorInfo();
    listed.ok = voice.GetVoices(u"", u"", tokens.Put()) == S_OK && tokens;
    listed.error = ErrorText();
    if (!listed.ok) return listed;
    int32_t count = 0;
    tokens->get_Count(&count);
    for (int32_t i = 0; i < count; ++i) {
        ComPtr<ISpeechObjectToken> token;
        std::u16string id, caption;
        if (tokens->Item(i, token.Put()) != S_OK || token->get_Id(&id) != S_OK ||
            token->GetDescription(0, &caption) != S_OK)
            return {false, u"voice " + SpeechEngine::Utf8ToUtf16(std::to_string(i)) + u" cannot be read", {}, {}};
        listed.ids.push_back(Narrow(id));
        listed.captions.push_back(caption);
    }
    return listed;
}

std::vector<std::string> Sorted(std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The two espeak-ng voices of a data folder made for a test, and after them
// whatever voices the other engines list (Festival's installed ones).
std::vector<std::string> FolderVoicesAndTheOtherEngines() {
    std::vector<std::string> ids{"gmw/en", "zle/ru"};
    std::vector<SpeechEngine::VoiceInfo> others;
    std::string why;
    if (SpeechEngine::FestivalEngine::Instance().Voices(&others, &why) == SpeechEngine::Status::Ok)
        for (const SpeechEngine::VoiceInfo& other : others) ids.push_back(other.identifier);
    return Sorted(ids);
}

std::string Joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) text += (text.empty() ? "" : ",") + id;
    return "[" + text + "]";
}


// espeak-ng switches the process to C.UTF-8 when it starts; the program's
// 8-bit text must keep following the user's locale through listing and
// speaking, and Russian must still be spoken under a CP1251 locale.
TEST(EngineLocale, StartingTheEngineKeepsTheUsersLocale) {
    InFreshProcess([] {
        Findings findings;
        unsetenv("PROJECT1_ESPEAK_DATA");
        if (!std::setlocale(LC_ALL, "ru_RU.CP1251")) {
            findings.Expect(false, "ru_RU.CP1251 is missing (scripts/setup-deps --test makes it)");
            return findings.ExitStatus();
        }
        auto kept = [&](const char* when) {
            findings.Expect(std::string(std::setlocale(LC_CTYPE, nullptr)) == "ru_RU.CP1251",
                            std::string("LC_CTYPE changed ") + when);
            findings.Expect(platform::AnsiToWide("\xE1\xE0") == u"ба", std::string("CP1251 text misread ") + when);
        };
        RegisterSpeechEngine();
        auto voice = MakeCom<Voice>();
        const Listed listed = ListVoices(*voice.Get());
        findings.Expect(listed.ok, "listing failed: " + Narrow(listed.error));
        kept("after listing the voices");

        testsupport::TempDir dir;
        auto stream = MakeCom<FileStream>();
        const std::string path = dir.File("word.wav");
        findings.Expect(stream->Open(SpeechEngine::Utf8ToUtf16(path), SSFMCreateForWrite, false) == S_OK, "open failed");
        findings.Expect(voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_PROPERTYPUTREF, stream.Get()) == S_OK,
                        "binding the stream failed");
        findings.Expect(voice->Speak(platform::AnsiToWide("\xEA\xE0\xEB\xE8\xEA\xEE\xF0"), SVSFDefault, nullptr) == S_OK,
                        "speaking failed: " + Narrow(ErrorText()));
        stream->Close();
        kept("after speaking");
        SF_INFO info{};
        if (SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info)) sf_close(file);
        // "каликор" is about 0.4 s of speech; spelled out as unknown
        // characters it would be far longer, read as nothing far shorter.
        const double seconds = info.samplerate ? static_cast<double>(info.frames) / info.samplerate : 0;
        findings.Expect(seconds > 0.2 && seconds < 1.5, "the word lasted " + std::to_string(seconds) + " s");
        return findings.ExitStatus();
    });
}

TEST(EngineReadingAhead, TheFirstListingIsTheOneReadLater) {
    InFreshProcess([] {
        Findings findings;
        unsetenv("PROJECT1_ESPEAK_DATA");
        setenv("LC_ALL", "C", 1);  // a user whose language is taken as Russian
        RegisterSpeechEngine();
        auto voice = MakeCom<Voice>();
        const Listed first = ListVoices(*voice.Get());  // the list read ahead
        const Listed later = ListVoices(*voice.Get());  // read afresh
        findings.Expect(first.ok && later.ok, "listing failed: " + Narrow(first.error) + Narrow(later.error));
        findings.Expect(!first.ids.empty(), "no voices listed");
        findings.Expect(first.ids == later.ids, "first " + Joined(first.ids) + "\nlater " + Joined(later.ids));
        findings.Expect(first.captions == later.captions, "the captions differ");
        findings.Expect(!first.ids.empty() && first.ids[0] == "zle/ru", "the user's language is not first");
        return findings.ExitStatus();
    });
}

TEST(EngineReadingAhead, AListReadFromAnotherFolderIsNotTaken) {
    InFreshProcess([] {
        Findings findings;
        testsupport::TempDir data;
        if (!MakeDataFolder(data.Path(), {"zle/ru", "gmw/en"})) {
            std::fputs("the installed espeak-ng data was not found (espeak-ng --version)\n", stderr);
            return 1;
        }
        unsetenv("PROJECT1_ESPEAK_DATA");
        RegisterSpeechEngine();  // reads every installed voice
        setenv("PROJECT1_ESPEAK_DATA", data.Path().c_str(), 1);
        auto voice = MakeCom<Voice>();
        const Listed listed = ListVoices(*voice.Get());
        findings.Expect(listed.ok, "listing failed: " + Narrow(listed.error));
        findings.Expect(Sorted(listed.ids) == FolderVoicesAndTheOtherEngines(),
                        "listed " + Joined(listed.ids) + ", not the two voices of the folder now named");

        // The data in use is that folder's too: its voices speak, and one only
        // the installed data has is not there.
        auto stream = MakeCom<FileStream>();
        const std::u16string file = SpeechEngine::Utf8ToUtf16(data.File("word.wav"));
        findings.Expect(stream->Open(file, SSFMCreateForWrite, false) == S_OK &&
                            voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_PROPERTYPUTREF, stream.Get()) == S_OK,
                        "cannot bind a file stream");
        findings.Expect(voice->Speak(u"каликор", SVSFDefault, nullptr) == S_OK,
                        "speaking failed: " + Narrow(ErrorText()));
        SpeechEngine::Espeak::Settings german;
        german.voice = "gmw/de";
        SpeechEngine::Samples samples;
        std::string why;
        findings.Expect(!SpeechEngine::Espeak::Instance().Synthesize(L"hallo", german, &samples, &why),
                        "spoke with gmw/de, which the folder named does not have");
        return findings.ExitStatus();
    });
}

TEST(EngineReadingAhead, MissingDataFailsAsWithoutItThenIsFoundWhereItWasLookedFor) {
    InFreshProcess([] {
        Findings findings;
        testsupport::TempDir data;
        setenv("PROJECT1_ESPEAK_DATA", data.Path().c_str(), 1);
        const std::u16string reason = SpeechEngine::EngineDataMessage(data.Path().string(), std::strerror(ENOENT));
        RegisterSpeechEngine();
        auto voice = MakeCom<Voice>();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Listed listed = ListVoices(*voice.Get());
            findings.Expect(!listed.ok, "listed voices without data");
            findings.Expect(listed.error == reason, "attempt " + std::to_string(attempt) + " said \"" +
                                                        Narrow(listed.error) + "\", not espeak-ng's reason");
        }

        // Read ahead again while the folder is still empty; the data arrives
        // in it before the voices are asked for.
        RegisterSpeechEngine();
        RegisterSpeechEngine();  // a second read ahead waits for the first
        if (!MakeDataFolder(data.Path(), {"zle/ru", "gmw/en"})) {
            std::fputs("the installed espeak-ng data was not found (espeak-ng --version)\n", stderr);
            return 1;
        }
        const Listed listed = ListVoices(*voice.Get());
        findings.Expect(listed.ok, "listing failed once the data was there: " + Narrow(listed.error));
        findings.Expect(Sorted(listed.ids) == FolderVoicesAndTheOtherEngines(),
                        "listed " + Joined(listed.ids) + ", not the two voices now in the folder");
        return findings.ExitStatus();
    });
}

// The program may end before anything asks for the voices; the reading
// ahead must not outlive the engine (an unjoined thread ends the process
// with an abort, not with its status).
TEST(EngineReadingAhead, AProgramThatNeverAsksEndsCleanly) {
    InFreshProcess([] {
        unsetenv("PROJECT1_ESPEAK_DATA");
        RegisterSpeechEngine();
        return 0;
    });
}

}  // namespace
