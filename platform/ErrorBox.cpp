// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ErrorBox.h"

#include <cstdio>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QHideEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/AnsiText.h"
#include "platform/WindowPlacement.h"

namespace platform {

namespace {

// The error box. It comes up centred on the window it belongs to (on the
// screen when there is none yet): the toolkit's own placement guesses the
// frame and leaves the box a title bar's height too high. Until the window
// manager has framed the box, its frame is taken to be like its owner's;
// once the real frame is known, the box is centred again, once. The frame
// is learnt with no event of its own, so it is looked for every few
// milliseconds until it is known. On a display without a window manager there is
// no frame, and the first placement is exact.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString& title, const QString& text, QWidget* owner)
        : QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, owner) {
        QObject::connect(&frameWatch_, &QTimer::timeout, this, [this] { WatchFrame(); });
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // sizes the box to its text
        if (event->spontaneous()) return;
        Centre(FrameOf(parentWidget()));
        frameWatchTicks_ = 0;
        frameWatch_.start(kFrameWatchMs);
    }

    void hideEvent(QHideEvent* event) override {
        frameWatch_.stop();
        QMessageBox::hideEvent(event);
    }

private:
    // Often at first: a window manager frames a window within moments. On a
    // busy machine it can take seconds, and a box that stopped looking would
    // stay a title bar too high; so it goes on looking, less often, for as
    // long as it is up (on a display without a window manager, for ever).
    static constexpr int kFrameWatchMs = 20;
    static constexpr int kFrameWatchTicks = 150;  // 3 s at the first rate
    static constexpr int kLateFrameWatchMs = 250;

    // The frame around a window on screen; none while it is not known. Asked
    // of the window itself: the widget's idea of its frame is brought up to
    // date only when the window moves.
    static QMargins FrameOf(const QWidget* window) {
        if (!window || !window->isVisible() || !window->windowHandle()) return {};
        const QMargins frame = window->windowHandle()->frameMargins();
        if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0) return {};
        return frame;
    }

    void WatchFrame() {
        const QMargins frame = FrameOf(this);
        if (!frame.isNull()) {
            Centre(frame);
            frameWatch_.stop();
        } else if (++frameWatchTicks_ == kFrameWatchTicks) {
            frameWatch_.setInterval(kLateFrameWatchMs);
        }
    }

    void Centre(const QMargins& frame) {
        const QWidget* owner = parentWidget();
        const bool onOwner = owner && owner->isVisible();
        QScreen* display = onOwner ? owner->screen() : screen();
        if (!display) return;
        const QRect area = onOwner ? owner->frameGeometry() : display->availableGeometry();
        const QSize outer = size().grownBy(frame);
        const QRect centred(
            QPoint(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2),
            outer);
        // Never off the free part of the screen, as the main window is kept:
        // the title bar and OK stay within reach.
        setGeometry(
            PlaceWindow(centred, display->geometry(), display->availableGeometry(), display->devicePixelRatio(), frame)
                .client);
    }

    QTimer frameWatch_;
    int frameWatchTicks_ = 0;
};

// While a box is up, the input meant for the program's other windows is
// held back (as the toolkit does for a window behind a modal box) and the
// box gets the keys again: a click on the main window, and a window manager
// (or, on a display without one, the toolkit itself) handing it the focus,
// would otherwise leave Enter and Escape going to a window that ignores them.
// Close requests are not input: they still reach the main window.
class BoxInputGuard : public QObject {
public:
    // `shown` is the box on screen, null while there is none.
    explicit BoxInputGuard(const QPointer<QMessageBox>& shown) : shown_(shown) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        QMessageBox* box = shown_;
        if (!box) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::TouchBegin:
            case QEvent::TabletPress:
            case QEvent::ContextMenu:
                if (BelongsTo(receiver, box)) return false;
                BringForward(box);
                return true;
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::InputMethod:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
            case QEvent::NativeGesture:
            case QEvent::Gesture:
            case QEvent::Enter:
            case QEvent::HoverEnter:
            case QEvent::HoverMove:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                return !BelongsTo(receiver, box);
            case QEvent::WindowActivate:
                if (!BelongsTo(receiver, box)) BringForward(box);
                return false;
            default:
                return false;
        }
    }

