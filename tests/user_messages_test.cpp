// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the error box says when something outside the program is missing or
// broken, with each fault made for real: espeak-ng's data folder empty, a
// voice whose files went away, the sound server stopped, a folder where the
// recording file should go. Each message names the thing, gives the system's
// reason and says what to do, word for word as written here.
//
// espeak-ng loads its data once per process, so every case runs in a process
// of its own (gtest's death-test machinery runs this program again for it).
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <pulse/def.h>
#include <pulse/error.h>

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/FileStream.h"
#include "speech/engine/SpeechEngine.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/Voice.h"
#include "speech/engine/VoiceToken.h"
#include "tests/support/EspeakData.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestAudioDaemon.h"
#include "tests/support/Text.h"

namespace {

namespace fs = std::filesystem;
using namespace SpeechLib;

using testsupport::ErrorText;
using testsupport::Narrow;
using testsupport::U;

// What one case found; it reaches the test through the process's exit
// status and error output.
struct Outcome {
    std::u16string message;            // what the engine said
    std::vector<std::u16string> wanted;  // any one of these, exactly
};

using testsupport::InstalledDataFolder;

// A data folder that links to everything installed, with the Russian voice
// file a link of its own (so it can be taken away) and without the files
// named in `leaveOut`.
bool LinkDataFolder(const fs::path& folder, const std::vector<std::string>& leaveOut) {
    const fs::path installed = InstalledDataFolder();
    if (installed.empty() || !fs::exists(installed / "phontab")) return false;
    for (const auto& entry : fs::directory_iterator(installed)) {
        const std::string name = entry.path().filename().string();
        if (name == "lang" || std::find(leaveOut.begin(), leaveOut.end(), name) != leaveOut.end()) continue;
        fs::create_symlink(entry.path(), folder / name);
    }
    fs::create_directories(folder / "lang" / "zle");
    fs::create_symlink(installed / "lang" / "zle" / "ru", folder / "lang" / "zle" / "ru");
    return true;
}

// Speaks a word into a recording file with the listed voice named `id`.
HRESULT SpeakWithListedVoice(const std::string& id, const fs::path& recording, std::string* name,
                             const std::function<void()>& beforeSpeaking) {
    auto voice = MakeCom<SpeechEngine::Voice>();
    ComPtr<ISpeechObjectTokens> tokens;
    if (voice->GetVoices(u"", u"", tokens.Put()) != S_OK || !tokens) return E_FAIL;
    int32_t count = 0;
    tokens->get_Count(&count);
    ComPtr<ISpeechObjectToken> chosen;
    for (int32_t i = 0; i < count && !chosen; ++i) {
        ComPtr<ISpeechObjectToken> token;
        tokens->Item(i, token.Put());
        auto* ours = dynamic_cast<SpeechEngine::VoiceToken*>(token.Get());
        if (ours && ours->Info().identifier == id) {
            *name = ours->Info().name;
            chosen = token;
        }
    }
    if (!chosen || voice->Invoke(DISPID_SVVoice, DISPATCH_PROPERTYPUTREF, chosen.Get()) != S_OK) return E_FAIL;
    auto stream = MakeCom<SpeechEngine::FileStream>();
    if (stream->Open(U(recording.string()), SSFMCreateForWrite, false) != S_OK) return E_FAIL;
    if (voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_PROPERTYPUTREF, stream.Get()) != S_OK) return E_FAIL;
    beforeSpeaking();
    ClearErrorInfo();
    return voice->Speak(u"каликор", SVSFDefault, nullptr);
}

const std::u16string kDataRemedy =
    u". The data comes with the package espeak-ng-data: install it (sudo apt install espeak-ng-data) and try again.";
const std::u16string kServerRemedy = u". Start the sound server (every desktop session runs one) and try again.";
const std::u16string kVoiceRemedy = u". Choose another voice in the list, or reinstall the package espeak-ng-data.";
const std::u16string kFileRemedy =
    u". Recordings are written to the working folder; start the program in a folder you can write to.";
