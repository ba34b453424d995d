// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace app {
namespace {

// Resetting to -1 makes a second call harmless; closing the old number again could hit a
// descriptor opened since.
void CloseFd(int* fd) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
}

// Runs the child's body and ends the child. noexcept: an exception that
// escapes the body ends the child (std::terminate) instead of unwinding the
// parent's frames in it.
[[noreturn]] void RunChild(const ChildProcess::Body& body, int inputFd, int outputFd) noexcept {
    // The parent sees only the low 8 bits of the result: 3 arrives as 3, but 256 as 0.
    std::_Exit(body(inputFd, outputFd));
}

}  // namespace

bool ChildEnd::Signalled() const { return WIFSIGNALED(status); }

std::string ChildEnd::SignalName() const { return Signalled() ? strsignal(WTERMSIG(status)) : std::string(); }

int ChildEnd::ExitStatus() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

ChildProcess::~ChildProcess() { CloseEnds(); }

// The source is left at -1 throughout, so its destructor closes nothing and one object owns the
// ends and the pid.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      input_(std::exchange(other.input_, -1)),
      output_(std::exchange(other.output_, -1)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    // Without this test a self-move would close the very ends it is meant to keep.
    if (this != &other) {
        CloseEnds();
        pid_ = std::exchange(other.pid_, -1);
        input_ = std::exchange(other.input_, -1);
        output_ = std::exchange(other.output_, -1);
    }
    return *this;
}

bool ChildProcess::Start(Input input, const Body& body, std::string* reason) {
    CloseEnds();
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    // Takes errno by value, since the closes below may overwrite it before strerror reads it. Ends
    // not yet opened are still -1 and are skipped.
    auto failed = [&](int error) {
        for (int* fd : {&in[0], &in[1], &out[0], &out[1]}) CloseFd(fd);
        if (reason) *reason = std::strerror(error);
        return false;
    };
    if (input == Input::Socket && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0) return failed(errno);
    if (::pipe2(out, O_CLOEXEC) != 0) return failed(errno);
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) return failed(errno);
    if (pid == 0) {
        // The child drops its copies of the parent's ends; holding in[1] itself, it would never
        // see its input end.
        CloseFd(&in[1]);
        CloseFd(&out[0]);
        RunChild(body, in[0], out[1]);
    }
    // With out[1] still open here, Receive would wait forever instead of returning 0 once the
    // child is done.
    CloseFd(&in[0]);
    CloseFd(&out[1]);
    pid_ = pid;
    input_ = in[1];
    output_ = out[0];
    return true;
}

bool ChildProcess::Send(std::string_view data) {
    if (input_ < 0) return false;
    // A send may take only part: if 4 of 10 bytes go, the next starts at offset 4 with 6 left.
    for (size_t done = 0; done < data.size();) {
        const ssize_t n = ::send(input_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

size_t ChildProcess::Receive(std::string* into) {
    if (output_ < 0) return 0;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        into->append(buffer, static_cast<size_t>(n));
        return static_cast<size_t>(n);
    }
}

std::string ChildProcess::ReceiveAll() {
    std::string all;
    while (Receive(&all) > 0) {
    }
    return all;
}

void ChildProcess::CloseInput() { CloseFd(&input_); }

void ChildProcess::CloseOutput() { CloseFd(&output_); }

void ChildProcess::CloseEnds() {
    CloseInput();
    CloseOutput();
}

void ChildProcess::Terminate() {
    // The test matters because kill with pid -1 signals every process it may. pid_ is kept, as
    // Wait still has to collect the child.
    if (pid_ > 0) ::kill(pid_, SIGTERM);
}

ChildEnd ChildProcess::Wait() {
    CloseEnds();
    ChildEnd end;
    // With no child the default status 0 is returned, which ExitStatus reads as a normal exit with
    // 0.
    if (pid_ <= 0) return end;
    while (::waitpid(pid_, &end.status, 0) < 0 && errno == EINTR) {
    }
    // Forgotten once collected: the system may reuse the number, and a later Terminate would
    // signal a stranger.
    pid_ = -1;
    return end;
}

}  // namespace app
