// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options: their table, the check of every value, and the texts of
// --help and --version.
#include "app/cli/CommandLineOptions.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string_view>
#include <type_traits>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include "app/cli/CommandLineMessages.h"
#include "platform/AnsiText.h"
#include "platform/Translations.h"
#include "speech/SpeechLib_TLB.h"
#include "speech/WordAudio.h"

#ifndef PROJECT1_VERSION
#define PROJECT1_VERSION "unknown"
#endif

namespace app {
namespace {

using platform::Fill;
using platform::Tr;

// The recording files' rates: those the file stream has 16-bit mono formats
// for ("8000, 11025, ... or 48000").
std::string RateList() {
    constexpr auto& rates = SpeechLib::SAFTRates;
    std::string first;
    for (size_t i = 0; i + 1 < std::size(rates); ++i) {
        if (i) first += ", ";
        first += std::to_string(rates[i]);
    }
    //: The last two of a list: %1 all but the last ("8000, 11025"), %2 the last ("48000").
    return Fill(Tr("CommandLine", "%1 or %2"), {first, std::to_string(std::end(rates)[-1])});
}

// The options, in --help's order: their names, their values' names, the
// range of a number's value, and what --help says of them. The checks below
// and --help are both made from this one table, so a range is written once.
struct OptionFacts {
    const char* shortName;  // nullptr: none
    const char* longName;
    const char* value;    // the value's name ("N", "FILE"); nullptr: takes none
    long long low, high;  // a number's range; both 0: not a number in a range
    // --help's description, a phrase or paragraph on one line, in English
    // (translated where it is shown): %1 and %2 the range, %3 the rates the
    // recording files take.
    const char* help;
};

// Ranges: below -70 LUFS EBU R128 measures nothing (its absolute gate);
// above 0 no 16-bit file can be; a peak below -60 dBFS leaves a word some 10
// bits of its 16; a pause is at most an hour.
const OptionFacts kOptionTable[] = {
    {"h", "help", nullptr, 0, 0, QT_TRANSLATE_NOOP("CommandLine", "show this help and exit")},
    {nullptr, "version", nullptr, 0, 0, QT_TRANSLATE_NOOP("CommandLine", "show the version and licence and exit")},
    {nullptr, "list-voices", nullptr, 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "list the installed voices, one a line: name, language, id (tab-separated when not on a "
                       "terminal)")},
    {nullptr, "words", "N", 1, words::kMaxSetSize,
     QT_TRANSLATE_NOOP("CommandLine",
                       "make N words as the window's word button does (three independent draws from the list) and "
                       "print them, one a line, in UTF-8")},
    {nullptr, "syllables", "FILE", 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "draw from FILE instead of slogi.txt beside the program (- for standard input); the list must "
                       "be text in the locale's encoding, one syllable a line, with no empty lines, blanks or tabs (a "
                       "UTF-8 byte-order mark is passed over)")},
    {nullptr, "seed", "S", 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "seed the draws with S (0 to 18446744073709551615): the same list, seed and N give the same "
                       "words on every run and machine; without it the clock seeds them")},
    {nullptr, "distinct", nullptr, 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "no word twice (an error says how many the list can make when more are asked for)")},
    //: %1 and %2 the fewest and most syllables a word.
    {nullptr, "length", "N", words::kMinWordLength, words::kMaxWordLength,
     QT_TRANSLATE_NOOP("CommandLine",
                       "words of N syllables, %1 to %2 (default 3): N independent draws from the list, joined")},
    {nullptr, "no-real-words", nullptr, 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "leave out every word that a spelling dictionary of the voice's language accepts as it is, "
                       "capitalised or in capitals (Hunspell's, as Debian's hunspell-ru installs it), drawing again "
                       "in its place")},
    {nullptr, "dictionary", "NAME", 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "the dictionary for --no-real-words: an installed one by name (ru_RU, en_US) or the path of "
                       "its .dic file")},
    {nullptr, "exclude", "FILE", 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "leave out the words of FILE (one a line, UTF-8, in any letter case), drawing again in their "
                       "place")},
    {nullptr, "record", "DIR", 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "also speak every word into its own WAVE file in DIR (16-bit mono, named by number: 01.wav "
                       "... 40.wav), and list them in DIR/words.tsv: number, word, file, voice, speed, seconds, ipa "
                       "(the word as the voice says it, with espeak-ng's stress marks), lufs and peak_dbfs (measured "
                       "on the file; NA: too short to measure)")},
    //: %3 the rates there are ("8000, 11025, ... or 48000").
    {nullptr, "sample-rate", "HZ", 0, 0,
     QT_TRANSLATE_NOOP("CommandLine", "the files' rate: %3 (default: the voice's own rate)")},
    //: %1 and %2 the least and most milliseconds.
    {nullptr, "pad", "MS", 0, speech::kMaxPadMs,
     QT_TRANSLATE_NOOP("CommandLine",
                       "cut each file's leading and trailing silence and put exactly MS milliseconds (%1 to %2) "
                       "of digital silence at each end, so that every word's sound starts at MS; the sound is "
                       "where the samples reach -50 dBFS, at least 3 of them within 5 ms")},
    //: %1 and %2 the lowest and highest loudness, in LUFS.
    {nullptr, "loudness", "LUFS", -70, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "scale each file to that integrated loudness (EBU R128, %1 to %2; -23 is broadcast's); "
                       "a word that would clip is an error before any file is written, naming it and the "
                       "highest target the set takes")},
    //: %1 and %2 the lowest and highest peak, in dBFS.
    {nullptr, "peak", "DBFS", -60, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "scale each file's sample peak to that level (%1 to %2) instead, with the same check")},
    {nullptr, "textgrid", nullptr, 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "write a Praat TextGrid beside each file (01.TextGrid): a tier \"word\" (the word over its "
                       "sound) and a tier \"phones\" (espeak-ng's phonemes, in IPA)")},
    //: %1 and %2 the fewest and most worker processes.
    {"j", "jobs", "N", 1, kMaxJobs,
     QT_TRANSLATE_NOOP("CommandLine",
                       "record with at most N worker processes at once (%1 to %2; default: the CPUs this process may "
                       "use, by its CPU affinity and its control group's CPU quota)")},
    {nullptr, "speak", nullptr, 0, 0,
     QT_TRANSLATE_NOOP("CommandLine", "play every word on the speakers instead, one after another")},
    {nullptr, "pause", "SECONDS", 0, 3600,
     QT_TRANSLATE_NOOP("CommandLine", "the pause between spoken words (default 0)")},
    {nullptr, "voice", "NAME", 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "the voice, by name, id or language (ru, en-us) as --list-voices shows them, in any letter "
                       "case; a language picks the first voice that speaks it (default: the Russian voice, ru, as "
                       "the shipped list is Russian; the voice the window starts with where it is not installed); "
                       "its language picks the dictionary of --no-real-words")},
    //: %1 and %2 the lowest and highest rate.
    {nullptr, "speed", "RATE", SpeechLib::kMinRate, SpeechLib::kMaxRate,
     QT_TRANSLATE_NOOP("CommandLine", "the voice's rate, %1 to %2 (default 0)")},
    //: %1 and %2 the lowest and highest volume.
    {nullptr, "volume", "V", SpeechLib::kMinVolume, SpeechLib::kMaxVolume,
     QT_TRANSLATE_NOOP("CommandLine", "the voice's volume, %1 to %2 (default 100)")},
    {nullptr, "quiet", nullptr, 0, 0, QT_TRANSLATE_NOOP("CommandLine", "show no progress on standard error")},
};

