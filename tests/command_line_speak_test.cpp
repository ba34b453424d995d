// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// --speak, heard: the real program plays a seeded set on the test sound
// server (PULSE_SERVER, the plain null sink), with no display, the pause
// between the words kept, and prints each word once it was heard.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/SinkRecorder.h"
#include "tests/support/SoundServers.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kProgram = PROJECT1_PROGRAM;
// Below this, of full scale, the sink is taken as silent: espeak-ng's silence
// is zeros, and a word's quietest sounds are well above it.
constexpr double kHeardSilence = 0.01;

std::string RunAndWait(const std::vector<std::string>& arguments, int* status, double* seconds) {
    testsupport::TempDir work;
    testsupport::ChildProcess child;
    std::vector<std::string> argv{kProgram};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(child.Start(argv, testsupport::EnvironmentWith({}, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}),
                            work.Path().string(), work.File("output")));
    const std::optional<int> ended = child.Wait(std::chrono::seconds(60));
    *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(ended.has_value()) << "the program did not end";
    *status = ended.value_or(-1);
    return testsupport::ReadWholeFile(work.File("output"));
}

TEST(CommandLineSpeak, PlaysTheSetWithItsPausesAndPrintsWhatWasHeard) {
    NEEDS_SOUND_SERVER();
    int status = 0;
    double seconds = 0;
    const std::string words = RunAndWait({"--words", "3", "--seed", "1"}, &status, &seconds);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << words;

    // The same set without a pause.
    double unpaused = 0;
    const std::string spokenUnpaused =
        RunAndWait({"--words", "3", "--seed", "1", "--voice", "zle/ru", "--speak", "--pause", "0"}, &status, &unpaused);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << testsupport::DescribeWaitStatus(status) << spokenUnpaused;
    EXPECT_EQ(spokenUnpaused, words);

    constexpr double kPause = 1.0;
    testsupport::SinkRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.Start(&why)) << why;
    const std::string spoken =
        RunAndWait({"--words", "3", "--seed", "1", "--voice", "zle/ru", "--speak", "--pause", std::to_string(kPause)},
                   &status, &seconds);
    const double rms = recorder.Stop();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testsupport::DescribeWaitStatus(status) << spoken;
    EXPECT_EQ(spoken, words) << "not the words of the set, or not only them";
    EXPECT_GT(rms, 0.005) << "nothing was heard on the sink";
    // Each of the two pauses between the three words is heard whole, as
    // silence between the words on the sink. Measured in the sink's samples,
    // not by the clock around two whole runs, whose start-ups (the voice
    // list read, the server reached) vary by a second or more on a busy
    // machine.
    const std::vector<double> silences = recorder.SilencesBetweenSounds(kHeardSilence, kPause);
    EXPECT_GE(silences.size(), 2u) << "the pauses were not kept: " << silences.size() << " silences of at least "
                                   << kPause << " s between the words heard";
}

}  // namespace
