// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// --record over many CPUs, each run as a whole process with no display and no
// sound server, medians of a few runs (the machine may be shared: read the
// figures as such):
//   - 10,000 words with the Russian voice recorded with J workers, against T1,
//     one espeak-ng process saying the same words into one file with the same
//     voice; at J = 1, 2, 4 and all CPUs, chosen by --jobs and by CPU
//     affinity (the child is started on J CPUs, as taskset does); goal: ours
//     <= 1.3 x T1 / J, and the efficiency T1 / (J x ours) printed;
//   - the same against what the machine gives at J: the words split into J
//     lists and J espeak-ng processes saying one each at once;
//   - 1000 words recorded with J workers against `xargs -P J` running the
//     espeak-ng program once a word into its own file; goal: 5 x faster;
//   - our own work beside the synthesis (text conversion, resampling, the
//     file, the queue, the state put back before each word, the process's
//     start), as a share of the CPU time: each worker and the keeper report
//     their CPU time and the part of it spent inside espeak-ng's synthesis
//     calls (PROJECT1_RECORD_REPORT), and how much of the rest went to
//     measuring the levels and to writing the files; goal <= 5 %;
//   - the peak memory of each worker and of the keeper, and the whole run's
//     (the sum of every process's peak) against keeper + J x kWorkerPeakMB,
//     the figure the README states.
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/TimedRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 3;
constexpr const char* kVoice = "zle/ru";
constexpr int kWords = 10000;
constexpr int kPeerWords = 1000;
// The peak memory of one worker, as the README states it.
constexpr double kWorkerPeakMB = 16;

struct Split {
    int workers = 0;
    double workerCpu = 0, synthesis = 0, levels = 0, files = 0, keeperCpu = 0;
    double workerPeakMB = 0, keeperPeakMB = 0, sumPeakMB = 0;
    double finishSeconds = 0;  // the list put in place and the one sync of the disk
};

struct Run {
    bool ok = false;
    double seconds = 0;
    Split split;
};

using bench::FirstCpus;

int AllCpus() {
    cpu_set_t all = FirstCpus(0);
    return CPU_COUNT(&all);
}

// "key=value" out of a report line.
double Field(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? 0 : std::atof(line.c_str() + at + key.size() + 2);
}

Split ReadSplit(const std::string& errFile) {
    Split split;
    std::ifstream in(errFile);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Project1 report: worker ", 0) == 0) {
            ++split.workers;
            split.workerCpu += Field(line, "cpu");
            split.synthesis += Field(line, "synthesis");
            split.levels += Field(line, "levels");
            split.files += Field(line, "files");
            const double peak = Field(line, "peak_kb") / 1024;
            split.workerPeakMB = std::max(split.workerPeakMB, peak);
            split.sumPeakMB += peak;
        } else if (line.rfind("Project1 report: keeper ", 0) == 0) {
            split.keeperCpu = Field(line, "cpu");
            split.keeperPeakMB = Field(line, "peak_kb") / 1024;
            split.sumPeakMB += split.keeperPeakMB;
        } else if (line.rfind("Project1 report: finish ", 0) == 0) {
            split.finishSeconds = Field(line, "seconds");
        }
    }
    return split;
}

// Runs argv to its end on the first `cpus` CPUs (0: all), stdout into `out`,
// stderr into `err`, each process reporting its split (PROJECT1_RECORD_REPORT).
Run Time(const std::vector<std::string>& argv, const std::string& out, const std::string& err, int cpus = 0) {
    const bench::TimedRun timed = bench::Time(argv, out, err, cpus, {"PROJECT1_RECORD_REPORT=1"});
    Run run;
    run.ok = timed.ok;
    run.seconds = timed.seconds;
    return run;
}

