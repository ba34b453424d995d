// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include "app/SpeechCommands.h"
#include "app/StopSignal.h"
#include "app/TextOut.h"
#include "app/VoiceSetUp.h"
#include "platform/AnsiText.h"
#include "platform/ProgramPath.h"
#include "platform/StringList.h"
#include "platform/Translations.h"
#include "speech/SpeechLib_TLB.h"
#include "speech/WordAudio.h"
#include "words/SyllableDictionary.h"
#include "words/SyllableListFile.h"
#include "words/WordFilter.h"

#ifndef PROJECT1_VERSION
// Turns the program's arguments into a CommandLineRequest and carries it out without a window.
// RunCommandLine is the way in once HasCommandLine has found arguments: it parses them, answers
// help, version and voice listing at once, and otherwise loads the syllable list, builds one
// WordSet and hands it to PrintWords, RecordCommand or SpeakCommand. ParseCommandLine checks first
// which options go together and then their values, throwing EUsage at the first mistake.
// RunCommandLine turns that into a message and the usage status, and other standard exceptions
// into the failure status.
#define PROJECT1_VERSION "unknown"
#endif

namespace app {
namespace {

// Starts each message on standard error and is also the argument list's first entry in
// ParseCommandLine, where the parser expects a program name.
constexpr const char* kProgram = "Project1";
// The --pause error message spells this limit out as 3600, so the two have to change together.
constexpr double kMaxPauseSeconds = 3600;
// The targets --loudness and --peak take. Below -70 LUFS EBU R128 measures
// nothing (its absolute gate); above 0 no 16-bit file can be; a peak below
// -60 dBFS leaves a word some 10 bits of its 16.
constexpr double kMinLoudnessLufs = -70, kMaxLoudnessLufs = 0;
constexpr double kMinPeakDbfs = -60, kMaxPeakDbfs = 0;

// The recording files' rates: those the file stream has 16-bit mono formats for.
std::string RateList() {
    // Reads the rates from the table itself, so the help text and the --sample-rate error follow
    // it when it changes. Three rates a, b and c come out as "a, b or c": only the last one gets "
    // or " before it.
    constexpr auto& rates = SpeechLib::SAFTRates;
    std::string list;
    for (size_t i = 0; i < std::size(rates); ++i) {
        if (i) list += i + 1 == std::size(rates) ? " or " : ", ";
        list += std::to_string(rates[i]);
    }
    return list;
}

// Keeps each option as a field, so that ParseCommandLine asks about it without spelling its name
// again. An option with a value name, such as "N", takes a value; one without is a plain switch.
// The descriptions stay empty because HelpText holds the help.
struct Options {
    // Where an option has two names the long one comes last: the error messages take
    // names().constLast() after "--", which gives --help and not --h.
    QCommandLineOption help{{"h", "help"}};
    QCommandLineOption version{"version"};
    QCommandLineOption listVoices{"list-voices"};
    QCommandLineOption words{"words", {}, "N"};
    QCommandLineOption syllables{"syllables", {}, "FILE"};
    QCommandLineOption seed{"seed", {}, "S"};
    QCommandLineOption distinct{"distinct"};
    QCommandLineOption length{"length", {}, "N"};
    QCommandLineOption noRealWords{"no-real-words"};
    QCommandLineOption dictionary{"dictionary", {}, "NAME"};
    QCommandLineOption exclude{"exclude", {}, "FILE"};
    QCommandLineOption record{"record", {}, "DIR"};
    QCommandLineOption sampleRate{"sample-rate", {}, "HZ"};
    QCommandLineOption pad{"pad", {}, "MS"};
    QCommandLineOption loudness{"loudness", {}, "LUFS"};
    QCommandLineOption peak{"peak", {}, "DBFS"};
    QCommandLineOption textGrid{"textgrid"};
    QCommandLineOption jobs{{"j", "jobs"}, {}, "N"};
    QCommandLineOption speak{"speak"};
    QCommandLineOption pause{"pause", {}, "SECONDS"};
    QCommandLineOption voice{"voice", {}, "NAME"};
    QCommandLineOption speed{"speed", {}, "RATE"};
    QCommandLineOption volume{"volume", {}, "V"};
    QCommandLineOption quiet{"quiet"};