const OptionFacts& Facts(const char* longName) {
    for (const OptionFacts& facts : kOptionTable)
        if (std::strcmp(facts.longName, longName) == 0) return facts;
    throw std::logic_error(std::string("no option --") + longName);
}

QCommandLineOption Option(const char* longName) {
    const OptionFacts& facts = Facts(longName);
    QStringList names;
    if (facts.shortName) names << QString::fromLatin1(facts.shortName);
    names << QString::fromLatin1(facts.longName);
    return facts.value ? QCommandLineOption(names, {}, QString::fromLatin1(facts.value)) : QCommandLineOption(names);
}

// The parser's options, each made from its row of the table.
struct Options {
    QCommandLineOption help = Option("help"), version = Option("version"), listVoices = Option("list-voices");
    QCommandLineOption words = Option("words"), syllables = Option("syllables"), seed = Option("seed");
    QCommandLineOption distinct = Option("distinct"), length = Option("length");
    QCommandLineOption noRealWords = Option("no-real-words"), dictionary = Option("dictionary");
    QCommandLineOption exclude = Option("exclude"), record = Option("record"), sampleRate = Option("sample-rate");
    QCommandLineOption pad = Option("pad"), loudness = Option("loudness"), peak = Option("peak");
    QCommandLineOption textGrid = Option("textgrid"), jobs = Option("jobs"), speak = Option("speak");
    QCommandLineOption pause = Option("pause"), voice = Option("voice"), speed = Option("speed");
    QCommandLineOption volume = Option("volume"), quiet = Option("quiet");

