// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the command line is asked to do, as ParseCommandLine
// (CommandLineOptions.h) reads it from the arguments, and what every part of
// it ends with: the exit statuses and the usage error. Its own header, so
// that the commands include the request and not the dispatch that calls them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "words/Lexicon.h"
#include "words/MeasureRange.h"
#include "words/Stress.h"
#include "words/WordSet.h"

namespace app {

// Exit statuses a script can rely on.
constexpr int kStatusOk = 0;
constexpr int kStatusFailure = 1;        // something went wrong while working, or the data does not allow it
constexpr int kStatusUsage = 2;          // only a bad option or value: unknown, out of its range, not together
constexpr int kStatusInterrupted = 130;  // SIGINT or SIGTERM: stopped after the word in hand

// --jobs: more worker processes than this is a mistyped number, not a machine.
constexpr int kMaxJobs = 1024;

// A bad option or value: the message names it and says why; the program
// adds the pointer to --help and ends with kStatusUsage.
class EUsage : public platform::Exception {
public:
    using Exception::Exception;
};

// What the command line asks for, its values checked for form and range.
struct CommandLineRequest {
    enum class Action { Window, Help, Version, ListVoices, Words, Record, Speak };
    Action action = Action::Window;
    bool listVariants = false;  // --list-voices --variants: the voices' variants, not the voices

    // The set of words (--words, --syllables, --seed, --distinct, --length).
    int64_t words = 0;
    std::string syllablesPath;  // empty: slogi.txt beside the program, as the window reads it
    std::optional<uint64_t> seed;
    bool distinct = false;
    int length = words::kDefaultWordLength;  // syllables a word, 1 to 8

    // What the set leaves out, drawing again in its place (--no-real-words,
    // --dictionary, --exclude).
    bool noRealWords = false;
    std::string dictionary;   // a name or path; empty: the dictionary of the voice's language
    std::string excludePath;  // a list of words, one a line; empty: none

    // How word-like the words are (--measures, --lexicon, --old20,
    // --neighbours): their figures beside them, and only the words in range.
    bool measures = false;
    std::string lexiconPath;  // the user's own lexicon; empty: the spelling dictionary's forms
    std::optional<words::MeasureRange> old20Range, neighboursRange;
    // A lexicon is needed: for the figures or for a range.
    bool NeedsLexicon() const { return measures || old20Range || neighboursRange; }

    // The voice (--voice, --speed, --volume), for --record and --speak; its
    // language also picks the dictionary of --no-real-words.
    std::string voice;  // a name or id as --list-voices shows them; empty: the window's start-up voice
    int speed = 0;      // the voice's rate, -10 to 10
    int volume = 100;   // 0 to 100

    // --record DIR [--sample-rate HZ]
    std::string recordFolder;
    // --extend N: N more words for the set in recordFolder (`words` is then
    // the whole set's, once its own options are read: SetExtension); 0: a new set.
    int64_t extendBy = 0;
    std::optional<int> sampleRate;  // none: the voice's own rate
    // --record's files made ready for an experiment (speech/WordAudio.h):
    // cut to their sound with this much silence put at each end (--pad MS),
    // scaled to one integrated loudness (--loudness LUFS) or one sample peak
    // (--peak DBFS; never both), and a Praat TextGrid beside each (--textgrid).
    std::optional<int> padMs;            // none: the sound as the voice made it
    std::optional<double> loudnessLufs;  // -70 to 0
    std::optional<double> peakDbfs;      // -60 to 0
    bool textGrid = false;
    std::optional<int> jobs;  // --jobs N; none: the CPUs this process may use
    // --stress: where each word's stress goes, spoken as phonemes by the
    // Russian voices (words/Stress.h); none: where the voice puts it.
    std::optional<words::StressChoice> stress;
    uint64_t stressSeed = 0;  // words::StressSeed of the set's seed, or of the clock's without --seed
    // --speak [--pause SECONDS]
    double pauseSeconds = 0;

    bool quiet = false;

    // The arguments as given (argv[1] on), for the description of a recorded set.
    std::vector<std::string> arguments;
};

struct ExtendedSet;

// Where a set came from, for the description of a recorded one (set.json).
struct SetOrigin {
    std::string listPath;                      // the syllable list as it was read
    std::string listSha256;                    // of its bytes, in hex
    // The spelling dictionary, with --no-real-words: its name and files, and
    // their SHA-256 as they were loaded.
    std::string dictionaryName;
    std::string dictionaryAff, dictionaryDic;
    std::string dictionaryAffSha256, dictionaryDicSha256;
    std::string excludeSha256;  // of the --exclude list's bytes read
    // The lexicon of the measures, when a set is measured (--measures,
    // --old20, --neighbours), and whether it weighs its pairs by frequency.
    std::optional<words::LexiconSource> lexicon;
    bool lexiconWeighted = false;
    // The set this run extends, as its folder held it; null: a new set.
    const ExtendedSet* extending = nullptr;
};

}  // namespace app
