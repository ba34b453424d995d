// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The error box, as the application object shows it: one box at a time, the
// errors raised while it is up waiting their turn, and the input guard that
// keeps the other windows from taking clicks and keys meanwhile.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include <QPointer>

class QCoreApplication;
class QMessageBox;
class QObject;
class QWidget;

namespace platform {

class ErrorBoxes {
public:
    // Watches the application's input from now on (idle while no box is up).
    explicit ErrorBoxes(QCoreApplication& application);
    ~ErrorBoxes();
    ErrorBoxes(const ErrorBoxes&) = delete;
    ErrorBoxes& operator=(const ErrorBoxes&) = delete;

    // Shows `message` (the locale's 8-bit text, shown as plain text) in a box
    // titled `title`, and returns once it is answered, after the boxes of the
    // errors raised meanwhile have had their turn, one after another. The box
    // belongs to `mainWindow` once that is on screen (else to the window the
    // user is in, if any): it comes up over it, centred, and is kept above it.
    // OK has the focus and is the default; a click on OK, Enter, Space,
    // Escape, the title bar's close and a screen reader's press each answer
    // it. While it is up, the other windows take no clicks and no keys but
    // keep their look, and they can still be closed. Called while a box is
    // up, it puts the message in line and returns at once. After ShutForGood
    // no box comes up: the message goes to stderr, after the title.
    void Show(const std::string& title, const std::string& message, QWidget* mainWindow);

    // Answers the box on screen for the user and drops the messages waiting
    // for theirs.
    void ShutAll();
    // The same, for a program that is ending: from now on, no box comes up.
    void ShutForGood();

private:
    void ShowOne(const std::string& title, const std::string& message, QWidget* mainWindow);

    QPointer<QMessageBox> shown_;      // the box on screen; there is never more than one
    std::deque<std::string> waiting_;  // errors raised while it was up, in the order they were raised
    bool shutForGood_ = false;
    std::unique_ptr<QObject> inputGuard_;
};

}  // namespace platform
