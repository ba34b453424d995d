// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lexicon a word is measured against: a user's list refused, naming the
// line and the remedy, wherever it breaks the form (in English and in
// Russian), read right where it keeps it (frequencies summed for a word
// given twice, a byte-order mark and CR LF passed over, the hash
// sha256sum's); and a spelling dictionary's forms held to Hunspell's own
// word: every form is one Hunspell accepts, and of every string a naive
// expansion makes (each rule of each flag put on, its condition unasked),
// exactly those Hunspell accepts are forms (or, capitalised, a form's).
#include <gtest/gtest.h>
#include <hunspell.hxx>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QString>

#include "platform/Exceptions.h"
#include "platform/ProgramPath.h"
#include "platform/Translations.h"
#include "tests/support/Scoped.h"
#include "tests/support/TempDir.h"
#include "words/DictionaryForms.h"
#include "words/LexiconFile.h"

namespace {

using testsupport::ScopedLocale;
using testsupport::TempDir;
using testsupport::WriteFile;

std::string Utf8(std::u32string_view letters) {
    return QString::fromUcs4(letters.data(), static_cast<qsizetype>(letters.size())).toStdString();
}

std::string Refusal(const std::string& path) {
    try {
        words::LoadLexiconFile(path);
    } catch (const platform::Exception& error) {
        return error.what();
    }
    return "(accepted)";
}

struct BadLexicon {
    const char* name;
    const char* locale;
    std::string bytes;
    std::vector<std::string> said;  // each must stand in the message
};

TEST(LexiconFile, RefusesWhatIsNotOneWordALineNamingTheLineAndTheRemedy) {
    const std::vector<BadLexicon> cases = {
        {"CP1251 under UTF-8",
         "C.UTF-8",
         "дом\n\xEA\xEE\xF2\n",
         {"is not UTF-8 text", "line 2", "iconv -f CP1251 -t UTF-8"}},
        // UTF-8 reads under CP1251 where every letter fits it; Greek does not.
        {"UTF-8 with a mark under CP1251, a letter it lacks",
         "ru_RU.CP1251",
         "\xEF\xBB\xBF"
         "abc\nσοφία\n",
         {"byte-order mark", "CP1251", "tail -c +4", "iconv -f UTF-8 -t CP1251"}},
        {"UTF-8 under CP1251, a letter it lacks",
         "ru_RU.CP1251",
         "дом\nкот\nσοφία\n",
         {"is not CP1251 text", "line 3", "It is UTF-8", "iconv -f UTF-8 -t CP1251"}},
        {"a decimal comma",
         "C.UTF-8",
         "дом\t1.5\nкот\t12,5\n",
         {"line 2", "\"12,5\" is not a number", "such as 12 or 0.35"}},
        {"a word for a frequency", "C.UTF-8", "дом\tмного\n", {"line 1", "\"много\" is not a number"}},
        {"a negative frequency", "C.UTF-8", "дом\t-3\n", {"line 1", "\"-3\" is not a number"}},
        {"not a number at all", "C.UTF-8", "дом\tnan\n", {"\"nan\" is not a number"}},
        {"two tabs", "C.UTF-8", "дом\t1\t2\n", {"line 1", "is not a number"}},
        {"an empty file", "C.UTF-8", "", {"is empty", "one word on each line"}},
        {"an empty line", "C.UTF-8", "дом\n\nкот\n", {"line 2", "is empty"}},
        {"a blank for a tab", "C.UTF-8", "дом 12\n", {"line 1", "holds a blank", "a tab"}},
        {"some frequencies missing", "C.UTF-8", "дом\t1\nкот\t2\nлес\n", {"line 3", "no frequency", "line 1"}},
        {"a NUL byte", "C.UTF-8", std::string("дом\nк\0т\n", 11), {"NUL", "line 2"}},
        {"a line too long for a word", "C.UTF-8", "дом\n" + std::string(101, 'a') + "\n", {"line 2", "101 letters"}},
    };
    for (const BadLexicon& bad : cases) {
        ScopedLocale locale(bad.locale);
        ASSERT_TRUE(locale.ok()) << bad.locale << " is missing (scripts/setup-deps --test makes it)";
        TempDir work;
        const std::string path = work.File("lexicon.txt");
        WriteFile(path, bad.bytes);
        const std::string message = Refusal(path);
        EXPECT_NE(message.find(path), std::string::npos) << bad.name << ": " << message;
        for (const std::string& part : bad.said)
            EXPECT_NE(message.find(part), std::string::npos) << bad.name << ": \"" << part << "\" not in: " << message;
    }
}

TEST(LexiconFile, AFileThatCannotBeOpenedIsNamed) {
    ScopedLocale locale("C.UTF-8");
    const std::string message = Refusal("/nonexistent/lexicon.txt");
    EXPECT_NE(message.find("Cannot open file \"/nonexistent/lexicon.txt\""), std::string::npos) << message;
}

TEST(LexiconFile, SaysItInRussianUnderARussianLocale) {
    ScopedLocale locale("ru_RU.UTF-8");
    ASSERT_TRUE(locale.ok());
    testsupport::ScopedEnv language("LANGUAGE", std::nullopt);
    platform::OverrideProgramFilePath(PROJECT1_PROGRAM);
    ASSERT_EQ(platform::InstallTranslations(), platform::Language::Russian);
    TempDir work;
    const std::string path = work.File("lexicon.txt");
    WriteFile(path, "дом\t12,5\n");
    const std::string message = Refusal(path);
    platform::OverrideProgramFilePath("");
    platform::InstallTranslations();
    EXPECT_NE(message.find("строка 1"), std::string::npos) << message;
    EXPECT_NE(message.find("12,5"), std::string::npos) << message;
    EXPECT_EQ(message.find("is not a number"), std::string::npos) << message;
}

TEST(LexiconFile, KeepsEachWordOnceInLowerCaseWithItsFrequenciesSummed) {
    ScopedLocale locale("C.UTF-8");
    TempDir work;
    const std::string path = work.File("lexicon.txt");
    WriteFile(path,
              "\xEF\xBB\xBF"
              "Дом\t1.5\r\nкот\t.25\r\nдом\t2\r\nЁж\t1e-2\r\n");
    const words::Lexicon lexicon = words::LoadLexiconFile(path);
    ASSERT_EQ(lexicon.Entries().size(), 3u);
    EXPECT_EQ(Utf8(lexicon.Entries()[0]), "дом");
    EXPECT_EQ(Utf8(lexicon.Entries()[1]), "кот");
    EXPECT_EQ(Utf8(lexicon.Entries()[2]), "ёж");
    ASSERT_TRUE(lexicon.HasFrequencies());
    EXPECT_EQ(lexicon.Frequencies()[0], 3.5);
    EXPECT_EQ(lexicon.Frequencies()[1], 0.25);
    EXPECT_EQ(lexicon.Frequencies()[2], 0.01);

    FILE* pipe = ::popen(("sha256sum '" + path + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char digest[65] = {};
    ASSERT_EQ(std::fread(digest, 1, 64, pipe), 64u);
    ::pclose(pipe);
    EXPECT_EQ(lexicon.Source().sha256, std::string(digest, 64));
}

// A UTF-8 lexicon, marked or not, reads under CP1251 as under UTF-8: the
// same letters, not the CP1251 letters its bytes would also spell.
TEST(LexiconFile, AUtf8LexiconReadsUnderCp1251AsUnderUtf8) {
    TempDir work;
    const std::string plain = work.File("plain.txt"), marked = work.File("marked.txt");
    WriteFile(plain, "Дом\t1.5\nёжик\t2\nкот\t.25\n");
    WriteFile(marked, "\xEF\xBB\xBF" "Дом\t1.5\nёжик\t2\nкот\t.25\n");
    // In code point order, as a lexicon keeps them.
    const std::vector<std::string> expected = {"дом", "кот", "ёжик"};
    for (const char* name : {"C.UTF-8", "ru_RU.CP1251"}) {
        ScopedLocale locale(name);
        ASSERT_TRUE(locale.ok()) << name;
        for (const std::string& path : {plain, marked}) {
            const words::Lexicon lexicon = words::LoadLexiconFile(path);
            std::vector<std::string> entries;
            for (size_t i = 0; i < lexicon.Entries().size(); ++i) entries.push_back(Utf8(lexicon.Entries()[i]));
            EXPECT_EQ(entries, expected) << path << " under " << name;
            ASSERT_TRUE(lexicon.HasFrequencies());
            EXPECT_EQ(lexicon.Frequencies()[2], 2.0) << path << " under " << name;
        }
    }
}

// ------------------------------------------------ the dictionary's forms

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    return fields;
}

// The rules of an affix file with single-letter flags as plainly as they
// can be read: "PFX A Y 2" opens class A, "SFX B strip add cond" is a rule.
struct NaiveRule {
    bool prefix, cross;
    std::string strip, add;
};
std::map<std::string, std::vector<NaiveRule>> NaiveRules(const std::string& aff) {
    std::map<std::string, std::vector<NaiveRule>> rules;
    std::map<std::string, bool> cross;
    std::istringstream in(aff);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() < 4 || (f[0] != "PFX" && f[0] != "SFX")) continue;
        if (!cross.count(f[1])) {
            cross[f[1]] = f[2] == "Y";
            continue;
        }
        std::string add = f[3].substr(0, f[3].find('/'));
        rules[f[1]].push_back({f[0] == "PFX", cross[f[1]], f[2] == "0" ? "" : f[2], add == "0" ? "" : add});
    }
    return rules;
}

