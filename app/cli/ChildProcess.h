// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A child process that does one job and says what came of it on a pipe: the
// voice looked up away from the engine (VoiceSetUp), a set's recording
// workers (SetKeeper, SetWorker). The child is a fork that runs a function and never
// returns into its parent's code: nothing of the parent's state is unwound
// or flushed in it (it ends with _exit), since that state (a set's folder,
// its list, the words printed so far) belongs to the parent alone.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace app {

// How a child ended, as waitpid says it.
struct ChildEnd {
    int status = 0;
    // Killed by a signal (a crash, or kill -9), rather than ending itself.
    bool Signalled() const;
    // The signal's name as the C library gives it ("Killed"), when Signalled.
    std::string SignalName() const;
    // The status it ended itself with; -1 when Signalled.
    int ExitStatus() const;
};

class ChildProcess {
public:
    // A pipe from the child only, or a stream socket to it as well: a
    // socket, so that a write to a child that has gone fails (MSG_NOSIGNAL)
    // rather than ending this process with SIGPIPE.
    enum class Input { None, Socket };

    // What the child runs: given its end of the input (-1 with Input::None)
    // and its end of the output, it returns the child's exit status.
    using Body = std::function<int(int inputFd, int outputFd)>;

    ChildProcess() = default;
    // Closes this side's ends, which the child sees as the end of its input;
    // does not wait for it (Wait does).
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Forks a child that runs `body` and ends with _exit(its result); an
    // exception that escapes `body` ends the child through std::terminate.
    // Standard output and error are flushed first, so that nothing buffered
    // here is written twice. Every end is close-on-exec. False, with the
    // system's reason in `reason`, when the pipe, the socket or the process
    // cannot be made (nothing is left open then).
    bool Start(Input input, const Body& body, std::string* reason);

    // True from Start until Wait.
    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // This side's end of the input and of the output; -1 when there is none
    // or it is closed.
    int InputFd() const { return input_; }
    int OutputFd() const { return output_; }

    // Writes all of `data` to the child's input (interrupted writes go on).
    // False when the child no longer reads it (it has closed its end, or
    // ended) or there is no input.
    bool Send(std::string_view data);
    // Reads what the child has written so far (one read; an interrupted one
    // is tried again) and appends it to `into`; returns how many bytes, 0 at
    // the end of its output or when it cannot be read.
    size_t Receive(std::string* into);
    // Reads the child's output to its end.
    std::string ReceiveAll();

    void CloseInput();
    void CloseOutput();
    // Both ends. In a child, for the ends of its siblings that it was forked
    // with: a sibling whose input another process still holds open would
    // never see its end.
    void CloseEnds();

    // Asks the child to end (SIGTERM), if it is still running.
    void Terminate();
    // Closes this side's ends (a child blocked writing to us would otherwise
    // never end) and waits for the child to end (an interrupted wait goes
    // on). After it, Running is false.
    ChildEnd Wait();

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

}  // namespace app