// A recording named with its folder (the command line's --record DIR): that folder is the remedy.
const std::u16string kFolderRemedy = u". Record into a folder you can write to, with room for the recordings.";

// ------------------------------------------------------------------ cases

Outcome DataFolderEmpty(const fs::path& scratch) {
    setenv("PROJECT1_ESPEAK_DATA", scratch.c_str(), 1);
    auto voice = MakeCom<SpeechEngine::Voice>();
    ComPtr<ISpeechObjectTokens> tokens;
    ClearErrorInfo();
    const HRESULT hr = voice->GetVoices(u"", u"", tokens.Put());
    Outcome outcome{ErrorText(), {}};
    if (hr != SPERR_UNINITIALIZED) outcome.message += u" [status was not SPERR_UNINITIALIZED]";
    outcome.wanted = {u"The speech engine espeak-ng cannot read its data in \"" + U(scratch.string()) +
                      u"\": " + U(std::strerror(ENOENT)) + kDataRemedy};
    return outcome;
}

// A broken install: the data folder is there, its phoneme table is not.
Outcome DataFolderWithoutPhonemeTable(const fs::path& scratch) {
    const fs::path data = scratch / "espeak-ng-data";
    fs::create_directory(data);
    if (!LinkDataFolder(data, {"phontab"})) return {u"[the installed espeak-ng data was not found]", {}};
    setenv("PROJECT1_ESPEAK_DATA", data.c_str(), 1);
    auto voice = MakeCom<SpeechEngine::Voice>();
    ClearErrorInfo();
    const HRESULT hr = voice->Speak(u"каликор", SVSFDefault, nullptr);
    Outcome outcome{ErrorText(), {}};
    if (hr != SPERR_UNINITIALIZED) outcome.message += u" [status was not SPERR_UNINITIALIZED]";
    outcome.wanted = {u"The speech engine espeak-ng cannot read its data in \"" + U(data.string()) + u"\": " +
                      U(std::strerror(ENOENT)) + kDataRemedy};
    return outcome;
}

// The voice was listed, then its file went away (the data package was
// upgraded or removed meanwhile) and the voices were listed again.
Outcome VoiceFileRemovedAfterListing(const fs::path& scratch) {
    const fs::path data = scratch / "data";
    fs::create_directory(data);
    if (!LinkDataFolder(data, {})) return {u"[the installed espeak-ng data was not found]", {}};
    setenv("PROJECT1_ESPEAK_DATA", data.c_str(), 1);
    std::string name;
    const HRESULT hr = SpeakWithListedVoice("zle/ru", scratch / "word.wav", &name, [&] {
        fs::remove(data / "lang" / "zle" / "ru");
        ComPtr<ISpeechObjectTokens> again;
        MakeCom<SpeechEngine::Voice>()->GetVoices(u"", u"", again.Put());
    });
    Outcome outcome{ErrorText(), {}};
    if (hr == S_OK) outcome.message = u"[spoke with a voice whose file was removed]";
    outcome.wanted = {u"The voice \"" + U(name) + u"\" (zle/ru) cannot be used: The specified espeak-ng voice does not exist" + kVoiceRemedy};
    return outcome;
}

