// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's texts in the user's language: the language chosen from
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext chooses it (each case
// also asked of the C library's own gettext, with a catalogue in English
// and one in Russian), the built translation found beside the program as the
// program finds it, and messages of the syllable list and the speech engine
// in Russian under ru_RU.UTF-8, in CP1251 bytes under ru_RU.CP1251 (checked
// with the system's iconv, not ours), in English under C.UTF-8; the texts the
// window's design fixes stay as they are, and a path stays byte for byte.
#include <iconv.h>
#include <libintl.h>

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/ProgramPath.h"
#include "platform/Translations.h"
#include "speech/engine/PulseOutput.h"
#include "speech/engine/UserMessages.h"
#include "tests/support/Scoped.h"
#include "tests/support/TempDir.h"
#include "words/SyllableListFile.h"

// glibc's count of loaded catalogues: raising it makes gettext look again
// rather than answer from what it found before (LANGUAGE is not part of what
// it remembers a lookup by).
extern "C" int _nl_msg_cat_cntr;

namespace {

using platform::Language;
using testsupport::ScopedEnv;
using testsupport::ScopedLocale;
using testsupport::TempDir;

const char* Name(Language language) { return language == Language::Russian ? "Russian" : "English"; }

// ------------------------------------------------------------ the choice

TEST(Translations, ChoosesFromTheMessagesLocaleAndLanguageList) {
    const struct {
        const char* locale;
        const char* list;
        Language expected;
    } cases[] = {
        {"ru_RU.UTF-8", "", Language::Russian},
        {"ru_RU.CP1251", "", Language::Russian},
        {"ru_UA.UTF-8", "", Language::Russian},
        {"ru", "", Language::Russian},
        {"RU_ru", "", Language::Russian},
        {"en_GB.UTF-8", "", Language::English},
        {"de_DE.UTF-8", "", Language::English},
        {"rue_UA.UTF-8", "", Language::English},  // Rusyn is not Russian
        {"C", "", Language::English},
        {"C", "ru", Language::English},      // LANGUAGE passed over under C
        {"POSIX", "ru", Language::English},  // and under POSIX
        {"", "ru", Language::English},
        {"C.UTF-8", "ru", Language::Russian},  // not under C.UTF-8
        {"C.UTF-8", "", Language::English},
        {"ru_RU.UTF-8", "en", Language::English},
        {"ru_RU.UTF-8", "en:ru", Language::English},
        {"en_US.UTF-8", "ru:en", Language::Russian},
        {"C.UTF-8", "de:fr:ru", Language::Russian},  // languages we lack are skipped
        {"ru_RU.UTF-8", "de", Language::English},    // and a list of only those is English
        {"ru_RU.UTF-8", "de:", Language::English},
        {"C.UTF-8", ":ru", Language::Russian},
        {"C.UTF-8", "ru_UA.UTF-8:en", Language::Russian},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " LANGUAGE=" + c.list);
        EXPECT_STREQ(Name(platform::ChooseLanguage(c.locale, c.list)), Name(c.expected));
    }
}

// A GNU message catalogue (.mo) of one message, "which", translated as
// `answer`, with the header that says its text is UTF-8.
std::string MessageCatalogue(const std::string& answer) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"}, {"which", answer}};  // sorted, as gettext searches
    const uint32_t n = static_cast<uint32_t>(entries.size());
    const uint32_t originals = 28, translations = originals + 8 * n, strings = translations + 8 * n;
    std::string out, text;
    auto put = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(0x950412de);
    put(0);
    put(n);
    put(originals);
    put(translations);
    put(0);  // no hash table
    put(strings);
    std::vector<std::pair<uint32_t, uint32_t>> at[2];
    for (int side = 0; side < 2; ++side) {
        for (const auto& entry : entries) {
            const std::string& s = side == 0 ? entry.first : entry.second;
            at[side].push_back({static_cast<uint32_t>(s.size()), strings + static_cast<uint32_t>(text.size())});
            text += s;
            text.push_back('\0');
        }
    }
    for (int side = 0; side < 2; ++side)
        for (const auto& [length, offset] : at[side]) {
            put(length);
            put(offset);
        }
    return out + text;
}

// What the C library's gettext picks for the environment set now: "ru",
// "en", or "none" when it finds no catalogue and keeps the program's text.
std::string GettextChoice() {
    ++_nl_msg_cat_cntr;
    const char* answer = dgettext("project1-choice-test", "which");
    return std::string(answer) == "which" ? "none" : answer;
}

