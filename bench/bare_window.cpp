// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up benchmark's baseline: a bare Qt program that opens a window of
// the same fourteen controls as ours (2 labels, 6 push buttons, an editable
// combo box, 2 line edits, 2 radio buttons, a check box), with the same fonts,
// captions and geometry, and nothing behind them: no voices, no syllable list.
//
// Once the window is shown it prints "ready" and closes the window through the
// event loop, as Project1 does under PROJECT1_EXIT_WHEN_READY=1.
#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

namespace {

QFont SmallSansFont(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

template <class Control>
Control* Place(QWidget* parent, int left, int top, int width, int height) {
    auto* control = new Control(parent);
    control->setGeometry(left, top, width, height);
    return control;
}

QPushButton* Button(QWidget* parent, const QString& text, int left, int top) {
    auto* button = Place<QPushButton>(parent, left, top, 75, 25);
    button->setText(text);
    return button;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setFont(SmallSansFont(11, false));
    window.setAutoFillBackground(true);
    window.setBackgroundRole(QPalette::Button);
    window.move(414, 183);
    window.resize(472, 249);

    auto* label1 = Place<QLabel>(&window, 116, 128, 6, 13);
    label1->setText(QStringLiteral("0"));
    label1->adjustSize();
    auto* label2 = Place<QLabel>(&window, 280, 20, 5, 16);
    label2->setFont(SmallSansFont(13, true));
    label2->adjustSize();

    Button(&window, QStringLiteral("Start"), 212, 156);
    auto* combo = Place<QComboBox>(&window, 28, 156, 177, 21);
    combo->setEditable(true);
    Button(&window, QStringLiteral("Stop"), 212, 188);
    Place<QLineEdit>(&window, 28, 180, 177, 21)->setText(QStringLiteral("алюмо гидри<д"));
    Place<QLineEdit>(&window, 28, 212, 177, 21)->setText(QStringLiteral("Mather"));
    auto* radio1 = Place<QRadioButton>(&window, 300, 156, 129, 17);
    radio1->setText(QStringLiteral("Выход в динамики"));
    radio1->setChecked(true);
    Place<QRadioButton>(&window, 300, 180, 149, 17)->setText(QStringLiteral("Выход в файл  \"test.wav\""));
    Button(&window, QStringLiteral("LoadDic"), 28, 120);
    Button(&window, QStringLiteral("Создать"), 12, 16);
    Place<QCheckBox>(&window, 304, 124, 97, 17)->setText(QStringLiteral("Скрыть слово"));
    Button(&window, QStringLiteral("Сказать"), 100, 16);
    Button(&window, QStringLiteral("Показать"), 188, 16);

    QTimer::singleShot(0, [&window] {
        std::printf("ready\n");
        std::fflush(stdout);
        window.close();
    });
    window.show();
    return QApplication::exec();
}
