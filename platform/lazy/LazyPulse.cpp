// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// PulseAudio's client library, opened on the first word spoken aloud
// (LazyLibrary.h).
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>
#include <pulse/sample.h>
#include <pulse/stream.h>

#include "platform/lazy/LazyLibrary.h"

namespace {
// Every function forwarded below.
constexpr const char* kFunctions[] = {
    "pa_mainloop_new", "pa_mainloop_free", "pa_mainloop_get_api", "pa_mainloop_prepare", "pa_mainloop_poll",
    "pa_mainloop_dispatch", "pa_mainloop_iterate", "pa_context_new_with_proplist", "pa_context_unref",
    "pa_context_errno", "pa_context_get_state", "pa_context_connect", "pa_context_disconnect",
    "pa_operation_unref", "pa_operation_cancel", "pa_proplist_new", "pa_proplist_free", "pa_proplist_sets",
    "pa_strerror", "pa_bytes_to_usec", "pa_usec_to_bytes", "pa_stream_new", "pa_stream_unref",
    "pa_stream_get_state", "pa_stream_connect_playback", "pa_stream_disconnect", "pa_stream_write",
    "pa_stream_writable_size", "pa_stream_update_timing_info", "pa_stream_get_timing_info", "pa_stream_cork",
    "pa_stream_flush", "pa_stream_trigger"};
// A new forwarder needs its name in the list as well, else a library without that function is
// found out only at the forwarder's first call, perhaps with a stream already playing.
constinit platform::lazy::LazyLibrary library(platform::lazy::kPulseFile, kFunctions);
}