    // Has to hold every field above: the parser knows only the options it is given, and one left
    // out here would be refused as unknown when typed.
    QList<QCommandLineOption> All() const {
        return {help,        version,    listVoices, words,  syllables,  seed,   distinct, length,
                noRealWords, dictionary, exclude,    record, sampleRate, jobs,   pad,      loudness,
                peak,        textGrid,   speak,      pause,  voice,      speed,  volume,   quiet};
    }
};

std::string Ansi(const QString& text) { return platform::QStringToAnsi(text); }

// A whole number in decimal, with an optional sign; false when there is
// anything else (spaces included) or it does not fit.
template <class Number>
bool ParseWhole(const std::string& text, Number* value) {
    // A view, so that dropping the sign below copies nothing; the text it looks into belongs to
    // the caller and outlives the call.
    std::string_view digits = text;
    // std::from_chars takes a leading '-' but no '+', so one '+' is dropped by hand: "+7" gives 7,
    // while "++7" still starts with '+' and is refused on the next line.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+' || (digits.front() == '-' && std::is_unsigned_v<Number>)) return false;
    // std::from_chars skips no spaces and ignores the locale, and it reports a number too large
    // for the type as an error instead of wrapping it.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), *value);
    // Parsing stops at the first character that does not belong to the number, so "12x" reads 12
    // without an error; only the comparison with the end of the text refuses it.
    return error == std::errc() && end == digits.data() + digits.size();
}

// A whole-number option within [low, high]; `what` names the value in the
// message.
long long WholeOption(const QCommandLineParser& parser, const QCommandLineOption& option, const char* what,
                      long long low, long long high) {
    // The long name, even if the user typed the short one: a bad -j value is reported as --jobs.
    const std::string name = "--" + Ansi(option.names().constLast());
    const std::string text = Ansi(parser.value(option));
    long long value = 0;
    // A failed parse has two causes that get different messages, and the check below tells them
    // apart. Either way an exception leaves the function, so the value is not used.
    if (!ParseWhole(text, &value)) {
        // Digits too many for any number are out of range, not malformed.
        bool allDigits = !text.empty();
        // Looks only at the characters after a sign. "99999999999999999999" is all digits and gets
        // the range message, while "12a" is called not a whole number.
        for (size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0; i < text.size(); ++i)
            allDigits = allDigits && text[i] >= '0' && text[i] <= '9';
        // The size test catches a lone "-" or "+": with no character after the sign the loop finds
        // nothing wrong, yet there is no digit either.
        if (!allDigits || text.size() < 2) throw EUsage(name + ": '" + text + "' is not a whole number");
        throw EUsage(name + ": " + what + " must be from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", not " + text);
    }
    // Both ends belong to the range: with 0 to 100 for the volume, 0 and 100 pass and 101 is
    // refused.
    if (value < low || value > high)
        throw EUsage(name + ": " + what + " must be from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", not " + text);
    return value;
}

// A number in decimal with a `.` (whatever the locale) within [low, high];
// `what` names the value and `unit` its unit in the messages.
double DecimalOption(const QCommandLineParser& parser, const QCommandLineOption& option, const char* what,
                     const char* unit, double low, double high) {
    const std::string name = "--" + Ansi(option.names().constLast());
    const std::string text = Ansi(parser.value(option));
    std::string_view digits = text;
    // As in ParseWhole, one '+' is dropped because std::from_chars does not take it; a second one
    // is refused below.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Empty text, a number too large for a double and text left over after the number are all
    // refused. The isfinite test is needed besides, because std::from_chars reads "inf" and "nan"
    // without an error, and a NaN would pass both range comparisons below.
    if (digits.empty() || digits.front() == '+' || error != std::errc() || end != digits.data() + digits.size() ||
        !std::isfinite(value))
        throw EUsage(name + ": '" + text + "' is not a number of " + unit);
    if (value < low || value > high) {
        // std::to_string on a double would write -70 as "-70.000000". The cast drops any fraction,
        // so the bounds given to this function have to be whole numbers for the message to be
        // exact.
        auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
        throw EUsage(name + ": " + what + " must be from " + whole(low) + " to " + whole(high) + " " + unit + ", not " +
                     text);
    }
    return value;
}

// Refuses an empty value, as in --exclude "", because an empty string in the request stands for an
// option not given. Without this check WordSetOptionsFor would pass over the exclude list and
// RunCommandLine would take the default syllable list, both without a word to the user.
std::string NonEmpty(const QCommandLineParser& parser, const QCommandLineOption& option, const char* what) {
    std::string value = Ansi(parser.value(option));
    if (value.empty()) throw EUsage("--" + Ansi(option.names().constLast()) + ": the " + what + " is empty");
    return value;
}

// Checks one direction only: an option that is set demands its partner, but the partner may stand
// alone. `present` is worked out by the caller, so it can be a combination such as record ||
// speak.
void Needs(const QCommandLineParser& parser, const QCommandLineOption& option, bool present, const char* needed) {
    if (parser.isSet(option) && !present)
        throw EUsage("--" + Ansi(option.names().constLast()) + " goes with " + needed);
}

// Adds the pointer to --help that PrintFailure leaves out: it is for mistakes in the command line,
// and the callers here return kStatusUsage after it.
void PrintUsageError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgram, message.c_str(), kProgram);
}

void PrintFailure(const std::string& message) { std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str()); }

// Writes the words one a line, in UTF-8.
int PrintWords(words::WordSet& set) {
    std::string word;
    std::string out;
    while (set.Next(&word)) {
        // Asked after each draw, so a stop ends the output between two words and never inside a
        // line; the word just drawn is not written.
        if (StopRequested()) return kStatusInterrupted;
        out = AnsiToUtf8(word);
        out += '\n';
        // A short write ends the loop without a message of its own: the stream keeps its error
        // mark, which the ferror test below finds.
        if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) break;
    }
    // Standard output is buffered, so a full disk may show up only when the buffer is flushed.
    // Both tests are needed: fflush reports what fails now, ferror what failed in the loop.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        PrintFailure(std::string("cannot write the words to standard output: ") + std::strerror(errno));
        return kStatusFailure;
    }
    // A stop that arrives during the last word still counts as an interruption, even though the
    // whole set has been written.
    return StopRequested() ? kStatusInterrupted : kStatusOk;
}


}  // namespace

