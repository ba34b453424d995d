// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every list a user gives the command line (the syllable list, a lexicon, a
// list of words to keep out) read alike under a Russian 8-bit locale and a
// UTF-8 one: a UTF-8 file, with or without a byte-order mark, and a file in
// the locale's own CP1251 make the very same set, words.tsv byte for byte
// with its measures; a UTF-8 list with a letter CP1251 has no place for is
// refused naming the file, the line and the remedy. The real program, the
// locale set in LANG and LC_ALL as a user's session sets it; Python's csv
// reads the word column.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/CommandLineRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace cltest;
using testsupport::Capture;
using testsupport::HasTool;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteFile;

const std::string kBom = "\xEF\xBB\xBF";

std::map<std::string, std::string> Locale(const std::string& name) {
    std::map<std::string, std::string> environment = PlainEnvironment();
    environment["LC_ALL"] = name;
    environment["LANG"] = name;
    return environment;
}

std::string Cp1251(const std::string& utf8) {
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(QString::fromStdString(utf8));
    EXPECT_FALSE(encoder.hasError()) << utf8;
    return bytes.toStdString();
}

std::string Utf8FromCp1251(const std::string& bytes) {
    QStringDecoder decoder("windows-1251");
    return QString(decoder.decode(QByteArray::fromStdString(bytes))).toStdString();
}

const std::string kSyllables = "ба\nво\nги\nду\nжё\nзы\nкэ\nлю\nмя\nнь\n";
// Words of those syllables among other Russian words, with frequencies.
const std::string kLexicon =
    "бавоги\t12.5\nдужёзы\t3\nкэлюмя\t0.25\nбаво\t40\nгиду\t7\nжёзы\t1.5\nдом\t512\nёжик\t2\nлюба\t9\n"
    "мяво\t0.5\nбагиду\t4\nвогиду\t6\n";

struct Lists {
    std::string syllables, lexicon, exclude;
};

// The lists in one encoding: `utf8` or CP1251, UTF-8 with a byte-order mark
// where `bom`.
Lists WriteLists(const TempDir& work, const std::string& tag, bool utf8, bool bom,
                 const std::vector<std::string>& excluded) {
    std::string exclude;
    for (const std::string& word : excluded) exclude += word + "\n";
    const auto bytes = [&](const std::string& text) { return utf8 ? (bom ? kBom : "") + text : Cp1251(text); };
    Lists lists{work.File(tag + "-syllables.txt"), work.File(tag + "-lexicon.txt"), work.File(tag + "-exclude.txt")};
    WriteFile(lists.syllables, bytes(kSyllables));
    WriteFile(lists.lexicon, bytes(kLexicon));
    WriteFile(lists.exclude, bytes(exclude));
    return lists;
}

std::vector<std::string> SetArguments(const Lists& lists, const fs::path& folder) {
    std::vector<std::string> arguments = {"--syllables", lists.syllables, "--lexicon", lists.lexicon, "--measures",
                                          "--words", "40", "--seed", "9", "--jobs", "2", "--record", folder.string()};
    if (!lists.exclude.empty()) arguments.insert(arguments.end(), {"--exclude", lists.exclude});
    return arguments;
}

TEST(ListEncoding, EveryListReadsAlikeUnderCp1251AndUtf8) {
    if (!HasTool("python3")) GTEST_SKIP() << "no python3";
    TempDir work;
    // The words to keep out: some that the same seed draws with no list to
    // keep them out, so that the list is seen to work.
    Lists plain = WriteLists(work, "plain", true, false, {});
    plain.exclude.clear();
    const fs::path unfiltered = work.Path() / "unfiltered";
    const Outcome first = RunProgram(SetArguments(plain, unfiltered), Locale("ru_RU.UTF-8"));
    ASSERT_TRUE(first.Exited(0)) << first;
    const std::vector<std::string> drawn = WordColumnRead(work, unfiltered / "words.tsv");
    ASSERT_EQ(drawn.size(), 40u);
    const std::vector<std::string> excluded(drawn.begin(), drawn.begin() + 6);

    struct Case {
        const char* tag;
        bool utf8, bom;
        const char* locale;
    };
    const std::vector<Case> cases = {{"utf8", true, false, "ru_RU.UTF-8"},
                                     {"utf8", true, false, "ru_RU.CP1251"},
                                     {"marked", true, true, "ru_RU.CP1251"},
                                     {"marked", true, true, "ru_RU.UTF-8"},
                                     {"cp1251", false, false, "ru_RU.CP1251"}};
    std::string reference;
    for (const Case& c : cases) {
        const Lists lists = WriteLists(work, c.tag, c.utf8, c.bom, excluded);
        const fs::path folder = work.Path() / (std::string(c.tag) + "-" + c.locale);
        const Outcome run = RunProgram(SetArguments(lists, folder), Locale(c.locale));
        ASSERT_TRUE(run.Exited(0)) << c.tag << " lists under " << c.locale << ": " << run;
        const std::string table = ReadText((folder / "words.tsv").string());
        if (reference.empty()) {
            reference = table;
            // The measures are there, figures and not "NA" alone.
            EXPECT_NE(table.find("old20"), std::string::npos) << table;
            const std::vector<std::string> words = WordColumnRead(work, folder / "words.tsv");
            ASSERT_EQ(words.size(), 40u);
            const std::set<std::string> kept(words.begin(), words.end());
            for (const std::string& word : excluded) EXPECT_FALSE(kept.count(word)) << word << " was kept out";
        }
        EXPECT_EQ(table, reference) << c.tag << " lists under " << c.locale << " made another words.tsv";
    }
}

// A UTF-8 list that CP1251 cannot hold (Greek here) is refused, each list
// naming itself, its line and a command that converts it.
TEST(ListEncoding, AUtf8ListWithALetterCp1251LacksIsRefusedNamingTheLine) {
    TempDir work;
    const Lists good = WriteLists(work, "good", true, false, {"бавоги"});
    const std::string greek = work.File("greek.txt");
    WriteFile(greek, "бавоги\nдужёзы\nσοφία\n");
    const std::string marked = work.File("marked.txt");
    WriteFile(marked, kBom + "бавоги\nσοφία\n");
    struct Case {
        const char* option;
        std::string path, line;
    };
    for (const Case& c : std::vector<Case>{{"--lexicon", greek, "3"},
                                          {"--exclude", greek, "3"},
                                          {"--syllables", greek, "3"},
                                          {"--lexicon", marked, ""},
                                          {"--exclude", marked, ""}}) {
        Lists lists = good;
        if (std::string(c.option) == "--lexicon") lists.lexicon = c.path;
        if (std::string(c.option) == "--exclude") lists.exclude = c.path;
        if (std::string(c.option) == "--syllables") lists.syllables = c.path;
        const fs::path folder = work.Path() / "set";
        const Outcome run = RunProgram(SetArguments(lists, folder), Locale("ru_RU.CP1251"));
        EXPECT_TRUE(run.Exited(1)) << c.option << " " << c.path << ": " << run;
        const std::string said = Utf8FromCp1251(run.err);
        EXPECT_NE(said.find(c.path), std::string::npos) << c.option << ": " << said;
        if (!c.line.empty()) {
            EXPECT_NE(said.find(" " + c.line + " "), std::string::npos) << c.option << ": " << said;
        }
        EXPECT_NE(said.find("iconv -f UTF-8 -t CP1251"), std::string::npos) << c.option << ": " << said;
        EXPECT_FALSE(fs::exists(folder / "words.tsv")) << c.option;
    }
}

}  // namespace
