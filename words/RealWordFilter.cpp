// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/RealWordFilter.h"

#include <fcntl.h>
#include <hunspell.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include <QString>

#include "platform/AnsiText.h"
#include "platform/Exceptions.h"
#include "platform/TextConversion.h"
#include "platform/Translations.h"

namespace words {

namespace {

// Where Debian's dictionary packages put their files: hunspell-* in the
// first; some older myspell-* packages in the others.
const char* const kDebianDirs[] = {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool AllOf(std::string_view text, bool (*test)(char)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A language tag as espeak-ng and locales write them: "ru", "en-gb-x-rp",
// "pt-BR", "ru_RU", "de_DE_frami". The language is its first part (two or
// three letters, lower case); the region the first two-letter part after it,
// upper case. A script ("sr-Latn") is passed over; a numeric region
// ("en-029") and anything after "x" (private use) name no region a
// dictionary has.
struct LanguageTag {
    std::string language;
    std::string region;
};

LanguageTag ParseTag(std::string_view tag) {
    LanguageTag out;
    std::vector<std::string> parts;
    std::string part;
    for (char c : tag) {
        if (c == '-' || c == '_') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    if (parts[0].size() < 2 || parts[0].size() > 3 || !AllOf(parts[0], IsAsciiLetter)) return out;
    out.language = Lower(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (Lower(p) == "x") break;
        if (p.size() == 4 && AllOf(p, IsAsciiLetter)) continue;  // a script
        if (p.size() == 2 && AllOf(p, IsAsciiLetter)) out.region = Upper(p);
        break;
    }
    return out;
}

// The region a language's main dictionary is named after where it is not
// the language's own letters (ru_RU, de_DE, fr_FR need no entry).
std::string HomeRegion(const std::string& language) {
    static const std::pair<const char*, const char*> kHomes[] = {
        {"en", "US"}, {"uk", "UA"}, {"cs", "CZ"}, {"da", "DK"}, {"el", "GR"}, {"he", "IL"}, {"sv", "SE"},
        {"ca", "ES"}, {"sr", "RS"}, {"sl", "SI"}, {"et", "EE"}, {"ko", "KR"}, {"vi", "VN"}, {"hi", "IN"},
        {"nb", "NO"}, {"nn", "NO"}, {"be", "BY"}, {"kk", "KZ"}, {"ga", "IE"}, {"sq", "AL"}, {"fa", "IR"},
        {"ar", "SA"}, {"bn", "BD"}, {"ne", "NP"}, {"sw", "TZ"}, {"uz", "UZ"}, {"ka", "GE"}, {"hy", "AM"}};
    for (const auto& [lang, region] : kHomes)
        if (language == lang) return region;
    return Upper(language);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The dictionary `name` in one of the folders, the first folder first.
bool FindNamed(const std::string& name, const std::vector<std::string>& dirs, SpellingDictionaryFiles* out) {
    for (const std::string& dir : dirs) {
        std::string base = dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
        if (IsRegularFile(base + ".dic") && IsRegularFile(base + ".aff")) {
            *out = {name, base + ".aff", base + ".dic"};
            return true;
        }
    }
    return false;
}

// Any dictionary whose name begins with `prefix`: in each folder in turn,
// the first by name.
bool FindPrefixed(const std::string& prefix, const std::vector<std::string>& dirs, SpellingDictionaryFiles* out) {
    for (const std::string& dir : dirs) {
        std::vector<std::string> names;
        std::error_code error;
        for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
            std::string file = it->path().filename().string();
            if (file.size() > prefix.size() + 4 && file.compare(0, prefix.size(), prefix) == 0 && EndsWith(file, ".dic"))
                names.push_back(file.substr(0, file.size() - 4));
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            if (FindNamed(name, {dir}, out)) return true;
    }
    return false;
}

std::string Folders(const std::vector<std::string>& dirs) {
    std::string out;
    for (const std::string& dir : dirs) out += (out.empty() ? "" : ", ") + dir;
    return out.empty() ? platform::Tr("Words", "no folders") : out;
}

// No dictionary was found for a language (`byLanguage`) or by the name
// `asked`; `language` gives the package to name.
[[noreturn]] void ThrowMissing(bool byLanguage, std::string_view asked, std::string_view language,
                               const std::vector<std::string>& dirs) {
    throw ENoSpellingDictionary(byLanguage, std::string(asked), Folders(dirs), SpellingDictionaryPackageFor(language));
}

// Hunspell's names for the encodings a dictionary's SET line may give, where
// iconv knows them by another.
std::string IconvEncoding(const std::string& hunspellName) {
    const std::string lower = Lower(hunspellName);
    if (lower == "microsoft-cp1251") return "CP1251";
    if (lower == "tis620-2533") return "TIS-620";
    return hunspellName.empty() ? "ISO8859-1" : hunspellName;  // Hunspell's default
}


// Notes, for the thread converting, that a character was lost on the way:
// a word with one is in no dictionary of that encoding.
thread_local bool tLost = false;
size_t SkipNotingLoss(const char* at, size_t left, bool cutOff) {
    tLost = true;
    return platform::SkipByte(at, left, cutOff);
}

size_t SkipUnitNotingLoss(const char16_t*, size_t left, bool cutOff) {
    tLost = true;
    return cutOff ? left : 1;
}

void CheckReadable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) platform::ThrowFileOpenError(path, errno);
    struct stat st {};
    const bool isDir = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    if (isDir) platform::ThrowFileOpenError(path, EISDIR);
}

// A .dic file begins with the count of its entries. Hunspell takes any other
// file too and then accepts no word at all, which would let every real word
// through unseen; so a file that does not begin so is refused.
void CheckDicFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) platform::ThrowFileOpenError(path, errno);
    char head[64];
    ssize_t got = ::read(fd, head, sizeof head);
    const int error = errno;
    ::close(fd);
    if (got < 0) platform::ThrowFileOpenError(path, error);
    std::string_view text(head, static_cast<size_t>(got));
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (text.empty() || !IsAsciiDigit(text.front()))
        throw platform::Exception(platform::Fill(
            platform::Tr("Words",
                         "The file \"%1\" is not a Hunspell dictionary: its first line is not the count of its words"),
            {path}));
}

}  // namespace

ENoSpellingDictionary::ENoSpellingDictionary(bool byLanguage, std::string asked, std::string folders,
                                             std::string package)
    : Exception("No spelling dictionary \"" + asked + "\" is installed (looked in " + folders + ")"),
      byLanguage_(byLanguage),
      asked_(std::move(asked)),
      folders_(std::move(folders)),
      package_(std::move(package)) {}

std::vector<std::string> SpellingDictionaryDirs() {
    std::vector<std::string> dirs;
    if (const char* dicpath = std::getenv("DICPATH")) {
        std::string_view rest = dicpath;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            std::string_view dir = rest.substr(0, colon);
            if (!dir.empty()) dirs.emplace_back(dir);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* dir : kDebianDirs) dirs.emplace_back(dir);
    return dirs;
}

std::string SpellingDictionaryPackageFor(std::string_view language) {
    const LanguageTag tag = ParseTag(language);
    if (tag.language.empty()) return {};
    const std::string& lang = tag.language;
    const std::string region = Lower(tag.region);
    // Languages Debian has one dictionary package a region for, and which
    // region's to name when the tag gives none or one without a package.
    static const struct {
        const char* language;
        const char* regions[6];
    } kRegional[] = {{"en", {"us", "gb", "au", "ca", "za", nullptr}},
                     {"de", {"de", "at", "ch", nullptr}},
                     {"pt", {"pt", "br", nullptr}}};
    for (const auto& entry : kRegional) {
        if (lang != entry.language) continue;
        std::string chosen = entry.regions[0];
        for (const char* const* r = entry.regions; *r; ++r)
            if (region == *r) chosen = *r;
        return "hunspell-" + lang + "-" + chosen;
    }
    // Languages whose only dictionary package is a myspell-* one.
    static const char* const kMyspellOnly[] = {"eo", "et", "fa", "fo", "ga", "gv", "hy", "sq", "tl"};
    for (const char* only : kMyspellOnly)
        if (lang == only) return "myspell-" + lang;
    if (lang == "nb" || lang == "nn") return "hunspell-no";
    return "hunspell-" + lang;
}

SpellingDictionaryFiles FindSpellingDictionaryForLanguage(std::string_view language, const std::vector<std::string>& dirs) {
    const LanguageTag tag = ParseTag(language);
    SpellingDictionaryFiles found;
    if (!tag.language.empty()) {
        if (!tag.region.empty() && FindNamed(tag.language + "_" + tag.region, dirs, &found)) return found;
        if (FindNamed(tag.language, dirs, &found)) return found;
        if (FindNamed(tag.language + "_" + HomeRegion(tag.language), dirs, &found)) return found;
        if (FindPrefixed(tag.language + "_", dirs, &found)) return found;
    }
    ThrowMissing(true, language, language, dirs);
}

SpellingDictionaryFiles FindSpellingDictionary(std::string_view nameOrPath, const std::vector<std::string>& dirs) {
    const std::string name(nameOrPath);
    if (name.empty()) throw platform::Exception(platform::Tr("Words", "The dictionary name is empty"));
    if (name.find('/') != std::string::npos || EndsWith(name, ".dic") || EndsWith(name, ".aff")) {
        const std::string base = EndsWith(name, ".dic") || EndsWith(name, ".aff") ? name.substr(0, name.size() - 4) : name;
        SpellingDictionaryFiles files{base, base + ".aff", base + ".dic"};
        // "ru_RU.dic" with no such file here: the installed one of that name.
        SpellingDictionaryFiles installed;
        if (name.find('/') == std::string::npos && !IsRegularFile(files.dicPath) && FindNamed(base, dirs, &installed))
            return installed;
        CheckReadable(files.dicPath);
        CheckReadable(files.affPath);
        return files;
    }
    SpellingDictionaryFiles found;
    if (FindNamed(name, dirs, &found)) return found;
    const LanguageTag tag = ParseTag(name);
    if (name.find('_') == std::string::npos) {
        // "ru", "en-us": a language, as voices name theirs.
        if (!tag.language.empty()) return FindSpellingDictionaryForLanguage(name, dirs);
    } else if (!tag.language.empty() && !tag.region.empty()) {
        // "ru_ru" for "ru_RU"
        if (FindNamed(tag.language + "_" + tag.region, dirs, &found)) return found;
    }
    ThrowMissing(false, name, name, dirs);
}

RealWordFilter::RealWordFilter(const SpellingDictionaryFiles& files) : files_(files) {
    CheckReadable(files_.affPath);
    CheckDicFile(files_.dicPath);
    hunspell_.reset(Hunspell_create(files_.affPath.c_str(), files_.dicPath.c_str()));
    const char* dictionaryEncoding = Hunspell_get_dic_encoding(hunspell_.get());
    encoding_ = IconvEncoding(dictionaryEncoding ? dictionaryEncoding : "");
    std::string probe;
    if (!platform::ConvertText<char, char>("a", "UTF-8", encoding_, &platform::SkipByte, '?', &probe))
        throw platform::Exception(platform::Fill(platform::Tr("Words",
                                                              "The spelling dictionary \"%1\" is in the encoding %2, "
                                                              "which this system cannot convert words to"),
                                                 {files_.dicPath, encoding_}));
}

RealWordFilter::~RealWordFilter() = default;

void RealWordFilter::HunspellDestroy::operator()(Hunhandle* handle) const { Hunspell_destroy(handle); }

bool RealWordFilter::IsRealWord(std::string_view word) {
    if (word.empty()) return false;
    const std::string locale = platform::AnsiCodeSet();
    const bool utf8Locale = platform::EncodingKey(locale) == "UTF8";
    if (utf8Locale && !platform::IsWellFormedUtf8(word)) return false;  // no word of any dictionary
    if (platform::EncodingKey(locale) == platform::EncodingKey(encoding_)) {
        // Hunspell reads UTF-8 as it stands.
        converted_.assign(word);
    } else {
        tLost = false;
        if (!platform::ConvertText<char, char>(word, locale, encoding_, &SkipNotingLoss, '?', &converted_))
            throw platform::Exception(platform::Fill(
                platform::Tr("Words",
                             "Words in the encoding %1 cannot be converted to %2, the encoding of the spelling "
                             "dictionary \"%3\""),
                {locale, encoding_, files_.dicPath}));
        if (tLost) return false;
    }
    if (Hunspell_spell(hunspell_.get(), converted_.c_str())) return true;

    // Hunspell takes a word in capitals or capitalised as the same word in
    // lower case, but not the other way round: a made word is in lower case
    // (as the list is), and a name the dictionary has only capitalised
    // (Кирове, Корее) or an abbreviation it has only in capitals is still a
    // word a reader knows. So those two forms are asked too, with the
    // letter cases of Qt's Unicode tables, which know Cyrillic as well as Latin.
    const QString text = utf8Locale ? QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()))
                                    : platform::AnsiToQString(word);
    const QString capitals = text.toUpper();
    const qsizetype first = text.size() > 1 && text[0].isHighSurrogate() ? 2 : 1;  // one letter
    const QString capitalised = text.left(first).toUpper() + text.mid(first).toLower();
    for (const QString* form : {&capitalised, &capitals}) {
        if (*form == text || (form == &capitals && capitals == capitalised)) continue;
        if (ToDictionaryEncoding(*form) && Hunspell_spell(hunspell_.get(), converted_.c_str())) return true;
    }
    return false;
}

bool RealWordFilter::ToDictionaryEncoding(const QString& form) {
    if (platform::EncodingKey(encoding_) == "UTF8") {
        const QByteArray utf8 = form.toUtf8();
        converted_.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
        return true;
    }
    tLost = false;
    const std::u16string_view units(reinterpret_cast<const char16_t*>(form.utf16()), static_cast<size_t>(form.size()));
    if (!platform::ConvertText<char, char16_t>(units, platform::NativeUtf16(), encoding_, &SkipUnitNotingLoss, '?',
                                               &converted_))
        return false;
    return !tLost;
}

}  // namespace words
