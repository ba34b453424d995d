// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program started where it cannot show its window: no display named, or
// one named that does not answer. Either way it says so plainly, naming what
// it tried, and ends with status 1; the toolkit's abort never comes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// A display number with no server behind it.
std::string SilentDisplay() {
    for (int n = 1999; n < 2100; ++n)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
    return ":2100";
}

struct NoDisplay {
    const char* name;
    std::map<std::string, std::string> set;  // "<silent>" stands for SilentDisplay()
    const char* firstLine;                   // the same placeholder
};

std::ostream& operator<<(std::ostream& out, const NoDisplay& c) { return out << c.name; }

class ProgramWithoutDisplay : public ::testing::TestWithParam<NoDisplay> {};

std::string Fill(std::string text, const std::string& silent) {
    for (size_t at; (at = text.find("<silent>")) != std::string::npos;) text.replace(at, 8, silent);
    return text;
}

TEST_P(ProgramWithoutDisplay, SaysSoPlainlyAndEndsWithStatus1) {
    const std::string silent = SilentDisplay();
    std::map<std::string, std::string> set;
    for (const auto& [name, value] : GetParam().set) set[name] = Fill(value, silent);
    std::vector<std::string> unset;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!set.count(name)) unset.push_back(name);

    testsupport::TempDir folder;
    testsupport::ChildProcess child;
    const std::string output = folder.File("output.txt");
    ASSERT_TRUE(child.Start({PROJECT1_PROGRAM}, testsupport::EnvironmentWith(set, unset), folder.Path().string(),
                            output));
    const std::optional<int> status = child.Wait(60s);
    ASSERT_TRUE(status) << "still running";
    const std::string text = testsupport::ReadWholeFile(output);
    EXPECT_EQ(testsupport::DescribeWaitStatus(*status), "exit status 1") << text;
    EXPECT_EQ(text, Fill(GetParam().firstLine, silent) +
                        "Start it from a desktop session, or under a virtual display such as xvfb-run.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Environments, ProgramWithoutDisplay,
    ::testing::Values(
        NoDisplay{"NoneNamed", {}, "Project1: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"},
        NoDisplay{"X11DisplayNotAnswering",
                  {{"DISPLAY", "<silent>"}},
                  "Project1: cannot open the display (DISPLAY=\"<silent>\").\n"},
        NoDisplay{"WaylandDisplayNotAnswering",
                  {{"WAYLAND_DISPLAY", "project1-no-such-display"}},
                  "Project1: cannot open the display (WAYLAND_DISPLAY=\"project1-no-such-display\").\n"},
        NoDisplay{"PlatformThatDoesNotExist",
                  {{"QT_QPA_PLATFORM", "project1-none"}, {"DISPLAY", "<silent>"}},
                  "Project1: cannot open the display (QT_QPA_PLATFORM=\"project1-none\", DISPLAY=\"<silent>\").\n"},
        NoDisplay{"X11PlatformWithoutDisplay",
                  {{"QT_QPA_PLATFORM", "xcb"}},
                  "Project1: cannot open the display (QT_QPA_PLATFORM=\"xcb\").\n"}),
    [](const ::testing::TestParamInfo<NoDisplay>& info) { return std::string(info.param.name); });

}  // namespace
