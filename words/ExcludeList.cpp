// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/ExcludeList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringDecoder>
#include <cerrno>
#include <new>
#include <vector>

#include "platform/AnsiText.h"
#include "platform/Exceptions.h"
#include "platform/Sha256.h"
#include "platform/TextConversion.h"
#include "platform/Translations.h"

namespace words {

namespace {

std::string TooLarge(const std::string& path) {
    return platform::Fill(platform::Tr("Words", "The word list \"%1\" is too large for memory"), {path});
}

// The whole file, read to its end: the list is a user's file, and a FIFO or
// a file still growing is read as far as it goes.
std::string ReadAll(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) platform::ThrowFileOpenError(path, errno);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        platform::ThrowFileOpenError(path, EISDIR);
    }
    std::string data;
    try {
        if (S_ISREG(st.st_mode) && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                const int error = errno;
                ::close(fd);
                platform::ThrowFileOpenError(path, error);
            }
            if (got == 0) break;
            data.append(buffer, static_cast<size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        ::close(fd);
        throw platform::Exception(TooLarge(path));
    }
    ::close(fd);
    return data;
}

// Notes that the conversion met a character the target cannot hold.
thread_local bool tDoesNotFit = false;
size_t SkipNotingMisfit(const char* at, size_t left, bool cutOff) {
    tDoesNotFit = true;
    return platform::SkipByte(at, left, cutOff);
}

// Whether a word of the list (UTF-8) can be written in the locale's 8-bit
// encoding at all: one that cannot is no word the program can make, and a
// list that keeps it out keeps out nothing.
bool FitsLocaleEncoding(std::string_view utf8, const std::string& encoding) {
    if (platform::EncodingKey(encoding) == "UTF8") return true;
    tDoesNotFit = false;
    std::string converted;
    if (!platform::ConvertText(utf8, "UTF-8", encoding, &SkipNotingMisfit, '?', &converted)) return true;
    return !tDoesNotFit;
}

// A set's own words.tsv is a list too: its first line names its columns,
// tab-separated, and one of them is "word". A plain list has no tab at all.
constexpr std::string_view kWordColumn = "word";

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

// The column that holds the words, or -1 when the header names none.
long WordColumn(std::string_view header) {
    if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
    const std::vector<std::string_view> names = SplitTabs(header);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == kWordColumn) return static_cast<long>(i);
    return -1;
}

// A field as words.tsv writes it: one holding a double quote is quoted, its
// quotes doubled (so R and Python's csv read it back whole).
std::string Unquoted(std::string_view field) {
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') return std::string(field);
    field = field.substr(1, field.size() - 2);
    std::string word;
    for (size_t i = 0; i < field.size(); ++i) {
        word += field[i];
        if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
    }
    return word;
}

[[noreturn]] void ThrowTabLine(const std::string& path, long long lineNumber) {
    throw platform::Exception(platform::Fill(
        //: %1 the list, %2 a line number. "word" is the column's name in words.tsv: keep it as it is.
        platform::Tr("Words",
                     "The word list \"%1\" has a tab on line %2: a plain list holds one word a line, and a table "
                     "of words (a set's words.tsv) starts with a header naming a column \"word\""),
        {path, lineNumber}));
}

[[noreturn]] void ThrowShortRow(const std::string& path, long long lineNumber) {
    throw platform::Exception(platform::Fill(
        //: %1 the list (a set's words.tsv), %2 a line number. "word" is the column's name: keep it as it is.
        platform::Tr("Words", "The word list \"%1\" has no \"word\" column on line %2"), {path, lineNumber}));
}

}  // namespace

QString ExcludeList::Key(const QString& word) { return word.normalized(QString::NormalizationForm_C).toCaseFolded(); }

ExcludeList ExcludeList::Load(const std::string& path) {
    const std::string text = ReadAll(path);
    ExcludeList list = FromText(text, path);
    list.sha256_ = platform::Sha256Hex(text);
    return list;
}

ExcludeList ExcludeList::FromText(std::string_view utf8, const std::string& path) {
    ExcludeList list;
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    long long lineNumber = 0;
    const std::string encoding = platform::AnsiCodeSet();
    const long wordColumn = WordColumn(utf8.substr(0, utf8.find('\n')));
    std::string field;
    try {
        while (!utf8.empty()) {
            ++lineNumber;
            const size_t end = utf8.find('\n');
            std::string_view line = utf8.substr(0, end);
            utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
            if (wordColumn >= 0) {
                if (lineNumber == 1) continue;  // the header
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
                if (line.empty()) continue;
                const std::vector<std::string_view> fields = SplitTabs(line);
                if (fields.size() <= static_cast<size_t>(wordColumn)) ThrowShortRow(path, lineNumber);
                field = Unquoted(fields[static_cast<size_t>(wordColumn)]);
                line = field;
            } else if (line.find('\t') != std::string_view::npos) {
                ThrowTabLine(path, lineNumber);
            }
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            QString word = decoder.decode(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
            if (decoder.hasError())
                throw platform::Exception(
                    platform::Fill(platform::Tr("Words", "The word list \"%1\" is not UTF-8 text: line %2 is not"),
                                   {path, lineNumber}));
            if (!FitsLocaleEncoding(line, encoding))
                throw platform::Exception(platform::Fill(
                    //: %1 the list, %2 a line number, %3 the locale's encoding (CP1251).
                    platform::Tr("Words",
                                 "The word list \"%1\" is UTF-8 text, but line %2 holds a letter that %3, the "
                                 "encoding of this locale, has no place for: run the program under a UTF-8 locale, or "
                                 "take the word out"),
                    {path, lineNumber, encoding}));
            word = word.trimmed();
            if (!word.isEmpty()) list.words_.insert(Key(word));
        }
    } catch (const std::bad_alloc&) {
        throw platform::Exception(TooLarge(path));
    }
    return list;
}

bool ExcludeList::Contains(std::string_view word) const {
    if (words_.isEmpty()) return false;
    // The list's words are taken without the spaces around them; so is the word.
    return words_.contains(Key(platform::AnsiToQString(word).trimmed()));
}

}  // namespace words
