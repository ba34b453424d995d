// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The voice list: filled at start-up, switching the voice on every change,
// and a start-up cut short by the engine.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <clocale>

#include "platform/AnsiText.h"
#include "tests/support/FormFixture.h"
#include "tests/support/Scoped.h"

namespace {

class FormVoices : public testsupport::FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        WriteDictionary("ба\n");
    }
    QStringList Captions() const {
        QStringList out;
        for (int i = 0; i < form->cbVoicesRu->count(); ++i) out << form->cbVoicesRu->itemText(i);
        return out;
    }
    void TypeInVoiceList(const QString& text) { QTest::keyClicks(form->cbVoicesRu->lineEdit(), text); }
    size_t VoicePuts() const { return engine->Log().StartingWith("putref Voice=").size(); }
};

TEST_F(FormVoices, StartUpListsEveryVoiceAndSpeaksWithTheSecond) {
    StartProgram();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Captions(), (QStringList{"Voice A", "Voice B", "Voice C"}));
    EXPECT_EQ(form->cbVoicesRu->ItemIndex(), 1);
    EXPECT_EQ(form->cbVoicesRu->currentText(), QStringLiteral("Voice B"));
    // The whole set-up, in order; selecting the entry raises no change, so the
    // voice is set once.
    const std::vector<std::string> expected{
        "EventInterests=33790", "GetVoices(,)",     "Tokens.Count",
        "Tokens.Item(0)",       "Token[Voice A].GetDescription(0)",
        "Tokens.Item(1)",       "Token[Voice B].GetDescription(0)",
        "Tokens.Item(2)",       "Token[Voice C].GetDescription(0)",
        "putref Voice=Voice B"};
    EXPECT_EQ(engine->Calls(), expected) << engine->Log().Dump();
    EXPECT_EQ(engine->Voice()->VoiceDescription(), u"Voice B");
    // The last token taken is the selected one; the collection is kept.
    std::u16string description;
    ASSERT_TRUE(State.CurrentVoiceToken);
    State.CurrentVoiceToken->GetDescription(0, &description);
    EXPECT_EQ(description, u"Voice B");
    EXPECT_TRUE(State.VoiceTokens);
    EXPECT_EQ(engine->Voice()->adviseCount, 1);  // events subscribed on connect

    Click(form->Button5);
    ASSERT_EQ(engine->Voice()->spoken.size(), 1u);
    EXPECT_EQ(engine->Voice()->VoiceDescription(), u"Voice B");
}

TEST_F(FormVoices, PickingAnotherEntrySwitchesTheVoice) {
    StartProgram();
    engine->Log().Clear();
    form->cbVoicesRu->setFocus();
    QTest::keyClick(form->cbVoicesRu, Qt::Key_Down);  // the next entry
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(form->cbVoicesRu->ItemIndex(), 2);
    EXPECT_EQ(engine->Calls(), std::vector<std::string>{"putref Voice=Voice C"});
    EXPECT_EQ(engine->Voice()->VoiceDescription(), u"Voice C");
    // The last token taken at start-up stays.
    std::u16string description;
    State.CurrentVoiceToken->GetDescription(0, &description);
    EXPECT_EQ(description, u"Voice B");
}

TEST_F(FormVoices, TypingAPrefixInOtherCaseSelectsThatEntry) {
    engine = std::make_unique<FakeSpeechEngine>(
        std::vector<std::u16string>{u"English (en)", u"Russian (ru)", u"Russian_(Latvia) (ru-lv)"});
    StartProgram();
    form->cbVoicesRu->lineEdit()->selectAll();
    TypeInVoiceList(QStringLiteral("RUSSIAN_"));
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(form->cbVoicesRu->ItemIndex(), 2);
    EXPECT_EQ(form->cbVoicesRu->currentText(), QStringLiteral("Russian_(Latvia) (ru-lv)"));
    EXPECT_EQ(engine->Voice()->VoiceDescription(), u"Russian_(Latvia) (ru-lv)");
}

TEST_F(FormVoices, BackspaceClearsTheSelectionAndKeepsTheVoice) {
    StartProgram();
    size_t putsBefore = VoicePuts();
    form->cbVoicesRu->lineEdit()->setFocus();
    form->cbVoicesRu->lineEdit()->end(false);
    QTest::keyClick(form->cbVoicesRu->lineEdit(), Qt::Key_Backspace);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "List index out of bounds (-1)");
    EXPECT_EQ(form->cbVoicesRu->ItemIndex(), -1);
    EXPECT_EQ(VoicePuts(), putsBefore);
    EXPECT_EQ(engine->Voice()->VoiceDescription(), u"Voice B");
}

