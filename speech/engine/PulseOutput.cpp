// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/PulseOutput.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Translations.h"

namespace SpeechEngine {
namespace {

constexpr const char* kApplicationName = "Project1";

// Target length of the server-side buffer. Short, because the sink renders
// no further ahead than its clients ask for, and a word can start no sooner
// than the sink renders again; long enough that a busy machine does not
// starve the stream (we write from memory, as fast as the server asks).
constexpr pa_usec_t kTargetBufferUsec = 40 * 1000;

// How much of a word goes to the server before it starts: all of a word,
// most of a sentence; the rest follows as the server asks for it.
constexpr pa_usec_t kWriteAheadUsec = 5 * 1000 * 1000;

// Silence after each word. Some servers (PipeWire's) take a stream's data in
// whole periods of the graph and leave a last piece shorter than one in the
// buffer, unplayed, until more comes: the silence is that more. What of it is
// left when the word has been heard is dropped, so it costs no time.
constexpr pa_usec_t kTailUsec = 200 * 1000;

// How long Prepare waits for the connection and the stream: a local server
// answers in a few milliseconds, and the first word, which waits for Prepare,
// must not wait long on one that does not answer.
constexpr auto kPrepareWait = std::chrono::milliseconds(100);

// The longest single wait in the main loop while a word plays: the stream's
// position is asked for again at least this often.
constexpr auto kMaxPoll = std::chrono::milliseconds(100);

// Read at each use: a test may shorten it while a voice of another thread
// prepares its stream.
std::atomic<int> stallSeconds{PulseOutput::kStallSeconds};

std::chrono::seconds StallTime() { return std::chrono::seconds(stallSeconds.load()); }

std::string ServerText(int code) { return pa_strerror(code); }

pa_sample_spec SpecFor(int rate) { return {PA_SAMPLE_S16NE, static_cast<uint32_t>(rate), 1}; }

// pa_stream_cork and pa_stream_trigger answer with an operation we do not
// need to wait for: the server takes commands in order.
bool Sent(pa_operation* operation) {
    if (!operation) return false;
    pa_operation_unref(operation);
    return true;
}

}  // namespace

int PulseOutput::StallSeconds() { return stallSeconds.load(); }

void PulseOutput::SetStallSeconds(int seconds) { stallSeconds.store(seconds); }

PulseOutput::~PulseOutput() {
    FinishPreparing();
    DropStream();
    Disconnect();
    if (loop_) pa_mainloop_free(loop_);
}

void PulseOutput::OnReply(pa_stream*, int success, void* data) {
    auto* reply = static_cast<Reply*>(data);
    reply->done = true;
    reply->success = success != 0;
}

template <class Done>
bool PulseOutput::RunUntil(Done done, Clock::time_point deadline) {
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        const int wait = static_cast<int>(
            std::min<long long>(left, std::chrono::duration_cast<std::chrono::microseconds>(kMaxPoll).count()));
        if (pa_mainloop_prepare(loop_, wait) < 0 || pa_mainloop_poll(loop_) < 0 || pa_mainloop_dispatch(loop_) < 0)
            return false;
    }
    return true;
}

void PulseOutput::TakeInEvents() {
    if (!loop_) return;
    while (pa_mainloop_iterate(loop_, 0, nullptr) > 0) {
    }
}

bool PulseOutput::StreamReady() const {
    return context_ && pa_context_get_state(context_) == PA_CONTEXT_READY && stream_ &&
           pa_stream_get_state(stream_) == PA_STREAM_READY;
}

void PulseOutput::Prepare(int rate) {
    FinishPreparing();
    try {
        preparing_ = std::async(std::launch::async, [this, rate] {
            std::string ignored;  // the first Play tells the user
            try {
                GetReady(rate, Clock::now() + kPrepareWait, &ignored);
            } catch (const platform::Exception&) {
                // PulseAudio's library cannot be opened (platform/lazy): the
                // first Play tries again and says so, and the destructor,
                // which waits for this, is not handed an exception.
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the first word makes the stream itself.
    }
}

void PulseOutput::FinishPreparing() {
    if (preparing_.valid()) preparing_.get();
}

bool PulseOutput::Advance(int rate, std::string* error) {
    if (!loop_ && !(loop_ = pa_mainloop_new())) {
        *error = ServerText(PA_ERR_INTERNAL);
        return false;
    }
    if (!context_) {
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, kApplicationName);
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "a11y");
        // A new context reads PULSE_SERVER and client.conf afresh, so a
        // server that moved is found on the next try.
        context_ = pa_context_new_with_proplist(pa_mainloop_get_api(loop_), kApplicationName, properties);
        pa_proplist_free(properties);
        if (!context_) {
            *error = ServerText(PA_ERR_INTERNAL);
            return false;
        }
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
            *error = ServerText(pa_context_errno(context_));
            return false;
        }
    }
    const pa_context_state_t state = pa_context_get_state(context_);
    if (!PA_CONTEXT_IS_GOOD(state)) {
        *error = ServerText(pa_context_errno(context_));
        return false;
    }
    if (state != PA_CONTEXT_READY) return true;  // still connecting
    answered_ = true;

    if (stream_ && streamRate_ != rate) DropStream();  // a voice of another rate
    if (stream_) {
        if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) return true;
        *error = ServerText(pa_context_errno(context_));
        return false;
    }
    const pa_sample_spec spec = SpecFor(rate);
    stream_ = pa_stream_new(context_, "Speech", &spec, nullptr);
    if (!stream_) {
        *error = ServerText(pa_context_errno(context_));
        return false;
    }
    streamRate_ = rate;
    pa_buffer_attr buffer;
    buffer.maxlength = static_cast<uint32_t>(-1);
    buffer.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kTargetBufferUsec, &spec));
    buffer.prebuf = static_cast<uint32_t>(-1);
    buffer.minreq = static_cast<uint32_t>(-1);
    buffer.fragsize = static_cast<uint32_t>(-1);
    // Corked from the start: the stream sits on the sink between words and
    // plays only when a word is written and it is uncorked.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0) {
        *error = ServerText(pa_context_errno(context_));
        return false;
    }
    return true;
}

