// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The CPUs --record may use: a control group's CPU quota read from folders
// laid out like /proc/self/cgroup and /sys/fs/cgroup (v2 and v1, limits set on
// the group itself or on an ancestor), and the affinity mask beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/cli/CpuCount.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// One row of the table: the files a fake system root holds, and the two results expected of them,
// the limit as read and the CPU count worked out from that limit.
struct LimitCase {
    // Becomes the last part of the test's name, so it must be unique in the table and keep to
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::string selfCgroup;                    // /proc/self/cgroup
    // Relative path to file text. A path left out does not exist in the fake tree, and an empty
    // map leaves even the sys folder uncreated.
    std::map<std::string, std::string> files;  // below /sys/fs/cgroup
    // Quota divided by period, in CPUs: 150000 over 100000 is 1.5. Empty means that no limit was
    // found, which is not the same as a limit of zero.
    std::optional<double> limit;
    // The limit rounded up, then held between one and eight: 2.5 gives 3, 0.1 gives 1, 32 gives 8,
    // and no limit leaves 8.
    int cpusOfEight;  // UsableCpus with an affinity of eight CPUs
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LimitCase. With it a failure names the row instead of dumping its bytes.
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class CgroupLimit : public ::testing::TestWithParam<LimitCase> {};

// Lays out the row's files under a temporary folder and hands that folder over as the file system
// root, so the row's own files decide the result and not the machine's control groups.
TEST_P(CgroupLimit, IsReadFromTheGroupAndItsAncestors) {
    const LimitCase& c = GetParam();
    testsupport::TempDir root;
    fs::create_directories(root.Path() / "proc/self");
    testsupport::WriteFile(root.File("proc/self/cgroup"), c.selfCgroup);
    for (const auto& [path, text] : c.files) {
        const fs::path file = root.Path() / "sys/fs/cgroup" / path;
        // Does nothing when the folder is already there, as with the second file of a v1 group,
        // whose quota and period sit side by side.
        fs::create_directories(file.parent_path());
        testsupport::WriteFile(file.string(), text);
    }
    const std::optional<double> limit = app::CgroupCpuLimit(root.Path().string());
    // Has to be fatal: the comparison below dereferences the limit whenever the row expects one,
    // which is undefined on an empty optional. The -1 in the message stands for no limit.
    ASSERT_EQ(limit.has_value(), c.limit.has_value()) << (limit ? *limit : -1);
    if (c.limit) {
        EXPECT_DOUBLE_EQ(*limit, *c.limit);
    }
    // Takes the limit just read, not the row's, so reading and rounding are tested as one chain.
    EXPECT_EQ(app::UsableCpus(8, limit), c.cpusOfEight);
}

// A v2 line has hierarchy 0 and an empty controller list. The group is user.slice/run.scope and
// its ancestor user.slice, which is where the rows put their cpu.max files.
const std::string kV2Self = "0::/user.slice/run.scope\n";
// The memory line names a different group from the cpu line, so taking the path from the wrong
// line would lead to /box, where no row has files.
const std::string kV1Self = "12:memory:/box\n4:cpu,cpuacct:/docker/box\n1:name=systemd:/docker/box\n0::/\n";

// The hybrid row uses a period of 50000, so 200000 makes 4 CPUs; a reader that assumed the usual
// 100000 would get 2 and fail.
INSTANTIATE_TEST_SUITE_P(
    Table, CgroupLimit,
    ::testing::Values(
        LimitCase{"V2NoLimit", kV2Self, {{"user.slice/run.scope/cpu.max", "max 100000\n"}}, std::nullopt, 8},
        LimitCase{"V2TwoCpus", kV2Self, {{"user.slice/run.scope/cpu.max", "200000 100000\n"}}, 2.0, 2},
        LimitCase{"V2OneAndAHalfIsTwo", kV2Self, {{"user.slice/run.scope/cpu.max", "150000 100000\n"}}, 1.5, 2},
        LimitCase{"V2ATenthIsOne", kV2Self, {{"user.slice/run.scope/cpu.max", "10000 100000\n"}}, 0.1, 1},
        LimitCase{"V2QuotaAboveTheMachineLeavesTheAffinity",
                  kV2Self,
                  {{"user.slice/run.scope/cpu.max", "3200000 100000\n"}},
                  32.0,
                  8},
        // The parent's limit binds the child that sets none, and the smaller
        // of two nested limits wins whichever of them sets it.
        LimitCase{"V2ParentLimits",
                  kV2Self,
                  {{"user.slice/cpu.max", "300000 100000\n"}, {"user.slice/run.scope/cpu.max", "max 100000\n"}},
                  3.0,
                  3},
        LimitCase{"V2NestedSmallestWinsBelow",
                  kV2Self,
                  {{"user.slice/cpu.max", "400000 100000\n"}, {"user.slice/run.scope/cpu.max", "250000 100000\n"}},
                  2.5,
                  3},
        LimitCase{"V2NestedSmallestWinsAbove",
                  kV2Self,
                  {{"user.slice/cpu.max", "100000 100000\n"}, {"user.slice/run.scope/cpu.max", "600000 100000\n"}},
                  1.0,
                  1},
        LimitCase{"V2AtTheRootOfANamespace", "0::/\n", {{"cpu.max", "500000 100000\n"}}, 5.0, 5},
        LimitCase{"V2OnAHybridSystem", "1:name=systemd:/x\n0::/x\n", {{"unified/x/cpu.max", "200000 50000\n"}}, 4.0, 4},
        LimitCase{"V2GroupNotThereIsNoLimit", kV2Self, {}, std::nullopt, 8},
        LimitCase{"V2UnreadableLineIsNoLimit", kV2Self, {{"user.slice/run.scope/cpu.max", "lots\n"}}, std::nullopt, 8},
        LimitCase{"V1NoQuota",
                  kV1Self,
                  {{"cpu,cpuacct/docker/box/cpu.cfs_quota_us", "-1\n"},
                   {"cpu,cpuacct/docker/box/cpu.cfs_period_us", "100000\n"}},
                  std::nullopt,
                  8},
        LimitCase{"V1OneAndAHalfIsTwo",
                  kV1Self,
                  {{"cpu,cpuacct/docker/box/cpu.cfs_quota_us", "150000\n"},
                   {"cpu,cpuacct/docker/box/cpu.cfs_period_us", "100000\n"}},
                  1.5,
                  2},
        LimitCase{"V1ParentLimitsThroughTheCpuLink",
                  kV1Self,
                  {{"cpu/docker/cpu.cfs_quota_us", "300000\n"},
                   {"cpu/docker/cpu.cfs_period_us", "100000\n"},
                   {"cpu/docker/box/cpu.cfs_quota_us", "-1\n"},
                   {"cpu/docker/box/cpu.cfs_period_us", "100000\n"}},
                  3.0,
                  3},
        LimitCase{"V1OtherControllersDoNotCount",
                  "3:cpuset:/box\n",
                  {{"cpuset/box/cpu.cfs_quota_us", "100000\n"}, {"cpuset/box/cpu.cfs_period_us", "100000\n"}},
                  std::nullopt,
                  8},
        // A process in both: v1's cpu controller and a unified limit; the smaller wins.
        LimitCase{"V1AndV2TheSmallerWins",
                  "4:cpu,cpuacct:/a\n0::/b\n",
                  {{"cpu,cpuacct/a/cpu.cfs_quota_us", "700000\n"},
                   {"cpu,cpuacct/a/cpu.cfs_period_us", "100000\n"},
                   {"unified/b/cpu.max", "200000 100000\n"}},
                  2.0,
                  2}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// A plain test in a suite of its own: the table's rows are registered under Table/CgroupLimit, and
// this one does not use the fixture class.
TEST(CgroupLimit, NoProcFilesIsNoLimit) {
    testsupport::TempDir root;
    EXPECT_FALSE(app::CgroupCpuLimit(root.Path().string()).has_value());
}

TEST(UsableCpus, TheAffinityBoundsItAndThereIsAlwaysOne) {
    EXPECT_EQ(app::UsableCpus(3, std::nullopt), 3);
    EXPECT_EQ(app::UsableCpus(3, 8.0), 3);
    // An affinity of zero still gives one, so a caller can use the result as a count of workers
    // without checking for zero.
    EXPECT_EQ(app::UsableCpus(0, std::nullopt), 1);
    EXPECT_EQ(app::UsableCpus(15, 0.01), 1);
    // Exactly two CPUs of quota is two, not three.
    EXPECT_EQ(app::UsableCpus(15, 2.0), 2);
}

// Runs against the real machine, whose mask and quota are not known here, so only the bounds can
// be checked.
TEST(UsableCpus, ThisProcessHasAtLeastOneAndNoMoreThanItsAffinity) {
    const int affinity = app::AffinityCpus();
    EXPECT_GE(affinity, 1);
    const int usable = app::UsableCpus();
    EXPECT_GE(usable, 1);
    EXPECT_LE(usable, affinity);
}

}  // namespace
