// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drop-down combo box: completion while typing, the selected entry after
// each kind of edit, picks from the list, and exactly one Change per user
// action (none for changes made from code).
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFont>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QWidget>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ComboBox.h"

using platform::TComboBox;

// QString in failure messages as its text rather than its bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Entry 4 repeats entry 2 but for case, and entry 5 is the start of entry 0,
// so "first in list order" and "whole caption" can be told apart.
const QStringList kCaptions = {
    "Russian (ru)",  "Russian_(Latvia) (ru-lv)", "English (en)",
    "русский голос", "ENGLISH (EN)",             "Ru",
};

struct TSeen {
    int index;
    QString text;
    bool operator==(const TSeen&) const = default;
};

// Table rows print as their names in failure messages.
template <class T>
    requires requires(const T& row) { row.name; }
void PrintTo(const T& row, std::ostream* out) {
    *out << row.name;
}

void PrintTo(const TSeen& seen, std::ostream* out) {
    *out << "{" << seen.index << ", \"" << seen.text.toStdString() << "\"}";
}

struct TKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(320, 80);
        combo_ = new TComboBox(window_.get());
        combo_->setGeometry(10, 10, 300, combo_->sizeHint().height());
        for (const QString& caption : kCaptions) combo_->AddItem(caption);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        // What a handler of Change would read at the moment it is raised.
        QObject::connect(combo_, &TComboBox::Change, combo_,
                         [this] { seen_.push_back({combo_->ItemIndex(), combo_->Text()}); });
        spy_ = std::make_unique<QSignalSpy>(combo_, &TComboBox::Change);
    }

    void TearDown() override {
        if (combo_ && combo_->view()->isVisible()) combo_->hidePopup();
    }

    QLineEdit* Edit() const { return combo_->lineEdit(); }

    // Types text one key at a time as the keyboard would, Cyrillic included
    // (QTest::keyClicks passes only Latin-1).
    void Type(const QString& text) {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, Edit(), Qt::Key(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
    }

    void Press(const std::vector<TKey>& keys) {
        for (const TKey& key : keys) QTest::keyClick(Edit(), key.key, key.modifiers);
    }

    void Forget() {
        spy_->clear();
        seen_.clear();
    }

    QString SelectedTail() const { return Edit()->selectedText(); }

    std::unique_ptr<QWidget> window_;
    TComboBox* combo_ = nullptr;
    std::unique_ptr<QSignalSpy> spy_;
    std::vector<TSeen> seen_;
};

// --- typing completes from the first entry that starts with the typed text

struct TTypingCase {
    const char* name;
    QString typed;
    int index;
    QString text;
    QString selected;  // the completed remainder, highlighted
};

class TypingCompletes : public ComboBoxTest, public ::testing::WithParamInterface<TTypingCase> {};