bool PulseOutput::GetReady(int rate, Clock::time_point deadline, std::string* error) {
    // Each round starts the step that is due and waits until it settles:
    // connecting, then the stream.
    const auto settled = [this] {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state != PA_CONTEXT_READY) return !PA_CONTEXT_IS_GOOD(state);
        return !stream_ || pa_stream_get_state(stream_) != PA_STREAM_CREATING;
    };
    for (;;) {
        if (!Advance(rate, error)) return false;
        if (StreamReady()) return true;
        if (!RunUntil(settled, deadline)) {
            *error = ServerText(PA_ERR_TIMEOUT);
            return false;
        }
    }
}

void PulseOutput::DropStream() {
    if (!stream_) return;
    // The disconnect goes out with the next run of the loop, or with the
    // connection's end.
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
    streamRate_ = 0;
}

void PulseOutput::Disconnect() {
    DropStream();
    if (!context_) return;
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
    answered_ = false;
}

bool PulseOutput::Play(const Samples& speech, int timeoutMs, std::string* error) {
    FinishPreparing();
    failure_ = Failure::None;
    if (speech.data.empty()) return true;
    std::string cutOff;  // why the server ended a word it had begun, when it did
    for (int attempt = 0; attempt < 2; ++attempt) {
        failure_ = Failure::None;
        TakeInEvents();
        if (context_ && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) Disconnect();
        if (stream_ && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) DropStream();
        const bool reused = StreamReady() && streamRate_ == speech.rate;
        if (!GetReady(speech.rate, Clock::now() + std::chrono::milliseconds(timeoutMs), error)) {
            // A connection that never got through means no server; one that
            // did and then went away, a server that stopped; a server still
            // there gave no stream (or not in time).
            if (!answered_)
                failure_ = Failure::NoServer;
            else if (pa_context_get_state(context_) == PA_CONTEXT_READY)
                failure_ = Failure::StreamRefused;
            else
                failure_ = Failure::StoppedPlaying;
            // A second try after the server went away in the middle of the
            // word only finds it gone: what the user met is the word cut off.
            if (failure_ == Failure::NoServer && !cutOff.empty()) {
                failure_ = Failure::StoppedPlaying;
                *error = cutOff;
            }
            // The next call starts afresh: a stream or connection abandoned
            // half-made would otherwise linger on the server.
            Disconnect();
            return false;
        }
        const Result result = PlayOnce(speech, error);
        if (result == Result::Played) return true;
        if (failure_ != Failure::Stalled) failure_ = Failure::StoppedPlaying;
        Disconnect();
        // A connection that failed right after being made is not worth a
        // second try; one kept from before may just be stale (the server
        // restarted between words).
        if (result == Result::Failed || !reused) return false;
        if (wordAnswered_) cutOff = *error;
    }
    return false;
}

PulseOutput::Result PulseOutput::Broken(std::string* error) {
    *error = ServerText(pa_context_errno(context_));
    return pa_context_get_state(context_) == PA_CONTEXT_READY ? Result::Failed : Result::Lost;
}

PulseOutput::Result PulseOutput::Stalled(bool serverSilent, std::string* error) {
    failure_ = Failure::Stalled;
    *error = platform::Fill(
        serverSilent ? platform::Tr("Speech", "the sound server stopped answering: no reply for %1 seconds")
                     : platform::Tr("Speech", "the sound device stopped playing: nothing was played for %1 seconds"),
        {StallSeconds()});
    return Result::Failed;
}

bool PulseOutput::AwaitReply(pa_operation* operation, const Reply& reply, Clock::time_point deadline, Result* result,
                             std::string* error) {
    if (!operation) {
        *result = Broken(error);
        return false;
    }
    const bool answered =
        RunUntil([&] { return reply.done || pa_stream_get_state(stream_) != PA_STREAM_READY; }, deadline);
    if (!reply.done) pa_operation_cancel(operation);  // the callback must not run after we return
    pa_operation_unref(operation);
    if (reply.done && reply.success) return true;
    *result = !answered && pa_stream_get_state(stream_) == PA_STREAM_READY ? Stalled(true, error) : Broken(error);
    return false;
}