    QList<QCommandLineOption> All() const {
        return {help,   version,     listVoices, words,   syllables, jobs,       seed,   distinct,
                length, noRealWords, dictionary, exclude, record,    sampleRate, pad,    loudness,
                peak,   textGrid,    speak,      pause,   voice,     speed,      volume, quiet};
    }
};

std::string Ansi(const QString& text) { return platform::QStringToAnsi(text); }

// A whole number in decimal, with an optional sign; false when there is
// anything else (spaces included) or it does not fit.
template <class Number>
bool ParseWhole(const std::string& text, Number* value) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+' || (digits.front() == '-' && std::is_unsigned_v<Number>)) return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), *value);
    return error == std::errc() && end == digits.data() + digits.size();
}

std::string NameOf(const QCommandLineOption& option) { return "--" + Ansi(option.names().constLast()); }

const OptionFacts& FactsOf(const QCommandLineOption& option) {
    return Facts(option.names().constLast().toLatin1().constData());
}

// A whole-number option within its range in the table. `outOfRange` is the
// message for a value outside it, a whole sentence that names the option and
// the value (%1 low, %2 high, %3 the value as given).
long long WholeOption(const QCommandLineParser& parser, const QCommandLineOption& option,
                      const std::string& outOfRange) {
    const long long low = FactsOf(option).low, high = FactsOf(option).high;
    const std::string text = Ansi(parser.value(option));
    long long value = 0;
    if (!ParseWhole(text, &value)) {
        // Digits too many for any number are out of range, not malformed.
        bool allDigits = !text.empty();
        for (size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0; i < text.size(); ++i)
            allDigits = allDigits && text[i] >= '0' && text[i] <= '9';
        //: %1 the option, %2 its value as given.
        if (!allDigits || text.size() < 2)
            throw EUsage(Fill(Tr("CommandLine", "%1: '%2' is not a whole number"), {NameOf(option), text}));
        throw EUsage(Fill(outOfRange, {low, high, text}));
    }
    if (value < low || value > high) throw EUsage(Fill(outOfRange, {low, high, text}));
    return value;
}

// A number in decimal with a `.` (whatever the locale) within its range in
// the table: `notANumber` is the message for one that is none (%1 the value
// as given), `outOfRange` for one outside it (%1 low, %2 high, %3 the value
// as given).
double DecimalOption(const QCommandLineParser& parser, const QCommandLineOption& option, const std::string& notANumber,
                     const std::string& outOfRange) {
    const long long low = FactsOf(option).low, high = FactsOf(option).high;
    const std::string text = Ansi(parser.value(option));
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || digits.front() == '+' || error != std::errc() || end != digits.data() + digits.size() ||
        !std::isfinite(value))
        throw EUsage(Fill(notANumber, {text}));
    if (value < low || value > high) throw EUsage(Fill(outOfRange, {low, high, text}));
    return value;
}

// The option's value, which must not be empty: `empty` says so (%1 the option).
std::string NonEmpty(const QCommandLineParser& parser, const QCommandLineOption& option, const std::string& empty) {
    std::string value = Ansi(parser.value(option));
    if (value.empty()) throw EUsage(Fill(empty, {NameOf(option)}));
    return value;
}

// An option that means something only beside another: `alone` says so, %1
// the option and %2 `needed`.
void Needs(const QCommandLineParser& parser, const QCommandLineOption& option, bool present, const std::string& alone,
           const std::string& needed = {}) {
    if (parser.isSet(option) && !present) throw EUsage(Fill(alone, {NameOf(option), needed}));
}

