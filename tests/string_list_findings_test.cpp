// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the list's line walk finds besides the lines, for the readers that
// hold a list to stricter rules (a NUL, a blank, a tab, an empty line, text
// that is not UTF-8), against a byte-by-byte reading of the same rules:
// every walk and width, from a string, from bytes read and from a file, with
// the faults placed on and around the walk's block edges.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringList.h"
#include "platform/StringListTesting.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFindingsReference.h"

using platform::TextFindings;
using platform::TStringList;
using platform::detail::LineWalk;
using platform::detail::StringListTesting;

namespace {

constexpr size_t kNowhere = TextFindings::kNowhere;

TextFindings Expected(const std::string& text) { return testsupport::ExpectedFindings(text); }

// Puts the four findings into one string, so a single string comparison covers them all and a
// failure prints both sides in full. An offset of kNowhere is shown as "none" instead of a huge
// number.
std::string Describe(const TextFindings& f) {
    auto at = [](size_t offset) { return offset == kNowhere ? std::string("none") : std::to_string(offset); };
    return "nul " + at(f.nul) + ", odd " + at(f.firstOddByte) + ", utf8 " + (f.wellFormedUtf8 ? "yes" : "no") +
           ", beyond ASCII " + (f.beyondAscii ? "yes" : "no");
}

// One way to run the line walk. `wideFrom` is the text size, in bytes, from which line starts are
// held in 64 bits instead of 32.
struct Walk {
    LineWalk walk;
    uint64_t wideFrom;
};

// Gives two entries for each walk. The texts here are far below kWideFrom, so the first entry uses
// 32-bit starts; a threshold of 0 is reached even by an empty text, so the second uses 64-bit
// ones.
std::vector<Walk> EveryWalk() {
    std::vector<Walk> walks;
    for (LineWalk walk : StringListTesting::EveryWalk()) {
        walks.push_back({walk, StringListTesting::kWideFrom});
        walks.push_back({walk, 0});
    }
    return walks;
}

// Every walk over `text` from a string, and the build's walk over it as
// bytes read with a byte-order mark before it.
void ExpectFindings(const std::string& text, const std::string& what) {
    // Worked out once from the reference, so the walks are held to the same independent answer and
    // not merely compared with each other.
    const std::string expected = Describe(Expected(text));
    for (const Walk& walk : EveryWalk()) {
        TStringList list;
        TextFindings found;
        StringListTesting::SetText(list, text, walk.walk, walk.wideFrom, &found);
        // A failed ASSERT here returns from this helper only. A caller that loops over texts goes
        // on to its next one.
        ASSERT_EQ(Describe(found), expected)
            << what << ", walk " << StringListTesting::Name(walk.walk) << ", wide from " << walk.wideFrom;
    }
    platform::ListBytes bytes;
    // Three bytes more than the text, for the byte-order mark copied in front of it.
    bytes.Reserve(text.size() + 3, 0);
    std::memcpy(bytes.Data(), "\xEF\xBB\xBF", 3);
    if (!text.empty()) std::memcpy(bytes.Data() + 3, text.data(), text.size());
    TStringList list;
    TextFindings found;
    // The text begins at offset 3 of the buffer, yet the findings must equal those of the bare
    // text, so offsets count from the text and not from the buffer. For "\nba" the odd byte is at
    // 0, not 3.
    list.SetText(std::move(bytes), 3, text.size(), &found);
    ASSERT_EQ(Describe(found), expected) << what << ", as bytes read";
    // The findings could be right while the lines are split wrongly, so the entries are compared
    // with a list made from the same text as a string. The counts are compared first, which keeps
    // the index below within both lists.
    TStringList plain;
    plain.SetText(text);
    ASSERT_EQ(list.Count(), plain.Count()) << what;
    for (int32_t i = 0; i < list.Count(); ++i) ASSERT_EQ(list[i], plain[i]) << what << ", entry " << i;
}

// A text with its findings written out by hand. `firstOddByte` is the offset of the first blank or
// tab, or of the line end that closes an empty line: in "ba\r\n\r\nku" that is the second CR, at
// 4. Bytes that are not UTF-8 do not count as odd; they only clear `wellFormedUtf8`. Nothing after
// a NUL counts: in "Nul" the blank at 5 and the \xFF at 7 go unreported.
struct FindingsCase {
    const char* name;
    std::string text;
    size_t nul, firstOddByte;
    bool wellFormedUtf8, beyondAscii;
};

class Findings : public ::testing::TestWithParam<FindingsCase> {};

TEST_P(Findings, AreWhatTheTextHolds) {
    const FindingsCase& c = GetParam();
    TextFindings want;
    want.nul = c.nul;
    want.firstOddByte = c.firstOddByte;
    want.wellFormedUtf8 = c.wellFormedUtf8;
    want.beyondAscii = c.beyondAscii;
    // Checks the reference against the handwritten values before the walks are checked against the
    // reference. The block-edge, random and file tests have no handwritten values, so they lean on
    // this.
    ASSERT_EQ(Describe(Expected(c.text)), Describe(want)) << "the reference itself";
    ExpectFindings(c.text, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Findings,
    ::testing::Values(FindingsCase{"Plain", "ба\nку\r\nзо", kNowhere, kNowhere, true, true},
                      FindingsCase{"Ascii", "ba\nku\n", kNowhere, kNowhere, true, false},
                      FindingsCase{"Empty", "", kNowhere, kNowhere, true, false},
                      FindingsCase{"EmptyLineLf", "ba\n\nku\n", kNowhere, 3, true, false},
                      FindingsCase{"EmptyLineCrLf", "ba\r\n\r\nku", kNowhere, 4, true, false},
                      FindingsCase{"EmptyLineCr", "ba\r\rku", kNowhere, 3, true, false},
                      FindingsCase{"EmptyFirstLine", "\nba", kNowhere, 0, true, false},
                      FindingsCase{"LfCrIsTwoEnds", "ba\n\rku", kNowhere, 3, true, false},
                      FindingsCase{"EndMarkAtTheEndIsNoLine", "ba\r\n", kNowhere, kNowhere, true, false},
                      FindingsCase{"Blank", "ba\nk u\n", kNowhere, 4, true, false},
                      FindingsCase{"TabBeforeBlank", "ba\t \n", kNowhere, 2, true, false},
                      FindingsCase{"Nul", std::string("ba\nk\0 u\xFF", 8), 4, kNowhere, true, false},
                      FindingsCase{"NotUtf8", "ба\n\xEA\xF3\n", kNowhere, kNowhere, false, true},
                      FindingsCase{"CutOffAtTheEnd", "ба\xD0", kNowhere, kNowhere, false, true},
                      FindingsCase{"CutOffByANul", std::string("ба\xD0\0\xB0", 6), 5, kNowhere, false, true},
                      FindingsCase{"ThreeAndFourBytes", "€😀\n", kNowhere, kNowhere, true, true},
                      FindingsCase{"Surrogate", "\xED\xA0\x80", kNowhere, kNowhere, false, true},
                      FindingsCase{"Overlong", "\xC0\xAF", kNowhere, kNowhere, false, true},
                      FindingsCase{"BeyondUnicode", "\xF4\x90\x80\x80", kNowhere, kNowhere, false, true},
                      FindingsCase{"LoneContinuation", "a\x80", kNowhere, kNowhere, false, true}),
    [](const ::testing::TestParamInfo<FindingsCase>& info) { return info.param.name; });

TEST(FindingsAtBlockEdges, AreWhatTheTextHolds) {
    // Each piece at every offset up to past the second block edge, the text
    // ending right after it or going on: a sequence split by a block edge,
    // an empty line opening a block, a NUL on the edge.
    const std::vector<std::string> pieces{"ба",
                                          "\xD0",
                                          "\xB0",
                                          "€",
                                          "\xE2\x82",
                                          "😀",
                                          "\xF0\x9F\x98",
                                          "\xED\xA0\x80",
                                          "\xE0\xA0\x80",
                                          "\xC0\xAF",
                                          " ",
                                          "\t",
                                          "\n\n",
                                          "\r\n\r\n",
                                          "\r\r",
                                          "\xF4\x8F\xBF\xBF",
                                          "\xF4\x90\x80\x80",
                                          std::string("\0", 1),
                                          "\xFF"};
    // What follows decides how a cut-off piece is judged. "\xB0z" supplies a continuation byte, so
    // "\xD0" before it becomes a whole letter, while after "ба" the same byte is a stray one. The
    // 70 letters carry the text on past another 64-byte edge.
    const std::vector<std::string> tails{"", "\n", "ку\n", std::string(70, 'z'), "\xB0z"};
    int cases = 0;
    // 134 is six bytes past 128, the second edge of 64-byte blocks, so even the four-byte pieces
    // are tried before, across and after it.
    for (size_t offset = 0; offset <= 134; ++offset)
        for (const std::string& piece : pieces)
            for (const std::string& tail : tails) {
                // The piece is named by its index in `pieces`, since many of them are not
                // printable text.
                ExpectFindings(std::string(offset, 'x') + piece + tail,
                               "piece " + std::to_string(&piece - pieces.data()) + " at " + std::to_string(offset));
                ++cases;
            }
    // 135 offsets, 19 pieces and 5 tails make 12825 cases. The bound fails the test if a change to
    // the loops or lists drops a large share of them.
    EXPECT_GT(cases, 10000);
}

TEST(FindingsOfRandomTexts, AreWhatTheTextHolds) {
    const std::vector<std::string> alphabet{
        "a", "б", "€", "😀", "\n", "\r", " ", "\t", "\xD0", "\xB0", "\xE2", "\xF0", std::string("\0", 1)};
    // The seed is fixed, so a round number in a failure message leads to the same text on the next
    // run. Adding or removing a draw changes the texts that follow.
    std::mt19937 random(23);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // From 0 to 199 pieces, so empty texts occur, and longer ones run over several blocks.
        const size_t pieces = random() % 200;
        for (size_t i = 0; i < pieces; ++i) {
            // Mostly letters, so that faults are few and far between.
            const unsigned pick = random() % 100;
            // Of 100 picks, 70 take one of the first four entries, which are whole letters, 15
            // take "\n", and 15 take an entry from the whole alphabet. The order of the alphabet
            // therefore matters: the letters must stay at 0 to 3 and "\n" at 4. Neighbours can
            // combine, as "\xD0" and "\xB0" do into a letter, or two "\n" into an empty line.
            text += pick < 70 ? alphabet[random() % 4] : pick < 85 ? alphabet[4] : alphabet[random() % alphabet.size()];
        }
        ExpectFindings(text, "round " + std::to_string(round));
    }
}

TEST(FindingsOfAFile, AreWhatItHolds) {
    // Read in pieces: faults on the edges between the reads.
    testsupport::TempDir dir;
    const std::string path = dir.File("list.txt");
    std::string text;
    while (text.size() < 600 * 1024) text += "ба\nку\n";
    // The text is 600 KiB, so it reaches well past both edges.
    for (size_t edge : {64u * 1024, 320u * 1024}) {
        for (const std::string& piece : {std::string("\xD0"), std::string("\n\n"), std::string(" "), std::string("")}) {
            std::string changed = text;
            // Overwrites as many bytes as the piece has, so the length stays the same and the
            // piece starts on the last byte before the edge. "\n\n" at 64 KiB lands on bytes 65535
            // and 65536, one on each side. The empty piece changes nothing, which also tries the
            // file without faults.
            changed.replace(edge - 1, piece.size(), piece);
            testsupport::WriteFile(path, changed);
            const std::string expected = Describe(Expected(changed));
            for (const Walk& walk : EveryWalk()) {
                TStringList list;
                TextFindings found;
                StringListTesting::LoadFromFile(list, path, walk.walk, walk.wideFrom, &found);
                ASSERT_EQ(Describe(found), expected) << "edge " << edge << ", piece of " << piece.size();
                // The bytes must come back as they were written, faults included: the findings
                // report on the text and do not alter it. The whole text can be compared because
                // none of these files holds a NUL, which would end it early.
                ASSERT_EQ(list.Text(), changed);
            }
        }
    }
}

}  // namespace
