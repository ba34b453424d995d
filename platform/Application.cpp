// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Application.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QPluginLoader>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/AnsiText.h"
#include "platform/Exceptions.h"
#include "platform/WindowPlacement.h"
#include "platform/WriteAll.h"

namespace platform {

TApplication* Application = nullptr;

namespace {
// The program reads nothing from its command line; the toolkit gets only the
// program's name, so no option of its own can be slipped in either.
int gArgc = 1;
char* gArgv[2] = {nullptr, nullptr};

// The error box on screen; there is never more than one.
QPointer<QMessageBox> gShownBox;
// Messages of errors raised while the box was up, each waiting for a box of
// its own, in the order they were raised.
std::deque<std::string> gWaitingMessages;

// The error box. It comes up centred on the window it belongs to (on the
// screen when there is none yet): the toolkit's own placement guesses the
// frame and leaves the box a title bar's height too high. Until the window
// manager has framed the box, its frame is taken to be like its owner's;
// once the real frame is known, the box is centred again, once. The frame
// is learnt with no event of its own, so it is looked for every few
// milliseconds, for a while. On a display without a window manager there is
// no frame, and the first placement is exact.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString& title, const QString& text, QWidget* owner)
        : QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, owner) {
        frameWatch_.setInterval(kFrameWatchMs);
        QObject::connect(&frameWatch_, &QTimer::timeout, this, [this] { WatchFrame(); });
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // sizes the box to its text
        if (event->spontaneous()) return;
        Centre(FrameOf(parentWidget()));
        frameWatchTicks_ = 0;
        frameWatch_.start();
    }

private:
    static constexpr int kFrameWatchMs = 20;
    static constexpr int kFrameWatchTicks = 150;  // 3 s: a window manager frames a window well within that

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
        if (!frame.isNull()) Centre(frame);
        if (!frame.isNull() || ++frameWatchTicks_ >= kFrameWatchTicks) frameWatch_.stop();
    }

    void Centre(const QMargins& frame) {
        const QWidget* owner = parentWidget();
        const bool onOwner = owner && owner->isVisible();
        QScreen* display = onOwner ? owner->screen() : screen();
        if (!display) return;
        const QRect area = onOwner ? owner->frameGeometry() : display->availableGeometry();
        const QSize outer = size().grownBy(frame);
        const QRect centred(QPoint(area.left() + (area.width() - outer.width()) / 2,
                                   area.top() + (area.height() - outer.height()) / 2),
                            outer);
        // Never off the free part of the screen, as the main window is kept:
        // the title bar and OK stay within reach.
        setGeometry(PlaceWindow(centred, display->geometry(), display->availableGeometry(),
                                display->devicePixelRatio(), frame)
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
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        QMessageBox* box = gShownBox;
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
    static void BringForward(QMessageBox* box) {
        QTimer::singleShot(0, box, [box] {
            if (gShownBox != box || !box->isVisible()) return;
            box->raise();
            box->activateWindow();
        });
    }
};

// The variables that choose the display the toolkit opens, as the user set
// them: `NAME="value"`, comma-separated; empty when none is set.
std::string DisplayTried() {
    std::string tried;
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        if (!tried.empty()) tried += ", ";
        tried += std::string(name) + "=\"" + value + "\"";
    }
    return tried;
}

// Whether the user asked the toolkit or the Wayland library to say what it
// does: then what was held is passed on before the plain message, too.
bool ToolkitDebugAsked() {
    for (const char* name : {"QT_DEBUG_PLUGINS", "QT_LOGGING_RULES", "WAYLAND_DEBUG"}) {
        const char* value = std::getenv(name);
        if (value && *value && std::string(value) != "0") return true;
    }
    return false;
}

// Whether the toolkit was to try Wayland: it does when the session names a
// Wayland display or says it is a Wayland session, or when the user asks
// for the platform by name.
bool WaylandWanted() {
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    if (platformName && *platformName) return std::string(platformName).find("wayland") != std::string::npos;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* session = std::getenv("XDG_SESSION_TYPE");
    return (wayland && *wayland) || (session && std::string(session) == "wayland");
}

// Whether a Wayland platform plugin is installed where the toolkit looks for
// its plugins, read off the plugins' own metadata as the toolkit reads it
// (nothing is loaded).
bool WaylandPluginInstalled() {
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        const QDir platforms(folder + QStringLiteral("/platforms"));
        for (const QString& name : platforms.entryList(QDir::Files)) {
            QPluginLoader plugin(platforms.filePath(name));
            const QJsonArray keys = plugin.metaData().value(QStringLiteral("MetaData")).toObject()
                                        .value(QStringLiteral("Keys")).toArray();
            for (const auto& key : keys)
                if (key.toString().startsWith(QStringLiteral("wayland"), Qt::CaseInsensitive)) return true;
        }
    }
    return false;
}