// Decides between the window and the command line. A true result also means that argv[1] exists,
// which RunCommandLine relies on when it copies the arguments from there on.
bool HasCommandLine(int argc, char** argv) { return argc > 1 && argv && argv[1]; }

// Takes the arguments without the program's name and either returns a checked request or throws
// EUsage; it prints nothing itself. Fields whose option is absent keep the defaults of
// CommandLineRequest.
CommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments) {
    Options o;
    QCommandLineParser parser;
    // Reads -words 20 as --words 20; the parser's default would take it as the separate letters w,
    // o, r, d and s.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(o.All());
    // QCommandLineParser::parse passes over the first entry as the program's name, so without this
    // one the first real argument would be lost.
    QStringList list{QString::fromLatin1(kProgram)};
    for (const std::string& argument : arguments) list << platform::AnsiToQString(argument);
    // parse only reports an error, where process would print a message and end the program; that
    // leaves the wording and the exit status to RunCommandLine.
    if (!parser.parse(list)) {
        std::string text = Ansi(parser.errorText());
        // The parser's sentence ends with a full stop and the messages here do not, so it is cut
        // off.
        if (!text.empty() && text.back() == '.') text.pop_back();
        throw EUsage(text);
    }
    if (!parser.positionalArguments().isEmpty())
        throw EUsage("unexpected argument '" + Ansi(parser.positionalArguments().constFirst()) + "'");

    CommandLineRequest request;
    // Help and version win over the other options, and before any combination or value is checked:
    // --help --words x shows the help. An unknown option or a stray argument has already been
    // refused by then.
    if (parser.isSet(o.help)) {
        request.action = CommandLineRequest::Action::Help;
        return request;
    }
    if (parser.isSet(o.version)) {
        request.action = CommandLineRequest::Action::Version;
        return request;
    }

    const bool words = parser.isSet(o.words), record = parser.isSet(o.record), speak = parser.isSet(o.speak);
    if (parser.isSet(o.listVoices)) {
        // Three options are enough to check here, since the others are tied to them by the Needs
        // calls below: --list-voices --seed 5 ends there with "--seed goes with --words". Only
        // --quiet may stand beside --list-voices.
        for (const QCommandLineOption* other : {&o.words, &o.record, &o.speak})
            if (parser.isSet(*other))
                throw EUsage("--list-voices and --" + Ansi(other->names().constLast()) + " cannot be used together");
    }
    if (record && speak) throw EUsage("--record and --speak cannot be used together");
    if ((record || speak) && !words) throw EUsage(std::string(record ? "--record" : "--speak") + " needs --words N");
    Needs(parser, o.syllables, words, "--words");
    Needs(parser, o.seed, words, "--words");
    Needs(parser, o.distinct, words, "--words");
    Needs(parser, o.length, words, "--words");
    Needs(parser, o.noRealWords, words, "--words");
    Needs(parser, o.exclude, words, "--words");
    // Tied to --no-real-words alone, which the check above has already tied to --words, so a
    // dictionary without a set to make is refused as well.
    Needs(parser, o.dictionary, parser.isSet(o.noRealWords), "--no-real-words");
    Needs(parser, o.sampleRate, record, "--record");
    for (const QCommandLineOption* ready : {&o.pad, &o.loudness, &o.peak, &o.textGrid})
        Needs(parser, *ready, record, "--record");
    if (parser.isSet(o.loudness) && parser.isSet(o.peak))
        throw EUsage(
            "--loudness and --peak cannot be used together: a file is brought to one loudness or to one "
            "peak");
    Needs(parser, o.jobs, record, "--record");
    Needs(parser, o.pause, speak, "--speak");
    // The voice also picks the dictionary that --no-real-words asks.
    Needs(parser, o.voice, record || speak || parser.isSet(o.noRealWords), "--record, --speak or --no-real-words");
    for (const QCommandLineOption* voiceOption : {&o.speed, &o.volume})
        Needs(parser, *voiceOption, record || speak, "--record or --speak");

    // Set before the return for the voice list, so that the request carries it for that action
    // too.
    request.quiet = parser.isSet(o.quiet);
    if (parser.isSet(o.listVoices)) {
        request.action = CommandLineRequest::Action::ListVoices;
        return request;
    }
    // The checks above have refused every other option that came without --words.
    if (!words) {
        // Only --quiet: nothing to do, and nothing a user could mean by it.
        throw EUsage("--quiet goes with --words, --record or --speak");
    }
    // --record and --speak exclude each other by now, so the order of the two tests does not
    // matter; with neither of them the words are printed.
    request.action = record ? CommandLineRequest::Action::Record
                     : speak ? CommandLineRequest::Action::Speak
                             : CommandLineRequest::Action::Words;
    // From here on the combination is known to be good and only the values are checked, one option
    // at a time, so the first bad value is the one reported.
    request.words = WholeOption(parser, o.words, "the number of words", 1, words::kMaxSetSize);
    if (parser.isSet(o.syllables)) request.syllablesPath = NonEmpty(parser, o.syllables, "file name");
    if (parser.isSet(o.seed)) {
        const std::string text = Ansi(parser.value(o.seed));
        // Parsed apart from WholeOption, whose long long ends at 9223372036854775807, while a seed
        // may be any 64-bit unsigned number. The unsigned type also makes ParseWhole refuse "-1".
        uint64_t seed = 0;
        if (!ParseWhole(text, &seed))
            throw EUsage("--seed: '" + text + "' is not a whole number from 0 to 18446744073709551615");
        request.seed = seed;
    }
    request.distinct = parser.isSet(o.distinct);
    if (parser.isSet(o.length))
        request.length = static_cast<int>(
            WholeOption(parser, o.length, "the number of syllables", words::kMinWordLength, words::kMaxWordLength));
    request.noRealWords = parser.isSet(o.noRealWords);
    if (parser.isSet(o.dictionary)) request.dictionary = NonEmpty(parser, o.dictionary, "dictionary name");
    if (parser.isSet(o.exclude)) request.excludePath = NonEmpty(parser, o.exclude, "file name");
    if (record) request.recordFolder = NonEmpty(parser, o.record, "folder name");
    if (parser.isSet(o.sampleRate)) {
        const std::string text = Ansi(parser.value(o.sampleRate));
        int rate = 0;
        const bool number = ParseWhole(text, &rate);
        // The format is looked up only if the text was a number. The message follows the same
        // split: a number is named with its unit, as in "123 Hz", and other text is put in quotes.
        if (!number || SpeechLib::SAFT16BitMonoAt(rate) == SpeechLib::SAFTNoAssignedFormat)
            throw EUsage("--sample-rate: " + (number ? text + " Hz" : "'" + text + "'") +
                         " is not a rate the recording files take; use " + RateList());
        request.sampleRate = rate;
    }
    // The default is left alone when --pad is absent, which is not the same request as --pad 0:
    // that one asks for the silence at both ends to be cut and none put back.
    if (parser.isSet(o.pad))
        request.padMs =
            static_cast<int>(WholeOption(parser, o.pad, "the silence at each end (ms)", 0, speech::kMaxPadMs));
    if (parser.isSet(o.loudness))
        request.loudnessLufs =
            DecimalOption(parser, o.loudness, "the loudness", "LUFS", kMinLoudnessLufs, kMaxLoudnessLufs);
    if (parser.isSet(o.peak))
        request.peakDbfs = DecimalOption(parser, o.peak, "the peak", "dBFS", kMinPeakDbfs, kMaxPeakDbfs);
    request.textGrid = parser.isSet(o.textGrid);
    if (parser.isSet(o.jobs))
        request.jobs = static_cast<int>(WholeOption(parser, o.jobs, "the number of worker processes", 1, kMaxJobs));
    if (parser.isSet(o.pause)) {
        const std::string text = Ansi(parser.value(o.pause));
        // "0.5" everywhere, and "0,5" too where the locale writes numbers so.
        std::string number = text;
        // Depends on the setlocale call in RunCommandLine; in the C locale the decimal mark is
        // '.', and "0,5" would then be refused.
        const lconv* conventions = std::localeconv();
        // std::from_chars knows only '.', so the comma is replaced in a copy and the messages
        // still quote what the user typed. Where the mark is a comma "1,5" becomes 1.5; elsewhere
        // parsing stops at the comma and the value is refused.
        if (conventions && std::strcmp(conventions->decimal_point, ",") == 0)
            std::replace(number.begin(), number.end(), ',', '.');
        double seconds = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
        // As in DecimalOption, the whole text has to be used up and the result finite, which
        // refuses "2s" and "inf".
        if (number.empty() || error != std::errc() || end != number.data() + number.size() || !std::isfinite(seconds))
            throw EUsage("--pause: '" + text + "' is not a number of seconds");
        if (seconds < 0 || seconds > kMaxPauseSeconds)
            throw EUsage("--pause: the pause must be from 0 to 3600 seconds, not " + text);
        request.pauseSeconds = seconds;
    }
    if (parser.isSet(o.voice)) request.voice = NonEmpty(parser, o.voice, "voice name");
    if (parser.isSet(o.speed)) request.speed = static_cast<int>(WholeOption(parser, o.speed, "the rate", -10, 10));
    if (parser.isSet(o.volume))
        request.volume = static_cast<int>(WholeOption(parser, o.volume, "the volume", 0, 100));
    return request;
}

