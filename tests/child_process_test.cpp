// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The child process with a pipe that the voice's look-up and a set's workers
// run in (app/ChildProcess): what it says is read to its end however long,
// its input reaches it and its end is seen, how it ended is told (a status of
// its own, or a signal), a write to a child that has gone fails instead of
// killing the parent, and an exception in it ends it rather than running
// the parent's code on in a second process.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/cli/ChildProcess.h"
#include "platform/WriteAll.h"

namespace {

using app::ChildEnd;
using app::ChildProcess;

ChildProcess Started(ChildProcess::Input input, const ChildProcess::Body& body) {
    ChildProcess child;
    std::string reason;
    EXPECT_TRUE(child.Start(input, body, &reason)) << reason;
    EXPECT_TRUE(child.Running());
    return child;
}

// More than a pipe holds at once: the reader must go on to the end.
TEST(ChildProcess, ItsOutputIsReadToTheEndAndItsStatusIsItsOwn) {
    const std::string said(200000, 'a');
    ChildProcess child = Started(ChildProcess::Input::None, [&said](int input, int output) {
        EXPECT_EQ(input, -1);
        platform::WriteAll(output, said);
        return 3;
    });
    EXPECT_EQ(child.InputFd(), -1);
    EXPECT_EQ(child.ReceiveAll(), said);
    const ChildEnd end = child.Wait();
    EXPECT_FALSE(child.Running());
    EXPECT_EQ(child.OutputFd(), -1);
    EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 3) << end.status;
    EXPECT_FALSE(end.Signalled());
    EXPECT_EQ(end.SignalName(), "");
}

TEST(ChildProcess, ItsInputReachesItAndItsEndIsSeen) {
    ChildProcess child = Started(ChildProcess::Input::Socket, [](int input, int output) {
        char buffer[256];
        for (ssize_t n; (n = ::read(input, buffer, sizeof buffer)) > 0;)
            platform::WriteAll(output, std::string(buffer, static_cast<size_t>(n)) + "|");
        return 0;  // reached only once the parent has closed its end
    });
    EXPECT_TRUE(child.Send("1\tба\n"));
    std::string heard;
    while (heard.find('|') == std::string::npos && child.Receive(&heard) > 0) {
    }
    EXPECT_EQ(heard, "1\tба\n|");
    child.CloseInput();
    EXPECT_EQ(child.ReceiveAll(), "");
    const ChildEnd end = child.Wait();
    EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << end.status;
}

TEST(ChildProcess, OneKilledBySignalSaysWhichSignal) {
    ChildProcess child = Started(ChildProcess::Input::None, [](int, int) {
        ::raise(SIGKILL);
        return 0;
    });
    EXPECT_EQ(child.ReceiveAll(), "");
    const ChildEnd end = child.Wait();
    EXPECT_TRUE(end.Signalled());
    EXPECT_EQ(end.SignalName(), strsignal(SIGKILL));
}

// The parent as the list keeper is, SIGPIPE at its default: a write to a
// worker that has just ended must come back as a failure.
TEST(ChildProcess, AWriteToAChildThatHasGoneFailsAndTheParentGoesOn) {
    struct sigaction previous {};
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ASSERT_EQ(sigaction(SIGPIPE, &plain, &previous), 0);
    ChildProcess child = Started(ChildProcess::Input::Socket, [](int, int) { return 0; });
    // Ended, and not yet waited for, as a worker is when the keeper writes to
    // it (the end of its output alone is not enough: the kernel may close
    // its socket after its pipe).
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child.Pid()), &info, WEXITED | WNOWAIT), 0);
    const std::string jobs(100000, 'j');
    EXPECT_FALSE(child.Send(jobs));
    EXPECT_FALSE(child.Send(jobs)) << "a second write too";
    child.Wait();
    sigaction(SIGPIPE, &previous, nullptr);
}

TEST(ChildProcess, AnExceptionEndsTheChildInsteadOfUnwindingIntoTheParentsCode) {
    const pid_t parent = ::getpid();
    bool reachedInAChild = false;
    {
        ChildProcess child = Started(ChildProcess::Input::None, [](int, int) -> int {
            throw std::runtime_error("a failure no one in the child catches");
        });
        // A child that unwound out of Start would run on here, as a copy of
        // the test: it says so on its way out of this scope.
        reachedInAChild = ::getpid() != parent;
        if (reachedInAChild) std::_Exit(99);
        EXPECT_EQ(child.ReceiveAll(), "");
        const ChildEnd end = child.Wait();
        EXPECT_TRUE(end.Signalled()) << "it ended with status " << WEXITSTATUS(end.status);
        EXPECT_EQ(WTERMSIG(end.status), SIGABRT);
    }
    EXPECT_FALSE(reachedInAChild);
}

TEST(ChildProcess, ClosingItsEndsWithoutWaitingLeavesItRunningUntilWaitedFor) {
    ChildProcess child = Started(ChildProcess::Input::Socket, [](int input, int) {
        char c;
        while (::read(input, &c, 1) > 0) {
        }
        return 5;  // its input ended: the parent closed it
    });
    const pid_t pid = child.Pid();
    child.CloseEnds();
    EXPECT_TRUE(child.Running()) << "closing is not waiting";
    EXPECT_EQ(child.InputFd(), -1);
    EXPECT_EQ(child.OutputFd(), -1);
    const ChildEnd end = child.Wait();
    EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 5) << end.status;
    EXPECT_EQ(::kill(pid, 0), -1) << "the child was not reaped";
}

}  // namespace
