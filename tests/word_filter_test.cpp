// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Leaving real words out of a set: finding a spelling dictionary by language,
// name or path; asking the installed Russian dictionary about made words in
// the locales the program meets (UTF-8, C, CP1251) and a dictionary in
// KOI8-R; the user's list of words to leave out; and both together over
// every word a small syllable list can make.
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/ErrorMessages.h"
#include "platform/AnsiText.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "platform/TextConversion.h"
#include "tests/support/Scoped.h"
#include "tests/support/TempDir.h"
#include "words/ExcludeList.h"
#include "words/RealWordFilter.h"
#include "words/WordFilter.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;
using words::FindSpellingDictionary;
using words::FindSpellingDictionaryForLanguage;
using words::SpellingDictionaryFiles;

const std::string kFixtures = PROJECT1_SOURCE_DIR "/tests/fixtures/";
const char* const kLocales[] = {"ru_RU.UTF-8", "C", "ru_RU.CP1251"};

#define REQUIRE_LOCALE(scope, name)                   \
    testsupport::ScopedLocale scope(name);            \
    ASSERT_TRUE(scope.ok()) << "locale " << name      \
                            << " is missing; generate it with localedef (scripts/setup-deps does)"

// UTF-8 text as the program holds it under the current locale.
std::string Ansi(const std::string& utf8) {
    std::u16string wide;
    const bool converted = platform::ConvertText<char16_t, char>(utf8, "UTF-8", platform::NativeUtf16(),
                                                                 &platform::SkipByte, u'\uFFFD', &wide);
    EXPECT_TRUE(converted);
    return platform::WideToAnsi(wide);
}

std::string Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const words::ENoSpellingDictionary& e) {
        // Its remedy names an option: the command line words it.
        return app::CommandLineMessage(e);
    } catch (const platform::Exception& e) {
        return e.what();
    }
    return "(nothing raised)";
}

// The Russian dictionary that hunspell-ru installs, found as users find it.
SpellingDictionaryFiles Russian() { return FindSpellingDictionaryForLanguage("ru", words::SpellingDictionaryDirs()); }

// --- finding a dictionary

// A folder of dictionaries with the given names (both files of each; their
// contents do not matter for finding them).
void MakeDictionaries(const std::filesystem::path& dir, const std::vector<std::string>& names) {
    std::filesystem::create_directories(dir);
    for (const std::string& name : names) {
        WriteFile((dir / (name + ".aff")).string(), "SET UTF-8\n");
        WriteFile((dir / (name + ".dic")).string(), "0\n");
    }
}

struct LanguageCase {
    const char* language;
    const char* expected;  // the dictionary's name
};

class DictionaryForLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(DictionaryForLanguage, PicksTheClosestInstalledOne) {
    TempDir dir;
    MakeDictionaries(dir.Path() / "a", {"en_GB", "pt_BR", "de_AT", "de_DE", "eo", "ru_RU", "sr_RS"});
    MakeDictionaries(dir.Path() / "b", {"en_AU", "en_US", "ru_UA"});
    // A .dic without its .aff is no dictionary.
    WriteFile(dir.File("a/fr_FR.dic"), "0\n");
    const std::vector<std::string> dirs = {dir.File("a"), dir.File("b")};
    const SpellingDictionaryFiles found = FindSpellingDictionaryForLanguage(GetParam().language, dirs);
    EXPECT_EQ(found.name, GetParam().expected);
    EXPECT_TRUE(std::filesystem::exists(found.affPath)) << found.affPath;
    EXPECT_TRUE(std::filesystem::exists(found.dicPath)) << found.dicPath;
    EXPECT_EQ(std::filesystem::path(found.dicPath).filename().string(), std::string(GetParam().expected) + ".dic");
}

