// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What --stress costs a recorded set, as a user runs it: the real program
// recording the same words of the shipped list with --stress 2 (the syllable
// espeak-ng stresses most of these words on, so the two sides speak nearly
// the same sounds and the difference is the rules' and the phoneme input's)
// against the same set without it, in turns, one worker on one CPU so that
// neither side gains from the machine's other cores. --stress random and
// Festival's Russian voice with and without --stress for information: a
// random stress puts a third of the words on the first syllable, a longer
// sound.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/TimedRun.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;
constexpr char kWords[] = "2000";

// Seconds to record a set with its extra arguments and without them.
struct Pair {
    double with = 0;
    double without = 0;
};

// The median seconds of `rounds` recordings of the set `common` with `extra`
// and without, in turns, each into a fresh folder; both 0 when a run failed.
Pair TimeSets(const fs::path& work, const std::vector<std::string>& common, const std::vector<std::string>& extra,
              int rounds) {
    std::vector<double> with, without;
    for (int round = 0; round < rounds; ++round) {
        for (bool stressed : {true, false}) {
            const fs::path folder = work / ("set" + std::to_string(round) + (stressed ? "s" : "p"));
            std::vector<std::string> argv = common;
            if (stressed) argv.insert(argv.end(), extra.begin(), extra.end());
            argv.insert(argv.end(), {"--record", folder.string()});
            const bench::TimedRun run = bench::Time(argv, (work / "out.txt").string(), (work / "err.txt").string(), 1);
            if (!run.ok) return {};
            (stressed ? with : without).push_back(run.seconds);
            fs::remove_all(folder);
        }
    }
    return {bench::Median(with), bench::Median(without)};
}

}  // namespace

int main() {
    const fs::path work = fs::temp_directory_path() / ("project1-stress-set-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::vector<std::string> espeak = {PROJECT1_PROGRAM, "--words", kWords, "--seed", "7",
                                             "--jobs", "1",    "--quiet", "--voice", "ru"};
    const Pair second = TimeSets(work, espeak, {"--stress", "2"}, kRounds);
    bench::Report("a set of 2000 words recorded with --stress 2 vs without (one worker, espeak-ng's ru)", second.with,
                  second.without, "s", "ratio <= 1.05");
    const Pair random = TimeSets(work, espeak, {"--stress", "random"}, 3);
    bench::Report("the same with --stress random vs without (for information: a longer sound)", random.with,
                  random.without, "s", "");
    if (fs::exists("/usr/share/festival/voices/russian/msu_ru_nsh_clunits")) {
        const std::vector<std::string> festival = {PROJECT1_PROGRAM, "--words", "100", "--seed", "7", "--jobs", "1",
                                                   "--quiet", "--voice", "msu_ru_nsh_clunits"};
        const Pair lexicon = TimeSets(work, festival, {"--stress", "2"}, 3);
        bench::Report("100 words with Festival's Russian voice, --stress 2 vs without (for information)",
                      lexicon.with, lexicon.without, "s", "");
    }
    fs::remove_all(work);
    return second.with > 0 && second.without > 0 ? 0 : 1;
}
