// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DisplayOpening.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

#include "platform/Translations.h"
#include "platform/WriteAll.h"

namespace platform {

namespace {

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
            const QJsonArray keys =
                plugin.metaData().value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
            for (const auto& key : keys)
                if (key.toString().startsWith(QStringLiteral("wayland"), Qt::CaseInsensitive)) return true;
        }
    }
    return false;
}

// What is written straight to the standard error (the Wayland and X
// libraries do that), held in a file in memory that stands in for it, so
// nothing is lost however much is said.
class HeldStderr {
public:
    HeldStderr() {
        std::fflush(stderr);
        held_ = memfd_create("project1-held-stderr", MFD_CLOEXEC);
        if (held_ < 0) return;  // nothing held, nothing lost
        realStderr_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (realStderr_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
            Close();
            return;
        }
    }
    ~HeldStderr() { PassOn(); }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

    // Puts the standard error back and writes out what was held.
    void PassOn() {
        if (realStderr_ < 0) return;
        std::fflush(stderr);
        dup2(realStderr_, STDERR_FILENO);
        (void)WriteAll(STDERR_FILENO, Text());
        Close();
    }

    // The standard error as it was before it was held: the one the plain
    // message goes to.
    int RealStderr() const { return realStderr_ >= 0 ? realStderr_ : STDERR_FILENO; }

private:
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

    void Close() {
        if (realStderr_ >= 0) ::close(realStderr_);
        if (held_ >= 0) ::close(held_);
        realStderr_ = held_ = -1;
    }

    int held_ = -1;
    int realStderr_ = -1;  // the standard error while it is held; -1 when it is not
};

// While the toolkit opens the display, what it and the libraries below it
// say is held until the outcome is known. The toolkit reports a display it
// cannot open with a fatal message, which would abort the program with
// advice about reinstalling it; that is answered with the plain message
// instead, alone: the Wayland library, for one, first prints its own
// complaint about the session's runtime folder, which tells a user nothing
// the plain message does not. Once the display is open, everything held is
// passed on as it was said: the standard error first (what was written
// straight out came first), then the toolkit's messages.
//
// The toolkit takes its message handler as a plain function, so the handler
// finds the object at work through `current_`. The display is opened once,
// by the application object, so there is never more than one.
class HeldOutput {
public:
    HeldOutput() {
        current_ = this;
        outer_ = qInstallMessageHandler(&HeldOutput::Receive);
    }
    ~HeldOutput() {
        PassOn();
        current_ = nullptr;
    }
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;

    // Gives the toolkit its handler back and passes on what was held.
    void PassOn() {
        if (passedOn_) return;
        passedOn_ = true;
        qInstallMessageHandler(outer_);
        stderr_.PassOn();
        std::vector<Message> held;
        held.swap(messages_);
        for (const Message& m : held) {
            QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                       m.function.empty() ? nullptr : m.function.c_str(),
                                       m.category.empty() ? nullptr : m.category.c_str());
            if (outer_)
                outer_(m.type, context, m.text);
            else
                qt_message_output(m.type, context, m.text);
        }
    }

private:
    // A toolkit message, kept with its context: the strings the toolkit's
    // context points at are its own and do not outlive the call.
    struct Message {
        QtMsgType type;
        std::string file, function, category;
        int line;
        QString text;
    };

    static void Receive(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) current_->EndWithoutDisplay();
        current_->messages_.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                                       context.category ? context.category : "", context.line, text});
    }

    [[noreturn]] void EndWithoutDisplay() {
        const std::string tried = DisplayTried();
        const std::string message =
            WaylandWanted() && !WaylandPluginInstalled() ? NoWaylandPluginMessage(tried) : NoDisplayMessage(tried);
        if (ToolkitDebugAsked()) PassOn();
        std::fflush(stderr);
        (void)WriteAll(stderr_.RealStderr(), message);
        std::_Exit(kNoDisplayStatus);  // the toolkit is half made: nothing to tidy
    }

    static HeldOutput* current_;
    HeldStderr stderr_;  // held from the start, before the toolkit says anything
    QtMessageHandler outer_ = nullptr;
    std::vector<Message> messages_;
    bool passedOn_ = false;
};

HeldOutput* HeldOutput::current_ = nullptr;

}  // namespace

// Said before the application object exists, or while it is being made:
// Tr gives the texts LoadTranslations loaded.
std::string NoDisplayMessage(const std::string& tried) {
    const std::string first = tried.empty()
                                  ? Tr("Window", "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).")
                                  //: %1 the variables that name the display, as they are set: DISPLAY=":7", ...
                                  : Fill(Tr("Window", "cannot open the display (%1)."), {tried});
    return "Project1: " + first + "\n" +
           Tr("Window", "Start it from a desktop session, or under a virtual display such as xvfb-run.") + "\n";
}

std::string NoWaylandPluginMessage(const std::string& tried) {
    return "Project1: " +
           Fill(Tr("Window",
                   "cannot open the display (%1): there is no X server, and Qt's Wayland plugin is not "
                   "installed."),
                {tried}) +
           "\n" + Tr("Window", "Install the package qt6-wayland and start Project1 again.") + "\n";
}

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv) {
    HeldOutput held;
    auto application = std::make_unique<QApplication>(argc, argv);
    held.PassOn();
    return application;
}

}  // namespace platform