bool EndsWith(const std::string& s, const std::string& e) {
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}
bool StartsWith(const std::string& s, const std::string& b) { return s.compare(0, b.size(), b) == 0; }

// Every string a stem makes by its flags' rules with no condition asked.
void NaiveForms(const std::string& stem, const std::string& flags,
                const std::map<std::string, std::vector<NaiveRule>>& rules, std::set<std::string>* out) {
    out->insert(stem);
    std::vector<std::string> suffixed;
    for (char flag : flags) {
        auto found = rules.find(std::string(1, flag));
        if (found == rules.end()) continue;
        for (const NaiveRule& r : found->second) {
            if (!r.prefix && EndsWith(stem, r.strip)) {
                std::string form = stem.substr(0, stem.size() - r.strip.size()) + r.add;
                out->insert(form);
                if (r.cross) suffixed.push_back(form);
            }
            if (r.prefix && StartsWith(stem, r.strip)) out->insert(r.add + stem.substr(r.strip.size()));
        }
    }
    for (const std::string& form : suffixed)
        for (char flag : flags) {
            auto found = rules.find(std::string(1, flag));
            if (found == rules.end()) continue;
            for (const NaiveRule& r : found->second)
                if (r.prefix && r.cross && StartsWith(form, r.strip)) out->insert(r.add + form.substr(r.strip.size()));
        }
}

