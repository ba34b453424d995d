// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/SetKeeper.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/cli/CommandLineMessages.h"
#include "app/cli/ErrorMessages.h"
#include "app/cli/CpuCount.h"
#include "app/cli/MemoryCount.h"
#include "app/cli/ProcessMessage.h"
#include "app/cli/ReadyRecording.h"
#include "app/cli/WordStress.h"
#include "app/cli/RunReport.h"
#include "app/cli/SetDescription.h"
#include "app/cli/SetExtension.h"
#include "app/cli/SetWorker.h"
#include "app/cli/StopSignal.h"
#include "app/cli/WordPrinting.h"
#include <QString>

#include "platform/AnsiText.h"
#include "platform/Translations.h"

namespace app {
namespace {

using platform::Fill;
using platform::Tr;

// Fewer words than this a worker are not worth a process of their own: a
// worker's start (its synthesiser warmed) costs about as much as that many
// words.
constexpr int64_t kWordsPerWorker = 16;
// Numbers a worker holds at once, at most: the one in hand and those after
// it, enough that it never waits for the keeper, who looks at the answers
// only every kGather (32 words take 10 ms at the fastest, some 0.3 ms a word).
constexpr size_t kJobsAhead = 32;
// A small set gets fewer a worker (JobsAhead): numbers held by one worker are
// numbers the others cannot take, and the last words would be shared out
// unevenly.
constexpr size_t kFewestJobsAhead = 2;
// The keeper lets the answers gather this long between two rounds of reading
// them. A keeper woken by every answer spent more on being woken (two context
// switches a word, some 20 us each on a virtual machine) than on the word,
// and at many workers that made it the bottleneck; in rounds, its work a word
// is a rename and a line of the list.
constexpr auto kGather = std::chrono::microseconds(4000);

size_t JobsAhead(int64_t words, int workers) {
    const int64_t share = words / (8 * std::max(1, workers));
    return static_cast<size_t>(std::clamp<int64_t>(share, kFewestJobsAhead, kJobsAhead));
}

// As many workers as asked (--jobs), else as the CPUs this process may use
// (its affinity and its control group's quota) and as the memory it may use
// holds at the voice's peak a worker (MemoryCount), and never more than the
// words call for. `--jobs 1` is one worker too, never the keeper recording itself: a
// word in another script leaves the synthesiser in a state that cannot be put
// back, and only a fresh process can then speak the next word afresh; the
// keeper cannot be replaced, and a worker forked from a keeper that had
// started the synthesiser would inherit that state.
int WorkerCount(int64_t words, std::optional<int> jobs, int64_t workerPeakBytes) {
    const int64_t allowed = jobs ? *jobs : std::min(UsableCpus(), WorkersMemoryHolds(workerPeakBytes));
    const int64_t wanted = std::min<int64_t>(allowed, (words + kWordsPerWorker - 1) / kWordsPerWorker);
    return static_cast<int>(std::max<int64_t>(1, wanted));
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// The room set.json's text can take: as long as it is at the end but for
// the words recorded (no more than asked for), the date (of one length),
// the sample rate (not known before the first word, when not given) and the
// synthesiser's version (asked of the engine only at the end: the keeper
// starts none before its workers are forked), given room enough here.
size_t DescriptionRoom(const CommandLineRequest& request, words::WordSet& set, const SetOrigin& origin,
                       const VoiceFacts& voice) {
    constexpr int kLongestRate = 999999;
    const std::string longestVersion(200, 'v');
    return SetDescriptionWith(request, origin, set, voice, request.sampleRate.value_or(kLongestRate), set.Count(),
                              longestVersion)
        .size();
}

}  // namespace

SetKeeper::SetKeeper(const CommandLineRequest& request, words::WordSet& set, const SetOrigin& origin,
                     const VoiceFacts& voice, const words::WordMeasures* measures)
    : request_(request),
      set_(set),
      kept_(origin.extending ? origin.extending->Count() : 0),
      origin_(origin),
      voice_(voice),
      measures_(measures),
      folder_(request.recordFolder, set.Count()),
      list_(folder_, measures != nullptr, DescriptionRoom(request, set, origin, voice)),
      workerCount_(WorkerCount(set.Count() - kept_, request.jobs, voice.workerPeakBytes)),
      jobsAhead_(JobsAhead(set.Count() - kept_, workerCount_)),
      source_(set.Source()),
      target_(LevelTargetOf(request)),
      scaledLater_(target_.kind != speech::LevelTarget::Kind::None),
      rate_(request.sampleRate.value_or(0)),
      progress_(set.Count() - kept_, !request.quiet && isatty(STDERR_FILENO)),
      wordsOnTerminal_(isatty(STDOUT_FILENO)) {
    if (origin.extending) KeepExtendedSet(*origin.extending);
}

// The set being extended, now that its folder is locked: as it was read
// before, its files found, its words drawn again (the same seed's first
// draws, so the words after them are the ones a single run would have
// drawn), and its rows listed again under this set's file names.
void SetKeeper::KeepExtendedSet(const ExtendedSet& kept) {
    const ExtendedSet now = ReadExtendedSet(kept.folder);
    if (now.listBytes != kept.listBytes || now.descriptionBytes != kept.descriptionBytes)
        //: %1 the folder.
        throw platform::Exception(Fill(
            Tr("Recording", "Cannot extend the set in the folder \"%1\": it changed while this run started; run it "
                            "again"),
            {kept.folder}));
    std::vector<std::string> files;
    for (const std::vector<std::string>& row : kept.rows) files.push_back(row[2]);
    folder_.Continue(files);
    for (const std::vector<std::string>& row : kept.rows) {
        std::string word;
        if (!set_.Next(&word) || ListedWord(word) != row[1])
            //: %1 the folder, %2 the word's number, %3 the word its list holds, %4 the word drawn again.
            throw platform::Exception(Fill(
                Tr("Recording",
                   "Cannot extend the set in the folder \"%1\": its word %2 is %3, but its options draw %4 in its "
                   "place (a spelling dictionary or lexicon it was made with has changed); record the set again"),
                {kept.folder, row[0], platform::QStringToAnsi(QString::fromStdString(row[1])), word}));
        list_.AddKept(row);
    }
    nextToDraw_ = nextInPlace_ = kept_ + 1;
}

void SetKeeper::Fail(int status, const std::string& message) {
    if (!failure_) failure_ = Failure{status, message};
    stopping_ = true;
}

void SetKeeper::StartWorker() {
    Worker w;
    w.serial = serials_;
    try {
        folder_.MakePartFolder(w.serial);
    } catch (const std::exception& e) {
        return Fail(kStatusFailure, CommandLineMessage(e));
    }
    ++serials_;
    std::string reason;
    const bool started = w.process.Start(
        ChildProcess::Input::Socket,
        [&](int jobsFd, int resultsFd) {
            // The other workers' ends stay with the keeper: a worker holding
            // a sibling's jobs open would keep it from their end.
            for (Worker& other : workers_) other.process.CloseEnds();
            w.process.CloseEnds();
            return RunSetWorker(jobsFd, resultsFd, w.serial, request_, voice_.id, folder_, source_, measures_);
        },
        &reason);
    //: %1 the system's reason.
    if (!started) return Fail(kStatusFailure, Fill(Tr("Recording", "Cannot start the recording: %1"), {reason}));
    workers_.push_back(std::move(w));
}

void SetKeeper::StopAll() {
    for (Worker& w : workers_) {
        w.process.CloseInput();
        w.process.Terminate();
    }
}

// The next number to hand out, or 0 when there is none.
int64_t SetKeeper::NextJob() {
    if (!again_.empty()) {
        const int64_t number = again_.front();
        again_.pop_front();
        return number;
    }
    if (drawnAll_) return 0;
    std::string word;
    try {
        if (!set_.Next(&word)) {
            drawnAll_ = true;
            return 0;
        }
    } catch (const std::exception& e) {
        drawnAll_ = true;
        Fail(kStatusFailure, CommandLineMessage(e));
        return 0;
    }
    drawn_.emplace(nextToDraw_, std::move(word));
    return nextToDraw_++;
}

void SetKeeper::HandOut() {
    for (Worker& w : workers_) {
        if (stopping_) return;
        HandOutTo(w);
    }
}

void SetKeeper::HandOutTo(Worker& w) {
    // The numbers it can take go in one write: one wake-up of the worker,
    // and one system call here, for all of them.
    std::string lines;
    const size_t heldBefore = w.held.size();
    while (w.process.InputFd() >= 0 && !w.retiring && w.held.size() < jobsAhead_) {
        const int64_t number = NextJob();
        if (number == 0) break;
        lines += JobMessage(number, drawn_.at(number)).Line();
        w.held.push_back(number);
    }
    // A worker that has just ended (it retired, or a full disk) leaves no
    // reader: the write fails with EPIPE and the keeper goes on, to read the
    // worker's end, rather than being killed by SIGPIPE.
    if (!lines.empty() && !w.process.Send(lines)) {
        // It has gone; its end is read later. Numbers it may not have read
        // are handed out again, in order.
        while (w.held.size() > heldBefore) {
            again_.push_front(w.held.back());
            w.held.pop_back();
        }
        w.process.CloseInput();
    }
    // Nothing more to hand out: its end of the queue closes, and it ends once
    // it has answered what it holds.
    if (drawnAll_ && again_.empty()) w.process.CloseInput();
}

// The next file goes in place, its row into the list, and its word is
// printed as --words prints them. Raises platform::Exception when it cannot
// be put in place.
void SetKeeper::PlaceNext() {
    const WordDone& done = finished_.at(nextInPlace_);
    folder_.PutInPlace(done.number, done.worker, request_.textGrid);
    RecordedFile row;
    row.number = done.number;
    row.word = drawn_.at(done.number);
    row.voiceId = voice_.id;
    row.speed = request_.speed;
    row.seconds = done.seconds;
    row.ipa = done.ipa;
    row.lufs = done.finalLevels.lufs;
    row.peakDbfs = done.finalLevels.peakDbfs;
    row.stress = SpokenStressSyllable(row.word, done.number, done.ipa, request_);
    // Measured by the worker beside its speech: the keeper, one process for
    // every worker, only lists the figures.
    row.measures = done.measures;
    list_.Add(row);
    std::string line = WordLine(drawn_.at(nextInPlace_));
    if (measures_) line.insert(line.size() - 1, "\t" + row.measures);
    if (wordsOnTerminal_) progress_.Clear();
    std::fwrite(line.data(), 1, line.size(), stdout);
    if (wordsOnTerminal_) std::fflush(stdout);
    finished_.erase(nextInPlace_);
    drawn_.erase(nextInPlace_);
    ++nextInPlace_;
    progress_.Step(list_.Listed() - kept_);
}

// Every finished file whose numbers before it are all in place goes in place
// (after a failure too: the files finished before it are kept), unless the
// set waits for its check.
void SetKeeper::PlaceFinished() {
    while (placing_ && !scaledLater_ && finished_.count(nextInPlace_)) {
        try {
            PlaceNext();
        } catch (const std::exception& e) {
            placing_ = false;
            Fail(kStatusFailure, CommandLineMessage(e));
            StopAll();
            return;
        }
    }
    std::fflush(stdout);
}

void SetKeeper::Handle(Worker& w, const std::string& line) {
    const std::optional<ProcessMessage> message = ProcessMessage::Read(line);
    if (message && message->GetKind() == ProcessMessage::Kind::Failed) {
        Fail(message->FailureStatus(), message->FailureMessage());
        StopAll();  // the others finish the word in hand
        return;
    }
    std::optional<WordDone> done = message ? ReadWordDone(*message) : std::nullopt;
    // A measured set's row needs the word's figures, which its worker sends.
    if (!done || (measures_ && done->measures.empty())) {
        // Nothing this process cannot read is taken on trust: it would wait
        // for a number that never comes.
        //: %1 the answer as it came.
        Fail(kStatusFailure,
             Fill(Tr("Recording", "a recording process gave an answer that cannot be read: %1"), {OneLine(line)}));
        StopAll();
        return;
    }
    if (message->GetKind() == ProcessMessage::Kind::Retiring) w.retiring = true;
    w.held.erase(std::remove(w.held.begin(), w.held.end(), done->number), w.held.end());
    if (rate_ == 0) rate_ = done->rate;
    done->worker = w.serial;
    finished_.emplace(done->number, std::move(*done));
    // With a target nothing is put in place yet: the progress is of the
    // words made.
    if (scaledLater_) progress_.Step(static_cast<int64_t>(finished_.size()));
    PlaceFinished();
}

// A worker has closed its answers: it has ended. What it still held is handed
// out again, unless the run is stopping.
void SetKeeper::Ended(Worker& w) {
    const ChildEnd end = w.process.Wait();
    if (end.Signalled() && !stopping_)
        //: %1 the signal that ended it, as the system names it ("Killed").
        Fail(kStatusFailure, Fill(Tr("Recording", "a recording process ended unexpectedly: %1"), {end.SignalName()}));
    else if (!w.held.empty() && !w.retiring && !stopping_)
        Fail(kStatusFailure, Tr("Recording", "a recording process ended before it had recorded the words it was given"));
    for (auto at = w.held.rbegin(); at != w.held.rend(); ++at) again_.push_front(*at);
    w.held.clear();
    if (!stopping_ && !(drawnAll_ && again_.empty())) StartWorker();
}

// What one worker has said since the last round.
void SetKeeper::Read(Worker& w, bool* answered) {
    *answered = true;
    if (w.process.Receive(&w.pending) == 0) {
        Ended(w);  // may start a new worker: `w` is not used after this
        return;
    }
    for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
        const std::string line = w.pending.substr(0, end);
        w.pending.erase(0, end + 1);
        Handle(w, line);
    }
}

// One round of reading the answers; false once no worker is left.
bool SetKeeper::Round() {
    std::vector<pollfd> watched;
    std::vector<size_t> owners;
    for (size_t i = 0; i < workers_.size(); ++i)
        if (workers_[i].process.OutputFd() >= 0) {
            watched.push_back({workers_[i].process.OutputFd(), POLLIN, 0});
            owners.push_back(i);
        }
    if (watched.empty()) return false;
    if (::poll(watched.data(), watched.size(), 200) <= 0) return true;
    bool answered = false;
    for (size_t k = 0; k < watched.size(); ++k)
        if (watched[k].revents & (POLLIN | POLLHUP | POLLERR)) Read(workers_[owners[k]], &answered);
    workers_.erase(std::remove_if(workers_.begin(), workers_.end(),
                                  [](const Worker& w) { return !w.process.Running(); }),
                   workers_.end());
    if (answered && !stopping_) std::this_thread::sleep_for(kGather);
    return true;
}

// With a target, the words finished 1 ... K go in place now, if they take
// the target: the whole set, or as much of it as was made before a stop
// signal; nothing is put in place otherwise.
void SetKeeper::PlaceScaledSet() {
    std::vector<speech::WordLevels> levels;
    for (int64_t number = nextInPlace_; finished_.count(number); ++number)
        levels.push_back({number, platform::AnsiToUtf8(drawn_.at(number)), finished_.at(number).levels});
    const bool whole = static_cast<int64_t>(levels.size()) == set_.Count() - kept_;
    if (levels.empty() || (!whole && !StopSignalled())) return;
    try {
        speech::CheckSetTakesTarget(levels, target_);
    } catch (const std::exception& e) {
        return Fail(kStatusFailure, CommandLineMessage(e));
    }
    progress_.Restart(static_cast<int64_t>(levels.size()));
    while (!failure_ && finished_.count(nextInPlace_)) {
        try {
            PlaceNext();
        } catch (const std::exception& e) {
            Fail(kStatusFailure, CommandLineMessage(e));
        }
    }
    std::fflush(stdout);
}

int SetKeeper::Run() {
    std::fflush(stdout);
    std::fflush(stderr);
    for (int k = 0; k < workerCount_ && !failure_; ++k) StartWorker();
    if (failure_) StopAll();
    for (;;) {
        if (StopSignalled()) stopping_ = true;
        // However the run comes to stop (a signal, a failure, the words run
        // out), every worker is told once: its queue closes, and it finishes
        // the word in hand.
        if (stopping_ && !passedOn_) {
            passedOn_ = true;
            StopAll();
        }
        HandOut();
        if (!Round()) break;
    }
    progress_.End();
    RunReport("keeper", list_.Listed(), " workers=" + std::to_string(workerCount_));
    // Files finished past a gap (a word that failed, or was never reached)
    // are dropped: the set is 1 ... K.
    if (scaledLater_ && !failure_) PlaceScaledSet();
    progress_.End();
    for (const auto& [number, done] : finished_) folder_.DropPart(number, done.worker);
    for (int serial = 0; serial < serials_; ++serial) folder_.RemovePartFolder(serial);
    return End();
}

// The set's end: its list and description put in place, and what came of it
// said.
int SetKeeper::End() {
    //: %1 the words recorded, %2 the words asked for, %3 the list's file name (words.tsv).
    const std::string done = Fill(Tr("Recording", "%1 of %2 words were recorded; %3 lists them"),
                                  {list_.Listed(), set_.Count(), kWordListName});
    const std::string stoppedDone = Fill(Tr("Recording", "stopped: %1 of %2 words were recorded; %3 lists them"),
                                         {list_.Listed(), set_.Count(), kWordListName});
    if (failure_ && failure_->status == kStatusUsage) {
        SayUsageError(failure_->message);
        return kStatusUsage;
    }
    if (!folder_.ReplacedAny()) {
        // Nothing of an older set was touched: it stays as it was, list and all.
        if (failure_) {
            Say(failure_->message);
            Say(Tr("Recording", "no word was recorded; the folder is as it was"));
            return failure_->status;
        }
        if (StopSignalled()) {
            Say(Tr("Recording", "stopped: no word was recorded; the folder is as it was"));
            return kStatusInterrupted;
        }
    }
    try {
        const auto finishing = std::chrono::steady_clock::now();
        list_.Finish(SetDescription(request_, origin_, set_, voice_, rate_, list_.Listed()));
        // The wait for the disk, for the benchmark: the one sync of the set.
        FinishReport(std::chrono::duration<double>(std::chrono::steady_clock::now() - finishing).count());
    } catch (const std::exception& e) {
        if (failure_) Say(failure_->message);
        Say(CommandLineMessage(e));
        if (list_.Listed() > 0)
            //: %1 the words whose files are in place, %2 the folder, %3 and %4 the list's and description's names.
            Say(Fill(Tr("Recording",
                        "the files of %1 words are in \"%2\", but neither %3 nor %4 is: they name no set; free "
                        "room on its disk and record the set again"),
                     {list_.Listed(), folder_.Path(), kWordListName, kSetDescriptionName}));
        return kStatusFailure;
    }
    if (failure_) {
        Say(failure_->message);
        Say(done);
        return failure_->status;
    }
    if (StopSignalled()) {
        Say(stoppedDone);
        return kStatusInterrupted;
    }
    return kStatusOk;
}

}  // namespace app