// --sample-rate: one of the rates the recording files take (RateList), in
// hertz. The one check of it: a rate that passes is one the file stream has
// a 16-bit mono format for, and nothing after it asks again.
int SampleRateOption(const QCommandLineParser& parser, const QCommandLineOption& option) {
    const std::string text = Ansi(parser.value(option));
    int rate = 0;
    const bool number = ParseWhole(text, &rate);
    if (number && SpeechLib::SAFT16BitMonoAt(rate) == SpeechLib::SAFTNoAssignedFormat)
        //: %1 the rate asked for, a number; %2 the rates there are ("8000, 11025, ... or 48000").
        throw EUsage(Fill(Tr("CommandLine", "--sample-rate: %1 Hz is not a rate the recording files take; use %2"),
                          {text, RateList()}));
    if (!number)
        //: %1 the value as given, not a number; %2 the rates there are ("8000, 11025, ... or 48000").
        throw EUsage(Fill(Tr("CommandLine", "--sample-rate: '%1' is not a rate the recording files take; use %2"),
                          {text, RateList()}));
    return rate;
}

// --pause: seconds within its range, written "0.5" everywhere, and
// "0,5" too where the locale writes numbers so (a person types it).
double PauseOption(const QCommandLineParser& parser, const QCommandLineOption& option) {
    const std::string text = Ansi(parser.value(option));
    std::string number = text;
    const lconv* conventions = std::localeconv();
    if (conventions && std::strcmp(conventions->decimal_point, ",") == 0)
        std::replace(number.begin(), number.end(), ',', '.');
    double seconds = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || !std::isfinite(seconds))
        throw EUsage(Fill(Tr("CommandLine", "--pause: '%1' is not a number of seconds"), {text}));
    const OptionFacts& range = FactsOf(option);
    if (seconds < range.low || seconds > range.high)
        //: %1 the longest pause, %2 the value as given.
        throw EUsage(
            Fill(Tr("CommandLine", "--pause: the pause must be from 0 to %1 seconds, not %2"), {range.high, text}));
    return seconds;
}

// What is wrong with the arguments the parser refused, in words of our own
// (the parser's are English only): the first argument, in order, that names
// no option, lacks its value or has one its option does not take. They are
// walked as the parser walks them: "--" ends the options, "-" alone is an
// argument, a word after one dash is a long option ("-words"), and an option
// that takes a value takes the next argument whatever it is.
std::string ParseError(const QStringList& list, const QList<QCommandLineOption>& options,
                       const QCommandLineParser& parser) {
    auto find = [&options](const QString& name) -> const QCommandLineOption* {
        for (const QCommandLineOption& option : options)
            if (option.names().contains(name)) return &option;
        return nullptr;
    };
    for (qsizetype i = 1; i < list.size(); ++i) {
        const QString& argument = list[i];
        if (argument == QLatin1String("--")) break;
        if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) continue;
        const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
        const qsizetype assign = argument.indexOf(QLatin1Char('='));
        const QString typed = assign < 0 ? argument : argument.left(assign);
        const QCommandLineOption* option = find(typed.mid(dashes));
        //: %1 the option as typed ("--frobnicate").
        if (!option) return Fill(Tr("CommandLine", "unknown option '%1'"), {Ansi(typed)});
        const bool takesValue = !option->valueName().isEmpty();
        if (takesValue && assign < 0) {
            if (i + 1 == list.size())
                //: %1 the option as typed ("--words").
                return Fill(Tr("CommandLine", "option '%1' needs a value"), {Ansi(typed)});
            ++i;  // its value
        } else if (!takesValue && assign >= 0) {
            //: %1 the option as typed ("--textgrid"), given a value with "=".
            return Fill(Tr("CommandLine", "option '%1' takes no value"), {Ansi(typed)});
        }
    }
    // The parser refuses nothing else; should it one day, its own words.
    std::string text = Ansi(parser.errorText());
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The parser, given the arguments; EUsage for what it refuses.
void Parse(const std::vector<std::string>& arguments, const Options& o, QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(o.All());
    QStringList list{QString::fromLatin1(kProgram)};
    for (const std::string& argument : arguments) list << platform::AnsiToQString(argument);
    if (!parser.parse(list)) throw EUsage(ParseError(list, o.All(), parser));
    if (!parser.positionalArguments().isEmpty())
        //: %1 an argument that is no option's value.
        throw EUsage(
            Fill(Tr("CommandLine", "unexpected argument '%1'"), {Ansi(parser.positionalArguments().constFirst())}));
}

