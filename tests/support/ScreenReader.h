// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A screen reader's view of the program: the accessibility bus a desktop
// session runs (a session bus of the test's own, with at-spi2-core's bus
// launcher on it), and a client on that bus (support/atspi_client.py, on
// pyatspi) that reads the program's windows and does a button's "Press"
// action, as a screen reader does.
//
//   testsupport::AccessibilityBus bus;
//   ASSERT_TRUE(bus.Start(&why)) << why;
//   // the program gets DBUS_SESSION_BUS_ADDRESS=bus.Address() and
//   // QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (no screen reader asks for it here)
//   testsupport::ScreenReader reader(bus.Address(), PROJECT1_ATSPI_CLIENT);
//   auto state = reader.Ask("state " + std::to_string(pid));
//   state["boxes"], state["box.text"], state["label1"], ...
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// The bus launcher of at-spi2-core (Debian's path).
inline constexpr const char* kAtSpiBusLauncher = "/usr/libexec/at-spi-bus-launcher";
// pyatspi is Debian's package for the system's Python, whatever python3 the
// PATH finds first.
inline constexpr const char* kSystemPython = "/usr/bin/python3";

// Why the screen reader's view cannot be had here; empty when it can.
inline std::string NoAccessibilityBus() {
    if (access(kAtSpiBusLauncher, X_OK) != 0) return std::string(kAtSpiBusLauncher) + " is missing (at-spi2-core)";
    if (!HasTool("dbus-daemon")) return "dbus-daemon is missing";
    if (std::system((std::string(kSystemPython) + " -c 'import pyatspi' >/dev/null 2>&1").c_str()) != 0)
        return "pyatspi is missing (python3-pyatspi)";
    return "";
}

// A session bus and an accessibility bus of their own, in a folder of their
// own: the desktop's buses (if any) are never touched, and nothing is left
// on the display (the launcher is not told of one).
class AccessibilityBus {
public:
    ~AccessibilityBus() {
        launcher_.Stop();  // it stops the accessibility bus it started
        session_.Stop();
    }

    bool Start(std::string* why) {
        const std::string socket = folder_.File("session-bus");
        address_ = "unix:path=" + socket;
        if (!session_.Start({"/usr/bin/env", "dbus-daemon", "--session", "--nofork", "--nopidfile",
                             "--address=" + address_},
                            EnvironmentWith({}), folder_.Path().string(), folder_.File("session-bus.log")))
            return Fail(why, "dbus-daemon did not start");
        if (!WaitFor(socket)) return Fail(why, "the session bus did not come up: " + ReadWholeFile(folder_.File("session-bus.log")));
        const std::string runtime = folder_.File("runtime");
        mkdir(runtime.c_str(), 0700);
        if (!launcher_.Start({kAtSpiBusLauncher, "--launch-immediately"},
                             EnvironmentWith({{"DBUS_SESSION_BUS_ADDRESS", address_}, {"XDG_RUNTIME_DIR", runtime}},
                                             {"DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS"}),
                             folder_.Path().string(), folder_.File("launcher.log")))
            return Fail(why, "at-spi-bus-launcher did not start");
        if (!WaitFor(runtime + "/at-spi/bus"))
            return Fail(why, "the accessibility bus did not come up: " + ReadWholeFile(folder_.File("launcher.log")));
        return true;
    }

    // The session bus, as DBUS_SESSION_BUS_ADDRESS names it.
    const std::string& Address() const { return address_; }

private:
    bool WaitFor(const std::string& socket) {
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(20)))
            if (std::filesystem::exists(socket)) return true;
        return false;
    }
    static bool Fail(std::string* why, const std::string& text) {
        if (why) *why = text;
        return false;
    }

    TempDir folder_;
    std::string address_;
    ChildProcess session_, launcher_;
};

// The client: one process for the whole test, asked one line at a time.
class ScreenReader {
public:
    using Answer = std::map<std::string, std::string>;

    ScreenReader(std::string busAddress, std::string script)
        : busAddress_(std::move(busAddress)), script_(std::move(script)) {
        signal(SIGPIPE, SIG_IGN);  // a client that went is an answer, not the end of the test
    }
    ~ScreenReader() { Close(); }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Sends one request and returns its answer's fields; {"error": ...} when
    // the client gave none within `limit` (it is then started afresh).
    Answer Ask(const std::string& request, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        if (pid_ <= 0 && !Open()) return {{"error", "the client did not start"}};
        const std::string line = request + "\n";
        if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            Close();
            return {{"error", "the client is gone"}};
        }
        std::string reply;
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            const size_t newline = buffer_.find('\n');
            if (newline != std::string::npos) {
                reply = buffer_.substr(0, newline);
                buffer_.erase(0, newline + 1);
                break;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd ready{out_, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
                Close();
                return {{"error", "no answer to \"" + request + "\""}};
            }
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) {
                Close();
                return {{"error", "the client ended: " + ReadWholeFile(errors_.File("stderr"))}};
            }
            buffer_.append(chunk, static_cast<size_t>(n));
        }
        return Parse(reply);
    }

private:
    static Answer Parse(const std::string& line) {
        Answer fields;
        std::istringstream parts(line);
        for (std::string part; std::getline(parts, part, '\t');) {
            const size_t equals = part.find('=');
            if (equals == std::string::npos) continue;
            std::string value;
            for (size_t i = equals + 1; i < part.size(); ++i) {
                if (part[i] == '\\' && i + 1 < part.size()) {
                    const char next = part[++i];
                    value += next == 't' ? '\t' : next == 'n' ? '\n' : next;
                } else {
                    value += part[i];
                }
            }
            fields[part.substr(0, equals)] = value;
        }
        return fields;
    }

    bool Open() {
        int toChild[2], fromChild[2];
        if (pipe2(toChild, O_CLOEXEC) != 0) return false;
        if (pipe2(fromChild, O_CLOEXEC) != 0) {
            close(toChild[0]);
            close(toChild[1]);
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        const std::string errors = errors_.File("stderr");
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> env = EnvironmentWith({{"DBUS_SESSION_BUS_ADDRESS", busAddress_}},
                                                       {"AT_SPI_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"});
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string python = kSystemPython;
        char* argv[] = {python.data(), script_.data(), nullptr};
        const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
        if (failed) {
            pid_ = -1;
            Close();
            return false;
        }
        return true;
    }

    void Close() {
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
        in_ = out_ = -1;
        buffer_.clear();
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    std::string busAddress_, script_;
    TempDir errors_;
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
};

}  // namespace testsupport
