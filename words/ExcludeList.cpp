// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/ExcludeList.h"

#include <vector>

#include "platform/AnsiText.h"
#include "platform/Exceptions.h"
#include "platform/Translations.h"
#include "words/ListFile.h"

namespace words {

namespace {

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
    ListFileText text = ReadListFile(ListName(ListKind::kWordList, path), ListHash::kSha256);
    ExcludeList list = FromListText(text.lines.Text(), path);
    list.sha256_ = std::move(text.sha256);
    return list;
}

ExcludeList ExcludeList::FromText(std::string_view bytes, const std::string& path) {
    const ListFileText text = ListFromText(std::string(bytes), ListName(ListKind::kWordList, path));
    return FromListText(text.lines.Text(), path);
}

ExcludeList ExcludeList::FromListText(std::string_view text, const std::string& path) {
    ExcludeList list;
    long long lineNumber = 0;
    const long wordColumn = WordColumn(text.substr(0, text.find('\n')));
    std::string field;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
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
        const QString word = platform::AnsiToQString(line).trimmed();
        if (!word.isEmpty()) list.words_.insert(Key(word));
    }
    return list;
}

bool ExcludeList::Contains(std::string_view word) const {
    if (words_.isEmpty()) return false;
    // The list's words are taken without the spaces around them; so is the word.
    return words_.contains(Key(platform::AnsiToQString(word).trimmed()));
}

}  // namespace words
