// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line against the espeak-ng program, each run as a whole
// process with no display and no sound server, medians of a few runs:
//   - 1000 words recorded into their files (--record), against one espeak-ng
//     process saying the same 1000 words with the same voice into one file,
//     and against a shell loop that runs espeak-ng once a word;
//   - the same on one CPU (for information: the recording spreads its words
//     over a few processes where there are CPUs for them);
//   - the peak memory of a 10,000-word recording beyond that of a 100-word
//     one (the largest process of each, workers included);
//   - --words 1000000, printed to a file.
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchReport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 3;
constexpr const char* kVoice = "zle/ru";

struct Result {
    bool ok = false;
    double seconds = 0;
    double peakMegabytes = 0;  // the largest process of the run's tree
};

std::vector<std::string> PlainEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "PULSE_SERVER" || name == "QT_QPA_PLATFORM")
            continue;
        env.push_back(entry);
    }
    env.push_back("PULSE_SERVER=unix:/nonexistent/pulse/native");
    return env;
}

// Runs argv to its end, stdout into `out`; on one CPU when asked.
Result Time(const std::vector<std::string>& argv, const std::string& out, bool oneCpu = false) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env = PlainEnvironment();
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    cpu_set_t before;
    sched_getaffinity(0, sizeof before, &before);
    if (oneCpu) {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &before)) {
                CPU_SET(cpu, &one);
                break;
            }
        sched_setaffinity(0, sizeof one, &one);  // inherited by the child
    }
    const auto start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    if (oneCpu) sched_setaffinity(0, sizeof before, &before);
    posix_spawn_file_actions_destroy(&actions);
    Result result;
    if (failed) {
        std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(failed));
        return result;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.peakMegabytes = usage.ru_maxrss / 1024.0;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!result.ok) std::fprintf(stderr, "%s failed (wait status %d)\n", args[0], status);
    return result;
}

double MedianSeconds(int rounds, const std::function<Result()>& run) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const Result r = run();
        if (!r.ok) std::exit(1);
        times.push_back(r.seconds);
    }
    return bench::Median(times);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : PROJECT1_PROGRAM;
    char pattern[] = "/tmp/project1-bench-cli-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path work = pattern;
    const std::string words = (work / "words.txt").string();
    const std::string sink = (work / "out.txt").string();

    // The 1000 words both sides say: the set the recording makes.
    if (!Time({program, "--words", "1000", "--seed", "1"}, words).ok) return 1;

    int round = 0;
    auto record = [&](const std::string& count, bool oneCpu) {
        const std::string folder = (work / ("set" + std::to_string(round++))).string();
        Result r = Time({program, "--words", count, "--seed", "1", "--voice", kVoice, "--quiet", "--record", folder},
                        sink, oneCpu);
        fs::remove_all(folder);
        return r;
    };
    const double ours = MedianSeconds(kRounds, [&] { return record("1000", false); });
    const double oursOneCpu = MedianSeconds(kRounds, [&] { return record("1000", true); });
    const double oneProcess = MedianSeconds(kRounds, [&] {
        return Time({"espeak-ng", "-v", kVoice, "-w", (work / "all.wav").string(), "-f", words}, sink);
    });
    const std::string loop = "n=0; while IFS= read -r w; do n=$((n+1)); espeak-ng -v " + std::string(kVoice) + " -w \"" +
                             (work / "loop").string() + "$n.wav\" \"$w\" || exit 1; done < \"" + words + "\"";
    const double shellLoop = MedianSeconds(kRounds, [&] { return Time({"sh", "-c", loop}, sink); });

    bench::Report("record 1000 words vs one espeak-ng saying them into one file", ours, oneProcess, "s", "ratio <= 1.2");
    bench::Report("record 1000 words vs a shell loop of espeak-ng, one a word", ours, shellLoop, "s", "ratio <= 0.2");
    bench::Report("record 1000 words on one CPU vs one espeak-ng (for information)", oursOneCpu, oneProcess, "s",
                  "for information");

    std::vector<double> small, large;
    for (int i = 0; i < kRounds; ++i) {
        const Result a = record("100", false), b = record("10000", false);
        if (!a.ok || !b.ok) return 1;
        small.push_back(a.peakMegabytes);
        large.push_back(b.peakMegabytes);
    }
    const double growth = bench::Median(large) - bench::Median(small);
    std::printf("peak memory: 100 words %.1f MB, 10000 words %.1f MB\n", bench::Median(small), bench::Median(large));
    bench::Report("peak memory of --record 10000 words beyond 100 words", growth, bench::Median(small), "MB",
                  "<= 4 MB");

    const double million = MedianSeconds(kRounds, [&] { return Time({program, "--words", "1000000"}, sink); });
    const double one = MedianSeconds(kRounds, [&] { return Time({program, "--words", "1"}, sink); });
    bench::Report("--words 1000000 vs --words 1", million, one, "s", "<= 1 s");

    fs::remove_all(work);
    return 0;
}
