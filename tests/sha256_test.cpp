// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The SHA-256 a set records for its lists, against coreutils' sha256sum on
// the same bytes: every length around the padding's edges, a large text of
// random bytes, and bytes hashed as they arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "platform/Sha256.h"
#include "tests/support/TempDir.h"

namespace {

std::string Sha256Sum(const std::string& path) {
    FILE* pipe = ::popen(("sha256sum '" + path + "'").c_str(), "r");
    if (!pipe) return "";
    char digest[65] = {};
    const bool read = std::fscanf(pipe, "%64s", digest) == 1;
    ::pclose(pipe);
    return read ? digest : "";
}

TEST(Sha256, IsWhatSha256sumSays) {
    testsupport::TempDir dir;
    const std::string path = dir.File("bytes");
    std::mt19937 random(5);
    std::string bytes;
    for (size_t length = 0; length <= 140; ++length) {
        testsupport::WriteFile(path, bytes);
        ASSERT_EQ(platform::Sha256Hex(bytes), Sha256Sum(path)) << length << " bytes";
        bytes += static_cast<char>(random());
    }
    std::string large(3 * 1024 * 1024 + 17, '\0');
    for (char& c : large) c = static_cast<char>(random());
    testsupport::WriteFile(path, large);
    EXPECT_EQ(platform::Sha256Hex(large), Sha256Sum(path));
    RecordProperty("processor_instructions", platform::Sha256UsesProcessorInstructions() ? "yes" : "no");
}

// Bytes hashed as they arrive, in pieces of every size (a piece that ends
// inside a block, one that fills it, several blocks at once), then the end.
TEST(Sha256AsRead, IsWhatSha256sumSaysOfTheWhole) {
    testsupport::TempDir dir;
    const std::string path = dir.File("bytes");
    std::mt19937 random(11);
    for (size_t length : {0u, 1u, 63u, 64u, 65u, 1000u, 1u << 20, (3u << 20) + 5}) {
        std::string bytes(length, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        testsupport::WriteFile(path, bytes);
        platform::Sha256AsRead hash(bytes.data());
        for (size_t arrived = 0; arrived < length;) {
            arrived = std::min(length, arrived + 1 + random() % 200000);
            hash.Arrived(arrived);
            // Time for the thread to take the piece before the next comes.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(hash.Finish(length), Sha256Sum(path)) << length << " bytes";
    }
    // Given up before its end: the thread stops, nothing is left running.
    std::string bytes(1 << 20, 'x');
    platform::Sha256AsRead abandoned(bytes.data());
    abandoned.Arrived(1000);
}

}  // namespace
