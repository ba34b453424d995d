// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// --record: the set is spoken into its files by a few worker processes at
// once, each with its own voice and synthesiser (espeak-ng keeps its state
// per process, so threads could not share the work), while this process, the
// list keeper, draws the words, hands them out, puts the finished files in
// place in number order, keeps the list and shows the progress.
//
// The keeper hands each worker the next number of one queue, never a fixed
// share, so a slow word holds up no one and the finished files are always
// 1 ... K. A worker holds at most kJobsAhead numbers at a time; on a socket of
// its own it is sent, several lines to a write,
//   <number> TAB <word>
// and on another it answers each, or its error, one line at a time:
//   R <number> <seconds> <rate> <lufs> <peak> <highest> <lowest> <lufs> <peak> <ipa>
//                                   the word is in its part files
//   X ...                           the same, and this worker is retiring
//   E <status> <message>
// (levels as numbers that read back exactly, "-" for none: first before the
// gain, then of the file as written). With a level target (--loudness,
// --peak) the worker brings each file to its gain, and the keeper puts
// nothing in place until every word's levels are in and the whole set is
// known to take the target without clipping.
// A worker retires when a word left its synthesiser in a state it cannot put
// back (a word in another script): every word must sound as it would in a
// fresh process, so a fresh worker takes over the numbers it still held.
//
// Ctrl-C reaches the workers with this process (a terminal's signal goes to
// them all) and SIGTERM is passed on to them: each finishes the word in hand.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/ChildProcess.h"
#include "app/cli/CommandLineMessages.h"
#include "app/cli/CpuCount.h"
#include "app/cli/Progress.h"
#include "app/cli/ReadyRecording.h"
#include "app/cli/SpeechCommands.h"
#include "app/cli/StopSignal.h"
#include "app/cli/VoiceSetUp.h"
#include "app/cli/WordPrinting.h"
#include "platform/AnsiText.h"
#include "platform/Translations.h"
#include "platform/WriteAll.h"
#include "speech/SetRecording.h"
#include "speech/SpeechLib_TLB.h"
#include "speech/engine/SpeechEngine.h"
#include "words/SpokenText.h"

#ifndef PROJECT1_VERSION
#define PROJECT1_VERSION "unknown"
#endif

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
// (its affinity and its control group's quota), and never more than the words
// call for. `--jobs 1` is one worker too, never the keeper recording itself: a
// word in another script leaves the synthesiser in a state that cannot be put
// back, and only a fresh process can then speak the next word afresh; the
// keeper cannot be replaced, and a worker forked from a keeper that had
// started the synthesiser would inherit that state.
int WorkerCount(int64_t words, std::optional<int> jobs) {
    const int64_t allowed = jobs ? *jobs : UsableCpus();
    const int64_t wanted = std::min<int64_t>(allowed, (words + kWordsPerWorker - 1) / kWordsPerWorker);
    return static_cast<int>(std::max<int64_t>(1, wanted));
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// A line to the list keeper; if it is gone, there is nobody to tell.
void Send(int fd, const std::string& line) { (void)platform::WriteAll(fd, line); }

std::string Seconds6(double seconds) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 6);
    return error == std::errc() ? std::string(text, end) : "0";
}

// With PROJECT1_RECORD_REPORT set in the environment, each worker and the
// keeper say on standard error, as they end, what their time and memory went
// to, for the benchmark that holds our own work beside the synthesis:
//   Project1 report: worker words=N cpu=S synthesis=S levels=S files=S peak_kb=K
//   Project1 report: keeper words=N cpu=S peak_kb=K workers=J
//   Project1 report: finish seconds=S      (the list put in place, the disk synced)
// cpu is the process's whole CPU time (its system calls too), synthesis the
// part of it spent inside espeak-ng's synthesis and phoneme conversion,
// levels in measuring the loudness and peak, files in writing the files.
void Report(const char* who, int64_t words, const std::string& more) {
    if (!std::getenv("PROJECT1_RECORD_REPORT")) return;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    const std::string line = std::string("Project1 report: ") + who + " words=" + std::to_string(words) +
                             " cpu=" + Seconds6(cpu) + more + " peak_kb=" + std::to_string(usage.ru_maxrss) + "\n";
    (void)platform::WriteAll(STDERR_FILENO, line);
}

