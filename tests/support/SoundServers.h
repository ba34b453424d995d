// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of test sound servers that speech runs on: each kind of sink a
// user may have (scripts/start-test-audio lists them), started together by
// scripts/start-test-servers, which names them in
//   PROJECT1_SOUND_SERVERS="prompt=unix:/…/native plain=unix:/…/native …"
// (kind=PULSE_SERVER pairs, space-separated). A test that speaks takes the
// table as its parameter and runs once per server:
//
//   class Speaking : public ::testing::TestWithParam<testsupport::SoundServer> {};
//   TEST_P(Speaking, X) {
//       NEEDS_SOUND_SERVER(GetParam());                      // or a skip
//       testsupport::SoundServerScope server(GetParam());   // PULSE_SERVER names it
//       server.WordAsked();                                  // just before each word
//       ...
//   }
//   INSTANTIATE_TEST_SUITE_P(On, Speaking, testsupport::SoundServerTable(), testsupport::SoundServerName);
//
// Without the table, PULSE_SERVER (when set) is the one server, of kind
// "given"; with neither, the table has one entry, "none", and the tests skip
// saying how to start the servers.
//
// Every test that needs a sound server says so with the one guard at the end
// of this file, NEEDS_SOUND_SERVER, which skips it (saying how to get one)
// where there is none.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Scoped.h"

namespace testsupport {

struct SoundServer {
    std::string kind;     // prompt, plain, busy, suspended, pipewire, given, none
    std::string address;  // a PULSE_SERVER value; empty for "none"
};

inline std::ostream& operator<<(std::ostream& out, const SoundServer& server) {
    return out << server.kind << " (" << (server.address.empty() ? "no server" : server.address) << ")";
}

inline std::vector<SoundServer> SoundServerTable() {
    std::vector<SoundServer> table;
    if (const char* listed = std::getenv("PROJECT1_SOUND_SERVERS")) {
        std::istringstream words(listed);
        std::string word;
        while (words >> word) {
            const size_t equals = word.find('=');
            if (equals == std::string::npos || equals == 0) continue;
            table.push_back({word.substr(0, equals), word.substr(equals + 1)});
        }
    }
    if (table.empty()) {
        const char* given = std::getenv("PULSE_SERVER");
        table.push_back(given && *given ? SoundServer{"given", given} : SoundServer{"none", ""});
    }
    return table;
}

inline std::string SoundServerName(const ::testing::TestParamInfo<SoundServer>& info) {
    std::string name;
    for (char c : info.param.kind) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// PULSE_SERVER names the server while this lives.
class SoundServerScope {
public:
    // How long a "suspended" sink stays suspended after a word is asked for.
    static constexpr auto kSuspendedFor = std::chrono::milliseconds(1500);

    explicit SoundServerScope(const SoundServer& server)
        : server_(server),
          env_("PULSE_SERVER", server.address.empty() ? std::nullopt : std::optional<std::string>(server.address)) {}
    ~SoundServerScope() { JoinResume(); }
    SoundServerScope(const SoundServerScope&) = delete;
    SoundServerScope& operator=(const SoundServerScope&) = delete;

    const SoundServer& Server() const { return server_; }
    const std::string& Kind() const { return server_.kind; }

    // Call just before asking for a word. On the "suspended" kind the sink is
    // suspended now and resumed 1.5 s later, while the word waits for it;
    // other kinds need nothing.
    void WordAsked() {
        if (server_.kind != "suspended") return;
        JoinResume();
        EXPECT_EQ(Pactl("suspend-sink test_sink 1"), 0) << "could not suspend the sink";
        resume_ = std::thread([this] {
            std::this_thread::sleep_for(kSuspendedFor);
            EXPECT_EQ(Pactl("suspend-sink test_sink 0"), 0) << "could not resume the sink";
        });
    }

private:
    int Pactl(const std::string& arguments) const {
        return std::system(("PULSE_SERVER='" + server_.address + "' pactl " + arguments + " >/dev/null").c_str());
    }
    void JoinResume() {
        if (resume_.joinable()) resume_.join();
    }

    SoundServer server_;
    ScopedEnv env_;
    std::thread resume_;
};

// ------------------------------------------------------------ the guard
// Why a test that needs a sound server cannot run here; empty when it can.

// The test server PULSE_SERVER names (scripts/test starts it).
inline std::string NoSoundServer() {
    const char* given = std::getenv("PULSE_SERVER");
    return given && *given ? "" : "needs the test sound server in PULSE_SERVER (scripts/start-test-audio)";
}

// A server of the table.
inline std::string NoSoundServer(const SoundServer& server) {
    return server.address.empty() ? "No test sound server: neither PROJECT1_SOUND_SERVERS nor PULSE_SERVER is set "
                                    "(start them with scripts/start-test-servers DIR)"
                                  : "";
}
inline std::string NoSoundServer(const SoundServerScope& scope) { return NoSoundServer(scope.Server()); }

// A daemon of the test's own (support/TestAudioDaemon.h): pulseaudio must be
// there to start it.
struct OwnDaemon {};
inline constexpr OwnDaemon kOwnDaemon{};
inline std::string NoSoundServer(OwnDaemon) {
    return std::system("command -v pulseaudio >/dev/null 2>&1") == 0
               ? ""
               : "pulseaudio is not installed (scripts/setup-deps --test installs it)";
}

}  // namespace testsupport

// Skips the running test (from its body, its SetUp or a helper of either that
// returns nothing) when the sound server it needs is not there:
//   NEEDS_SOUND_SERVER();                          the test server
//   NEEDS_SOUND_SERVER(GetParam());                a server of the table
//   NEEDS_SOUND_SERVER(testsupport::kOwnDaemon);   a daemon it starts itself
// Under an `if`, give the guard braces of its own.
#define NEEDS_SOUND_SERVER(...)                                                            \
    if (const std::string project1_no_server_ = ::testsupport::NoSoundServer(__VA_ARGS__); \
        project1_no_server_.empty()) {                                                     \
    } else                                                                                 \
        GTEST_SKIP() << project1_no_server_
