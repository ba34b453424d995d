// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/OptionTable.h"

#include <cstring>
#include <iterator>
#include <stdexcept>

#include <QCoreApplication>

#include "app/cli/CommandLineRequest.h"
#include "platform/Translations.h"
#include "speech/SpeechLib_TLB.h"
#include "speech/WordAudio.h"

namespace app {

using platform::Fill;
using platform::Tr;

namespace {

// The recording files' rates: those the file stream has 16-bit mono formats
// for ("8000, 11025, ... or 48000").
}  // namespace

// Holds the command line's options as one constant array, hands it out whole or a row at a time by
// long name, and words the list of sample rates for people. The rows take many of their ranges
// from constants of the words, speech and SpeechLib code, so a limit changed there changes here
// too. The help texts are only marked for translation and keep their %1, %2 and %3 unfilled;
// whoever shows a row has to translate and fill them, and the rate list built here is worded to
// fit the %3 of the sample-rate row. Nothing in the array changes at run time.
std::string RateList() {
    // Bound as a reference so that the table keeps its type and its length: a plain auto would
    // turn a built-in array into a pointer, and neither std::size nor std::end takes one. Both
    // ends of the list are read from this one table, so a rate added to it appears in the text
    // without a change here.
    constexpr auto& rates = SpeechLib::SAFTRates;
    // Gathers every rate but the last, already joined by commas, since the translated pattern has
    // just two places to fill. The word between the last two rates belongs to the pattern, where a
    // translator can change it, and so must not be added here.
    std::string first;
    // Stops one short of the end, because the last rate goes into the pattern's %2. With the three
    // rates 8000, 11025 and 48000, i takes 0 and 1 and the text becomes "8000, 11025"; at i = 2
    // the test 3 < 3 fails, and 48000 is left for the return below, which makes "8000, 11025 or
    // 48000". The sentence needs a table of at least two rates, as with one nothing would stand
    // before the "or".
    for (size_t i = 0; i + 1 < std::size(rates); ++i) {
        // The comma goes before each rate except the first, so the text neither starts nor ends
        // with one; a trailing comma would stand right before the pattern's "or".
        if (i) first += ", ";
        // Rates are added in the table's own order, with no sorting, so the list reads upwards
        // only if the table does. The last entry is taken as the end of the list by its place, not
        // by its size.
        first += std::to_string(rates[i]);
    }
    //: The last two of a list: %1 all but the last ("8000, 11025"), %2 the last ("48000").
    return Fill(Tr("CommandLine", "%1 or %2"), {first, std::to_string(std::end(rates)[-1])});
}

namespace {

// Ranges: below -70 LUFS EBU R128 measures nothing (its absolute gate);
// above 0 no 16-bit file can be; a peak below -60 dBFS leaves a word some 10
// bits of its 16; a pause is at most an hour.
const OptionFacts kOptionTable[] = {
    {"h", "help", nullptr, 0, 0, QT_TRANSLATE_NOOP("CommandLine", "show this help and exit")},
    {nullptr, "version", nullptr, 0, 0, QT_TRANSLATE_NOOP("CommandLine", "show the version and licence and exit")},
    {nullptr, "list-voices", nullptr, 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "list the installed voices, one a line: name, language, id, engine (espeak-ng or festival; "
                       "tab-separated when not on a terminal)")},
    {nullptr, "variants", nullptr, 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "with --list-voices: list the variants of espeak-ng's voices instead, one a line: variant, "
                       "its name, its gender (female, male or -), engine; a variant goes after a voice and a + in "
                       "--voice (ru+f3, en+m1, ru+klatt)")},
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
                       "leave out the words of FILE (one a line, UTF-8, in any letter case; or an older set's "
                       "words.tsv, its word column), drawing again in their place")},
    {nullptr, "measures", nullptr, 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "print how word-like each word is beside it, tab-separated: old20 (the mean edit distance to "
                       "the 20 nearest lexicon words), neighbours (lexicon words of its length one letter apart) and "
                       "bigram (the mean count of its letter pairs in the lexicon); with --record, the last columns "
                       "of words.tsv; NA: no figure")},
    {nullptr, "lexicon", "FILE", 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "measure against the words of FILE (one a line, in the locale's encoding, optionally a tab "
                       "and a frequency per million, which weighs the bigram counts) instead of every form of the "
                       "spelling dictionary of --no-real-words")},
    {nullptr, "old20", "MIN:MAX", 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "keep only words whose old20 is from MIN to MAX ('.' decimals; either end may be left out), "
                       "drawing again in place of the others")},
    {nullptr, "neighbours", "N:M", 0, 0,
     QT_TRANSLATE_NOOP("CommandLine", "keep only words with from N to M neighbours, in the same way")},
    {nullptr, "record", "DIR", 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "also speak every word into its own WAVE file in DIR (16-bit mono, named by number: 01.wav "
                       "... 40.wav), and list them in DIR/words.tsv: number, word, file, voice, speed, seconds, ipa "
                       "(the word as the voice says it, with espeak-ng's stress marks), lufs and peak_dbfs (measured "
                       "on the file; NA: too short to measure)")},
    {nullptr, "extend", "N", 1, words::kMaxSetSize,
     QT_TRANSLATE_NOOP("CommandLine",
                       "with --record instead of --words: record N more words into the set already in DIR, numbered "
                       "on from its last (so a set stopped part way goes on where it stopped), none of them a word "
                       "it holds with --distinct, with the set's own options from its set.json (an option given "
                       "must agree with them); the files are renamed when the count's width changes (9.wav to "
                       "09.wav), and the set is then byte for byte the one a single command makes, which set.json "
                       "states")},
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
    {nullptr, "stress", "N", 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "stress every word on syllable N (1 to the words' length), first, last or random (drawn with "
                       "the seed, each syllable equally likely), with --record or --speak: spoken as phonemes made "
                       "by the Russian rules of reduction by espeak-ng's Russian voices, and through its lexicon by "
                       "Festival's Russian voice (with --record only); words.tsv's column stress names the "
                       "stressed syllable (without --stress, the one the voice stressed); where a syllable of the "
                       "list holds no vowel or more than one, the stress goes on the word's N-th vowel")},
    //: %1 and %2 the fewest and most worker processes.
    {"j", "jobs", "N", 1, kMaxJobs,
     QT_TRANSLATE_NOOP("CommandLine",
                       "record with at most N worker processes at once (%1 to %2; default: the CPUs this process may "
                       "use, by its CPU affinity and its control group's CPU quota, and no more than the available memory "
                       "holds at the voice's peak a worker)")},
    {nullptr, "speak", nullptr, 0, 0,
     QT_TRANSLATE_NOOP("CommandLine", "play every word on the speakers instead, one after another")},
    {nullptr, "pause", "SECONDS", 0, 3600,
     QT_TRANSLATE_NOOP("CommandLine", "the pause between spoken words (default 0)")},
    {nullptr, "voice", "NAME", 0, 0,
     QT_TRANSLATE_NOOP("CommandLine",
                       "the voice, by name, id or language (ru, en-us) as --list-voices shows them, in any letter "
                       "case, and after a + one of the variants --list-voices --variants shows, for an espeak-ng "
                       "voice (ru+f3); a language picks the first voice that speaks it (default: the Russian voice, ru, as "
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

}  // namespace

// The span takes its length from the array itself, so a new row reaches every caller with no count
// to keep up. It copies nothing: it points at the array, which has static storage, so a span or a
// reference to a row may be kept for as long as the program runs. The array has internal linkage,
// which makes this function the way for other source files to reach the rows. Callers see them as
// const.
std::span<const OptionFacts> OptionTable() { return kOptionTable; }

// Walks the table from the top and gives back the row itself, not a copy. The name must be written
// as in the table, without the leading dashes and in the same case, and must not be null, as
// strcmp reads it. Facts("pad") gives the row whose range is 0 to kMaxPadMs, while Facts("--pad")
// matches nothing and throws. Short names are not looked at, so the row for -j is found by "jobs"
// and not by "j".
const OptionFacts& Facts(const char* longName) {
    // Every row must have a long name, since strcmp is called on it without a check; a short name
    // may be nullptr, as in most rows, and is not touched here. strcmp compares the characters, so
    // the caller's literal need not be the same pointer as the table's. Were two rows to share a
    // long name, the first would be found and the second never. The row returned outlives the span
    // made for this loop, because the span only points at the static array.
    for (const OptionFacts& facts : OptionTable())
        if (std::strcmp(facts.longName, longName) == 0) return facts;
    // A reference has no null to stand for "not found", so an unknown name ends in an exception
    // and callers need not test the result. It is a logic_error because the names asked for are
    // expected to match the table: a row renamed without its callers shows up here, at the first
    // call, with the name in the message. Facts("word") would say "no option --word".
    throw std::logic_error(std::string("no option --") + longName);
}

}  // namespace app
