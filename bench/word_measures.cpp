// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How word-like made words are, against every form of the Russian spelling
// dictionary: the lexicon's making (once a set) against reading the
// dictionary's files, the index's memory, the measures for 10,000 words
// made from the shipped list on one CPU, and, for 100 of them, the index
// against the plain way (a dynamic-programming distance to every entry, the
// letter pairs counted in every entry), whose figures must be the same.
// Times are the thread's CPU time (the figure "on one CPU" means, and one a
// machine shared with other work changes least), the wall clock's printed
// beside them.
// Then the program itself, as a user runs it, by the wall clock: 10,000
// words printed with their figures and 10,000 recorded with them (the
// recorded set's words measured in its workers), at --jobs J against
// --jobs 1, the lexicon made and indexed in each run.
#include <sys/resource.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/TimedRun.h"
#include "platform/CpuTime.h"
#include "platform/Random.h"
#include "platform/StringList.h"
#include "words/Lexicon.h"
#include "words/LexiconIndex.h"
#include "words/RealWordFilter.h"
#include "words/WordMaker.h"
#include "words/WordMeasures.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The thread's CPU seconds since *from, which then moves on to now.
double CpuSecondsSince(double* from) {
    const double now = platform::ThreadCpuSeconds();
    const double spent = now - *from;
    *from = now;
    return spent;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The plain Levenshtein distance, one full table.
uint32_t Distance(std::u32string_view a, std::u32string_view b, std::vector<uint32_t>& above,
                  std::vector<uint32_t>& row) {
    above.resize(b.size() + 1);
    row.resize(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) above[j] = static_cast<uint32_t>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        row[0] = static_cast<uint32_t>(i);
        for (size_t j = 1; j <= b.size(); ++j)
            row[j] = std::min({above[j - 1] + (a[i - 1] != b[j - 1]), above[j] + 1, row[j - 1] + 1});
        std::swap(above, row);
    }
    return above[b.size()];
}

// The three figures the plain way: every entry's distance, sorted.
words::WordMeasure PlainMeasure(const words::Lexicon& lexicon, std::u32string_view word) {
    std::vector<uint32_t> distances, above, row;
    int64_t neighbours = 0;
    const words::EntryList& entries = lexicon.Entries();
    for (size_t e = 0; e < entries.size(); ++e) {
        const std::u32string_view entry = entries[e];
        const uint32_t d = Distance(word, entry, above, row);
        if (d > 0) distances.push_back(d);
        if (entry.size() == word.size() && d == 1) {
            size_t differ = 0;
            for (size_t i = 0; i < word.size(); ++i) differ += word[i] != entry[i];
            neighbours += differ == 1;
        }
    }
    std::sort(distances.begin(), distances.end());
    const size_t taken = std::min<size_t>(20, distances.size());
    double sum = 0;
    for (size_t i = 0; i < taken; ++i) sum += distances[i];
    double pairs = 0;
    for (size_t i = 1; i < word.size(); ++i)
        for (size_t e = 0; e < entries.size(); ++e)
            for (size_t k = 1; k < entries[e].size(); ++k)
                pairs += entries[e][k - 1] == word[i - 1] && entries[e][k] == word[i];
    const double bigram = word.size() < 2 ? NAN : pairs / static_cast<double>(word.size() - 1);
    return {taken ? sum / static_cast<double>(taken) : NAN, neighbours, bigram};
}

std::vector<std::string> MadeWords(size_t count) {
    platform::TStringList syllables;
    syllables.LoadFromFile(PROJECT1_SHIPPED_LIST);
    platform::TRandom random;
    random.SetSeed(1);
    std::vector<std::string> made;
    for (size_t i = 0; i < count; ++i) made.push_back(words::MakeWord(&syllables, syllables.Count(), random, ""));
    return made;
}

// The workers the spread measures get: the CPUs this process may use, at
// most 8 (a machine shared with other work gives no more steadily).
int SpreadJobs() {
    const cpu_set_t cpus = bench::FirstCpus(0);
    return std::clamp(CPU_COUNT(&cpus), 1, 8);
}

// The program with `args` and --jobs `jobs`, timed by the wall clock; 0 when
// it failed.
bench::TimedRun TimedProgram(std::vector<std::string> args, int jobs, const std::filesystem::path& work) {
    args.insert(args.begin(), PROJECT1_PROGRAM);
    args.insert(args.end(), {"--jobs", std::to_string(jobs)});
    std::filesystem::remove_all(work / "set");
    return bench::Time(args, (work / "out.txt").string(), (work / "err.txt").string(), 0,
                       {"LC_ALL=ru_RU.UTF-8", "LANGUAGE="});
}