private:
    // The box itself, its controls, and its window on the display.
    static bool BelongsTo(QObject* receiver, QMessageBox* box) {
        if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window() == box;
        if (auto* window = qobject_cast<QWindow*>(receiver)) return window == box->windowHandle();
        if (auto* shortcut = qobject_cast<QShortcut*>(receiver)) return BelongsTo(shortcut->parent(), box);
        return false;
    }

    // Raised and given the keys once the event at hand is done with, so the
    // window manager's own answer to the click or the focus change comes
    // first and this one last.
    void BringForward(QMessageBox* box) {
        QTimer::singleShot(0, box, [this, box] {
            if (shown_ != box || !box->isVisible()) return;
            box->raise();
            box->activateWindow();
        });
    }

    const QPointer<QMessageBox>& shown_;
};

}  // namespace

ErrorBoxes::ErrorBoxes(QCoreApplication& application) : inputGuard_(std::make_unique<BoxInputGuard>(shown_)) {
    application.installEventFilter(inputGuard_.get());
}

ErrorBoxes::~ErrorBoxes() = default;

void ErrorBoxes::Show(const std::string& title, const std::string& message, QWidget* mainWindow) {
    if (shutForGood_) {
        // The window is closed and the program is ending: there is no one to
        // answer a box, but the message is not lost.
        std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
        return;
    }
    if (shown_) {
        // A handler that ran while a box is up has failed too: a screen
        // reader's press reaches a control directly (clicks and keys do not
        // get through, see BoxInputGuard), and a press it made just before
        // the box came up lands a moment later. Its box comes up once the
        // user has answered the one on screen: two boxes at once would leave
        // the user guessing which one holds the program.
        waiting_.push_back(message);
        return;
    }
    const QPointer<QWidget> main = mainWindow;
    ShowOne(title, message, main);
    while (!waiting_.empty() && !shutForGood_) {
        std::string next = std::move(waiting_.front());
        waiting_.pop_front();
        ShowOne(title, next, main);
    }
}

void ErrorBoxes::ShutAll() {
    // The boxes waiting for their turn go; the one on screen is answered for
    // the user.
    waiting_.clear();
    if (shown_) shown_->done(QMessageBox::Ok);
}

void ErrorBoxes::ShutForGood() {
    ShutAll();
    shutForGood_ = true;
}

// One box, until it is answered. It works as the platform's modal box does
// for the user: it comes up on top of the main window and centred on it,
// OK has the focus and is the default, and until it is answered the main
// window takes no clicks and no keys but keeps its look. The box is not
// made modal, though, and the main window is not disabled:
// - the toolkit drops a close request for a window that a modal box blocks,
//   and the user who closes the main window while a box is up means it
//   (the application's Terminate then shuts the box);
// - a disabled window is greyed out, and so are the windows that belong to
//   it, this box included, which then takes no answer at all.
// Instead BoxInputGuard holds back the input meant for the other windows.
void ErrorBoxes::ShowOne(const std::string& title, const std::string& message, QWidget* mainWindow) {
    // The box belongs to the main window once that is on screen (before, at
    // start-up, there is none): the window manager keeps it above the main
    // window and places it over it, and the box centres itself on it.
    QPointer<QWidget> owner = mainWindow && mainWindow->isVisible() ? mainWindow : nullptr;
    if (!owner) {
        QWidget* active = QApplication::activeWindow();
        if (active && active->isVisible()) owner = active;
    }
    // The message is the error's own text (a path, a syllable, the engine's
    // words): shown as it stands, never read as markup. The box is made on
    // the heap: a window that goes while the box is up takes its boxes with
    // it, and QPointer sees that.
    QPointer<QMessageBox> box = new ErrorBox(QString::fromStdString(title), AnsiToQString(message), owner);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::NonModal);  // a message box makes itself modal
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);  // Escape and the title bar's close answer it too

    QPointer<QWidget> focus = QApplication::focusWidget();
    QPointer<QWidget> active = QApplication::activeWindow();
    QEventLoop loop;
    QObject::connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
    shown_ = box;
    box->show();
    box->raise();
    box->activateWindow();
    box->button(QMessageBox::Ok)->setFocus(Qt::ActiveWindowFocusReason);
    loop.exec();
    if (shown_ == box) shown_ = nullptr;
    if (box) {
        box->hide();
        delete box;
    }
    // The window the user was in (else the one the box belonged to) gets the
    // keys again, as it does when a modal box goes; without a window manager
    // nobody else would give them back.
    if (shutForGood_) return;
    QWidget* back = active && active->isVisible() ? active.data() : owner.data();
    if (back && back->isVisible()) back->activateWindow();
    if (focus && focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace platform
