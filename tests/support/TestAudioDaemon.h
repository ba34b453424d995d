// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A private PulseAudio daemon a test can start, stop, pause and start again
// (through scripts/start-test-audio), for faults of the sound server itself.
// A test that starts one first says NEEDS_SOUND_SERVER(testsupport::kOwnDaemon)
// (support/SoundServers.h).
#pragma once

#include <signal.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/Scoped.h"
#include "tests/support/SoundServers.h"
#include "tests/support/TempDir.h"

#ifndef PROJECT1_SOURCE_DIR
#error "PROJECT1_SOURCE_DIR must name the source tree (for scripts/)"
#endif

namespace testsupport {

class TestAudioDaemon {
public:
    // kind: one of scripts/start-test-audio's kinds of server ("plain" is a
    // null sink as a user's headless machine has it).
    explicit TestAudioDaemon(std::string dir, std::string kind = "plain") : dir_(std::move(dir)), kind_(std::move(kind)) {}
    ~TestAudioDaemon() { Stop(); }
    TestAudioDaemon(const TestAudioDaemon&) = delete;
    TestAudioDaemon& operator=(const TestAudioDaemon&) = delete;

    // Starts (or restarts) the daemon and returns its PULSE_SERVER value,
    // empty when it did not start. A restart listens on the same address.
    std::string Start() {
        const std::string command = std::string(PROJECT1_SOURCE_DIR) + "/scripts/start-test-audio '" + dir_ + "' " + kind_;
        FILE* out = popen(command.c_str(), "r");
        if (!out) return {};
        std::string text;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
        if (pclose(out) != 0) return {};
        running_ = true;
        const std::string key = "export PULSE_SERVER=";
        const size_t at = text.find(key);
        if (at == std::string::npos) return {};
        return text.substr(at + key.size(), text.find('\n', at) - at - key.size());
    }
    void Stop() {
        if (!running_) return;
        Signal(SIGCONT);
        const std::string command = std::string(PROJECT1_SOURCE_DIR) + "/scripts/stop-test-audio '" + dir_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        running_ = false;
    }
    void Signal(int signal) {
        std::FILE* file = std::fopen((dir_ + "/pid").c_str(), "r");
        if (!file) return;
        int pid = 0;
        if (std::fscanf(file, "%d", &pid) == 1 && pid > 0) kill(pid, signal);
        std::fclose(file);
    }
    // The daemon dies at once, as if it crashed; Start brings it back.
    void Kill() {
        Signal(SIGKILL);
        Stop();
    }

private:
    std::string dir_;
    std::string kind_;
    bool running_ = false;
};

// A daemon of the test's own, with a plain null sink, in a fresh folder, and
// named by PULSE_SERVER while this lives. Say NEEDS_SOUND_SERVER(kOwnDaemon)
// first; address is empty when it did not start (PULSE_SERVER is then left
// as it was).
class OwnSoundServer {
public:
    OwnSoundServer() {
        if (!address.empty()) env_.emplace("PULSE_SERVER", address);
    }

    TempDir dir;
    TestAudioDaemon daemon{dir.File("pa")};
    const std::string address{daemon.Start()};

private:
    std::optional<ScopedEnv> env_;
};

}  // namespace testsupport
