// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a synchronous Speak of one three-syllable word costs beyond the length
// of its sound, against the espeak-ng command-line program saying the same
// word with the same voice to the same sink (its wall time minus the same
// length). -z keeps the program from adding its end-of-sentence pause, so
// both make the very same audio.
//
// It runs on each test sound server that PROJECT1_SOUND_SERVERS names
// (scripts/start-test-servers; "kind=PULSE_SERVER" pairs) but the suspended
// one, else on PULSE_SERVER alone. On each: first our voice is made and
// speaks at once (the first word after start-up, before our stream has had
// time to make the sink prompt), then after a pause as long as a user's
// first click, then kRounds more words; then our voice is destroyed, the sink
// is left alone long enough to fall back to its own latency, and the program
// says the word kRounds times. So neither side runs on a sink that the
// other's stream keeps prompt. Medians.
//
// With PROJECT1_SOUND_SERVER_PIDS ("kind=pid" pairs) it also counts how often
// the plain server's threads wake while the program sits idle, with our
// corked stream open and without it.
#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchReport.h"
#include "platform/AnsiText.h"
#include "speech/SpeechLib_TLB.h"
#include "speech/engine/FileStream.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/Voice.h"

#include <sndfile.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kWordUtf8[] = "каликор";
constexpr int kRounds = 15;
// Longer than the two seconds a null sink renders ahead with no client
// asking for less: the sink is back to its own pace after this.
constexpr auto kSinkSettles = std::chrono::milliseconds(2500);
constexpr auto kIdleSample = std::chrono::seconds(5);

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::map<std::string, std::string> Pairs(const char* variable) {
    std::map<std::string, std::string> pairs;
    const char* text = std::getenv(variable);
    if (!text) return pairs;
    std::istringstream words(text);
    std::string word;
    std::vector<std::string> order;
    while (words >> word) {
        const size_t equals = word.find('=');
        if (equals != std::string::npos && equals > 0) pairs[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return pairs;
}

std::string LastError() {
    std::u16string text;
    SpeechLib::TakeErrorInfo(&text);
    return platform::WideToAnsi(text);
}

// Length of the word's sound as the voice makes it: the voice writes it to a
// file at its own rate (22 kHz), and the file's length is the sound's.
bool AudioLengthMs(const std::u16string& word, double* ms, std::string* error) {
    const std::string path = "speak_overhead_length.wav";
    auto voice = SpeechLib::MakeCom<SpeechEngine::Voice>();
    auto stream = SpeechLib::MakeCom<SpeechEngine::FileStream>();
    SpeechLib::ComPtr<SpeechLib::ISpeechAudioFormat> format;
    SpeechLib::DISPID id = 0;
    if (SpeechLib::Failed(stream->get_Format(format.Put())) || SpeechLib::Failed(format->put_Type(22)) ||
        SpeechLib::Failed(stream->Open(SpeechEngine::Utf8ToUtf16(path), SpeechLib::SSFMCreateForWrite, false)) ||
        SpeechLib::Failed(voice->GetIDsOfNames(u"AudioOutputStream", &id)) ||
        SpeechLib::Failed(voice->Invoke(id, SpeechLib::DISPATCH_PROPERTYPUTREF, stream.Get())) ||
        SpeechLib::Failed(voice->Speak(word, SpeechLib::SVSFDefault, nullptr)) || SpeechLib::Failed(stream->Close())) {
        *error = LastError();
        return false;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        *error = sf_strerror(nullptr);
        return false;
    }
    sf_close(file);
    std::remove(path.c_str());
    *ms = 1000.0 * static_cast<double>(info.frames) / info.samplerate;
    return true;
}

// Wall time of one run of the command-line program, or a negative number.
double CommandLineMs(const std::string& voice) {
    std::vector<std::string> args = {"espeak-ng", "-z", "-v", voice, kWordUtf8};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return MillisecondsSince(start);
}

// Context switches of every thread of a process so far: each is a wake-up
// (or a preemption, rare on an idle machine).
long long Switches(const std::string& pid) {
    long long total = 0;
    const std::string tasks = "/proc/" + pid + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return -1;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atoll(line.substr(line.find(':') + 1).c_str());
    }
    closedir(dir);
    return total;
}

double WakeupsPerSecond(const std::string& pid) {
    const long long before = Switches(pid);
    std::this_thread::sleep_for(kIdleSample);
    const long long after = Switches(pid);
    if (before < 0 || after < 0) return -1;
    return static_cast<double>(after - before) / std::chrono::duration<double>(kIdleSample).count();
}

struct Figures {
    double firstAtOnce = 0;     // overhead of the word said as soon as the voice is made
    double firstAfterWait = 0;  // the first word a user asks for, a moment later
    double ours = 0;            // median overhead of later words
    double baseline = 0;        // median overhead of the espeak-ng program
};

bool Measure(const std::u16string& word, double audioMs, Figures* figures, std::string* cliVoice) {
    std::vector<double> ours, baseline;
    {
        auto voice = SpeechLib::MakeCom<SpeechEngine::Voice>();
        auto speakMs = [&]() -> double {
            const auto start = Clock::now();
            if (SpeechLib::Failed(voice->Speak(word, SpeechLib::SVSFDefault, nullptr))) return -1;
            return MillisecondsSince(start);
        };
        const double atOnce = speakMs();
        std::this_thread::sleep_for(kSinkSettles);
        const double afterWait = speakMs();
        if (atOnce < 0 || afterWait < 0) {
            std::fprintf(stderr, "speak_overhead: cannot speak (%s)\n", LastError().c_str());
            return false;
        }
        figures->firstAtOnce = atOnce - audioMs;
        figures->firstAfterWait = afterWait - audioMs;
        SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken> token;
        std::u16string voiceId;
        if (SpeechLib::Failed(voice->get_Voice(token.Put())) || SpeechLib::Failed(token->get_Id(&voiceId))) {
            std::fprintf(stderr, "speak_overhead: no voice\n");
            return false;
        }
        // The command line takes the voice's file name as our token has it ("zle/ru").
        *cliVoice = platform::WideToAnsi(voiceId);
        for (int round = 0; round < kRounds; ++round) {
            const double ms = speakMs();
            if (ms < 0) {
                std::fprintf(stderr, "speak_overhead: speaking failed in round %d (%s)\n", round, LastError().c_str());
                return false;
            }
            ours.push_back(ms - audioMs);
        }
    }  // our stream leaves the sink here
    std::this_thread::sleep_for(kSinkSettles);
    for (int round = 0; round < kRounds; ++round) {
        const double ms = CommandLineMs(*cliVoice);
        if (ms < 0) {
            std::fprintf(stderr, "speak_overhead: the espeak-ng program failed in round %d\n", round);
            return false;
        }
        baseline.push_back(ms - audioMs);
    }
    figures->ours = bench::Median(ours);
    figures->baseline = bench::Median(baseline);
    return true;
}

}  // namespace