INSTANTIATE_TEST_SUITE_P(
    Tags, DictionaryForLanguage,
    ::testing::Values(LanguageCase{"ru", "ru_RU"},         // the home region before any other (ru_UA)
                      LanguageCase{"ru-lv", "ru_RU"},      // no ru_LV: the home region
                      LanguageCase{"ru-UA", "ru_UA"},      // the exact region, in a later folder
                      LanguageCase{"en-us", "en_US"},      // exact, in the second folder
                      LanguageCase{"en-gb-x-rp", "en_GB"}, // private-use parts name no region
                      LanguageCase{"en", "en_US"},         // English's home is not "EN": US, not en_AU first by name
                      LanguageCase{"en-029", "en_US"},     // a numeric region names no dictionary
                      LanguageCase{"de-ch", "de_DE"},
                      LanguageCase{"de_AT", "de_AT"},
                      LanguageCase{"pt", "pt_BR"},         // no pt_PT: any region of the language
                      LanguageCase{"eo", "eo"},            // the language alone
                      LanguageCase{"sr-Latn-RS", "sr_RS"}, // the script is passed over
                      LanguageCase{"RU", "ru_RU"}));

TEST(DictionaryForLanguage, NoneInstalledNamesTheLanguageFoldersAndPackage) {
    TempDir dir;
    MakeDictionaries(dir.Path(), {"ru_RU"});
    WriteFile(dir.File("fr_FR.dic"), "0\n");  // its .aff is missing
    const std::vector<std::string> dirs = {dir.Path().string(), dir.File("gone")};
    EXPECT_EQ(Message([&] { FindSpellingDictionaryForLanguage("fr-fr", dirs); }),
              "No spelling dictionary for the language \"fr-fr\" is installed (looked in " + dir.Path().string() +
                  ", " + dir.File("gone") + "); install the package hunspell-fr");
    EXPECT_EQ(Message([&] { FindSpellingDictionaryForLanguage("eo", {}); }),
              "No spelling dictionary for the language \"eo\" is installed (looked in no folders); install the "
              "package myspell-eo");
    EXPECT_EQ(Message([&] { FindSpellingDictionaryForLanguage("", dirs); }).rfind("No spelling dictionary for the language \"\"", 0), 0u);
}

struct PackageCase {
    const char* language;
    const char* package;
};

class DictionaryPackage : public ::testing::TestWithParam<PackageCase> {};

TEST_P(DictionaryPackage, IsDebiansName) {
    EXPECT_EQ(words::SpellingDictionaryPackageFor(GetParam().language), GetParam().package);
}

INSTANTIATE_TEST_SUITE_P(Tags, DictionaryPackage,
                         ::testing::Values(PackageCase{"ru", "hunspell-ru"}, PackageCase{"ru-lv", "hunspell-ru"},
                                           PackageCase{"en", "hunspell-en-us"},
                                           PackageCase{"en-gb-x-rp", "hunspell-en-gb"},
                                           PackageCase{"en-029", "hunspell-en-us"},
                                           PackageCase{"en_US", "hunspell-en-us"},
                                           PackageCase{"de", "hunspell-de-de"}, PackageCase{"de-ch", "hunspell-de-ch"},
                                           PackageCase{"pt-br", "hunspell-pt-br"}, PackageCase{"fr-fr", "hunspell-fr"},
                                           PackageCase{"eo", "myspell-eo"}, PackageCase{"nb", "hunspell-no"},
                                           PackageCase{"uk", "hunspell-uk"}, PackageCase{"", ""},
                                           PackageCase{"1234", ""}));

