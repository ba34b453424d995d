// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Skips that show as skips. A test program whose tests all passed but some
// skipped ends with kSkippedStatus, which ctest counts as a skip
// (SKIP_RETURN_CODE, set in tests/CMakeLists.txt) where a plain 0 would count
// as a pass; a failure still ends with gtest's own status. Each skipped test
// is also written, with its reason, to the file PROJECT1_SKIP_LOG names (when
// set), a line each:
//   <program> <tab> <Suite.Test> <tab> <reason on one line>
// scripts/test lists them at the end of its run.
//
// A test that needs a capability a machine may lack says which in its
// reason, as NEEDS_CAPABILITY_REASON gives it: scripts/test tries the
// capability itself, and a skip for want of one the machine has fails the run.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace testsupport {

// What ctest's SKIP_RETURN_CODE is set to (the Automake convention).
inline constexpr int kSkippedStatus = 77;

// The capabilities scripts/test knows how to try (and the README lists).
// "tmpfs-mount": mounting a tmpfs (CAP_SYS_ADMIN); "fanotify": holding reads
// with fanotify permission events (CAP_SYS_ADMIN).
#define NEEDS_CAPABILITY_REASON(capability) "[needs capability " capability "] "

class SkipLog : public ::testing::EmptyTestEventListener {
public:
    explicit SkipLog(std::string program) : program_(std::move(program)) {}

    void OnTestEnd(const ::testing::TestInfo& test) override {
        const ::testing::TestResult* result = test.result();
        if (!result || !result->Skipped()) return;
        std::string reason;
        for (int i = 0; i < result->total_part_count(); ++i) {
            const ::testing::TestPartResult& part = result->GetTestPartResult(i);
            if (part.skipped() && part.message()) reason += part.message();
        }
        for (char& c : reason)
            if (c == '\n' || c == '\t') c = ' ';
        if (reason.empty()) reason = "(no reason given)";
        const char* path = std::getenv("PROJECT1_SKIP_LOG");
        if (!path || !*path) return;
        // One write of the whole line to a file opened for appending, so the
        // lines of test programs ctest runs side by side do not mix.
        const std::string line = program_ + "\t" + test.test_suite_name() + "." + test.name() + "\t" + reason + "\n";
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return;
        const ssize_t written = ::write(fd, line.data(), line.size());
        (void)written;
        ::close(fd);
    }

private:
    std::string program_;
};

// Call after InitGoogleTest; returns what main returns.
inline int RunAllTestsShowingSkips(const char* argv0) {
    std::string program = argv0 ? argv0 : "test";
    if (const size_t slash = program.rfind('/'); slash != std::string::npos) program = program.substr(slash + 1);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SkipLog(program));
    const int status = RUN_ALL_TESTS();
    if (status == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0) return kSkippedStatus;
    return status;
}

}  // namespace testsupport
