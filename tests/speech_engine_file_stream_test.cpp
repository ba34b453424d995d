// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speech into WAVE files (speech/engine/FileStream, WaveFile): every format
// written as asked, the old file replaced only once the new one is whole, and
// every failure to make a file reported with the system's reason.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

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
#include "speech/engine/FileStream.h"
#include "speech/engine/UserMessages.h"
#include "speech/engine/Voice.h"
#include "tests/support/EngineObjects.h"
#include "tests/support/TempDir.h"
#include "tests/support/Text.h"
#include "tests/support/WaveFile.h"

namespace {

using namespace testsupport;
using namespace SpeechLib;
using SpeechEngine::FileStream;
using SpeechEngine::Voice;

// -------------------------------------------------------------- file streams

TEST(EngineFileStream, RussianWordInto12kHzStream) {
    testsupport::TempDir dir;
    const std::string path = dir.File("word.wav");
    // The voice and the stream meet only through BindOutput. Speak is handed no file, so its
    // samples go to whichever stream was bound last.
    auto voice = NewVoice();
    auto stream = OpenStream(path, SAFT12kHz16BitMono);
    BindOutput(*voice.Get(), stream.Get());
    int32_t number = 0;
    ASSERT_EQ(voice->Speak(kWord, SVSFDefault, &number), S_OK) << Narrow(ErrorText());
    // The number starts at 0, so a value above it shows that Speak filled it in.
    EXPECT_GT(number, 0);
    // Close has to come before the file is read back: until then the samples sit in a file of
    // another name and nothing exists at path.
    ASSERT_EQ(stream->Close(), S_OK);

    WaveContents wave = ReadWaveSamples(path);
    EXPECT_EQ(wave.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(wave.info.samplerate, 12000);
    EXPECT_EQ(wave.info.channels, 1);
    // The limits are wide because espeak-ng varies a word's length. At 12000 Hz they allow from
    // 3600 to 36000 frames, enough to tell a spoken word from a clipped one or a runaway.
    EXPECT_GT(wave.Seconds(), 0.3);
    EXPECT_LT(wave.Seconds(), 3.0);
    EXPECT_GT(wave.Rms(), kSilenceRms) << "the word is not silence";
}

// One voice serves all the streams, bound to a new one on each pass, so this also shows that a
// voice follows a change of output format. Each file is then opened with libsndfile and its header
// compared with the row.
TEST(EngineFileStream, EveryKindOfFormatIsWrittenAsAskedFor) {
    const struct {
        int32_t code;
        // WAVE keeps 8-bit samples unsigned and 16-bit ones signed, hence PCM_U8 beside PCM_16.
        int rate, channels, subtype;
    } cases[] = {
        {4, 8000, 1, SF_FORMAT_PCM_U8},   {5, 8000, 2, SF_FORMAT_PCM_U8},   {11, 11025, 2, SF_FORMAT_PCM_16},
        {22, 22050, 1, SF_FORMAT_PCM_16}, {33, 44100, 2, SF_FORMAT_PCM_U8}, {39, 48000, 2, SF_FORMAT_PCM_16},
    };
    testsupport::TempDir dir;
    auto voice = NewVoice();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string path = dir.File("f" + std::to_string(c.code) + ".wav");
        auto stream = OpenStream(path, c.code);
        BindOutput(*voice.Get(), stream.Get());
        // A caller that has no use for the utterance's number may pass null for it.
        ASSERT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
        ASSERT_EQ(stream->Close(), S_OK);
        WaveContents wave = ReadWaveSamples(path);
        EXPECT_EQ(wave.info.format, SF_FORMAT_WAV | c.subtype);
        EXPECT_EQ(wave.info.samplerate, c.rate);
        EXPECT_EQ(wave.info.channels, c.channels);
        EXPECT_GT(wave.Seconds(), 0.3);
        EXPECT_LT(wave.Seconds(), 3.0);
        EXPECT_GT(wave.Rms(), kSilenceRms);
        if (c.channels == 2) {
            // Stereo samples lie interleaved, left then right, so each step of two is one frame:
            // samples 6 and 7 are frame 3. Speech is mono, so both must be equal. The loop stops
            // at the first difference, or one fault would be reported thousands of times.
            for (size_t i = 0; i + 1 < wave.samples.size(); i += 2)
                if (wave.samples[i] != wave.samples[i + 1]) {
                    ADD_FAILURE() << "stereo channels differ at frame " << i / 2;
                    break;
                }
        }
    }
}

// The old file stays whole until the new one is finished; then a valid
// header-only WAVE takes its place, and nothing else is left in the folder.
TEST(EngineFileStream, CloseReplacesTheOldFileWithAValidHeader) {
    testsupport::TempDir dir;
    const std::string path = dir.File("empty.wav");
    testsupport::WriteFile(path, "old contents that must go");
    // Code 18 is 16 kHz, 16-bit mono, which the header must show although no sample is ever
    // written.
    auto stream = OpenStream(path, 18);
    EXPECT_EQ(ReadText(path), "old contents that must go") << "while still open";
    ASSERT_EQ(stream->Close(), S_OK) << Narrow(ErrorText());
    WaveContents wave = ReadWaveSamples(path);
    EXPECT_EQ(wave.info.samplerate, 16000);
    EXPECT_EQ(wave.info.frames, 0);
    EXPECT_EQ(stream->Close(), S_OK) << "closing twice is harmless";
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"empty.wav"});
}

