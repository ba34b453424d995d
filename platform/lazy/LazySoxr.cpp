// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libsoxr, opened on the first speech put into a file's rate (LazyLibrary.h).
#include <soxr.h>

#include "platform/lazy/LazyLibrary.h"

namespace {
// Every function forwarded below.
constexpr const char* kFunctions[] = {
    "soxr_oneshot", "soxr_quality_spec", "soxr_runtime_spec", "soxr_io_spec"};
constinit platform::lazy::LazyLibrary library(platform::lazy::kSoxrFile, kFunctions);
}

extern "C" {

// The specs are made by the three functions below, so one of those may open the library before
// this runs. Lengths count samples per channel: with 2 interleaved channels, an `ilen` of 100
// offers 200 samples.
soxr_error_t soxr_oneshot(double input_rate, double output_rate, unsigned num_channels, soxr_in_t in, size_t ilen,
                          size_t* idone, soxr_out_t out, size_t olen, size_t* odone, soxr_io_spec_t const* io_spec,
                          soxr_quality_spec_t const* quality_spec, soxr_runtime_spec_t const* runtime_spec) {
    return library.Real<&soxr_oneshot>("soxr_oneshot")(input_rate, output_rate, num_channels, in, ilen, idone, out, olen,
                                                    odone, io_spec, quality_spec, runtime_spec);
}

// Returned by value: the type Real takes from the forwarder carries the structure's layout, which
// must match the installed library's.
soxr_quality_spec_t soxr_quality_spec(unsigned long recipe, unsigned long flags) {
    return library.Real<&soxr_quality_spec>("soxr_quality_spec")(recipe, flags);
}

soxr_runtime_spec_t soxr_runtime_spec(unsigned num_threads) {
    return library.Real<&soxr_runtime_spec>("soxr_runtime_spec")(num_threads);
}

// The two types must describe the buffers given to soxr_oneshot, since `in` and `out` are untyped
// pointers and cannot be checked.
soxr_io_spec_t soxr_io_spec(soxr_datatype_t itype, soxr_datatype_t otype) {
    return library.Real<&soxr_io_spec>("soxr_io_spec")(itype, otype);
}

}  // extern "C"
