// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/LexiconFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>

#include "platform/AnsiText.h"
#include "platform/Sha256.h"
#include "platform/TextConversion.h"
#include "platform/Translations.h"
#include "words/SyllableListFile.h"

namespace words {

namespace {

using platform::Fill;
using platform::Tr;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// Longer than any word of a language (German compounds stay under 80), and
// short enough that a distance search never walks deep: a file with no line
// breaks would otherwise be one "word" the search has to reach through.
constexpr size_t kLongestWord = 100;

bool LocaleIsUtf8() { return platform::EncodingKey(platform::AnsiCodeSet()) == "UTF8"; }

[[noreturn]] void Refuse(const std::string& message) { throw ELexiconText(message); }

std::string ReadAll(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) platform::ThrowFileOpenError(path, errno);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        platform::ThrowFileOpenError(path, EISDIR);
    }
    std::string text;
    char piece[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            platform::ThrowFileOpenError(path, error);
        }
        if (got == 0) break;
        text.append(piece, static_cast<size_t>(got));
    }
    ::close(fd);
    return text;
}

// A path as a shell reads it back, in single quotes.
std::string ShellQuoted(const std::string& path) {
    std::string quoted = "'";
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The 1-based line that holds text[offset]; lines end at LF (a CR before
// it belongs to the line break).
size_t LineAt(std::string_view text, size_t offset) {
    size_t line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
    return line;
}

std::string LineOf(size_t line, const std::string& path) {
    //: %1 a line number, %2 the lexicon's path.
    return Fill(Tr("Lexicon", "line %1 of the lexicon \"%2\""), {line, path});
}

// Russian UTF-8 is nearly all letters of CP1251 too, so under such a locale
// a UTF-8 lexicon would pass the encoding check and be read as other words,
// and every figure measured against it would be wrong. Text in an 8-bit
// encoding is practically never well-formed UTF-8 beyond ASCII.
void RefuseUtf8UnderAnotherLocale(std::string_view text, const std::string& path) {
    if (LocaleIsUtf8() || !platform::IsWellFormedUtf8(text)) return;
    if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) return;
    const std::string encoding = platform::AnsiCodeSet();
    //: %1 the lexicon, %2 the locale's encoding, %3 a command.
    Refuse(
        Fill(Tr("Lexicon",
                "The lexicon \"%1\" is UTF-8 text, not %2, the encoding of this locale: run the program under a "
                "UTF-8 locale, or convert it with: %3"),
             {path, encoding,
              "iconv -f UTF-8 -t " + encoding + " " + ShellQuoted(path) + " > " + ShellQuoted(path + ".converted")}));
}

void CheckText(std::string_view text, const std::string& path) {
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        Refuse(Fill(Tr("Lexicon",
                       "The lexicon \"%1\" is not a text file: line %2 holds a NUL byte; give a list of one word a "
                       "line, as plain text"),
                    {path, LineAt(text, nul)}));
    RefuseUtf8UnderAnotherLocale(text, path);
    const size_t bad = FirstByteNotInLocaleEncoding(text);
    if (bad == text.size()) return;
    const std::string encoding = platform::AnsiCodeSet();
    //: %1 the lexicon, %2 the locale's encoding (UTF-8, CP1251), %3 a line number, %4 a command.
    const std::string remedy =
        LocaleIsUtf8() ? Tr("Lexicon",
                            "The lexicon \"%1\" is not %2 text, the encoding of this locale: line %3 is not. If it is "
                            "in Windows Cyrillic (CP1251), convert it with: %4")
                       : Tr("Lexicon",
                            "The lexicon \"%1\" is not %2 text, the encoding of this locale: line %3 is not. Convert "
                            "it into %2 with: %4");
    const std::string from = LocaleIsUtf8() ? "CP1251" : (platform::IsWellFormedUtf8(text) ? "UTF-8" : "ITS-ENCODING");
    const std::string command =
        "iconv -f " + from + " -t " + encoding + " " + ShellQuoted(path) + " > " + ShellQuoted(path + ".converted");
    Refuse(Fill(remedy, {path, encoding, LineAt(text, bad), command}));
}

// "12", "0.35", ".5", "1.5e-05": a frequency per million as corpora list
// them; no sign, no "inf" or "nan", no hexadecimal.
bool ParseFrequency(std::string_view text, double* value) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || !(isDigit(text.front()) || (text.front() == '.' && text.size() > 1 && isDigit(text[1]))))
        return false;
    for (char c : text)
        if (!isDigit(c) && c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size();
}