int main() {
    const std::u16string word = SpeechEngine::Utf8ToUtf16(kWordUtf8);
    std::map<std::string, std::string> servers = Pairs("PROJECT1_SOUND_SERVERS");
    servers.erase("suspended");  // needs a test to wake it; not a steady figure
    if (servers.empty()) {
        const char* given = std::getenv("PULSE_SERVER");
        if (!given || !*given) {
            std::fprintf(stderr, "speak_overhead: no sound server (PROJECT1_SOUND_SERVERS or PULSE_SERVER)\n");
            return 1;
        }
        servers["given"] = given;
    }

    // espeak-ng's sound for the same word varies by a few milliseconds from
    // one time to the next (about 396 or 408 ms here): the median length is
    // taken, and the spread printed.
    std::vector<double> lengths;
    std::string error;
    for (int i = 0; i < kRounds; ++i) {
        double ms = 0;
        if (!AudioLengthMs(word, &ms, &error)) {
            std::fprintf(stderr, "speak_overhead: cannot make the word: %s\n", error.c_str());
            return 1;
        }
        lengths.push_back(ms);
    }
    const double audioMs = bench::Median(lengths);
    std::printf("sound of the word: median %.1f ms, from %.1f to %.1f ms\n", audioMs,
                *std::min_element(lengths.begin(), lengths.end()), *std::max_element(lengths.begin(), lengths.end()));

    for (const auto& [kind, address] : servers) {
        setenv("PULSE_SERVER", address.c_str(), 1);
        Figures figures;
        std::string cliVoice;
        if (!Measure(word, audioMs, &figures, &cliVoice)) return 1;
        std::printf("%s sink: word \"%s\", voice %s, sound %.1f ms; first word said as soon as the voice is made "
                    "%.1f ms late, the first after %.1f s %.1f ms late\n",
                    kind.c_str(), kWordUtf8, cliVoice.c_str(), audioMs, figures.firstAtOnce,
                    std::chrono::duration<double>(kSinkSettles).count(), figures.firstAfterWait);
        // A word starts within 5 ms of the call and Speak returns within
        // 10 ms of its end; on the plain sink, sooner than the program too.
        const std::string goal = kind == "plain" ? "<= 15 ms and below espeak-ng" : "<= 15 ms";
        bench::Report("speak_overhead_" + kind, figures.ours, figures.baseline, "ms", goal);
        bench::Report("speak_first_word_" + kind, figures.firstAfterWait, figures.baseline, "ms", "<= 20 ms");
        bench::Report("speak_first_word_at_once_" + kind, figures.firstAtOnce, figures.baseline, "ms", "informative");
    }

    // What the idle program costs the plain server: its wake-ups with our
    // corked stream open (ours) and with no stream of ours (baseline).
    const auto pids = Pairs("PROJECT1_SOUND_SERVER_PIDS");
    if (auto plain = pids.find("plain"); plain != pids.end() && servers.count("plain")) {
        setenv("PULSE_SERVER", servers["plain"].c_str(), 1);
        std::this_thread::sleep_for(kSinkSettles);
        const double without = WakeupsPerSecond(plain->second);
        double with = 0;
        {
            auto voice = SpeechLib::MakeCom<SpeechEngine::Voice>();
            voice->Speak(word, SpeechLib::SVSFDefault, nullptr);  // the stream is there, and corked again
            with = WakeupsPerSecond(plain->second);
        }
        bench::Report("idle_server_wakeups_plain", with, without, "per s", "informative");
    }
    return 0;
}
