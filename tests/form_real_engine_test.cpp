// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on the real engine: espeak-ng voices, speech heard on the test
// sound server's null sink, and "Start" writing real WAVE files.
#include <sndfile.h>

#include <QLineEdit>
#include <QtTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "speech/engine/SpeechEngine.h"
#include "tests/support/FormFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RecordedSound.h"
#include "tests/support/Scoped.h"
#include "tests/support/SinkRecorder.h"
#include "tests/support/SoundServers.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaveFile.h"

namespace {

class RealEngine : public testsupport::FormFixture {
protected:
    void SetUp() override {
        NEEDS_SOUND_SERVER();
        FormFixture::SetUp();
        engine.reset();  // the fake steps aside
        RegisterSpeechEngine();
    }
};

// Words split at runs of blanks, as espeak-ng's table prints its columns.
std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns;
    std::istringstream in(line);
    for (std::string column; in >> column;) columns.push_back(column);
    return columns;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The window's entries as "caption<TAB>id", in the list's order.
std::vector<std::string> WindowEntries(TForm1& form) {
    std::vector<std::string> entries;
    for (int i = 0; i < form.cbVoicesRu->count(); ++i) {
        std::u16string id;
        EXPECT_EQ(form.VoiceEntryTokens.TokenAt(i)->get_Id(&id), SpeechLib::S_OK);
        entries.push_back(form.cbVoicesRu->itemText(i).toStdString() + "\t" + QString::fromStdU16String(id).toStdString());
    }
    return entries;
}

// The same from the program's --list-voices (name, language, id, engine):
// the window's caption is the name with the language in brackets. With
// `home`, under that home (its voice cache).
std::vector<std::string> CommandLineEntries(const std::string& home = "") {
    std::vector<std::string> entries;
    const std::string homeSet = home.empty() ? "" : "-u XDG_CACHE_HOME HOME='" + home + "' ";
    const std::string listed = testsupport::Capture("env -u DISPLAY -u WAYLAND_DISPLAY " + homeSet +
                                                    "LC_ALL=C.UTF-8 '" PROJECT1_PROGRAM "' --list-voices");
    for (const std::string& line : LinesOf(listed)) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
        if (fields.size() < 3) {
            ADD_FAILURE() << "not a --list-voices line: " << line;
            continue;
        }
        entries.push_back((fields[1].empty() ? fields[0] : fields[0] + " (" + fields[1] + ")") + "\t" + fields[2]);
    }
    return entries;
}

// espeak-ng's own list (`espeak-ng --voices`: its voices' files, in its
// order) with the Russian ones put first, as the program offers them.
std::vector<std::string> EspeakNgIdsRussianFirst() {
    std::vector<std::string> russian, others;
    const std::vector<std::string> lines = LinesOf(testsupport::Capture("espeak-ng --voices"));
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> columns = Columns(lines[i]);
        if (columns.size() < 5) continue;
        const std::string& language = columns[1];
        (language == "ru" || language.rfind("ru-", 0) == 0 ? russian : others).push_back(columns[4]);
    }
    russian.insert(russian.end(), others.begin(), others.end());
    return russian;
}

// The cases that speak run on each server of the table (support/SoundServers.h).
class RealEngineSpeech : public testsupport::FormFixture,
                         public ::testing::WithParamInterface<testsupport::SoundServer> {
protected:
    void SetUp() override {
        server.emplace(GetParam());
        NEEDS_SOUND_SERVER(*server);
        FormFixture::SetUp();
        engine.reset();  // the fake steps aside
        RegisterSpeechEngine();
    }
    void TearDown() override {
        FormFixture::TearDown();
        server.reset();
    }
    // A click that asks for a word.
    void Speak(QWidget* control) {
        server->WordAsked();
        Click(control);
    }
    std::optional<testsupport::SoundServerScope> server;
};

using testsupport::ReadWave;
using testsupport::WaveInfo;

TEST_F(RealEngine, StartUpListsTheInstalledVoicesWithTheSecondSelected) {
    WriteDictionary("ба\n");
    StartProgram();
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_GE(form->cbVoicesRu->count(), 2);
    EXPECT_EQ(form->cbVoicesRu->ItemIndex(), 1);
    // Russian voices come first in a Russian program under the C locale.
    EXPECT_TRUE(form->cbVoicesRu->itemText(0).contains(QStringLiteral("Russian"))) << form->cbVoicesRu->itemText(0).toStdString();
    std::u16string id;
    SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken> voice = form->SpVoiceRu->Voice();
    ASSERT_TRUE(voice);
    std::u16string selected, second;
    voice->GetDescription(0, &selected);
    State.CurrentVoiceToken->GetDescription(0, &second);
    EXPECT_EQ(selected, second);
}

