// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading a 10-million-line syllable list, against reading the same file and
// counting its lines with memchr in the same process; and the memory the
// loaded list holds, against the file's size plus 16 bytes a syllable.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "platform/StringList.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The fixed seed gives the same list for the same line count, so runs can be compared.
std::string MakeList(size_t lines) {
    const char* syllables[] = {"ба", "ку", "зо", "ми", "тер", "ло", "на", "вы", "я", "е"};
    std::mt19937 random(7);
    std::string text;
    // In UTF-8 seven of the ten syllables take 5 bytes with their line end, one takes 7 and two
    // take 3: 4.8 on average, so 5 a line should spare regrowth.
    text.reserve(lines * 5);
    for (size_t i = 0; i < lines; ++i) {
        text += syllables[random() % 10];
        text += '\n';
    }
    return text;
}

// The baseline: read the whole file, then count its line ends with memchr.
size_t CountLines(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY);
    off_t size = lseek(fd, 0, SEEK_END);
    lseek(fd, 0, SEEK_SET);
    std::string data(static_cast<size_t>(size), '\0');
    size_t used = 0;
    // One read may return less than asked, so it repeats until the buffer is full; only the bytes
    // really read are counted.
    while (used < data.size()) {
        ssize_t n = read(fd, data.data() + used, data.size() - used);
        if (n <= 0) break;
        used += static_cast<size_t>(n);
    }
    close(fd);
    size_t count = 0;
    const char* p = data.data();
    const char* end = p + used;
    // After the last line end the remaining length is 0, so memchr returns null and the loop ends.
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))))) {
        ++count;
        ++p;
    }
    return count;
}

}  // namespace

// Writes the list to a file, then times the baseline and the loader on it in turn for seven rounds
// and reports the medians. An argument replaces the default line count.
int main(int argc, char** argv) {
    size_t lines = argc > 1 ? std::stoul(argv[1]) : 10'000'000;
    auto dir = std::filesystem::temp_directory_path() / ("project1-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "slogi.txt").string();
    {
        // The inner block frees the generated text before anything is timed.
        std::string text = MakeList(lines);
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    size_t fileSize = std::filesystem::file_size(path);

    std::vector<double> ours, baseline;
    size_t memory = 0;
    int32_t count = 0;
    CountLines(path);  // warm the page cache for both
    for (int round = 0; round < 7; ++round) {
        auto start = Clock::now();
        size_t counted = CountLines(path);
        baseline.push_back(MillisecondsSince(start));

        // A new list each round, built before the clock starts and destroyed after it is read, so
        // only the load itself is timed.
        platform::TStringList list;
        start = Clock::now();
        list.LoadFromFile(path);
        ours.push_back(MillisecondsSince(start));
        count = list.Count();
        memory = list.MemoryUsed();
        // Times are comparable only if both sides saw the same lines; a difference ends the run
        // without a report.
        if (static_cast<size_t>(count) != counted) {
            std::fprintf(stderr, "line counts differ: %d vs %zu\n", count, counted);
            return 1;
        }
    }
    std::filesystem::remove_all(dir);

    std::printf("dictionary: %zu lines, %zu bytes\n", lines, fileSize);
    bench::Report("dictionary load time (10M lines) vs read+memchr count", bench::Median(ours),
                  bench::Median(baseline), "ms", "ratio <= 3");
    // For ten million lines of about 4.8 bytes this is some 48 MB plus 160 MB, so about 208 MB.
    // The count and the memory come from the last round.
    double bound = static_cast<double>(fileSize) + 16.0 * count;
    bench::Report("dictionary memory vs file size + 16 B/syllable", static_cast<double>(memory) / 1e6,
                  bound / 1e6, "MB", "ratio <= 1");
    return 0;
}
