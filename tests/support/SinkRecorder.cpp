// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/SinkRecorder.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace testsupport {
namespace {

// Records a PulseAudio source as 16 kHz mono 16-bit samples and measures how loud it was. Start
// clears the totals, connects the stream and launches a thread running Record, which adds each 10
// ms block to the totals under the mutex. Stop ends that thread and returns the RMS; the other
// queries take the same mutex, so they also work during a recording.
constexpr uint32_t kRate = 16000;
// Small reads, so Stop does not wait long for the last one.
constexpr size_t kFramesPerRead = kRate / 100;

}  // namespace

SinkRecorder::SinkRecorder(std::string source) : source_(std::move(source)) {}

SinkRecorder::~SinkRecorder() { Stop(); }

bool SinkRecorder::Start(std::string* error) {
    // Ends an earlier recording first, so no thread is still adding to the totals cleared below.
    Stop();
    {
        std::lock_guard lock(mutex_);
        sumOfSquares_ = 0;
        count_ = 0;
        peak_ = 0;
        blockPeaks_.clear();
    }
    const pa_sample_spec spec{PA_SAMPLE_S16NE, kRate, 1};
    pa_buffer_attr buffer;
    buffer.maxlength = static_cast<uint32_t>(-1);
    // 160 frames of 2 bytes make 320-byte fragments; the fields set to -1 are left to the server's
    // defaults.
    buffer.fragsize = static_cast<uint32_t>(kFramesPerRead * sizeof(int16_t));
    buffer.tlength = buffer.prebuf = buffer.minreq = static_cast<uint32_t>(-1);
    int code = 0;
    stream_ = pa_simple_new(nullptr, "Project1 tests", PA_STREAM_RECORD, source_.c_str(), "Sink recorder", &spec,
                            nullptr, &buffer, &code);
    if (!stream_) {
        if (error) *error = pa_strerror(code);
        return false;
    }
    stop_ = false;
    thread_ = std::thread([this] { Record(); });
    return true;
}

void SinkRecorder::Record() {
    std::vector<int16_t> block(kFramesPerRead);
    while (!stop_) {
        int code = 0;
        // A failed read ends the thread but keeps the totals; the stream stays allocated until
        // Stop.
        if (pa_simple_read(stream_, block.data(), block.size() * sizeof(int16_t), &code) < 0) return;
        double sum = 0;
        int peak = 0;
        for (int16_t s : block) {
            sum += static_cast<double>(s) * s;
            // Widened to int because -32768 has no positive 16-bit counterpart.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        std::lock_guard lock(mutex_);
        sumOfSquares_ += sum;
        count_ += block.size();
        peak_ = std::max(peak_, peak);
        blockPeaks_.push_back(peak);
    }
}

double SinkRecorder::Stop() {
    if (stream_) {
        stop_ = true;
        // Record may still be inside a read on this stream, so the join must come before the free.
        if (thread_.joinable()) thread_.join();
        pa_simple_free(stream_);
        stream_ = nullptr;
    }
    std::lock_guard lock(mutex_);
    return count_ ? std::sqrt(sumOfSquares_ / count_) / 32768.0 : 0.0;
}

double SinkRecorder::Peak() const {
    std::lock_guard lock(mutex_);
    return peak_ / 32768.0;
}

double SinkRecorder::Seconds() const {
    std::lock_guard lock(mutex_);
    return static_cast<double>(count_) / kRate;
}

std::vector<double> SinkRecorder::SilencesBetweenSounds(double level, double shortest) const {
    std::lock_guard lock(mutex_);
    const int loud = static_cast<int>(level * 32768.0);
    const double blockSeconds = static_cast<double>(kFramesPerRead) / kRate;
    std::vector<double> silences;
    bool heard = false;  // sound before the stretch of quiet blocks
    size_t quiet = 0;
    for (int peak : blockPeaks_) {
        if (peak < loud) {
            ++quiet;
            continue;
        }
        // Quiet before the first sound is dropped here, and quiet after the last never reaches
        // this line. With `shortest` 0.5, 60 quiet blocks between sounds give 0.6 s.
        if (heard && quiet * blockSeconds >= shortest) silences.push_back(quiet * blockSeconds);
        heard = true;
        quiet = 0;
    }
    return silences;
}

}  // namespace testsupport
