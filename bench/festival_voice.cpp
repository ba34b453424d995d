// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Festival in the program, against Festival's own programs, side by side:
// - start-up and memory of a window that never uses Festival: the program
//   against itself with Festival's module preloaded (LD_PRELOAD), which maps
//   Festival's library and the speech tools at start as a program linking
//   them does, and against the bare Qt window; peak resident memory by wait4;
// - a word spoken with Festival's Russian voice, once loaded, as the window's
//   "Создать" speaks it (the speech objects, synchronously), against
//   `festival_client --ttw` of a running `festival --server` with the voice
//   loaded, piped to paplay, on the same sink;
// - 1000 words recorded with it: --jobs 1 against one `festival` process
//   saying the same words into a file each; --jobs J against that / J.
//
//   bench_festival_voice   (PULSE_SERVER: the sink; bench/run sets it)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/TimedRun.h"
#include "speech/SpeechLib_TLB.h"
#include "speech/engine/SpeechEngine.h"
#include "speech/engine/TextCodec.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kVoice[] = "msu_ru_nsh_clunits";
constexpr char kWordUtf8[] = "каликор";
constexpr int kStartRounds = 11;
constexpr int kWordRounds = 9;
constexpr int kRecordRounds = 3;
constexpr int kRecordWords = 1000;

// A port of this run's own, so that no other Festival server answers.
int ServerPort() { return 20000 + static_cast<int>(getpid() % 10000); }

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Started {
    double milliseconds = -1;
    double peakMegabytes = 0;
};

// The program run to its end offscreen, `preload` preloaded when given: the
// window to its ready line (PROJECT1_EXIT_WHEN_READY), or the command line
// with `arguments`.
Started Start(const std::vector<std::string>& argv, const std::string& preload, const std::string& runtime) {
    std::vector<std::string> more = {"QT_QPA_PLATFORM=offscreen", "PROJECT1_EXIT_WHEN_READY=1",
                                     "XDG_RUNTIME_DIR=" + runtime};
    if (!preload.empty()) more.push_back("LD_PRELOAD=" + preload);
    const bench::TimedRun run = bench::Time(argv, runtime + "/out", runtime + "/err", 0, more);
    if (!run.ok) return {};
    return {run.seconds * 1000, run.peakMegabytes};
}

struct Sides {
    std::vector<double> oursMs, todayMs, bareMs, oursMb, todayMb;
};

// One round: ours, ours with Festival's libraries preloaded, and the bare
// window (when given), in an order that turns each round so that none always
// runs on the others' warm caches.
bool Round(int round, const std::vector<std::string>& ours, const std::vector<std::string>& bare,
           const std::string& module, const std::string& runtime, Sides* sides) {
    Started figures[3];
    for (int turn = 0; turn < 3; ++turn) {
        const int side = (turn + round) % 3;
        if (side == 2 && bare.empty()) continue;
        figures[side] = Start(side == 2 ? bare : ours, side == 1 ? module : "", runtime);
        if (figures[side].milliseconds < 0) return false;
    }
    sides->oursMs.push_back(figures[0].milliseconds), sides->todayMs.push_back(figures[1].milliseconds);
    sides->bareMs.push_back(figures[2].milliseconds);
    sides->oursMb.push_back(figures[0].peakMegabytes), sides->todayMb.push_back(figures[1].peakMegabytes);
    return true;
}

bool Sided(const std::vector<std::string>& ours, const std::vector<std::string>& bare, const std::string& module,
           const std::string& runtime, Sides* sides) {
    for (int round = 0; round < kStartRounds + 1; ++round) {
        Sides warm;
        if (!Round(round, ours, bare, module, runtime, round == 0 ? &warm : sides)) {
            std::fprintf(stderr, "festival_voice: %s did not run to its end (see %s/err)\n", ours[0].c_str(),
                         runtime.c_str());
            return false;
        }
    }
    return true;
}

