// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts of --help and --version, laid out here.
#include "app/cli/CommandLineHelp.h"

#include <string_view>

#include <QString>
#include <QStringList>

#include "app/cli/CommandLineMessages.h"
#include "app/cli/OptionTable.h"
#include "platform/AnsiText.h"
#include "platform/Translations.h"

#ifndef PROJECT1_VERSION
#define PROJECT1_VERSION "unknown"
#endif

namespace app {

using platform::Fill;
using platform::Tr;

namespace {

// --help is laid out here, not in its texts: each is a phrase or a paragraph
// on one line, and is broken at blanks to fit 79 columns, counted in
// characters, so a translation lines up as the English does.
constexpr qsizetype kHelpWidth = 79;
constexpr qsizetype kOptionTextColumn = 24;  // where an option's description starts
constexpr qsizetype kStatusTextColumn = 7;   // where an exit status's starts

// `text` appended to `out`, whose last line holds `at` characters: from
// `column` on (on a new line when the line reaches it already), its words
// filling each line up to kHelpWidth, the lines after the first indented to
// `column` too; a word longer than a line stands alone on its own.
void AppendWrapped(QString& out, qsizetype at, qsizetype column, const QString& text) {
    qsizetype length = at;
    bool lineEmpty = true;
    auto newLine = [&] {
        out += QLatin1Char('\n');
        out += QString(column, QLatin1Char(' '));
        length = column;
        lineEmpty = true;
    };
    if (at > 0 && at >= column)
        newLine();
    else {
        out += QString(column - at, QLatin1Char(' '));
        length = column;
    }
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lineEmpty && length + 1 + word.size() > kHelpWidth) newLine();
        if (!lineEmpty) {
            out += QLatin1Char(' ');
            ++length;
        }
        out += word;
        length += word.size();
        lineEmpty = false;
    }
    out += QLatin1Char('\n');
}

void AppendParagraph(QString& out, const std::string& text) {
    out += QLatin1Char('\n');
    AppendWrapped(out, 0, 0, platform::AnsiToQString(text));
}

// A line of --help's list: `left` ("  -h, --help", "  0"), then `text` from `column`.
void AppendItem(QString& out, const QString& left, qsizetype column, const std::string& text) {
    out += left;
    AppendWrapped(out, left.size(), column, platform::AnsiToQString(text));
}

// An option's names and its value's name as --help shows them: "  -h, --help",
// "      --words N".
QString OptionColumn(const char* shortName, const char* longName, const std::string& value) {
    QString left = shortName ? QStringLiteral("  -%1, ").arg(QLatin1String(shortName)) : QStringLiteral("      ");
    left += QStringLiteral("--") + QLatin1String(longName);
    if (!value.empty()) left += QLatin1Char(' ') + platform::AnsiToQString(value);
    return left;
}

// A value's name as --help shows it. The names that are words of their
// descriptions ("draw from FILE") are translated with them; N, S, V and the
// units stay.
std::string ShownValueName(const char* value) {
    if (!value) return {};
    const std::string_view name = value;
    //: The value of --syllables and --exclude in --help, in capitals; the descriptions name it so.
    if (name == "FILE") return Tr("CommandLine", "FILE");
    //: The value of --dictionary and --voice in --help, in capitals.
    if (name == "NAME") return Tr("CommandLine", "NAME");
    //: DIR is the value's name in --help, in capitals, as the description calls it.
    if (name == "DIR") return Tr("CommandLine", "DIR");
    //: HZ, the value's name in --help: a rate in hertz.
    if (name == "HZ") return Tr("CommandLine", "HZ");
    //: MS, the value's name in --help: milliseconds.
    if (name == "MS") return Tr("CommandLine", "MS");
    //: SECONDS, the value's name in --help.
    if (name == "SECONDS") return Tr("CommandLine", "SECONDS");
    //: RATE, the value's name in --help: the voice's speed.
    if (name == "RATE") return Tr("CommandLine", "RATE");
    return std::string(name);
}

void AppendOptions(QString& out) {
    for (const OptionFacts& e : OptionTable())
        AppendItem(out, OptionColumn(e.shortName, e.longName, ShownValueName(e.value)), kOptionTextColumn,
                   Fill(platform::TrMarked("CommandLine", e.help), {e.low, e.high, RateList()}));
}

}  // namespace

