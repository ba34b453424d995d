// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The SHA-256 a set records for its lists, against coreutils' sha256sum on
// the same bytes: every length around the padding's edges, and a large
// text of random bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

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

}  // namespace