// While the toolkit opens the display, what it and the libraries below it
// say is held until the outcome is known. The toolkit reports a display it
// cannot open with a fatal message, which would abort the program with
// advice about reinstalling it; that is answered with the plain message
// instead, alone: the Wayland library, for one, first prints its own
// complaint about the session's runtime folder, which tells a user nothing
// the plain message does not. Once the display is open, everything held is
// passed on as it was said.
//
// Two kinds are held: the toolkit's messages, and what is written straight
// to the standard error (the Wayland and X libraries do that), in a file in
// memory that stands in for it, so nothing is lost however much is said.
struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};
QtMessageHandler gOuterHandler = nullptr;
std::vector<HeldMessage> gHeld;
int gRealStderr = -1;  // the standard error while it is held; -1 when it is not

void PassHeldMessagesOn();

class HeldStderr {
public:
    HeldStderr() {
        std::fflush(stderr);
        held_ = memfd_create("project1-held-stderr", MFD_CLOEXEC);
        if (held_ < 0) return;  // nothing held, nothing lost
        gRealStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (gRealStderr < 0 || dup2(held_, STDERR_FILENO) < 0) {
            Close();
            return;
        }
    }
    ~HeldStderr();
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

    // Puts the standard error back and writes out what was held.
    void PassOn() {
        if (gRealStderr < 0) return;
        std::fflush(stderr);
        dup2(gRealStderr, STDERR_FILENO);
        (void)WriteAll(STDERR_FILENO, Text());
        Close();
    }

    // What was written to the standard error while it was held.
    std::string Text() const {
        std::string text;
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t n = pread(held_, buffer, sizeof buffer, at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
            at += n;
        }
        return text;
    }

private:
    void Close() {
        if (gRealStderr >= 0) ::close(gRealStderr);
        if (held_ >= 0) ::close(held_);
        gRealStderr = held_ = -1;
    }
    int held_ = -1;
};
HeldStderr* gHeldStderr = nullptr;  // while the display opens

HeldStderr::~HeldStderr() {
    PassOn();
    if (gHeldStderr == this) gHeldStderr = nullptr;
}

void WhileOpeningDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const std::string tried = DisplayTried();
        const std::string message = WaylandWanted() && !WaylandPluginInstalled() ? NoWaylandPluginMessage(tried)
                                                                                  : NoDisplayMessage(tried);
        if (ToolkitDebugAsked()) {
            if (gHeldStderr) gHeldStderr->PassOn();
            qInstallMessageHandler(gOuterHandler);
            PassHeldMessagesOn();
        }
        std::fflush(stderr);
        (void)WriteAll(gRealStderr >= 0 ? gRealStderr : STDERR_FILENO, message);
        std::_Exit(kNoDisplayStatus);  // the toolkit is half made: nothing to tidy
    }
    gHeld.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                     context.category ? context.category : "", context.line, text});
}

void PassHeldMessagesOn() {
    std::vector<HeldMessage> held;
    held.swap(gHeld);
    for (const HeldMessage& m : held) {
        QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                   m.function.empty() ? nullptr : m.function.c_str(),
                                   m.category.empty() ? nullptr : m.category.c_str());
        if (gOuterHandler)
            gOuterHandler(m.type, context, m.text);
        else
            qt_message_output(m.type, context, m.text);
    }
}
}  // namespace

std::string NoDisplayMessage(const std::string& tried) {
    std::string first = tried.empty()
                            ? "Project1: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                            : "Project1: cannot open the display (" + tried + ").\n";
    return first + "Start it from a desktop session, or under a virtual display such as xvfb-run.\n";
}

std::string NoWaylandPluginMessage(const std::string& tried) {
    return "Project1: cannot open the display (" + tried +
           "): there is no X server, and Qt's Wayland plugin is not installed.\n"
           "Install the package qt6-wayland and start Project1 again.\n";
}

TApplication::TApplication(int& argc, char** argv) {
    (void)argc;
    static char fallbackName[] = "Project1";
    gArgv[0] = (argv && argv[0]) ? argv[0] : fallbackName;
    {
        HeldStderr held;
        gHeldStderr = &held;
        gOuterHandler = qInstallMessageHandler(WhileOpeningDisplay);
        qt_ = std::make_unique<QApplication>(gArgc, gArgv);
        qt_->installEventFilter(new BoxInputGuard(qt_.get()));  // idle while no box is up
        qInstallMessageHandler(gOuterHandler);
        held.PassOn();  // what was written straight out came first
        PassHeldMessagesOn();
    }
    QApplication::setApplicationName(QString::fromStdString(Title()));
    Application = this;
}

