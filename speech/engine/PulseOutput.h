// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays speech on the PulseAudio default sink and returns once it has been
// heard.
//
// One connection and one playback stream are kept from word to word: the
// stream is made when the voice is made (Prepare), corked while nothing is
// said, and made again when the sample rate changes or the stream or the
// server fails. Keeping it matters beyond saving the set-up: a sink with no
// low-latency client (a null sink, a network sink, a headset) renders up to
// two seconds ahead and does not take back what it rendered when a new
// stream arrives, so a stream made per word starts late and ends late. Our
// corked stream keeps the sink rendering in short blocks, so a word starts
// as soon as it is uncorked.
//
// Per word: write, uncork, start, and find the end from the stream's timing
// (what the server has read, less what the sink still holds), not from a
// drain, whose answer comes late or early on some sinks; then cork again and
// wait for the server to say so.
//
// Time limits: the caller's timeout bounds only getting the device (the
// connection and the stream becoming ready). Once the stream is there the
// word plays to its end however long it is or however slow the sink is to
// start (a suspended sink waking up). Only a device that plays nothing at all
// for StallSeconds(), or a server that does not answer for as long, ends the
// word with an error; a server that goes away ends it at once with the
// server's reason.
//
// Everything runs on the caller's thread with a plain main loop, which runs
// only inside these calls.
#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <string>

#include "speech/engine/Samples.h"

struct pa_mainloop;
struct pa_context;
struct pa_stream;
struct pa_operation;

namespace SpeechEngine {

class PulseOutput {
public:
    // How long a word may go without any progress (nothing played, or no
    // answer from the server) before it ends with an error. A suspended sink
    // or a Bluetooth headset takes a second or three to wake.
    static constexpr int kStallSeconds = 10;
    // The limit in force, for every PulseOutput of the process: kStallSeconds
    // unless changed. Only the tests change it, so that a device made to
    // stall on purpose ends its word in a moment rather than in ten seconds;
    // the message names the limit in force.
    static int StallSeconds();
    static void SetStallSeconds(int seconds);

    PulseOutput() = default;
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // Connects and makes the stream for `rate` ahead of the first word, on a
    // thread of its own so that whoever makes the voice (the window, at
    // start-up) does not wait for the server; it gives up after a moment, and
    // whatever is not done by then goes on in the first Play, which waits for
    // it first. Silent: without a server nothing happens here, and the first
    // Play reports why.
    void Prepare(int rate);

    // What went wrong, as the user meets it: the message names it
    // (UserMessages.h), since each has its own remedy.
    enum class Failure {
        None,
        NoServer,        // no sound server answered (none runs, or it did not answer in time)
        StreamRefused,   // the server answered, but gave no stream for the word
        StoppedPlaying,  // the server had the word, then ended it or went away
        Stalled,         // the server or its device made no progress for StallSeconds()
    };

    // If the server went away since the last utterance, connects again and
    // plays the word once more. On failure, *error is the reason (the
    // server's pa_strerror text, or our own for a stalled device; UTF-8),
    // LastFailure() what kind of failure it was, and the next call starts
    // afresh.
    bool Play(const Samples& speech, int timeoutMs, std::string* error);
    // Of the last Play; None when it played.
    Failure LastFailure() const { return failure_; }

private:
    using Clock = std::chrono::steady_clock;
    enum class Result { Played, Lost, Failed };

    // Takes in what the server said while we were away: a server that went
    // down shows as a failed context, a lost stream as a failed stream.
    void TakeInEvents();
    bool StreamReady() const;
    // Starts whatever step is due (a connection, a stream for `rate`)
    // without waiting for it; false with the reason when a step cannot even
    // start or has failed.
    bool Advance(int rate, std::string* error);
    // Connection and stream, ready within the deadline.
    bool GetReady(int rate, Clock::time_point deadline, std::string* error);
    void DropStream();
    void Disconnect();
    Result PlayOnce(const Samples& speech, std::string* error);
    // After a word: the stream corked again and what is left of it flushed.
    Result RestAfterWord(Clock::time_point lastAnswer, std::string* error);
    // Asks the server where the stream is and waits for the answer; false
    // (with *result set) when the stream or server failed or did not answer.
    bool UpdateTiming(Clock::time_point* lastAnswer, Result* result, std::string* error);
    // The server's answer to an operation on the stream (OnReply fills it).
    struct Reply {
        bool done = false;
        bool success = false;
    };
    static void OnReply(pa_stream* stream, int success, void* reply);
    // Waits until the server answers `operation` (made with OnReply and
    // `reply`) or `deadline` passes; false (with *result set: a stall when it
    // did not answer, else what broke) unless it answered with success.
    bool AwaitReply(pa_operation* operation, const Reply& reply, Clock::time_point deadline, Result* result,
                    std::string* error);
    Result Broken(std::string* error);
    Result Stalled(bool serverSilent, std::string* error);
    // Runs the main loop until done() holds; false when the deadline passed
    // first or the loop failed.
    template <class Done>
    bool RunUntil(Done done, Clock::time_point deadline);

    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    int streamRate_ = 0;
    Failure failure_ = Failure::None;
    // The connection made its way to the server: a failure from here on is
    // the server's doing, not its absence.
    bool answered_ = false;
    // The server answered while the word in PlayOnce played: a connection
    // lost after that cut the word off, rather than being stale.
    bool wordAnswered_ = false;
    // The preparation under way, if any: until it is collected nothing else
    // touches the loop, the connection or the stream.
    std::future<void> preparing_;
    void FinishPreparing();
};

}  // namespace SpeechEngine
