// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Listens to what the test sound server plays, to tell whether a word was
// heard. It records a source of the server named by PULSE_SERVER (by default
// the monitor of the null sink that scripts/start-test-audio makes) on a
// thread of its own, from Start until Stop.
//
//   testsupport::SinkRecorder recorder;
//   ASSERT_TRUE(recorder.Start(&error)) << error;
//   ... speak ...
//   EXPECT_GT(recorder.Stop(), 0.01);   // RMS, as a fraction of full scale
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct pa_simple;

namespace testsupport {

class SinkRecorder {
public:
    explicit SinkRecorder(std::string source = "test_sink.monitor");
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    // Returns once the recording stream is connected, so nothing played after
    // it is missed. False, with the server's reason, when it cannot connect.
    bool Start(std::string* error);

    // Stops recording and returns the RMS of all that was recorded since
    // Start, 0 (silence) to 1 (full scale). 0 when nothing was recorded.
    double Stop();

    // Seconds of audio recorded so far.
    double Seconds() const;
    // The loudest sample so far, 0 to 1 of full scale: unlike the RMS, it
    // does not shrink when the recording runs long around a short word.
    double Peak() const;
    // The silences heard between sounds, in seconds, in the order heard:
    // each stretch of at least `shortest` seconds in which no sample reached
    // `level` (of full scale), with sound before and after it. Measured in
    // the sink's own time (its samples), so a busy machine that is slow to
    // run the test or the player does not stretch or shrink them.
    std::vector<double> SilencesBetweenSounds(double level, double shortest) const;

private:
    void Record();

    std::string source_;
    pa_simple* stream_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    double sumOfSquares_ = 0;
    uint64_t count_ = 0;
    int peak_ = 0;
    std::vector<int> blockPeaks_;  // the loudest sample of each block read, in order
};

}  // namespace testsupport