// How long a fresh voice's first two words are, said into a file of its own.
// espeak-ng does not make a word equally long each time: what the voice said
// before may add or take some milliseconds, so two words are measured as two
// words, not as twice one.
double TwoWordsSeconds() {
    TempDir dir;
    const std::string path = dir.File("reference.wav");
    auto voice = NewVoice();
    // The same format and the same two calls on a fresh voice as in the test that uses this
    // length; otherwise the two durations could not be compared.
    auto stream = OpenStream(path, SAFT12kHz16BitMono);
    BindOutput(*voice.Get(), stream.Get());
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK);
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK);
    EXPECT_EQ(stream->Close(), S_OK);
    return ReadWaveSamples(path).Seconds();
}

// While open, the file being written sits beside its name and is a valid
// WAVE at every moment.
TEST(EngineFileStream, SpeechAccumulatesAndEmptyTextAddsNothing) {
    const double twice = TwoWordsSeconds();
    testsupport::TempDir dir;
    const std::string path = dir.File("two.wav");
    auto voice = NewVoice();
    auto stream = OpenStream(path, SAFT12kHz16BitMono);
    BindOutput(*voice.Get(), stream.Get());
    // The folder is listed right after opening, before any speech, so its single entry must be the
    // file being written.
    const std::vector<std::string> entries = FolderEntries(dir.Path());
    ASSERT_EQ(entries.size(), 1u);
    // rfind with position 0 matches only at the start of the name, so this asks for a prefix:
    // two.wav is written as .two.wav. followed by an ending the test leaves open.
    EXPECT_EQ(entries[0].rfind(".two.wav.", 0), 0u) << entries[0];
    const std::string part = dir.File(entries[0]);
    int32_t first = 0, second = 0, third = 0;
    ASSERT_EQ(voice->Speak(kWord, SVSFDefault, &first), S_OK);
    const double once = ReadWaveSamples(part).Seconds();
    ASSERT_GT(once, 0.3);
    ASSERT_EQ(voice->Speak(u"", SVSFDefault, &second), S_OK);
    // Exact equality of doubles holds here, since an unchanged frame count divided by the same
    // rate gives the same value.
    EXPECT_EQ(ReadWaveSamples(part).Seconds(), once);
    // The file is measured straight after this call, with no wait between, so an asynchronous
    // Speak must have written its samples by the time it returns.
    ASSERT_EQ(voice->Speak(kWord, SVSFlagsAsync, &third), S_OK);
    // The tolerance of 0.01 s is 120 frames at 12000 Hz, far less than a word, so a lost or
    // doubled word cannot hide in it.
    EXPECT_NEAR(ReadWaveSamples(part).Seconds(), twice, 0.01);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(stream->Close(), S_OK);
    EXPECT_NEAR(ReadWaveSamples(path).Seconds(), twice, 0.01);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"two.wav"});
    // Empty text adds no samples but still takes a number, so the three numbers rise strictly.
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