// Lines from a pipe, read as they come.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}
    // The next whole line (without its end); false at the end of the pipe.
    bool Next(std::string* line) {
        for (;;) {
            const size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                line->assign(pending_, 0, end);
                pending_.erase(0, end + 1);
                return true;
            }
            char buffer[4096];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            pending_.append(buffer, static_cast<size_t>(n));
        }
    }

private:
    int fd_;
    std::string pending_;
};

// A level as a number that reads back exactly, or "-" for none.
std::string Exact(const std::optional<double>& value) {
    if (!value) return "-";
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, *value);
    return error == std::errc() ? std::string(text, end) : "-";
}

// A worker's whole life, in its own process (ChildProcess: nothing of the
// list keeper's state is unwound there, or its list would be removed); returns
// the worker's exit status.
int RunWorker(int jobsFd, int resultsFd, int serial, const CommandLineRequest& request, const std::string& voiceId,
              const speech::SetFolder& folder, const words::WordSource& source) {
    int status = kStatusOk;
    ::signal(SIGPIPE, SIG_DFL);  // the keeper ignores it; a worker whose keeper is gone ends
    try {
        SpeakEachWordAfresh();
        SyncEachRecordingFile(false);  // the list keeper syncs the whole set once
        // The part file's name is already hidden (in the worker's own part
        // folder, where it waits on no other worker), and the keeper renames
        // it into the set's folder: no second name and no rename here.
        WriteRecordingFilesUnderTheirNames(true);
        TimeReadyWords(std::getenv("PROJECT1_RECORD_REPORT") != nullptr);
        LineReader jobs(jobsFd);
        std::string job;
        int64_t spoken = 0;
        while (!StopSignalled() && jobs.Next(&job)) {
            const size_t tab = job.find('\t');
            const int64_t number = std::stoll(job.substr(0, tab));
            const std::string word = tab == std::string::npos ? std::string() : job.substr(tab + 1);
            ReadyRecording recording = SpeakReady(word, source, voiceId, request);
            const std::string wordUtf8 = platform::AnsiToUtf8(word);
            // With a target the file is brought to its own gain here; the
            // keeper puts it in place only once the whole set is known to
            // take the target without clipping, from the levels before the
            // gain, sent with those after it.
            const speech::Levels& levels = recording.levels;
            const speech::Levels final = BringToTarget(recording, wordUtf8, request);
            WriteRecording(recording, wordUtf8, folder.PartPath(number, serial), folder.TextGridPartPath(number, serial),
                           request);
            const double seconds = recording.ready.rate > 0 ? static_cast<double>(recording.ready.samples.size()) /
                                                                  recording.ready.rate
                                                            : 0;
            const bool retire = !EachWordStillAfresh();
            Send(resultsFd, std::string(retire ? "X\t" : "R\t") + std::to_string(number) + "\t" + Exact(seconds) +
                                "\t" + std::to_string(recording.ready.rate) + "\t" + Exact(levels.lufs) + "\t" + Exact(levels.peakDbfs) + "\t" +
                                std::to_string(levels.highest) + "\t" + std::to_string(levels.lowest) + "\t" +
                                Exact(final.lufs) + "\t" + Exact(final.peakDbfs) + "\t" + OneLine(recording.ipa) +
                                "\n");
            ++spoken;
            if (retire) break;
        }
        const ReadyWordCpu ready = ReadyWordCpuSeconds();
        Report("worker", spoken,
               " synthesis=" + Seconds6(SynthesisCpuSeconds()) + " levels=" + Seconds6(ready.levels) +
                   " files=" + Seconds6(ready.files));
        status = StopSignalled() ? kStatusInterrupted : kStatusOk;
    } catch (const EUsage& e) {
        Send(resultsFd, "E\t2\t" + OneLine(e.what()) + "\n");
        status = kStatusUsage;
    } catch (const std::exception& e) {
        Send(resultsFd, "E\t1\t" + OneLine(e.what()) + "\n");
        status = kStatusFailure;
    }
    return status;
}

struct Worker {
    // Its jobs go to its input, one line a number (none once closed), and its
    // answers come from its output (none once it has closed it).
    ChildProcess process;
    int serial = 0;  // its part folder's number
    std::string pending;
    std::deque<int64_t> held;  // numbers handed to it and not answered yet
    bool retiring = false;
};

