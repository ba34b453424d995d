// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Leaving real words out of a set: what loading the Russian Hunspell
// dictionary costs (once a set), against reading its two files; and what
// checking a made word costs on top of making it, against making words
// alone, with the shipped syllable list, under a UTF-8 locale (the word goes
// to the dictionary as it is) and a CP1251 one (it is converted first); and
// the same for a user's list of 10,000 words to leave out. Then the same as
// users meet it: the program's --words with --no-real-words against --words
// alone, as whole processes, the load included.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "platform/AnsiText.h"
#include "platform/Random.h"
#include "platform/StringList.h"
#include "platform/TextConversion.h"
#include "words/ExcludeList.h"
#include "words/RealWordFilter.h"
#include "words/WordFilter.h"
#include "words/WordMaker.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr int kWords = 200'000;
constexpr int kRounds = 7;

// Microseconds a word for making kWords words, and for making them and
// asking the filter about each (the words the filter leaves out are counted,
// so neither loop is optimised away).
struct PerWord {
    double make;
    double makeAndCheck;
    size_t leftOut;
};

PerWord Measure(const platform::TStringList& syllables, words::WordFilter& filter) {
    std::vector<double> make, check;
    size_t leftOut = 0, length = 0;
    for (int round = 0; round < kRounds; ++round) {
        platform::TRandom random;
        random.SetSeed(static_cast<uint64_t>(round));
        auto start = Clock::now();
        for (int i = 0; i < kWords; ++i) length += words::MakeWord(&syllables, syllables.Count(), random, "").size();
        make.push_back(MillisecondsSince(start) * 1000 / kWords);

        random.SetSeed(static_cast<uint64_t>(round));
        leftOut = 0;
        start = Clock::now();
        for (int i = 0; i < kWords; ++i)
            leftOut += !filter.Accepts(words::MakeWord(&syllables, syllables.Count(), random, ""));
        check.push_back(MillisecondsSince(start) * 1000 / kWords);
    }
    if (length == 0) std::fprintf(stderr, "no words made\n");
    return {bench::Median(make), bench::Median(check), leftOut};
}

// Set when a figure was left out because it would measure nothing.
bool measuredNothing = false;

// A filter that leaves out no word of 200,000, where about one in a thousand
// is a real word and the listed words are drawn too, does not do the work
// being timed: its figure would meet any goal. It is not reported.
bool LeftOutSome(const PerWord& figure, const char* filter) {
    if (figure.leftOut > 0) return true;
    std::fprintf(stderr, "%s left out none of %d words: the check did nothing, so its figure is not reported\n", filter,
                 kWords);
    measuredNothing = true;
    return false;
}