// The list read while the program starts is the one the command line prints,
// entry for entry, and its espeak-ng voices are espeak-ng's own, in its order
// but for the Russian ones, which come first.
TEST_F(RealEngine, StartUpListsTheVoicesAsTheCommandLineAndEspeakNgList) {
    WriteDictionary("ба\n");
    StartProgram();
    ASSERT_TRUE(errors.empty()) << errors.front();
    const std::vector<std::string> window = WindowEntries(*form);
    EXPECT_EQ(window, CommandLineEntries());
    // The same list kept in a home's cache by one run and taken from it by the next.
    testsupport::TempDir home;
    EXPECT_EQ(window, CommandLineEntries(home.Path()));
    EXPECT_TRUE(std::filesystem::exists(home.File(".cache/project1/espeak-ng-voices"))) << "no list kept";
    EXPECT_EQ(window, CommandLineEntries(home.Path())) << "the list taken from the cache";
    const std::vector<std::string> espeak = EspeakNgIdsRussianFirst();
    ASSERT_GT(espeak.size(), 1u) << "espeak-ng --voices lists nothing";
    ASSERT_GE(window.size(), espeak.size());
    std::vector<std::string> windowIds;
    for (size_t i = 0; i < espeak.size(); ++i) windowIds.push_back(window[i].substr(window[i].rfind('\t') + 1));
    EXPECT_EQ(windowIds, espeak);
}

TEST_P(RealEngineSpeech, CreateIsHeardAndNotShown) {
    WriteDictionary("ба\nку\nзо\n");
    StartProgram();
    ASSERT_TRUE(errors.empty()) << errors.front();
    testsupport::SinkRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.Start(&why)) << why;
    Speak(form->Button4);
    double peak = recorder.Peak();
    recorder.Stop();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GT(peak, 0.05) << "nothing was heard on the null sink";
    EXPECT_EQ(form->Label2->text(), QString());
    Click(form->Button6);
    EXPECT_EQ(platform::QStringToAnsi(form->Label2->text()), State.CurrentWord);
}

// Festival's Russian voice (festvox-ru), picked by typing its name in the
// list as a user does: "Создать" is heard on the sink, spoken by it.
TEST_P(RealEngineSpeech, CreateWithAFestivalVoiceIsHeard) {
    const QString caption = QStringLiteral("msu_ru_nsh_clunits (Festival) (ru)");
    if (!std::filesystem::exists("/usr/share/festival/voices/russian/msu_ru_nsh_clunits"))
        GTEST_SKIP() << "no festvox-ru (scripts/setup-deps --test installs it)";
    WriteDictionary("ба\nку\nзо\n");
    StartProgram();
    ASSERT_TRUE(errors.empty()) << errors.front();
    const int festival = form->cbVoicesRu->findText(caption);
    ASSERT_GT(festival, 1) << "Festival's voice is not listed after espeak-ng's";
    form->cbVoicesRu->setFocus();
    form->cbVoicesRu->lineEdit()->selectAll();
    QTest::keyClicks(form->cbVoicesRu->lineEdit(), caption);
    QTest::keyClick(form->cbVoicesRu->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(form->cbVoicesRu->ItemIndex(), festival);
    SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken> voice = form->SpVoiceRu->Voice();
    ASSERT_TRUE(voice);
    std::u16string id;
    voice->get_Id(&id);
    EXPECT_EQ(id, u"msu_ru_nsh_clunits");

    testsupport::SinkRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.Start(&why)) << why;
    Speak(form->Button4);
    const double peak = recorder.Peak();
    const double seconds = recorder.Seconds();
    recorder.Stop();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GT(peak, 0.05) << "nothing was heard on the null sink";
    // Festival says a three-syllable word in about a second; espeak-ng's
    // would be heard too, so the voice is checked above, the sound here.
    EXPECT_GT(seconds, 0.5);
}

