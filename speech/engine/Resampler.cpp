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
    const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    size_t done = 0;
    soxr_error_t failure = soxr_oneshot(inputRate, outputRate, 1, input.data(), input.size(), nullptr,
                                        output->data(), output->size(), &done, &io, &quality, nullptr);
    if (failure) {
        *error = failure;
        output->clear();
        return false;
    }
    output->resize(done);
    return true;
}

}  // namespace SpeechEngine
