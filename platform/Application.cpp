// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Application.h"

#include <clocale>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLatin1String>
#include <QWidget>

#include "platform/ErrorBox.h"
#include "platform/Exceptions.h"
#include "platform/Translations.h"

namespace platform {

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) {
    (void)argc;
    static char fallbackName[] = "Project1";
    toolkitArgv_[0] = (argv && argv[0]) ? argv[0] : fallbackName;
    qt_ = OpenDisplay(toolkitArgc_, toolkitArgv_);
    errorBoxes_ = std::make_unique<ErrorBoxes>(*qt_);
    QApplication::setApplicationName(QString::fromStdString(Title()));
    Application = this;
}

TApplication::~TApplication() {
    mainForm_.reset();
    if (Application == this) Application = nullptr;
    errorBoxes_.reset();
    if (qt_ && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // On Wayland the toolkit's end may never come: Qt 6.4's Wayland
        // plugin stops its event-reading thread and waits for it, and now and
        // then that thread is inside wl_display_read_events, waiting for a
        // second reader of the connection that never reads, so the program
        // would go on running after its window has closed. The windows are
        // gone by now and nothing of ours is left in the toolkit: the
        // application object is left to the process's end, which closes the
        // connection to the compositor as the toolkit would.
        (void)qt_.release();
        return;
    }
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
    if (!running_) {
        errorBoxes_->ShutAll();
        return;
    }
    // exit() also ends the loops nested in the main one (an error box's, say),
    // each as soon as control is back in it.
    errorBoxes_->ShutForGood();
    QCoreApplication::exit(0);
}

void TApplication::ShowException(const std::exception& error) {
    const std::string message = messageOf_ ? messageOf_(error) : std::string(error.what());
    if (errorRecorder_) {
        errorRecorder_(Title(), message);
        return;
    }
    errorBoxes_->Show(Title(), message, mainForm_.get());
}

void TApplication::HandleException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        // silent by design
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(std::runtime_error(Tr("Window", "Unknown error")));
    }
}

void TApplication::DestroyMainForm() { mainForm_.reset(); }

}  // namespace platform
