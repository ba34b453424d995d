// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/WordPrinting.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/cli/CommandLineMessages.h"
#include "app/cli/CommandLineRequest.h"
#include "app/cli/StopSignal.h"
#include "platform/AnsiText.h"
#include "platform/Translations.h"

namespace app {

// Prints a word set to standard output, a line a word, with or without figures. Both printing
// loops run until the set ends, a stop signal is seen or a write fails. The end of the set and a
// failed write leave through one shared function, which flushes and chooses the exit status.
std::string WordLine(const std::string& word) {
    std::string line = platform::AnsiToUtf8(word);
    line += '\n';
    return line;
}

namespace {

// Standard output's end: flushed, and its failure said.
int EndOfPrinting() {
    // Writes are buffered, so a full disk may show only at this flush; ferror also catches an
    // earlier failed write. Either outranks a stop signal.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        //: %1 the system's reason.
        Say(platform::Fill(platform::Tr("CommandLine", "cannot write the words to standard output: %1"),
                           {std::strerror(errno)}));
        return kStatusFailure;
    }
    return StopSignalled() ? kStatusInterrupted : kStatusOk;
}

bool PrintLine(const std::string& line) { return std::fwrite(line.data(), 1, line.size(), stdout) == line.size(); }

// Words a batch of --measures: enough to keep every thread busy, few enough
// that the first lines come soon.
constexpr size_t kMeasureBatch = 512;

}  // namespace

int PrintWords(words::WordSet& set) {
    std::string word;
    while (set.Next(&word)) {
        if (StopSignalled()) return kStatusInterrupted;
        // Breaks instead of returning, so that EndOfPrinting reports the failure.
        if (!PrintLine(WordLine(word))) break;
    }
    return EndOfPrinting();
}

int PrintMeasuredWords(words::WordSet& set, const words::WordMeasures& measures, unsigned threads) {
    std::vector<std::string> batch;
    std::string word;
    bool more = true, written = true;
    while (more && written) {
        // A short batch ends the loop: 1000 words go as 512 and 488. After 1024 words a third,
        // empty batch finds the end.
        batch.clear();
        while (batch.size() < kMeasureBatch && (more = set.Next(&word))) batch.push_back(word);
        if (StopSignalled()) return kStatusInterrupted;
        const std::vector<words::WordMeasure> figures = measures.MeasureAll(batch, threads);
        for (size_t i = 0; i < batch.size() && written; ++i) {
            std::string line = WordLine(batch[i]);
            // Goes in before the line end, the last byte of what WordLine returns.
            line.insert(line.size() - 1, "\t" + words::FormatMeasureLine(figures[i]));
            written = PrintLine(line);
        }
    }
    return EndOfPrinting();
}

}  // namespace app
