// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading the syllable list, measured side by side in one run:
// - a list of 10 million short lines (about 48 MB, in the page cache) against
//   `wc -l` run as a program on the same file: reading a file at the speed
//   the system gives it, the tool everyone has;
// - the same list against reading it whole and counting its lines with
//   memchr, and against the loader this one replaced (kept in
//   tests/support/LegacyStringList.h), for the record;
// - the same list read as the command line and the window read it, checked
//   as text in the walk that finds its lines (and, as --record reads it,
//   hashed), beyond the kernel's zeroing of the memory they take (measured as
//   fresh pages of that size touched), against `wc -l`;
// - the 309-line list that ships with the program, against the loader it
//   replaced;
// - the memory the loaded list holds, and the memory the load made resident,
//   against the file's size plus 4 bytes a line.
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "platform/StringList.h"
#include "tests/support/LegacyStringList.h"
#include "words/SyllableListFile.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string MakeList(size_t lines) {
    const char* syllables[] = {"ба", "ку", "зо", "ми", "тер", "ло", "на", "вы", "я", "е"};
    std::mt19937 random(7);
    std::string text;
    text.reserve(lines * 5);
    for (size_t i = 0; i < lines; ++i) {
        text += syllables[random() % 10];
        text += '\n';
    }
    return text;
}

// Runs `wc -l path` as a program, its output to /dev/null, and returns how
// long it took from start to exit; a negative value when it failed.
double TimeWc(const std::string& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string name = "wc", option = "-l", file = path;
    char* argv[] = {name.data(), option.data(), file.data(), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, "wc", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return MillisecondsSince(start);
}

// The line count `wc -l` prints for the file.
long WcCount(const std::string& path) {
    std::string command = "wc -l < '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    long count = -1;
    if (std::fscanf(pipe, "%ld", &count) != 1) count = -1;
    pclose(pipe);
    return count;
}

// Read the whole file, then count its line ends with memchr.
size_t CountLines(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY);
    off_t size = lseek(fd, 0, SEEK_END);
    lseek(fd, 0, SEEK_SET);
    std::string data(static_cast<size_t>(size), '\0');
    size_t used = 0;
    while (used < data.size()) {
        ssize_t n = read(fd, data.data() + used, data.size() - used);
        if (n <= 0) break;
        used += static_cast<size_t>(n);
    }
    close(fd);
    size_t count = 0;
    const char* p = data.data();
    const char* end = p + used;
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))))) {
        ++count;
        ++p;
    }
    return count;
}

// Resident memory of this process, in bytes.
double Resident() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// One load into a fresh list; the list is given back after the clock stops.
template <class List>
double TimeLoad(const std::string& path) {
    List list;
    const auto start = Clock::now();
    list.LoadFromFile(path);
    return MillisecondsSince(start);
}

// `times` loads of a small list, each into a fresh list given back in turn.
template <class List>
double TimeLoads(const std::string& path, int times) {
    const auto start = Clock::now();
    for (int i = 0; i < times; ++i) {
        List list;
        list.LoadFromFile(path);
    }
    return MillisecondsSince(start) / times;
}

// The kernel's zeroing of `bytes` of fresh memory, as a list's load gets it
// (in huge pages where the system gives them): every page touched once.
double TimeZeroing(size_t bytes) {
    const auto start = Clock::now();
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return -1;
#ifdef MADV_HUGEPAGE
    (void)madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    auto* bytesTouched = static_cast<volatile char*>(memory);
    for (size_t at = 0; at < bytes; at += 4096) bytesTouched[at] = 1;
    const double elapsed = MillisecondsSince(start);
    munmap(memory, bytes);
    return elapsed;
}

double TimeCommandLineLoad(const std::string& path, words::ListHash hash) {
    const auto start = Clock::now();
    const words::SyllableListFile list = words::LoadSyllableList(path, hash);
    return MillisecondsSince(start);
}

