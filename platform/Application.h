// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
    // Opens the display. One that is named but cannot be opened ends the
    // program here, with NoDisplayMessage (NoWaylandPluginMessage when the
    // toolkit could not try Wayland for want of its plugin) alone on stderr
    // and kNoDisplayStatus, as a missing one does in the entry. What the
    // toolkit says while it opens one that answers is passed on.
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

    // Ends the program once the main window has closed: an error box still
    // open is shut, and the loop that Run is in (and any loop nested in it)
    // ends as soon as control gets back to it, with status 0. Outside Run
    // only the box is shut.
    void Terminate();

    // The error box: a box titled with the application's name showing the
    // error's message as plain text, with OK focused and the default; a
    // click on OK, Enter, Space, Escape, the title bar's close and a screen
    // reader's press each answer it, and it returns then. While it is up,
    // the other windows take no clicks and no keys but keep their look, and
    // they can still be closed. An error raised while a box is up gets its
    // own box once that one is answered; one box at a time. EAbort shows
    // nothing.
    void ShowException(const std::exception& error);
    void HandleException(std::exception_ptr error);

    // For unit tests of the code behind the window only: the messages go to
    // `recorder` and no box comes up, so nothing a user meets is checked
    // through it. A test of what the user sees and answers runs the program
    // and answers its box as the user does (tests/error_box_test.cpp).
    using ErrorRecorder = std::function<void(const std::string& title, const std::string& message)>;
    void RecordErrorsInsteadOfBoxForUnitTests(ErrorRecorder recorder) { errorBox_ = std::move(recorder); }

    std::string Title() const { return "Project1"; }
    QWidget* MainForm() const { return mainForm_.get(); }
    void DestroyMainForm();

private:
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<QWidget> mainForm_;
    void ShowErrorBox(const std::string& message);

    ErrorRecorder errorBox_;
    bool running_ = false;     // inside Run's loop
    bool terminated_ = false;  // Terminate has ended Run's loop: no more boxes
};

// The one application object, set while a TApplication lives.
extern TApplication* Application;

// What the program prints before it ends with kNoDisplayStatus because it has
// no display: `tried` names the display it tried ("DISPLAY=\":7\"", ...), or
// is empty when none was named at all.
constexpr int kNoDisplayStatus = 1;
std::string NoDisplayMessage(const std::string& tried);
// The same when Wayland was to be tried and the toolkit's Wayland plugin is
// not installed (and no X display answered either): it names the package.
std::string NoWaylandPluginMessage(const std::string& tried);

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
