// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The syllable list: line rules, reading files, and failures that keep the
// list as it was.
#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "tests/support/TempDir.h"

using platform::TStringList;

namespace {

std::vector<std::string> Entries(const TStringList& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.Count(); ++i) out.emplace_back(list[i]);
    return out;
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, GivesEntriesInFileOrder) {
    TStringList list;
    list.SetText(GetParam().text);
    EXPECT_EQ(Entries(list), GetParam().expected);
    EXPECT_EQ(list.Count(), static_cast<int32_t>(GetParam().expected.size()));
}

const std::string kBom = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    LineRules, SplitLines,
    ::testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"CrLf", "ба\r\nку\r\n", {"ба", "ку"}},
        SplitCase{"LfNoFinalEnd", "ба\nку", {"ба", "ку"}},
        SplitCase{"LoneCr", "ба\rку\r", {"ба", "ку"}},
        SplitCase{"MixedEnds", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        SplitCase{"BlankLineIsEntry", "ба\n\nку\n", {"ба", "", "ку"}},
        SplitCase{"OnlyLineEnd", "\n", {""}},
        SplitCase{"OnlyCrLf", "\r\n", {""}},
        SplitCase{"TwoEmptyLines", "\n\n", {"", ""}},
        SplitCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
        SplitCase{"LfCr", "a\n\rb", {"a", "", "b"}},
        SplitCase{"CrAtEndAfterCrLf", "a\r\n\r", {"a", ""}},
        SplitCase{"NoEndMark", "один", {"один"}},
        SplitCase{"BlanksKept", " ба\t\n  \n", {" ба\t", "  "}},
        SplitCase{"BomStaysInFirstEntry", kBom + "ба\nку\n", {kBom + "ба", "ку"}},
        SplitCase{"NulEndsText", std::string("ба\nку\0ignored\nmore", 18), {"ба", "ку"}},
        SplitCase{"NulAtStart", std::string("\0ба\n", 4), {}},
        SplitCase{"NulAfterLineEnd", std::string("ба\n\0ку", 7), {"ба"}},
        SplitCase{"InvalidBytesKept", "\xFF\xFE\n\xC3", {"\xFF\xFE", "\xC3"}},
        SplitCase{"Cp1251Bytes", "\xE1\xE0\r\n\xEA\xF3", {"\xE1\xE0", "\xEA\xF3"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(StringList, IndexOutsideListIsRefusedWithItsIndex) {
    TStringList list;
    list.SetText("a\nb\n");
    for (int32_t index : {-1, 2, 100}) {
        try {
            (void)list.Get(index);
            FAIL() << "index " << index << " was accepted";
        } catch (const platform::EListError& e) {
            EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
    TStringList empty;
    EXPECT_THROW((void)empty.Get(0), platform::EListError);
}

TEST(StringList, SetTextReplacesWholeList) {
    TStringList list;
    list.SetText("a\nb\nc\n");
    list.SetText("x\n");
    EXPECT_EQ(Entries(list), std::vector<std::string>{"x"});
}

TEST(StringList, HugeLineAndManyLines) {
    TStringList list;
    std::string big(5 * 1024 * 1024, 'x');
    list.SetText(big + "\nend");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0].size(), big.size());
    EXPECT_EQ(list[1], "end");

    std::string many;
    for (int i = 0; i < 200000; ++i) many += (i % 3 == 0) ? "ба\r\n" : (i % 3 == 1 ? "ку\n" : "\r");
    list.SetText(many);
    ASSERT_EQ(list.Count(), 200000);
    EXPECT_EQ(list[0], "ба");
    EXPECT_EQ(list[1], "ку");
    EXPECT_EQ(list[2], "");
    EXPECT_EQ(list[199998], "ба");
    EXPECT_EQ(list[199999], "ку");
    // One buffer with offsets: the text plus a few bytes an entry.
    EXPECT_LE(list.MemoryUsed(), many.size() + 16u * 200000u);
}

// ------------------------------------------------------------------- files
class StringListFile : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::string path = dir.File("slogi.txt");

    void Write(const std::string& text) { testsupport::WriteFile(path, text); }

    // The list before a failing load, to check it is left alone.
    void Prefill(TStringList& list) {
        Write("old1\nold2\n");
        list.LoadFromFile(path);
        ASSERT_EQ(list.Count(), 2);
    }

    void ExpectOpenError(TStringList& list, int errnoValue) {
        const std::string reason = std::strerror(errnoValue);
        try {
            list.LoadFromFile(path);
            FAIL() << "load succeeded";
        } catch (const platform::EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + path + "\". " + reason);
        }
        EXPECT_EQ(Entries(list), (std::vector<std::string>{"old1", "old2"}));
    }
};

TEST_F(StringListFile, LoadsLinesInOrder) {
    Write("ба\r\nку\r\n");
    TStringList list;
    list.LoadFromFile(path);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"ба", "ку"}));
}