TEST(DictionaryByName, NamesPathsAndLanguages) {
    TempDir dir;
    MakeDictionaries(dir.Path(), {"ru_RU", "en_US"});
    const std::vector<std::string> dirs = {dir.File("none"), dir.Path().string()};
    const std::string base = dir.File("en_US");
    struct Case {
        std::string name;
        std::string expectedDic;
    } cases[] = {{"ru_RU", dir.File("ru_RU.dic")},  {"ru_ru", dir.File("ru_RU.dic")},
                 {"ru", dir.File("ru_RU.dic")},     {"en-US", dir.File("en_US.dic")},
                 {base + ".dic", base + ".dic"},    {base + ".aff", base + ".dic"},
                 {base, base + ".dic"}};
    for (const Case& c : cases) {
        SpellingDictionaryFiles found = FindSpellingDictionary(c.name, dirs);
        EXPECT_EQ(found.dicPath, c.expectedDic) << c.name;
        EXPECT_EQ(found.affPath, c.expectedDic.substr(0, c.expectedDic.size() - 4) + ".aff") << c.name;
    }
    // A relative path is taken from the working folder, as a user's is; a
    // bare file name that is not there is the installed dictionary of its name.
    TempDir elsewhere;
    MakeDictionaries(elsewhere.Path(), {"en_US"});
    testsupport::WorkingFolder here(elsewhere.Path());
    EXPECT_EQ(FindSpellingDictionary("en_US.dic", dirs).dicPath, "en_US.dic");
    EXPECT_EQ(FindSpellingDictionary("./en_US.dic", dirs).dicPath, "./en_US.dic");
    EXPECT_EQ(FindSpellingDictionary("ru_RU.dic", dirs).dicPath, dir.File("ru_RU.dic"));
    EXPECT_EQ(FindSpellingDictionary("ru_RU.aff", dirs).dicPath, dir.File("ru_RU.dic"));
}

TEST(DictionaryByName, MissingOnesSayWhatToDo) {
    TempDir dir;
    MakeDictionaries(dir.Path(), {"ru_RU"});
    WriteFile(dir.File("half.dic"), "0\n");
    const std::vector<std::string> dirs = {dir.Path().string()};
    const std::string looked = " is installed (looked in " + dir.Path().string() + ")";
    // An explicit region is not swapped for another one quietly.
    EXPECT_EQ(Message([&] { FindSpellingDictionary("ru_UA", dirs); }),
              "No spelling dictionary \"ru_UA\"" + looked + "; install the package hunspell-ru");
    EXPECT_EQ(Message([&] { FindSpellingDictionary("de_DE", dirs); }),
              "No spelling dictionary \"de_DE\"" + looked + "; install the package hunspell-de-de");
    EXPECT_EQ(Message([&] { FindSpellingDictionary("de", dirs); }),
              "No spelling dictionary for the language \"de\"" + looked + "; install the package hunspell-de-de");
    EXPECT_EQ(Message([&] { FindSpellingDictionary("1234", dirs); }),
              "No spelling dictionary \"1234\"" + looked + "; give the path to its .dic file with --dictionary");
    EXPECT_EQ(Message([&] { FindSpellingDictionary(dir.File("gone.dic"), dirs); }),
              "Cannot open file \"" + dir.File("gone.dic") + "\". No such file or directory");
    EXPECT_EQ(Message([&] { FindSpellingDictionary(dir.File("half"), dirs); }),
              "Cannot open file \"" + dir.File("half.aff") + "\". No such file or directory");
    EXPECT_EQ(Message([&] { FindSpellingDictionary(dir.Path().string() + "/", dirs); }).rfind("Cannot open file", 0), 0u);
    EXPECT_EQ(Message([&] { FindSpellingDictionary("", dirs); }), "The dictionary name is empty");
    EXPECT_EQ(Message([&] { FindSpellingDictionary("de_DE.dic", dirs); }),
              "Cannot open file \"de_DE.dic\". No such file or directory");
}

TEST(DictionaryDirs, DicpathFirstThenDebians) {
    {
        testsupport::ScopedEnv env("DICPATH", "/opt/dicts::/home/u/dicts");
        EXPECT_EQ(words::SpellingDictionaryDirs(),
                  (std::vector<std::string>{"/opt/dicts", "/home/u/dicts", "/usr/share/hunspell", "/usr/share/myspell",
                                            "/usr/share/myspell/dicts"}));
    }
    testsupport::ScopedEnv env("DICPATH", std::nullopt);
    EXPECT_EQ(words::SpellingDictionaryDirs().front(), "/usr/share/hunspell");
}

