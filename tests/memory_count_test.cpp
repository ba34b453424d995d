// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory --record's default number of workers is weighed against: a
// control group's limit less its use, read from folders laid out like
// /proc/self/cgroup and /sys/fs/cgroup (v2 and v1, on the group or an
// ancestor), MemAvailable beside it, and the workers the least of them holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/cli/MemoryCount.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The 64-bit type matters: 4096 * kMiB below is 2^32, more than a 32-bit int holds.
constexpr int64_t kMiB = 1024 * 1024;

// One row of the table: the text of the group file, the limit and usage files by path, and the
// headroom in bytes they must give. An empty headroom means that no limit was found, which is not
// the same as 0, a limit with nothing left under it.
struct HeadroomCase {
    const char* name;
    std::string selfCgroup;                    // /proc/self/cgroup
    std::map<std::string, std::string> files;  // below /sys/fs/cgroup
    std::optional<int64_t> headroom;
};

// GoogleTest finds this by the argument's type, so it has to stay in HeadroomCase's namespace; a
// failure then shows the case's name, not a dump of its bytes.
void PrintTo(const HeadroomCase& c, std::ostream* out) { *out << c.name; }

class GroupHeadroom : public ::testing::TestWithParam<HeadroomCase> {};

// Each case gets a root folder of its own, passed to the function in place of "/", so neither the
// machine's own limits nor another case's files affect the result.
TEST_P(GroupHeadroom, IsTheLeastLeftAlongTheGroupAndItsAncestors) {
    const HeadroomCase& c = GetParam();
    testsupport::TempDir root;
    fs::create_directories(root.Path() / "proc/self");
    testsupport::WriteFile(root.File("proc/self/cgroup"), c.selfCgroup);
    for (const auto& [path, text] : c.files) {
        const fs::path file = root.Path() / "sys/fs/cgroup" / path;
        // Several files of a case may share a folder; making one that already exists is no error.
        fs::create_directories(file.parent_path());
        testsupport::WriteFile(file.string(), text);
    }
    EXPECT_EQ(app::CgroupMemoryHeadroom(root.Path().string()), c.headroom);
}

const std::string kV2Self = "0::/user.slice/run.scope\n";
// The memory controller's line gives the path the v1 cases use, /docker/box below the memory
// folder; the lines around it must not be taken for it.
const std::string kV1Self = "12:memory:/docker/box\n4:cpu,cpuacct:/docker/box\n0::/\n";
const std::string kGiB = "1073741824\n";

// Inactive file cache is taken off the use: 524288000 - 419430400 leaves 104857600 in use, and v1
// does the same with total_inactive_file. Use above the limit gives 0, not -1000. The v1 figure
// for "unlimited" is 2^63 - 4096, which must read as no limit, so that a parent's 2 GiB less 1 GiB
// used decides. The names become parts of test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupHeadroom,
    ::testing::Values(
        HeadroomCase{"V2NoLimit", kV2Self, {{"user.slice/run.scope/memory.max", "max\n"}}, std::nullopt},
        HeadroomCase{"V2LimitLessUse",
                     kV2Self,
                     {{"user.slice/run.scope/memory.max", kGiB},
                      {"user.slice/run.scope/memory.current", "104857600\n"}},
                     1073741824 - 104857600},
        HeadroomCase{"V2InactiveCacheIsNotUse",
                     kV2Self,
                     {{"user.slice/run.scope/memory.max", kGiB},
                      {"user.slice/run.scope/memory.current", "524288000\n"},
                      {"user.slice/run.scope/memory.stat", "anon 104857600\ninactive_file 419430400\n"}},
                     1073741824 - 104857600},
        HeadroomCase{"V2AncestorsLimitCounts",
                     kV2Self,
                     {{"user.slice/run.scope/memory.max", "max\n"},
                      {"user.slice/memory.max", "536870912\n"},
                      {"user.slice/memory.current", "0\n"}},
                     536870912},
        HeadroomCase{"V2OnAHybridSystem",
                     kV2Self,
                     {{"unified/user.slice/run.scope/memory.max", kGiB},
                      {"unified/user.slice/run.scope/memory.current", "0\n"}},
                     1073741824},
        HeadroomCase{"V2UseBeyondTheLimitLeavesNothing",
                     kV2Self,
                     {{"user.slice/run.scope/memory.max", "1000\n"}, {"user.slice/run.scope/memory.current", "2000\n"}},
                     0},
        HeadroomCase{"V1Limit",
                     kV1Self,
                     {{"memory/docker/box/memory.limit_in_bytes", kGiB},
                      {"memory/docker/box/memory.usage_in_bytes", "209715200\n"},
                      {"memory/docker/box/memory.stat", "cache 0\ntotal_inactive_file 104857600\n"}},
                     1073741824 - 104857600},
        HeadroomCase{"V1UnlimitedIsNoLimit",
                     kV1Self,
                     {{"memory/docker/box/memory.limit_in_bytes", "9223372036854771712\n"},
                      {"memory/docker/box/memory.usage_in_bytes", "0\n"}},
                     std::nullopt},
        HeadroomCase{"V1ParentLimit",
                     kV1Self,
                     {{"memory/docker/box/memory.limit_in_bytes", "9223372036854771712\n"},
                      {"memory/docker/memory.limit_in_bytes", "2147483648\n"},
                      {"memory/docker/memory.usage_in_bytes", "1073741824\n"}},
                     1073741824},
        HeadroomCase{"NothingReadable", "", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SystemMemoryAvailable, IsMemAvailableInBytes) {
    testsupport::TempDir root;
    fs::create_directories(root.Path() / "proc");
    testsupport::WriteFile(root.File("proc/meminfo"),
                           "MemTotal:       24680704 kB\nMemFree:          715904 kB\nMemAvailable:   17370428 kB\n");
    // The product, 17787318272, does not fit in 32 bits, hence the int64_t operand.
    EXPECT_EQ(app::SystemMemoryAvailable(root.Path().string()), int64_t{17370428} * 1024);
    // With no meminfo to read the answer is empty rather than 0.
    testsupport::TempDir empty;
    EXPECT_EQ(app::SystemMemoryAvailable(empty.Path().string()), std::nullopt);
}

// The smaller of the first two figures is divided by the third, one worker's need, and rounded
// down: 4096 / 430 gives 9, 1000 / 430 gives 2. An empty figure is left out, and 100 / 430, which
// would be 0, is raised to 1.
TEST(WorkersMemoryHolds, TheLeastFigureCountsAndThereIsAlwaysOne) {
    EXPECT_EQ(app::WorkersMemoryHolds(4096 * kMiB, std::nullopt, 430 * kMiB), 9);
    EXPECT_EQ(app::WorkersMemoryHolds(4096 * kMiB, 1000 * kMiB, 430 * kMiB), 2);
    EXPECT_EQ(app::WorkersMemoryHolds(std::nullopt, 1000 * kMiB, 25 * kMiB), 40);
    EXPECT_EQ(app::WorkersMemoryHolds(100 * kMiB, 1000 * kMiB, 430 * kMiB), 1);
    // With neither figure known, memory sets no bound of its own and the result is the fixed 1024.
    EXPECT_EQ(app::WorkersMemoryHolds(std::nullopt, std::nullopt, 430 * kMiB), 1024);
}

}  // namespace