TEST(Translations, ChoosesAsGettextDoesFromTheEnvironment) {
    TempDir catalogues;
    for (const char* language : {"ru", "en"}) {
        std::filesystem::create_directories(catalogues.Path() / language / "LC_MESSAGES");
        testsupport::WriteFile(catalogues.File(std::string(language) + "/LC_MESSAGES/project1-choice-test.mo"),
                               MessageCatalogue(language));
    }
    ASSERT_TRUE(bindtextdomain("project1-choice-test", catalogues.Path().c_str()));
    {
        ScopedLocale russian("ru_RU.UTF-8"), cp1251("ru_RU.CP1251");
        ASSERT_TRUE(russian.ok() && cp1251.ok()) << "ru_RU.UTF-8 or ru_RU.CP1251 is missing (scripts/setup-deps --test "
                                                    "makes them)";
    }
    using Value = std::optional<std::string>;
    const Value unset;
    const struct {
        Value language, all, messages, lang;
        Language expected;
    } cases[] = {
        {unset, unset, unset, unset, Language::English},
        {unset, unset, unset, "ru_RU.UTF-8", Language::Russian},
        {unset, unset, unset, "ru_RU.CP1251", Language::Russian},
        {unset, "C.UTF-8", unset, "ru_RU.UTF-8", Language::English},      // LC_ALL before LANG
        {unset, "ru_RU.UTF-8", "C.UTF-8", "C.UTF-8", Language::Russian},  // and before LC_MESSAGES
        {unset, unset, "ru_RU.UTF-8", "C.UTF-8", Language::Russian},      // LC_MESSAGES before LANG
        {unset, unset, "C", "ru_RU.UTF-8", Language::English},
        {unset, "", "", "ru_RU.UTF-8", Language::Russian},  // set but empty is not set
        {"ru", unset, unset, "C.UTF-8", Language::Russian},
        {"ru", "C", unset, unset, Language::English},
        {"ru", "POSIX", unset, "ru_RU.UTF-8", Language::English},
        {"ru", unset, unset, unset, Language::English},
        {"en", unset, unset, "ru_RU.UTF-8", Language::English},
        {"en:ru", "ru_RU.UTF-8", unset, unset, Language::English},
        {"de:ru", unset, unset, "C.UTF-8", Language::Russian},
        {"de", unset, unset, "ru_RU.UTF-8", Language::English},
        {"ru_UA:en", "C.UTF-8", unset, unset, Language::Russian},
        {"", unset, unset, "ru_RU.UTF-8", Language::Russian},
        // A locale that is not installed leaves the program in C, and
        // LANGUAGE with it.
        {"ru", unset, unset, "xx_YY.UTF-8", Language::English},
        {unset, unset, "xx_YY.UTF-8", "ru_RU.UTF-8", Language::English},
    };
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* kOthers[] = {"LC_CTYPE", "LC_NUMERIC", "LC_TIME",      "LC_COLLATE",     "LC_MONETARY",      "LC_PAPER",
                             "LC_NAME",  "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};
    for (const auto& c : cases) {
        auto shown = [](const Value& v) { return v ? "\"" + *v + "\"" : std::string("unset"); };
        SCOPED_TRACE("LANGUAGE=" + shown(c.language) + " LC_ALL=" + shown(c.all) + " LC_MESSAGES=" + shown(c.messages) +
                     " LANG=" + shown(c.lang));
        std::vector<std::unique_ptr<ScopedEnv>> others;
        for (const char* name : kOthers) others.push_back(std::make_unique<ScopedEnv>(name, unset));
        ScopedEnv language("LANGUAGE", c.language), all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages),
            lang("LANG", c.lang);
        // As the program starts: in C, then the environment's locale, which
        // leaves it in C when it is not installed.
        std::setlocale(LC_ALL, "C");
        std::setlocale(LC_ALL, "");
        const Language ours = platform::UserLanguage();
        const std::string theirs = GettextChoice();
        std::setlocale(LC_ALL, before.c_str());
        EXPECT_STREQ(Name(ours), Name(c.expected));
        EXPECT_EQ(ours == Language::Russian, theirs == "ru") << "gettext chose " << theirs;
    }
}

// ------------------------------------------------------------ the texts

