// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libebur128, opened on the first recording measured for its loudness
// (LazyLibrary.h).
#include <ebur128.h>

#include "platform/lazy/LazyLibrary.h"

namespace {
// Every function forwarded below.
constexpr const char* kFunctions[] = {
    "ebur128_init", "ebur128_destroy", "ebur128_add_frames_short", "ebur128_loudness_global"};
constinit platform::lazy::LazyLibrary library(platform::lazy::kEbur128File, kFunctions);
}

extern "C" {

ebur128_state* ebur128_init(unsigned int channels, unsigned long samplerate, int mode) {
    return library.Real<&ebur128_init>("ebur128_init")(channels, samplerate, mode);
}

void ebur128_destroy(ebur128_state** st) { library.Real<&ebur128_destroy>("ebur128_destroy")(st); }

int ebur128_add_frames_short(ebur128_state* st, const short* src, size_t frames) {
    return library.Real<&ebur128_add_frames_short>("ebur128_add_frames_short")(st, src, frames);
}

int ebur128_loudness_global(ebur128_state* st, double* out) {
    return library.Real<&ebur128_loudness_global>("ebur128_loudness_global")(st, out);
}

}  // extern "C"