// Festival's English voice (festvox-kallpc16k) given Russian words: the box
// says the voice cannot say these letters and to choose a voice of the
// words' language, naming the voice; nothing is wrong with Festival, so
// nothing to reinstall.
TEST_F(RealEngine, FestivalsEnglishVoiceGivenRussianWordsSaysToChooseAVoiceOfTheirLanguage) {
    const QString caption = QStringLiteral("kal_diphone (Festival) (en)");
    if (!std::filesystem::exists("/usr/share/festival/voices/english/kal_diphone"))
        GTEST_SKIP() << "no festvox-kallpc16k (scripts/setup-deps --test installs it)";
    WriteDictionary("ба\nку\nзо\n");
    StartProgram();
    ASSERT_TRUE(errors.empty()) << errors.front();
    const int english = form->cbVoicesRu->findText(caption);
    ASSERT_GT(english, 1) << "Festival's English voice is not listed";
    form->cbVoicesRu->setFocus();
    form->cbVoicesRu->lineEdit()->selectAll();
    QTest::keyClicks(form->cbVoicesRu->lineEdit(), caption);
    QTest::keyClick(form->cbVoicesRu->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(form->cbVoicesRu->ItemIndex(), english);
    Click(form->Button4);
    ASSERT_EQ(errors.size(), 1u) << "no box, or more than one";
    const std::string& box = errors[0];
    EXPECT_NE(box.find("kal_diphone"), std::string::npos) << box;
    EXPECT_NE(box.find("cannot say these letters"), std::string::npos) << box;
    EXPECT_NE(box.find("Choose a voice of the words' language"), std::string::npos) << box;
    EXPECT_EQ(box.find("einstall"), std::string::npos) << box;
    EXPECT_EQ(box.find("cannot start"), std::string::npos) << box;
}

TEST_P(RealEngineSpeech, OneSyllableListGivesThatSyllableThrice) {
    WriteDictionary("ма\n");
    StartProgram();
    Speak(form->Button4);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(State.CurrentWord, "мамама");
}

TEST_F(RealEngine, MissingSoundServerIsAClearErrorAndTheWordIsKept) {
    WriteDictionary("ку\n");
    testsupport::ScopedEnv noServer("PULSE_SERVER", "unix:" + programDir.File("no-such-socket"));
    StartProgram();
    ASSERT_TRUE(errors.empty()) << errors.front();  // listing voices needs no sound
    Click(form->Button4);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(errors[0].empty());
    EXPECT_EQ(errors[0].find("OLE error"), std::string::npos) << errors[0];
    EXPECT_EQ(State.CurrentWord, "кукуку");
}

// After the first pass every word is asked for with the pass's 1000 ms
// timeout: each one plays, and each pass makes its file.
TEST_P(RealEngineSpeech, StartWritesNumberedWaveFilesInTheWorkingFolder) {
    WriteDictionary("ба\n");
    testsupport::TempDir work;
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(work.Path());
    StartProgram();
    Speak(form->Button1);                    // speakers
    Speak(form->Button1);                    // speakers, with the pass's timeout
    form->RadioButton2->setChecked(true);
    Speak(form->Button1);                    // bound to the file
    Speak(form->Button5);                    // the closed file: back to the speakers
    std::filesystem::current_path(previous);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(State.RecordingCounter, 3);
    for (const char* name : {"test0.wav", "test1.wav", "test2.wav"}) {
        WaveInfo wave = ReadWave(work.File(name));
        EXPECT_EQ(wave.rate, 12000) << name;
        EXPECT_EQ(wave.channels, 1) << name;
        EXPECT_EQ(wave.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16) << name;
    }
    // To the speakers the word is only heard; bound to the file, the file
    // holds it too.
    EXPECT_EQ(ReadWave(work.File("test0.wav")).frames, 0);
    EXPECT_EQ(ReadWave(work.File("test1.wav")).frames, 0);
    EXPECT_GT(ReadWave(work.File("test2.wav")).frames, 12000 / 4);
    // Its length alone would pass a file of silence. "Сказать" left the
    // pass's rate and volume on the voice and said the same word.
    testsupport::TempDir scratch;
    testsupport::ExpectHoldsTheWord(work.File("test2.wav"), *form->SpVoiceRu, State.CurrentWord, scratch);
    EXPECT_FALSE(std::filesystem::exists(work.File("test3.wav")));
}

INSTANTIATE_TEST_SUITE_P(On, RealEngineSpeech, ::testing::ValuesIn(testsupport::SoundServerTable()),
                         testsupport::SoundServerName);

}  // namespace
