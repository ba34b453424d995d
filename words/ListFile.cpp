// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/ListFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <stdexcept>

#include "platform/AnsiText.h"
#include "platform/Sha256.h"
#include "platform/TextConversion.h"
#include "platform/Translations.h"

namespace words {

namespace {

using platform::Fill;
using platform::Tr;

// A piece a read: large enough that the reads cost little, small enough that
// the hash follows the read closely.
constexpr size_t kReadPieceBytes = 1024 * 1024;

// Notes where the conversion first met input that is not text.
thread_local const char* tFirstBad = nullptr;
size_t SkipNotingFirst(const char* at, size_t left, bool cutOff) {
    if (!tFirstBad) tFirstBad = at;
    return platform::SkipByte(at, left, cutOff);
}

// A path as a shell reads it back: bare when it holds nothing a shell would
// take apart, else in single quotes.
std::string ShellWord(const std::string& path) {
    bool bare = !path.empty();
    for (char c : path) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                          c == '.' || c == '_' || c == '-' || c == '+' || c == ',' ||
                          static_cast<unsigned char>(c) >= 0x80;
        bare = bare && safe;
    }
    if (bare) return path;
    std::string quoted = "'";
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// ".cp1251" for "CP1251": the name of a converted copy.
std::string Extension(const std::string& encoding) {
    std::string out = ".";
    for (char c : platform::EncodingKey(encoding)) out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// The text does not fit in memory: refused as the list's own reader refuses
// a file too large, naming it.
[[noreturn]] void ThrowTooLarge(const ListName& name, size_t bytes, bool whole) {
    std::string message;
    if (name.Kind() == ListKind::kSyllables)
        message = whole ? Tr("SyllableList",
                             "Not enough memory to read %1 (%2 bytes). Use a shorter syllable list, or close other "
                             "programs and run it again.")
                        : Tr("SyllableList",
                             "Not enough memory to read %1 (more than %2 bytes). Use a shorter syllable list, or "
                             "close other programs and run it again.");
    else
        message = whole ? Tr("Words", "Not enough memory to read %1 (%2 bytes). Close other programs and run it again.")
                        : Tr("Words",
                             "Not enough memory to read %1 (more than %2 bytes). Close other programs and run it "
                             "again.");
    throw platform::EFOpenError(Fill(message, {name.Phrase(), bytes}));
}

// Closes the descriptor (and with it the shared lock) on every way out;
// standard input is left open.
class Descriptor {
public:
    Descriptor(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~Descriptor() {
        if (owned_ && fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
    bool owned_;
};

// The bytes read, and their SHA-256 when wanted: made already, or still
// being made on a thread of its own (which reads the bytes where they are,
// wherever the buffer is handed on, until it is finished).
struct ReadBytes {
    platform::ListBytes bytes;
    size_t size = 0;
    std::string sha256;
    std::unique_ptr<platform::Sha256AsRead> hash;

    std::string_view View() const { return std::string_view(bytes.Data(), size); }
    std::string Sha256() { return hash ? hash->Finish(size) : sha256; }
};

// Reads from `fd` into out->bytes from out->size on, to its end or until
// `limit` bytes are in, growing the room as it goes unless `fixed`, and
// telling `hash` of each piece. Returns 0 or an errno value.
int ReadInto(int fd, size_t limit, bool fixed, ReadBytes* out, platform::Sha256AsRead* hash) {
    while (out->size < limit) {
        if (!fixed && out->bytes.Room() - out->size < kReadPieceBytes)
            out->bytes.Reserve(std::max(out->bytes.Room() * 2, out->size + kReadPieceBytes), out->size);
        const size_t want = std::min(limit - out->size, fixed ? kReadPieceBytes : out->bytes.Room() - out->size);
        const ssize_t n = ::read(fd, out->bytes.Data() + out->size, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;  // its end (or a file that shrank meanwhile)
        out->size += static_cast<size_t>(n);
        if (hash) hash->Arrived(out->size);
    }
    return 0;
}

// All of the text: a regular file no further than `size` (its size when
// opened, so a file being appended to is not followed), anything else to its
// end. Returns 0 or an errno value. The room is not zero-filled first, and a
// regular file's room is made once, so that it is hashed while it is read
// (and walked, out->hash being finished after the walk).
int ReadAll(int fd, bool regular, size_t size, ListHash hash, const ListName& name, ReadBytes* out) {
    try {
        if (!regular) {
            if (const int error = ReadInto(fd, SIZE_MAX, false, out, nullptr)) return error;
            if (hash == ListHash::kSha256) out->sha256 = platform::Sha256Hex(out->View());
            return 0;
        }
        out->bytes.Reserve(size, 0);
        if (hash == ListHash::kSha256) out->hash = std::make_unique<platform::Sha256AsRead>(out->bytes.Data());
        if (const int error = ReadInto(fd, size, true, out, out->hash.get())) return error;
    } catch (const std::bad_alloc&) {
        ThrowTooLarge(name, regular ? size : out->size, regular);
    } catch (const std::length_error&) {
        ThrowTooLarge(name, regular ? size : out->size, regular);
    }
    return 0;
}

// Opens and reads the whole of the list's file (or standard input).
ReadBytes ReadListBytes(const ListName& name, ListHash hash) {
    int fd = 0;
    if (!name.StandardInput()) {
        // A FIFO waits here for its writer, as any reader of one does.
        fd = ::open(name.Path().c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) platform::ThrowFileOpenError(name.Path(), errno);
    }
    Descriptor descriptor(fd, !name.StandardInput());
    struct stat info {};
    if (::fstat(fd, &info) != 0) platform::ThrowFileOpenError(name.Shown(), errno);
    if (S_ISDIR(info.st_mode)) platform::ThrowFileOpenError(name.Shown(), EISDIR);
    const bool regular = S_ISREG(info.st_mode);
    // Readers share a file; a writer holding it exclusively keeps us out.
    if (regular && ::flock(fd, LOCK_SH | LOCK_NB) != 0) platform::ThrowFileOpenError(name.Shown(), errno);
    ReadBytes read;
    if (const int error = ReadAll(fd, regular, static_cast<size_t>(info.st_size), hash, name, &read))
        platform::ThrowFileOpenError(name.Shown(), error);
    return read;
}

// The text is not in the locale's encoding from text[bad] on: the message
// names the line and the remedy for what the text most likely is.
[[noreturn]] void RefuseEncoding(std::string_view text, size_t bad, bool isUtf8, const ListName& name) {
    const std::string encoding = platform::AnsiCodeSet();
    //: %1 the list, %2 the locale's encoding (UTF-8, CP1251), %3 a line number.
    std::string message = Fill(Tr("SyllableList", "%1 is not %2 text, the encoding of this locale: line %3 is not."),
                               {name.Phrase(), encoding, LineAt(text, bad)});
    message += ' ';
    if (LocaleIsUtf8()) {
        // The shipped list is Russian, and a Russian list that is not UTF-8
        // is most likely in the Windows encoding.
        message += Fill(Tr("SyllableList", "If it is in Windows Cyrillic (CP1251), convert it with: %1"),
                        {name.Conversion("CP1251", "UTF-8", ".utf8")});
    } else if (isUtf8) {
        message += Fill(Tr("SyllableList", "It is UTF-8: run the program under a UTF-8 locale, or convert it with: %1"),
                        {name.Conversion("UTF-8", encoding, Extension(encoding))});
    } else {
        //: %1 the locale's encoding, %2 a command; ITS-ENCODING in it stands for the list's own encoding.
        message += Fill(Tr("SyllableList", "Convert it into %1 with: %2"),
                        {encoding, name.Conversion("ITS-ENCODING", encoding, Extension(encoding))});
    }
    RefuseList(name, message);
}

// A list that begins with a UTF-8 byte-order mark holds a character that the
// locale's encoding cannot (or is not UTF-8 after all).
[[noreturn]] void RefuseMarkedUtf8(const ListName& name) {
    const std::string encoding = platform::AnsiCodeSet();
    RefuseList(name, Fill(Tr("SyllableList",
                             "%1 is UTF-8 text (it begins with a UTF-8 byte-order mark), not %2, the encoding of this "
                             "locale: run the program under a UTF-8 locale, or convert it with: %3"),
                          {name.Phrase(), encoding, name.Conversion("UTF-8", encoding, Extension(encoding), true)}));
}

[[noreturn]] void RefuseNul(std::string_view text, size_t nul, const ListName& name) {
    const std::string message =
        name.Kind() == ListKind::kSyllables
            ? Tr("SyllableList",
                 "%1 is not a text file: line %2 holds a NUL byte; give a list of one syllable a line, as plain text")
            : Tr("Words",
                 "%1 is not a text file: line %2 holds a NUL byte; give a list of one word a line, as plain text");
    RefuseList(name, Fill(message, {name.Phrase(), LineAt(text, nul)}));
}

// The list as the walk found it, held to what every list must be: no NUL,
// text in the locale's encoding (UTF-8 converted into it where it fits).
void AcceptText(ListFileText* list, bool marked, const ListName& name) {
    const platform::TextFindings& findings = list->findings;
    if (findings.nul != platform::TextFindings::kNowhere) RefuseNul(list->lines.Text(), findings.nul, name);
    if (ReadAsUtf8(marked, findings)) {
        std::string converted;
        const size_t bad = Utf8ToLocale(list->lines.Text(), &converted);
        if (bad != list->lines.Text().size()) {
            if (marked) RefuseMarkedUtf8(name);
            RefuseEncoding(list->lines.Text(), bad, true, name);
        }
        list->lines.SetText(std::move(converted), &list->findings);
    } else if (!LocaleIsUtf8() || !findings.wellFormedUtf8) {
        const size_t bad = FirstByteNotInLocaleEncoding(list->lines.Text());
        if (bad != list->lines.Text().size())
            RefuseEncoding(list->lines.Text(), bad, findings.wellFormedUtf8, name);
    }
}

}  // namespace

bool LocaleIsUtf8() { return platform::EncodingKey(platform::AnsiCodeSet()) == "UTF8"; }

ListName::ListName(ListKind kind, std::string path)
    : kind_(kind), path_(std::move(path)), standardInput_(kind == ListKind::kSyllables && path_ == "-") {}

std::string ListName::Shown() const { return standardInput_ ? Tr("SyllableList", "standard input") : path_; }

std::string ListName::Phrase() const {
    switch (kind_) {
        case ListKind::kSyllables:
            return standardInput_ ? Tr("SyllableList", "the syllable list on standard input")
                                  : Fill(Tr("SyllableList", "the syllable list \"%1\""), {path_});
        case ListKind::kLexicon:
            return Fill(Tr("Lexicon", "the lexicon \"%1\""), {path_});
        case ListKind::kWordList:
            break;
    }
    return Fill(Tr("Words", "the word list \"%1\""), {path_});
}

std::string ListName::Line(int64_t number) const {
    switch (kind_) {
        case ListKind::kSyllables:
            return standardInput_
                       ? Fill(Tr("SyllableList", "line %1 of the syllable list on standard input"), {number})
                       : Fill(Tr("SyllableList", "line %1 of the syllable list \"%2\""), {number, path_});
        case ListKind::kLexicon:
            //: %1 a line number, %2 the lexicon's path.
            return Fill(Tr("Lexicon", "line %1 of the lexicon \"%2\""), {number, path_});
        case ListKind::kWordList:
            break;
    }
    //: %1 a line number, %2 the list's path.
    return Fill(Tr("Words", "line %1 of the word list \"%2\""), {number, path_});
}

std::string ListName::Conversion(const std::string& from, const std::string& to, const std::string& extension,
                                 bool skipBom) const {
    const std::string iconv = "iconv -f " + from + " -t " + to;
    if (standardInput_)
        //: %1 is a command (iconv ...) to put into a shell pipe before Project1.
        return Fill(Tr("SyllableList", "%1, in the pipe before the program"),
                    {std::string(skipBom ? "tail -c +4 | " : "") + iconv});
    const std::string file = ShellWord(path_), out = ShellWord(path_ + extension);
    return skipBom ? "tail -c +4 " + file + " | " + iconv + " > " + out : iconv + " " + file + " > " + out;
}

void RefuseList(const ListName& name, const std::string& message) {
    switch (name.Kind()) {
        case ListKind::kSyllables:
            throw ESyllableListText(message);
        case ListKind::kLexicon:
            throw ELexiconText(message);
        case ListKind::kWordList:
            break;
    }
    throw EListText(message);
}

size_t LineAt(std::string_view text, size_t offset) {
    size_t line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n')
            ++line;
        else if (text[i] == '\r' && !(i + 1 < text.size() && text[i + 1] == '\n'))
            ++line;
    }
    return line;
}

size_t FirstByteNotInLocaleEncoding(std::string_view text) {
    if (LocaleIsUtf8()) return platform::FirstMalformedUtf8(text);
    tFirstBad = nullptr;
    std::u16string wide;
    // No converter for the locale's encoding: nothing to check it with, and
    // the program's every conversion of it keeps ASCII only anyway.
    if (!platform::ConvertText(text, platform::AnsiCodeSet(), platform::NativeUtf16(), &SkipNotingFirst, u'\uFFFD',
                               &wide))
        return text.size();
    return tFirstBad ? static_cast<size_t>(tFirstBad - text.data()) : text.size();
}

bool ReadAsUtf8(bool marked, const platform::TextFindings& findings) {
    return !LocaleIsUtf8() && (marked || (findings.wellFormedUtf8 && findings.beyondAscii));
}

size_t Utf8ToLocale(std::string_view text, std::string* out) {
    tFirstBad = nullptr;
    if (!platform::ConvertText(text, "UTF-8", platform::AnsiCodeSet(), &SkipNotingFirst, '?', out)) return 0;
    return tFirstBad ? static_cast<size_t>(tFirstBad - text.data()) : text.size();
}

ListFileText ReadListFile(const ListName& name, ListHash hash) {
    ReadBytes read = ReadListBytes(name, hash);
    const size_t size = read.size;
    const bool marked = read.View().substr(0, kUtf8Bom.size()) == kUtf8Bom;
    const size_t from = marked ? kUtf8Bom.size() : 0;
    ListFileText list;
    // The walk while the hash is still being made; both only read the bytes,
    // which stay where they are until the list is checked.
    list.lines.SetText(std::move(read.bytes), from, size - from, &list.findings);
    list.sha256 = read.Sha256();
    AcceptText(&list, marked, name);
    return list;
}

ListFileText ListFromText(std::string text, const ListName& name) {
    const bool marked = std::string_view(text).substr(0, kUtf8Bom.size()) == kUtf8Bom;
    if (marked) text.erase(0, kUtf8Bom.size());
    ListFileText list;
    list.lines.SetText(std::move(text), &list.findings);
    AcceptText(&list, marked, name);
    return list;
}

std::string ReadWholeFile(const std::string& path) {
    const ReadBytes read = ReadListBytes(ListName(ListKind::kWordList, path), ListHash::kNone);
    return std::string(read.View());
}

}  // namespace words
