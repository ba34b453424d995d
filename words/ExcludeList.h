// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Words a user keeps out of a set: a plain list, one word a line, or a
// set's words.tsv, read as every list is (words/ListFile), compared without regard to letter case (Cyrillic
// as well as Latin).
#pragma once

#include <QSet>
#include <QString>
#include <string>
#include <string_view>

namespace words {

class ExcludeList {
public:
    ExcludeList() = default;

    // Reads the list at `path` (8-bit, as the user gave it) as ReadListFile
    // reads every list: text in the locale's encoding, or UTF-8 converted
    // into it where every character fits; EListText names the line that is
    // neither (a word the locale's encoding cannot hold is no word the
    // program can ever make), and a file that cannot be opened or read
    // raises platform::EFOpenError ("Cannot open file ..."). Each line is one
    // word; spaces around it, a CR before the line end and a byte-order mark
    // at the start are not part of it, and empty lines are passed over. A
    // list whose first line holds tabs and
    // names a column "word" is a table such as a set's words.tsv: the words
    // are that column's, from the second line on, a field in double quotes
    // taken with its doubled quotes as one. A tab anywhere in a plain list is
    // refused, naming its line: such a list is a table with no "word" column,
    // and taking its lines as words would keep out nothing.
    static ExcludeList Load(const std::string& path);

    // The same from a file's bytes already read; `path` only names it in
    // errors.
    static ExcludeList FromText(std::string_view bytes, const std::string& path);

    // True when the word (8-bit text in the locale's encoding, like every
    // word the program makes) is on the list in any letter case.
    bool Contains(std::string_view word) const;

    qsizetype Size() const { return words_.size(); }
    // The SHA-256 of the bytes Load read (hex); empty for one made FromText.
    const std::string& Sha256() const { return sha256_; }

private:
    // The words of the list's text, in the locale's encoding.
    static ExcludeList FromListText(std::string_view text, const std::string& path);

    // Case-folded and in the composed form, so "ЁЖ", "ёж" and "е\u0308ж" are
    // one word.
    static QString Key(const QString& word);

    std::string sha256_;

    QSet<QString> words_;
};

}  // namespace words