// 10,000 words measured by the program at --jobs J against --jobs 1, printed
// and recorded.
bool ReportSpreadMeasures() {
    const std::filesystem::path work = std::filesystem::temp_directory_path() / "project1-bench-measures";
    std::filesystem::create_directories(work);
    const int jobs = SpreadJobs();
    const std::vector<std::string> printed = {"--words", "10000", "--seed", "1", "--measures"};
    std::vector<std::string> recorded = printed;
    recorded.insert(recorded.end(), {"--record", (work / "set").string(), "--quiet"});
    bool ok = true;
    for (const auto& [what, args] : {std::pair{"printed", printed}, std::pair{"recorded", recorded}}) {
        const bench::TimedRun one = TimedProgram(args, 1, work);
        const bench::TimedRun spread = TimedProgram(args, jobs, work);
        ok = ok && one.ok && spread.ok;
        std::printf("10,000 words %s with their measures: %.2f s at --jobs 1, %.2f s at --jobs %d; "
                    "the largest process %.0f MB, %.0f MB\n",
                    what, one.seconds, spread.seconds, jobs, one.peakMegabytes, spread.peakMegabytes);
        bench::Report(std::string("10,000 words ") + what + " with their measures, --jobs " + std::to_string(jobs) +
                          " vs --jobs 1 (the lexicon made each time)",
                      spread.seconds, one.seconds, "s", "below");
        bench::Report(std::string("peak memory of the largest process, 10,000 words ") + what +
                          " with their measures, --jobs " + std::to_string(jobs),
                      spread.peakMegabytes, 0, "MB", "stated");
    }
    std::filesystem::remove_all(work);
    return ok;
}

}  // namespace

int main() {
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) {
        std::fprintf(stderr, "locale ru_RU.UTF-8 is missing (scripts/setup-deps --test makes it)\n");
        return 1;
    }
    std::setlocale(LC_NUMERIC, "C");
    const words::SpellingDictionaryFiles russian =
        words::FindSpellingDictionaryForLanguage("ru", words::SpellingDictionaryDirs());

    double cpu = platform::ThreadCpuSeconds();
    const size_t bytes = ReadFile(russian.affPath).size() + ReadFile(russian.dicPath).size();
    const double read = CpuSecondsSince(&cpu);
    const words::Lexicon lexicon = words::LexiconOfSpellingDictionary(russian);
    const double made = CpuSecondsSince(&cpu);
    const words::LexiconIndex index(lexicon);
    const double indexed = CpuSecondsSince(&cpu);
    std::printf("the Russian dictionary (%zu bytes): %zu distinct forms, made in %.2f s, indexed in %.2f s\n", bytes,
                lexicon.Entries().size(), made, indexed);
    bench::Report("Russian lexicon made from the dictionary (once a set) vs reading its files", made * 1000,
                  read * 1000, "ms", "once a set");
    bench::Report("the index of the Russian forms in memory", index.MemoryBytes() / 1e6, 0, "MB", "<= 200 MB");
    bench::Report("the Russian lexicon's entries in memory (beside the index)", lexicon.Entries().MemoryBytes() / 1e6,
                  0, "MB", "stated");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    bench::Report("peak resident memory, the lexicon made and indexed", usage.ru_maxrss / 1e3, 0, "MB", "stated");

    const words::WordMeasures measures(index);
    const std::vector<std::string> words = MadeWords(10'000);
    auto start = Clock::now();
    cpu = platform::ThreadCpuSeconds();
    const std::vector<words::WordMeasure> all = measures.MeasureAll(words, 1);
    const double allSeconds = CpuSecondsSince(&cpu);
    std::printf("10,000 words: %.2f s of CPU time, %.2f s by the wall clock\n", allSeconds, SecondsSince(start));
    double check = 0;
    for (const words::WordMeasure& m : all) check += m.old20;
    std::printf("10,000 words: mean old20 %.3f\n", check / static_cast<double>(all.size()));
    bench::Report("measures of 10,000 made words, one thread (index built)", allSeconds, 0, "s", "<= 30 s");
    bench::Report("measures of 10,000 made words, one thread, the lexicon made and indexed too",
                  allSeconds + made + indexed, 0, "s", "<= 30 s");

    // 100 words both ways; every figure must agree.
    constexpr size_t kCompared = 100;
    int differing = 0;
    double ours = 0, plain = 0;
    for (size_t i = 0; i < kCompared; ++i) {
        const std::u32string letters = words::LexiconLetters(words[i]);
        cpu = platform::ThreadCpuSeconds();
        const words::WordMeasure fast = measures.MeasureLetters(letters);
        ours += CpuSecondsSince(&cpu);
        const words::WordMeasure slow = PlainMeasure(lexicon, letters);
        plain += CpuSecondsSince(&cpu);
        if (words::FormatMeasureLine(fast) != words::FormatMeasureLine(slow)) {
            std::printf("%s: index %s, plain %s\n", words[i].c_str(), words::FormatMeasureLine(fast).c_str(),
                        words::FormatMeasureLine(slow).c_str());
            ++differing;
        }
    }
    if (differing) {
        std::fprintf(stderr, "%d of %zu words got other figures from the index than the plain way\n", differing,
                     kCompared);
        return 1;
    }
    bench::Report("measures of 100 made words: the index vs a distance to every entry", ours * 1000, plain * 1000, "ms",
                  "ratio <= 0.02");
    if (!ReportSpreadMeasures()) {
        std::fprintf(stderr, "the program failed to measure 10,000 words\n");
        return 1;
    }
    return 0;
}
