// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One session with the program as a user has it: the window on a real X
// display, clicked and typed into, the real speech engine heard on the test
// sound server, and "Start" writing WAVE files into the working folder.
#include <sndfile.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "speech/engine/SpeechEngine.h"
#include "tests/support/FormFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RecordedSound.h"
#include "tests/support/SinkRecorder.h"
#include "tests/support/SoundServers.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaveFile.h"
#include "tests/support/XWindowGeometry.h"

namespace {

// Loud enough that it was speech and not the server's noise floor.
constexpr double kHeardPeak = 0.05;

class Session : public testsupport::FormFixture {
protected:
    void SetUp() override {
        NEEDS_SOUND_SERVER();
        if (!std::getenv("PROJECT1_TEST_DISPLAY"))
            GTEST_SKIP() << "needs an X display named in PROJECT1_TEST_DISPLAY (scripts/test starts Xvfb)";
        FormFixture::SetUp();
        engine.reset();  // the fake steps aside
        RegisterSpeechEngine();
    }

    // Types text the way a keyboard does, one key per character; QTest's
    // keyClicks would drop anything outside Latin-1.
    static void Type(QWidget* control, const QString& text) {
        for (QChar c : text) QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    std::string Errors() const {
        std::string all;
        for (const std::string& e : errors) all += "\n  " + e;
        return all;
    }
};

using testsupport::ReadWave;
using testsupport::WaveInfo;
using testsupport::WorkingFolder;

// True when word is exactly three entries of syllables, one after another.
bool IsThreeOf(const QString& word, const std::vector<QString>& syllables) {
    for (const QString& a : syllables)
        for (const QString& b : syllables)
            for (const QString& c : syllables)
                if (word == a + b + c) return true;
    return false;
}

std::u16string Description(const SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken>& token) {
    std::u16string text;
    if (token) token->GetDescription(0, &text);
    return text;
}

using testsupport::OnScreen;

OnScreen WindowOnScreen(const std::string& display, WId id) {
    return testsupport::WindowOnScreen(display, std::to_string(id));
}

// The window as drawn on the display: outer rectangle 414, 183, 480 x 276
// with the frame the window manager draws, the client area inside it where
// the controls are placed; and the same on a display without a window
// manager, where the client area is all of it.
void ExpectOuterSizeAndPlace(const TForm1& form) {
    const std::string display = std::getenv("PROJECT1_TEST_DISPLAY");
    ASSERT_TRUE(testsupport::HasTool("xwininfo") && testsupport::HasTool("xprop") && testsupport::HasTool("wmctrl"));
    const bool managed = testsupport::HasWindowManager(display);
    const QRect expected(414, 183, 480, 276);
    OnScreen drawn;
    // The window manager frames the window a little after it is mapped; the
    // fit follows that.
    (void)QTest::qWaitFor(
        [&] {
            drawn = WindowOnScreen(display, form.winId());
            return drawn.Outer() == expected && (!managed || !drawn.frame.isNull());
        },
        10000);
    const auto text = testsupport::RectText;
    EXPECT_EQ(text(drawn.Outer()), text(expected)) << (managed ? "framed by a window manager" : "no window manager");
    if (managed)
        EXPECT_FALSE(drawn.frame.isNull()) << "the window manager drew no frame";
    else
        EXPECT_TRUE(drawn.frame.isNull());
    // The controls stand where they should relative to the client area the
    // user sees.
    EXPECT_EQ(text(form.geometry()), text(drawn.client));
    EXPECT_EQ(form.Button4->mapToGlobal(QPoint(0, 0)), drawn.client.topLeft() + QPoint(12, 16));
}

TEST_F(Session, AUserSessionFromStartToClose) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "the window must be drawn on the X display";

    // Start-up: the window comes up on the display in its first state.
    WriteDictionary("ба\nку\n");
    StartProgram();
    ASSERT_TRUE(form->windowHandle());
    EXPECT_TRUE(form->windowHandle()->isExposed());
    ASSERT_TRUE(errors.empty()) << Errors();
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_FALSE(form->RadioButton2->isChecked());
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_TRUE(form->EditTextRus->isVisible());
    EXPECT_EQ(form->EditTextRus->text(), QStringLiteral("алюмо гидри<д"));
    EXPECT_EQ(form->Label2->text(), QString());
    EXPECT_EQ(form->Label1->text(), QStringLiteral("2"));
    ASSERT_GE(form->cbVoicesRu->count(), 2);
    EXPECT_EQ(form->cbVoicesRu->ItemIndex(), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectOuterSizeAndPlace(*form));
    ASSERT_TRUE(errors.empty()) << Errors();