// `utf8` in the encoding `to`, by the C library's iconv.
std::string Iconv(const std::string& utf8, const char* to) {
    iconv_t cd = iconv_open(to, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return "(no converter to " + std::string(to) + ")";
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* at = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd, &in, &inLeft, &at, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) return "(cannot convert to " + std::string(to) + ")";
    out.resize(out.size() - outLeft);
    return out;
}

// The program's texts in force for a locale, as the program puts them in
// force: the translation found beside the built program.
class InLocale {
public:
    explicit InLocale(const char* locale) : language_("LANGUAGE", std::nullopt), locale_(locale) {
        platform::OverrideProgramFilePath(PROJECT1_PROGRAM);
        in_force_ = platform::InstallTranslations();
    }
    ~InLocale() { platform::OverrideProgramFilePath(""); }
    bool ok() const { return locale_.ok(); }
    Language InForce() const { return in_force_; }

private:
    // Last out: the texts of the locale the tests began in, once that is back.
    struct Reinstall {
        ~Reinstall() { platform::InstallTranslations(); }
    } reinstall_;
    ScopedEnv language_;
    ScopedLocale locale_;
    Language in_force_ = Language::English;
};

// What loading the list at `path` raises.
std::string ListError(const std::string& path) {
    try {
        words::LoadSyllableList(path);
    } catch (const platform::Exception& e) {
        return e.what();
    }
    return "(no error)";
}

std::string WindowListError(const std::string& path, const std::string& text) {
    platform::TStringList list;
    list.SetText(text);
    try {
        words::CheckWindowListText(list, path);
    } catch (const platform::Exception& e) {
        return e.what();
    }
    return "(no error)";
}

struct LocaleCase {
    const char* locale;
    const char* encoding;  // of its 8-bit text, for iconv
    Language language;
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.locale; }

class TextsInLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(TextsInLocale, SyllableListAndEngineMessagesAreInItsLanguageAndEncoding) {
    const LocaleCase& c = GetParam();
    InLocale in(c.locale);
    ASSERT_TRUE(in.ok()) << c.locale << " is missing (scripts/setup-deps --test makes it)";
    ASSERT_STREQ(Name(in.InForce()), Name(c.language));
    const bool russian = c.language == Language::Russian;

    TempDir work;
    const std::string empty = work.File("slogi.txt");
    testsupport::WriteFile(empty, "");
    const std::string expected = russian
                                     ? "список слогов «" + empty + "» пуст: запишите по одному слогу в каждой строке"
                                     : "the syllable list \"" + empty + "\" is empty: put one syllable on each line";
    EXPECT_EQ(ListError(empty), Iconv(expected, c.encoding));

    // The engine's descriptions are UTF-16: the same text whatever the
    // locale's 8-bit encoding.
    const std::u16string sound =
        SpeechEngine::SoundOutputMessage(SpeechEngine::PulseOutput::Failure::NoServer, "Connection refused");
    EXPECT_EQ(sound, russian ? std::u16string(u"Звуковой сервер не отвечает: Connection refused. Для речи нужен "
                                              u"звуковой сервер PulseAudio или PipeWire, который запущен в каждом "
                                              u"сеансе рабочего стола: запустите его и повторите попытку.")
                             : std::u16string(u"No sound server answered: Connection refused. Speech needs a "
                                              u"PulseAudio or PipeWire sound server, which every desktop session "
                                              u"runs: start it and try again."));
}

TEST_P(TextsInLocale, TheWindowsFixedTextStaysAndWhatFollowsIsTranslated) {
    const LocaleCase& c = GetParam();
    InLocale in(c.locale);
    ASSERT_TRUE(in.ok()) << c.locale << " is missing (scripts/setup-deps --test makes it)";
    // A line that is text in neither locale's encoding (a lone continuation
    // byte in UTF-8; 0x98, which CP1251 leaves unassigned).
    const std::string message = WindowListError("/tmp/slogi.txt", "ба\n\x98\n");
    const std::string fixed = "Cannot open file \"/tmp/slogi.txt\". ";
    ASSERT_EQ(message.substr(0, fixed.size()), fixed) << message;
    const std::string encoding = std::string(c.encoding) == "UTF-8" ? "UTF-8" : "CP1251";
    const std::string reason =
        c.language == Language::Russian
            ? "Это не текст в кодировке " + encoding + ", кодировке текущей локали: строка 2 в ней не читается."
            : "It is not " + encoding + " text, the encoding of this locale: line 2 is not.";
    EXPECT_EQ(message.substr(fixed.size(), Iconv(reason, c.encoding).size()), Iconv(reason, c.encoding)) << message;
}

