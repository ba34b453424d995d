// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one reader of the word-list files a user gives (the syllable list, a
// lexicon, a list of words to keep out): each is read whole and taken as
// text in the locale's encoding, or as UTF-8 where it plainly is UTF-8 (it
// begins with a UTF-8 byte-order mark, or is well-formed UTF-8 beyond ASCII,
// which 8-bit text in another encoding almost never is), converted into the
// locale's encoding where every character fits. Anything else is refused
// with a message naming the file, the line and the remedy. What a line may
// hold is each list's own rule, checked by its own reader afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "platform/TextFindings.h"

namespace words {

// The list's text is no text this program can read. The message names the
// list, the line and what to do.
class EListText : public platform::Exception {
public:
    using Exception::Exception;
};

// The syllable list's text breaks one of the command line's rules.
class ESyllableListText : public EListText {
public:
    using EListText::EListText;
};

// The lexicon's text breaks the lexicon's form.
class ELexiconText : public EListText {
public:
    using EListText::EListText;
};

// Which list it is, for the words its messages name it by.
enum class ListKind { kSyllables, kLexicon, kWordList };

// A list as its messages name it.
class ListName {
public:
    // `path` as given; "-" is standard input for the syllable list only.
    ListName(ListKind kind, std::string path);

    ListKind Kind() const { return kind_; }
    const std::string& Path() const { return path_; }
    bool StandardInput() const { return standardInput_; }
    // The path, or "standard input".
    std::string Shown() const;
    // "the syllable list "F"", "the lexicon "F"": a message's subject.
    std::string Phrase() const;
    // "line N of the syllable list "F"": a message's subject.
    std::string Line(int64_t number) const;
    // A command that converts the list from one encoding into another
    // (after passing over a byte-order mark where `skipBom`).
    std::string Conversion(const std::string& from, const std::string& to, const std::string& extension,
                           bool skipBom = false) const;

private:
    ListKind kind_;
    std::string path_;
    bool standardInput_;
};

// Whether the list's SHA-256 is wanted (a recorded set names its inputs by
// it); making it costs a second pass over the bytes.
enum class ListHash { kNone, kSha256 };

struct ListFileText {
    // The text in the locale's encoding, its lines by the list's own line
    // rules (CR LF, LF or CR; a byte-order mark passed over).
    platform::TStringList lines;
    // What the walk over that text found.
    platform::TextFindings findings;
    // Of the bytes read, byte-order mark included: 64 lower-case hex digits;
    // empty unless asked for.
    std::string sha256;
};

// Reads the list to its end: a regular file no further than the size it had
// when opened (under a shared lock: a writer holding it exclusively keeps us
// out), a pipe, FIFO or terminal until its writer closes it. Raises
// platform::EFOpenError when it cannot be opened or read ("Cannot open file
// "%s". %s") or does not fit in memory, and EListText (the list's own kind
// of it) for a NUL byte or text that is neither in the locale's encoding nor
// UTF-8 that fits it. The checks are made in the walk that finds the lines.
ListFileText ReadListFile(const ListName& name, ListHash hash);

// The same checks for text already read (a file's bytes, byte-order mark
// and all).
ListFileText ListFromText(std::string text, const ListName& name);

// Every byte of the file at `path`, for a reader of a file that is no list
// of the user's (a spelling dictionary, in the encoding it names itself).
// Raises platform::EFOpenError as ReadListFile does.
std::string ReadWholeFile(const std::string& path);

// Raises the list's own kind of EListText with `message`.
[[noreturn]] void RefuseList(const ListName& name, const std::string& message);

// The 1-based line that holds text[offset], by the lists' line rules: a
// line ends at CR LF, LF or CR.
size_t LineAt(std::string_view text, size_t offset);

// Where `text` first stops being text in the locale's encoding (a sequence
// cut off at its end included); text.size() when it is text throughout.
size_t FirstByteNotInLocaleEncoding(std::string_view text);

// Whether a list read under a locale that is not UTF-8 is UTF-8 all the
// same: it begins with a byte-order mark (`marked`), or is well-formed UTF-8
// with text beyond ASCII.
bool ReadAsUtf8(bool marked, const platform::TextFindings& findings);

// UTF-8 text as the locale's 8-bit text into `out`; returns where it first
// holds a character the locale's encoding cannot (or is not UTF-8), or
// text.size() when all of it fits.
size_t Utf8ToLocale(std::string_view text, std::string* out);

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool LocaleIsUtf8();

}  // namespace words
