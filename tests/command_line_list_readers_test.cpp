// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recorded set's words.tsv as researchers read it: R's read.delim and
// readr's read_tsv with their defaults, and Python's csv module, each must
// give back every row and every field whole, the IPA column holding IPA
// only. The real program records the set; R and Python read it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/CommandLineRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace cltest;
using testsupport::Capture;
using testsupport::HasTool;
using testsupport::TempDir;
using testsupport::WriteFile;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// What R makes of the list: for each reader, the number of rows and
// columns, then the word and IPA columns, one field a line, so that the
// test compares them with the fields as written.
const char* kReadInR = R"(args <- commandArgs(TRUE)
show <- function(reader, d) {
  cat(reader, nrow(d), ncol(d), "\n")
  cat(paste(as.character(d$word), as.character(d$ipa), sep = "|"), sep = "\n")
  cat("\n")
}
show("read.delim", read.delim(args[1], encoding = "UTF-8"))
if (requireNamespace("readr", quietly = TRUE)) {
  show("read_tsv", readr::read_tsv(args[1], show_col_types = FALSE, progress = FALSE))
}
)";

const char* kReadInPython = R"(import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f, delimiter="\t"))
print("csv", len(rows) - 1, len(rows[0]))
for r in rows[1:]:
    print(r[1] + "|" + r[6])
print()
)";

// The words as the program printed them, one a line, and the IPA of each
// row, as "word|ipa" lines.
std::string ExpectedFields(const std::vector<std::string>& words, const std::vector<ListRow>& rows) {
    std::string expected;
    for (size_t i = 0; i < rows.size() && i < words.size(); ++i) expected += words[i] + "|" + rows[i].ipa + "\n";
    return expected;
}

// The block of `reader`'s output: its header line and its fields.
std::string BlockOf(const std::string& out, const std::string& reader) {
    const size_t start = out.find(reader + " ");
    if (start == std::string::npos) return "";
    const size_t end = out.find("\n\n", start);
    return out.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
}

TEST(ListReaders, RAndPythonReadEveryRowAndFieldOfARecordedSetWhole) {
    if (!HasTool("Rscript") || !HasTool("python3")) GTEST_SKIP() << "no Rscript (scripts/setup-deps --test installs it)";
    TempDir work;
    // Syllables that espeak-ng speaks with its own marks in the IPA (ю after
    // a soft consonant: u"), and one that puts a double quote in a word.
    const std::string list = work.File("syllables.txt");
    WriteFile(list, "вю\nбин\nлю\nмя\nдо\"р\nна\n");
    const fs::path folder = work.Path() / "set";
    const Outcome run =
        RunProgram({"--syllables", list, "--words", "24", "--seed", "5", "--record", folder.string()});
    ASSERT_TRUE(run.Exited(0)) << run;
    const std::vector<ListRow> rows = CheckedList(folder, 22050);
    ASSERT_EQ(rows.size(), 24u);
    const std::vector<std::string> words = Lines(run.out);
    ASSERT_EQ(words.size(), 24u) << run.out;

    // The marks are there to be mended: espeak-ng itself writes them for
    // these words.
    size_t marked = 0, quotedWords = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ListRow& row = rows[i];
        const std::string raw =
            Capture("LC_ALL=C.UTF-8 espeak-ng -q --ipa -v " + Quoted(row.voice) + " " + Quoted(words[i]));
        if (raw.find('"') != std::string::npos) ++marked;
        if (words[i].find('"') != std::string::npos) ++quotedWords;
        EXPECT_EQ(row.ipa.find('"'), std::string::npos) << row.word << ": " << row.ipa;
        EXPECT_EQ(row.ipa.find('('), std::string::npos) << row.word << ": " << row.ipa;
    }
    ASSERT_GT(marked, 0u) << "no word of the set has espeak-ng's own marks in its IPA";
    ASSERT_GT(quotedWords, 0u) << "no word of the set holds a double quote";

    const std::string tsv = (folder / "words.tsv").string();
    const std::string script = work.File("read.R");
    WriteFile(script, kReadInR);
    const std::string r = Capture("LC_ALL=C.UTF-8 Rscript --vanilla " + Quoted(script) + " " + Quoted(tsv) + " 2>&1");
    const std::string python = work.File("read.py");
    WriteFile(python, kReadInPython);
    const std::string py = Capture("LC_ALL=C.UTF-8 python3 " + Quoted(python) + " " + Quoted(tsv) + " 2>&1");

    const std::string fields = ExpectedFields(words, rows);
    EXPECT_EQ(BlockOf(r, "read.delim"), "read.delim 24 10 \n" + fields) << r;
    const bool readr = Capture("dpkg-query -W -f '${Status}' r-cran-readr 2>/dev/null").find("installed") !=
                       std::string::npos;
    if (readr || r.find("read_tsv") != std::string::npos) {
        EXPECT_EQ(BlockOf(r, "read_tsv"), "read_tsv 24 10 \n" + fields) << r;
    }
    EXPECT_EQ(BlockOf(py, "csv"), "csv 24 10\n" + fields) << py;
}

}  // namespace
