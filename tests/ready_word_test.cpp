// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recording process's two steps for a file made ready (app/cli/ReadyRecording): the
// word spoken and made ready from the request's options, then written. Each
// word is said in a process of its own (espeak-ng carries some of its state
// from word to word), and the files are measured with sox, ffmpeg and Praat,
// and compared with the espeak-ng program's own file of the word.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "app/cli/ReadyRecording.h"
#include "platform/Exceptions.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Capture;
using testsupport::HasTool;
using testsupport::TempDir;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs `work` in a child process; its exit status is 0 when it returned
// true, 1 when it returned false, 2 when it raised (the message in `log`).
int InChild(const std::function<bool()>& work, const std::string& log) {
    const pid_t child = fork();
    if (child == 0) {
        int status = 1;
        try {
            status = work() ? 0 : 1;
        } catch (const std::exception& e) {
            std::ofstream(log) << e.what();
            status = 2;
        }
        std::_Exit(status);
    }
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Speaks and writes one word as a recording process would (the list
// keeper's check left out: one word, no set).
int Record(const std::string& word, const app::CommandLineRequest& request, const std::string& wave,
           const std::string& log) {
    return InChild(
        [&] {
            app::ReadyRecording recording =
                app::SpeakReady(word, words::WordSource::SyllableList(""), "zle/ru", request);
            const speech::Levels final = app::BringToTarget(recording, word, request);
            app::WriteRecording(recording, word, wave, app::TextGridPathFor(wave), request);
            std::ofstream(log) << speech::LevelText(final.lufs) << ' ' << speech::LevelText(final.peakDbfs) << '\n'
                               << recording.ipa;
            return true;
        },
        log);
}

const char* const kWords[] = {"гинзирте", "бакузо", "стрыкпир", "ля"};

TEST(ReadyWord, WithoutTheOptionsTheFileIsTheVoicesSoundSampleForSample) {
    if (!HasTool("espeak-ng") || !HasTool("sox")) GTEST_SKIP() << "no espeak-ng or sox";
    TempDir work;
    app::CommandLineRequest request;
    for (const char* word : kWords) {
        const std::string ours = work.File("ours.wav"), theirs = work.File("theirs.wav");
        ASSERT_EQ(Record(word, request, ours, work.File("log")), 0) << testsupport::ReadText(work.File("log"));
        EXPECT_FALSE(fs::exists(work.File("ours.TextGrid"))) << "a TextGrid without --textgrid";
        ASSERT_EQ(
            std::system(("LC_ALL=C.UTF-8 espeak-ng -z -v zle/ru -w " + Quoted(theirs) + " " + Quoted(word)).c_str()),
            0);
        // The samples as sox reads them, raw, from each file.
        const std::string a = Capture("sox " + Quoted(ours) + " -t raw -"),
                          b = Capture("sox " + Quoted(theirs) + " -t raw -");
        EXPECT_GT(a.size(), 4000u);
        EXPECT_TRUE(a == b) << word << ": " << a.size() << " bytes of sound against espeak-ng's " << b.size();
        EXPECT_EQ(Capture("soxi -r " + Quoted(ours)), "22050\n");
    }
}

TEST(ReadyWord, WithTheOptionsTheFileAndItsTextGridAreReady) {
    for (const char* tool : {"sox", "ffmpeg", "praat"})
        if (!HasTool(tool)) GTEST_SKIP() << "no " << tool;
    TempDir work;
    app::CommandLineRequest request;
    request.padMs = 100;
    request.loudnessLufs = -23;
    request.textGrid = true;
    request.sampleRate = 48000;
    request.speed = -3;
    for (const char* word : kWords) {
        const std::string wave = work.File("07.wav");
        ASSERT_EQ(Record(word, request, wave, work.File("log")), 0) << testsupport::ReadText(work.File("log"));
        EXPECT_EQ(Capture("soxi -r " + Quoted(wave)), "48000\n");
        // ffmpeg's loudness, and the levels words.tsv would get.
        const std::string out =
            Capture("ffmpeg -nostdin -hide_banner -nostats -i " + Quoted(wave) + " -af ebur128 -f null - 2>&1");
        std::smatch m;
        const std::string summary = out.substr(std::min(out.size(), out.find("Summary:")));
        ASSERT_TRUE(std::regex_search(summary, m, std::regex(R"(I:\s+(-?[0-9.]+) LUFS)"))) << out;
        EXPECT_NEAR(std::stod(m[1]), -23, 0.3) << word;
        std::ifstream log(work.File("log"));
        std::string lufs, peak, ipa;
        log >> lufs >> peak;
        log.ignore(1);
        std::getline(log, ipa);
        EXPECT_NEAR(std::stod(lufs), std::stod(m[1]), 0.3) << word;
        EXPECT_EQ(ipa, [&] {
            std::string own = Capture("LC_ALL=C.UTF-8 espeak-ng -q --ipa -v zle/ru " + Quoted(word));
            while (!own.empty() && own.back() == '\n') own.pop_back();
            return own;
        }()) << word;
        // sox: the sound starts 100 ms in.
        const std::string total = Capture("soxi -D " + Quoted(wave));
        const std::string left = Capture("sox " + Quoted(wave) + " -n silence 1 0.0001 -60d stat 2>&1");
        ASSERT_TRUE(std::regex_search(left, m, std::regex(R"(Length \(seconds\):\s+([0-9.]+))"))) << left;
        EXPECT_NEAR(1000 * (std::stod(total) - std::stod(m[1])), 100, 2) << word;
        // Praat: the TextGrid beside it, its two tiers, as long as the file.
        const std::string grid = work.File("07.TextGrid");
        ASSERT_TRUE(fs::exists(grid));
        const std::string script = work.File("read.praat");
        std::ofstream(script)
            << "grid = Read from file: \"" << grid << "\"\n"
            << "tiers = Get number of tiers\nend = Get end time\n"
            << "name$ = Get tier name: 2\nappendInfoLine: tiers, \" \", name$, \" \", fixed$ (end, 6)\n";
        char expected[64];
        std::snprintf(expected, sizeof expected, "2 phones %.6f\n", std::stod(total));
        EXPECT_EQ(Capture("praat --run " + Quoted(script) + " 2>&1"), expected) << word;
    }
}

TEST(ReadyWord, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft) {
    TempDir work;
    app::CommandLineRequest request;
    request.textGrid = true;
    const std::string wave = work.File("gone/01.wav");
    ASSERT_EQ(Record("бакузо", request, wave, work.File("log")), 2);
    const std::string message = testsupport::ReadText(work.File("log"));
    EXPECT_NE(message.find("gone/01.wav"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(work.File("gone")));
}

TEST(ReadyWord, TheTextGridIsBesideItsFile) {
    EXPECT_EQ(app::TextGridPathFor("set/01.wav"), "set/01.TextGrid");
    EXPECT_EQ(app::TextGridPathFor("001.wav"), "001.TextGrid");
    EXPECT_EQ(app::TextGridPathFor("a.b/07"), "a.b/07.TextGrid");
    EXPECT_EQ(app::TextGridPathFor("set/.07"), "set/.07.TextGrid");
}

TEST(ReadyWord, TheTargetIsTheRequests) {
    app::CommandLineRequest request;
    EXPECT_EQ(app::LevelTargetOf(request).kind, speech::LevelTarget::Kind::None);
    request.loudnessLufs = -20.5;
    EXPECT_EQ(app::LevelTargetOf(request).kind, speech::LevelTarget::Kind::Loudness);
    EXPECT_EQ(app::LevelTargetOf(request).value, -20.5);
    request.loudnessLufs.reset();
    request.peakDbfs = -1;
    EXPECT_EQ(app::LevelTargetOf(request).kind, speech::LevelTarget::Kind::Peak);
    EXPECT_EQ(app::LevelTargetOf(request).value, -1);
}

}  // namespace