INSTANTIATE_TEST_SUITE_P(Locales, TextsInLocale,
                         ::testing::Values(LocaleCase{"ru_RU.UTF-8", "UTF-8", Language::Russian},
                                           LocaleCase{"ru_RU.CP1251", "CP1251", Language::Russian},
                                           LocaleCase{"C.UTF-8", "UTF-8", Language::English}),
                         [](const auto& info) {
                             std::string name = info.param.locale;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(Translations, APathStaysByteForByteInATranslatedText) {
    InLocale in("ru_RU.UTF-8");
    ASSERT_TRUE(in.ok()) << "ru_RU.UTF-8 is missing (scripts/setup-deps --test makes it)";
    ASSERT_EQ(in.InForce(), Language::Russian);
    TempDir work;
    // Not UTF-8: a file name from a CP1251 system ("слоги").
    const std::string path = work.File("\xF1\xEB\xEE\xE3\xE8.txt");
    testsupport::WriteFile(path, "");
    EXPECT_EQ(ListError(path), "список слогов «" + path + "» пуст: запишите по одному слогу в каждой строке");
}

TEST(Translations, EnglishAgainOnceTheLocaleIsEnglish) {
    TempDir work;
    const std::string empty = work.File("slogi.txt");
    testsupport::WriteFile(empty, "");
    InLocale in("ru_RU.UTF-8");
    ASSERT_TRUE(in.ok()) << "ru_RU.UTF-8 is missing (scripts/setup-deps --test makes it)";
    ASSERT_EQ(ListError(empty).substr(0, 12), "список");
    ScopedLocale english("C.UTF-8");
    EXPECT_EQ(platform::InstallTranslations(), Language::English);
    EXPECT_EQ(ListError(empty), "the syllable list \"" + empty + "\" is empty: put one syllable on each line");
}

TEST(Translations, WithoutItsFileTheProgramSpeaksEnglish) {
    ScopedEnv language("LANGUAGE", std::nullopt);
    ScopedLocale russian("ru_RU.UTF-8");
    ASSERT_TRUE(russian.ok()) << "ru_RU.UTF-8 is missing (scripts/setup-deps --test makes it)";
    TempDir work;
    platform::OverrideProgramFilePath(work.File("Project1"));  // no translations beside it, none installed
    EXPECT_EQ(platform::InstallTranslations(), Language::English);
    EXPECT_EQ(platform::Tr("SyllableList", "standard input"), "standard input");
    platform::OverrideProgramFilePath("");
    platform::InstallTranslations();
}

TEST(Translations, FindsTheBuiltFileBesideTheProgramAndTheInstalledOneUnderThePrefix) {
    platform::OverrideProgramFilePath("/opt/p1/lib/project1/Project1");
    const std::vector<std::string> folders = platform::TranslationFolders();
    platform::OverrideProgramFilePath("");
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], "/opt/p1/lib/project1/translations");
    EXPECT_EQ(std::filesystem::path(folders[1]).lexically_normal(), "/opt/p1/share/project1/translations");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(PROJECT1_PROGRAM).parent_path() /
                                                 "translations" / "project1_ru.qm"))
        << "the build puts project1_ru.qm in translations/ beside the program";
}

// ------------------------------------------------------------ filling in

TEST(Translations, FillPutsEachValueInItsPlaceOnce) {
    const struct {
        const char* text;
        std::string first, second;
        std::string expected;
    } cases[] = {
        {"%1 of %2", "a", "b", "a of b"},
        {"%2 before %1", "a", "b", "b before a"},  // a translation may reorder
        {"%1 and %1", "x", "y", "x and x"},
        {"%1 %2", "%2", "y", "%2 y"},  // a value's own place stays as it is
        {"100% sure: %1", "yes", "", "100% sure: yes"},
        {"%0 %3 %a %", "x", "y", "%0 %3 %a %"},  // no value for them
        {"", "x", "y", ""},
        {"[%1]", std::string("a\0\xFF", 3), "", std::string("[a\0\xFF]", 5)},  // bytes, not text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::Fill(c.text, {c.first, c.second}), c.expected);
    }
    EXPECT_EQ(platform::Fill("%1 of %2 (%3)", {7, int64_t{-12345678901}, size_t{3}}), "7 of -12345678901 (3)");
    EXPECT_EQ(platform::Fill(u"«%1» — %2", {u"ба", u"ку"}), u"«ба» — ку");
}

}  // namespace
