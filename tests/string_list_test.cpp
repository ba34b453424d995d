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

#include <random>

#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "platform/StringListTesting.h"
#include "tests/support/LegacyStringList.h"
#include "tests/support/SkipReport.h"
#include "tests/support/TempDir.h"

using platform::TStringList;
using platform::detail::LineWalk;
using platform::detail::StringListTesting;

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

// ------------------------------------------------- every walk, every width
// The line walk comes in three kinds (AVX2 where the processor has it, SSE2
// where the machine has it, and the byte-at-a-time one), and the line starts
// in two widths (32 bits, and 64
// bits from 4 GiB of text: here from a threshold set low, so the wide table
// is tried without such a file). Each must give the same entries.
struct WalkChoice {
    LineWalk walk;
    uint64_t wideFrom;
    std::string Name() const {
        return std::string(StringListTesting::Name(walk)) +
               (wideFrom == StringListTesting::kWideFrom ? "/32-bit" : "/64-bit");
    }
};

std::vector<WalkChoice> EveryWalk() {
    std::vector<WalkChoice> choices;
    for (LineWalk walk : StringListTesting::EveryWalk())
        for (uint64_t wideFrom : {StringListTesting::kWideFrom, uint64_t{0}}) choices.push_back({walk, wideFrom});
    return choices;
}

// Whether the kernel says this processor has every one of `flags`.
bool ProcessorHas(const std::vector<std::string>& flags) {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("flags", 0) != 0) continue;
        const std::string listed = line.substr(line.find(':') + 1) + " ";
        for (const std::string& flag : flags)
            if (listed.find(" " + flag + " ") == std::string::npos) return false;
        return true;
    }
    return false;
}

TEST(StringListWalks, VectorWalkIsBuiltOnX86_64) {
#if defined(__x86_64__)
    EXPECT_TRUE(StringListTesting::HasVectorWalk());
    // The AVX2 walk runs exactly where the processor has what it is built
    // for, so that the tests try it wherever it can run.
    EXPECT_EQ(StringListTesting::HasAvx2Walk(), ProcessorHas({"avx2", "bmi1", "popcnt"}));
#else
    EXPECT_FALSE(StringListTesting::HasAvx2Walk());
#endif
#if defined(PROJECT1_SCALAR_LINE_WALK)
    EXPECT_EQ(StringListTesting::DefaultWalk(), LineWalk::Scalar);
#else
    EXPECT_EQ(StringListTesting::DefaultWalk(), StringListTesting::HasAvx2Walk()     ? LineWalk::Avx2
                                                : StringListTesting::HasVectorWalk() ? LineWalk::Vector
                                                                                     : LineWalk::Scalar);
#endif
}

TEST_P(SplitLines, SameWithEveryWalkAndWidth) {
    testsupport::TempDir dir;
    const std::string path = dir.File("slogi.txt");
    testsupport::WriteFile(path, GetParam().text);
    for (const WalkChoice& choice : EveryWalk()) {
        SCOPED_TRACE(choice.Name());
        TStringList list;
        StringListTesting::SetText(list, GetParam().text, choice.walk, choice.wideFrom);
        EXPECT_EQ(Entries(list), GetParam().expected);
        EXPECT_EQ(StringListTesting::WideStarts(list), choice.wideFrom == 0);
        TStringList loaded;
        StringListTesting::LoadFromFile(loaded, path, choice.walk, choice.wideFrom);
        EXPECT_EQ(Entries(loaded), GetParam().expected);
    }
}

TEST(StringListWalks, StartsAre32BitsBelow4GiBAnd64BitsFromIt) {
    EXPECT_EQ(StringListTesting::kWideFrom, uint64_t{4} << 30);
    TStringList list;
    list.SetText("ба\nку\n");
    EXPECT_FALSE(StringListTesting::WideStarts(list));
    // The threshold is the text's size: at it the table is wide, below narrow.
    StringListTesting::SetText(list, "ба\nку\n", StringListTesting::DefaultWalk(), 10);
    EXPECT_TRUE(StringListTesting::WideStarts(list));
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"ба", "ку"}));
    StringListTesting::SetText(list, "ба\nку\n", StringListTesting::DefaultWalk(), 11);
    EXPECT_FALSE(StringListTesting::WideStarts(list));
}

