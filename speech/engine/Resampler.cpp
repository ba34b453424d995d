// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/Resampler.h"

#include <soxr.h>

#include <cmath>

namespace SpeechEngine {

bool Resample(const std::vector<int16_t>& input, int inputRate, int outputRate, std::vector<int16_t>* output,
              std::string* error) {
    if (inputRate <= 0 || outputRate <= 0) {
        *error = "Invalid sample rate";
        return false;
    }
    if (inputRate == outputRate || input.empty()) {
        *output = input;
        return true;
    }
    const double ratio = static_cast<double>(outputRate) / inputRate;
    output->assign(static_cast<size_t>(std::ceil(input.size() * ratio)) + 16, 0);
    // No dither: libsoxr seeds its dither from the clock, so the same speech
    // would come out a little different on every run. One thread, so the
    // work is split the same way on every machine.
    soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    io.flags |= SOXR_NO_DITHER;
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    size_t done = 0;
    soxr_error_t failure = soxr_oneshot(inputRate, outputRate, 1, input.data(), input.size(), nullptr,
                                        output->data(), output->size(), &done, &io, &quality, &runtime);
    if (failure) {
        *error = failure;
        output->clear();
        return false;
    }
    output->resize(done);
    return true;
}

}  // namespace SpeechEngine