TEST(DictionaryByName, TheInstalledOnesAreFound) {
    testsupport::ScopedEnv env("DICPATH", std::nullopt);
    for (const char* name : {"ru_RU", "en_US"}) {
        SpellingDictionaryFiles found = FindSpellingDictionary(name, words::SpellingDictionaryDirs());
        EXPECT_EQ(found.dicPath, std::string("/usr/share/hunspell/") + name + ".dic")
            << "scripts/setup-deps --test installs hunspell-ru and hunspell-en-us";
    }
    EXPECT_EQ(Russian().name, "ru_RU");
}

// --- loading

TEST(RealWordFilterLoad, FilesThatAreNoDictionaryAreRefused) {
    TempDir dir;
    WriteFile(dir.File("text.aff"), "SET UTF-8\n");
    WriteFile(dir.File("text.dic"), "новую\nкомете\n");  // no count line: a word list, not a dictionary
    WriteFile(dir.File("empty.aff"), "SET UTF-8\n");
    WriteFile(dir.File("empty.dic"), "");
    WriteFile(dir.File("odd.aff"), "SET ISCII-NOWHERE\n");
    WriteFile(dir.File("odd.dic"), "1\nword\n");
    EXPECT_EQ(Message([&] { words::RealWordFilter({"text", dir.File("text.aff"), dir.File("text.dic")}); }),
              "The file \"" + dir.File("text.dic") +
                  "\" is not a Hunspell dictionary: its first line is not the count of its words");
    EXPECT_EQ(Message([&] { words::RealWordFilter({"empty", dir.File("empty.aff"), dir.File("empty.dic")}); }),
              "The file \"" + dir.File("empty.dic") +
                  "\" is not a Hunspell dictionary: its first line is not the count of its words");
    EXPECT_EQ(Message([&] { words::RealWordFilter({"gone", dir.File("gone.aff"), dir.File("text.dic")}); }),
              "Cannot open file \"" + dir.File("gone.aff") + "\". No such file or directory");
    EXPECT_EQ(Message([&] { words::RealWordFilter({"odd", dir.File("odd.aff"), dir.File("odd.dic")}); }),
              "The spelling dictionary \"" + dir.File("odd.dic") +
                  "\" is in the encoding ISCII-NOWHERE, which this system cannot convert words to");
}

// --- the Russian dictionary, in every locale

struct WordCase {
    const char* utf8;
    bool real;
};

const WordCase kRussianWords[] = {
    // Real words that three syllables of the shipped list make.
    {"новую", true},
    {"опыты", true},
    {"паромы", true},
    {"комете", true},
    {"моторку", true},
    {"тычина", true},
    // The same in other letter cases: a list may hold capitals.
    {"Новую", true},
    {"НОВУЮ", true},
    // Words the dictionary has only capitalised: names of places (Киров, Корея, Уганда).
    {"кирове", true},
    {"корее", true},
    {"уганду", true},
    {"Кирове", true},
    {"КОРЕЕ", true},
    // Made words that are none.
    {"бамоку", false},
    {"зилото", false},
    {"комоку", false},
    {"ювуко", false},
    {"тормоте", false},
    {"новуюю", false},
    {"", false}};

TEST(RussianDictionary, KnowsRealWordsInEveryLocale) {
    words::RealWordFilter filter(Russian());
    EXPECT_EQ(filter.Encoding(), "UTF-8");
    for (const char* locale : kLocales) {
        REQUIRE_LOCALE(scope, locale);
        for (const WordCase& c : kRussianWords)
            EXPECT_EQ(filter.IsRealWord(Ansi(c.utf8)), c.real) << c.utf8 << " under " << locale;
    }
}

TEST(RussianDictionary, BytesThatAreNoTextAreNoWord) {
    words::RealWordFilter filter(Russian());
    REQUIRE_LOCALE(scope, "ru_RU.UTF-8");
    // "новую" cut in the middle of a letter, and CP1251 bytes read as UTF-8.
    EXPECT_FALSE(filter.IsRealWord(std::string("новую").substr(0, 9)));
    EXPECT_FALSE(filter.IsRealWord("\xED\xEE\xE2\xF3\xFE"));
}