TApplication::~TApplication() {
    mainForm_.reset();
    if (Application == this) Application = nullptr;
    qt_.reset();
}

void TApplication::Initialize() {
    // The toolkit has set the locale from the environment already; make sure
    // every category follows it, as the program's text depends on LC_CTYPE.
    std::setlocale(LC_ALL, "");
}

int TApplication::Run() {
    if (!mainForm_) return 0;
    mainForm_->show();
    running_ = true;
    int result = QApplication::exec();
    running_ = false;
    return result;
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::Terminate() {
    // Boxes waiting for their turn go with the window; the one on screen is
    // answered for the user.
    gWaitingMessages.clear();
    if (gShownBox) gShownBox->done(QMessageBox::Ok);
    // exit() also ends the loops nested in the main one (an error box's, say),
    // each as soon as control is back in it.
    if (running_) {
        terminated_ = true;
        QCoreApplication::exit(0);
    }
}

void TApplication::ShowException(const std::exception& error) {
    std::string message = error.what();
    if (errorBox_) {
        errorBox_(Title(), message);
        return;
    }
    if (terminated_) {
        // The window is closed and the program is ending: there is no one to
        // answer a box, but the message is not lost.
        std::fprintf(stderr, "%s: %s\n", Title().c_str(), message.c_str());
        return;
    }
    if (gShownBox) {
        // A handler that ran while a box is up has failed too: a screen
        // reader's press reaches a control directly (clicks and keys do not
        // get through, see BoxInputGuard), and a press it made just before
        // the box came up lands a moment later. Its box comes up once the
        // user has answered the one on screen: two boxes at once would leave
        // the user guessing which one holds the program.
        gWaitingMessages.push_back(std::move(message));
        return;
    }
    ShowErrorBox(message);
    while (!gWaitingMessages.empty() && !terminated_) {
        std::string next = std::move(gWaitingMessages.front());
        gWaitingMessages.pop_front();
        ShowErrorBox(next);
    }
}

// One box, until it is answered. It works as the platform's modal box does
// for the user: it comes up on top of the main window and centred on it,
// OK has the focus and is the default, and until it is answered the main
// window takes no clicks and no keys but keeps its look. The box is not
// made modal, though, and the main window is not disabled:
// - the toolkit drops a close request for a window that a modal box blocks,
//   and the user who closes the main window while a box is up means it
//   (Terminate then shuts the box);
// - a disabled window is greyed out, and so are the windows that belong to
//   it, this box included, which then takes no answer at all.
// Instead BoxInputGuard holds back the input meant for the other windows.
void TApplication::ShowErrorBox(const std::string& message) {
    // The box belongs to the main window once that is on screen (before, at
    // start-up, there is none): the window manager keeps it above the main
    // window and places it over it, and the box centres itself on it.
    QPointer<QWidget> owner = mainForm_ && mainForm_->isVisible() ? mainForm_.get() : nullptr;
    if (!owner) {
        QWidget* active = QApplication::activeWindow();
        if (active && active->isVisible()) owner = active;
    }
    // The message is the error's own text (a path, a syllable, the engine's
    // words): shown as it stands, never read as markup. The box is made on
    // the heap: a window that goes while the box is up takes its boxes with
    // it, and QPointer sees that.
    QPointer<QMessageBox> box = new ErrorBox(QString::fromStdString(Title()), AnsiToQString(message), owner);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::NonModal);  // a message box makes itself modal
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);  // Escape and the title bar's close answer it too

    QPointer<QWidget> focus = QApplication::focusWidget();
    QPointer<QWidget> active = QApplication::activeWindow();
    QEventLoop loop;
    QObject::connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
    gShownBox = box;
    box->show();
    box->raise();
    box->activateWindow();
    box->button(QMessageBox::Ok)->setFocus(Qt::ActiveWindowFocusReason);
    loop.exec();
    if (gShownBox == box) gShownBox = nullptr;
    if (box) {
        box->hide();
        delete box;
    }
    // The window the user was in (else the one the box belonged to) gets the
    // keys again, as it does when a modal box goes; without a window manager
    // nobody else would give them back.
    if (terminated_) return;
    QWidget* back = active && active->isVisible() ? active.data() : owner.data();
    if (back && back->isVisible()) back->activateWindow();
    if (focus && focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
}

void TApplication::HandleException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        // silent by design
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
}

void TApplication::DestroyMainForm() { mainForm_.reset(); }

}  // namespace platform