Outcome SoundServerStopped(const fs::path& scratch) {
    testsupport::TestAudioDaemon daemon((scratch / "pa").string());
    const std::string address = daemon.Start();
    if (address.empty()) return {u"[the test sound server did not start]", {}};
    setenv("PULSE_SERVER", address.c_str(), 1);
    auto voice = MakeCom<SpeechEngine::Voice>();
    if (voice->Speak(u"ба", SVSFDefault, nullptr) != S_OK)
        return {u"[no speech while the server ran: " + ErrorText() + u"]", {}};
    daemon.Stop();
    ClearErrorInfo();
    const HRESULT hr = voice->Speak(u"каликор", SVSFDefault, nullptr);
    Outcome outcome{ErrorText(), {}};
    if (hr != SPERR_AUDIO_ERROR) outcome.message += u" [status was not SPERR_AUDIO_ERROR]";
    // The server is gone: the engine finds its connection ended, or tries
    // again and is refused.
    for (int code : {PA_ERR_CONNECTIONREFUSED, PA_ERR_CONNECTIONTERMINATED})
        outcome.wanted.push_back(
            u"Speech needs a running PulseAudio or PipeWire sound server, and the sound server did not play it: " +
            U(pa_strerror(code)) + kServerRemedy);
    return outcome;
}

Outcome FolderInTheRecordingFilesPlace(const fs::path& scratch) {
    fs::create_directory(scratch / "test0.wav");
    const fs::path previous = fs::current_path();
    fs::current_path(scratch);
    auto stream = MakeCom<SpeechEngine::FileStream>();
    ClearErrorInfo();
    const HRESULT hr = stream->Open(u"test0.wav", SSFMCreateForWrite, false);
    fs::current_path(previous);
    Outcome outcome{ErrorText(), {}};
    if (hr == S_OK) outcome.message = u"[a folder was opened as the recording file]";
    outcome.wanted = {u"Cannot create the recording file \"" + U((scratch / "test0.wav").string()) + u"\": " +
                      U(std::strerror(EISDIR)) + kFileRemedy};
    return outcome;
}

Outcome RecordingFolderMissing(const fs::path& scratch) {
    const fs::path previous = fs::current_path();
    fs::current_path(scratch);
    auto stream = MakeCom<SpeechEngine::FileStream>();
    ClearErrorInfo();
    const HRESULT hr = stream->Open(u"gone/test0.wav", SSFMCreateForWrite, false);
    fs::current_path(previous);
    Outcome outcome{ErrorText(), {}};
    if (hr == S_OK) outcome.message = u"[a file was made in a missing folder]";
    outcome.wanted = {u"Cannot create the recording file \"" + U((scratch / "gone" / "test0.wav").string()) +
                      u"\": " + U(std::strerror(ENOENT)) + kFolderRemedy};
    return outcome;
}

struct MessageCase {
    const char* name;
    Outcome (*make)(const fs::path& scratch);
    bool needsSoundServer = false;  // starts a PulseAudio daemon of its own
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class UserMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(UserMessages, NameTheThingTheReasonAndTheRemedy) {
    if (GetParam().needsSoundServer) {
        NEEDS_SOUND_SERVER(testsupport::kOwnDaemon);
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int status = 0;
            {
                testsupport::TempDir scratch;
                RegisterSpeechEngine();
                const Outcome outcome = GetParam().make(scratch.Path());
                if (std::find(outcome.wanted.begin(), outcome.wanted.end(), outcome.message) ==
                           outcome.wanted.end()) {
                    std::fprintf(stderr, "said:   \"%s\"\n", Narrow(outcome.message).c_str());
                    for (const auto& wanted : outcome.wanted)
                        std::fprintf(stderr, "wanted: \"%s\"\n", Narrow(wanted).c_str());
                    status = 1;
                }
            }
            std::exit(status);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Faults, UserMessages,
                         ::testing::Values(MessageCase{"DataFolderEmpty", DataFolderEmpty},
                                           MessageCase{"DataFolderWithoutPhonemeTable", DataFolderWithoutPhonemeTable},
                                           MessageCase{"VoiceFileRemovedAfterListing", VoiceFileRemovedAfterListing},
                                           MessageCase{"SoundServerStopped", SoundServerStopped, true},
                                           MessageCase{"FolderInTheRecordingFilesPlace",
                                                       FolderInTheRecordingFilesPlace},
                                           MessageCase{"RecordingFolderMissing", RecordingFolderMissing}),
                         [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

}  // namespace
