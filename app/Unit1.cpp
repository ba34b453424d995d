// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Unit1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "app/StartPass.h"
#include "app/WindowMessages.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/ProgramPath.h"
#include "platform/Random.h"
#include "platform/WindowPlacement.h"
#include "speech/InstalledVoices.h"
#include "words/SpokenText.h"
#include "words/SyllableListFile.h"
#include "words/SyllableListLocation.h"
#include "words/WordMaker.h"

TForm1* Form1 = nullptr;

namespace {

// "MS Sans Serif" rarely exists here; the style hint lets the font matcher
// fall back to the desktop's small sans font.
QFont SmallSansFont(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

template <class Control>
Control* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// The window's buttons are all of the one size, 75 x 25.
QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* button = Place<QPushButton>(parent, name, left, top, 75, 25);
    button->setText(caption);
    return button;
}

}  // namespace

TForm1::TForm1() {
    Form1 = this;
    // The box says the lower layers' errors in the window's words.
    if (platform::Application) platform::Application->SetMessageOf(&app::WindowMessage);
    CreateControls();
    WireEvents();
    SpVoiceRu = std::make_unique<SpeechLib::TSpVoice>();
    SpVoiceRu->AutoConnect = false;
    SpVoiceRu->ConnectKind = SpeechLib::ckRunningOrNew;
    platform::RunGuarded([this] { FormCreate(this); });
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(SmallSansFont(11, false));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);  // the button-face colour
    // Placed before the window exists, as if it had no frame until the real
    // one is known (FitOuterSize): a first place asked for then is the
    // frame's corner, which the window manager honours when it frames the
    // window. A move after the window exists but before its frame does would
    // place the client there instead, and leave the frame to stick out.
    const platform::WindowPlace place = PlaceOnScreen(QMargins());
    move(place.outer.topLeft());
    resize(place.client.size());

    // Labels show the list's syllables, the text boxes' text and the word as
    // they stand: "<u>ба" is those four characters, never markup.
    Label1 = Place<QLabel>(this, "Label1", 116, 128, 6, 13);
    Label1->setTextFormat(Qt::PlainText);
    SetLabelCaption(Label1, "0");
    Label2 = Place<QLabel>(this, "Label2", 280, 20, 5, 16);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setFont(SmallSansFont(13, true));
    SetLabelCaption(Label2, "");

    Button1 = PlaceButton(this, "Button1", QStringLiteral("Start"), 212, 156);
    cbVoicesRu = Place<platform::TComboBox>(this, "cbVoicesRu", 28, 156, 177, 21);
    Button2 = PlaceButton(this, "Button2", QStringLiteral("Stop"), 212, 188);
    EditTextRus = Place<QLineEdit>(this, "EditTextRus", 28, 180, 177, 21);
    EditTextRus->setText(QStringLiteral("алюмо гидри<д"));
    EditTextEng = Place<QLineEdit>(this, "EditTextEng", 28, 212, 177, 21);
    EditTextEng->setText(QStringLiteral("Mather"));
    RadioButton1 = Place<QRadioButton>(this, "RadioButton1", 300, 156, 129, 17);
    RadioButton1->setText(QStringLiteral("Выход в динамики"));
    RadioButton1->setChecked(true);
    RadioButton2 = Place<QRadioButton>(this, "RadioButton2", 300, 180, 149, 17);
    RadioButton2->setText(QStringLiteral("Выход в файл  \"test.wav\""));
    Button3 = PlaceButton(this, "Button3", QStringLiteral("LoadDic"), 28, 120);
    Button4 = PlaceButton(this, "Button4", QStringLiteral("Создать"), 12, 16);
    CheckBox1 = Place<QCheckBox>(this, "CheckBox1", 304, 124, 97, 17);
    CheckBox1->setText(QStringLiteral("Скрыть слово"));
    Button5 = PlaceButton(this, "Button5", QStringLiteral("Сказать"), 100, 16);
    Button6 = PlaceButton(this, "Button6", QStringLiteral("Показать"), 188, 16);

    // The captions were measured in a narrower font than most desktops have:
    // a check or radio button whose caption would be clipped grows to the right.
    for (QWidget* control : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, CheckBox1})
        if (control->sizeHint().width() > control->width()) control->resize(control->sizeHint().width(), control->height());

    // Tab order: Start, voices, Stop, Russian text, English text, the radio
    // buttons, LoadDic, Создать, Скрыть слово, Сказать, Показать.
    QWidget* order[] = {Button1,      cbVoicesRu, Button2, EditTextRus, EditTextEng, RadioButton1,
                        RadioButton2, Button3,    Button4, CheckBox1,   Button5,     Button6};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    for (QWidget* control : order) control->setFocusPolicy(Qt::StrongFocus);

    // Buttons, boxes and labels expose their captions to screen readers by
    // themselves; the controls without a caption get a name that says what
    // they hold.
    cbVoicesRu->setAccessibleName(QStringLiteral("Голос"));
    EditTextRus->setAccessibleName(QStringLiteral("Русский текст"));
    EditTextEng->setAccessibleName(QStringLiteral("English text"));
    Label1->setAccessibleDescription(QStringLiteral("Число слогов"));
    Label2->setAccessibleDescription(QStringLiteral("Слово"));
}