TEST(EngineFileStream, DestroyingTheStreamFinishesTheFile) {
    testsupport::TempDir dir;
    const std::string path = dir.File("released.wav");
    {
        // Both objects live in this inner block because the file may be read only once they are
        // gone. Close is never called, so the stream's destruction alone must finish the file and
        // give it its name.
        auto voice = NewVoice();
        auto stream = OpenStream(path, SAFT12kHz16BitMono);
        BindOutput(*voice.Get(), stream.Get());
        ASSERT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK);
    }
    WaveContents wave = ReadWaveSamples(path);
    EXPECT_GT(wave.Seconds(), 0.3);
}

TEST(EngineFileStream, RateAndVolumeShapeTheSpeech) {
    testsupport::TempDir dir;
    // Each pair of settings gets its own voice and its own file, for example r-10v100.wav, so no
    // setting carries over from one run to the next.
    auto speak = [&](int32_t rate, int32_t volume) {
        const std::string path = dir.File("r" + std::to_string(rate) + "v" + std::to_string(volume) + ".wav");
        auto voice = NewVoice();
        EXPECT_EQ(voice->put_Rate(rate), S_OK);
        EXPECT_EQ(voice->put_Volume(volume), S_OK);
        auto stream = OpenStream(path, SAFT12kHz16BitMono);
        BindOutput(*voice.Get(), stream.Get());
        EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK);
        stream->Close();
        return ReadWaveSamples(path);
    };
    const WaveContents slow = speak(-10, 100), normal = speak(0, 100), fast = speak(10, 100);
    // Ratios are compared, not seconds, so the limits hold for any length of the word. If normal
    // speech took 0.4 s, slow would have to exceed 0.52 s and fast stay under about 0.27 s.
    EXPECT_GT(slow.Seconds(), normal.Seconds() * 1.3);
    EXPECT_LT(fast.Seconds(), normal.Seconds() / 1.5);

    const WaveContents half = speak(0, 50), mute = speak(0, 0);
    // Halving the amplitude would halve the RMS; 0.75 leaves room for variation between
    // utterances.
    EXPECT_LT(half.Rms(), normal.Rms() * 0.75);
    EXPECT_GT(half.Rms(), kSilenceRms);
    EXPECT_LT(mute.Rms(), kSilenceRms);
}