// A worker's answer for one word.
struct Answer {
    int64_t number = 0;
    double seconds = 0;
    int rate = 0;
    speech::Levels levels;       // before any gain: what the set's check asks about
    speech::Levels finalLevels;  // of the part file as written (lufs and peak)
    std::string ipa;
    int worker = 0;  // the serial of the worker whose part folder holds it
};

// Reads "R <number> <seconds> <rate> <lufs> <peak> <highest> <lowest>
// <final lufs> <final peak> <ipa>"
// as RunWorker writes it, with '.' whatever the locale says (sscanf would not).
bool ReadAnswer(const std::string& line, Answer* answer) {
    std::vector<std::string_view> fields;
    std::string_view rest(line);
    rest.remove_prefix(2);
    for (int i = 0; i < 9; ++i) {
        const size_t tab = rest.find('\t');
        if (tab == std::string_view::npos) return false;
        fields.push_back(rest.substr(0, tab));
        rest.remove_prefix(tab + 1);
    }
    auto whole = [](std::string_view text, auto* value) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
        return error == std::errc() && end == text.data() + text.size();
    };
    auto level = [&whole](std::string_view text, std::optional<double>* value) {
        if (text == "-") return true;
        double number = 0;
        if (!whole(text, &number)) return false;
        *value = number;
        return true;
    };
    answer->ipa = std::string(rest);
    return whole(fields[0], &answer->number) && whole(fields[1], &answer->seconds) && whole(fields[2], &answer->rate) &&
           level(fields[3], &answer->levels.lufs) && level(fields[4], &answer->levels.peakDbfs) &&
           whole(fields[5], &answer->levels.highest) && whole(fields[6], &answer->levels.lowest) &&
           level(fields[7], &answer->finalLevels.lufs) && level(fields[8], &answer->finalLevels.peakDbfs);
}

struct Failure {
    int status = kStatusFailure;
    std::string message;
};