TEST_P(TypingCompletes, SelectsFirstEntryStartingWithTypedText) {
    const TTypingCase& c = GetParam();
    Type(c.typed);
    EXPECT_EQ(combo_->ItemIndex(), c.index);
    EXPECT_EQ(combo_->Text(), c.text);
    EXPECT_EQ(SelectedTail(), c.selected);
    // The selection runs from the end of what was typed to the end, so the
    // next key typed replaces the completed part.
    if (!c.selected.isEmpty()) {
        EXPECT_EQ(Edit()->selectionStart(), c.typed.size());
        EXPECT_EQ(Edit()->cursorPosition(), c.text.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypingCompletes,
    ::testing::Values(
        TTypingCase{"LowerCasePrefix", "rus", 0, "Russian (ru)", "sian (ru)"},
        TTypingCase{"UpperCasePrefixOfSecond", "RUSSIAN_", 1, "Russian_(Latvia) (ru-lv)",
                    "(Latvia) (ru-lv)"},
        TTypingCase{"CyrillicIgnoringCase", "РУС", 3, "русский голос", "ский голос"},
        TTypingCase{"ListOrderBeatsWholeCaption", "ru", 0, "Russian (ru)", "ssian (ru)"},
        TTypingCase{"WholeCaptionOtherCase", "english (en)", 2, "English (en)", ""},
        TTypingCase{"SingleLetter", "e", 2, "English (en)", "nglish (en)"},
        TTypingCase{"NoMatch", "x", -1, "x", ""},
        TTypingCase{"PastTheEndOfEveryCaption", "Russian (ru)!", -1, "Russian (ru)!",
                    ""},
        TTypingCase{"MatchLostKeepsCompletedCase", "rusx", -1, "Rusx", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboBoxTest, EachTypedCharacterRaisesOneChangeWithTheIndexAlreadySet) {
    struct TStep {
        QString key;
        TSeen seen;  // as a Change handler reads it
    };
    const TSeen first{0, "Russian (ru)"};
    const std::vector<TStep> steps = {
        {"r", first}, {"u", first}, {"s", first}, {"s", first}, {"i", first}, {"a", first},
        {"n", first}, {"_", {1, "Russian_(Latvia) (ru-lv)"}}, {"x", {-1, "Russian_x"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        Type(steps[i].key);
        ASSERT_EQ(spy_->count(), static_cast<int>(i) + 1) << "after key " << i;
        EXPECT_EQ(seen_.back(), steps[i].seen) << "after key " << i;
    }
}

TEST_F(ComboBoxTest, TypingOverACompletionReplacesIt) {
    Type("eng");
    ASSERT_EQ(combo_->Text(), "English (en)");
    Type("x");
    EXPECT_EQ(combo_->Text(), "Engx");
    EXPECT_EQ(combo_->ItemIndex(), -1);
}

TEST_F(ComboBoxTest, TypingInTheMiddleCompletesFromTheTextBeforeTheCaret) {
    Type("x");
    Press({{Qt::Key_Home}});
    Type("e");  // text "ex", caret after "e"
    EXPECT_EQ(combo_->ItemIndex(), 2);
    EXPECT_EQ(combo_->Text(), "English (en)");
    EXPECT_EQ(SelectedTail(), "nglish (en)");
}

TEST_F(ComboBoxTest, InputMethodTextCompletesLikeTyping) {
    QInputMethodEvent composing("en", {});
    QApplication::sendEvent(Edit(), &composing);
    EXPECT_EQ(spy_->count(), 0);  // text still being composed is no edit
    QInputMethodEvent commit;
    commit.setCommitString("eng");
    QApplication::sendEvent(Edit(), &commit);
    EXPECT_EQ(combo_->ItemIndex(), 2);
    EXPECT_EQ(combo_->Text(), "English (en)");
    EXPECT_EQ(SelectedTail(), "lish (en)");
    ASSERT_EQ(spy_->count(), 1);
    EXPECT_EQ(seen_.back(), (TSeen{2, "English (en)"}));
}

TEST_F(ComboBoxTest, DroppedTextSelectsTheCaptionItSpellsWithoutCompleting) {
    // A drag that enters the edit, moves over it and drops text there; the
    // edit handles it outside any key, so Change follows once it is done.
    QMimeData data;
    data.setText("ENGLISH (en)");
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Edit(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Edit(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Edit(), &drop);
    ASSERT_TRUE(QTest::qWaitFor([this] { return spy_->count() > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(spy_->count(), 1);
    EXPECT_EQ(combo_->ItemIndex(), 2);
    EXPECT_EQ(combo_->Text(), "ENGLISH (en)");
    EXPECT_EQ(seen_.back(), (TSeen{2, "ENGLISH (en)"}));
}

// --- deleting and other edits

struct TEditCase {
    const char* name;
    QString typed;           // typed first, then forgotten
    QString clipboard;       // put on the clipboard before the keys, if not empty
    std::vector<TKey> keys;  // the edit under test
    int index;
    QString text;
    int changes;
};

class EditRules : public ComboBoxTest, public ::testing::WithParamInterface<TEditCase> {};

TEST_P(EditRules, SelectEntryAndRaiseOneChangePerEdit) {
    const TEditCase& c = GetParam();
    Type(c.typed);
    if (!c.clipboard.isEmpty()) QApplication::clipboard()->setText(c.clipboard);
    Forget();
    Press(c.keys);
    EXPECT_EQ(combo_->ItemIndex(), c.index);
    EXPECT_EQ(combo_->Text(), c.text);
    EXPECT_EQ(spy_->count(), c.changes);
    if (!seen_.empty()) {
        EXPECT_EQ(seen_.back(), (TSeen{c.index, c.text}));
    }
}

const TKey kBackspace{Qt::Key_Backspace};
const TKey kDelete{Qt::Key_Delete};
const TKey kSelectAll{Qt::Key_A, Qt::ControlModifier};

INSTANTIATE_TEST_SUITE_P(
    Cases, EditRules,
    ::testing::Values(
        // Backspace removes the completed part and selects nothing.
        TEditCase{"BackspaceAfterCompletion", "rus", "", {kBackspace}, -1, "Rus", 1},
        TEditCase{"BackspaceLeavingACaption", "ru", "", {kBackspace}, -1, "Ru", 1},
        TEditCase{"BackspaceLeavingAWholeCaption", "English (en)x", "", {kBackspace}, -1,
                  "English (en)", 1},
        TEditCase{"BackspaceTwice", "rus", "", {kBackspace, kBackspace}, -1, "Ru", 2},
        TEditCase{"BackspaceInEmptyText", "", "", {kBackspace}, -1, "", 0},
        TEditCase{"BackspaceLastCharacter", "x", "", {kBackspace}, -1, "", 1},
        // Other deletions select an entry whose caption the text spells.
        TEditCase{"DeleteLeavingACaption", "ru", "", {kDelete}, 5, "Ru", 1},
        TEditCase{"DeleteLeavingNoCaption", "rus", "", {kDelete}, -1, "Rus", 1},
        TEditCase{"DeleteAfterCaret", "English (en)x", "", {{Qt::Key_Left}, kDelete}, 2,
                  "English (en)", 1},
        TEditCase{"CutTheCompletion", "rus", "", {{Qt::Key_X, Qt::ControlModifier}}, -1, "Rus",
                  1},
        // Clearing the whole text selects nothing.
        TEditCase{"SelectAllBackspace", "rus", "", {kSelectAll, kBackspace}, -1, "", 1},
        TEditCase{"SelectAllDelete", "eng", "", {kSelectAll, kDelete}, -1, "", 1},
        // Pasting never completes; a pasted caption in any case selects its
        // first entry and stays as pasted.
        TEditCase{"PasteCaptionOtherCase", "", "english (en)", {{Qt::Key_V, Qt::ControlModifier}},
                  2, "english (en)", 1},
        TEditCase{"PastePrefixDoesNotComplete", "", "rus", {{Qt::Key_V, Qt::ControlModifier}}, -1,
                  "rus", 1},
        // Moving the caret is no edit.
        TEditCase{"CaretMovesOnly", "rus", "", {{Qt::Key_Home}, {Qt::Key_End}}, 0, "Russian (ru)",
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboBoxTest, LeavingTheEditDoesNotSelectTheCaptionItSpells) {
    Type("English (en)x");
    Press({kBackspace});
    ASSERT_EQ(combo_->ItemIndex(), -1);
    Forget();
    Press({{Qt::Key_Return}});
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(combo_, &focusOut);
    EXPECT_EQ(combo_->ItemIndex(), -1);
    EXPECT_EQ(combo_->Text(), "English (en)");
    EXPECT_EQ(spy_->count(), 0);
    EXPECT_EQ(combo_->Count(), kCaptions.size());  // typed text is never added
}

// --- changes from code

struct TSetCase {
    const char* name;
    int set;
    int index;
    QString text;
};

class SetItemIndex : public ComboBoxTest, public ::testing::WithParamInterface<TSetCase> {};

TEST_P(SetItemIndex, ShowsTheCaptionWithoutChange) {
    const TSetCase& c = GetParam();
    Type("Rusx");
    Forget();
    combo_->SetItemIndex(c.set);
    EXPECT_EQ(combo_->ItemIndex(), c.index);
    EXPECT_EQ(combo_->Text(), c.text);
    EXPECT_EQ(spy_->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetItemIndex,
                         ::testing::Values(TSetCase{"Entry", 2, 2, "English (en)"},
                                           TSetCase{"Cyrillic", 3, 3, "русский голос"},
                                           TSetCase{"None", -1, -1, ""},
                                           TSetCase{"PastTheEnd", 6, -1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboBoxTest, SetItemIndexToTheSelectedEntryRestoresItsCaption) {
    QApplication::clipboard()->setText("english (en)");
    Press({{Qt::Key_V, Qt::ControlModifier}});
    ASSERT_EQ(combo_->ItemIndex(), 2);
    Forget();
    combo_->SetItemIndex(2);
    EXPECT_EQ(combo_->Text(), "English (en)");
    EXPECT_EQ(spy_->count(), 0);
}

TEST(ComboBoxItems, AddItemAppendsAndSelectsNothing) {
    QWidget window;
    auto* combo = new TComboBox(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClicks(combo->lineEdit(), "zz");
    QSignalSpy spy(combo, &TComboBox::Change);
    combo->AddItem("zz top");
    combo->AddItem("b");
    combo->AddItem("a");
    EXPECT_EQ(combo->Count(), 3);
    EXPECT_EQ(combo->itemText(0), "zz top");
    EXPECT_EQ(combo->itemText(1), "b");
    EXPECT_EQ(combo->itemText(2), "a");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "zz");
    EXPECT_EQ(spy.count(), 0);
}

// A whole list in one step: appended after what is there, in order, in one
// insertion into the model (the view updates once, not once per entry), and
// like AddItem it selects nothing and leaves the typed text and its caret.
TEST(ComboBoxItems, AddItemsAppendsInOneInsertionAndSelectsNothing) {
    QWidget window;
    auto* combo = new TComboBox(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    combo->AddItem("first");
    QTest::keyClicks(combo->lineEdit(), "zz");
    combo->lineEdit()->setSelection(2, -1);
    QSignalSpy spy(combo, &TComboBox::Change);
    QSignalSpy inserted(combo->model(), &QAbstractItemModel::rowsInserted);
    QStringList many;
    for (int i = 0; i < 133; ++i) many << QStringLiteral("voice %1").arg(i);
    combo->AddItems(many);
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_EQ(combo->Count(), 134);
    EXPECT_EQ(combo->itemText(0), "first");
    for (int i = 0; i < 133; ++i) EXPECT_EQ(combo->itemText(i + 1), many[i]);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "zz");
    EXPECT_EQ(combo->lineEdit()->selectedText(), "z");
    EXPECT_EQ(spy.count(), 0);
}

// Into an empty box, where QComboBox would select the first entry added.
TEST(ComboBoxItems, AddItemsIntoAnEmptyBoxSelectsNothing) {
    QWidget window;
    auto* combo = new TComboBox(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    combo->AddItems({"Russian (ru)", "English (en)"});
    EXPECT_EQ(combo->Count(), 2);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
}

// --- picks from the list

struct TArrowCase {
    const char* name;
    int start;
    Qt::Key key;
    int index;
    int changes;
};

class ArrowKeys : public ComboBoxTest, public ::testing::WithParamInterface<TArrowCase> {};

TEST_P(ArrowKeys, StepThroughTheClosedList) {
    const TArrowCase& c = GetParam();
    combo_->SetItemIndex(c.start);
    Press({{c.key}});
    EXPECT_EQ(combo_->ItemIndex(), c.index);
    EXPECT_EQ(combo_->Text(), combo_->itemText(c.index));
    EXPECT_EQ(spy_->count(), c.changes);
    if (c.changes > 0) {
        EXPECT_EQ(seen_.back(), (TSeen{c.index, kCaptions[c.index]}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrowKeys,
                         ::testing::Values(TArrowCase{"DownToNext", 1, Qt::Key_Down, 2, 1},
                                           TArrowCase{"UpToPrevious", 1, Qt::Key_Up, 0, 1},
                                           TArrowCase{"DownFromNone", -1, Qt::Key_Down, 0, 1},
                                           TArrowCase{"UpAtFirst", 0, Qt::Key_Up, 0, 0},
                                           TArrowCase{"DownAtLast", 5, Qt::Key_Down, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboBoxTest, DownAfterTypedTextSelectsTheFirstEntry) {
    Type("x");
    Forget();
    Press({{Qt::Key_Down}});
    EXPECT_EQ(combo_->ItemIndex(), 0);
    EXPECT_EQ(combo_->Text(), "Russian (ru)");
    EXPECT_EQ(spy_->count(), 1);
}

struct TListPickCase {
    const char* name;
    int start;
    int downs;  // Down presses in the open list before Enter
    int index;
};

class KeyboardPick : public ComboBoxTest, public ::testing::WithParamInterface<TListPickCase> {};

TEST_P(KeyboardPick, FromTheOpenListRaisesOneChange) {
    const TListPickCase& c = GetParam();
    combo_->SetItemIndex(c.start);
    Press({{Qt::Key_Down, Qt::AltModifier}});
    ASSERT_TRUE(combo_->view()->isVisible());
    EXPECT_EQ(spy_->count(), 0);  // opening the list picks nothing
    for (int i = 0; i < c.downs; ++i) QTest::keyClick(combo_->view(), Qt::Key_Down);
    QTest::keyClick(combo_->view(), Qt::Key_Return);
    EXPECT_FALSE(combo_->view()->isVisible());
    EXPECT_EQ(combo_->ItemIndex(), c.index);
    EXPECT_EQ(combo_->Text(), kCaptions[c.index]);
    ASSERT_EQ(spy_->count(), 1);
    EXPECT_EQ(seen_.back(), (TSeen{c.index, kCaptions[c.index]}));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyboardPick,
                         ::testing::Values(TListPickCase{"NextEntry", 0, 1, 1},
                                           TListPickCase{"TwoDown", 1, 2, 3},
                                           TListPickCase{"SameEntryAgain", 2, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboBoxTest, EscapeClosesTheListWithoutAPick) {
    combo_->SetItemIndex(0);
    Press({{Qt::Key_Down, Qt::AltModifier}});
    ASSERT_TRUE(combo_->view()->isVisible());
    QTest::keyClick(combo_->view(), Qt::Key_Down);
    QTest::keyClick(combo_->view(), Qt::Key_Escape);
    EXPECT_FALSE(combo_->view()->isVisible());
    EXPECT_EQ(combo_->ItemIndex(), 0);
    EXPECT_EQ(spy_->count(), 0);
}

TEST_F(ComboBoxTest, MousePickFromTheOpenList) {
    Type("x");
    Forget();
    combo_->showPopup();
    QAbstractItemView* view = combo_->view();
    ASSERT_TRUE(view->isVisible());
    // The list ignores a release that comes right after it opened (the end of
    // the click that opened it); wait that out as a user would.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    const QPoint row = view->visualRect(view->model()->index(3, 0)).center();
    QTest::mouseMove(view->viewport(), row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(combo_->ItemIndex(), 3);
    EXPECT_EQ(combo_->Text(), "русский голос");
    ASSERT_EQ(spy_->count(), 1);
    EXPECT_EQ(seen_.back(), (TSeen{3, "русский голос"}));
}

// --- look

struct THeightCase {
    const char* name;
    int fontPixels;
    bool fits;  // the font's line fits in a 13-pixel row
};

class ItemHeight : public ::testing::TestWithParam<THeightCase> {};

TEST_P(ItemHeight, IsThirteenWhenTheFontFits) {
    const THeightCase& c = GetParam();
    QWidget window;
    auto* combo = new TComboBox(&window);
    QFont font = combo->font();
    font.setPixelSize(c.fontPixels);
    combo->setFont(font);
    combo->AddItem("Russian (ru)");
    combo->AddItem("English (en)");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int fontHeight = QFontMetrics(combo->view()->font()).height();
    ASSERT_EQ(fontHeight <= 13, c.fits) << "font height " << fontHeight;
    combo->showPopup();
    const QRect row = combo->view()->visualRect(combo->view()->model()->index(1, 0));
    combo->hidePopup();
    if (c.fits)
        EXPECT_EQ(row.height(), 13);
    else
        EXPECT_GE(row.height(), fontHeight);  // the style's own row: the text is not clipped
    EXPECT_GE(row.width(), QFontMetrics(combo->view()->font()).horizontalAdvance("English (en)"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemHeight,
                         ::testing::Values(THeightCase{"SmallFont", 9, true},
                                           THeightCase{"LargeFont", 24, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