TEST(EngineFileStream, TextOutsideTheBasicPlaneIsSpoken) {
    testsupport::TempDir dir;
    const std::string path = dir.File("odd.wav");
    auto voice = NewVoice();
    auto stream = OpenStream(path, SAFT12kHz16BitMono);
    BindOutput(*voice.Get(), stream.Get());
    // U+1D400 takes two UTF-16 units, D835 and DC00, while the D800 after it is half a pair with
    // no partner. It is added by a cast because a string literal may not name a lone surrogate.
    std::u16string text = std::u16string(kWord) + u" \U0001D400 " + char16_t(0xD800) + u" " + kWord;
    ASSERT_EQ(voice->Speak(text, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
    stream->Close();
    // Twice the 0.3 s expected of one word, so speech that stopped at the odd characters should
    // fall short.
    EXPECT_GT(ReadWaveSamples(path).Seconds(), 0.6);
}

TEST(EngineFileStream, OnlyCreateForWriteIsSupported) {
    testsupport::TempDir dir;
    const std::string path = dir.File("mode.wav");
    for (int32_t mode : {SSFMOpenForRead, SSFMOpenReadWrite, SSFMCreate, 4, -1}) {
        SCOPED_TRACE(mode);
        auto stream = MakeCom<FileStream>();
        // Cleared on each pass, so the text checked below can only come from this call and not
        // from the mode before.
        ClearErrorInfo();
        EXPECT_EQ(stream->Open(U(path), mode, false), E_INVALIDARG);
        EXPECT_NE(Narrow(ErrorText()).find("create-for-write"), std::string::npos);
        EXPECT_FALSE(stream->IsOpen());
        EXPECT_FALSE(std::filesystem::exists(path)) << "a refused mode touches no file";
    }
}

TEST(EngineFileStream, FilesThatCannotBeMadeGiveTheSystemsReason) {
    testsupport::TempDir dir;
    // Opening a file under this name must meet the directory already there, which the system
    // reports as EISDIR.
    std::filesystem::create_directory(dir.Path() / "folder");
    using SpeechEngine::RecordingFolder;
    const struct {
        const char* what;
        std::string path;
        int error;
        RecordingFolder folder;  // a name with a folder goes there, a bare one into the working folder
    } cases[] = {
        {"a folder of that name", dir.File("folder"), EISDIR, RecordingFolder::Chosen},
        {"a missing folder", dir.File("missing/word.wav"), ENOENT, RecordingFolder::Chosen},
        {"an empty name", "", ENOENT, RecordingFolder::Working},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto stream = MakeCom<FileStream>();
        ClearErrorInfo();
        EXPECT_TRUE(Failed(stream->Open(U(c.path), SSFMCreateForWrite, false)));
        // The expected text is built by the engine's own message function, so what is tested is
        // that Open passes it the right kind of folder, the name as given and the system's reason.
        EXPECT_EQ(ErrorText(), SpeechEngine::RecordingFileMessage(c.folder, U(c.path), std::strerror(c.error)));
        EXPECT_FALSE(stream->IsOpen());
    }
    // The list also shows that the missing folder was not created on the way.
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"folder"}) << "no file was left behind";
}

TEST(EngineFileStream, ARemovedWorkingFolderGivesTheSystemsReason) {
    const auto home = std::filesystem::current_path();
    {
        testsupport::TempDir dir;
        std::filesystem::create_directory(dir.Path() / "gone");
        std::filesystem::current_path(dir.Path() / "gone");
        // Linux lets a process remove the folder it stands in. Relative names then have nowhere to
        // go, and creating one fails with ENOENT.
        std::filesystem::remove(dir.Path() / "gone");
        auto stream = MakeCom<FileStream>();
        ClearErrorInfo();
        const HRESULT hr = stream->Open(u"test0.wav", SSFMCreateForWrite, false);
        // The working folder belongs to the whole process, so it is put back before any check, or
        // later tests would run in a removed folder.
        std::filesystem::current_path(home);
        EXPECT_TRUE(Failed(hr));
        EXPECT_NE(ErrorText().find(u"\"test0.wav\": " + U(std::strerror(ENOENT))), std::u16string::npos);
    }
}

TEST(EngineFileStream, OpeningAnOpenStreamFailsUntilClosed) {
    testsupport::TempDir dir;
    auto stream = OpenStream(dir.File("a.wav"), SAFT12kHz16BitMono);
    ClearErrorInfo();
    EXPECT_EQ(stream->Open(U(dir.File("b.wav")), SSFMCreateForWrite, false), E_UNEXPECTED);
    EXPECT_FALSE(ErrorText().empty());
    ASSERT_EQ(stream->Close(), S_OK);
    // The same object can be opened again after Close. It is still open when the test ends, but it
    // was declared after dir and so is destroyed first, finishing b.wav while the folder exists.
    EXPECT_EQ(stream->Open(U(dir.File("b.wav")), SSFMCreateForWrite, false), S_OK);
}

TEST(EngineFileStream, FileNamesInCyrillicAreKept) {
    testsupport::TempDir dir;
    const std::string path = dir.File("слово.wav");
    // Nothing is spoken, since Close alone gives the file its name. Open takes UTF-16 while the
    // check uses the narrow path, so the letters must survive the conversion.
    auto stream = OpenStream(path, SAFT12kHz16BitMono);
    stream->Close();
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