// A dictionary whose .aff says SET KOI8-R: words are converted to it from
// whatever the locale's encoding is.
TEST(Koi8Dictionary, WordsAreConvertedToItsEncoding) {
    words::RealWordFilter filter({"koi8r_ru", kFixtures + "koi8r_ru.aff", kFixtures + "koi8r_ru.dic"});
    EXPECT_EQ(filter.Encoding(), "KOI8-R");
    for (const char* locale : kLocales) {
        REQUIRE_LOCALE(scope, locale);
        EXPECT_TRUE(filter.IsRealWord(Ansi("новую"))) << locale;
        EXPECT_TRUE(filter.IsRealWord(Ansi("КОМЕТЕ"))) << locale;
        EXPECT_FALSE(filter.IsRealWord(Ansi("кометы"))) << locale;
        EXPECT_FALSE(filter.IsRealWord(Ansi("бамоку"))) << locale;
    }
}

// A letter KOI8-R has no place for is never in its dictionary, even where
// the converter's stand-in for it would spell an entry ("но?ую").
TEST(Koi8Dictionary, ALetterItCannotHoldIsNoMatch) {
    words::RealWordFilter filter({"koi8r_ru", kFixtures + "koi8r_ru.aff", kFixtures + "koi8r_ru.dic"});
    for (const char* locale : {"ru_RU.UTF-8", "ru_RU.CP1251"}) {
        REQUIRE_LOCALE(scope, locale);
        const std::string word = Ansi("ноіую");  // Ukrainian і: CP1251 has it, KOI8-R does not
        ASSERT_EQ(platform::AnsiToQString(word), QStringLiteral("ноіую")) << locale;
        EXPECT_FALSE(filter.IsRealWord(word)) << locale;
    }
    REQUIRE_LOCALE(scope, "ru_RU.UTF-8");
    EXPECT_FALSE(filter.IsRealWord("но\xFFую"));  // not UTF-8 at all
}

// A dictionary that has words only capitalised (Кирове, Корее) or only in
// capitals (НАТО), in UTF-8 and in KOI8-R: a made word in lower case, or in
// any case Hunspell would take for one of those, is a real word.
struct CaseFormCase {
    const char* utf8;
    bool real;
};

const CaseFormCase kCaseForms[] = {{"кирове", true}, {"Кирове", true}, {"КИРОВЕ", true},   {"корее", true},
                                   {"нато", true},   {"Нато", true},   {"НАТО", true},     {"новую", true},
                                   {"Новую", true},  {"киров", false}, {"кировее", false}, {"бамоку", false},
                                   {"ирове", false}};

class CaseForms : public ::testing::TestWithParam<const char*> {};

