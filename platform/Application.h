// The application object: owns the toolkit, creates the main window, runs the
// message loop, and shows errors in the standard error box.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

class QApplication;
class QWidget;

namespace platform {

class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Sets the locale from the environment and prepares the speech runtime.
    void Initialize();

    // Creates the main window; its constructor runs its start-up.
    template <class Form>
    Form* CreateForm() {
        auto form = std::make_unique<Form>();
        Form* raw = form.get();
        mainForm_ = std::move(form);
        return raw;
    }

    // Shows the main window and runs the loop until it is closed.
    int Run();

    // Handles the window messages that are waiting, then returns.
    void ProcessMessages();

    // The error box: a modal box titled with the application's name showing
    // the error's message. Tests replace it with a recorder.
    void ShowException(const std::exception& error);
    void HandleException(std::exception_ptr error);
    using ErrorBox = std::function<void(const std::string& title, const std::string& message)>;
    void SetErrorBox(ErrorBox box) { errorBox_ = std::move(box); }

    std::string Title() const { return "Project1"; }
    QWidget* MainForm() const { return mainForm_.get(); }
    void DestroyMainForm();

private:
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<QWidget> mainForm_;
    ErrorBox errorBox_;
};

// The one application object, set while a TApplication lives.
extern TApplication* Application;

// Runs a handler; an error it raises goes to the application's error box
// instead of crossing the toolkit's frames. Every event handler is run this way.
template <class Handler>
void RunGuarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        if (Application) Application->HandleException(std::current_exception());
    }
}

}  // namespace platform