// A dictionary of every n-th stem of an installed one, with its affix file.
words::SpellingDictionaryFiles EveryNthStem(const std::string& name, size_t n, const TempDir& work,
                                            std::vector<std::string>* lines) {
    const words::SpellingDictionaryFiles installed =
        words::FindSpellingDictionary(name, words::SpellingDictionaryDirs());
    std::istringstream in(ReadFile(installed.dicPath));
    std::string line;
    std::getline(in, line);
    for (size_t i = 0; std::getline(in, line); ++i)
        if (i % n == 0) lines->push_back(line);
    std::string dic = std::to_string(lines->size()) + "\n";
    for (const std::string& l : *lines) dic += l + "\n";
    const words::SpellingDictionaryFiles files{name, work.File(name + ".aff"), work.File(name + ".dic")};
    WriteFile(files.affPath, ReadFile(installed.affPath));
    WriteFile(files.dicPath, dic);
    return files;
}

void ExpectTheFormsHunspellAccepts(const char* name, size_t n) {
    ScopedLocale locale("C.UTF-8");
    TempDir work;
    std::vector<std::string> lines;
    const words::SpellingDictionaryFiles files = EveryNthStem(name, n, work, &lines);
    std::set<std::string> ours;
    const words::EntryList forms = words::DictionaryForms(files);
    for (size_t f = 0; f < forms.size(); ++f) ours.insert(Utf8(forms[f]));

    Hunspell hunspell(files.affPath.c_str(), files.dicPath.c_str());
    const auto rules = NaiveRules(ReadFile(files.affPath));
    std::set<std::string> candidates;
    for (const std::string& line : lines) {
        const std::string entry = line.substr(0, line.find_first_of("\t "));
        const size_t slash = entry.find('/', 1);
        NaiveForms(entry.substr(0, slash), slash == std::string::npos ? "" : entry.substr(slash + 1), rules,
                   &candidates);
    }
    size_t accepted = 0, missing = 0, wrong = 0;
    for (const std::string& candidate : candidates) {
        const bool spelled = hunspell.spell(candidate);
        accepted += spelled;
        // Hunspell spells a word capitalised too ("Bees" for "bees"): that is
        // the form it has in lower case.
        const std::string lower = QString::fromStdString(candidate).toLower().toStdString();
        if (spelled && !ours.count(candidate) && !ours.count(lower) && ++missing <= 10)
            ADD_FAILURE() << name << ": Hunspell spells \"" << candidate << "\", not among the forms";
    }
    for (const std::string& form : ours)
        if (!hunspell.spell(form) && ++wrong <= 10)
            ADD_FAILURE() << name << ": \"" << form << "\" is no word to Hunspell";
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(wrong, 0u);
    EXPECT_GT(accepted, lines.size()) << "the naive forms hold more words than the stems";
    std::printf("%s, every %zu-th stem: %zu stems, %zu forms, %zu naive candidates\n", name, n, lines.size(),
                ours.size(), candidates.size());
}

