// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program started as a shell starts a job, in a process group of its
// own: Ctrl-C on a terminal is SIGINT to that whole group, the program and
// every process it started.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/support/CommandLineRun.h"

namespace cltest {

// Its standard output and error go to `log`; -1 when it cannot be started.
inline pid_t StartInItsOwnGroup(const std::vector<std::string>& arguments, const std::string& log) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> argv{kProgram};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::vector<std::string> env = testsupport::EnvironmentWith(PlainEnvironment(), kNoDisplay);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, kProgram.c_str(), &actions, &attributes, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// Ctrl-C: SIGINT to the group; then the program's wait status.
inline int InterruptGroupAndWait(pid_t leader) {
    int status = -1;
    if (::kill(-leader, SIGINT) != 0 || ::waitpid(leader, &status, 0) != leader) return -1;
    return status;
}

}  // namespace cltest
