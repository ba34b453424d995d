// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recorded set's set.json names every input it was made from by its
// absolute path with its SHA-256 (the syllable list, the exclude list, the
// spelling dictionary's two files) and the dictionary's name, however the
// user named them (relative paths from the working folder, a dictionary by
// language, by name or by path): read by Python's json module and checked
// against sha256sum, tools that are not ours.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/CommandLineRun.h"
#include "tests/support/Meters.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace cltest;
using testsupport::Capture;
using testsupport::Quoted;

// "role<TAB>path<TAB>sha256" for each input set.json names, and
// "dictionary<TAB>name".
constexpr const char* kInputs = R"(import json, sys
d = json.load(open(sys.argv[1], encoding='utf-8'))
print('syllables\t%s\t%s' % (d['syllables']['path'], d['syllables']['sha256']))
f = d['filters']
if 'exclude' in f: print('exclude\t%s\t%s' % (f['exclude'], f['exclude_sha256']))
if 'dictionary' in f:
    print('aff\t%s\t%s' % (f['dictionary']['aff'], f['dictionary']['aff_sha256']))
    print('dic\t%s\t%s' % (f['dictionary']['dic'], f['dictionary']['dic_sha256']))
    print('name\t%s' % f['dictionary']['name'])
)";

struct DescriptionCase {
    const char* name;
    std::vector<std::string> arguments;  // run in the test's folder, which holds the files named
    std::map<std::string, std::string> wanted;  // role → the file's absolute path, or the dictionary's name
};

class SetDescription : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(SetDescription, NamesEveryInputByItsAbsolutePathAndHash) {
    ASSERT_TRUE(testsupport::HasTool("python3") && testsupport::HasTool("sha256sum"));
    const DescriptionCase c = GetParam();
    testsupport::TempDir work;
    const std::string folder = work.Path().string();
    fs::copy_file(kSourceList, work.File("list.txt"));
    testsupport::WriteFile(work.File("keep out.txt"), "гинзирте\nбабака\n");
    fs::create_directories(work.Path() / "dicts");
    fs::copy_file("/usr/share/hunspell/ru_RU.aff", work.File("dicts/my_ru.aff"));
    fs::copy_file("/usr/share/hunspell/ru_RU.dic", work.File("dicts/my_ru.dic"));
    std::string command = "cd " + Quoted(folder) + " && env LC_ALL=C.UTF-8 PULSE_SERVER=unix:/nonexistent " +
                          Quoted(kProgram) + " --words 12 --seed 3 --record set";
    for (const std::string& argument : c.arguments) command += " " + Quoted(argument);
    ASSERT_EQ(std::system((command + " >/dev/null 2>" + Quoted(work.File("err"))).c_str()), 0)
        << testsupport::ReadText(work.File("err"));
    testsupport::WriteFile(work.File("inputs.py"), kInputs);
    const std::vector<std::string> lines =
        Lines(Capture("python3 " + Quoted(work.File("inputs.py")) + " " + Quoted(work.File("set/set.json"))));
    std::map<std::string, std::string> found;
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = Fields(line);
        ASSERT_GE(fields.size(), 2u) << line;
        found[fields[0]] = fields[1];
        if (fields.size() < 3) continue;
        EXPECT_TRUE(fs::path(fields[1]).is_absolute()) << line;
        const std::string sum = Capture("sha256sum " + Quoted(fields[1]));
        EXPECT_EQ(sum.substr(0, 64), fields[2]) << fields[0] << ": " << fields[1];
    }
    std::map<std::string, std::string> wanted;
    for (const auto& [role, path] : c.wanted)
        wanted[role] = path.empty() || path[0] == '/' || role == "name" ? path : work.File(path);
    EXPECT_EQ(found, wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SetDescription,
    ::testing::Values(
        DescriptionCase{"RelativePaths",
                        {"--syllables", "list.txt", "--exclude", "keep out.txt"},
                        {{"syllables", "list.txt"}, {"exclude", "keep out.txt"}}},
        DescriptionCase{"DotsInThePath",
                        {"--syllables", "./dicts/../list.txt"},
                        {{"syllables", "list.txt"}}},
        DescriptionCase{"ADictionaryByTheVoicesLanguage",
                        {"--syllables", "list.txt", "--no-real-words"},
                        {{"syllables", "list.txt"},
                         {"aff", "/usr/share/hunspell/ru_RU.aff"},
                         {"dic", "/usr/share/hunspell/ru_RU.dic"},
                         {"name", "ru_RU"}}},
        DescriptionCase{"ADictionaryByItsPath",
                        {"--syllables", "list.txt", "--no-real-words", "--dictionary", "dicts/my_ru.dic", "--exclude",
                         "keep out.txt"},
                        {{"syllables", "list.txt"},
                         {"exclude", "keep out.txt"},
                         {"aff", "dicts/my_ru.aff"},
                         {"dic", "dicts/my_ru.dic"},
                         {"name", "my_ru"}}}),
    [](const ::testing::TestParamInfo<DescriptionCase>& info) { return std::string(info.param.name); });

}  // namespace
