// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up, "LoadDic" and close through the real window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include "platform/AnsiText.h"
#include "platform/Random.h"
#include "tests/support/FormFixture.h"
#include "tests/support/Scoped.h"

namespace {

// Drives the real window through start-up, the "LoadDic" button and closing, then checks the
// labels, the recorded errors and the shared State. A test usually writes the dictionary before
// StartProgram(), since start-up reads it at once; a later WriteDictionary() takes effect when
// Button3 is clicked. Two parameterised groups make that second load fail, by a file that cannot
// be read or by bytes that are not text in the locale, and check that the earlier list survives.
// Assertions that guard an index or a pointer are ASSERTs, so a failure ends the test before the
// value is used.
class FormStartup : public testsupport::FormFixture {
protected:
    // Builds the message from the path the test itself writes to, not from State.DictionaryPath,
    // whose folder part is upper-cased. The ending comes from strerror in this same process, so
    // ENOENT gives whatever wording the C library uses here.
    std::string OpenError(int errnoValue) const {
        return "Cannot open file \"" + DictionaryFile() + "\". " + std::strerror(errnoValue);
    }
};

TEST_F(FormStartup, LoadsListBesideTheProgram) {
    // CRLF line ends on purpose: the third entry must compare equal to "зо" with no carriage
    // return left on it, and the final line end must not add a fourth entry.
    WriteDictionary("ба\r\nку\r\nзо\r\n");
    StartProgram();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(LabelText(form->Label1), "3");
    EXPECT_EQ(State.SyllableCount, 3);
    ASSERT_TRUE(State.Syllables);
    EXPECT_EQ(State.Syllables->Get(2), "зо");
    // No button has been pressed yet, so this is the word the program starts with, compared in the
    // locale's encoding because State holds bytes rather than a QString.
    EXPECT_EQ(State.CurrentWord, platform::QStringToAnsi(QStringLiteral("алюмо гидри<д")));
}

TEST_F(FormStartup, ProgramFolderIsUpperCasedButRealFolderIsOpened) {
    WriteDictionary("ба\n");
    StartProgram();
    std::string realDir = programDir.Path().string() + "/";
    EXPECT_EQ(State.ProgramDir, platform::AnsiUpperCase(realDir));
    // Guards the check above: if the temporary path had no lower-case letters, the upper-cased and
    // real folders would be equal and the test would prove nothing.
    EXPECT_NE(State.ProgramDir, realDir) << "the temporary folder should hold lower-case letters";
    EXPECT_EQ(State.DictionaryPath, State.ProgramDir + "slogi.txt");
    // One entry was read although State holds the upper-cased folder, so on a file system that
    // tells case apart the file was opened through the real path.
    EXPECT_EQ(State.SyllableCount, 1);
}

// No WriteDictionary() here, so the file is missing. The failure must still leave a list object
// with zero entries, not a null one, and a visible window.
TEST_F(FormStartup, WithoutListShowsErrorAndWindowStillOpens) {
    StartProgram();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], OpenError(ENOENT));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(LabelText(form->Label1), "0");
    ASSERT_TRUE(State.Syllables);
    EXPECT_EQ(State.Syllables->Count(), 0);
    EXPECT_EQ(State.SyllableCount, 0);
}

