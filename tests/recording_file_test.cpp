// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Start" with the real engine, looked at through the files it leaves: what
// the recording file holds, what happens to whatever already stands under its
// name, and a disk that fills up while the word is being written.
#include <fcntl.h>
#include <sndfile.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <thread>

#include "platform/AnsiText.h"
#include "speech/engine/espeak/Espeak.h"
#include "speech/engine/espeak/EspeakProsody.h"
#include "speech/engine/SpeechEngine.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/VoiceToken.h"
#include "tests/support/FormFixture.h"
#include "tests/support/RecordedSound.h"
#include "tests/support/SkipReport.h"
#include "tests/support/SoundServers.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaveFile.h"

namespace {

namespace fs = std::filesystem;

using testsupport::FolderEntries;
using testsupport::ReadText;
using testsupport::ReadWave;
using testsupport::WaveInfo;
using testsupport::WorkingFolder;

class RecordingFile : public testsupport::FormFixture {
protected:
    testsupport::TempDir work;
    testsupport::TempDir scratch;  // beside the working folder, whose entries are counted

    void SetUp() override {
        NEEDS_SOUND_SERVER();
        FormFixture::SetUp();
        engine.reset();  // the fake steps aside
        RegisterSpeechEngine();
    }

    void StartIn(const fs::path& folder) {
        WriteDictionary("ба\nку\nзо\n");
        in_.emplace(folder);
        StartProgram();
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    void TearDown() override {
        FormFixture::TearDown();
        in_.reset();
    }
    void LeaveFolder() { in_.reset(); }

    std::string Errors() const {
        std::string all;
        for (const auto& e : errors) all += "\n  " + e;
        return all;
    }

    // How long the engine itself takes to say the current word in the voice
    // the window speaks with, at a given rate.
    double SynthesisSeconds(int rate) {
        SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken> token = form->SpVoiceRu->Voice();
        auto* ours = dynamic_cast<SpeechEngine::VoiceToken*>(token.Get());
        EXPECT_NE(ours, nullptr);
        if (!ours) return 0;
        SpeechEngine::Espeak::Settings settings;
        settings.voice = ours->Info().identifier;
        settings.speed = SpeechEngine::EspeakSpeedForRate(rate);
        settings.volume = SpeechEngine::EspeakVolumeFor(100);
        SpeechEngine::Samples speech;
        std::string why;
        const std::wstring text = SpeechEngine::Utf16ToWide(platform::AnsiToWide(State.CurrentWord));
        EXPECT_TRUE(SpeechEngine::Espeak::Instance().Synthesize(text, settings, &speech, &why)) << why;
        return speech.Seconds();
    }

private:
    std::optional<WorkingFolder> in_;
};

// ------------------------------------------------ what the file holds

struct HoldsCase {
    const char* name;
    int voiceIndex;
    int32_t rate;   // the preset's
    bool hideWord;  // the word just made, else the one typed in the box
};

void PrintTo(const HoldsCase& c, std::ostream* out) { *out << c.name; }

class FileHolds : public RecordingFile, public ::testing::WithParamInterface<HoldsCase> {};

TEST_P(FileHolds, TheWordAtThePresetsRate) {
    const HoldsCase& c = GetParam();
    StartIn(work.Path());
    ASSERT_GT(form->cbVoicesRu->count(), c.voiceIndex);
    form->cbVoicesRu->SetItemIndex(c.voiceIndex);
    form->RadioButton2->setChecked(true);
    if (c.hideWord) Click(form->CheckBox1);
    else form->EditTextRus->setText(QStringLiteral("каликор"));
    Click(form->Button1);
    ASSERT_TRUE(errors.empty()) << Errors();
    if (c.hideWord) {
        EXPECT_EQ(form->EditTextRus->text(), QString());
        EXPECT_EQ(platform::AnsiToWide(State.CurrentWord).size(), 6u) << "not the word just made";
    } else {
        EXPECT_EQ(State.CurrentWord, platform::QStringToAnsi(QStringLiteral("каликор")));
    }
    EXPECT_EQ(State.RecordingCounter, 1);

    const WaveInfo wave = ReadWave(work.File("test0.wav"));
    ASSERT_TRUE(wave.opened) << "test0.wav is missing or not a sound file";
    EXPECT_EQ(wave.rate, 12000);
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const double expected = SynthesisSeconds(c.rate);
    ASSERT_GT(expected, 0.2);
    EXPECT_NEAR(wave.Seconds(), expected, 0.1 * expected + 0.03) << "the file does not hold the word at rate " << c.rate;
    if (c.rate < 0) {
        EXPECT_GT(wave.Seconds(), SynthesisSeconds(0) * 1.15) << "a slow preset's word is no longer than at rate 0";
    }
    // Its length alone would pass a file of silence.
    testsupport::ExpectHoldsTheWord(work.File("test0.wav"), *form->SpVoiceRu, State.CurrentWord, scratch);
    EXPECT_EQ(FolderEntries(work.Path()), std::vector<std::string>{"test0.wav"});
}

INSTANTIATE_TEST_SUITE_P(Presets, FileHolds,
                         ::testing::Values(HoldsCase{"Slowest", 0, -4, false}, HoldsCase{"Slow", 1, -2, false},
                                           HoldsCase{"Fast", 2, 8, false}, HoldsCase{"HiddenWord", 0, -4, true}),
                         [](const ::testing::TestParamInfo<HoldsCase>& info) { return std::string(info.param.name); });

TEST_F(RecordingFile, SpeakersPassLeavesAHeaderOnlyFileAndLaterSpeechIsHeard) {
    StartIn(work.Path());
    Click(form->Button1);  // to the speakers
    ASSERT_TRUE(errors.empty()) << Errors();
    WaveInfo wave = ReadWave(work.File("test0.wav"));
    ASSERT_TRUE(wave.opened);
    EXPECT_EQ(wave.rate, 12000);
    EXPECT_EQ(wave.frames, 0);

    form->RadioButton2->setChecked(true);
    Click(form->Button1);  // into test1.wav
    Click(form->Button5);  // the stream is closed: to the speakers, not into the file
    ASSERT_TRUE(errors.empty()) << Errors();
    const double inFile = ReadWave(work.File("test1.wav")).Seconds();
    EXPECT_GT(inFile, 0.2);
    testsupport::ExpectHoldsTheWord(work.File("test1.wav"), *form->SpVoiceRu, State.CurrentWord, scratch);
    Click(form->Button5);
    EXPECT_EQ(ReadWave(work.File("test1.wav")).Seconds(), inFile) << "later speech went into the closed file";
    EXPECT_EQ(FolderEntries(work.Path()), (std::vector<std::string>{"test0.wav", "test1.wav"}));
}

// ------------------------------------------ what may stand in the file's place

// Opens a FIFO for reading if the pass has not ended in time, so a pass
// stuck opening it for writing comes free and the test can fail instead of
// hanging.
class FifoWatchdog {
public:
    explicit FifoWatchdog(std::string path)
        : path_(std::move(path)), thread_([this, done = done_.get_future()] {
              if (done.wait_for(std::chrono::seconds(15)) == std::future_status::timeout) {
                  fired_ = true;
                  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      std::this_thread::sleep_for(std::chrono::seconds(2));
                      ::close(fd);
                  }
              }
          }) {}
    ~FifoWatchdog() { Done(); }
    void Done() {
        if (!thread_.joinable()) return;
        done_.set_value();
        thread_.join();
    }
    bool Fired() const { return fired_; }

private:
    std::string path_;
    std::promise<void> done_;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

struct PlaceCase {
    const char* name;
    // Puts something under the name; `outside` is a folder beside the
    // working one, for what a link points to.
    std::function<void(const std::string& name, const testsupport::TempDir& outside)> prepare;
    bool replaced;  // else the pass fails at opening and uses no number
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class InTheFilesPlace : public RecordingFile, public ::testing::WithParamInterface<PlaceCase> {};

const std::string kEarlier(15000, 'x');

TEST_P(InTheFilesPlace, PassDoesWhatItMust) {
    const PlaceCase& c = GetParam();
    testsupport::TempDir outside;
    testsupport::WriteFile(outside.File("notes.txt"), kEarlier);
    const std::string name = work.File("test0.wav");
    c.prepare(name, outside);
    struct stat before {};
    const bool wasFifo = ::lstat(name.c_str(), &before) == 0 && S_ISFIFO(before.st_mode);

    StartIn(work.Path());
    form->RadioButton2->setChecked(true);
    {
        FifoWatchdog watchdog(wasFifo ? name : outside.File("no-fifo"));
        Click(form->Button1);
        watchdog.Done();
        EXPECT_FALSE(watchdog.Fired()) << "the pass opened the FIFO and waited for a reader";
    }

    // Whatever a link pointed to is as it was.
    EXPECT_TRUE(ReadText(outside.File("notes.txt")) == kEarlier) << "the file a link points to was changed";
    EXPECT_EQ(FolderEntries(outside.Path()), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(FolderEntries(work.Path()), std::vector<std::string>{"test0.wav"}) << "a part file was left behind";
    if (c.replaced) {
        EXPECT_TRUE(errors.empty()) << Errors();
        EXPECT_EQ(State.RecordingCounter, 1);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name))) << "the name is not a file of its own";
        const WaveInfo wave = ReadWave(name);
        ASSERT_TRUE(wave.opened);
        EXPECT_EQ(wave.rate, 12000);
        EXPECT_GT(wave.Seconds(), 0.2);
    } else {
        ASSERT_EQ(errors.size(), 1u) << Errors();
        // The file's full path and the system's reason (the whole wording is
        // pinned by the error-text table).
        EXPECT_EQ(errors[0].rfind("Cannot create the recording file \"" + name + "\": " + std::strerror(EISDIR), 0), 0u)
            << errors[0];
        EXPECT_EQ(State.RecordingCounter, 0);
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(name)));
        EXPECT_FALSE(State.RecordingStream);
        // The program goes on: with the folder gone, the same number is used.
        fs::remove(name);
        Click(form->Button1);
        EXPECT_EQ(errors.size(), 1u) << Errors();
        EXPECT_EQ(State.RecordingCounter, 1);
        EXPECT_GT(ReadWave(name).Seconds(), 0.2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, InTheFilesPlace,
    ::testing::Values(
        PlaceCase{"Nothing", [](const std::string&, const testsupport::TempDir&) {}, true},
        PlaceCase{"AnOlderFile", [](const std::string& n, const testsupport::TempDir&) { testsupport::WriteFile(n, kEarlier); },
                  true},
        PlaceCase{"AFolder", [](const std::string& n, const testsupport::TempDir&) { fs::create_directory(n); }, false},
        PlaceCase{"ALinkToAFile",
                  [](const std::string& n, const testsupport::TempDir& o) { fs::create_symlink(o.File("notes.txt"), n); },
                  true},
        PlaceCase{"ALinkToNothing",
                  [](const std::string& n, const testsupport::TempDir& o) { fs::create_symlink(o.File("missing.wav"), n); },
                  true},
        PlaceCase{"AFifo",
                  [](const std::string& n, const testsupport::TempDir&) { ASSERT_EQ(::mkfifo(n.c_str(), 0644), 0); },
                  true}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// The word cannot be spoken into the file (far too long a text in the box):
// the error is shown, the number is used, and the earlier file of that
// number is kept as it was.
TEST_F(RecordingFile, SpeechThatFailsKeepsTheEarlierFile) {
    const std::string name = work.File("test0.wav");
    testsupport::WriteFile(name, "an earlier recording");
    StartIn(work.Path());
    form->RadioButton2->setChecked(true);
    form->EditTextRus->setText(QString(5000, QChar(0x0430)));
    Click(form->Button1);
    ASSERT_EQ(errors.size(), 1u) << Errors();
    EXPECT_NE(errors[0].find("too long"), std::string::npos) << errors[0];
    EXPECT_EQ(State.RecordingCounter, 1);
    EXPECT_FALSE(State.RecordingStream);
    EXPECT_TRUE(ReadText(name) == "an earlier recording") << "the earlier file was changed";
    EXPECT_EQ(FolderEntries(work.Path()), std::vector<std::string>{"test0.wav"}) << "a part file was left behind";

    // A word that can be spoken goes into the next number.
    form->EditTextRus->setText(QStringLiteral("каликор"));
    Click(form->Button1);
    EXPECT_EQ(errors.size(), 1u) << Errors();
    EXPECT_GT(ReadWave(work.File("test1.wav")).Seconds(), 0.2);
}

// ------------------------------------------------------------- a full disk

// A small file system of its own, filled until only one page is free: room
// for a WAVE header, none for a word.
class SmallDisk {
public:
    SmallDisk() {
        if (::mount("project1-test", dir_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0755") != 0) {
            why_ = std::string(NEEDS_CAPABILITY_REASON("tmpfs-mount") "cannot mount a small tmpfs here (") +
                   std::strerror(errno) + "); run as root where mounting is allowed";
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(dir_.Path().c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const testsupport::TempDir& Dir() const { return dir_; }

    // Fills the disk in pages, then gives one back.
    void FillButOnePage() {
        const std::string page(4096, 'f');
        for (int i = 0;; ++i) {
            const std::string name = dir_.File("filler" + std::to_string(i));
            std::ofstream out(name, std::ios::binary);
            out.write(page.data(), static_cast<std::streamsize>(page.size()));
            out.close();
            if (!out || fs::file_size(name) != page.size()) {
                fs::remove(name);
                fillers_ = i;
                break;
            }
        }
        ASSERT_GT(fillers_, 0);
        fs::remove(dir_.File("filler0"));
    }
    void Empty() {
        for (int i = 0; i < fillers_; ++i) fs::remove(dir_.File("filler" + std::to_string(i)));
    }

private:
    testsupport::TempDir dir_;
    bool mounted_ = false;
    std::string why_;
    int fillers_ = 0;
};

TEST_F(RecordingFile, FullDiskIsAnErrorAndLeavesNoPartialFile) {
    SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string name = disk.Dir().File("test0.wav");
    testsupport::WriteFile(name, "an earlier recording");
    StartIn(disk.Dir().Path());
    form->RadioButton2->setChecked(true);
    form->EditTextRus->setText(QStringLiteral("каликор каликор"));
    disk.FillButOnePage();

    Click(form->Button1);
    ASSERT_EQ(errors.size(), 1u) << Errors();
    EXPECT_NE(errors[0].find(std::strerror(ENOSPC)), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(name), std::string::npos) << "the message does not name the file: " << errors[0];
    EXPECT_EQ(State.RecordingCounter, 1);
    EXPECT_FALSE(State.RecordingStream);
    EXPECT_TRUE(ReadText(name) == "an earlier recording") << "the earlier file was changed";
    for (const auto& entry : FolderEntries(disk.Dir().Path()))
        EXPECT_TRUE(entry == "test0.wav" || entry.rfind("filler", 0) == 0) << "left behind: " << entry;

    // With room again the program goes on, the next number holding the word.
    disk.Empty();
    Click(form->Button1);
    EXPECT_EQ(errors.size(), 1u) << Errors();
    EXPECT_EQ(State.RecordingCounter, 2);
    EXPECT_GT(ReadWave(disk.Dir().File("test1.wav")).Seconds(), 0.4);
    EXPECT_TRUE(ReadText(name) == "an earlier recording") << "the earlier file was changed";
    LeaveFolder();  // before the disk goes
}

// ----------------------------------------- the folder gone before the close

// The word is written, but the folder it was to land in has gone: closing
// says so, and nothing turns up anywhere.
TEST(RecordingFileFolder, GoneBeforeTheCloseIsAnErrorThatNamesTheFile) {
    RegisterSpeechEngine();
    testsupport::TempDir dir;
    const fs::path folder = dir.Path() / "recordings";
    fs::create_directory(folder);
    const std::string name = (folder / "test0.wav").string();
    SpeechLib::TSpVoice voice;
    SpeechLib::TSpFileStream stream;
    SpeechLib::OleCheck(stream.Format()->put_Type(SpeechLib::SAFT12kHz16BitMono));
    stream.Open(platform::AnsiToWide(name), SpeechLib::SSFMCreateForWrite, false);
    voice.SetAudioOutputStream(stream.DefaultInterface());
    fs::remove_all(folder);
    voice.Speak(u"каликор", SpeechLib::SVSFDefault);
    try {
        stream.Close();
        ADD_FAILURE() << "closing into a folder that is gone succeeded";
    } catch (const SpeechLib::EOleException& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot save the recording file \"" + name + "\": " + std::strerror(ENOENT));
    }
    EXPECT_TRUE(FolderEntries(dir.Path()).empty());
    stream.Close();  // nothing left to close: harmless
}

// A bare name is taken in the working folder of the moment it is opened.
TEST(RecordingFileFolder, TheFileLandsInTheFolderItWasOpenedIn) {
    RegisterSpeechEngine();
    testsupport::TempDir first, second;
    SpeechLib::TSpFileStream stream;
    {
        WorkingFolder in(first.Path());
        stream.Open(u"test0.wav", SpeechLib::SSFMCreateForWrite, false);
    }
    {
        WorkingFolder in(second.Path());
        stream.Close();
    }
    EXPECT_TRUE(ReadWave(first.File("test0.wav")).opened);
    EXPECT_EQ(FolderEntries(first.Path()), std::vector<std::string>{"test0.wav"});
    EXPECT_TRUE(FolderEntries(second.Path()).empty());
}

}  // namespace
