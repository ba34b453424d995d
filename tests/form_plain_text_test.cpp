// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts that look like markup are shown as they stand: in the word label
// (from the syllable list, and from the Russian text box through "Start"),
// in the count label, and in the error box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/AnsiText.h"
#include "tests/support/FormFixture.h"

namespace {

// True when `label` looks exactly like a plain-text label of the same font
// and palette showing `text`: the same pixels at the label's size, and (for a
// label that sizes itself to its text) the same size.
::testing::AssertionResult ShowsLiterally(QLabel* label, const QString& text, bool sizedToText = true) {
    if (label->text() != text)
        return ::testing::AssertionFailure() << "holds \"" << label->text().toStdString() << "\"";
    QLabel reference;
    reference.setTextFormat(Qt::PlainText);
    reference.setFont(label->font());
    reference.setPalette(label->palette());
    reference.setAlignment(label->alignment());
    reference.setWordWrap(label->wordWrap());
    reference.setMargin(label->margin());
    reference.setIndent(label->indent());
    reference.setContentsMargins(label->contentsMargins());
    reference.setText(text);
    if (sizedToText && label->sizeHint() != reference.sizeHint())
        return ::testing::AssertionFailure() << "is laid out as " << label->sizeHint().width() << "x"
                                             << label->sizeHint().height() << ", the text as it stands needs "
                                             << reference.sizeHint().width() << "x" << reference.sizeHint().height();
    reference.resize(label->size());
    auto draw = [](QLabel* l) {
        QImage image(l->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        l->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    if (draw(label) != draw(&reference)) return ::testing::AssertionFailure() << "is drawn differently";
    return ::testing::AssertionSuccess();
}

struct Markup {
    const char* name;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const Markup& m) { return out << m.name; }

class PlainText : public testsupport::FormFixture, public ::testing::WithParamInterface<Markup> {
protected:
    QString Text() const { return QString::fromUtf8(GetParam().text); }
};

TEST_P(PlainText, ShownAsItStands) {
    // Each row is text the toolkit would take for markup if left to guess.
    ASSERT_TRUE(Qt::mightBeRichText(Text() + Text() + Text()));
    const std::string bytes = platform::QStringToAnsi(Text());
    WriteDictionary(bytes + "\n");
    StartProgram();
    ASSERT_TRUE(errors.empty()) << errors.front();

    // A word made of the list's one syllable, three times over.
    Click(form->Button4);
    Click(form->Button6);
    EXPECT_TRUE(ShowsLiterally(form->Label2, Text() + Text() + Text())) << "Label2, from the list";

    // Typed into the Russian text box and taken by "Start".
    form->EditTextRus->setText(Text());
    Click(form->Button1);
    Click(form->Button6);
    EXPECT_TRUE(ShowsLiterally(form->Label2, Text())) << "Label2, from the text box";

    // The count label is told only numbers, but draws any caption the same way.
    form->Label1->setText(Text());
    EXPECT_TRUE(ShowsLiterally(form->Label1, Text())) << "Label1";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Texts, PlainText,
                         ::testing::Values(Markup{"UnderlineTag", "<u>ба"}, Markup{"BoldPair", "<b>жирный</b>"},
                                           Markup{"Entities", "&lt;д&gt;&amp;"}, Markup{"LineBreak", "до<br>после"},
                                           Markup{"FontColour", "<font color=red>к</font>"},
                                           Markup{"Anchor", "<a href=\"x\">ссылка</a>"},
                                           Markup{"HtmlAndNbsp", "<html>&nbsp;</html>"}),
                         [](const ::testing::TestParamInfo<Markup>& info) { return std::string(info.param.name); });

// The error box: the program's folder is named like markup and slogi.txt is
// missing, so the start-up's error names it. The real box (not the tests'
// recorder) comes up, is read off the screen and answered.
class PlainTextBox : public testsupport::FormFixture {};

TEST_F(PlainTextBox, ErrorBoxShowsTheMessageAsItStands) {
    const std::filesystem::path folder = programDir.Path() / "<u>ба&amp;<i>";
    std::filesystem::create_directory(folder);
    platform::OverrideProgramFilePath((folder / "Project1").string());
    const QString expected = platform::AnsiToQString("Cannot open file \"" + (folder / "slogi.txt").string() +
                                                     "\". " + std::strerror(ENOENT));
    ASSERT_TRUE(Qt::mightBeRichText(expected));
    platform::Application->RecordErrorsInsteadOfBoxForUnitTests(nullptr);

    int boxes = 0;
    ::testing::AssertionResult shown = ::testing::AssertionFailure() << "no error box came up";
    std::function<void()> answer = [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible()) continue;
            ++boxes;
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            shown = label ? ShowsLiterally(label, expected, false) : ::testing::AssertionFailure() << "no text in the box";
            box->button(QMessageBox::Ok)->click();
            return;
        }
        QTimer::singleShot(20, answer);
    };
    QTimer::singleShot(0, answer);
    StartProgram();
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(form->isEnabled()) << "the window stays disabled after the box";
}

}  // namespace