// The options that do not go together, or mean something only beside another.
void CheckCombinations(const QCommandLineParser& parser, const Options& o) {
    const bool words = parser.isSet(o.words), record = parser.isSet(o.record), speak = parser.isSet(o.speak);
    //: %1 and %2 two options.
    const std::string notTogether = Tr("CommandLine", "%1 and %2 cannot be used together");
    if (parser.isSet(o.listVoices)) {
        for (const QCommandLineOption* other : {&o.words, &o.record, &o.speak})
            if (parser.isSet(*other)) throw EUsage(Fill(notTogether, {NameOf(o.listVoices), NameOf(*other)}));
    }
    if (record && speak) throw EUsage(Fill(notTogether, {NameOf(o.record), NameOf(o.speak)}));
    //: %1 the option (--record, --speak).
    if ((record || speak) && !words)
        throw EUsage(Fill(Tr("CommandLine", "%1 needs --words N"), {NameOf(record ? o.record : o.speak)}));
    //: %1 an option, %2 the option it needs beside it.
    const std::string goesWith = Tr("CommandLine", "%1 goes with %2");
    for (const QCommandLineOption* set : {&o.syllables, &o.seed, &o.distinct, &o.length, &o.noRealWords, &o.exclude})
        Needs(parser, *set, words, goesWith, NameOf(o.words));
    Needs(parser, o.dictionary, parser.isSet(o.noRealWords), goesWith, NameOf(o.noRealWords));
    Needs(parser, o.sampleRate, record, goesWith, NameOf(o.record));
    for (const QCommandLineOption* ready : {&o.pad, &o.loudness, &o.peak, &o.textGrid})
        Needs(parser, *ready, record, goesWith, NameOf(o.record));
    if (parser.isSet(o.loudness) && parser.isSet(o.peak))
        throw EUsage(Tr("CommandLine",
                        "--loudness and --peak cannot be used together: a file is brought to one loudness or to one "
                        "peak"));
    Needs(parser, o.jobs, record, goesWith, NameOf(o.record));
    Needs(parser, o.pause, speak, goesWith, NameOf(o.speak));
    // The voice also picks the dictionary that --no-real-words asks.
    //: %1 the option (--voice).
    Needs(parser, o.voice, record || speak || parser.isSet(o.noRealWords),
          Tr("CommandLine", "%1 goes with --record, --speak or --no-real-words"));
    for (const QCommandLineOption* voiceOption : {&o.speed, &o.volume})
        //: %1 the option (--speed, --volume).
        Needs(parser, *voiceOption, record || speak, Tr("CommandLine", "%1 goes with --record or --speak"));
}

// The set's values: --words, --syllables, --seed, --distinct, --length,
// --no-real-words, --dictionary, --exclude.
void ReadSetValues(const QCommandLineParser& parser, const Options& o, CommandLineRequest& request) {
    // Each range's message is a sentence of its own: %1 the lowest value, %2
    // the highest, %3 the value as given.
    //: %1 the fewest words, %2 the most, %3 the value as given.
    request.words =
        WholeOption(parser, o.words, Tr("CommandLine", "--words: the number of words must be from %1 to %2, not %3"));
    //: %1 the option (--syllables, --exclude).
    const std::string noFileName = Tr("CommandLine", "%1: the file name is empty");
    if (parser.isSet(o.syllables)) request.syllablesPath = NonEmpty(parser, o.syllables, noFileName);
    if (parser.isSet(o.seed)) {
        const std::string text = Ansi(parser.value(o.seed));
        uint64_t seed = 0;
        if (!ParseWhole(text, &seed))
            //: %1 the value as given; the range is that of an unsigned 64-bit number.
            throw EUsage(
                Fill(Tr("CommandLine", "--seed: '%1' is not a whole number from 0 to 18446744073709551615"), {text}));
        request.seed = seed;
    }
    request.distinct = parser.isSet(o.distinct);
    if (parser.isSet(o.length))
        request.length = static_cast<int>(WholeOption(
            parser, o.length, Tr("CommandLine", "--length: the number of syllables must be from %1 to %2, not %3")));
    request.noRealWords = parser.isSet(o.noRealWords);
    if (parser.isSet(o.dictionary))
        request.dictionary = NonEmpty(parser, o.dictionary, Tr("CommandLine", "%1: the dictionary name is empty"));
    if (parser.isSet(o.exclude)) request.excludePath = NonEmpty(parser, o.exclude, noFileName);
}

