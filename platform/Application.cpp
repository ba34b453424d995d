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
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QPluginLoader>
#include <QPointer>
#include <QWidget>

#include "platform/AnsiText.h"
#include "platform/Exceptions.h"

namespace platform {

TApplication* Application = nullptr;

namespace {
// The program reads nothing from its command line; the toolkit gets only the
// program's name, so no option of its own can be slipped in either.
int gArgc = 1;
char* gArgv[2] = {nullptr, nullptr};

// The error boxes on screen, innermost last.
std::vector<QMessageBox*> gOpenBoxes;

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

void WriteAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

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
        WriteAll(STDERR_FILENO, Text());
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
        WriteAll(gRealStderr >= 0 ? gRealStderr : STDERR_FILENO, message);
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
    for (QMessageBox* box : gOpenBoxes) box->done(QMessageBox::Ok);
    // exit() also ends the loops nested in the main one (an error box's, say),
    // each as soon as control is back in it.
    if (running_) QCoreApplication::exit(0);
}

void TApplication::ShowException(const std::exception& error) {
    std::string message = error.what();
    if (errorBox_) {
        errorBox_(Title(), message);
        return;
    }
    QWidget* parent = QApplication::activeWindow();
    if (!parent || !parent->isVisible()) parent = mainForm_.get();
    // The message is the error's own text (a path, a syllable, the engine's
    // words): shown as it stands, never read as markup.
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title()), AnsiToQString(message), QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);

    // The box holds the program until it is answered, as a modal box does,
    // but the windows behind it are disabled rather than blocked by
    // modality: the toolkit drops a close request for a blocked window, and
    // the user who closes the main window while a box is up means it.
    box.setWindowModality(Qt::NonModal);  // a message box makes itself modal
    QPointer<QWidget> focus = QApplication::focusWidget();
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == &box || !window->isEnabled()) continue;
        window->setEnabled(false);
        disabled.emplace_back(window);
    }
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    gOpenBoxes.push_back(&box);
    box.show();
    loop.exec();
    gOpenBoxes.pop_back();
    for (const QPointer<QWidget>& window : disabled)
        if (window) window->setEnabled(true);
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
