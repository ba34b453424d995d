// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program started where it cannot show its window: no display named, one
// named that does not answer, or a Wayland display without the toolkit's
// Wayland plugin (a system without qt6-wayland: the program is started from
// a copy of the plugin folder that lacks it, named in a qt.conf beside the
// program, the toolkit's own way to place its plugins). Either way it says so
// plainly, naming what it tried, alone, and ends with status 1; the toolkit's
// abort never comes, and neither does the Wayland library's complaint about
// the session's runtime folder. The message is in the user's language, though
// no application object exists yet, or it is still being made.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QLibraryInfo>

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

constexpr const char* kVirtualDisplayAdvice =
    "Start it from a desktop session, or under a virtual display such as xvfb-run.\n";
constexpr const char* kWaylandPluginAdvice = "Install the package qt6-wayland and start Project1 again.\n";
// The same in Russian: said before the application object exists, and while
// the toolkit fails to open the display, in the user's language all the same.
constexpr const char* kVirtualDisplayAdviceRu =
    "Запустите программу из сеанса рабочего стола или на виртуальном дисплее, например через xvfb-run.\n";
constexpr const char* kWaylandPluginAdviceRu = "Установите пакет qt6-wayland и снова запустите Project1.\n";

struct NoDisplay {
    const char* name;
    // "<silent>" stands for SilentDisplay(), "<runtime>" for a fresh runtime
    // folder of the session's own (mode 0700); DISPLAY, WAYLAND_DISPLAY,
    // QT_QPA_PLATFORM, XDG_RUNTIME_DIR and LANGUAGE are unset unless named
    // here, and LC_ALL is C.UTF-8 (English) unless it is.
    std::map<std::string, std::string> set;
    const char* firstLine;  // the same placeholders
    const char* advice = kVirtualDisplayAdvice;
    bool withoutWaylandPlugin = false;
};

std::ostream& operator<<(std::ostream& out, const NoDisplay& c) { return out << c.name; }

class ProgramWithoutDisplay : public ::testing::TestWithParam<NoDisplay> {};

std::string Fill(std::string text, const std::string& placeholder, const std::string& value) {
    for (size_t at; (at = text.find(placeholder)) != std::string::npos;) text.replace(at, placeholder.size(), value);
    return text;
}

// A copy of the program in `folder` that finds the toolkit's plugins in a
// folder of links to the installed ones, all but the Wayland ones: what a
// system without qt6-wayland has.
std::string ProgramWithoutWaylandPlugin(const testsupport::TempDir& folder) {
    namespace fs = std::filesystem;
    const fs::path installed = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
    const fs::path plugins = folder.Path() / "plugins";
    fs::create_directories(plugins / "platforms");
    auto wayland = [](const fs::path& p) { return p.filename().string().find("wayland") != std::string::npos; };
    for (const auto& entry : fs::directory_iterator(installed)) {
        if (wayland(entry.path())) continue;  // wayland-shell-integration, ...
        if (entry.path().filename() != "platforms") fs::create_directory_symlink(entry.path(), plugins / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(installed / "platforms"))
        if (!wayland(entry.path())) fs::create_symlink(entry.path(), plugins / "platforms" / entry.path().filename());
    const std::string program = folder.File("Project1");
    fs::copy_file(PROJECT1_PROGRAM, program);
    // Its translations beside it, as the build and an installation have them.
    fs::copy(fs::path(PROJECT1_PROGRAM).parent_path() / "translations", folder.File("translations"));
    testsupport::WriteFile(folder.File("qt.conf"), "[Paths]\nPlugins=" + plugins.string() + "\n");
    return program;
}

// The program's output when started in `set`'s environment (placeholders
// filled), and how it ended.
struct Outcome {
    std::string status, text;
};
Outcome RunWithout(const std::map<std::string, std::string>& wanted, bool withoutWaylandPlugin,
                   const std::string& silent, std::string* runtimePath = nullptr) {
    testsupport::TempDir folder, runtime;
    std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
    if (runtimePath) *runtimePath = runtime.Path().string();
    std::map<std::string, std::string> set = {{"LC_ALL", "C.UTF-8"}};
    for (const auto& [name, value] : wanted) set[name] = Fill(Fill(value, "<silent>", silent), "<runtime>", runtime.Path());
    std::vector<std::string> unset;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE",
                             "QT_DEBUG_PLUGINS", "QT_LOGGING_RULES", "WAYLAND_DEBUG", "LANGUAGE"})
        if (!set.count(name)) unset.push_back(name);
    const std::string program = withoutWaylandPlugin ? ProgramWithoutWaylandPlugin(folder) : PROJECT1_PROGRAM;

    testsupport::ChildProcess child;
    const std::string output = folder.File("output.txt");
    if (!child.Start({program}, testsupport::EnvironmentWith(set, unset), folder.Path().string(), output))
        return {"not started", ""};
    const std::optional<int> status = child.Wait(60s);
    if (!status) return {"still running", testsupport::ReadWholeFile(output)};
    return {testsupport::DescribeWaitStatus(*status), testsupport::ReadWholeFile(output)};
}

