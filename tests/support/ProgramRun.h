// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the program itself (or a tool) as a child process, as a user starts
// it: its own environment, working folder and output files; and asks the X
// display about its windows through the standard X tools.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

// The environment of this process, with `set` added or replaced and the
// names in `unset` left out.
inline std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& set,
                                                const std::vector<std::string>& unset = {}) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (set.count(name)) continue;
        bool dropped = false;
        for (const std::string& u : unset) dropped = dropped || u == name;
        if (!dropped) out.push_back(entry);
    }
    for (const auto& [name, value] : set) out.push_back(name + "=" + value);
    return out;
}

// A child process; killed (and reaped) if it is still running when this goes.
class ChildProcess {
public:
    // Starts `argv[0]` (a path) in `folder`, its stdout and stderr going to
    // `outputFile`. False when it cannot be started.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& folder, const std::string& outputFile) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        std::vector<char*> args, env;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
        env.push_back(nullptr);
        const int failed = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed) pid_ = -1;
        return !failed;
    }

    ~ChildProcess() {
        if (Running()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    pid_t Pid() const { return pid_; }

    // Asks the process to end (SIGTERM), as a service is stopped, and kills
    // it if it has not ended within `grace`.
    void Stop(std::chrono::milliseconds grace = std::chrono::seconds(5)) {
        if (!Running()) return;
        kill(pid_, SIGTERM);
        if (!Wait(grace)) {
            kill(pid_, SIGKILL);
            Wait(grace);
        }
    }

    bool Running() {
        if (pid_ <= 0 || status_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return !status_;
    }

    // Waits up to `limit` for the process to end; its wait status, or none
    // when it is still running.
    std::optional<int> Wait(std::chrono::milliseconds limit, const std::function<void()>& meanwhile = {}) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (Running() && std::chrono::steady_clock::now() < end) {
            if (meanwhile) meanwhile();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// "exit status 0", "killed by signal 11 (Segmentation fault)", ...
inline std::string DescribeWaitStatus(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "wait status " + std::to_string(status);
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a shell command line and returns what it printed on stdout.
inline std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

inline bool HasTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Ids of the windows on `display` whose title is exactly `title`.
inline std::vector<std::string> WindowsTitled(const std::string& display, const std::string& title) {
    std::istringstream ids(Capture("DISPLAY=" + display + " xdotool search --onlyvisible --name '^" + title +
                                   "$' 2>/dev/null"));
    std::vector<std::string> out;
    for (std::string id; ids >> id;) out.push_back(id);
    return out;
}

// The first window titled `title` on `display`, waited for while `program`
// runs, for at most `limit`; empty when none came up (see program.Running()
// for whether the program ended first).
inline std::string WaitForWindowTitled(const std::string& display, const std::string& title, ChildProcess& program,
                                       std::chrono::milliseconds limit) {
    for (auto end = std::chrono::steady_clock::now() + limit; program.Running() && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
        std::vector<std::string> found = WindowsTitled(display, title);
        if (!found.empty()) return found.front();
    }
    return {};
}

// True when a window manager runs on `display`.
inline bool HasWindowManager(const std::string& display) {
    return std::system(("DISPLAY=" + display + " wmctrl -m >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace testsupport