// Seconds the program takes from spawn to exit, its words going into
// `output` (nowhere when empty); a negative figure when it fails.
double RunSeconds(const std::vector<std::string>& arguments, const std::string& output = "") {
    std::vector<std::string> argv = {PROJECT1_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.empty() ? "/dev/null" : output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const auto start = Clock::now();
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = MillisecondsSince(start) / 1000;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// The program's --words N with the extra options, against without them:
// the medians of alternate runs.
bool CompareRuns(int n, const std::vector<std::string>& extra, double* withExtra, double* without) {
    const std::vector<std::string> plain = {"--words", std::to_string(n), "--seed", "1"};
    std::vector<std::string> filtered = plain;
    filtered.insert(filtered.end(), extra.begin(), extra.end());
    std::vector<double> a, b;
    for (int round = 0; round < 5; ++round) {
        b.push_back(RunSeconds(plain));
        a.push_back(RunSeconds(filtered));
        if (a.back() < 0 || b.back() < 0) {
            std::fprintf(stderr, "the program failed for --words %d\n", n);
            return false;
        }
    }
    *withExtra = bench::Median(a);
    *without = bench::Median(b);
    return true;
}

// True when the program's --words N with the extra options prints another
// set than without them: the options left words out.
bool SetsDiffer(int n, const std::vector<std::string>& extra) {
    const std::vector<std::string> plain = {"--words", std::to_string(n), "--seed", "1"};
    std::vector<std::string> filtered = plain;
    filtered.insert(filtered.end(), extra.begin(), extra.end());
    const auto dir = std::filesystem::temp_directory_path() / ("project1-bench-sets-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string plainOut = (dir / "plain").string(), filteredOut = (dir / "filtered").string();
    const bool ran = RunSeconds(plain, plainOut) >= 0 && RunSeconds(filtered, filteredOut) >= 0;
    const bool differ = ran && ReadFile(plainOut) != ReadFile(filteredOut);
    std::filesystem::remove_all(dir);
    return differ;
}

}  // namespace

int main() {
    const std::string slogi = PROJECT1_SOURCE_DIR "/data/slogi.txt";
    const words::SpellingDictionaryFiles russian =
        words::FindSpellingDictionaryForLanguage("ru", words::SpellingDictionaryDirs());

    // The load, against reading the same two files.
    std::vector<double> load, read;
    for (int round = 0; round < 5; ++round) {
        auto start = Clock::now();
        size_t bytes = ReadFile(russian.affPath).size() + ReadFile(russian.dicPath).size();
        read.push_back(MillisecondsSince(start));
        start = Clock::now();
        words::RealWordFilter filter(russian);
        load.push_back(MillisecondsSince(start));
        if (bytes == 0) return 1;
    }
    bench::Report("Russian dictionary load (once a set) vs reading its files", bench::Median(load),
                  bench::Median(read), "ms", "once a set");

    struct Locale {
        const char* name;
        const char* label;
    };
    for (const Locale& locale : {Locale{"ru_RU.UTF-8", "UTF-8"}, Locale{"ru_RU.CP1251", "CP1251"}}) {
        if (!std::setlocale(LC_ALL, locale.name)) {
            std::fprintf(stderr, "locale %s is missing (scripts/setup-deps --test makes it)\n", locale.name);
            return 1;
        }
        std::setlocale(LC_NUMERIC, "C");  // the figures keep their decimal point for bench/run
        // The shipped list in the locale's encoding, as a user of that locale has it.
        std::u16string wide;
        platform::ConvertText<char16_t, char>(ReadFile(slogi), "UTF-8", platform::NativeUtf16(), &platform::SkipByte,
                                              u'\uFFFD', &wide);
        auto dir = std::filesystem::temp_directory_path() / ("project1-bench-words-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        const std::string listPath = (dir / "slogi.txt").string();
        {
            std::ofstream out(listPath, std::ios::binary);
            out << platform::WideToAnsi(wide);
        }
        platform::TStringList syllables;
        syllables.LoadFromFile(listPath);

        words::WordFilter dictionary;
        dictionary.SetDictionary(std::make_unique<words::RealWordFilter>(russian));
        PerWord real = Measure(syllables, dictionary);
        std::printf("%s: %d words a round, %zu real words left out\n", locale.label, kWords, real.leftOut);
        if (LeftOutSome(real, "the dictionary"))
            bench::Report(std::string("real-word check on top of making a word (") + locale.label + ")",
                          real.makeAndCheck - real.make, real.make, "us", "<= 50 us");

        // A list of 10,000 made words, one of them in upper case.
        std::string list;
        platform::TRandom random;
        random.SetSeed(1);
        {
            std::setlocale(LC_ALL, "ru_RU.UTF-8");
            platform::TStringList utf8;
            utf8.LoadFromFile(slogi);
            for (int i = 0; i < 10'000; ++i) list += words::MakeWord(&utf8, utf8.Count(), random, "") + "\n";
            std::setlocale(LC_ALL, locale.name);
            std::setlocale(LC_NUMERIC, "C");
        }
        words::WordFilter exclude;
        exclude.SetExcludeList(words::ExcludeList::FromText(list, "bench list"));
        PerWord listed = Measure(syllables, exclude);
        std::printf("%s: %zu listed words left out\n", locale.label, listed.leftOut);
        if (LeftOutSome(listed, "the --exclude list"))
            bench::Report(std::string("--exclude check (10,000 words) on top of making a word (") + locale.label + ")",
                          listed.makeAndCheck - listed.make, listed.make, "us", "<= 50 us");
        std::filesystem::remove_all(dir);
    }

    // As users meet it: whole runs of the program, under the caller's locale.
    std::setlocale(LC_ALL, "C");
    const std::vector<std::string> noRealWords = {"--no-real-words", "--dictionary", "ru_RU"};
    double with = 0, without = 0;
    if (!CompareRuns(1, noRealWords, &with, &without)) return 1;
    bench::Report("Project1 --words 1 --no-real-words (the load, once) vs --words 1", with * 1000, without * 1000,
                  "ms", "once a set");
    constexpr int kProgramWords = 200'000;
    if (!CompareRuns(kProgramWords, noRealWords, &with, &without)) return 1;
    std::printf("--words %d: %.3f s alone, %.3f s with --no-real-words\n", kProgramWords, without, with);
    if (SetsDiffer(kProgramWords, noRealWords)) {
        bench::Report("Project1 --words 200000 --no-real-words, a word on top of --words (load included)",
                      (with - without) * 1e6 / kProgramWords, without * 1e6 / kProgramWords, "us", "<= 50 us");
    } else {
        std::fprintf(stderr,
                     "--no-real-words printed the same %d words as --words alone: nothing was left out, so "
                     "its figure is not reported\n",
                     kProgramWords);
        measuredNothing = true;
    }
    return measuredNothing ? 1 : 0;
}
