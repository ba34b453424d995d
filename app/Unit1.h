// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's only window: its controls, the voice component, and the
// handlers that every piece of behaviour enters through.
#pragma once

#include <QMargins>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/SharedState.h"
#include "app/VoiceListBinding.h"
#include "platform/ComboBox.h"
#include "platform/WindowPlacement.h"
#include "speech/SpeechLib_TLB.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Creating the window runs FormCreate.
    TForm1();
    ~TForm1() override;

    // Controls, owned by the window.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;
    platform::TComboBox* cbVoicesRu = nullptr;
    QPushButton* Button2 = nullptr;
    QLineEdit* EditTextRus = nullptr;
    QLineEdit* EditTextEng = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;

    // The voice, a component without a face; destroyed at close.
    std::unique_ptr<SpeechLib::TSpVoice> SpVoiceRu;

    // Handlers. None looks at its sender; they run one another with the
    // window as sender.
    void FormCreate(QObject* sender);
    void FormClose(QObject* sender);
    void Button1Click(QObject* sender);  // "Start"
    void Button2Click(QObject* sender);  // "Stop"
    void Button3Click(QObject* sender);  // "LoadDic"
    void Button4Click(QObject* sender);  // "Создать"
    void Button5Click(QObject* sender);  // "Сказать"
    void Button6Click(QObject* sender);  // "Показать"
    void CheckBox1Click(QObject* sender);
    void cbVoicesRuChange(QObject* sender);

    // The tokens of cbVoicesRu's entries, one counted reference each.
    app::VoiceEntries VoiceEntryTokens;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static constexpr int kOuterLeft = 414;
    static constexpr int kOuterTop = 183;
    static constexpr int kOuterWidth = 480;
    static constexpr int kOuterHeight = 276;
    bool closed_ = false;       // FormClose has run: the list and the voice are gone
    bool frameFitted_ = false;  // fitted to a frame the window manager drew
    std::optional<QMargins> fittedFrame_;  // the frame the window was last fitted to

    void FitOuterSize();
    platform::WindowPlace PlaceOnScreen(const QMargins& frame) const;

    void SetUpVoices();
    void CreateControls();
    void WireEvents();
    void SetLabelCaption(QLabel* label, const platform::AnsiString& caption);
};

// The main window, once created.
extern TForm1* Form1;