bool StartUpAndMemory(const std::string& program, const std::string& bare, const std::string& module) {
    char runtimeTemplate[] = "/tmp/project1-festival-bench-XXXXXX";
    if (!mkdtemp(runtimeTemplate)) return false;
    const std::string runtime = runtimeTemplate;
    Sides window, words;
    const bool ok = Sided({program}, {bare}, module, runtime, &window) &&
                    Sided({program, "--words", "10", "--seed", "1"}, {}, module, runtime, &words);
    fs::remove_all(runtime);
    if (!ok) return false;
    bench::Report("window start-up to exit vs bare Qt window", bench::Median(window.oursMs),
                  bench::Median(window.bareMs), "ms", "ratio <= 1.0");
    bench::Report("window start-up vs Festival's libraries mapped at start", bench::Median(window.oursMs),
                  bench::Median(window.todayMs), "ms", "ratio <= 1.0");
    bench::Report("peak memory of a window never using Festival vs libraries mapped at start",
                  bench::Median(window.oursMb), bench::Median(window.todayMb), "MB", "ratio <= 1.0");
    bench::Report("--words 10 to exit vs Festival's libraries mapped at start", bench::Median(words.oursMs),
                  bench::Median(words.todayMs), "ms", "ratio <= 1.0");
    bench::Report("peak memory of --words 10 vs Festival's libraries mapped at start", bench::Median(words.oursMb),
                  bench::Median(words.todayMb), "MB", "ratio <= 1.0");
    return true;
}

// ------------------------------------------------------------ a word heard

SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken> FestivalToken(SpeechLib::TSpVoice& voice) {
    SpeechLib::ComPtr<SpeechLib::ISpeechObjectTokens> tokens = voice.GetVoices(u"", u"");
    int32_t count = 0;
    if (tokens) tokens->get_Count(&count);
    for (int32_t i = 0; i < count; ++i) {
        SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken> token;
        std::u16string id;
        if (!SpeechLib::Failed(tokens->Item(i, token.Put())) && !SpeechLib::Failed(token->get_Id(&id)) &&
            id == SpeechEngine::Utf8ToUtf16(kVoice))
            return token;
    }
    return {};
}

// Ours: the word spoken as the window speaks it, its first word (the voice's
// load) left out.
bool OurWordSeconds(std::vector<double>* seconds) {
    SpeechLib::TSpVoice voice;
    SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken> token = FestivalToken(voice);
    if (!token) return false;
    voice.SetVoice(token.Get());
    const std::u16string word = SpeechEngine::Utf8ToUtf16(kWordUtf8);
    for (int round = 0; round < kWordRounds + 1; ++round) {
        const auto start = Clock::now();
        voice.Speak(word, SpeechLib::SVSFDefault);
        if (round > 0) seconds->push_back(SecondsSince(start));
    }
    return true;
}