// Texts made mostly of the bytes the walk looks for, against the walk this
// one replaced (two memchr cursors, kept in tests/support/LegacyStringList.h).
std::string RandomText(std::mt19937& random, size_t length, bool withNul) {
    static const char kBytes[] = {'\r', '\n', '\0', 'a', ' ', '\xFF', '\x8D', '\x0A' + 1};
    std::string text(length, 'a');
    for (char& c : text) {
        unsigned pick = random() % 100;
        if (pick < 30)
            c = '\r';
        else if (pick < 60)
            c = '\n';
        else if (pick < 61 && withNul)
            c = '\0';
        else
            c = kBytes[3 + random() % 5];
    }
    return text;
}

std::vector<std::string> OldEntries(const std::string& text) {
    legacy::LegacyStringList old;
    old.SetText(text);
    std::vector<std::string> out;
    for (int32_t i = 0; i < old.Count(); ++i) out.emplace_back(old[i]);
    return out;
}

TEST(StringListWalks, RandomTextsSplitAsTheOldWalkDid) {
    std::mt19937 random(19);
    for (int round = 0; round < 3000; ++round) {
        const size_t length = round < 2500 ? random() % 300 : random() % 5000;
        const std::string text = RandomText(random, length, round % 3 == 0);
        const std::vector<std::string> expected = OldEntries(text);
        for (const WalkChoice& choice : EveryWalk()) {
            TStringList list;
            StringListTesting::SetText(list, text, choice.walk, choice.wideFrom);
            ASSERT_EQ(Entries(list), expected) << choice.Name() << ", round " << round;
        }
    }
}

TEST(StringListWalks, LineEndsAtBlockEdgesSplitAsTheOldWalkDid) {
    // Every kind of end, and a NUL, placed just before, on and just after the
    // edges of 16-, 32- and 64-byte blocks: a CR at the last byte of a block
    // with its LF in the next, a lone CR there, an LF opening a block, a text
    // that ends on an edge with and without an end.
    const std::vector<std::string> marks{
        "\r\n", "\r", "\n", "\r\r", "\n\r", "\n\n", "\r\r\n", std::string("\0", 1), std::string("\r\0", 2), "\r\n\r"};
    int cases = 0;
    for (size_t edge : {16u, 32u, 48u, 64u, 128u, 192u, 256u}) {
        for (size_t back = 0; back <= 3; ++back) {
            for (const std::string& mark : marks) {
                for (const std::string& after :
                     {std::string(), std::string("ку"), std::string(70, 'z'), std::string("\n")}) {
                    const std::string text = std::string(edge - back, 'x') + mark + after;
                    const std::vector<std::string> expected = OldEntries(text);
                    for (const WalkChoice& choice : EveryWalk()) {
                        TStringList list;
                        StringListTesting::SetText(list, text, choice.walk, choice.wideFrom);
                        ASSERT_EQ(Entries(list), expected)
                            << choice.Name() << ", edge " << edge << " - " << back << ", mark of " << mark.size()
                            << " bytes, then " << after.size() << " bytes";
                        ++cases;
                    }
                }
            }
        }
    }
    EXPECT_GT(cases, 1000);
}

TEST(StringListWalks, CopiesHoldTheSameEntriesAndMovesLeaveEmpty) {
    testsupport::TempDir dir;
    const std::string path = dir.File("slogi.txt");
    std::string text;
    for (int i = 0; i < 300000; ++i) text += (i % 2) ? "ба\r\n" : "ку\n";  // large: mapped memory
    testsupport::WriteFile(path, text);
    TStringList loaded, set;
    loaded.LoadFromFile(path);
    set.SetText(text);
    for (TStringList* source : {&loaded, &set}) {
        TStringList copy(*source);
        EXPECT_EQ(Entries(copy), Entries(*source));
        TStringList assigned;
        assigned.SetText("old\n");
        assigned = copy;
        EXPECT_EQ(Entries(assigned), Entries(*source));
        TStringList moved(std::move(copy));
        EXPECT_EQ(moved.Count(), 300000);
        EXPECT_EQ(moved[299999], "ба");
        EXPECT_EQ(copy.Count(), 0);  // NOLINT(bugprone-use-after-move): a moved-from list is empty
        assigned = std::move(moved);
        EXPECT_EQ(assigned[0], "ку");
        EXPECT_EQ(moved.Count(), 0);  // NOLINT(bugprone-use-after-move)
    }
}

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