// The median run of a few, by time.
Run Median(int rounds, const std::function<Run()>& once) {
    std::vector<Run> runs;
    for (int i = 0; i < rounds; ++i) {
        Run r = once();
        if (!r.ok) std::exit(1);
        runs.push_back(r);
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    return runs[runs.size() / 2];
}

// The file system's part of a set, alone: `count` files of `bytes` each
// made under a hidden name, written in one write and renamed into place, as
// a worker and the keeper do; the CPU time it takes, in seconds. No set can
// cost less than this beside its synthesis.
double FileSystemFloor(const fs::path& folder, int count, size_t bytes) {
    fs::create_directories(folder);
    const std::vector<char> data(bytes, 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return 0;
    const double start = bench::ProcessCpuSeconds();
    for (int n = 1; n <= count; ++n) {
        char part[32], name[32];
        std::snprintf(part, sizeof part, ".%05d.wav.part", n);
        std::snprintf(name, sizeof name, "%05d.wav", n);
        const int fd = ::openat(dir, part, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) std::exit(1);
        ::close(fd);
        if (::renameat(dir, part, dir, name) != 0) std::exit(1);
    }
    const double cpu = bench::ProcessCpuSeconds() - start;
    ::close(dir);
    fs::remove_all(folder);
    return cpu;
}

std::string Text(double value, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : PROJECT1_PROGRAM;
    char pattern[] = "/tmp/project1-bench-parallel-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path work = pattern;
    const std::string words = (work / "words.txt").string();
    const std::string peerWords = (work / "peer-words.txt").string();
    const std::string sink = (work / "out.txt").string();
    const std::string err = (work / "err.txt").string();
    const int all = AllCpus();
    std::printf("CPUs: %d; medians of %d runs; the machine may be shared with other work\n", all, kRounds);

    // The words both sides say: the sets the recordings make.
    if (!Time({program, "--words", std::to_string(kWords), "--seed", "1"}, words, err).ok) return 1;
    if (!Time({program, "--words", std::to_string(kPeerWords), "--seed", "1"}, peerWords, err).ok) return 1;
    // The peer's arguments, three a call: -w <n>.wav <word>.
    const std::string peerArguments = (work / "peer-arguments.txt").string();
    {
        std::ifstream in(peerWords);
        std::ofstream out(peerArguments);
        int n = 0;
        for (std::string word; std::getline(in, word);)
            out << "-w\n" << (work / "peer" / (std::to_string(++n) + ".wav")).string() << "\n" << word << "\n";
    }

    const Run t1 = Median(kRounds, [&] {
        return Time({"espeak-ng", "-v", kVoice, "-w", (work / "all.wav").string(), "-f", words}, sink, err);
    });
    std::printf("T1, one espeak-ng saying %d words into one file: %.2f s\n", kWords, t1.seconds);

    int round = 0;
    auto record = [&](int count, int jobs, int cpus) {
        const std::string folder = (work / ("set" + std::to_string(round++))).string();
        std::vector<std::string> args = {program, "--words", std::to_string(count), "--seed", "1", "--voice",
                                         kVoice,  "--quiet"};
        if (jobs > 0) args.insert(args.end(), {"--jobs", std::to_string(jobs)});
        args.insert(args.end(), {"--record", folder});
        Run r = Time(args, sink, err, cpus);
        r.split = ReadSplit(err);
        fs::remove_all(folder);
        return r;
    };

    std::vector<int> levels = {1, 2, 4};
    if (all > 4) levels.push_back(all);
    levels.erase(std::remove_if(levels.begin(), levels.end(), [&](int j) { return j > all; }), levels.end());

    // What the machine itself gives at J: the same words split into J lists,
    // J espeak-ng processes saying one each into its own file at once (no
    // process per word, no file per word). Shared or hyper-threaded CPUs show
    // here as much as in our figures.
    std::vector<std::string> allWords;
    {
        std::ifstream in(words);
        for (std::string word; std::getline(in, word);) allWords.push_back(word);
    }
    auto machineAt = [&](int j) {
        std::string script;
        for (int k = 0; k < j; ++k) {
            const std::string list = (work / ("split" + std::to_string(k) + ".txt")).string();
            std::ofstream out(list);
            for (size_t i = k * allWords.size() / j; i < (k + 1) * allWords.size() / j; ++i) out << allWords[i] << "\n";
            script += "espeak-ng -v " + std::string(kVoice) + " -w '" +
                      (work / ("split" + std::to_string(k))).string() + ".wav' -f '" + list + "' & ";
        }
        script += "wait";
        return Median(kRounds, [&] { return Time({"sh", "-c", script}, sink, err); }).seconds;
    };

    double synthesisPerWord = 0, oursPerWord = 0;  // CPU time, at --jobs 1
    for (const int j : levels) {
        const double machine = machineAt(j);
        std::printf(
            "the machine at J = %d: %d espeak-ng processes saying 1/%d of the words each: %.2f s "
            "(T1 / J = %.2f s)\n",
            j, j, j, machine, t1.seconds / j);
        for (const bool byAffinity : {false, true}) {
            const Run ours = Median(kRounds, [&] { return record(kWords, byAffinity ? 0 : j, byAffinity ? j : 0); });
            const std::string how =
                byAffinity ? "on " + std::to_string(j) + " CPUs (affinity)" : "--jobs " + std::to_string(j);
            const double efficiency = t1.seconds / (j * ours.seconds);
            std::printf(
                "%s: %.2f s (of which %.2f s the final sync of the disk), %d workers, efficiency T1 / (J x "
                "ours) = %.2f\n",
                how.c_str(), ours.seconds, ours.split.finishSeconds, ours.split.workers, efficiency);
            bench::Report("record 10000 words, " + how + " vs T1 / J (efficiency " + Text(efficiency, "%.2f") + ")",
                          ours.seconds, t1.seconds / j, "s", "ratio <= 1.3");
            bench::Report("record 10000 words, " + how + " vs " + std::to_string(j) +
                              " espeak-ng processes saying 1/J of the words each (the machine at J)",
                          ours.seconds, machine, "s", "for information");
            if (byAffinity) continue;
            const Split& s = ours.split;
            if (j == 1) {
                synthesisPerWord = s.synthesis / kWords;
                oursPerWord = (s.workerCpu + s.keeperCpu - s.synthesis) / kWords;
            }
            const double workerShare = s.workerCpu > 0 ? 100 * (1 - s.synthesis / s.workerCpu) : 100;
            const double wholeShare = s.workerCpu > 0 ? 100 * (1 - s.synthesis / (s.workerCpu + s.keeperCpu)) : 100;
            std::printf(
                "--jobs %d: CPU time: workers %.2f s (synthesis %.2f s), keeper %.2f s; "
                "a word: %.0f us synthesis, %.0f us ours in the worker, %.0f us in the keeper\n",
                j, s.workerCpu, s.synthesis, s.keeperCpu, 1e6 * s.synthesis / kWords,
                1e6 * (s.workerCpu - s.synthesis) / kWords, 1e6 * s.keeperCpu / kWords);
            std::printf(
                "--jobs %d: a worker's own work a word: %.0f us measuring the levels (libebur128), %.0f us "
                "writing the file, %.0f us the rest (the state put back, the cut, the queue, the start)\n",
                j, 1e6 * s.levels / kWords, 1e6 * s.files / kWords,
                1e6 * (s.workerCpu - s.synthesis - s.levels - s.files) / kWords);
            bench::Report(
                "our work beside synthesis, workers and keeper, % of the CPU time, --jobs " + std::to_string(j),
                wholeShare, 100, "%", "<= 5 %");
            bench::Report(
                "our work beside synthesis in the workers alone, % of their CPU time, --jobs " + std::to_string(j),
                workerShare, 100, "%", "for information");
            std::printf(
                "--jobs %d: peak memory: a worker %.1f MB at most, the keeper %.1f MB, all %d processes %.1f MB\n", j,
                s.workerPeakMB, s.keeperPeakMB, s.workers + 1, s.sumPeakMB);
            bench::Report("peak memory of a worker vs the README's " + Text(kWorkerPeakMB, "%.0f") + " MB, --jobs " +
                              std::to_string(j),
                          s.workerPeakMB, kWorkerPeakMB, "MB", "ratio <= 1");
            bench::Report("peak memory of the whole run vs keeper + workers x " + Text(kWorkerPeakMB, "%.0f") +
                              " MB, --jobs " + std::to_string(j),
                          s.sumPeakMB, s.keeperPeakMB + s.workers * kWorkerPeakMB, "MB", "ratio <= 1");
        }
    }

    // What of our own work no set can shed: the file system's part, with
    // files of the mean size of T1's sound a word.
    if (synthesisPerWord > 0) {
        const size_t bytes = static_cast<size_t>(fs::file_size(work / "all.wav") / kWords);
        std::vector<double> floors;
        for (int i = 0; i < kRounds; ++i) floors.push_back(FileSystemFloor(work / "floor", kWords, bytes));
        std::sort(floors.begin(), floors.end());
        const double floorPerWord = floors[floors.size() / 2] / kWords;
        std::printf(
            "a word at --jobs 1: %.0f us synthesis, %.0f us ours, of which at least %.0f us the file system's "
            "(a file of %zu bytes made, written and renamed alone): %.1f %% of the word's time at the least\n",
            1e6 * synthesisPerWord, 1e6 * oursPerWord, 1e6 * floorPerWord, bytes,
            100 * floorPerWord / (synthesisPerWord + floorPerWord));
        bench::Report("the file system alone, a word's file made, written and renamed, vs our work a word",
                      floorPerWord * 1e6, oursPerWord * 1e6, "us", "for information");
    }

    // The peer a user reaches for: espeak-ng once a word, J at a time.
    for (const int j : levels) {
        const Run ours = Median(kRounds, [&] { return record(kPeerWords, j, 0); });
        const Run peer = Median(kRounds, [&] {
            fs::remove_all(work / "peer");
            fs::create_directories(work / "peer");
            return Time({"xargs", "-d", "\\n", "-n", "3", "-P", std::to_string(j), "-a", peerArguments, "espeak-ng",
                         "-v", kVoice},
                        sink, err);
        });
        bench::Report("record 1000 words, --jobs " + std::to_string(j) + " vs xargs -P " + std::to_string(j) +
                          " espeak-ng, one a word",
                      ours.seconds, peer.seconds, "s", "ratio <= 0.2");
    }

    fs::remove_all(work);
    return 0;
}