// Festival's server on a port of its own, the voice loaded before it listens.
pid_t StartFestivalServer(const std::string& folder) {
    const std::string init = folder + "/server.scm";
    std::ofstream(init) << "(set! server_port " << ServerPort() << ")\n(voice_" << kVoice << ")\n";
    const pid_t pid = fork();
    if (pid == 0) {
        freopen((folder + "/server.log").c_str(), "w", stdout);
        execlp("festival", "festival", init.c_str(), "--server", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The server listens once its voice is loaded: a minute at most.
bool ServerListens() {
    for (int tries = 0; tries < 600; ++tries) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(ServerPort()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool listening = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(socket);
        if (listening) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool ServerWordSeconds(const std::string& folder, std::vector<double>* seconds) {
    const pid_t server = StartFestivalServer(folder);
    if (!ServerListens()) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        return false;
    }
    const std::string command = "printf '%s' '" + std::string(kWordUtf8) + "' | festival_client --port " +
                                std::to_string(ServerPort()) + " --ttw | paplay";
    bool ok = true;
    for (int round = 0; ok && round < kWordRounds + 1; ++round) {
        const auto start = Clock::now();
        ok = std::system(command.c_str()) == 0;
        if (round > 0) seconds->push_back(SecondsSince(start));
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return ok;
}

bool WordHeard(const std::string& folder) {
    std::vector<double> ours, theirs;
    if (!OurWordSeconds(&ours) || !ServerWordSeconds(folder, &theirs)) {
        std::fprintf(stderr, "festival_voice: a word with %s could not be spoken (server log in %s)\n", kVoice,
                     folder.c_str());
        return false;
    }
    bench::Report(std::string("a word with ") + kVoice + " once loaded: busy time vs festival_client piped to paplay",
                  bench::Median(ours) * 1000, bench::Median(theirs) * 1000, "ms", "ratio <= 1.0");
    return true;
}

// ------------------------------------------------------------ 1000 words

// The same words as the set: --words with the set's seed.
std::vector<std::string> SetWords(const std::string& program, const std::string& folder) {
    const std::string list = folder + "/words.txt";
    bench::Time({program, "--words", std::to_string(kRecordWords), "--seed", "1"}, list);
    std::vector<std::string> words;
    std::ifstream in(list);
    for (std::string word; std::getline(in, word);) words.push_back(word);
    return words;
}

std::string FestivalScript(const std::vector<std::string>& words, const std::string& folder) {
    const std::string script = folder + "/say.scm";
    std::ofstream out(script);
    out << "(voice_" << kVoice << ")\n";
    for (size_t i = 0; i < words.size(); ++i)
        out << "(utt.save.wave (SynthText \"" << words[i] << "\") \"" << folder << "/f" << i + 1 << ".wav\")\n";
    return script;
}

double Median(const std::vector<std::string>& argv, const std::string& folder, int rounds, bool* ok) {
    std::vector<double> seconds;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(folder + "/set");
        const bench::TimedRun run = bench::Time(argv, folder + "/run.out", folder + "/run.err");
        *ok = *ok && run.ok;
        seconds.push_back(run.seconds);
    }
    return bench::Median(seconds);
}

// The workers this machine runs side by side: its CPUs, and its available
// memory at the voice's peak per worker (about 430 MB, 500 counted).
int MostWorkers() {
    long availableKb = 0;
    std::ifstream meminfo("/proc/meminfo");
    for (std::string name; meminfo >> name;) {
        long value = 0;
        meminfo >> value;
        if (name == "MemAvailable:") availableKb = value;
        meminfo.ignore(64, '\n');
    }
    const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    return static_cast<int>(std::max(1L, std::min(cpus, availableKb / (500 * 1024))));
}

bool WordsRecorded(const std::string& program, const std::string& folder) {
    const std::vector<std::string> words = SetWords(program, folder);
    if (words.size() != kRecordWords) return false;
    bool ok = true;
    const double theirs = Median({"festival", "-b", FestivalScript(words, folder)}, folder, kRecordRounds, &ok);
    auto ours = [&](int jobs) {
        return Median({program, "--record", folder + "/set", "--words", std::to_string(kRecordWords), "--seed", "1",
                       "--voice", kVoice, "--jobs", std::to_string(jobs)},
                      folder, kRecordRounds, &ok);
    };
    bench::Report("1000 words recorded with Festival, --jobs 1 vs one festival process", ours(1), theirs, "s",
                  "ratio <= 1.1");
    // Each worker holds the voice: J doubles up to what the CPUs and the memory allow.
    for (int jobs = 2; jobs <= MostWorkers(); jobs *= 2)
        bench::Report("1000 words with Festival, --jobs " + std::to_string(jobs) + " vs one festival process / " +
                          std::to_string(jobs),
                      ours(jobs), theirs / jobs, "s", "ratio <= 1.3");
    if (!ok) std::fprintf(stderr, "festival_voice: a recording failed (see %s/run.err)\n", folder.c_str());
    return ok;
}

}  // namespace

int main() {
    if (!fs::exists(std::string("/usr/share/festival/voices/russian/") + kVoice)) {
        std::fprintf(stderr, "festival_voice: no festvox-ru installed\n");
        return 1;
    }
    char folderTemplate[] = "/tmp/project1-festival-words-XXXXXX";
    if (!mkdtemp(folderTemplate)) return 1;
    const std::string folder = folderTemplate;
    RegisterSpeechEngine();
    const bool ok = StartUpAndMemory(PROJECT1_PROGRAM, BARE_WINDOW_PROGRAM, FESTIVAL_MODULE) && WordHeard(folder) &&
                    WordsRecorded(PROJECT1_PROGRAM, folder);
    if (ok) fs::remove_all(folder);
    return ok ? 0 : 1;
}