TEST_P(CaseForms, AWordKnownOnlyCapitalisedOrInCapitalsIsReal) {
    const std::string base = kFixtures + GetParam();
    words::RealWordFilter filter({GetParam(), base + ".aff", base + ".dic"});
    for (const char* locale : kLocales) {
        REQUIRE_LOCALE(scope, locale);
        for (const CaseFormCase& c : kCaseForms)
            EXPECT_EQ(filter.IsRealWord(Ansi(c.utf8)), c.real) << c.utf8 << " under " << locale;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CaseForms, ::testing::Values("capitalised_ru", "capitalised_koi8r_ru"));

// --- the user's list

TEST(ExcludeList, TheFixtureListCaseBlindInEveryLocale) {
    const words::ExcludeList list = words::ExcludeList::Load(kFixtures + "real_words_exclude.txt");
    EXPECT_EQ(list.Size(), 4);
    for (const char* locale : kLocales) {
        REQUIRE_LOCALE(scope, locale);
        // КОМОКУ (after a byte-order mark, before a CR), Тетею (between spaces),
        // ноною, Ювуко
        for (const char* word : {"комоку", "Комоку", "тетею", "ТЕТЕЮ", "ноною", "ювуко"})
            EXPECT_TRUE(list.Contains(Ansi(word))) << word << " under " << locale;
        for (const char* word : {"комок", "новую", "тетеюю", ""})
            EXPECT_FALSE(list.Contains(Ansi(word))) << word << " under " << locale;
    }
}

TEST(ExcludeList, LettersMatchWhateverTheirCaseOrForm) {
    REQUIRE_LOCALE(scope, "ru_RU.UTF-8");
    const words::ExcludeList list = words::ExcludeList::FromText(
        "ЁЖИК\nStraße\nи\xCC\x86од\nΣΟΦΊΑ\n", "list.txt");  // й as и + combining breve
    for (const char* word : {"ёжик", "Ёжик", "STRAẞE", "straße", "йод", "ЙОД", "σοφία", "ΣΟΦΊΑ"})
        EXPECT_TRUE(list.Contains(word)) << word;
    EXPECT_FALSE(list.Contains("ежик"));  // е is not ё
}

TEST(ExcludeList, ListsThatCannotBeReadNameTheirPath) {
    TempDir dir;
    WriteFile(dir.File("cp1251.txt"), "новую\n\xED\xEE\xE2\xF3\xFE\n");
    EXPECT_EQ(Message([&] { words::ExcludeList::Load(dir.File("gone.txt")); }),
              "Cannot open file \"" + dir.File("gone.txt") + "\". No such file or directory");
    EXPECT_EQ(Message([&] { words::ExcludeList::Load(dir.Path().string()); }),
              "Cannot open file \"" + dir.Path().string() + "\". Is a directory");
    EXPECT_EQ(Message([&] { words::ExcludeList::Load(dir.File("cp1251.txt")); }),
              "the word list \"" + dir.File("cp1251.txt") +
                  "\" is not UTF-8 text, the encoding of this locale: line 2 is not. If it is in Windows Cyrillic "
                  "(CP1251), convert it with: iconv -f CP1251 -t UTF-8 " +
                  dir.File("cp1251.txt") + " > " + dir.File("cp1251.txt") + ".utf8");
    WriteFile(dir.File("empty.txt"), "\n\n  \n");
    EXPECT_EQ(words::ExcludeList::Load(dir.File("empty.txt")).Size(), 0);
}

// A set's words.tsv as an exclude list: the words are its "word" column,
// wherever that column stands, a quoted field unquoted as words.tsv quotes it.
struct TableCase {
    const char* text;
    std::vector<const char*> kept_out, let_through;
};

class ExcludeTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(ExcludeTable, TakesTheWordColumnOnly) {
    REQUIRE_LOCALE(scope, "ru_RU.UTF-8");
    const TableCase& c = GetParam();
    const words::ExcludeList list = words::ExcludeList::FromText(c.text, "words.tsv");
    EXPECT_EQ(list.Size(), static_cast<qsizetype>(c.kept_out.size())) << c.text;
    for (const char* word : c.kept_out) EXPECT_TRUE(list.Contains(word)) << word << " in " << c.text;
    for (const char* word : c.let_through) EXPECT_FALSE(list.Contains(word)) << word << " in " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ExcludeTable,
    ::testing::Values(
        TableCase{"number\tword\tfile\n1\tбакоду\t1.wav\n2\tлимура\t2.wav\n",
                  {"бакоду", "лимура"},
                  {"word", "number", "1", "1.wav", "2.wav"}},
        TableCase{"\xEF\xBB\xBFword\tvoice\r\nбакоду\tru\r\n\r\nЛИМУРА\tru\r\n",
                  {"бакоду", "лимура"},
                  {"ru", "word", "voice"}},
        TableCase{"number\tword\tipa\n1\t\"до\"\"ру\"\tdoru\n2\t\"\"\"а\"\"\"\ta\n",
                  {"до\"ру", "\"а\""},
                  {"\"до\"\"ру\"", "до\"\"ру", "doru"}},
        TableCase{"file\tnumber\tword\n1.wav\t1\tкапира\n", {"капира"}, {"1.wav", "1"}}));

TEST(ExcludeList, ATabInAPlainListIsRefusedNamingItsLine) {
    REQUIRE_LOCALE(scope, "ru_RU.UTF-8");
    // No "word" column: the first line a table's header, or a word; either way
    // not a list this program can take word for word.
    for (const auto& [text, line] : std::vector<std::pair<const char*, int>>{
             {"бакоду\nлимура\nкапира\tдому\n", 3},
             {"number\twords\n1\tбакоду\n", 1},
             {"бакоду\t\n", 1}})
        EXPECT_EQ(Message([&] { words::ExcludeList::FromText(text, "used.txt"); }),
                  "The word list \"used.txt\" has a tab on line " + std::to_string(line) +
                      ": a plain list holds one word a line, and a table of words (a set's words.tsv) starts with a "
                      "header naming a column \"word\"")
            << text;
    EXPECT_EQ(Message([&] { words::ExcludeList::FromText("number\tfile\tword\n1\t1.wav\tбакоду\n2\t2.wav\n",
                                                         "set/words.tsv"); }),
              "The word list \"set/words.tsv\" has no \"word\" column on line 3");
}

// --- both, over every word the fixture list makes

std::vector<std::string> AllWords(const platform::TStringList& syllables) {
    std::vector<std::string> all;
    const int32_t n = syllables.Count();
    for (int32_t a = 0; a < n; ++a)
        for (int32_t b = 0; b < n; ++b)
            for (int32_t c = 0; c < n; ++c)
                all.push_back(std::string(syllables.Get(a)) + std::string(syllables.Get(b)) +
                              std::string(syllables.Get(c)));
    return all;
}

// The fixture list makes 729 words, some of them real (новую, комете,
// моторку, кукую, ...). The filter leaves out exactly those the dictionary
// knows and those on the list, in the list's own encoding too.
TEST(WordFilter, LeavesOutRealAndListedWordsOfTheFixtureList) {
    const std::string utf8List = testsupport::ReadText(kFixtures + "real_words_slogi.txt");
    words::RealWordFilter check(Russian());  // the reference: asked in UTF-8
    std::set<std::string> realUtf8;
    std::vector<std::string> utf8Words;
    {
        REQUIRE_LOCALE(scope, "ru_RU.UTF-8");
        platform::TStringList syllables;
        syllables.LoadFromFile(kFixtures + "real_words_slogi.txt");
        utf8Words = AllWords(syllables);
        for (const std::string& w : utf8Words)
            if (check.IsRealWord(w)) realUtf8.insert(w);
    }
    ASSERT_EQ(utf8Words.size(), 729u);
    for (const char* w : {"новую", "комете", "моторку", "кукую", "ноною", "тетею"})
        EXPECT_TRUE(realUtf8.count(w)) << w << " is real and drawable";
    EXPECT_LT(realUtf8.size(), 100u);

    for (const char* locale : {"ru_RU.UTF-8", "ru_RU.CP1251"}) {
        REQUIRE_LOCALE(scope, locale);
        TempDir dir;
        WriteFile(dir.File("slogi.txt"), Ansi(utf8List));  // the list in the locale's encoding
        platform::TStringList syllables;
        syllables.LoadFromFile(dir.File("slogi.txt"));
        const std::vector<std::string> all = AllWords(syllables);
        ASSERT_EQ(all.size(), utf8Words.size());

        words::WordFilter filter;
        EXPECT_TRUE(filter.TakesAll());
        filter.SetDictionary(std::make_unique<words::RealWordFilter>(Russian()));
        filter.SetExcludeList(words::ExcludeList::Load(kFixtures + "real_words_exclude.txt"));
        EXPECT_FALSE(filter.TakesAll());
        size_t taken = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            const std::string& utf8 = utf8Words[i];
            const bool listed = utf8 == "комоку" || utf8 == "тетею" || utf8 == "ноною" || utf8 == "ювуко";
            const bool expected = !realUtf8.count(utf8) && !listed;
            EXPECT_EQ(filter.Accepts(all[i]), expected) << utf8 << " under " << locale;
            taken += expected;
        }
        // комоку and ювуко are made words the list adds; тетею and ноною are real anyway.
        EXPECT_EQ(taken, 729u - realUtf8.size() - 2) << locale;
    }
}

}  // namespace
