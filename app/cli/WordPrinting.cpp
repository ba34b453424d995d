// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/WordPrinting.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/cli/CommandLineMessages.h"
#include "app/cli/CommandLineRequest.h"
#include "app/cli/StopSignal.h"
#include "platform/AnsiText.h"
#include "platform/Translations.h"

namespace app {

std::string WordLine(const std::string& word) {
    std::string line = platform::AnsiToUtf8(word);
    line += '\n';
    return line;
}

int PrintWords(words::WordSet& set) {
    std::string word;
    while (set.Next(&word)) {
        if (StopSignalled()) return kStatusInterrupted;
        const std::string line = WordLine(word);
        if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size()) break;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        //: %1 the system's reason.
        Say(platform::Fill(platform::Tr("CommandLine", "cannot write the words to standard output: %1"),
                           {std::strerror(errno)}));
        return kStatusFailure;
    }
    return StopSignalled() ? kStatusInterrupted : kStatusOk;
}

}  // namespace app
