// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window whose voice list came from the user's cache has not started
// espeak-ng when its first word is made: that word ("Создать") and the first
// "Start" to a file then start it. The file must be the one an uncached start
// makes, byte for byte, and hold the word shown. Each start is a process of
// its own (espeak-ng keeps its state per process): this test runs itself
// twice with one home, a copy of the installed data and a list of one
// syllable (so the word is known), and compares what the two wrote.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/SharedState.h"
#include "app/Unit1.h"
#include "speech/engine/SpeechEngine.h"
#include "tests/support/EspeakData.h"
#include "tests/support/FormFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RecordedSound.h"
#include "tests/support/SoundServers.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Set in the runs this test makes of itself: the folder their files go to.
constexpr char kOutVariable[] = "PROJECT1_TEST_CACHED_START_OUT";

class CachedStart : public testsupport::FormFixture {
protected:
    void MakeWordAndRecord(const std::string& out);
};

// One start: the word made and spoken, then "Start" to the file; the file
// (test0.wav) and the word go to the folder named by kOutVariable.
void CachedStart::MakeWordAndRecord(const std::string& out) {
    CachedStart& t = *this;
    t.WriteDictionary("ба\n");
    RegisterSpeechEngine();  // as the window's entry does: the cache is looked at here
    t.StartProgram();
    ASSERT_TRUE(t.errors.empty()) << t.errors.front();
    const fs::path previous = fs::current_path();
    fs::current_path(out);
    t.Click(t.form->Button4);  // "Создать": the word made and spoken
    t.form->RadioButton2->setChecked(true);
    t.Click(t.form->Button1);  // "Start" to test0.wav
    fs::current_path(previous);
    EXPECT_TRUE(t.errors.empty()) << t.errors.front();
    std::ofstream(out + "/word.txt") << State.CurrentWord;
    testsupport::TempDir scratch;
    testsupport::ExpectHoldsTheWord(out + "/test0.wav", *t.form->SpVoiceRu, State.CurrentWord, scratch);
}

ino_t InodeOf(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(CachedStart, SpeaksAndRecordsAsAnUncachedStart) {
    NEEDS_SOUND_SERVER();
    engine.reset();  // the real engine, not the fake
    if (const char* out = std::getenv(kOutVariable)) {
        MakeWordAndRecord(out);
        return;
    }
    testsupport::TempDir work;
    const fs::path data = fs::path(work.File("espeak")) / "espeak-ng-data";
    const fs::path installed = testsupport::InstalledDataFolder();
    ASSERT_FALSE(installed.empty()) << "espeak-ng names no data folder";
    fs::create_directories(data.parent_path());
    fs::copy(installed, data, fs::copy_options::recursive);
    const std::string home = work.File("home"), cache = home + "/.cache/project1/espeak-ng-voices";
    fs::create_directories(home);
    // A session's runtime folder of its own, as a desktop user has one: the
    // sound client of a home made here would otherwise keep its runtime
    // folder in the temporary folder and leave it there.
    const std::string runtime = work.File("runtime");
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const std::string self = fs::read_symlink("/proc/self/exe");
    auto run = [&](const std::string& name) {
        const std::string out = work.File(name);
        fs::create_directories(out);
        const std::string command = "env -u XDG_CACHE_HOME HOME='" + home + "' XDG_RUNTIME_DIR='" + runtime +
                                    "' PROJECT1_ESPEAK_DATA='" +
                                    work.File("espeak") + "' " + kOutVariable + "='" + out + "' '" + self +
                                    "' --gtest_filter=CachedStart.* 2>&1";
        const std::string said = testsupport::Capture(command + "; echo status=$?");
        EXPECT_NE(said.find("status=0"), std::string::npos) << name << ":\n" << said;
        return out;
    };
    const std::string uncached = run("uncached");
    ASSERT_TRUE(fs::exists(cache)) << "the uncached start kept no list in " << cache;
    const ino_t kept = InodeOf(cache);
    const std::string cached = run("cached");
    // A start that read the voices writes the cache afresh (a new file); one
    // that took them from it leaves it as it was.
    EXPECT_EQ(InodeOf(cache), kept) << "the second start did not take the list from the cache";
    EXPECT_EQ(testsupport::ReadWholeFile(cached + "/word.txt"), testsupport::ReadWholeFile(uncached + "/word.txt"));
    const std::string compared =
        testsupport::Capture("cmp '" + uncached + "/test0.wav' '" + cached + "/test0.wav' 2>&1; echo status=$?");
    EXPECT_NE(compared.find("status=0"), std::string::npos) << compared;
}

}  // namespace
