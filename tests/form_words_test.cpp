// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Создать", "Сказать", "Показать" and "Скрыть слово" through the real window,
// speaking to the recording fake engine.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <set>

#include "platform/AnsiText.h"
#include "tests/support/FormFixture.h"

namespace {

class FormWords : public testsupport::FormFixture {
protected:
    // Starts with the given list and forgets the start-up calls.
    void StartWith(const std::string& list) {
        WriteDictionary(list);
        StartProgram();
        ASSERT_TRUE(errors.empty()) << errors.front();
        engine->Log().Clear();
    }
    std::vector<std::string> Spoken() const { return engine->Log().StartingWith("Speak("); }
};

TEST_F(FormWords, CreateSpeaksANewWordAtOnceWithoutShowingIt) {
    StartWith("ба\nку\nзо\n");
    form->Label2->setText(QStringLiteral("old"));
    Click(form->Button4);
    EXPECT_TRUE(errors.empty());
    // Only the word is asked of the voice: spoken synchronously (flags 0).
    ASSERT_EQ(engine->Calls(), std::vector<std::string>{"Speak(" + State.CurrentWord + ",0)"}) << engine->Log().Dump();
    EXPECT_EQ(form->Label2->text(), QString());
    // Three syllables of the list, joined with nothing between.
    const std::set<std::string> syllables{"ба", "ку", "зо"};
    ASSERT_EQ(State.CurrentWord.size(), 12u);  // three two-letter Cyrillic syllables in UTF-8
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(syllables.count(State.CurrentWord.substr(i * 4, 4))) << State.CurrentWord;

    Click(form->Button6);
    EXPECT_EQ(platform::QStringToAnsi(form->Label2->text()), State.CurrentWord);
}

TEST_F(FormWords, SayRepeatsTheCurrentWord) {
    StartWith("ба\n");
    Click(form->Button5);
    Click(form->Button4);
    Click(form->Button5);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"Speak(алюмо гидри<д,0)", "Speak(бабаба,0)", "Speak(бабаба,0)"}));
}

TEST_F(FormWords, ShowBeforeCreateShowsTheStartUpWord) {
    StartWith("ба\n");
    Click(form->Button6);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("алюмо гидри<д"));
}

TEST_F(FormWords, DrawsAreIndependentAndMayRepeat) {
    StartWith("a\nb\n");
    std::set<std::string> words;
    for (int i = 0; i < 300 && words.size() < 8; ++i) {
        Click(form->Button4);
        words.insert(State.CurrentWord);
    }
    // Every one of the 2^3 combinations turns up, "aaa" and "bbb" included.
    EXPECT_EQ(words.size(), 8u);
    EXPECT_TRUE(words.count("aaa") && words.count("bbb") && words.count("aba"));
}

TEST_F(FormWords, EmptyListRefusesTheFirstDrawAndSpeaksNothing) {
    StartWith("");
    State.CurrentWord = "prev";
    form->Label2->setText(QStringLiteral("shown"));
    Click(form->Button4);
    ASSERT_EQ(errors, std::vector<std::string>{"List index out of bounds (0)"});
    EXPECT_EQ(form->Label2->text(), QString());  // emptied before the draw
    EXPECT_EQ(State.CurrentWord, "prev");
    EXPECT_TRUE(engine->Calls().empty()) << engine->Log().Dump();
}

TEST_F(FormWords, RefusedSpeechIsShownAndTheNewWordIsKept) {
    StartWith("ку\n");
    engine->Fail("Speak", SpeechLib::SPERR_AUDIO_ERROR, u"Connection refused", 1);
    Click(form->Button4);
    EXPECT_EQ(errors, std::vector<std::string>{"Connection refused"});
    EXPECT_EQ(State.CurrentWord, "кукуку");
    Click(form->Button5);  // the next request goes through again
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(engine->Voice()->SpokenTexts().back(), u"кукуку");
}

TEST_F(FormWords, SayWithEmptyWordStillAsksTheVoice) {
    StartWith("ба\n");
    State.CurrentWord.clear();
    Click(form->Button5);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Speak(,0)"});
}

TEST_F(FormWords, HideWordTogglesTheRussianBoxOnly) {
    StartWith("ба\n");
    std::string before = State.CurrentWord;
    Click(form->CheckBox1);
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_FALSE(form->EditTextRus->isVisible());
    Click(form->CheckBox1);
    EXPECT_TRUE(form->EditTextRus->isVisible());
    EXPECT_EQ(State.CurrentWord, before);
    EXPECT_TRUE(engine->Calls().empty());
}

// A second "Создать" waiting in the queue runs inside the first one, while it
// processes messages before its draws; both words are spoken, and the outer
// one, drawn last, is the current word.
TEST_F(FormWords, WaitingClickRunsNestedBeforeTheDraws) {
    StartWith("ба\nку\n");
    int depth = 0, deepest = 0;
    QObject::connect(form->Button4, &QPushButton::pressed, form.get(), [&] { deepest = std::max(deepest, ++depth); });
    QObject::connect(form->Button4, &QPushButton::clicked, form.get(), [&] { --depth; });
    QMetaObject::invokeMethod(form->Button4, "click", Qt::QueuedConnection);
    form->Button4->click();
    EXPECT_EQ(deepest, 2) << "the waiting click did not run inside the first";
    ASSERT_EQ(Spoken().size(), 2u) << engine->Log().Dump();
    EXPECT_EQ(Spoken().back(), "Speak(" + State.CurrentWord + ",0)");
    EXPECT_TRUE(errors.empty());
}

}  // namespace
