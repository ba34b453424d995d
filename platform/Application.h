// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: owns the toolkit, creates the main window, runs the
// message loop, and shows errors in the standard error box. Its lifetime is
// the program's: it opens the display (platform/DisplayOpening) and holds the
// error boxes (platform/ErrorBox).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

// The entry's own no-display message and status are declared there.
#include "platform/DisplayOpening.h"

class QApplication;
class QWidget;

namespace platform {

class ErrorBoxes;

class TApplication {
public:
    // Opens the display (OpenDisplay), handing the toolkit the program's
    // name (argv[0]) and nothing else. One that is named but cannot be opened
    // ends the program here, with NoDisplayMessage (NoWaylandPluginMessage
    // when the toolkit could not try Wayland for want of its plugin) alone on
    // stderr and kNoDisplayStatus, as a missing one does in the entry. What
    // the toolkit says while it opens one that answers is passed on.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Sets every category of the C library's locale from the environment
    // (LC_ALL, LC_*, LANG): the program's 8-bit text follows LC_CTYPE. It does
    // nothing else; the entry calls it before it makes the main window.
    void Initialize();

    // Creates the main window; its constructor runs its start-up.
    template <class Form>
    Form* CreateForm() {
        auto form = std::make_unique<Form>();
        Form* raw = form.get();
        mainForm_ = std::move(form);
        return raw;
    }

    // Shows the main window and runs the loop until it is closed; returns the
    // loop's status (0 after Terminate). Without a main window, returns 0.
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
    // own box once that one is answered; one box at a time. Once Terminate
    // has ended Run's loop, no box comes up: the message goes to stderr.
    void ShowException(const std::exception& error);
    // ShowException for whatever was thrown: EAbort shows nothing, anything
    // that is no std::exception shows "Unknown error".
    void HandleException(std::exception_ptr error);

    // For unit tests of the code behind the window only: the messages go to
    // `recorder` and no box comes up, so nothing a user meets is checked
    // through it. A test of what the user sees and answers runs the program
    // and answers its box as the user does (tests/error_box_test.cpp).
    using ErrorRecorder = std::function<void(const std::string& title, const std::string& message)>;
    // How the window words an error (the window's module gives it, so that
    // the layers below name none of its controls); without one, its what().
    using MessageOf = std::function<std::string(const std::exception& error)>;
    void SetMessageOf(MessageOf messageOf) { messageOf_ = std::move(messageOf); }
    void RecordErrorsInsteadOfBoxForUnitTests(ErrorRecorder recorder) { errorRecorder_ = std::move(recorder); }

    // The application's name: the error box's title, and the toolkit's.
    std::string Title() const { return "Project1"; }

    // The window CreateForm made, until DestroyMainForm (or the end).
    QWidget* MainForm() const { return mainForm_.get(); }
    void DestroyMainForm();

private:
    // The toolkit keeps a reference to its arguments for its whole life: the
    // program's name alone, so no option of the toolkit's own can be slipped
    // in from the command line.
    int toolkitArgc_ = 1;
    char* toolkitArgv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<ErrorBoxes> errorBoxes_;
    std::unique_ptr<QWidget> mainForm_;

    ErrorRecorder errorRecorder_;
    MessageOf messageOf_;
    bool running_ = false;  // inside Run's loop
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