bool PulseOutput::UpdateTiming(Clock::time_point* lastAnswer, Result* result, std::string* error) {
    Reply reply;
    if (!AwaitReply(pa_stream_update_timing_info(stream_, OnReply, &reply), reply, *lastAnswer + StallTime(), result,
                    error))
        return false;
    if (!pa_stream_get_timing_info(stream_)) {
        *result = Broken(error);
        return false;
    }
    *lastAnswer = Clock::now();
    wordAnswered_ = true;
    return true;
}

PulseOutput::Result PulseOutput::PlayOnce(const Samples& speech, std::string* error) {
    wordAnswered_ = false;
    const pa_sample_spec spec = SpecFor(speech.rate);
    std::vector<int16_t> samples = speech.data;
    samples.resize(samples.size() + pa_usec_to_bytes(kTailUsec, &spec) / sizeof(int16_t), 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(samples.data());
    const size_t total = samples.size() * sizeof(int16_t);
    const auto tail = static_cast<int64_t>(total - speech.data.size() * sizeof(int16_t));
    size_t written = 0;
    const auto write = [&](size_t amount) {
        if (pa_stream_write(stream_, bytes + written, amount, nullptr, 0, PA_SEEK_RELATIVE) < 0) return false;
        written += amount;
        return true;
    };
    // The first part goes in while corked, so the sink finds it all there.
    // The trigger starts playback even when the word is shorter than the
    // buffer the server waits to fill.
    if (!write(std::min(total, pa_usec_to_bytes(kWriteAheadUsec, &spec))) ||
        !Sent(pa_stream_cork(stream_, 0, nullptr, nullptr)) || !Sent(pa_stream_trigger(stream_, nullptr, nullptr)))
        return Broken(error);

    Clock::time_point lastAnswer = Clock::now();
    Clock::time_point lastProgress = lastAnswer;
    int64_t lastHeard = -1;
    for (;;) {
        if (written < total) {
            const size_t room = pa_stream_writable_size(stream_);
            if (room == static_cast<size_t>(-1)) return Broken(error);
            if (room > 0) {
                // The last part may be shorter than the server waits to fill
                // after an underrun: start it anyway.
                if (!write(std::min(room, total - written))) return Broken(error);
                if (written == total && !Sent(pa_stream_trigger(stream_, nullptr, nullptr))) return Broken(error);
            }
        }
        Result failure = Result::Failed;
        if (!UpdateTiming(&lastAnswer, &failure, error)) return failure;
        const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
        // What has been heard: what the server has read from us, less what
        // the sink has taken but not yet played.
        const int64_t read = std::max<int64_t>(timing->read_index, 0);
        const int64_t heard =
            static_cast<int64_t>(pa_bytes_to_usec(static_cast<uint64_t>(read), &spec)) - timing->sink_usec;
        const auto now = Clock::now();
        if (heard != lastHeard) {
            lastHeard = heard;
            lastProgress = now;
        } else if (now - lastProgress >= StallTime()) {
            return Stalled(false, error);
        }
        auto wait = std::chrono::duration_cast<Clock::duration>(kMaxPoll);
        if (written == total) {
            const int64_t writeIndex = std::max<int64_t>(timing->write_index - tail, 0);
            const int64_t end = static_cast<int64_t>(pa_bytes_to_usec(static_cast<uint64_t>(writeIndex), &spec));
            if (read >= writeIndex) {
                // The server has all of the word: what is left is what the
                // sink held at that moment, and the sink's clock says no
                // more from here on (an idle sink goes on reporting the
                // latency of its device).
                const auto heardAll = now + std::chrono::microseconds(std::max<int64_t>(end - heard, 0));
                RunUntil([&] { return pa_stream_get_state(stream_) != PA_STREAM_READY; }, heardAll);
                if (pa_stream_get_state(stream_) != PA_STREAM_READY) return Broken(error);
                break;
            }
            wait = std::min<Clock::duration>(wait, std::chrono::microseconds(std::max<int64_t>(end - heard, 1000)));
        }
        // Until the end is due, or the server asks for more of the word.
        RunUntil(
            [&] {
                return pa_stream_get_state(stream_) != PA_STREAM_READY ||
                       (written < total && pa_stream_writable_size(stream_) > 0);
            },
            now + wait);
        if (pa_stream_get_state(stream_) != PA_STREAM_READY) return Broken(error);
    }
    return RestAfterWord(lastAnswer, error);
}

PulseOutput::Result PulseOutput::RestAfterWord(Clock::time_point lastAnswer, std::string* error) {
    // Corked again before we return, so the idle stream holds the sink at a
    // short latency and plays nothing; the rest of the silence goes. The
    // server answers the flush after the cork.
    if (!Sent(pa_stream_cork(stream_, 1, nullptr, nullptr))) return Broken(error);
    Reply flushed;
    Result failure = Result::Failed;
    if (!AwaitReply(pa_stream_flush(stream_, OnReply, &flushed), flushed, lastAnswer + StallTime(), &failure, error))
        return failure;
    return Result::Played;
}

}  // namespace SpeechEngine