// --record's values: the folder, the rate, the files made ready, the jobs.
void ReadRecordValues(const QCommandLineParser& parser, const Options& o, CommandLineRequest& request) {
    const bool record = parser.isSet(o.record);
    if (record) request.recordFolder = NonEmpty(parser, o.record, Tr("CommandLine", "%1: the folder name is empty"));
    if (parser.isSet(o.sampleRate)) request.sampleRate = SampleRateOption(parser, o.sampleRate);
    if (parser.isSet(o.pad))
        request.padMs = static_cast<int>(WholeOption(
            parser, o.pad, Tr("CommandLine", "--pad: the silence at each end (ms) must be from %1 to %2, not %3")));
    if (parser.isSet(o.loudness))
        request.loudnessLufs =
            DecimalOption(parser, o.loudness, Tr("CommandLine", "--loudness: '%1' is not a number of LUFS"),
                          Tr("CommandLine", "--loudness: the loudness must be from %1 to %2 LUFS, not %3"));
    if (parser.isSet(o.peak))
        request.peakDbfs = DecimalOption(parser, o.peak, Tr("CommandLine", "--peak: '%1' is not a number of dBFS"),
                                         Tr("CommandLine", "--peak: the peak must be from %1 to %2 dBFS, not %3"));
    request.textGrid = parser.isSet(o.textGrid);
    if (parser.isSet(o.jobs))
        request.jobs = static_cast<int>(WholeOption(
            parser, o.jobs, Tr("CommandLine", "--jobs: the number of worker processes must be from %1 to %2, not %3")));
}

// --speak's pause and the voice's values.
void ReadVoiceValues(const QCommandLineParser& parser, const Options& o, CommandLineRequest& request) {
    if (parser.isSet(o.pause)) request.pauseSeconds = PauseOption(parser, o.pause);
    if (parser.isSet(o.voice))
        request.voice = NonEmpty(parser, o.voice, Tr("CommandLine", "%1: the voice name is empty"));
    if (parser.isSet(o.speed))
        request.speed = static_cast<int>(
            WholeOption(parser, o.speed, Tr("CommandLine", "--speed: the rate must be from %1 to %2, not %3")));
    if (parser.isSet(o.volume))
        request.volume = static_cast<int>(
            WholeOption(parser, o.volume, Tr("CommandLine", "--volume: the volume must be from %1 to %2, not %3")));
}

}  // namespace

CommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments) {
    Options o;
    QCommandLineParser parser;
    Parse(arguments, o, parser);
    CommandLineRequest request;
    if (parser.isSet(o.help)) {
        request.action = CommandLineRequest::Action::Help;
        return request;
    }
    if (parser.isSet(o.version)) {
        request.action = CommandLineRequest::Action::Version;
        return request;
    }
    CheckCombinations(parser, o);
    request.quiet = parser.isSet(o.quiet);
    if (parser.isSet(o.listVoices)) {
        request.action = CommandLineRequest::Action::ListVoices;
        return request;
    }
    const bool record = parser.isSet(o.record), speak = parser.isSet(o.speak);
    if (!parser.isSet(o.words)) {
        // Only --quiet: nothing to do, and nothing a user could mean by it.
        throw EUsage(Tr("CommandLine", "--quiet goes with --words, --record or --speak"));
    }
    request.action = record  ? CommandLineRequest::Action::Record
                     : speak ? CommandLineRequest::Action::Speak
                             : CommandLineRequest::Action::Words;
    ReadSetValues(parser, o, request);
    ReadRecordValues(parser, o, request);
    ReadVoiceValues(parser, o, request);
    return request;
}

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
    for (const OptionFacts& e : kOptionTable)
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