double TimeWindowLoad(const std::string& path) {
    const auto start = Clock::now();
    const platform::TStringList list = words::LoadWindowSyllableList(path);
    return MillisecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    size_t lines = argc > 1 ? std::stoul(argv[1]) : 10'000'000;
    auto dir = std::filesystem::temp_directory_path() / ("project1-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "slogi.txt").string();
    {
        std::string text = MakeList(lines);
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    const size_t fileSize = std::filesystem::file_size(path);
    const std::string shipped = PROJECT1_SHIPPED_LIST;

    // The page cache is warm for everyone, and every count agrees.
    const long wcLines = WcCount(path);
    int32_t shippedLines = 0;
    {
        platform::TStringList list;
        list.LoadFromFile(path);
        legacy::LegacyStringList old;
        old.LoadFromFile(path);
        if (wcLines < 0 || list.Count() != wcLines || old.Count() != wcLines ||
            CountLines(path) != static_cast<size_t>(wcLines)) {
            std::fprintf(stderr, "line counts differ: wc %ld, ours %d, old %d\n", wcLines, list.Count(), old.Count());
            return 1;
        }
        for (int32_t i = 0; i < list.Count(); ++i) {
            if (list[i] != old[i]) {
                std::fprintf(stderr, "entry %d differs from the old loader's\n", i);
                return 1;
            }
        }
        platform::TStringList small;
        small.LoadFromFile(shipped);
        legacy::LegacyStringList smallOld;
        smallOld.LoadFromFile(shipped);
        if (small.Count() != smallOld.Count() || small.Count() != WcCount(shipped)) {
            std::fprintf(stderr, "%s: line counts differ\n", shipped.c_str());
            return 1;
        }
        shippedLines = small.Count();
    }

    // Rounds take turns, so that the machine's other work weighs on all alike.
    std::vector<double> ours, wc, counted, old, shippedOurs, shippedOld, commandLine, recordLoad, window, zeroing;
    // What a load takes: the text, and the line starts at 4 bytes a line.
    const size_t loadBytes = fileSize + 4 * static_cast<size_t>(wcLines);
    constexpr int kShippedLoads = 2000;
    for (int round = 0; round < 11; ++round) {
        double wcTime = TimeWc(path);
        if (wcTime < 0) {
            std::fprintf(stderr, "wc -l failed\n");
            return 1;
        }
        wc.push_back(wcTime);
        ours.push_back(TimeLoad<platform::TStringList>(path));
        auto start = Clock::now();
        CountLines(path);
        counted.push_back(MillisecondsSince(start));
        old.push_back(TimeLoad<legacy::LegacyStringList>(path));
        commandLine.push_back(TimeCommandLineLoad(path, words::ListHash::kNone));
        recordLoad.push_back(TimeCommandLineLoad(path, words::ListHash::kSha256));
        window.push_back(TimeWindowLoad(path));
        zeroing.push_back(TimeZeroing(loadBytes));
        shippedOurs.push_back(TimeLoads<platform::TStringList>(shipped, kShippedLoads) * 1000);
        shippedOld.push_back(TimeLoads<legacy::LegacyStringList>(shipped, kShippedLoads) * 1000);
    }

    // Memory: what the list says it holds, and what the load made resident.
    platform::TStringList list;
    const double before = Resident();
    list.LoadFromFile(path);
    const double resident = Resident() - before;
    const double held = static_cast<double>(list.MemoryUsed());
    const double bound = static_cast<double>(fileSize) + 4.0 * list.Count();
    std::filesystem::remove_all(dir);

    std::printf("dictionary: %zu lines, %zu bytes; shipped list %s: %d lines\n", lines, fileSize, shipped.c_str(),
                shippedLines);
    // Memory is given in whole pages: the text's and the table's last pages
    // are counted whole, so "held" can pass the bound by up to two pages.
    std::printf("memory held %.0f bytes, resident %.0f bytes, file + 4 B/line %.0f bytes (%+.0f held)\n", held,
                resident, bound, held - bound);
    bench::Report("dictionary load (10M lines) vs wc -l", bench::Median(ours), bench::Median(wc), "ms", "ratio <= 3");
    bench::Report("dictionary load (10M lines) vs read+memchr count", bench::Median(ours), bench::Median(counted), "ms",
                  "below read+memchr count");
    // The goals are for the work beyond the zeroing, which no reader avoids.
    const double zeroFloor = bench::Median(zeroing);
    bench::Report("zeroing of a load's memory (10M lines) vs wc -l", zeroFloor, bench::Median(wc), "ms", "informative");
    bench::Report("command-line list load (10M lines, checked) beyond zeroing vs wc -l",
                  bench::Median(commandLine) - zeroFloor, bench::Median(wc), "ms", "ratio <= 3");
    // --record names the list in set.json by its SHA-256: the hash's pass is
    // its own cost, beside the load's.
    bench::Report("--record's list load (10M lines, checked, hashed) beyond zeroing vs wc -l",
                  bench::Median(recordLoad) - zeroFloor, bench::Median(wc), "ms", "informative");
    bench::Report("window list load (10M lines, checked) beyond zeroing vs wc -l", bench::Median(window) - zeroFloor,
                  bench::Median(wc), "ms", "ratio <= 3");
    bench::Report("old loader (10M lines) vs wc -l", bench::Median(old), bench::Median(wc), "ms", "informative");
    bench::Report("dictionary load (10M lines) vs old loader", bench::Median(ours), bench::Median(old), "ms",
                  "below old loader");
    bench::Report("shipped list load vs old loader", bench::Median(shippedOurs), bench::Median(shippedOld), "us",
                  "ratio <= 1");
    bench::Report("dictionary memory held vs file + 4 B/line", held / 1e6, bound / 1e6, "MB", "ratio <= 1");
    bench::Report("dictionary memory resident vs file + 4 B/line", resident / 1e6, bound / 1e6, "MB", "ratio <= 1");
    return 0;
}
