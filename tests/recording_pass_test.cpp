// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Start": one recording pass through the real window, against the recording
// fake engine (which can create the numbered files in a working folder).
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <filesystem>

#include "app/StartPass.h"
#include "tests/support/FormFixture.h"
#include "tests/support/TempDir.h"

namespace {

// Runs each test in a working folder of its own: a fresh folder the process works in while the test runs.
class FreshWorkingFolder {
public:
    const testsupport::TempDir& Dir() const { return dir_; }

private:
    testsupport::TempDir dir_;
    testsupport::WorkingFolder in_{dir_.Path()};
};

class RecordingPass : public testsupport::FormFixture {
protected:
    FreshWorkingFolder work;

    void StartWith(const std::string& list) {
        engine->SetCreateFiles(true);
        WriteDictionary(list);
        StartProgram();
        ASSERT_TRUE(errors.empty()) << errors.front();
        engine->Log().Clear();
    }
    bool FileExists(const std::string& name) const { return std::filesystem::exists(work.Dir().File(name)); }
};

struct PassCase {
    const char* name;
    bool toFile;
    bool hideWord;
    std::vector<std::string> afterSpeak;  // calls after the word was spoken
};

class PassSequence : public RecordingPass, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassSequence, CallsInOrder) {
    StartWith("ба\n");
    (GetParam().toFile ? form->RadioButton2 : form->RadioButton1)->setChecked(true);
    form->CheckBox1->setChecked(GetParam().hideWord);
    engine->Log().Clear();
    Click(form->Button1);
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::vector<std::string> expected{"Speak(бабаба,0)"};
    expected.insert(expected.end(), GetParam().afterSpeak.begin(), GetParam().afterSpeak.end());
    EXPECT_EQ(engine->Calls(), expected) << engine->Log().Dump();
    EXPECT_EQ(State.RecordingCounter, 1);
    EXPECT_FALSE(State.RecordingStream);
    EXPECT_TRUE(FileExists("test0.wav"));
    // Bound to the file, the second word went there; to the speakers, none.
    const auto& spoken = engine->Voice()->spoken;
    ASSERT_EQ(spoken.size(), GetParam().toFile ? 2u : 1u);
    EXPECT_EQ(spoken[0].output, "null");
    if (GetParam().toFile) {
        EXPECT_EQ(spoken[1].output, "stream#1");
    }
}

const std::vector<std::string> kOpen{"Stream#1.Format", "Format.Type=14", "Stream#1.Open(test0.wav,3,0)"};
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const std::vector<std::string> kFinish{"SynchronousSpeakTimeout=1000", "Rate=-2", "Volume=100", "WaitUntilDone(3000)",
                                       "Stream#1.Close", "Stream#1.destroyed"};

// A pass bound to its file speaks the word once more, into the file, after
// the preset and before the wait.
const std::vector<std::string> kBind{"putref AudioOutputStream=stream#1"};
const std::vector<std::string> kPreset{"SynchronousSpeakTimeout=1000", "Rate=-2", "Volume=100"};
const std::vector<std::string> kWaitAndClose{"WaitUntilDone(3000)", "Stream#1.Close"};

