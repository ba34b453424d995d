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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/TimedRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 3;
constexpr const char* kVoice = "zle/ru";

using Result = bench::TimedRun;

// Runs argv to its end, stdout into `out`; on one CPU when asked.
Result Time(const std::vector<std::string>& argv, const std::string& out, bool oneCpu = false) {
    return bench::Time(argv, out, {}, oneCpu ? 1 : 0);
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

    // Files ready for an experiment against plain ones, taking turns so that
    // the machine's load falls on both alike.
    std::vector<double> plain, ready;
    for (int i = 0; i < kRounds; ++i) {
        const std::string a = (work / "plain").string(), b = (work / "ready").string();
        const Result p = Time({program, "--words", "1000", "--seed", "1", "--voice", kVoice, "--quiet", "--record", a},
                              sink);
        const Result r = Time({program, "--words", "1000", "--seed", "1", "--voice", kVoice, "--quiet", "--record", b,
                               "--pad", "100", "--loudness", "-23", "--textgrid"},
                              sink);
        fs::remove_all(a);
        fs::remove_all(b);
        if (!p.ok || !r.ok) return 1;
        plain.push_back(p.seconds);
        ready.push_back(r.seconds);
    }
    bench::Report("record 1000 words --pad 100 --loudness -23 --textgrid vs without them", bench::Median(ready),
                  bench::Median(plain), "s", "ratio <= 1.15");

    const double million = MedianSeconds(kRounds, [&] { return Time({program, "--words", "1000000"}, sink); });
    const double one = MedianSeconds(kRounds, [&] { return Time({program, "--words", "1"}, sink); });
    bench::Report("--words 1000000 vs --words 1", million, one, "s", "<= 1 s");

    fs::remove_all(work);
    return 0;
}
