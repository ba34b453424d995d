// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's reader of the syllable list, asked directly for what the
// program does not print: the SHA-256 of the bytes read (checked against
// coreutils' sha256sum), the names it goes by, and a list too large for
// memory, from a file and from a pipe, refused by name as the window's
// reader refuses one.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "platform/Exceptions.h"
#include "tests/support/Scoped.h"
#include "tests/support/TempDir.h"
#include "words/SyllableListFile.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

// sha256sum's digest of the file.
std::string Sha256Sum(const std::string& path) {
    FILE* pipe = ::popen(("sha256sum '" + path + "'").c_str(), "r");
    if (!pipe) return "(no sha256sum)";
    char digest[65] = {};
    const size_t got = std::fread(digest, 1, 64, pipe);
    ::pclose(pipe);
    return got == 64 ? std::string(digest, 64) : "(no digest)";
}

TEST(SyllableListFile, HashesTheBytesReadAsSha256SumDoes) {
    testsupport::ScopedLocale utf8("C.UTF-8");
    TempDir work;
    // A byte-order mark (skipped for the list, not for the hash) and CR LF ends.
    const std::string path = work.File("slogi.txt");
    WriteFile(path,
              "\xEF\xBB\xBF"
              "ба\r\nку\r\nзо");
    const words::SyllableListFile list = words::LoadSyllableList(path);
    EXPECT_EQ(list.sha256, Sha256Sum(path));
    EXPECT_EQ(list.path, path);
    EXPECT_EQ(list.shownPath, path);
    ASSERT_EQ(list.syllables.Count(), 3);
    EXPECT_EQ(list.syllables[0], "ба");
    EXPECT_EQ(list.syllables[2], "зо");

    WriteFile(path, "ба\nку\nзо\n");
    EXPECT_EQ(words::LoadSyllableList(path).sha256, Sha256Sum(path));
}

// A list of several megabytes, read in pieces and hashed as they come: the
// hash is the whole file's, and a blank on its last line is named there.
TEST(SyllableListFile, ALargeListIsHashedWholeAndCheckedToItsEnd) {
    testsupport::ScopedLocale utf8("C.UTF-8");
    TempDir work;
    const std::string path = work.File("slogi.txt");
    std::string text;
    for (int i = 0; i < 600000; ++i) text += i % 2 ? "ку\n" : "ба\n";
    WriteFile(path, text);
    const words::SyllableListFile list = words::LoadSyllableList(path);
    EXPECT_EQ(list.sha256, Sha256Sum(path));
    EXPECT_EQ(list.syllables.Count(), 600000);
    WriteFile(path, text + "з о\n");
    try {
        words::LoadSyllableList(path);
        ADD_FAILURE() << "a blank on the last line was let through";
    } catch (const words::ESyllableListText& e) {
        const std::string expected = "line 600001 of the syllable list \"" + path + "\" holds a blank";
        EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected);
    }
}

// Standard input, here a pipe put in place of the test's own.
TEST(SyllableListFile, StandardInputToItsEnd) {
    testsupport::ScopedLocale utf8("C.UTF-8");
    TempDir work;
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "с" + std::to_string(i) + "\n";  // more than a pipe holds
    WriteFile(work.File("copy"), text);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const int saved = ::dup(0);
    ASSERT_GE(saved, 0);
    ASSERT_EQ(::dup2(ends[0], 0), 0);
    ::close(ends[0]);
    std::thread writer([&] {
        for (size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(ends[1], text.data() + at, text.size() - at);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        ::close(ends[1]);
    });
    std::string failure;
    words::SyllableListFile list;
    try {
        list = words::LoadSyllableList("-");
    } catch (const std::exception& e) {
        failure = e.what();
    }
    writer.join();
    ::dup2(saved, 0);
    ::close(saved);
    ASSERT_EQ(failure, "");
    EXPECT_EQ(list.path, "-");
    EXPECT_EQ(list.shownPath, "standard input");
    EXPECT_EQ(list.syllables.Count(), 20000);
    EXPECT_EQ(list.syllables[19999], "с19999");
    EXPECT_EQ(list.sha256, Sha256Sum(work.File("copy")));
}

// Runs `load` in a child whose address space is held to a little more than
// it uses now, and returns what it raised.
std::string MessageWithLittleMemory(const std::function<void()>& load) {
    int ends[2];
    if (::pipe(ends) != 0) return "(no pipe)";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        std::string message = "(nothing raised)";
        struct rlimit limit {};
        // What the process maps now, read from the kernel, and 192 MiB more.
        unsigned long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        limit.rlim_cur = limit.rlim_max = pages * static_cast<unsigned long>(::sysconf(_SC_PAGESIZE)) + (192ul << 20);
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) {
            message = "(cannot limit the memory)";
        } else {
            try {
                load();
            } catch (const platform::EFOpenError& e) {
                message = std::string("EFOpenError: ") + e.what();
            } catch (const std::exception& e) {
                message = std::string("other: ") + e.what();
            }
        }
        (void)!::write(ends[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string message;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    ::waitpid(pid, nullptr, 0);
    return message;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(SyllableListFile, TooLargeForMemoryIsRefusedByName) {
    // The sanitizer's allocator ends the process where memory runs out,
    // instead of raising std::bad_alloc as the program's allocator does.
    if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer does not let an allocation fail";
    TempDir work;
    // A file of 4 GiB that holds nothing on disk.
    const std::string path = work.File("huge.txt");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{4} << 30), 0) << std::strerror(errno);
    ::close(fd);
    EXPECT_EQ(MessageWithLittleMemory([&] { words::LoadSyllableList(path); }),
              "EFOpenError: Not enough memory to read the syllable list \"" + path +
                  "\" (4294967296 bytes). Use a shorter syllable list, or close other programs and run it again.");

    // Through a FIFO, from a writer that never stops: the size is not known,
    // so the message says how much was read when memory ran out.
    const std::string fifo = work.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int out = ::open(fifo.c_str(), O_WRONLY);
        static char block[1 << 16];
        std::memset(block, 'a', sizeof block);
        while (out >= 0 && ::write(out, block, sizeof block) > 0) {
        }
        ::_exit(0);
    }
    const std::string message = MessageWithLittleMemory([&] { words::LoadSyllableList(fifo); });
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    const std::string start = "EFOpenError: Not enough memory to read the syllable list \"" + fifo + "\" (more than ";
    EXPECT_EQ(message.substr(0, start.size()), start) << message;
    EXPECT_NE(message.find(" bytes). Use a shorter syllable list"), std::string::npos) << message;
}

}  // namespace