INSTANTIATE_TEST_SUITE_P(
    Choices, PassSequence,
    ::testing::Values(PassCase{"Speakers", false, false, Join(kOpen, kFinish)},
                      // The voice keeps its reference to the stream, so the
                      // component's end does not destroy the object.
                      PassCase{"File", true, false,
                               Join(Join(Join(Join(kOpen, kBind), kPreset), {"Speak(алюмо гидри<д,0)"}),
                                    kWaitAndClose)},
                      PassCase{"FileHidden", true, true,
                               Join(Join(Join(Join(kOpen, kBind), kPreset), {"Speak(бабаба,0)"}), kWaitAndClose)},
                      PassCase{"SpeakersHidden", false, true, Join(kOpen, kFinish)}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

TEST_F(RecordingPass, TakesTheWordFromTheRussianBox) {
    StartWith("ба\n");
    Click(form->Button1);
    EXPECT_EQ(State.CurrentWord, platform::QStringToAnsi(QStringLiteral("алюмо гидри<д")));
    Click(form->Button6);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("алюмо гидри<д"));
}

TEST_F(RecordingPass, HiddenWordEmptiesTheBoxAndKeepsTheSpokenWord) {
    StartWith("ба\n");
    Click(form->CheckBox1);
    Click(form->Button1);
    EXPECT_EQ(form->EditTextRus->text(), QString());
    EXPECT_FALSE(form->EditTextRus->isVisible());
    EXPECT_EQ(State.CurrentWord, "бабаба");
}

TEST_F(RecordingPass, EmptyWordClosesTheFileAtOnce) {
    StartWith("ба\n");
    form->EditTextRus->clear();
    Click(form->Button1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(engine->Calls(), Join(Join({"Speak(бабаба,0)"}, kOpen), {"Stream#1.Close", "Stream#1.destroyed"}))
        << engine->Log().Dump();
    EXPECT_EQ(State.RecordingCounter, 1);
    EXPECT_EQ(engine->Voice()->rate, 0);
    EXPECT_EQ(engine->Voice()->synchronousSpeakTimeout, 10000);
}

// The preset follows the selected entry's position.
struct PresetCase {
    int index;
    int32_t rate;  // expected afterwards (the fake starts at 0, volume 100)
    bool touched;
};

class Presets : public RecordingPass, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(Presets, RateAndVolumeByEntry) {
    engine->SetVoices({u"V0", u"V1", u"V2", u"V3"});
    StartWith("ба\n");
    form->cbVoicesRu->SetItemIndex(GetParam().index);
    engine->Voice()->volume = 50;
    Click(form->Button1);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(engine->Voice()->rate, GetParam().rate);
    EXPECT_EQ(engine->Voice()->volume, GetParam().touched ? 100 : 50);
    EXPECT_EQ(engine->Log().Contains("Rate=" + std::to_string(GetParam().rate)), GetParam().touched);
}

INSTANTIATE_TEST_SUITE_P(Table, Presets,
                         ::testing::Values(PresetCase{0, -4, true}, PresetCase{1, -2, true}, PresetCase{2, 8, true},
                                           PresetCase{3, 0, false}, PresetCase{-1, 0, false}));

TEST(PresetTable, EveryOtherIndexLeavesRateAlone) {
    for (int index : {-2, -1, 3, 4, 100}) EXPECT_FALSE(app::PresetForVoiceIndex(index).has_value()) << index;
}

TEST_F(RecordingPass, CounterSkipsAFailedOpenAndNumbersTheFiles) {
    StartWith("ба\n");
    std::filesystem::create_directory(work.Dir().File("test0.wav"));
    Click(form->Button1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::strerror(EISDIR));
    EXPECT_EQ(State.RecordingCounter, 0);
    EXPECT_EQ(engine->LiveStreams(), 0u);
    EXPECT_TRUE(engine->Log().Contains("Stream#1.destroyed"));

    std::filesystem::remove(work.Dir().File("test0.wav"));
    Click(form->Button1);
    Click(form->Button1);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(State.RecordingCounter, 2);
    EXPECT_TRUE(std::filesystem::is_regular_file(work.Dir().File("test0.wav")));
    EXPECT_TRUE(FileExists("test1.wav"));
    EXPECT_FALSE(FileExists("test2.wav"));
}

TEST_F(RecordingPass, EmptyListFailsBeforeAnyFile) {
    StartWith("");
    Click(form->Button1);
    EXPECT_EQ(errors, std::vector<std::string>{"List index out of bounds (0)"});
    EXPECT_EQ(engine->StreamsCreated(), 0);
    EXPECT_EQ(State.RecordingCounter, 0);
}

TEST_F(RecordingPass, RemovedWorkingFolderIsAClearErrorAndTheProgramGoesOn) {
    StartWith("ба\n");
    testsupport::TempDir gone;
    std::filesystem::current_path(gone.Path());
    std::filesystem::remove(gone.Path());
    Click(form->Button1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::strerror(ENOENT));
    EXPECT_EQ(State.RecordingCounter, 0);
    std::filesystem::current_path(work.Dir().Path());
    Click(form->Button1);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(State.RecordingCounter, 1);
}

// An error after the file is open still closes and destroys the stream; the
// number is used.
TEST_F(RecordingPass, ErrorAfterOpenClosesTheStream) {
    StartWith("ба\n");
    engine->Fail("put SynchronousSpeakTimeout", SpeechLib::E_INVALIDARG);
    Click(form->Button1);
    EXPECT_EQ(errors, std::vector<std::string>{"The parameter is incorrect"});
    EXPECT_EQ(State.RecordingCounter, 1);
    EXPECT_TRUE(engine->Log().ContainsInOrder({"Stream#1.Close", "Stream#1.destroyed"})) << engine->Log().Dump();
    EXPECT_FALSE(State.RecordingStream);
    EXPECT_FALSE(engine->Log().Contains("WaitUntilDone(3000)"));
}

// The file cannot take the word (a full disk): the error is shown, the
// number is used, and the stream is still closed and destroyed.
TEST_F(RecordingPass, ErrorSpeakingIntoTheFileClosesTheStream) {
    StartWith("ба\n");
    form->RadioButton2->setChecked(true);
    engine->Fail("Speak into a stream", SpeechLib::E_FAIL, u"No space left on device", 1);
    Click(form->Button1);
    EXPECT_EQ(errors, std::vector<std::string>{"No space left on device"});
    EXPECT_EQ(State.RecordingCounter, 1);
    EXPECT_TRUE(engine->Log().ContainsInOrder({"Volume=100", "Speak(алюмо гидри<д,0)", "Stream#1.Close"}))
        << engine->Log().Dump();
    EXPECT_FALSE(engine->Log().Contains("WaitUntilDone(3000)"));
    EXPECT_FALSE(State.RecordingStream);
    EXPECT_EQ(engine->LiveStreams(), 1u) << "only the voice still holds the closed stream";
    ASSERT_NE(engine->Stream(1), nullptr);
    EXPECT_FALSE(engine->Stream(1)->isOpen);
}

// The word a pass leaves says where it came from, and a word too long to
// speak is refused in those terms: the text box's text names the box, the
// hidden word the list it was made from.
TEST_F(RecordingPass, TheWordKeepsWhereItCameFrom) {
    StartWith("ба\n");
    form->EditTextRus->setText(QString(5000, QChar(0x0430)));
    Click(form->Button1);  // to the speakers: the pass speaks nothing
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(State.CurrentWordSource.kind, words::WordSource::Kind::RussianTextBox);
    Click(form->Button5);
    EXPECT_EQ(errors, std::vector<std::string>{"The text of the Russian text box is too long to speak (10000 bytes; at "
                                               "most 4096 characters are spoken). Put a shorter text in the box and "
                                               "press Start again."});

    form->CheckBox1->setChecked(true);
    Click(form->Button1);
    EXPECT_EQ(State.CurrentWord, "бабаба");
    EXPECT_EQ(State.CurrentWordSource.kind, words::WordSource::Kind::SyllableList);
    EXPECT_EQ(State.CurrentWordSource.listPath, DictionaryFile());
}

// A voice that refuses the text for the file: when the text is too long to
// speak the box says so of the text box; any other refusal keeps the
// voice's own reason.
struct RefusalCase {
    const char* name;
    int length;  // of the text in the box, in letters
    std::string shown;
};

class RefusedForTheFile : public RecordingPass, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedForTheFile, SaysWhy) {
    StartWith("ба\n");
    form->RadioButton2->setChecked(true);
    form->EditTextRus->setText(QString(GetParam().length, QChar(0x0430)));
    engine->Fail("Speak into a stream", SpeechLib::E_INVALIDARG, u"The voice refused it", 1);
    Click(form->Button1);
    EXPECT_EQ(errors, std::vector<std::string>{GetParam().shown});
    EXPECT_EQ(State.RecordingCounter, 1);
    EXPECT_FALSE(State.RecordingStream);
    EXPECT_FALSE(engine->Log().Contains("WaitUntilDone(3000)"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedForTheFile,
    ::testing::Values(RefusalCase{"TooLong", 4097,
                                  "The text of the Russian text box is too long to speak (8194 bytes; at most 4096 "
                                  "characters are spoken). Put a shorter text in the box and press Start again."},
                      RefusalCase{"AtTheLimit", 4096, "The voice refused it"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(RecordingPass, StopIsClearedByTheNextPass) {
    StartWith("ба\n");
    Click(form->Button2);
    EXPECT_TRUE(State.StopRequested);
    EXPECT_TRUE(engine->Calls().empty());  // "Stop" asks nothing of the voice
    Click(form->Button1);
    EXPECT_FALSE(State.StopRequested);
}

TEST_F(RecordingPass, PresetAndFileOutputStayOnTheVoice) {
    engine->SetVoices({u"V0", u"V1", u"V2"});
    StartWith("ба\n");
    form->cbVoicesRu->SetItemIndex(2);
    Click(form->Button1);
    Click(form->Button5);  // spoken at the preset's rate
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(engine->Voice()->rate, 8);
    EXPECT_EQ(engine->Voice()->OutputLabel(), "null");  // speakers: output untouched

    form->RadioButton2->setChecked(true);
    Click(form->Button1);
    EXPECT_EQ(engine->Voice()->OutputLabel(), "stream#2");  // bound to the closed stream
    EXPECT_TRUE(form->RadioButton2->isChecked());
    EXPECT_FALSE(form->RadioButton1->isChecked());
}

}  // namespace
