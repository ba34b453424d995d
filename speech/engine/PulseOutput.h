// Plays speech on the PulseAudio default sink and returns once it has been
// played. The connection to the server is kept from one utterance to the next
// (connecting is most of the cost of a short word); each utterance gets its
// own small-buffered stream so that the drain ends close to the end of the
// sound, and the sink is left idle between words.
//
// Everything runs on the caller's thread with a plain main loop, so every
// wait is bounded: connecting, the stream getting ready, the server taking
// more audio, and the drain (beyond the audio's own length).
#pragma once

#include <chrono>
#include <string>

#include "speech/engine/Samples.h"

struct pa_mainloop;
struct pa_context;
struct pa_stream;

namespace SpeechEngine {

class PulseOutput {
public:
    PulseOutput() = default;
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // If the server went away since the last utterance, connects again and
    // plays the word once more. On failure, *error is the server's reason
    // (pa_strerror text, UTF-8), and the next call starts afresh.
    bool Play(const Samples& speech, int timeoutMs, std::string* error);

private:
    using Clock = std::chrono::steady_clock;
    enum class Result { Played, Lost, Failed };

    bool IsConnected();
    bool Connect(int timeoutMs, std::string* error);
    void Disconnect();
    Result PlayOnce(const Samples& speech, int timeoutMs, std::string* error);
    Result WriteAll(pa_stream* stream, const Samples& speech, int timeoutMs, std::string* error);
    Result Drain(pa_stream* stream, Clock::time_point deadline, std::string* error);
    // Why the server stopped us: Lost when the connection itself is gone.
    Result Broken(std::string* error);
    // Runs the main loop until done() holds; false when the deadline passed
    // first or the loop failed.
    template <class Done>
    bool RunUntil(Done done, Clock::time_point deadline);

    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
};

}  // namespace SpeechEngine