TEST_F(StringListFile, MissingFileKeepsList) {
    TStringList list;
    Prefill(list);
    std::filesystem::remove(path);
    ExpectOpenError(list, ENOENT);
}

TEST_F(StringListFile, FolderOfThatNameKeepsList) {
    TStringList list;
    Prefill(list);
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    ExpectOpenError(list, EISDIR);
}

TEST_F(StringListFile, FifoOfThatNameDoesNotHang) {
    TStringList list;
    Prefill(list);
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    ExpectOpenError(list, EINVAL);
}

TEST_F(StringListFile, FileHeldByWriterKeepsList) {
    TStringList list;
    Prefill(list);
    int writer = open(path.c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    ExpectOpenError(list, EWOULDBLOCK);
    close(writer);
    list.LoadFromFile(path);  // free again
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(StringListFile, LoadHoldsSharedLockOnlyWhileReading) {
    Write("a\n");
    TStringList list;
    list.LoadFromFile(path);
    int writer = open(path.c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(flock(writer, LOCK_EX | LOCK_NB), 0) << "the file stayed locked after the load";
    close(writer);
}

TEST_F(StringListFile, ReloadAfterEditReplacesList) {
    Write("a\nb\n");
    TStringList list;
    list.LoadFromFile(path);
    Write("c\n\nd\ne\n");
    list.LoadFromFile(path);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"c", "", "d", "e"}));
}

// ---------------------------------------------------------- bounded reading
// Peak resident memory of this process so far, in bytes.
long PeakRss() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

TEST_F(StringListFile, SparseFileCutShortByNulIsNotReadWhole) {
    // Two syllables, then 3 GB of holes: the NUL rule ends the text after
    // "ку", so nothing past it should be read, let alone held.
    Write("ба\nку");
    ASSERT_EQ(truncate(path.c_str(), 3LL << 30), 0);
    const long before = PeakRss();
    TStringList list;
    list.LoadFromFile(path);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"ба", "ку"}));
    EXPECT_LT(PeakRss() - before, 64L << 20) << "the holes after the NUL were read into memory";
    EXPECT_LT(list.MemoryUsed(), 1u << 20);
}

TEST_F(StringListFile, NulAfterLargeTextEndsTheRead) {
    // A NUL past the first piece read: the text before it is all there.
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "ба\n";
    Write(text + std::string(1, '\0') + "после\n");
    TStringList list;
    list.LoadFromFile(path);
    ASSERT_EQ(list.Count(), 200000);
    EXPECT_EQ(list[199999], "ба");
}