TEST(DictionaryForms, AreTheRussianWordsHunspellSpells) { ExpectTheFormsHunspellAccepts("ru_RU", 7); }

// `command`'s status, its output into `out`.
int RunInto(const std::string& command, const std::string& out) {
    return std::system((command + " > '" + out + "'").c_str());
}

// The same dictionary in KOI8-R (iconv's conversion of both files, its SET
// line changed) makes the same forms, in the same order, as in UTF-8: rules
// and conditions are read in letters, whatever the bytes.
TEST(DictionaryForms, AreTheSameInAnEightBitEncoding) {
    ScopedLocale locale("C.UTF-8");
    TempDir work;
    std::vector<std::string> lines;
    const words::SpellingDictionaryFiles utf8 = EveryNthStem("ru_RU", 11, work, &lines);
    const words::SpellingDictionaryFiles koi8{"koi8", work.File("koi8.aff"), work.File("koi8.dic")};
    ASSERT_EQ(RunInto("sed 's/^SET UTF-8/SET KOI8-R/' '" + utf8.affPath + "' | iconv -f UTF-8 -t KOI8-R", koi8.affPath),
              0);
    ASSERT_EQ(RunInto("iconv -f UTF-8 -t KOI8-R '" + utf8.dicPath + "'", koi8.dicPath), 0);
    const words::EntryList fromUtf8 = words::DictionaryForms(utf8), fromKoi8 = words::DictionaryForms(koi8);
    ASSERT_GT(fromUtf8.size(), lines.size());
    ASSERT_EQ(fromKoi8.size(), fromUtf8.size());
    size_t differing = 0;
    for (size_t i = 0; i < fromUtf8.size(); ++i)
        if (fromUtf8[i] != fromKoi8[i] && ++differing <= 5)
            ADD_FAILURE() << "form " << i << ": " << Utf8(fromUtf8[i]) << " in UTF-8, " << Utf8(fromKoi8[i])
                          << " in KOI8-R";
    EXPECT_EQ(differing, 0u);
}
TEST(DictionaryForms, AreTheEnglishWordsHunspellSpells) { ExpectTheFormsHunspellAccepts("en_US", 3); }

}  // namespace