// What made the set, for set.json: enough to make it again.
std::string Description(const CommandLineRequest& request, const SetOrigin& origin, const words::WordSet& set,
                        const VoiceFacts& voice, int rate, int64_t listed) {
    auto text = [](const std::string& ansi) { return QString::fromStdString(platform::AnsiToUtf8(ansi)); };
    auto utf8 = [](const std::string& utf8) { return QString::fromStdString(utf8); };
    QJsonArray arguments;
    for (const std::string& argument : request.arguments) arguments.append(text(argument));
    QJsonObject list{{"path", text(origin.listPath)}, {"sha256", utf8(origin.listSha256)}};
    QJsonObject filters{{"distinct", request.distinct}, {"no_real_words", request.noRealWords}};
    if (request.noRealWords)
        filters.insert("dictionary", QJsonObject{{"name", text(request.dictionary)},
                                                 {"aff", text(origin.dictionaryAff)},
                                                 {"dic", text(origin.dictionaryDic)}});
    if (!request.excludePath.empty()) filters.insert("exclude", text(request.excludePath));
    QJsonObject description{
        {"program", utf8(std::string("Project1 ") + PROJECT1_VERSION)},
        {"synthesizer", utf8(SynthesizerVersion(voice.id))},
        {"arguments", arguments},
        // As a string too: a JSON reader may hold numbers as doubles, which
        // cannot hold every 64-bit seed.
        {"seed", utf8(std::to_string(set.Seed()))},
        {"syllables", list},
        {"voice", QJsonObject{{"id", utf8(voice.id)}, {"name", utf8(voice.name)}, {"language", utf8(voice.language)}}},
        {"speed", request.speed},
        {"volume", request.volume},
        {"sample_rate", rate},
        {"filters", filters},
        {"words", static_cast<qint64>(set.Count())},
        {"recorded", static_cast<qint64>(listed)},
        {"date", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
    };
    return QJsonDocument(description).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace

int RecordCommand(const CommandLineRequest& request, words::WordSet& set, const SetOrigin& origin) {
    // The voice first: a voice that is not there is a bad value, found
    // before the folder is touched.
    const VoiceFacts voice = LookUpVoice(request);
    // A worker may end (it retires) while a number is on its way to it: the
    // write then fails with EPIPE, and the number goes to another worker,
    // rather than the signal ending the keeper.
    ::signal(SIGPIPE, SIG_IGN);
    speech::SetFolder folder(request.recordFolder, set.Count());
    speech::SetList list(folder);
    const int count = WorkerCount(set.Count(), request.jobs);
    const size_t jobsAhead = JobsAhead(set.Count(), count);
    const words::WordSource source = set.Source();
    std::fflush(stdout);
    std::fflush(stderr);

    std::vector<Worker> workers;
    std::optional<Failure> failure;
    bool stopping = false;

    auto fail = [&](int status, const std::string& message) {
        if (!failure) failure = Failure{status, message};
        stopping = true;
    };
    int serials = 0;  // workers started, each with its part folder
    auto start = [&]() {
        Worker w;
        w.serial = serials;
        try {
            folder.MakePartFolder(w.serial);
        } catch (const std::exception& e) {
            return fail(kStatusFailure, e.what());
        }
        ++serials;
        std::string reason;
        const bool started = w.process.Start(
            ChildProcess::Input::Socket,
            [&](int jobsFd, int resultsFd) {
                // The other workers' ends stay with the keeper: a worker
                // holding a sibling's jobs open would keep it from their end.
                for (Worker& other : workers) other.process.CloseEnds();
                return RunWorker(jobsFd, resultsFd, w.serial, request, voice.id, folder, source);
            },
            &reason);
        //: %1 the system's reason.
        if (!started) return fail(kStatusFailure, Fill(Tr("Recording", "Cannot start the recording: %1"), {reason}));
        workers.push_back(std::move(w));
    };
    auto stopAll = [&workers] {
        for (Worker& w : workers) {
            w.process.CloseInput();
            w.process.Terminate();
        }
    };
    for (int k = 0; k < count && !failure; ++k) start();
    if (failure) stopAll();

    // The words drawn and not yet listed, by number; numbers to hand out
    // again (held by a worker that retired before it reached them).
    std::map<int64_t, std::string> drawn;
    std::deque<int64_t> again;
    int64_t nextToDraw = 1;
    bool drawnAll = false;
    std::map<int64_t, Answer> finished;  // in their part files, not yet in place
    int64_t nextInPlace = 1;
    // With a target the files wait in their part files until every word's
    // levels are in and the set is known to take it.
    const speech::LevelTarget target = LevelTargetOf(request);
    const bool scaledLater = target.kind != speech::LevelTarget::Kind::None;
    int rate = request.sampleRate.value_or(0);

    Progress progress(set.Count(), !request.quiet && isatty(STDERR_FILENO));
    // The words printed to a terminal that shows the progress line too go
    // above it: the line is cleared for each, and drawn again after it.
    const bool wordsOnTerminal = isatty(STDOUT_FILENO);
    bool passedOn = false;

    // The next number to hand out, or 0 when there is none.
    auto nextJob = [&]() -> int64_t {
        if (!again.empty()) {
            const int64_t number = again.front();
            again.pop_front();
            return number;
        }
        if (drawnAll) return 0;
        std::string word;
        try {
            if (!set.Next(&word)) {
                drawnAll = true;
                return 0;
            }
        } catch (const std::exception& e) {
            drawnAll = true;
            fail(kStatusFailure, e.what());
            return 0;
        }
        drawn.emplace(nextToDraw, std::move(word));
        return nextToDraw++;
    };
    auto handOut = [&]() {
        for (Worker& w : workers) {
            if (stopping) return;
            // The numbers it can take go in one write: one wake-up of the
            // worker, and one system call here, for all of them.
            std::string lines;
            const size_t heldBefore = w.held.size();
            while (w.process.InputFd() >= 0 && !w.retiring && w.held.size() < jobsAhead) {
                const int64_t number = nextJob();
                if (number == 0) break;
                lines += std::to_string(number);
                lines += '\t';
                lines += drawn.at(number);
                lines += '\n';
                w.held.push_back(number);
            }
            // A worker that has just ended (it retired, or a full disk)
            // leaves no reader: the write fails with EPIPE and the keeper
            // goes on, to read the worker's end, rather than being killed by
            // SIGPIPE.
            if (!lines.empty() && !w.process.Send(lines)) {
                // It has gone; its end is read below. Numbers it may not have
                // read are handed out again, in order.
                while (w.held.size() > heldBefore) {
                    again.push_front(w.held.back());
                    w.held.pop_back();
                }
                w.process.CloseInput();
            }
            // Nothing more to hand out: its end of the queue closes, and it
            // ends once it has answered what it holds.
            if (drawnAll && again.empty()) w.process.CloseInput();
        }
    };
    // Every finished file whose numbers before it are all in place goes in place.
    // (After a failure too: the files finished before it are kept.)
    bool placing = true;
    auto placeOne = [&](const Answer& done, const speech::Levels& levels) {
        folder.PutInPlace(done.number, done.worker, request.textGrid);
        speech::RecordedFile row;
        row.number = done.number;
        row.word = drawn.at(done.number);
        row.voiceId = voice.id;
        row.speed = request.speed;
        row.seconds = done.seconds;
        row.ipa = done.ipa;
        row.lufs = levels.lufs;
        row.peakDbfs = levels.peakDbfs;
        list.Add(row);
    };
    auto putInPlace = [&]() {
        while (placing && !scaledLater && finished.count(nextInPlace)) {
            try {
                placeOne(finished.at(nextInPlace), finished.at(nextInPlace).finalLevels);
            } catch (const std::exception& e) {
                placing = false;
                fail(kStatusFailure, e.what());
                stopAll();
                return;
            }
            const std::string& word = drawn.at(nextInPlace);
            // Printed as --words prints them, once the file is in place.
            const std::string line = WordLine(word);
            if (wordsOnTerminal) progress.Clear();
            std::fwrite(line.data(), 1, line.size(), stdout);
            if (wordsOnTerminal) std::fflush(stdout);
            finished.erase(nextInPlace);
            drawn.erase(nextInPlace);
            ++nextInPlace;
            progress.Step(list.Listed());
        }
        std::fflush(stdout);
    };
    auto handle = [&](Worker& w, const std::string& line) {
        if (line.size() > 2 && (line[0] == 'R' || line[0] == 'X') && line[1] == '\t') {
            Answer answer;
            if (!ReadAnswer(line, &answer)) {
                // Nothing this process cannot read is taken on trust: it would
                // wait for a number that never comes.
                //: %1 the answer as it came.
                fail(kStatusFailure, Fill(Tr("Recording", "a recording process gave an answer that cannot be read: %1"),
                                          {OneLine(line)}));
                stopAll();
                return;
            }
            if (line[0] == 'X') w.retiring = true;
            w.held.erase(std::remove(w.held.begin(), w.held.end(), answer.number), w.held.end());
            if (rate == 0) rate = answer.rate;
            answer.worker = w.serial;
            finished.emplace(answer.number, std::move(answer));
            putInPlace();
        } else if (line.rfind("E\t", 0) == 0) {
            fail(line.size() > 2 && line[2] == '2' ? kStatusUsage : kStatusFailure,
                 line.size() > 4 ? line.substr(4) : "");
            stopAll();  // the others finish the word in hand
        }
    };
    // A worker has closed its answers: it has ended. What it still held is
    // handed out again, unless the run is stopping.
    auto ended = [&](Worker& w) {
        const ChildEnd end = w.process.Wait();
        if (end.Signalled() && !stopping)
            //: %1 the signal that ended it, as the system names it ("Killed").
            fail(kStatusFailure,
                 Fill(Tr("Recording", "a recording process ended unexpectedly: %1"), {end.SignalName()}));
        else if (!w.held.empty() && !w.retiring && !stopping)
            fail(kStatusFailure,
                 Tr("Recording", "a recording process ended before it had recorded the words it was given"));
        for (auto at = w.held.rbegin(); at != w.held.rend(); ++at) again.push_front(*at);
        w.held.clear();
        if (!stopping && !(drawnAll && again.empty())) start();
    };

    for (;;) {
        if (StopSignalled()) stopping = true;
        // However the run comes to stop (a signal, a failure, the words run
        // out), every worker is told once: its queue closes, and it finishes
        // the word in hand.
        if (stopping && !passedOn) {
            passedOn = true;
            stopAll();
        }
        handOut();
        std::vector<pollfd> watched;
        std::vector<size_t> owners;
        for (size_t i = 0; i < workers.size(); ++i)
            if (workers[i].process.OutputFd() >= 0) {
                watched.push_back({workers[i].process.OutputFd(), POLLIN, 0});
                owners.push_back(i);
            }
        if (watched.empty()) break;
        if (::poll(watched.data(), watched.size(), 200) <= 0) continue;
        bool answered = false;
        for (size_t k = 0; k < watched.size(); ++k) {
            if (!(watched[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            answered = true;
            Worker& w = workers[owners[k]];
            if (w.process.Receive(&w.pending) == 0) {
                ended(w);  // may start a new worker: `w` is not used after this
                continue;
            }
            for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
                const std::string line = w.pending.substr(0, end);
                w.pending.erase(0, end + 1);
                handle(w, line);
            }
        }
        workers.erase(
            std::remove_if(workers.begin(), workers.end(), [](const Worker& w) { return !w.process.Running(); }),
            workers.end());
        if (answered && !stopping) std::this_thread::sleep_for(kGather);
    }
    progress.End();
    Report("keeper", list.Listed(), " workers=" + std::to_string(count));
    // Files finished past a gap (a word that failed, or was never reached)
    // are dropped: the set is 1 ... K.
    // With a target, a set whose every word is in goes in place now, if it
    // takes the target; nothing is put in place otherwise.
    if (scaledLater && !failure && !StopSignalled() && static_cast<int64_t>(finished.size()) == set.Count()) {
        std::vector<speech::WordLevels> levels;
        levels.reserve(finished.size());
        for (const auto& [number, done] : finished)
            levels.push_back({number, platform::AnsiToUtf8(drawn.at(number)), done.levels});
        try {
            speech::CheckSetTakesTarget(levels, target);
        } catch (const std::exception& e) {
            failure = Failure{kStatusUsage, e.what()};
        }
        while (!failure && finished.count(nextInPlace)) {
            const Answer& done = finished.at(nextInPlace);
            try {
                placeOne(done, done.finalLevels);
            } catch (const std::exception& e) {
                failure = Failure{kStatusFailure, e.what()};
                break;
            }
            const std::string line = WordLine(drawn.at(nextInPlace));
            std::fwrite(line.data(), 1, line.size(), stdout);
            finished.erase(nextInPlace);
            ++nextInPlace;
        }
        std::fflush(stdout);
    }
    for (const auto& [number, done] : finished) folder.DropPart(number, done.worker);
    for (int serial = 0; serial < serials; ++serial) folder.RemovePartFolder(serial);

    //: %1 the words recorded, %2 the words asked for, %3 the list's file name (words.tsv).
    const std::string done = Fill(Tr("Recording", "%1 of %2 words were recorded; %3 lists them"),
                                  {list.Listed(), set.Count(), speech::kWordListName});
    const std::string stoppedDone = Fill(Tr("Recording", "stopped: %1 of %2 words were recorded; %3 lists them"),
                                         {list.Listed(), set.Count(), speech::kWordListName});
    if (failure && failure->status == kStatusUsage) {
        SayUsageError(failure->message);
        return kStatusUsage;
    }
    if (!folder.ReplacedAny()) {
        // Nothing of an older set was touched: it stays as it was, list and all.
        if (failure) {
            Say(failure->message);
            Say(Tr("Recording", "no word was recorded; the folder is as it was"));
            return failure->status;
        }
        if (StopSignalled()) {
            Say(Tr("Recording", "stopped: no word was recorded; the folder is as it was"));
            return kStatusInterrupted;
        }
    }
    try {
        const auto finishing = std::chrono::steady_clock::now();
        list.Finish(Description(request, origin, set, voice, rate, list.Listed()));
        if (std::getenv("PROJECT1_RECORD_REPORT")) {
            // The wait for the disk, for the benchmark: the one sync of the set.
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - finishing).count();
            (void)platform::WriteAll(STDERR_FILENO, "Project1 report: finish seconds=" + Seconds6(seconds) + "\n");
        }
    } catch (const std::exception& e) {
        if (failure) Say(failure->message);
        Say(e.what());
        return kStatusFailure;
    }
    if (failure) {
        Say(failure->message);
        Say(done);
        return failure->status;
    }
    if (StopSignalled()) {
        Say(stoppedDone);
        return kStatusInterrupted;
    }
    return kStatusOk;
}

}  // namespace app