TEST_F(StringListFile, FilesReadInPiecesSplitAsTheOldLoaderDid) {
    // Files larger than the first read and the pieces after it, with ends
    // and NULs on the edges between them, every walk and width, against the
    // old loader.
    std::mt19937 random(7);
    std::vector<std::string> texts;
    for (size_t size : {64u * 1024, 64u * 1024 + 1, 320u * 1024, 600u * 1024 + 17}) {
        std::string text = RandomText(random, size, false);
        texts.push_back(text);
        for (size_t edge : {64u * 1024, 320u * 1024}) {
            if (edge + 2 > size) continue;
            std::string straddle = text;
            straddle[edge - 1] = '\r';  // CR ending one read, its LF opening the next
            straddle[edge] = '\n';
            texts.push_back(straddle);
            std::string nul = text;
            nul[edge + 1] = '\0';
            texts.push_back(nul);
        }
    }
    for (const std::string& text : texts) {
        Write(text);
        legacy::LegacyStringList old;
        old.LoadFromFile(path);
        std::vector<std::string> expected;
        for (int32_t i = 0; i < old.Count(); ++i) expected.emplace_back(old[i]);
        for (const WalkChoice& choice : EveryWalk()) {
            TStringList list;
            StringListTesting::LoadFromFile(list, path, choice.walk, choice.wideFrom);
            ASSERT_EQ(Entries(list), expected) << choice.Name() << ", " << text.size() << " bytes";
        }
    }
}

TEST_F(StringListFile, LineStartsTakeFourBytesALine) {
    // The text, and 4 bytes for each line's start (8 in the wide table),
    // give or take the last page of each.
    std::string text;
    for (int i = 0; i < 1'000'000; ++i) text += (i % 3) ? "ба\n" : "ку\n";
    Write(text);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    TStringList list;
    list.LoadFromFile(path);
    ASSERT_EQ(list.Count(), 1'000'000);
    EXPECT_LE(list.MemoryUsed(), text.size() + 4u * 1'000'000 + 2 * page);
    StringListTesting::LoadFromFile(list, path, StringListTesting::DefaultWalk(), 0);
    EXPECT_TRUE(StringListTesting::WideStarts(list));
    EXPECT_LE(list.MemoryUsed(), text.size() + 8u * 1'000'000 + 2 * page);
    EXPECT_EQ(list[0], "ку");
    EXPECT_EQ(list[999'998], "ба");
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

TEST_F(StringListFile, FileOf4GiBOrMoreGetsWideStarts) {
    // The width is settled by the size at open: a file of 5 GiB (holes after
    // a NUL, so nothing much is read) is given 64-bit starts, one just under
    // 4 GiB 32-bit ones.
    for (long long size : {5LL << 30, (4LL << 30) - 1}) {
        Write("ба\nку");
        ASSERT_EQ(truncate(path.c_str(), size), 0);
        TStringList list;
        list.LoadFromFile(path);
        EXPECT_EQ(Entries(list), (std::vector<std::string>{"ба", "ку"}));
        EXPECT_EQ(StringListTesting::WideStarts(list), size >= (4LL << 30)) << size;
    }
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
    if (watch < 0)
        GTEST_SKIP() << NEEDS_CAPABILITY_REASON("fanotify") "holding reads needs CAP_SYS_ADMIN ("
                     << std::strerror(errno) << ")";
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
    // The death test runs this test again in a child, fixture and all, and the
    // child ends by exit(): it removes its own 256 MB folder on the way out.
    const auto leave = [this](int status) {
        std::error_code ignored;
        std::filesystem::remove_all(dir.Path(), ignored);
        std::exit(status);
    };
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
                leave(1);
            } catch (const platform::EFOpenError& e) {
                std::fprintf(stderr, "%s\n", e.what());
                const bool kept = list.Count() == 2 && list[0] == "old1";
                leave(kept ? 0 : 2);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                leave(3);
            }
        },
        ::testing::ExitedWithCode(0), "Not enough memory to read file \"[^\"]*/slogi.txt\" \\(268435456 bytes\\)");
}
#endif

}  // namespace