std::string HelpText() {
    const std::pair<const char*, std::string> statuses[] = {
        {"0", Tr("CommandLine", "done")},
        {"1", Tr("CommandLine",
                 "a failure while working, or what the data does not allow (a list that cannot be read or is not "
                 "text, no spelling dictionary installed for the language, more different words than the list "
                 "makes, a set whose words run out, a target a word would clip at or has no level for, a folder "
                 "that cannot be written or that another run is recording into, a full disk, no sound server for "
                 "--speak)")},
        {"2", Tr("CommandLine", "a bad option or value: an unknown option, a value out of its range")},
        {"130", Tr("CommandLine", "stopped by Ctrl-C or SIGTERM")},
    };
    const char* examples[] = {
        "--words 20 --seed 7",
        "--words 40 --distinct --seed 1 --record set1 --voice Russian --speed -2",
        "--words 10 --speak --pause 1.5",
        "--words 40 --distinct --no-real-words --exclude used.txt --seed 3",
        "--words 40 --length 4 --distinct --seed 5 --record set2 --pad 100 --loudness -23 --textgrid",
    };

    QString out;
    //: %1 the program's name; OPTION is what follows it, in capitals.
    out += platform::AnsiToQString(Fill(Tr("CommandLine", "Usage: %1 [OPTION]..."), {kProgram})) + QLatin1Char('\n');
    AppendWrapped(out, 0, 0,
                  platform::AnsiToQString(
                      Tr("CommandLine",
                         "Make nonsense words from a syllable list (three syllables each, as the window makes them, or "
                         "--length N), print them, record each into a sound file of its own, or speak them. With no "
                         "option, open the program's window. No display is needed for any option, and no sound server "
                         "but for --speak.")));
    AppendParagraph(out, Tr("CommandLine", "Options:"));
    AppendOptions(out);
    AppendParagraph(out, Tr("CommandLine",
                            "The draws: a SplitMix64 generator whose state starts at S; a draw over the list's n lines "
                            "takes the generator's next output x, takes the next again while x >= 2^64 - (2^64 mod n), "
                            "and is x mod n. A word is three such draws (N with --length N), joined; with --distinct a "
                            "repeated word is drawn again, and so is a word left out by --no-real-words or --exclude, "
                            "so a seed pins the set with them too. A set whose words run out (every draw left out "
                            "100000 times in a row) ends with an error saying how many words it could make."));
    AppendParagraph(out, Tr("CommandLine",
                            "--record prints the words as --words does, as their files are put in place, in number "
                            "order: the finished files are always 1 ... K with no gap. words.tsv (UTF-8, '.' for "
                            "decimals in every locale) names exactly them, and set.json says what made the set "
                            "(versions, command line, seed, the list's SHA-256, voice, settings, filters, date); both "
                            "are written last. A run locks its folder: a second run into it ends with status 1. The "
                            "same command gives the same bytes on every run, whatever the number of processes. Ctrl-C "
                            "or SIGTERM stops after the word in hand, keeps the finished files and lists them."));
    AppendParagraph(out, Tr("CommandLine", "Exit status:"));
    for (const auto& [status, text] : statuses)
        AppendItem(out, QStringLiteral("  ") + QLatin1String(status), kStatusTextColumn, text);
    AppendParagraph(out, Tr("CommandLine", "Examples:"));
    for (const char* example : examples)
        out += QStringLiteral("  ") + QLatin1String(kProgram) + QLatin1Char(' ') + QLatin1String(example) +
               QLatin1Char('\n');
    return platform::QStringToAnsi(out);
}

std::string VersionText() {
    return std::string(kProgram) + " " PROJECT1_VERSION "\n" + "Copyright (C) 2026 The Project1 developers\n" +
           //: %1 the licence's SPDX name (GPL-3.0-or-later).
           Fill(Tr("CommandLine", "License %1: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>."),
                {PROJECT1_LICENSE}) +
           "\n" + Tr("CommandLine", "This is free software: you are free to change and redistribute it.") + "\n" +
           Tr("CommandLine", "There is NO WARRANTY, to the extent permitted by law.") + "\n";
}

}  // namespace app