extern "C" {

// The main loop.
pa_mainloop* pa_mainloop_new(void) { return library.Real<&pa_mainloop_new>("pa_mainloop_new")(); }

// An `m` from pa_mainloop_new means the library is open and this name was found while opening it,
// so cleanup does not stumble over a missing function. Freeing the loop does not close the
// library.
void pa_mainloop_free(pa_mainloop* m) { library.Real<&pa_mainloop_free>("pa_mainloop_free")(m); }

pa_mainloop_api* pa_mainloop_get_api(pa_mainloop* m) {
    return library.Real<&pa_mainloop_get_api>("pa_mainloop_get_api")(m);
}

// One turn of the loop is prepare, poll, dispatch, in that order; pa_mainloop_iterate below does
// all three in one call.
int pa_mainloop_prepare(pa_mainloop* m, int timeout) {
    return library.Real<&pa_mainloop_prepare>("pa_mainloop_prepare")(m, timeout);
}

int pa_mainloop_poll(pa_mainloop* m) { return library.Real<&pa_mainloop_poll>("pa_mainloop_poll")(m); }

int pa_mainloop_dispatch(pa_mainloop* m) { return library.Real<&pa_mainloop_dispatch>("pa_mainloop_dispatch")(m); }

int pa_mainloop_iterate(pa_mainloop* m, int block, int* retval) {
    return library.Real<&pa_mainloop_iterate>("pa_mainloop_iterate")(m, block, retval);
}

// The connection to the server.
pa_context* pa_context_new_with_proplist(pa_mainloop_api* mainloop, const char* name, const pa_proplist* proplist) {
    return library.Real<&pa_context_new_with_proplist>("pa_context_new_with_proplist")(mainloop, name, proplist);
}

void pa_context_unref(pa_context* c) { library.Real<&pa_context_unref>("pa_context_unref")(c); }

int pa_context_errno(const pa_context* c) { return library.Real<&pa_context_errno>("pa_context_errno")(c); }

pa_context_state_t pa_context_get_state(const pa_context* c) {
    return library.Real<&pa_context_get_state>("pa_context_get_state")(c);
}

// Success here only means the attempt has begun: connecting goes on as the main loop runs, and
// pa_context_get_state tells how it ended.
int pa_context_connect(pa_context* c, const char* server, pa_context_flags_t flags, const pa_spawn_api* api) {
    return library.Real<&pa_context_connect>("pa_context_connect")(c, server, flags, api);
}

void pa_context_disconnect(pa_context* c) { library.Real<&pa_context_disconnect>("pa_context_disconnect")(c); }

// Operations, properties, errors, sample arithmetic.
void pa_operation_unref(pa_operation* o) { library.Real<&pa_operation_unref>("pa_operation_unref")(o); }

void pa_operation_cancel(pa_operation* o) { library.Real<&pa_operation_cancel>("pa_operation_cancel")(o); }

pa_proplist* pa_proplist_new(void) { return library.Real<&pa_proplist_new>("pa_proplist_new")(); }

void pa_proplist_free(pa_proplist* p) { library.Real<&pa_proplist_free>("pa_proplist_free")(p); }

int pa_proplist_sets(pa_proplist* p, const char* key, const char* value) {
    return library.Real<&pa_proplist_sets>("pa_proplist_sets")(p, key, value);
}

// Needs no context, so it can be the call that opens the library; an Exception about the library
// may then come in place of the text.
const char* pa_strerror(int error) { return library.Real<&pa_strerror>("pa_strerror")(error); }

// With 16-bit mono at 44100 Hz a frame is 2 bytes, so 88200 bytes are 44100 frames, or 1000000
// microseconds.
pa_usec_t pa_bytes_to_usec(uint64_t length, const pa_sample_spec* spec) {
    return library.Real<&pa_bytes_to_usec>("pa_bytes_to_usec")(length, spec);
}

// Counts whole frames: with the same 16-bit mono at 44100 Hz, 500000 microseconds give 22050
// frames, 44100 bytes, and 10 microseconds give 0.
size_t pa_usec_to_bytes(pa_usec_t t, const pa_sample_spec* spec) {
    return library.Real<&pa_usec_to_bytes>("pa_usec_to_bytes")(t, spec);
}

// The playback stream.
pa_stream* pa_stream_new(pa_context* c, const char* name, const pa_sample_spec* ss, const pa_channel_map* map) {
    return library.Real<&pa_stream_new>("pa_stream_new")(c, name, ss, map);
}

void pa_stream_unref(pa_stream* s) { library.Real<&pa_stream_unref>("pa_stream_unref")(s); }

pa_stream_state_t pa_stream_get_state(const pa_stream* p) {
    return library.Real<&pa_stream_get_state>("pa_stream_get_state")(p);
}

int pa_stream_connect_playback(pa_stream* s, const char* dev, const pa_buffer_attr* attr, pa_stream_flags_t flags,
                               const pa_cvolume* volume, pa_stream* sync_stream) {
    return library.Real<&pa_stream_connect_playback>("pa_stream_connect_playback")(s, dev, attr, flags, volume,
                                                                                 sync_stream);
}

int pa_stream_disconnect(pa_stream* s) { return library.Real<&pa_stream_disconnect>("pa_stream_disconnect")(s); }

// With a null free_cb PulseAudio copies the data before returning; otherwise it keeps the caller's
// memory and calls free_cb directly, not through a forwarder, when done with it.
int pa_stream_write(pa_stream* p, const void* data, size_t nbytes, pa_free_cb_t free_cb, int64_t offset,
                    pa_seek_mode_t seek) {
    return library.Real<&pa_stream_write>("pa_stream_write")(p, data, nbytes, free_cb, offset, seek);
}

// The error value is (size_t)-1, the largest size there is, so it must be tested before the result
// is used as a length.
size_t pa_stream_writable_size(const pa_stream* p) {
    return library.Real<&pa_stream_writable_size>("pa_stream_writable_size")(p);
}

// The answer arrives through the main loop, later than this returns; the returned operation is a
// reference the caller releases with pa_operation_unref.
pa_operation* pa_stream_update_timing_info(pa_stream* p, pa_stream_success_cb_t cb, void* userdata) {
    return library.Real<&pa_stream_update_timing_info>("pa_stream_update_timing_info")(p, cb, userdata);
}

// Null until a first timing update has arrived. The structure belongs to the stream and is not for
// the caller to free.
const pa_timing_info* pa_stream_get_timing_info(pa_stream* s) {
    return library.Real<&pa_stream_get_timing_info>("pa_stream_get_timing_info")(s);
}

// Nonzero `b` pauses the stream, zero lets it run again.
pa_operation* pa_stream_cork(pa_stream* s, int b, pa_stream_success_cb_t cb, void* userdata) {
    return library.Real<&pa_stream_cork>("pa_stream_cork")(s, b, cb, userdata);
}

pa_operation* pa_stream_flush(pa_stream* s, pa_stream_success_cb_t cb, void* userdata) {
    return library.Real<&pa_stream_flush>("pa_stream_flush")(s, cb, userdata);
}

// Starts playback before the prebuffer is filled, which a sound shorter than it would otherwise
// wait for.
pa_operation* pa_stream_trigger(pa_stream* s, pa_stream_success_cb_t cb, void* userdata) {
    return library.Real<&pa_stream_trigger>("pa_stream_trigger")(s, cb, userdata);
}

}  // extern "C"
