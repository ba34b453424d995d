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
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    double seconds = -1;
    double peakMegabytes = 0;
};

// The program's window started to its ready line and end (PROJECT1_EXIT_WHEN_READY),
// offscreen, `preload` preloaded when given.
Started StartWindow(const std::string& program, const std::string& preload, const std::string& runtime) {
    std::vector<std::string> more = {"QT_QPA_PLATFORM=offscreen", "PROJECT1_EXIT_WHEN_READY=1",
                                     "XDG_RUNTIME_DIR=" + runtime};
    if (!preload.empty()) more.push_back("LD_PRELOAD=" + preload);
    const bench::TimedRun run = bench::Time({program}, runtime + "/out", runtime + "/err", 0, more);
    if (!run.ok) return {};
    return {run.seconds, run.peakMegabytes};
}

bool StartUpAndMemory(const std::string& program, const std::string& bare, const std::string& module) {
    char runtimeTemplate[] = "/tmp/project1-festival-bench-XXXXXX";
    if (!mkdtemp(runtimeTemplate)) return false;
    const std::string runtime = runtimeTemplate;
    std::vector<double> oursMs, todayMs, bareMs, oursMb, todayMb;
    for (int round = 0; round < kStartRounds + 1; ++round) {
        const Started ours = StartWindow(program, "", runtime), today = StartWindow(program, module, runtime),
                      plain = StartWindow(bare, "", runtime);
        if (ours.seconds < 0 || today.seconds < 0 || plain.seconds < 0) {
            std::fprintf(stderr, "festival_voice: a window did not start (see %s/err)\n", runtime.c_str());
            return false;
        }
        if (round == 0) continue;  // caches warmed
        oursMs.push_back(ours.seconds * 1000), todayMs.push_back(today.seconds * 1000);
        bareMs.push_back(plain.seconds * 1000);
        oursMb.push_back(ours.peakMegabytes), todayMb.push_back(today.peakMegabytes);
    }
    fs::remove_all(runtime);
    bench::Report("window start-up to exit vs bare Qt window", bench::Median(oursMs), bench::Median(bareMs), "ms",
                  "ratio <= 1.0");
    bench::Report("window start-up vs Festival's libraries mapped at start", bench::Median(oursMs),
                  bench::Median(todayMs), "ms", "ratio <= 1.0");
    bench::Report("peak memory of a window never using Festival vs libraries mapped at start",
                  bench::Median(oursMb), bench::Median(todayMb), "MB", "ratio <= 1.0");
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

bool ServerWordSeconds(const std::string& folder, std::vector<double>* seconds) {
    const pid_t server = StartFestivalServer(folder);
    std::this_thread::sleep_for(std::chrono::seconds(6));  // the voice loads before the server listens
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
    bench::Report(std::string("a word with ") + kVoice + " once loaded: busy time vs festival_client | paplay",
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
    // Each worker holds the voice (about 0.5 GB): as many as the memory and the CPUs allow, up to 4.
    for (int jobs = 2; jobs <= 4; jobs *= 2)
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
