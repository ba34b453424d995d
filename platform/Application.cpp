#include "platform/Application.h"

#include <clocale>

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "platform/AnsiText.h"

namespace platform {

TApplication* Application = nullptr;

namespace {
// The program reads nothing from its command line; the toolkit gets only the
// program's name, so no option of its own can be slipped in either.
int gArgc = 1;
char* gArgv[2] = {nullptr, nullptr};
}  // namespace

TApplication::TApplication(int& argc, char** argv) {
    (void)argc;
    static char fallbackName[] = "Project1";
    gArgv[0] = (argv && argv[0]) ? argv[0] : fallbackName;
    qt_ = std::make_unique<QApplication>(gArgc, gArgv);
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
    return QApplication::exec();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::ShowException(const std::exception& error) {
    std::string message = error.what();
    if (errorBox_) {
        errorBox_(Title(), message);
        return;
    }
    QWidget* parent = QApplication::activeWindow();
    if (!parent) parent = mainForm_.get();
    QMessageBox::critical(parent, QString::fromStdString(Title()), AnsiToQString(message));
}

void TApplication::HandleException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
}

void TApplication::DestroyMainForm() { mainForm_.reset(); }

}  // namespace platform
