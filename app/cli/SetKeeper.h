// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keeper of a set being recorded (--record): the first process, which
// draws the words, starts the workers (SetWorker), hands them the numbers,
// takes their answers, puts the finished files in place in number order,
// keeps the list and shows the progress, and ends the set.
//
// It hands each worker the next numbers of one queue, never a fixed share, so
// a slow word holds up no one and the finished files are always 1 ... K. A
// worker holds at most kJobsAhead numbers at a time, sent several to a write
// on a socket of its own; it answers each on a pipe (ProcessMessage). With a
// level target (--loudness, --peak) each worker brings its files to their
// gains, and the keeper puts nothing in place until every word's levels are
// in and the whole set is known to take the target without clipping.
//
// Ctrl-C reaches the workers with the keeper (a terminal's signal goes to
// them all) and SIGTERM is passed on to them: each finishes the word in hand.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/ChildProcess.h"
#include "app/cli/CommandLineRequest.h"
#include "app/cli/Progress.h"
#include "app/cli/SetFolder.h"
#include "app/cli/SetList.h"
#include "app/cli/VoiceSetUp.h"
#include "app/cli/WordDone.h"
#include "speech/WordAudio.h"
#include "words/WordMeasures.h"
#include "words/WordSet.h"

namespace app {

class SetKeeper {
public:
    // Takes the folder (SetFolder: its lock) and starts the list (SetList);
    // raises platform::Exception as they do, before any word.
    // `measures` (--measures) gives each row its figures, measured by the
    // workers (forked with it, so they share its index); null: none.
    SetKeeper(const CommandLineRequest& request, words::WordSet& set, const SetOrigin& origin,
              const VoiceFacts& voice, const words::WordMeasures* measures = nullptr);
    SetKeeper(const SetKeeper&) = delete;
    SetKeeper& operator=(const SetKeeper&) = delete;

    // Records the set and returns the exit status; what fails is said on
    // standard error here, the files finished before it listed.
    int Run();

private:
    struct Worker {
        // Its jobs go to its input (none once closed), and its answers come
        // from its output (none once it has closed it).
        ChildProcess process;
        int serial = 0;  // its part folder's number
        std::string pending;
        std::deque<int64_t> held;  // numbers handed to it and not answered yet
        bool retiring = false;
    };
    struct Failure {
        int status = kStatusFailure;
        std::string message;
    };

    void Fail(int status, const std::string& message);
    void StartWorker();
    void StopAll();
    int64_t NextJob();
    void HandOut();
    void HandOutTo(Worker& worker);
    void PlaceNext();
    void PlaceFinished();
    void Handle(Worker& worker, const std::string& line);
    void Ended(Worker& worker);
    bool Round();
    void Read(Worker& worker, bool* answered);
    void PlaceScaledSet();
    void KeepExtendedSet(const ExtendedSet& set);
    int End();

    const CommandLineRequest& request_;
    words::WordSet& set_;
    // With --extend: the set's words already recorded, 1 ... kept_, which
    // this run keeps and lists again; the words to record are the rest.
    const int64_t kept_;
    const SetOrigin& origin_;
    const VoiceFacts& voice_;
    const words::WordMeasures* measures_;
    SetFolder folder_;
    SetList list_;
    const int workerCount_;
    const size_t jobsAhead_;
    const words::WordSource source_;
    const speech::LevelTarget target_;
    // With a target the files wait in their part files until every word's
    // levels are in and the set is known to take it.
    const bool scaledLater_;

    std::vector<Worker> workers_;
    int serials_ = 0;  // workers started, each with its part folder
    std::optional<Failure> failure_;
    bool stopping_ = false;
    bool passedOn_ = false;
    bool placing_ = true;

    // The words drawn and not yet listed, by number; numbers to hand out
    // again (held by a worker that retired before it reached them).
    std::map<int64_t, std::string> drawn_;
    std::deque<int64_t> again_;
    int64_t nextToDraw_ = 1;
    bool drawnAll_ = false;
    std::map<int64_t, WordDone> finished_;  // in their part files, not yet in place
    int64_t nextInPlace_ = 1;
    int rate_ = 0;

    Progress progress_;
    // The words printed to a terminal that shows the progress line too go
    // above it: the line is cleared for each, and drawn again after it.
    const bool wordsOnTerminal_;
};

}  // namespace app