TEST_P(ProgramWithoutDisplay, SaysSoPlainlyAndEndsWithStatus1) {
    const std::string silent = SilentDisplay();
    std::string runtime;
    const Outcome outcome = RunWithout(GetParam().set, GetParam().withoutWaylandPlugin, silent, &runtime);
    EXPECT_EQ(outcome.status, "exit status 1") << outcome.text;
    EXPECT_EQ(outcome.text, Fill(Fill(GetParam().firstLine, "<silent>", silent), "<runtime>", runtime) +
                                GetParam().advice);
}

// Asked to say what it does, the toolkit is heard as well, before the plain
// message: what it says is held while the display opens, not thrown away.
TEST(ProgramWithoutDisplayDebugging, PassesOnWhatTheToolkitWasAskedToSay) {
    const Outcome outcome =
        RunWithout({{"WAYLAND_DISPLAY", "project1-no-such-display"}, {"QT_DEBUG_PLUGINS", "1"}}, false, SilentDisplay());
    EXPECT_EQ(outcome.status, "exit status 1") << outcome.text;
    EXPECT_NE(outcome.text.find("XDG_RUNTIME_DIR"), std::string::npos) << outcome.text;
    EXPECT_NE(outcome.text.find("qt.core.plugin"), std::string::npos) << outcome.text;
    const std::string message = std::string("Project1: cannot open the display (WAYLAND_DISPLAY=\"project1-no-such-display\").\n") +
                                kVirtualDisplayAdvice;
    ASSERT_GE(outcome.text.size(), message.size()) << outcome.text;
    EXPECT_EQ(outcome.text.substr(outcome.text.size() - message.size()), message) << outcome.text;
}

