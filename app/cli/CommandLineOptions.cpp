// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options read from the arguments, every value checked by its row of
// the table (OptionTable).
#include "app/cli/CommandLineOptions.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include "app/cli/CommandLineMessages.h"
#include "app/cli/OptionTable.h"
#include "platform/AnsiText.h"
#include "platform/Random.h"
#include "platform/Translations.h"
#include "speech/SpeechLib_TLB.h"
#include "speech/WordAudio.h"
#include "words/Stress.h"

namespace app {
namespace {

using platform::Fill;
using platform::Tr;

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
    QCommandLineOption measures = Option("measures"), lexicon = Option("lexicon");
    QCommandLineOption old20 = Option("old20"), neighbours = Option("neighbours");
    QCommandLineOption stress = Option("stress"), extend = Option("extend");
    QCommandLineOption variants = Option("variants");

    QList<QCommandLineOption> All() const {
        return {help,   version,     listVoices, words,   syllables, jobs,       seed,   distinct,
                length, noRealWords, dictionary, exclude, record,    sampleRate, pad,    loudness,
                peak,   textGrid,    speak,      pause,   voice,     speed,      volume, quiet,
                measures, lexicon, old20, neighbours, stress, extend, variants};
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
    const bool extend = parser.isSet(o.extend);
    // An extension's count is --extend's: the set's words are otherwise
    // those of --words.
    const bool words = parser.isSet(o.words) || extend, record = parser.isSet(o.record), speak = parser.isSet(o.speak);
    //: %1 and %2 two options.
    const std::string notTogether = Tr("CommandLine", "%1 and %2 cannot be used together");
    if (extend && parser.isSet(o.words)) throw EUsage(Fill(notTogether, {NameOf(o.extend), NameOf(o.words)}));
    Needs(parser, o.extend, record, Tr("CommandLine", "%1 goes with %2"), NameOf(o.record));
    if (parser.isSet(o.listVoices)) {
        for (const QCommandLineOption* other : {&o.words, &o.record, &o.speak, &o.extend})
            if (parser.isSet(*other)) throw EUsage(Fill(notTogether, {NameOf(o.listVoices), NameOf(*other)}));
    }
    if (record && speak) throw EUsage(Fill(notTogether, {NameOf(o.record), NameOf(o.speak)}));
    //: %1 the option (--record, --speak).
    if ((record || speak) && !words)
        throw EUsage(Fill(Tr("CommandLine", "%1 needs --words N"), {NameOf(record ? o.record : o.speak)}));
    //: %1 an option, %2 the option it needs beside it.
    const std::string goesWith = Tr("CommandLine", "%1 goes with %2");
    Needs(parser, o.variants, parser.isSet(o.listVoices), goesWith, NameOf(o.listVoices));
    for (const QCommandLineOption* set : {&o.syllables, &o.seed, &o.distinct, &o.length, &o.noRealWords, &o.exclude})
        Needs(parser, *set, words, goesWith, NameOf(o.words));
    for (const QCommandLineOption* measure : {&o.measures, &o.lexicon, &o.old20, &o.neighbours})
        Needs(parser, *measure, words, goesWith, NameOf(o.words));
    // Without --lexicon the measures are against the spelling dictionary,
    // picked as --no-real-words picks it.
    const bool measured = parser.isSet(o.measures) || parser.isSet(o.old20) || parser.isSet(o.neighbours);
    const bool dictionaryLexicon = measured && !parser.isSet(o.lexicon);
    Needs(parser, o.lexicon, measured, goesWith, "--measures, --old20 or --neighbours");
    Needs(parser, o.dictionary, parser.isSet(o.noRealWords) || dictionaryLexicon, goesWith,
          NameOf(o.noRealWords));
    Needs(parser, o.sampleRate, record, goesWith, NameOf(o.record));
    for (const QCommandLineOption* ready : {&o.pad, &o.loudness, &o.peak, &o.textGrid})
        Needs(parser, *ready, record, goesWith, NameOf(o.record));
    if (parser.isSet(o.loudness) && parser.isSet(o.peak))
        throw EUsage(Tr("CommandLine",
                        "--loudness and --peak cannot be used together: a file is brought to one loudness or to one "
                        "peak"));
    Needs(parser, o.jobs, record || measured, goesWith, NameOf(o.record));
    Needs(parser, o.stress, record || speak, Tr("CommandLine", "%1 goes with --record or --speak"));
    Needs(parser, o.pause, speak, goesWith, NameOf(o.speak));
    // The voice also picks the dictionary that --no-real-words asks.
    //: %1 the option (--voice).
    Needs(parser, o.voice, record || speak || parser.isSet(o.noRealWords) || dictionaryLexicon,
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
    if (parser.isSet(o.words))
        request.words = WholeOption(parser, o.words,
                                    Tr("CommandLine", "--words: the number of words must be from %1 to %2, not %3"));
    if (parser.isSet(o.extend))
        request.extendBy = WholeOption(
            parser, o.extend, Tr("CommandLine", "--extend: the number of words must be from %1 to %2, not %3"));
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

// A measure's range (--old20, --neighbours) as MIN:MAX.
words::MeasureRange RangeOption(const QCommandLineParser& parser, const QCommandLineOption& option) {
    const std::string text = Ansi(parser.value(option));
    const std::optional<words::MeasureRange> range = words::ParseMeasureRange(text);
    if (!range)
        //: %1 the option, %2 its value as given.
        throw EUsage(Fill(Tr("CommandLine",
                             "%1: '%2' is not a range MIN:MAX of numbers with '.' decimals (either end may be left "
                             "out, MIN no more than MAX)"),
                          {NameOf(option), text}));
    return *range;
}

// The measures' values: --measures, --lexicon, --old20, --neighbours.
void ReadMeasureValues(const QCommandLineParser& parser, const Options& o, CommandLineRequest& request) {
    request.measures = parser.isSet(o.measures);
    if (parser.isSet(o.lexicon))
        request.lexiconPath = NonEmpty(parser, o.lexicon, Tr("CommandLine", "%1: the file name is empty"));
    if (parser.isSet(o.old20)) request.old20Range = RangeOption(parser, o.old20);
    if (parser.isSet(o.neighbours)) request.neighboursRange = RangeOption(parser, o.neighbours);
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

// --stress: the choice, a syllable the words have, and the seed a random
// stress is drawn with (the set's, or the clock's once for the whole set).
void ReadStressValue(const QCommandLineParser& parser, const Options& o, CommandLineRequest& request) {
    if (!parser.isSet(o.stress)) return;
    words::StressChoice choice;
    try {
        choice = words::ParseStressChoice(Ansi(parser.value(o.stress)));
    } catch (const platform::Exception& e) {
        //: %1 why the value is not taken.
        throw EUsage(Fill(Tr("CommandLine", "--stress: %1"), {e.what()}));
    }
    if (choice.kind == words::StressChoice::Kind::Syllable && choice.syllable > request.length)
        //: %1 the syllable asked for, %2 the words' syllables.
        throw EUsage(Fill(Tr("CommandLine", "--stress: the words have %2 syllables, so there is no syllable %1 to "
                                            "stress; give 1 to %2, first, last or random"),
                          {std::to_string(choice.syllable), std::to_string(request.length)}));
    request.stress = choice;
    // Without --seed the clock's seed is the set's too, so that the one seed
    // set.json gives pins both the words and their stresses.
    if (!request.seed) {
        platform::TRandom clock;
        clock.Randomize();
        request.seed = clock.Seed();
    }
    request.stressSeed = words::StressSeed(*request.seed);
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
        request.listVariants = parser.isSet(o.variants);
        return request;
    }
    const bool record = parser.isSet(o.record), speak = parser.isSet(o.speak);
    if (!parser.isSet(o.words) && !parser.isSet(o.extend)) {
        // Only --quiet: nothing to do, and nothing a user could mean by it.
        throw EUsage(Tr("CommandLine", "--quiet goes with --words, --record or --speak"));
    }
    request.action = record  ? CommandLineRequest::Action::Record
                     : speak ? CommandLineRequest::Action::Speak
                             : CommandLineRequest::Action::Words;
    ReadSetValues(parser, o, request);
    ReadMeasureValues(parser, o, request);
    ReadRecordValues(parser, o, request);
    ReadVoiceValues(parser, o, request);
    ReadStressValue(parser, o, request);
    return request;
}

}  // namespace app
