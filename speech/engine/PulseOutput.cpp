#include "speech/engine/PulseOutput.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>

#include <algorithm>

namespace SpeechEngine {
namespace {

constexpr const char* kApplicationName = "Project1";

// Target length of the server-side buffer. Short, so that the drain ends
// soon after the last sample is heard; long enough that a busy machine does
// not starve the stream (we write from memory, as fast as the server asks).
constexpr pa_usec_t kTargetBufferUsec = 40 * 1000;

// The longest single wait in the main loop, so a far deadline never
// overflows the loop's microsecond timeout.
constexpr int kMaxPollUsec = 500 * 1000;

std::string ServerText(int code) { return pa_strerror(code); }

bool StreamSettled(pa_stream* stream) {
    pa_stream_state_t state = pa_stream_get_state(stream);
    return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
}

}  // namespace

PulseOutput::~PulseOutput() {
    Disconnect();
    if (loop_) pa_mainloop_free(loop_);
}

template <class Done>
bool PulseOutput::RunUntil(Done done, Clock::time_point deadline) {
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        const int wait = static_cast<int>(std::min<long long>(left, kMaxPollUsec));
        if (pa_mainloop_prepare(loop_, wait) < 0 || pa_mainloop_poll(loop_) < 0 || pa_mainloop_dispatch(loop_) < 0)
            return false;
    }
    return true;
}

bool PulseOutput::IsConnected() {
    if (!context_) return false;
    // Take in what the server said while we were away: a server that went
    // down shows here as a failed context.
    while (pa_mainloop_iterate(loop_, 0, nullptr) > 0) {
    }
    return pa_context_get_state(context_) == PA_CONTEXT_READY;
}

bool PulseOutput::Connect(int timeoutMs, std::string* error) {
    Disconnect();
    if (!loop_ && !(loop_ = pa_mainloop_new())) {
        *error = ServerText(PA_ERR_INTERNAL);
        return false;
    }
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, kApplicationName);
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "a11y");
    // A new context reads PULSE_SERVER and client.conf afresh, so a server
    // that moved is found on the next try.
    context_ = pa_context_new_with_proplist(pa_mainloop_get_api(loop_), kApplicationName, properties);
    pa_proplist_free(properties);
    if (!context_) {
        *error = ServerText(PA_ERR_INTERNAL);
        return false;
    }
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
        *error = ServerText(pa_context_errno(context_));
        Disconnect();
        return false;
    }
    const bool settled = RunUntil(
        [this] {
            pa_context_state_t state = pa_context_get_state(context_);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        },
        Clock::now() + std::chrono::milliseconds(timeoutMs));
    if (settled && pa_context_get_state(context_) == PA_CONTEXT_READY) return true;
    *error = ServerText(settled ? pa_context_errno(context_) : PA_ERR_TIMEOUT);
    Disconnect();
    return false;
}

void PulseOutput::Disconnect() {
    if (!context_) return;
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

bool PulseOutput::Play(const Samples& speech, int timeoutMs, std::string* error) {
    if (speech.data.empty()) return true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool reused = IsConnected();
        if (!reused && !Connect(timeoutMs, error)) return false;
        const Result result = PlayOnce(speech, timeoutMs, error);
        if (result == Result::Played) return true;
        // Whatever went wrong, start the next utterance on a new connection:
        // a stream abandoned half-made (the server did not answer in time)
        // would otherwise linger on the server until we disconnect.
        Disconnect();
        // A connection that failed right after being made is not worth a
        // second try; one kept from before may just be stale (the server
        // restarted between words).
        if (result == Result::Failed || !reused) return false;
    }
    return false;
}

PulseOutput::Result PulseOutput::Broken(std::string* error) {
    *error = ServerText(pa_context_errno(context_));
    return pa_context_get_state(context_) == PA_CONTEXT_READY ? Result::Failed : Result::Lost;
}

PulseOutput::Result PulseOutput::PlayOnce(const Samples& speech, int timeoutMs, std::string* error) {
    const pa_sample_spec spec{PA_SAMPLE_S16NE, static_cast<uint32_t>(speech.rate), 1};
    pa_stream* stream = pa_stream_new(context_, "Speech", &spec, nullptr);
    if (!stream) return Broken(error);

    pa_buffer_attr buffer;
    buffer.maxlength = static_cast<uint32_t>(-1);
    buffer.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kTargetBufferUsec, &spec));
    buffer.prebuf = static_cast<uint32_t>(-1);
    buffer.minreq = static_cast<uint32_t>(-1);
    buffer.fragsize = static_cast<uint32_t>(-1);

    Result result = Result::Failed;
    if (pa_stream_connect_playback(stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
        result = Broken(error);
    } else if (!RunUntil([&] { return StreamSettled(stream); }, Clock::now() + std::chrono::milliseconds(timeoutMs))) {
        *error = ServerText(PA_ERR_TIMEOUT);
        result = pa_context_get_state(context_) == PA_CONTEXT_READY ? Result::Failed : Result::Lost;
    } else if (pa_stream_get_state(stream) != PA_STREAM_READY) {
        result = Broken(error);
    } else {
        result = WriteAll(stream, speech, timeoutMs, error);
        if (result == Result::Played)
            result = Drain(stream,
                           Clock::now() + std::chrono::milliseconds(timeoutMs) +
                               std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(speech.Seconds())),
                           error);
    }
    if (pa_stream_get_state(stream) == PA_STREAM_READY) pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    return result;
}

PulseOutput::Result PulseOutput::WriteAll(pa_stream* stream, const Samples& speech, int timeoutMs,
                                          std::string* error) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(speech.data.data());
    const size_t total = speech.data.size() * sizeof(int16_t);
    size_t written = 0;
    while (written < total) {
        size_t room = 0;
        const bool ready = RunUntil(
            [&] {
                if (pa_stream_get_state(stream) != PA_STREAM_READY) return true;
                room = pa_stream_writable_size(stream);
                return room > 0 && room != static_cast<size_t>(-1);
            },
            Clock::now() + std::chrono::milliseconds(timeoutMs));
        if (pa_stream_get_state(stream) != PA_STREAM_READY) return Broken(error);
        if (!ready) {
            *error = ServerText(PA_ERR_TIMEOUT);
            return Result::Failed;
        }
        const size_t chunk = std::min(room, total - written);
        if (pa_stream_write(stream, bytes + written, chunk, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return Broken(error);
        written += chunk;
    }
    return Result::Played;
}

PulseOutput::Result PulseOutput::Drain(pa_stream* stream, Clock::time_point deadline, std::string* error) {
    struct Outcome {
        bool done = false;
        bool success = false;
    } outcome;
    pa_operation* drain = pa_stream_drain(
        stream,
        [](pa_stream*, int success, void* data) {
            auto* o = static_cast<Outcome*>(data);
            o->done = true;
            o->success = success != 0;
        },
        &outcome);
    if (!drain) return Broken(error);
    const bool finished =
        RunUntil([&] { return outcome.done || pa_stream_get_state(stream) != PA_STREAM_READY; }, deadline);
    if (!outcome.done) pa_operation_cancel(drain);  // the callback must not run after we return
    pa_operation_unref(drain);
    if (outcome.done && outcome.success) return Result::Played;
    if (!finished && pa_stream_get_state(stream) == PA_STREAM_READY) {
        *error = ServerText(PA_ERR_TIMEOUT);
        return Result::Failed;
    }
    return Broken(error);
}

}  // namespace SpeechEngine
