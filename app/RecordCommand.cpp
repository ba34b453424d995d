// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// --record: the set is spoken into its files by a few worker processes at
// once, each with its own voice and synthesiser (espeak-ng keeps its state
// per process, so threads could not share the work), while this process
// keeps the list and shows the progress. Worker k of K records the numbers
// n with (n - 1) mod K = k: every worker draws the whole set from the same
// generator state, so each knows every word and the set is the one --words
// prints with the same seed. A worker reports each file it has finished, or
// its error, one line at a time through a pipe:
//   R <number> <seconds> <voice id> <word>     (tab-separated; the word last)
//   E <status> <message>
// Ctrl-C reaches the workers with this process (a terminal's signal goes to
// them all) and SIGTERM is passed on to them: each finishes the word in hand.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/Progress.h"
#include "app/SpeechCommands.h"
#include "app/StopSignal.h"
#include "app/TextOut.h"
#include "app/VoiceSetUp.h"
#include "platform/WriteAll.h"
#include "speech/SetRecording.h"
#include "speech/SpeechLib_TLB.h"
#include "speech/engine/SpeechEngine.h"
#include "words/SpokenText.h"

namespace app {
namespace {

// More processes than this gain little: the files' folder and the disk are
// shared, and the machine is the user's.
constexpr int kMaxWorkers = 4;
// Fewer words than this a worker are not worth a process of their own.
constexpr int64_t kWordsPerWorker = 16;

int WorkerCount(int64_t words) {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int available = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    const int64_t wanted = std::min<int64_t>({kMaxWorkers, available, (words + kWordsPerWorker - 1) / kWordsPerWorker});
    return static_cast<int>(std::max<int64_t>(1, wanted));
}

// 16-bit mono format codes by rate, as the file stream numbers its formats.
int32_t MonoFormatFor(int rate) {
    const int32_t code = SpeechLib::SAFT16BitMonoAt(rate);
    if (code != SpeechLib::SAFTNoAssignedFormat) return code;
    throw EUsage("--sample-rate: " + std::to_string(rate) + " Hz is not a rate the recording files take");
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// A line to the list keeper; if it is gone, there is nobody to tell.
void Send(int fd, const std::string& line) { (void)platform::WriteAll(fd, line); }

// A worker's whole life; it never returns. Nothing of the list keeper's
// state is unwound here (its list would be removed): the worker ends with _exit.
[[noreturn]] void RunWorker(int index, int workers, int fd, const CommandLineRequest& request, words::WordSet& set) {
    int status = kStatusOk;
    try {
        RegisterSpeechEngine();
        SpeakEachWordAfresh();
        SyncEachRecordingFile(false);  // the list keeper syncs the whole set once
        ChosenVoice chosen;
        SetUpVoice(chosen, request);
        std::optional<int32_t> format;
        if (request.sampleRate) format = MonoFormatFor(*request.sampleRate);
        speech::SetRecorder recorder(chosen.voice, request.recordFolder, set.Count(), format);
        const std::string voiceId = Utf16ToUtf8(chosen.id);
        std::string word;
        for (int64_t number = 1; !StopRequested() && set.Next(&word); ++number) {
            if ((number - 1) % workers != index) continue;
            const double seconds = recorder.Record(number, words::TextToSpeak(word, set.Source()));
            char figures[64];
            std::snprintf(figures, sizeof figures, "%lld\t%.6f\t", static_cast<long long>(number), seconds);
            Send(fd, "R\t" + std::string(figures) + voiceId + "\t" + word + "\n");
        }
        status = StopRequested() ? kStatusInterrupted : kStatusOk;
    } catch (const EUsage& e) {
        Send(fd, "E\t2\t" + OneLine(e.what()) + "\n");
        status = kStatusUsage;
    } catch (const std::exception& e) {
        Send(fd, "E\t1\t" + OneLine(e.what()) + "\n");
        status = kStatusFailure;
    }
    ::close(fd);
    std::_Exit(status);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;  // the read end of its pipe; -1 once it has closed it
    std::string pending;
};

struct Failure {
    int status = kStatusFailure;
    std::string message;
};

void Say(const std::string& message) { std::fprintf(stderr, "Project1: %s\n", message.c_str()); }

}  // namespace

int RecordCommand(const CommandLineRequest& request, words::WordSet& set) {
    speech::SetList list(request.recordFolder, set.Count());
    const int count = WorkerCount(set.Count());
    std::fflush(stdout);
    std::fflush(stderr);

    std::vector<Worker> workers(static_cast<size_t>(count));
    std::optional<Failure> failure;
    for (int k = 0; k < count; ++k) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            failure = Failure{kStatusFailure, std::string("Cannot start the recording: ") + std::strerror(errno)};
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ends[0]);
            for (int j = 0; j < k; ++j) ::close(workers[static_cast<size_t>(j)].fd);
            RunWorker(k, count, ends[1], request, set);
        }
        ::close(ends[1]);
        if (pid < 0) {
            ::close(ends[0]);
            failure = Failure{kStatusFailure, std::string("Cannot start the recording: ") + std::strerror(errno)};
            break;
        }
        workers[static_cast<size_t>(k)] = {pid, ends[0], {}};
    }

    auto stopAll = [&workers] {
        for (const Worker& w : workers)
            if (w.pid > 0) ::kill(w.pid, SIGTERM);
    };
    if (failure) stopAll();

    Progress progress(set.Count(), !request.quiet && isatty(STDERR_FILENO));
    bool passedOn = false;
    auto handle = [&](const std::string& line) {
        if (line.rfind("R\t", 0) == 0) {
            // R, number, seconds, voice id, then the word (which may hold tabs).
            size_t at = 2;
            auto field = [&line, &at] {
                const size_t tab = line.find('\t', at);
                std::string value = line.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
                at = tab == std::string::npos ? line.size() : tab + 1;
                return value;
            };
            speech::RecordedFile file;
            file.number = std::stoll(field());
            file.seconds = std::stod(field());
            file.voiceId = field();
            file.word = line.substr(at);
            file.speed = request.speed;
            list.Add(file);
            progress.Step(list.Listed());
        } else if (line.rfind("E\t", 0) == 0 && !failure) {
            failure = Failure{line[2] == '2' ? kStatusUsage : kStatusFailure, line.size() > 4 ? line.substr(4) : ""};
            stopAll();  // the others finish the word in hand
        }
    };

    for (;;) {
        if (StopRequested() && !passedOn) {
            passedOn = true;
            stopAll();
        }
        std::vector<pollfd> watched;
        for (const Worker& w : workers)
            if (w.fd >= 0) watched.push_back({w.fd, POLLIN, 0});
        if (watched.empty()) break;
        if (::poll(watched.data(), watched.size(), 200) <= 0) continue;
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            const auto ready = std::find_if(watched.begin(), watched.end(), [&w](const pollfd& p) { return p.fd == w.fd; });
            if (ready == watched.end() || !(ready->revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[8192];
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                continue;
            }
            w.pending.append(buffer, static_cast<size_t>(n));
            for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
                const std::string line = w.pending.substr(0, end);
                w.pending.erase(0, end + 1);
                handle(line);
            }
        }
    }
    for (Worker& w : workers) {
        if (w.pid <= 0) continue;
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!failure && WIFSIGNALED(status))
            failure = Failure{kStatusFailure, std::string("a recording process ended unexpectedly: ") +
                                                  strsignal(WTERMSIG(status))};
    }
    progress.End();

    const std::string done = std::to_string(list.Listed()) + " of " + std::to_string(set.Count()) +
                             " words were recorded; " + speech::kWordListName + " lists them";
    if (failure) {
        if (failure->status == kStatusUsage) {
            // Found before any word was recorded (the voice): the older set stays as it was.
            std::fprintf(stderr, "Project1: %s\nTry 'Project1 --help' for more information.\n",
                         failure->message.c_str());
            return kStatusUsage;
        }
        Say(failure->message);
        try {
            list.Finish();
            Say(done);
        } catch (const std::exception& e) {
            Say(e.what());
        }
        return failure->status;
    }
    list.Finish();
    if (StopRequested()) {
        Say("stopped: " + done);
        return kStatusInterrupted;
    }
    return kStatusOk;
}

}  // namespace app