// Builds the options of the set from the request, loading the word filters only if one was asked
// for. `origin` may be null; otherwise it receives the paths of the spelling dictionary in use.
// The caller fills in listPath, since the list's path is not settled here.
words::WordSetOptions WordSetOptionsFor(const CommandLineRequest& request, SetOrigin* origin) {
    words::WordSetOptions options;
    options.count = request.words;
    options.seed = request.seed;
    options.distinct = request.distinct;
    options.length = request.length;
    // Without a filter `accept` stays unset and no dictionary is looked for, so plain --words
    // works where none is installed.
    if (!request.noRealWords && request.excludePath.empty()) return options;

    // Loaded once for the whole set, and shared by the copies of the options.
    auto filter = std::make_shared<words::WordFilter>();
    if (request.noRealWords) {
        const std::vector<std::string> dirs = words::SpellingDictionaryDirs();
        words::SpellingDictionaryFiles files;
        // A dictionary named by the user comes first, and the voice is then not asked at all. Only
        // without a name does the voice's language choose, and a voice that gives no language ends
        // in an error instead of a guess.
        if (!request.dictionary.empty()) {
            files = words::FindDictionary(request.dictionary, dirs);
        } else {
            const std::string language = VoiceLanguage(request);
            if (language.empty())
                throw platform::Exception("the voice names no language, so no spelling dictionary can be picked "
                                          "for --no-real-words; name one with --dictionary");
            files = words::FindDictionaryForLanguage(language, dirs);
        }
        filter->SetDictionary(std::make_unique<words::RealWordFilter>(files));
        // Noted as the files really chosen, which the request alone does not tell when the
        // language picked them.
        if (origin) {
            origin->dictionaryAff = files.affPath;
            origin->dictionaryDic = files.dicPath;
        }
    }
    // Joins the dictionary in the same filter when both options are given, so one call to Accepts
    // settles each word.
    if (!request.excludePath.empty()) filter->SetExcludeList(words::ExcludeList::Load(request.excludePath));
    // Captures the shared pointer by value, so every copy of the options holds the filter and it
    // does not die when this function returns.
    options.accept = [filter](const std::string& word) { return filter->Accepts(word); };
    // Taking a dictionary apart costs nearly as long as loading it (some
    // 60 ms for the Russian one), and the command line ends once its set is
    // made: the filter is kept to the end of the process, which frees it
    // whole.
    static auto* const kept = new std::vector<std::shared_ptr<words::WordFilter>>;
    // This extra reference is never given up, because the vector itself is never deleted; the
    // filter's destructor therefore does not run when the options go.
    kept->push_back(filter);
    return options;
}

