// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libsndfile, opened on the first WAVE file written (LazyLibrary.h).
#include <sndfile.h>

#include "platform/lazy/LazyLibrary.h"

namespace {
// Every function forwarded below.
constexpr const char* kFunctions[] = {
    "sf_open_virtual", "sf_error", "sf_strerror", "sf_command", "sf_writef_short", "sf_close"};
constinit platform::lazy::LazyLibrary library(platform::lazy::kSndfileFile, kFunctions);
}

extern "C" {

// libsndfile does its input and output through the callbacks in sfvirtual, handing each one
// user_data, so what that points to must live until sf_close returns: closing may still write the
// header.
SNDFILE* sf_open_virtual(SF_VIRTUAL_IO* sfvirtual, int mode, SF_INFO* sfinfo, void* user_data) {
    return library.Real<&sf_open_virtual>("sf_open_virtual")(sfvirtual, mode, sfinfo, user_data);
}

int sf_error(SNDFILE* file) { return library.Real<&sf_error>("sf_error")(file); }

// A null `file` asks about the last failed open, which is kept inside the library, so no handle is
// needed to learn why sf_open_virtual returned null.
const char* sf_strerror(SNDFILE* file) { return library.Real<&sf_strerror>("sf_strerror")(file); }

int sf_command(SNDFILE* file, int command, void* data, int datasize) {
    return library.Real<&sf_command>("sf_command")(file, command, data, datasize);
}

// Counts frames, not samples: 100 stereo frames take 200 shorts from `ptr`.
sf_count_t sf_writef_short(SNDFILE* file, const short* ptr, sf_count_t frames) {
    return library.Real<&sf_writef_short>("sf_writef_short")(file, ptr, frames);
}

int sf_close(SNDFILE* file) { return library.Real<&sf_close>("sf_close")(file); }

}  // extern "C"
