// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Application.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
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

// While the toolkit opens the display it reports a display it cannot open
// with a fatal message, which would abort the program with advice about
// reinstalling it. The fatal message is answered with the plain one instead;
// the toolkit's other messages of that moment are held, and passed on once
// the display is open.
struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};
QtMessageHandler gOuterHandler = nullptr;
std::vector<HeldMessage> gHeld;

void WhileOpeningDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(NoDisplayMessage(DisplayTried()).c_str(), stderr);
        std::fflush(stderr);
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

TApplication::TApplication(int& argc, char** argv) {
    (void)argc;
    static char fallbackName[] = "Project1";
    gArgv[0] = (argv && argv[0]) ? argv[0] : fallbackName;
    gOuterHandler = qInstallMessageHandler(WhileOpeningDisplay);
    qt_ = std::make_unique<QApplication>(gArgc, gArgv);
    qInstallMessageHandler(gOuterHandler);
    PassHeldMessagesOn();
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