// Pieces the text together from raw strings, breaking them only for the program's name and the
// rates. The other limits are typed by hand, while ParseCommandLine checks against constants such
// as words::kMaxWordLength and kMaxJobs, so a changed limit has to be changed here as well.
std::string HelpText() {
    return std::string("Usage: ") + kProgram + R"( [OPTION]...
Make nonsense words from a syllable list (three syllables each, as the
window makes them, or --length N), print them, record each into a sound file
of its own, or speak them. With no option, open the program's window. No
display is needed for any option, and no sound server but for --speak.

  -h, --help            show this help and exit
      --version         show the version and licence and exit
      --list-voices     list the installed voices, one a line: name, language,
                        id (tab-separated when not on a terminal)
      --words N         make N words as the window's word button does (three
                        independent draws from the list) and print them, one a
                        line, in UTF-8
      --syllables FILE  draw from FILE instead of slogi.txt beside the program
                        (- for standard input); the list must be text in the
                        locale's encoding, one syllable a line, with no empty
                        lines, blanks or tabs (a UTF-8 byte-order mark is
                        passed over)
      --seed S          seed the draws with S (0 to 18446744073709551615): the
                        same list, seed and N give the same words on every run
                        and machine; without it the clock seeds them
      --distinct        no word twice (an error says how many the list can
                        make when more are asked for)
      --length N        words of N syllables, 1 to 8 (default 3): N independent
                        draws from the list, joined
      --no-real-words   leave out every word that a spelling dictionary of the
                        voice's language accepts as it is, capitalised or in
                        capitals (Hunspell's, as Debian's hunspell-ru
                        installs it), drawing again in its place
      --dictionary NAME the dictionary for --no-real-words: an installed one
                        by name (ru_RU, en_US) or the path of its .dic file
      --exclude FILE    leave out the words of FILE (one a line, UTF-8, in any
                        letter case), drawing again in their place
      --record DIR      also speak every word into its own WAVE file in DIR
                        (16-bit mono, named by number: 01.wav ... 40.wav), and
                        list them in DIR/words.tsv: number, word, file, voice,
                        speed, seconds, ipa (the word as the voice says it,
                        with espeak-ng's stress marks), lufs and peak_dbfs
                        (measured on the file; NA: too short to measure)
      --sample-rate HZ  the files' rate: )" +
           RateList() + R"(
                        (default: the voice's own rate)
      --pad MS          cut each file's leading and trailing silence and put
                        exactly MS milliseconds (0 to 10000) of digital silence
                        at each end, so that every word's sound starts at MS;
                        the sound is where the samples reach -50 dBFS, at
                        least 3 of them within 5 ms
      --loudness LUFS   scale each file to that integrated loudness (EBU R128,
                        -70 to 0; -23 is broadcast's); a word that would clip
                        is an error before any file is written, naming it and
                        the highest target the set takes
      --peak DBFS       scale each file's sample peak to that level (-60 to 0)
                        instead, with the same check
      --textgrid        write a Praat TextGrid beside each file (01.TextGrid):
                        a tier "word" (the word over its sound) and a tier
                        "phones" (espeak-ng's phonemes, in IPA)
  -j, --jobs N          record with at most N worker processes at once (1 to
                        1024; default: the CPUs this process may use, by its
                        CPU affinity and its control group's CPU quota)
      --speak           play every word on the speakers instead, one after
                        another
      --pause SECONDS   the pause between spoken words (default 0)
      --voice NAME      the voice, by name, id or language (ru, en-us) as
                        --list-voices shows them, in any letter case; a
                        language picks the first voice that speaks it
                        (default: the Russian voice, ru, as the shipped list
                        is Russian; the voice the window starts with where
                        it is not installed); its language picks the
                        dictionary of --no-real-words
      --speed RATE      the voice's rate, -10 to 10 (default 0)
      --volume V        the voice's volume, 0 to 100 (default 100)
      --quiet           show no progress on standard error

The draws: a SplitMix64 generator whose state starts at S; a draw over the
list's n lines takes the generator's next output x, takes the next again
while x >= 2^64 - (2^64 mod n), and is x mod n. A word is three such draws
(N with --length N), joined; with --distinct a repeated word is drawn again,
and so is a word left out by --no-real-words or --exclude, so a seed pins the
set with them too. A set whose words run out (every draw left out 100000 times in a row)
ends with an error saying how many words it could make.

--record prints the words as --words does, as their files are put in place,
in number order: the finished files are always 1 ... K with no gap. words.tsv
(UTF-8, '.' for decimals in every locale) names exactly them, and set.json
says what made the set (versions, command line, seed, the list's SHA-256,
voice, settings, filters, date); both are written last. A run locks its
folder: a second run into it ends with status 1. The same command gives the
same bytes on every run, whatever the number of processes. Ctrl-C or SIGTERM
stops after the word in hand, keeps the finished files and lists them.

Exit status: 0 done; 1 a failure while working (a list that cannot be read
or is not text,
no spelling dictionary installed for the language, a set whose words run
out, a folder that cannot be written or that another run is recording into,
a full disk, no sound server for --speak);
2 a bad option or value; 130 stopped by Ctrl-C or SIGTERM.

Examples:
  )" + kProgram +
           R"( --words 20 --seed 7
  )" + kProgram +
           R"( --words 40 --distinct --seed 1 --record set1 --voice Russian --speed -2
  )" + kProgram +
           R"( --words 10 --speak --pause 1.5
  )" + kProgram +
           R"( --words 40 --distinct --no-real-words --exclude used.txt --seed 3
  )" + kProgram +
           R"( --words 40 --length 4 --distinct --seed 5 --record set2 --pad 100 --loudness -23 --textgrid
)";
}