    // The list is edited while the program runs and loaded again.
    const std::vector<QString> syllables = {QStringLiteral("ло"), QStringLiteral("ми"), QStringLiteral("ра"),
                                            QStringLiteral("ту")};
    WriteDictionary("ло\nми\nра\nту\n");
    Click(form->Button3);
    ASSERT_TRUE(errors.empty()) << Errors();
    EXPECT_EQ(form->Label1->text(), QStringLiteral("4"));

    // "Создать": a new word is heard, not shown.
    {
        testsupport::SinkRecorder recorder;
        std::string why;
        ASSERT_TRUE(recorder.Start(&why)) << why;
        Click(form->Button4);
        // The recorder's thread may still be reading the word's last blocks.
        (void)QTest::qWaitFor([&] { return recorder.Peak() > kHeardPeak; }, 5000);
        const double peak = recorder.Peak();
        recorder.Stop();
        ASSERT_TRUE(errors.empty()) << Errors();
        EXPECT_GT(peak, kHeardPeak) << "nothing was heard on the null sink";
        EXPECT_EQ(form->Label2->text(), QString());
    }

    // "Показать": the word made of the list just loaded.
    Click(form->Button6);
    EXPECT_TRUE(IsThreeOf(form->Label2->text(), syllables)) << form->Label2->text().toStdString();

    // Another voice, picked with the keyboard in the closed list.
    ASSERT_GE(form->cbVoicesRu->count(), 3) << "the next voice needs a third entry";
    const std::u16string voiceBefore = Description(form->SpVoiceRu->Voice());
    form->activateWindow();
    form->cbVoicesRu->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->cbVoicesRu, Qt::Key_Down);
    ASSERT_TRUE(errors.empty()) << Errors();
    EXPECT_EQ(form->cbVoicesRu->ItemIndex(), 2);
    EXPECT_EQ(form->cbVoicesRu->Text(), form->cbVoicesRu->itemText(2));
    EXPECT_EQ(Description(form->SpVoiceRu->Voice()), Description(form->VoiceEntryTokens.TokenAt(2)));
    EXPECT_NE(Description(form->SpVoiceRu->Voice()), voiceBefore);

    // The pass takes its word from the Russian text box: type one in.
    form->EditTextRus->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(form->EditTextRus, Qt::Key_A, Qt::ControlModifier);  // select all, so typing replaces it
    Type(form->EditTextRus, QStringLiteral("дом"));
    EXPECT_EQ(form->EditTextRus->text(), QStringLiteral("дом"));

    testsupport::TempDir work;
    {
        WorkingFolder inWork(work.Path());

        // "Start" to the speakers.
        ASSERT_TRUE(form->RadioButton1->isChecked());
        Click(form->Button1);
        ASSERT_TRUE(errors.empty()) << Errors();
        EXPECT_TRUE(std::filesystem::exists(work.File("test0.wav")));
        Click(form->Button6);
        EXPECT_EQ(form->Label2->text(), QStringLiteral("дом"));

        // "Start" bound to the file.
        Click(form->RadioButton2);
        EXPECT_TRUE(form->RadioButton2->isChecked());
        EXPECT_FALSE(form->RadioButton1->isChecked());
        Click(form->Button1);
        ASSERT_TRUE(errors.empty()) << Errors();
    }
    for (const char* name : {"test0.wav", "test1.wav"}) {
        const WaveInfo wave = ReadWave(work.File(name));
        ASSERT_TRUE(wave.opened) << name << " is missing or not a sound file";
        EXPECT_EQ(wave.rate, 12000) << name;
        EXPECT_EQ(wave.channels, 1) << name;
        EXPECT_EQ(wave.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(work.File("test2.wav")));
    // Bound to the file, the pass spoke the word into it: sound, not only
    // a length and a format.
    {
        testsupport::TempDir scratch;
        testsupport::ExpectHoldsTheWord(work.File("test1.wav"), *form->SpVoiceRu, State.CurrentWord, scratch);
    }

    // "Скрыть слово" hides the Russian text box.
    Click(form->CheckBox1);
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_FALSE(form->EditTextRus->isVisible());
    EXPECT_TRUE(form->EditTextEng->isVisible());

    // Closing the window lets go of the list and the voice.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(State.Syllables);
    EXPECT_FALSE(form->SpVoiceRu);
    EXPECT_TRUE(errors.empty()) << "the error box came up:" << Errors();
}

}  // namespace