TEST_F(FormStartup, InitialControlStates) {
    // An empty file differs from a missing one: it loads without an error and gives zero entries.
    WriteDictionary("");
    StartProgram();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(LabelText(form->Label1), "0");  // an empty file: no entries
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_FALSE(form->RadioButton2->isChecked());
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_TRUE(form->EditTextRus->isVisible());
    EXPECT_EQ(form->Label2->text(), QString());
    EXPECT_EQ(form->EditTextEng->text(), QStringLiteral("Mather"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
}

// Where each control stands, what it says, and the keyboard's way through them.
TEST_F(FormStartup, ControlsStandWhereTheyShouldInTabOrder) {
    WriteDictionary("ба\n");
    StartProgram();
    // Geometry is x, y, width, height within the parent; the caption is compared exactly,
    // including the two blanks in RadioButton2's.
    struct Place {
        QWidget* control;
        QRect geometry;
        QString caption;
    };
    const std::vector<Place> buttons{
        {form->Button1, {212, 156, 75, 25}, "Start"},         {form->Button2, {212, 188, 75, 25}, "Stop"},
        {form->Button3, {28, 120, 75, 25}, "LoadDic"},        {form->Button4, {12, 16, 75, 25}, "Создать"},
        {form->Button5, {100, 16, 75, 25}, "Сказать"},        {form->Button6, {188, 16, 75, 25}, "Показать"},
        {form->RadioButton1, {300, 156, 129, 17}, "Выход в динамики"},
        {form->RadioButton2, {300, 180, 149, 17}, "Выход в файл  \"test.wav\""},
        {form->CheckBox1, {304, 124, 97, 17}, "Скрыть слово"}};
    for (const Place& p : buttons) {
        auto* button = qobject_cast<QAbstractButton*>(p.control);
        ASSERT_TRUE(button);
        // Buttons stand as given; a check or radio button may be wider when
        // its caption needs the room in this font, never narrower.
        EXPECT_EQ(button->pos(), p.geometry.topLeft()) << p.caption.toStdString();
        EXPECT_EQ(button->height(), p.geometry.height()) << p.caption.toStdString();
        // Push buttons must match the width exactly. For the others the larger of two widths is
        // expected: RadioButton1 is listed at 129, so a size hint of 140 makes 140 the expected
        // width, while a hint of 120 leaves 129.
        if (qobject_cast<QPushButton*>(button))
            EXPECT_EQ(button->width(), p.geometry.width()) << p.caption.toStdString();
        else
            EXPECT_EQ(button->width(), std::max(p.geometry.width(), button->sizeHint().width()))
                << p.caption.toStdString();
        EXPECT_EQ(button->text(), p.caption);
    }
    EXPECT_EQ(form->cbVoicesRu->geometry(), QRect(28, 156, 177, 21));
    EXPECT_EQ(form->EditTextRus->geometry(), QRect(28, 180, 177, 21));
    EXPECT_EQ(form->EditTextEng->geometry(), QRect(28, 212, 177, 21));
    EXPECT_EQ(form->Label1->pos(), QPoint(116, 128));
    EXPECT_EQ(form->Label2->pos(), QPoint(280, 20));
    EXPECT_TRUE(form->Label2->font().bold());
    EXPECT_GT(form->Label2->font().pixelSize(), form->Label1->font().pixelSize());

    const std::vector<QWidget*> tabOrder{form->Button1,      form->cbVoicesRu,   form->Button2, form->EditTextRus,
                                         form->EditTextEng,  form->RadioButton1, form->RadioButton2,
                                         form->Button3,      form->Button4,      form->CheckBox1, form->Button5,
                                         form->Button6};
    // Compares neighbouring pairs, so the last control is checked only as the successor of the one
    // before it; its own tab focus policy is not looked at.
    for (size_t i = 0; i + 1 < tabOrder.size(); ++i) {
        // The focus chain also holds a combo box's inner widgets. The two loops step over those
        // that hand their focus to the current control and then over its direct children, so that
        // next is the following control of the form.
        QWidget* next = tabOrder[i]->nextInFocusChain();
        while (next && next->focusProxy() == tabOrder[i]) next = next->nextInFocusChain();  // the combo's editor
        while (next && next->parentWidget() == tabOrder[i]) next = next->nextInFocusChain();
        EXPECT_EQ(next, tabOrder[i + 1]) << "after " << tabOrder[i]->objectName().toStdString();
        EXPECT_TRUE(tabOrder[i]->focusPolicy() & Qt::TabFocus) << tabOrder[i]->objectName().toStdString();
    }
    // Controls without a caption still tell a screen reader what they hold.
    for (QWidget* w : std::vector<QWidget*>{form->cbVoicesRu, form->EditTextRus, form->EditTextEng})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
}

TEST_F(FormStartup, RadioButtonsShareOneGroup) {
    WriteDictionary("ба\n");
    StartProgram();
    // RadioButton1 is checked at start-up, so the second button goes first; clicking back then
    // shows the exclusion working in both directions.
    Click(form->RadioButton2);
    EXPECT_TRUE(form->RadioButton2->isChecked());
    EXPECT_FALSE(form->RadioButton1->isChecked());
    Click(form->RadioButton1);
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_FALSE(form->RadioButton2->isChecked());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(engine->Log().StartingWith("Speak(").empty());  // no handler behind them
}

TEST_F(FormStartup, LoadDicAfterEditReplacesListAndReseeds) {
    WriteDictionary("a\nb\n");
    StartProgram();
    uint64_t firstSeed = platform::RandGen().Seed();
    // Three entries, the middle one empty. Finding "" at index 1 also shows that the old "b" was
    // replaced rather than added to.
    WriteDictionary("c\n\nd\n");
    Click(form->Button3);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(LabelText(form->Label1), "3");
    EXPECT_EQ(State.Syllables->Get(1), "");
    EXPECT_NE(platform::RandGen().Seed(), firstSeed);
}

// A load that fails leaves the list, its count, the label and the seed alone.
struct FailedLoad {
    const char* name;
    // A plain function pointer, which the capture-less lambdas in the table convert to. It runs
    // after a good start-up load and receives the dictionary's path.
    void (*breakFile)(const std::string& path);
    int errnoValue;
};

class FailedReload : public FormStartup, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(FailedReload, KeepsWhatItHad) {
    WriteDictionary("a\nb\n");
    StartProgram();
    ASSERT_EQ(State.SyllableCount, 2);
    // A known seed makes any reseeding by the failed load visible in the comparison below.
    platform::RandGen().SetSeed(12345);
    // Emptied so that the checks at the end can tell that the click filled them in again, rather
    // than finding what start-up left.
    State.ProgramDir.clear();
    State.DictionaryPath.clear();

    GetParam().breakFile(DictionaryFile());
    Click(form->Button3);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], OpenError(GetParam().errnoValue));
    EXPECT_EQ(State.SyllableCount, 2);
    EXPECT_EQ(State.Syllables->Count(), 2);
    EXPECT_EQ(State.Syllables->Get(1), "b");
    EXPECT_EQ(LabelText(form->Label1), "2");
    EXPECT_EQ(platform::RandGen().Seed(), 12345u);
    // The location is worked out before the file is opened.
    EXPECT_FALSE(State.ProgramDir.empty());
    EXPECT_EQ(State.DictionaryPath, State.ProgramDir + "slogi.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedReload,
    ::testing::Values(FailedLoad{"Removed", [](const std::string& p) { std::filesystem::remove(p); }, ENOENT},
                      FailedLoad{"ReplacedByFolder",
                                 [](const std::string& p) {
                                     // The regular file has to go first, as a directory cannot be
                                     // created under a name that is already taken; the FIFO row
                                     // needs the same.
                                     std::filesystem::remove(p);
                                     std::filesystem::create_directory(p);
                                 },
                                 EISDIR},
                      FailedLoad{"ReplacedByFifo",
                                 [](const std::string& p) {
                                     std::filesystem::remove(p);
                                     // Opening a FIFO for reading normally blocks until a writer
                                     // appears, and there is none here, so the program has to
                                     // refuse it without waiting or the click would not return.
                                     // Mode 0600 gives the owner access, so permissions are not
                                     // what the expected EINVAL reports.
                                     mkfifo(p.c_str(), 0600);
                                 },
                                 EINVAL}),
    [](const ::testing::TestParamInfo<FailedLoad>& info) { return std::string(info.param.name); });

// A list that is not text in the locale's encoding (a CP1251 one under
// UTF-8, a UTF-8 one holding a byte CP1251 has no letter for) made words of
// replacement characters, spoken as silence: it is refused as a file that
// cannot be opened, naming the line, and the list, its count, the label and
// the seed stay as they were.
struct NotText {
    const char* name;
    const char* locale;
    // The file's whole contents as raw bytes, kept apart from the source file's own encoding by
    // hex escapes.
    std::string bytes;
    std::string reason;  // after "Cannot open file "%s". "
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of NotText.
// It makes a parameter print as its name instead of as raw bytes.
void PrintTo(const NotText& c, std::ostream* out) { *out << c.name; }

class ListThatIsNoText : public FormStartup, public ::testing::WithParamInterface<NotText> {};

TEST_P(ListThatIsNoText, IsRefusedAndTheOldListKept) {
    // Set before the program starts, so that both the first load and the refused one run under the
    // row's locale.
    testsupport::ScopedLocale locale(GetParam().locale);
    ASSERT_TRUE(locale.ok()) << GetParam().locale << " is missing (scripts/setup-deps --test makes it)";
    // Plain ASCII, valid in each locale of the table, so the first load succeeds and leaves a list
    // to keep.
    WriteDictionary("a\nb\n");
    StartProgram();
    ASSERT_EQ(State.SyllableCount, 2);
    platform::RandGen().SetSeed(12345);

    WriteDictionary(GetParam().bytes);
    Click(form->Button3);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot open file \"" + DictionaryFile() + "\". " + GetParam().reason);
    EXPECT_EQ(State.SyllableCount, 2);
    ASSERT_EQ(State.Syllables->Count(), 2);
    EXPECT_EQ(State.Syllables->Get(1), "b");
    EXPECT_EQ(LabelText(form->Label1), "2");
    EXPECT_EQ(platform::RandGen().Seed(), 12345u);
    Click(form->Button4);  // "Создать" draws from the old list
    // The old entries are "a" and "b", so a word such as "aba" passes, while a byte like E1 from
    // the refused file would be found and reported.
    EXPECT_EQ(State.CurrentWord.find_first_not_of("ab"), std::string::npos) << State.CurrentWord;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListThatIsNoText,
    ::testing::Values(
        NotText{"Cp1251UnderUtf8", "C.UTF-8", "ba\n\xE1\xE0\n",
                "It is not UTF-8 text, the encoding of this locale: line 2 is not. If it is in Windows Cyrillic "
                "(CP1251), convert it with iconv -f CP1251 -t UTF-8, and press LoadDic again."},
        NotText{"Cp1251UnderRussianUtf8", "ru_RU.UTF-8", "\xE1\xE0\n",
                "It is not UTF-8 text, the encoding of this locale: line 1 is not."
                " If it is in Windows Cyrillic (CP1251), convert it with iconv -f CP1251 -t UTF-8, and press "
                "LoadDic again."},
        // CP1251 has no character at 98 (and E0 98 is no UTF-8 either).
        NotText{"ByteCp1251LacksUnderCp1251", "ru_RU.CP1251", "a\n\n\xE0\x98\n",
                "It is not CP1251 text, the encoding of this locale: line 3 is not. Convert it into CP1251 with "
                "iconv, and press LoadDic again."}),
    [](const ::testing::TestParamInfo<NotText>& info) { return std::string(info.param.name); });

// The window's own line rules stay: a byte-order mark is part of the first
// entry, an empty line is an entry, blanks and tabs are kept, a NUL ends the
// list.
TEST_F(FormStartup, LoadDicKeepsItsLineRules) {
    testsupport::ScopedLocale locale("C.UTF-8");
    WriteDictionary("a\n");
    StartProgram();
    // The length is given because a string built from the literal alone would stop at the NUL. The
    // 26 bytes are 3 for the mark, 4 for each of the four Cyrillic pairs, 4 line ends, a blank, a
    // tab and the NUL. What follows the NUL must not appear, which leaves four entries.
    WriteDictionary(
        std::string("\xEF\xBB\xBF"
                    "ба\n\nку \n\tзо\0ми\n",
                    26));
    Click(form->Button3);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(State.SyllableCount, 4);
    EXPECT_EQ(LabelText(form->Label1), "4");
    EXPECT_EQ(State.Syllables->Get(0),
              "\xEF\xBB\xBF"
              "ба");
    EXPECT_EQ(State.Syllables->Get(1), "");
    EXPECT_EQ(State.Syllables->Get(2), "ку ");
    EXPECT_EQ(State.Syllables->Get(3), "\tзо");
}

TEST_F(FormStartup, CloseDestroysTheListWithoutErrorBox) {
    WriteDictionary("a\n");
    StartProgram();
    // Closing must release the list and the voice but not the form object itself, which is still
    // read below.
    form->close();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(State.Syllables);
    EXPECT_FALSE(form->SpVoiceRu);
}

}  // namespace