// Both macros are joined to the neighbouring literals by the compiler, so each has to be a quoted
// string. PROJECT1_VERSION falls back to "unknown" above; PROJECT1_LICENSE has no fallback here
// and must be defined elsewhere.
std::string VersionText() {
    return std::string(kProgram) + " " PROJECT1_VERSION "\n"
           "Copyright (C) 2026 The Project1 developers\n"
           "License " PROJECT1_LICENSE ": GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Runs one command from start to end and returns the process's exit status. It expects argc above
// 1, as HasCommandLine checks, because the arguments are copied from argv + 1.
int RunCommandLine(int argc, char** argv) {
    // A program starts in the C locale; the user's is needed before parsing, where --pause asks
    // for the decimal mark.
    std::setlocale(LC_ALL, "");
    // The core application only: nothing here opens a display.
    int coreArgc = 1;
    // Qt gets the program's name only, so it cannot take any of the user's options for its own.
    // QCoreApplication keeps referring to the count and the array, so both are declared before it
    // and outlive it.
    char* coreArgv[] = {argv[0], nullptr};
    QCoreApplication core(coreArgc, coreArgv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgram));
    platform::InstallTranslations();

    std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLineRequest request;
    try {
        request = ParseCommandLine(arguments);
        // Has to follow the parsing, which replaces the whole request and would wipe the arguments
        // out.
        request.arguments = arguments;
    } catch (const EUsage& e) {
        PrintUsageError(e.what());
        return kStatusUsage;
    }

    using Action = CommandLineRequest::Action;
    try {
        switch (request.action) {
            case Action::Window:
                return kStatusOk;  // not reached: no argument opens the window
            case Action::Help:
                std::fputs(HelpText().c_str(), stdout);
                // The text may still be in the buffer, so the flush is what shows whether it could
                // be written.
                return std::fflush(stdout) == 0 ? kStatusOk : kStatusFailure;
            case Action::Version:
                std::fputs(VersionText().c_str(), stdout);
                return std::fflush(stdout) == 0 ? kStatusOk : kStatusFailure;
            case Action::ListVoices:
                return ListVoicesCommand();
            // The three actions that make words go on below, where they share the loading of the
            // list and the set.
            default:
                break;
        }

        // Help, version and the voice list have returned by now; from here on a stop is asked for
        // through StopRequested, as PrintWords does between words.
        CatchStopSignals();
        // An empty path means that --syllables was not given, because NonEmpty refuses an empty
        // one; the list is then looked for from the program's own path.
        const std::string path = request.syllablesPath.empty()
                                     ? words::LocateDictionary(platform::ProgramFilePath()).openPath
                                     : request.syllablesPath;
        // Checked as text before any word is made (words/SyllableListFile).
        words::SyllableListFile list = words::LoadSyllableList(path);
        // Refers into `list`, which therefore has to stay in scope for as long as the syllables
        // are used.
        const platform::TStringList& syllables = list.syllables;
        // Filled in steps: the list's path and checksum here, the dictionary's files in
        // WordSetOptionsFor. Of the commands only RecordCommand receives it.
        SetOrigin origin;
        origin.listPath = path;
        origin.listSha256 = list.sha256;
        // Optional, so that the set can be built inside the inner try, which has its own message
        // for a failure, and still be used after it.
        std::optional<words::WordSet> set;
        try {
            words::WordSetOptions options = WordSetOptionsFor(request, &origin);
            options.listPath = path;
            set.emplace(syllables, std::move(options));
        } catch (const words::ETooManyDistinctWords& e) {
            // More different words were asked for than the list can give, which counts as a bad
            // value and not as a failure. Two syllables make at most 2 x 2 x 2 = 8 words of three,
            // so --words 9 --distinct cannot be met. The wording tells an exact count ("only")
            // from an upper bound ("at most").
            PrintUsageError("--words " + std::to_string(e.asked) + " --distinct: the syllable list \"" + path +
                            "\" makes " + (e.capacity.exact ? "only " : "at most ") + std::to_string(e.capacity.words) +
                            " different words" + words::LengthNote(e.length));
            return kStatusUsage;
        }
        // The set is filled here: if building it failed, the exception has already left this block
        // or the handler above has returned.
        switch (request.action) {
            case Action::Record:
                return RecordCommand(request, *set, origin);
            case Action::Speak:
                return SpeakCommand(request, *set);
            default:
                return PrintWords(*set);
        }
    } catch (const EUsage& e) {
        // A usage error can also come after parsing, from the work itself; this handler stands
        // first so that it still gets the --help hint and the usage status.
        PrintUsageError(e.what());
        return kStatusUsage;
    } catch (const std::exception& e) {
        PrintFailure(e.what());
        return kStatusFailure;
    }
}

}  // namespace app
