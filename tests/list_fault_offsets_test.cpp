// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each kind of fault in a syllable list (a blank, a tab, an empty line, a
// NUL, text that is not UTF-8) put at every offset of the line walk's first
// two 64-byte blocks and past them: on a block's first byte, inside it, on
// its last byte and straddling two. The command line's reader must refuse
// the list with the fault's own message naming the fault's line, and the
// window's reader its encoding faults, whichever walk this processor takes
// (the AVX2 one where it has it); the line is counted here, byte by byte.
// The walks' findings are held to one another in string_list_findings_test.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/StringListTesting.h"
#include "tests/support/Scoped.h"
#include "tests/support/TempDir.h"
#include "words/ListFile.h"
#include "words/SyllableListFile.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

enum class Fault { kNone, kBlank, kTab, kEmptyLine, kNul, kNotUtf8 };

struct Piece {
    std::string bytes;
    Fault fault;
};

// The pieces of each kind: the faults, and sequences of three and four
// bytes, which are none.
const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> pieces = [] {
        const std::vector<std::pair<Fault, std::vector<std::string>>> kinds{
            {Fault::kBlank, {" "}},
            {Fault::kTab, {"\t"}},
            {Fault::kEmptyLine, {"\n\n", "\r\n\r\n", "\r\r"}},
            {Fault::kNul, {std::string("\0", 1)}},
            // Cut off, lone, cut off after two, a surrogate, overlong, beyond
            // Unicode, never in UTF-8.
            {Fault::kNotUtf8, {"\xD0", "\xB0", "\xE2\x82", "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80", "\xFF"}},
            {Fault::kNone, {"€", "😀"}},
        };
        std::vector<Piece> all;
        for (const auto& [fault, bytes] : kinds)
            for (const std::string& piece : bytes) all.push_back({piece, fault});
        return all;
    }();
    return pieces;
}

// The piece's bytes in hex, for the trace.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) out += std::string{' ', digits[c >> 4], digits[c & 15]};
    return out;
}

// `offset` bytes of good lines (two Cyrillic letters each, then as many
// 'x' as make up the offset), the piece, and more good lines well past the
// second block.
std::string ListWith(const Piece& piece, size_t offset) {
    std::string text;
    while (text.size() + 5 <= offset) text += "ба\n";
    text.append(offset - text.size(), 'x');
    text += piece.bytes;
    text += "\nку\n";
    for (int i = 0; i < 30; ++i) text += "зо\n";
    return text;
}

// The 1-based line that holds text[at]: line ends before it counted one by
// one, CR LF as one.
size_t LineOf(const std::string& text, size_t at) {
    size_t line = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n')) ++line;
    }
    return line;
}

// Where the fault is: the piece's first byte, or for an empty line the line
// end that begins a line.
size_t FaultAt(const std::string& text, const Piece& piece, size_t offset) {
    if (piece.fault != Fault::kEmptyLine || offset == 0 || text[offset - 1] == '\n') return offset;
    return offset + piece.bytes.size() / 2;
}

// What the command line's reader says, from its start up to where the line
// number has been said.
std::string CommandLineMessage(Fault fault, const std::string& path, size_t line) {
    const std::string list = "the syllable list \"" + path + "\"";
    const std::string numbered = "line " + std::to_string(line) + " of " + list;
    switch (fault) {
        case Fault::kBlank:
            return numbered +
                   " holds a blank: put one syllable on each line, with no blanks or tabs in it or around it";
        case Fault::kTab:
            return numbered + " holds a tab: put one syllable on each line, with no blanks or tabs in it or around it";
        case Fault::kEmptyLine:
            return numbered + " is empty: put one syllable on each line, with no empty lines";
        case Fault::kNul:
            return list + " is not a text file: line " + std::to_string(line) +
                   " holds a NUL byte; give a list of one syllable a line, as plain text";
        case Fault::kNotUtf8:
            return list + " is not UTF-8 text, the encoding of this locale: line " + std::to_string(line) + " is not.";
        case Fault::kNone:
            break;
    }
    return "";
}

// The reader's message, or "" when it takes the list.
template <class Read>
std::string MessageOf(Read&& read) {
    try {
        read();
    } catch (const platform::Exception& e) {
        return e.what();
    }
    return "";
}

TEST(ListFaultOffsets, NameTheFaultsLineWhereverItStands) {
    testsupport::ScopedLocale utf8("C.UTF-8");
    ASSERT_TRUE(utf8.ok());
    SCOPED_TRACE(std::string("walk ") +
                 platform::detail::StringListTesting::Name(platform::detail::StringListTesting::DefaultWalk()));
    TempDir work;
    const std::string path = work.File("slogi.txt");
    int cases = 0;
    for (size_t offset = 0; offset <= 132; ++offset) {
        for (const Piece& piece : Pieces()) {
            SCOPED_TRACE("piece" + Hex(piece.bytes) + " at " + std::to_string(offset));
            const std::string text = ListWith(piece, offset);
            WriteFile(path, text);
            const size_t line = LineOf(text, FaultAt(text, piece, offset));
            const std::string said = MessageOf([&] { words::LoadSyllableList(path); });
            const std::string expected = CommandLineMessage(piece.fault, path, line);
            ASSERT_EQ(said.substr(0, expected.size()), expected);
            if (piece.fault == Fault::kNone) {
                ASSERT_EQ(said, "");
            }

            // The window keeps the list's own line rules: only text that is
            // not UTF-8 is refused there.
            const std::string window = MessageOf([&] { words::LoadWindowSyllableList(path); });
            const std::string windowExpected =
                piece.fault == Fault::kNotUtf8
                    ? "Cannot open file \"" + path + "\". It is not UTF-8 text, the encoding of this locale: line " +
                          std::to_string(line) + " is not."
                    : "";
            ASSERT_EQ(window.substr(0, windowExpected.size()), windowExpected);
            if (piece.fault != Fault::kNotUtf8) {
                ASSERT_EQ(window, "");
            }
            ++cases;
        }
    }
    EXPECT_EQ(cases, 133 * static_cast<int>(Pieces().size()));
}

}  // namespace
