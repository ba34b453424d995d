// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A program run to its end and timed, as the command-line benchmarks run
// ours and their baselines: with no display and a sound server that is not
// there (as over SSH), standard output (and standard error) into files, on
// the first few CPUs when asked.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct TimedRun {
    bool ok = false;
    double seconds = 0;
    double peakMegabytes = 0;  // the largest process of the run's tree
};

// This process's environment without a display or a sound server, and `more`.
inline std::vector<std::string> PlainEnvironment(const std::vector<std::string>& more = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "PULSE_SERVER" || name == "QT_QPA_PLATFORM")
            continue;
        env.push_back(entry);
    }
    env.push_back("PULSE_SERVER=unix:/nonexistent/pulse/native");
    env.insert(env.end(), more.begin(), more.end());
    return env;
}

// The first `cpus` CPUs of this process's affinity; all of them for 0.
// This process's CPU time so far, user and system, in seconds.
inline double ProcessCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1e-6 * (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

inline cpu_set_t FirstCpus(int cpus) {
    cpu_set_t all, some;
    sched_getaffinity(0, sizeof all, &all);
    if (cpus <= 0) return all;
    CPU_ZERO(&some);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &some);
            ++taken;
        }
    return some;
}

// Runs argv to its end on the first `cpus` CPUs (0: all), stdout into `out`,
// stderr into `err` (empty: this process's), with PlainEnvironment(`more`).
inline TimedRun Time(const std::vector<std::string>& argv, const std::string& out, const std::string& err = {},
                     int cpus = 0, const std::vector<std::string>& more = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!err.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env = PlainEnvironment(more);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const cpu_set_t before = FirstCpus(0);
    if (cpus > 0) {
        const cpu_set_t some = FirstCpus(cpus);
        sched_setaffinity(0, sizeof some, &some);  // inherited by the child
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    if (cpus > 0) sched_setaffinity(0, sizeof before, &before);
    posix_spawn_file_actions_destroy(&actions);
    TimedRun run;
    if (failed) {
        std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(failed));
        return run;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = usage.ru_maxrss / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok)
        std::fprintf(stderr, "%s failed (wait status %d)%s%s\n", args[0], status, err.empty() ? "" : "; see ",
                     err.c_str());
    return run;
}

}  // namespace bench