TEST_F(StringListFile, FileGrowingWhileReadIsReadToItsSizeAtOpen) {
    // Another program appends to the file as it is being read (every read
    // the system reports sets it going): the list holds the lines the file
    // had when it was opened, and the load does not follow the growth.
    constexpr int kLines = 1'000'000;
    std::string text;
    for (int i = 0; i < kLines; ++i) text += "ба\n";
    Write(text);
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, path.c_str(), IN_ACCESS | IN_CLOSE_NOWRITE), 0);
    std::thread appender([&] {
        const std::string more = std::string(1024 * 1024, 'z') + "\n";
        int out = open(path.c_str(), O_WRONLY | O_APPEND);
        char events[4096];
        for (int appended = 0; out >= 0 && appended < 64;) {
            ssize_t n = read(watch, events, sizeof events);
            if (n <= 0) break;
            bool closed = false;
            for (ssize_t at = 0; at < n;) {
                auto* event = reinterpret_cast<inotify_event*>(events + at);
                closed |= (event->mask & IN_CLOSE_NOWRITE) != 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
            if (closed) break;
            if (write(out, more.data(), more.size()) < 0) break;
            ++appended;
        }
        if (out >= 0) close(out);
    });
    TStringList list;
    list.LoadFromFile(path);
    appender.join();
    close(watch);
    ASSERT_EQ(list.Count(), kLines);
    EXPECT_EQ(list[list.Count() - 1], "ба");
}

TEST_F(StringListFile, FileAppendedToAsReadingStartsIsReadToItsSizeAtOpen) {
    // The same, made certain: the system holds the load's first read until
    // another program has appended to the file, so the file is already
    // longer than it was when opened by the time anything is read.
    constexpr int kLines = 100'000;
    std::string text;
    for (int i = 0; i < kLines; ++i) text += "ба\n";
    Write(text);
    const int watch = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY);
    if (watch < 0) GTEST_SKIP() << "holding reads needs CAP_SYS_ADMIN (" << std::strerror(errno) << ")";
    ASSERT_EQ(fanotify_mark(watch, FAN_MARK_ADD, FAN_ACCESS_PERM, AT_FDCWD, path.c_str()), 0) << std::strerror(errno);
    std::atomic<bool> loaded{false};
    int appends = 0;
    std::thread appender([&] {
        const std::string more = std::string(1024 * 1024, 'z') + "\n";
        const int out = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        alignas(fanotify_event_metadata) char events[4096];
        while (!loaded) {
            pollfd ready{watch, POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0) continue;
            const ssize_t n = read(watch, events, sizeof events);
            auto* event = reinterpret_cast<fanotify_event_metadata*>(events);
            for (ssize_t left = n; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
                if (event->mask & FAN_ACCESS_PERM) {
                    // Once: the file then grows no more, so following it ends too.
                    if (appends == 0 && out >= 0 &&
                        write(out, more.data(), more.size()) == static_cast<ssize_t>(more.size()))
                        ++appends;
                    fanotify_response allow{event->fd, FAN_ALLOW};
                    (void)write(watch, &allow, sizeof allow);
                }
                if (event->fd >= 0) close(event->fd);
            }
        }
        if (out >= 0) close(out);
    });
    TStringList list;
    std::string failure;
    try {
        list.LoadFromFile(path);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    loaded = true;
    appender.join();
    close(watch);
    ASSERT_EQ(failure, "");
    ASSERT_EQ(appends, 1) << "nothing was appended";
    ASSERT_EQ(list.Count(), kLines);
    EXPECT_EQ(list[kLines - 1], "ба");
}

#if !defined(__SANITIZE_ADDRESS__)
TEST_F(StringListFile, FileTooLargeForMemoryIsNamedAndListKept) {
    // A list larger than the memory the program may use: the error names the
    // file and says what to do; the list keeps what it had.
    TStringList list;
    Prefill(list);
    Write(std::string(256 << 20, 'x'));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            std::ifstream status("/proc/self/statm");
            long pages = 0;
            status >> pages;
            limit.rlim_cur = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (128L << 20);
            setrlimit(RLIMIT_AS, &limit);
            try {
                list.LoadFromFile(path);
                std::fprintf(stderr, "loaded\n");
                std::exit(1);
            } catch (const platform::EFOpenError& e) {
                std::fprintf(stderr, "%s\n", e.what());
                const bool kept = list.Count() == 2 && list[0] == "old1";
                std::exit(kept ? 0 : 2);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                std::exit(3);
            }
        },
        ::testing::ExitedWithCode(0), "Not enough memory to read file \"[^\"]*/slogi.txt\" \\(268435456 bytes\\)");
}
#endif

}  // namespace