// A display that opens: what the toolkit says while opening it comes out.
TEST(ProgramWithDisplay, PassesOnWhatTheToolkitSaysWhileOpeningIt) {
    const Outcome outcome = RunWithout(
        {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_DEBUG_PLUGINS", "1"}, {"PROJECT1_EXIT_WHEN_READY", "1"}}, false, "");
    EXPECT_EQ(outcome.status, "exit status 0") << outcome.text;
    EXPECT_NE(outcome.text.find("qt.core.plugin.factoryloader: checking directory path"), std::string::npos)
        << outcome.text;
    EXPECT_NE(outcome.text.find("ready voices="), std::string::npos) << outcome.text;
}

INSTANTIATE_TEST_SUITE_P(
    Environments, ProgramWithoutDisplay,
    ::testing::Values(
        NoDisplay{"NoneNamed", {}, "Project1: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"},
        NoDisplay{"X11DisplayNotAnswering",
                  {{"DISPLAY", "<silent>"}},
                  "Project1: cannot open the display (DISPLAY=\"<silent>\").\n"},
        // Without a runtime folder the Wayland library complains of it first.
        NoDisplay{"WaylandDisplayNotAnswering",
                  {{"WAYLAND_DISPLAY", "project1-no-such-display"}},
                  "Project1: cannot open the display (WAYLAND_DISPLAY=\"project1-no-such-display\").\n"},
        NoDisplay{"WaylandDisplayNotAnsweringInItsRuntimeFolder",
                  {{"WAYLAND_DISPLAY", "project1-no-such-display"}, {"XDG_RUNTIME_DIR", "<runtime>"}},
                  "Project1: cannot open the display (WAYLAND_DISPLAY=\"project1-no-such-display\").\n"},
        NoDisplay{"WaylandPlatformNotAnswering",
                  {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "project1-no-such-display"}},
                  "Project1: cannot open the display (QT_QPA_PLATFORM=\"wayland\", "
                  "WAYLAND_DISPLAY=\"project1-no-such-display\").\n"},
        // No Wayland plugin: the package to install is named, whatever the
        // Wayland display, and whether an X display was named or not.
        NoDisplay{"WaylandWithoutItsPlugin",
                  {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "<runtime>"}},
                  "Project1: cannot open the display (WAYLAND_DISPLAY=\"wayland-0\"): there is no X server, and "
                  "Qt's Wayland plugin is not installed.\n",
                  kWaylandPluginAdvice,
                  true},
        NoDisplay{"WaylandWithoutItsPluginNorAnXServer",
                  {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", "<silent>"}},
                  "Project1: cannot open the display (WAYLAND_DISPLAY=\"wayland-0\", DISPLAY=\"<silent>\"): there is "
                  "no X server, and Qt's Wayland plugin is not installed.\n",
                  kWaylandPluginAdvice,
                  true},
        NoDisplay{"WaylandPlatformWithoutItsPlugin",
                  {{"QT_QPA_PLATFORM", "wayland"}},
                  "Project1: cannot open the display (QT_QPA_PLATFORM=\"wayland\"): there is no X server, and Qt's "
                  "Wayland plugin is not installed.\n",
                  kWaylandPluginAdvice,
                  true},
        NoDisplay{"WaylandSessionWithoutItsPlugin",
                  {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", "<silent>"}},
                  "Project1: cannot open the display (DISPLAY=\"<silent>\"): there is no X server, and Qt's "
                  "Wayland plugin is not installed.\n",
                  kWaylandPluginAdvice,
                  true},
        // Without the plugin, an X display that is not Wayland's is told as before.
        NoDisplay{"X11DisplayNotAnsweringWithoutWaylandPlugin",
                  {{"DISPLAY", "<silent>"}},
                  "Project1: cannot open the display (DISPLAY=\"<silent>\").\n",
                  kVirtualDisplayAdvice,
                  true},
        NoDisplay{"PlatformThatDoesNotExist",
                  {{"QT_QPA_PLATFORM", "project1-none"}, {"DISPLAY", "<silent>"}},
                  "Project1: cannot open the display (QT_QPA_PLATFORM=\"project1-none\", DISPLAY=\"<silent>\").\n"},
        NoDisplay{"X11PlatformWithoutDisplay",
                  {{"QT_QPA_PLATFORM", "xcb"}},
                  "Project1: cannot open the display (QT_QPA_PLATFORM=\"xcb\").\n"},
        // Under a Russian locale: none named (told before the toolkit
        // starts), one that does not answer and one without its Wayland
        // plugin (told while the toolkit starts); the variables as they are.
        NoDisplay{"NoneNamedInRussian",
                  {{"LC_ALL", "ru_RU.UTF-8"}},
                  "Project1: дисплей не найден (не задана ни переменная DISPLAY, ни WAYLAND_DISPLAY).\n",
                  kVirtualDisplayAdviceRu},
        NoDisplay{"X11DisplayNotAnsweringInRussian",
                  {{"DISPLAY", "<silent>"}, {"LANG", "ru_RU.UTF-8"}, {"LC_ALL", ""}},
                  "Project1: не удалось открыть дисплей (DISPLAY=\"<silent>\").\n",
                  kVirtualDisplayAdviceRu},
        NoDisplay{"WaylandWithoutItsPluginInRussian",
                  {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "<runtime>"}, {"LC_ALL", "ru_RU.UTF-8"}},
                  "Project1: не удалось открыть дисплей (WAYLAND_DISPLAY=\"wayland-0\"): X-сервера нет, а модуль "
                  "Wayland для Qt не установлен.\n",
                  kWaylandPluginAdviceRu,
                  true},
        // LANGUAGE first, as gettext has it.
        NoDisplay{"NoneNamedWithEnglishFirst",
                  {{"LC_ALL", "ru_RU.UTF-8"}, {"LANGUAGE", "en"}},
                  "Project1: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"}),
    [](const ::testing::TestParamInfo<NoDisplay>& info) { return std::string(info.param.name); });

}  // namespace
