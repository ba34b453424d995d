// What a synchronous Speak of one three-syllable word costs beyond the length
// of its sound, against the espeak-ng command-line program saying the same
// word to the same sink (its wall time minus the same length). -z keeps the
// program from adding its end-of-sentence pause, so both make the very same
// audio. The two take turns, 20 rounds after one warm-up round each; medians.
//
// Needs a sound server: run under scripts/start-test-audio (PULSE_SERVER), or
// on a desktop, where the words will be heard.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "platform/AnsiText.h"
#include "speech/SpeechLib_TLB.h"
#include "speech/engine/Espeak.h"
#include "speech/engine/Prosody.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/Voice.h"
#include "speech/engine/VoiceOrder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kWordUtf8[] = "каликор";
constexpr int kRounds = 20;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Length of the word's sound as our engine makes it, in milliseconds.
bool AudioLengthMs(double* ms, std::string* error) {
    std::vector<SpeechEngine::VoiceInfo> voices;
    if (!SpeechEngine::OrderedVoices(&voices, error)) return false;
    SpeechEngine::Espeak::Settings settings;
    settings.voice = voices.empty() ? "" : voices.front().identifier;
    settings.speed = SpeechEngine::EspeakSpeedForRate(0);
    settings.volume = SpeechEngine::EspeakVolumeFor(100);
    SpeechEngine::Samples samples;
    if (!SpeechEngine::Espeak::Instance().Synthesize(
            SpeechEngine::Utf16ToWide(SpeechEngine::Utf8ToUtf16(kWordUtf8)), settings, &samples, error))
        return false;
    *ms = samples.Seconds() * 1000;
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

}  // namespace

int main() {
    double audioMs = 0;
    std::string error;
    if (!AudioLengthMs(&audioMs, &error)) {
        std::fprintf(stderr, "speak_overhead: espeak-ng cannot start: %s\n", error.c_str());
        return 1;
    }

    auto voice = SpeechLib::MakeCom<SpeechEngine::Voice>();
    SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken> token;
    std::u16string voiceId;
    if (SpeechLib::Failed(voice->get_Voice(token.Put())) || SpeechLib::Failed(token->get_Id(&voiceId))) {
        std::fprintf(stderr, "speak_overhead: no voice\n");
        return 1;
    }
    // The command line takes the voice's file name as our token has it ("zle/ru").
    const std::string cliVoice = platform::WideToAnsi(voiceId);
    const std::u16string word = SpeechEngine::Utf8ToUtf16(kWordUtf8);

    auto speakMs = [&]() -> double {
        const auto start = Clock::now();
        if (SpeechLib::Failed(voice->Speak(word, SpeechLib::SVSFDefault, nullptr))) return -1;
        return MillisecondsSince(start);
    };

    const double firstOurs = speakMs();
    const double firstCli = CommandLineMs(cliVoice);
    if (firstOurs < 0 || firstCli < 0) {
        std::u16string text;
        SpeechLib::TakeErrorInfo(&text);
        std::fprintf(stderr, "speak_overhead: cannot speak (%s%s)\n", firstOurs < 0 ? "engine: " : "espeak-ng program",
                     firstOurs < 0 ? platform::WideToAnsi(text).c_str() : "");
        return 1;
    }

    std::vector<double> ours, baseline;
    for (int round = 0; round < kRounds; ++round) {
        const double a = speakMs();
        const double b = CommandLineMs(cliVoice);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "speak_overhead: speaking failed in round %d\n", round);
            return 1;
        }
        ours.push_back(a - audioMs);
        baseline.push_back(b - audioMs);
    }

    std::printf("word \"%s\", voice %s, sound %.1f ms; first calls (connect, start-up): ours %.1f ms, "
                "espeak-ng %.1f ms\n",
                kWordUtf8, cliVoice.c_str(), audioMs, firstOurs - audioMs, firstCli - audioMs);
    bench::Report("speak_overhead", bench::Median(ours), bench::Median(baseline), "ms",
                  "<= 60 ms and below espeak-ng");
    return 0;
}