TEST_F(FormVoices, EditMatchingNoEntryRaisesTheIndexError) {
    StartProgram();
    form->cbVoicesRu->lineEdit()->selectAll();
    TypeInVoiceList(QStringLiteral("zz"));
    ASSERT_EQ(errors.size(), 2u);  // one per edit
    EXPECT_EQ(errors[0], "List index out of bounds (-1)");
    EXPECT_EQ(engine->Voice()->VoiceDescription(), u"Voice B");
}

TEST_F(FormVoices, DescriptionOutsideTheCodePageIsRenderedLikeTheSystemDoes) {
    {
        testsupport::ScopedLocale cp1251("ru_RU.CP1251");
        ASSERT_TRUE(cp1251.ok());
        engine = std::make_unique<FakeSpeechEngine>(std::vector<std::u16string>{u"Голос 日本", u"Второй"});
        StartProgram();
    }
    EXPECT_EQ(form->cbVoicesRu->itemText(0), QStringLiteral("Голос ??"));
    EXPECT_EQ(form->cbVoicesRu->itemText(1), QStringLiteral("Второй"));
}

// Start-up cut short: the error box shows, the window opens, the list is not
// made and nothing is loaded; the program stays usable.
struct CutShort {
    const char* name;
    void (*breakEngine)(FakeSpeechEngine& engine);
    const char* message;
};

class CutShortStartUp : public FormVoices, public ::testing::WithParamInterface<CutShort> {};

TEST_P(CutShortStartUp, WindowOpensAndHandlersDoNotCrash) {
    GetParam().breakEngine(*engine);
    StartProgram();
    ASSERT_EQ(errors, std::vector<std::string>{GetParam().message});
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(State.Syllables);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("0"));
    EXPECT_TRUE(State.CurrentWord.empty());

    Click(form->Button4);  // no list yet: like an empty one
    EXPECT_EQ(errors.back(), "List index out of bounds (0)");
    Click(form->Button1);
    EXPECT_EQ(errors.back(), "List index out of bounds (0)");
    Click(form->Button6);
    Click(form->CheckBox1);

    Click(form->Button3);  // LoadDic makes the list and loads it
    EXPECT_EQ(form->Label1->text(), QStringLiteral("1"));
    EXPECT_EQ(State.SyllableCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, CutShortStartUp,
    ::testing::Values(
        CutShort{"Unreachable",
                 [](FakeSpeechEngine& e) { e.Fail("CreateVoice", SpeechLib::E_FAIL, u"Speech engine not available"); },
                 "Speech engine not available"},
        CutShort{"OneVoice", [](FakeSpeechEngine& e) { e.SetVoices({u"Only"}); }, "List index out of bounds (-1)"},
        CutShort{"NoVoices", [](FakeSpeechEngine& e) { e.SetVoices({}); }, "List index out of bounds (-1)"},
        CutShort{"DescriptionRefused",
                 [](FakeSpeechEngine& e) { e.Fail("Token.GetDescription", SpeechLib::E_FAIL); },
                 "Unspecified error"}),
    [](const ::testing::TestParamInfo<CutShort>& info) { return std::string(info.param.name); });

// The last voice step stores the selected entry's token first and sets the
// voice after: a voice the engine refuses still leaves that token stored.
TEST_F(FormVoices, StartUpStoresTheSelectedTokenBeforeSettingTheVoice) {
    engine->Fail("putref Voice", SpeechLib::E_FAIL, u"Voice refused", 1);
    StartProgram();
    ASSERT_EQ(errors, std::vector<std::string>{"Voice refused"});
    std::u16string description;
    ASSERT_TRUE(State.CurrentVoiceToken);
    State.CurrentVoiceToken->GetDescription(0, &description);
    EXPECT_EQ(description, u"Voice B") << "the token last taken in the fill was kept";
    EXPECT_FALSE(State.Syllables);  // the start-up ended at the refusal
}

TEST_F(FormVoices, UnreachableEngineIsTriedAgainOnTheNextUse) {
    engine->Fail("CreateVoice", SpeechLib::E_FAIL, u"Speech engine not available", 1);
    StartProgram();
    ASSERT_EQ(errors.size(), 1u);
    Click(form->Button5);  // the engine answers now
    EXPECT_EQ(errors.size(), 1u) << errors.back();
    EXPECT_EQ(engine->Log().StartingWith("Speak(").size(), 1u);
}

}  // namespace