// The event table. Every handler runs through one guard, so an error ends the
// handler (and any handler that called it) and lands in the error box. Once
// the window is closed, clicks and keys still waiting to be delivered find
// the list and the voice gone, and run nothing.
void TForm1::WireEvents() {
    auto on = [this](auto* control, auto signal, void (TForm1::*handler)(QObject*)) {
        connect(control, signal, this, [this, handler] {
            if (closed_) return;
            platform::RunGuarded([&] { (this->*handler)(this); });
        });
    };
    on(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    on(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    on(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    on(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    on(Button5, &QPushButton::clicked, &TForm1::Button5Click);
    on(Button6, &QPushButton::clicked, &TForm1::Button6Click);
    on(CheckBox1, &QCheckBox::toggled, &TForm1::CheckBox1Click);
    on(cbVoicesRu, &platform::TComboBox::Change, &TForm1::cbVoicesRuChange);
}

// The window's outer rectangle is 414, 183, 480 x 276, or as near there as
// keeps all of it in the free part of its screen (platform/WindowPlacement).
// The frame's share of it is known only once the window manager has framed
// the window, which it does some time after the window is mapped; the toolkit
// learns the frame's margins with the next change of geometry. So the window
// is fitted as if it had no frame (right where there is no window manager),
// and fitted again when a frame turns up; from then on its size and place are
// the user's.
bool TForm1::event(QEvent* event) {
    const bool result = QWidget::event(event);
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (isVisible() && !frameFitted_ && !closed_) FitOuterSize();
            break;
        default:
            break;
    }
    return result;
}

void TForm1::FitOuterSize() {
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QRect inner = geometry(), outer = frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    if (fittedFrame_ && frame == *fittedFrame_) return;
    fittedFrame_ = frame;
    if (!frame.isNull()) frameFitted_ = true;
    const platform::WindowPlace place = PlaceOnScreen(frame);
    resize(place.client.size());
    move(place.outer.topLeft());  // the frame's corner, so the client area sits inside it
}

// The window's place with a frame of these margins, on the screen it opens
// on. Under Wayland the compositor places the window and ignores where the
// program asks for it: there is no screen to fit it to.
platform::WindowPlace TForm1::PlaceOnScreen(const QMargins& frame) const {
    const QRect normal(kOuterLeft, kOuterTop, kOuterWidth, kOuterHeight);
    QRect screenArea, freeArea;
    double scale = 1.0;
    if (platform::PlacesOwnWindows(QGuiApplication::platformName())) {
        QScreen* target = QGuiApplication::screenAt(normal.center());
        if (!target) target = screen();
        if (target) {
            screenArea = target->geometry();
            freeArea = target->availableGeometry();
            scale = target->devicePixelRatio();
        }
    }
    return platform::PlaceWindow(normal, screenArea, freeArea, scale, frame);
}

// A close is final: FormClose destroys the list and the voice, the handlers
// stop running (WireEvents), a handler that was waiting in
// Button4Click's message processing ends there, an error box still up is
// shut, and the program ends.
void TForm1::closeEvent(QCloseEvent* event) {
    event->accept();
    if (closed_) return;
    closed_ = true;
    platform::RunGuarded([this] { FormClose(this); });
    if (platform::Application) platform::Application->Terminate();
}

void TForm1::SetLabelCaption(QLabel* label, const platform::AnsiString& caption) {
    // A word made of runaway lines can run to megabytes; laying that out
    // would freeze the window, and no screen shows it anyway. Longer captions
    // are cut and end in an ellipsis. Four bytes a character at most, so the
    // bytes taken always hold more than the characters kept.
    constexpr qsizetype kMaxCaption = 1024;
    QString text = platform::AnsiToQString(std::string_view(caption).substr(0, 4 * kMaxCaption + 4));
    if (text.size() > kMaxCaption) text = text.left(kMaxCaption) + QChar(0x2026);
    label->setText(text);
    label->adjustSize();  // labels size themselves to their text
}

void TForm1::FormCreate(QObject*) {
    SetUpVoices();
    State.Syllables = std::make_unique<platform::TStringList>();
    State.CurrentWord = platform::QStringToAnsi(EditTextRus->text());
    State.CurrentWordSource = words::WordSource::RussianTextBox();
    Button3Click(this);
}

void TForm1::FormClose(QObject*) {
    State.Syllables.reset();
    SpVoiceRu.reset();
}

void TForm1::Button3Click(QObject*) {
    words::SyllableListLocation location = words::LocateSyllableList(platform::ProgramFilePath());
    State.ProgramDir = location.programDir;
    State.DictionaryPath = location.dictionaryPath;
    // Read and checked aside: a list that fails either way leaves the one in
    // use, its count and the generator as they were.
    platform::TStringList loaded = words::LoadWindowSyllableList(location.openPath);
    if (!State.Syllables) State.Syllables = std::make_unique<platform::TStringList>();
    *State.Syllables = std::move(loaded);
    State.SyllablesPath = location.openPath;
    State.SyllableCount = State.Syllables->Count();
    SetLabelCaption(Label1, std::to_string(State.SyllableCount));
    platform::RandGen().Randomize();
}

// Start-up step 1: list every installed voice, select the program's start-up
// voice (the second entry; none with fewer, which the next step refuses),
// without raising the list's change event, and make it the speaking voice.
void TForm1::SetUpVoices() {
    // The captions go into the box in one step, also those taken before a
    // failure part way, which stay listed as if added one by one.
    QStringList captions;
    auto appendEntry = [this, &captions](const platform::AnsiString& caption, app::VoiceToken token) {
        captions.append(platform::AnsiToQString(caption));
        VoiceEntryTokens.Add(std::move(token));
    };
    try {
        app::FillVoiceList(*SpVoiceRu, State.VoiceTokens, State.CurrentVoiceToken, appendEntry);
    } catch (...) {
        cbVoicesRu->AddItems(captions);
        throw;
    }
    cbVoicesRu->AddItems(captions);
    cbVoicesRu->SetItemIndex(speech::StartVoiceIndex(static_cast<size_t>(VoiceEntryTokens.Count())));
    app::UseStartVoice(*SpVoiceRu, VoiceEntryTokens, cbVoicesRu->ItemIndex(), State.CurrentVoiceToken);
}

void TForm1::cbVoicesRuChange(QObject*) { app::UseVoiceOfEntry(*SpVoiceRu, VoiceEntryTokens, cbVoicesRu->ItemIndex()); }

void TForm1::Button4Click(QObject*) {
    SetLabelCaption(Label2, "");
    platform::Application->ProcessMessages();  // draw the emptied label before speech blocks
    if (closed_) platform::Abort();             // closed meanwhile: the list and the voice are gone
    State.CurrentWord =
        words::MakeWord(State.Syllables.get(), State.SyllableCount, platform::RandGen(), State.SyllablesPath);
    State.CurrentWordSource = words::WordSource::SyllableList(State.SyllablesPath);
    Button5Click(this);
}

void TForm1::Button5Click(QObject*) {
    SpVoiceRu->Speak(words::TextToSpeak(State.CurrentWord, State.CurrentWordSource), SpeechLib::SVSFDefault);
}

void TForm1::Button6Click(QObject*) { SetLabelCaption(Label2, State.CurrentWord); }

void TForm1::CheckBox1Click(QObject*) { EditTextRus->setVisible(!CheckBox1->isChecked()); }

void TForm1::Button1Click(QObject*) {
    Button4Click(this);
    // Read once, after the word was made and spoken.
    app::StartChoices choices;
    choices.outputToFile = RadioButton2->isChecked();
    choices.hideWord = CheckBox1->isChecked();
    choices.russianText = platform::QStringToAnsi(EditTextRus->text());
    choices.selectedVoiceIndex = cbVoicesRu->ItemIndex();
    choices.voice = SpVoiceRu.get();
    choices.clearRussianText = [this] { EditTextRus->clear(); };
    app::RunStartPass(choices, State);
}

void TForm1::Button2Click(QObject*) { State.StopRequested = true; }