struct ParsedLines {
    std::vector<std::string> words;
    std::vector<size_t> lines;  // each word's line
    std::vector<double> frequencies;
    size_t firstWithFrequency = 0, firstWithout = 0;  // 1-based; 0 for none
};

void ParseLine(std::string_view line, size_t number, const std::string& path, ParsedLines* parsed) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty())
        Refuse(
            Fill(Tr("Lexicon", "%1 is empty: put one word on each line, with no empty lines"), {LineOf(number, path)}));
    const size_t tab = line.find('\t');
    const std::string_view word = line.substr(0, tab);
    if (word.find(' ') != std::string_view::npos || word.empty())
        Refuse(Fill(Tr("Lexicon",
                       "%1 holds a blank or begins with a tab: put one word on each line, then, if you give "
                       "frequencies, a tab and the word's frequency per million"),
                    {LineOf(number, path)}));
    if (tab == std::string_view::npos) {
        if (!parsed->firstWithout) parsed->firstWithout = number;
    } else {
        const std::string_view written = line.substr(tab + 1);
        double frequency = 0;
        if (!ParseFrequency(written, &frequency))
            Refuse(Fill(Tr("Lexicon",
                           "%1: the frequency \"%2\" is not a number; write each word's frequency per million "
                           "after a tab as a decimal number with a point, such as 12 or 0.35"),
                        {LineOf(number, path), written}));
        if (!parsed->firstWithFrequency) parsed->firstWithFrequency = number;
        parsed->frequencies.push_back(frequency);
    }
    parsed->words.emplace_back(word);
    parsed->lines.push_back(number);
}

ParsedLines ParseLines(std::string_view text, const std::string& path) {
    ParsedLines parsed;
    size_t at = 0, number = 1;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        ParseLine(text.substr(at, end - at), number++, path, &parsed);
        at = end + 1;
    }
    if (parsed.words.empty())
        Refuse(Fill(Tr("Lexicon", "The lexicon \"%1\" is empty: put one word on each line"), {path}));
    if (parsed.firstWithFrequency && parsed.firstWithout)
        //: %1 the line with no frequency, %2 a line number.
        Refuse(Fill(Tr("Lexicon",
                       "%1 gives no frequency, but line %2 gives one: give every word a frequency after a tab, or "
                       "none"),
                    {LineOf(parsed.firstWithout, path), parsed.firstWithFrequency}));
    return parsed;
}

}  // namespace

Lexicon LoadLexiconFile(const std::string& path) {
    const std::string bytes = ReadAll(path);
    std::string_view text = bytes;
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        if (!LocaleIsUtf8())
            Refuse(Fill(Tr("Lexicon",
                           "The lexicon \"%1\" is UTF-8 text (it begins with a UTF-8 byte-order mark), not %2, the "
                           "encoding of this locale: run the program under a UTF-8 locale, or convert it with iconv"),
                        {path, platform::AnsiCodeSet()}));
        text.remove_prefix(kUtf8Bom.size());
    }
    CheckText(text, path);
    ParsedLines parsed = ParseLines(text, path);
    EntryList letters;
    for (size_t i = 0; i < parsed.words.size(); ++i) {
        const std::u32string word = LexiconLetters(parsed.words[i]);
        if (word.size() > kLongestWord)
            //: %1 the line, %2 and %3 counts of letters.
            Refuse(Fill(Tr("Lexicon",
                           "%1 holds a word of %2 letters, more than the %3 a lexicon's word may have: put one word "
                           "on each line"),
                        {LineOf(parsed.lines[i], path), word.size(), kLongestWord}));
        letters.Append(word);
    }
    return Lexicon::FromWords(std::move(letters), parsed.frequencies,
                              LexiconSource{path, platform::Sha256Hex(bytes), "", ""});
}

}  // namespace words
