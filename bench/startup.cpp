// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of the whole program, from spawning it to its window being shown
// with every voice listed and the syllable list loaded, against a bare Qt
// program (bench_bare_window) that opens a window of the same fourteen
// controls. Both run as fresh processes under QT_QPA_PLATFORM=offscreen and
// print a "ready" line once their window is up (Project1 through its
// PROJECT1_EXIT_WHEN_READY=1 hook); the figure is the time to that line. The
// two take turns, 15 rounds after two warm-up rounds each, the order swapped
// every round; medians. The time to the process's exit is shown beside it.
//
//   bench_startup [PROJECT1 [BARE_WINDOW]]   (defaults: the build's own)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchReport.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpRounds = 2;
constexpr int kRounds = 15;
constexpr int kTimeoutMs = 20000;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Run {
    double readyMs = -1;  // spawn to the "ready" line
    double exitMs = -1;   // spawn to the process's end
    std::string readyLine;
    std::string error;
};

// The children's environment: ours, with the offscreen platform and the
// ready hook set, and a private runtime folder so Qt has nothing to warn about.
std::vector<std::string> ChildEnvironment(const std::string& runtimeDir) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.starts_with("QT_QPA_PLATFORM=") || entry.starts_with("PROJECT1_EXIT_WHEN_READY=") ||
            entry.starts_with("XDG_RUNTIME_DIR="))
            continue;
        env.push_back(std::move(entry));
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("PROJECT1_EXIT_WHEN_READY=1");
    env.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
    return env;
}

Run Launch(const std::string& program, const std::vector<std::string>& environment, const std::string& errorLog) {
    Run run;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        run.error = "pipe failed";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> argStore = {program};
    std::vector<char*> argv, envp;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = environment;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        run.error = "cannot start " + program + ": " + std::strerror(spawned);
        return run;
    }

    // Read the child's output to its end, noting when the ready line arrives.
    std::string output;
    bool timedOut = false;
    for (;;) {
        const int left = kTimeoutMs - static_cast<int>(MillisecondsSince(start));
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, left) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<size_t>(n));
        if (run.readyMs < 0) {
            const size_t at = output.find("ready");
            const size_t end = at == std::string::npos ? at : output.find('\n', at);
            if (end != std::string::npos) {
                run.readyMs = MillisecondsSince(start);
                run.readyLine = output.substr(at, end - at);
            }
        }
    }
    close(out[0]);
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitMs = MillisecondsSince(start);

    if (timedOut) {
        run.error = program + " did not finish within " + std::to_string(kTimeoutMs / 1000) + " s";
    } else if (WIFSIGNALED(status)) {
        run.error = program + " was ended by signal " + std::to_string(WTERMSIG(status));
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.error = program + " exited with status " + std::to_string(WEXITSTATUS(status));
    } else if (run.readyMs < 0) {
        run.error = program + " never printed its ready line";
    }
    if (!run.error.empty()) {
        if (FILE* log = std::fopen(errorLog.c_str(), "r")) {
            char line[512];
            run.error += "; its error output:";
            while (std::fgets(line, sizeof line, log)) run.error += std::string("\n  ") + line;
            std::fclose(log);
        }
    }
    return run;
}

// Our program's ready line names its voice entries and syllables; a window
// without them has not finished its start-up.
bool StartedFully(const std::string& readyLine, std::string* detail) {
    int voices = 0, syllables = 0;
    if (std::sscanf(readyLine.c_str(), "ready voices=%d syllables=%d", &voices, &syllables) != 2) {
        *detail = "unexpected ready line \"" + readyLine + "\"";
        return false;
    }
    if (voices <= 0 || syllables <= 0) {
        *detail = readyLine + " (no voices listed or no syllables loaded)";
        return false;
    }
    *detail = readyLine;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string ours = argc > 1 ? argv[1] : PROJECT1_PROGRAM;
    const std::string bare = argc > 2 ? argv[2] : BARE_WINDOW_PROGRAM;

    char runtimeTemplate[] = "/tmp/project1-startup-XXXXXX";
    if (!mkdtemp(runtimeTemplate)) {
        std::perror("startup: mkdtemp");
        return 1;
    }
    const std::string runtimeDir = runtimeTemplate;
    const std::string errorLog = runtimeDir + "/stderr.log";
    const std::vector<std::string> environment = ChildEnvironment(runtimeDir);
    auto cleanUp = [&] {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeDir, ignored);
    };

    std::vector<double> oursReady, oursExit, bareReady, bareExit;
    std::string oursLine;
    for (int round = 0; round < kWarmUpRounds + kRounds; ++round) {
        // Swap who goes first every round, so neither always runs on the
        // other's warm caches.
        for (int turn = 0; turn < 2; ++turn) {
            const bool ourTurn = (turn == 0) == (round % 2 == 0);
            Run run = Launch(ourTurn ? ours : bare, environment, errorLog);
            std::string detail;
            if (run.error.empty() && ourTurn && !StartedFully(run.readyLine, &detail)) run.error = detail;
            if (!run.error.empty()) {
                std::fprintf(stderr, "startup: %s\n", run.error.c_str());
                cleanUp();
                return 1;
            }
            if (ourTurn) oursLine = detail;
            if (round < kWarmUpRounds) continue;
            (ourTurn ? oursReady : bareReady).push_back(run.readyMs);
            (ourTurn ? oursExit : bareExit).push_back(run.exitMs);
        }
    }
    cleanUp();

    std::printf("start-up: Project1 says \"%s\"; to process exit: ours %.1f ms, bare window %.1f ms "
                "(medians of %d)\n",
                oursLine.c_str(), bench::Median(oursExit), bench::Median(bareExit), kRounds);
    bench::Report("start-up to a listed, loaded window vs bare Qt window", bench::Median(oursReady),
                  bench::Median(bareReady), "ms", "ratio <= 1");
    return 0;
}
