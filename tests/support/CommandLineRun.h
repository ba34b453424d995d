// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line run as users run it, for the tests of it: the real
// program (PROJECT1_PROGRAM), started with no display and a sound server that
// is not there, its exit status, standard output and standard error read
// back, and the recorded sets it leaves looked at with libsndfile.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaveFile.h"

namespace cltest {

namespace fs = std::filesystem;
using testsupport::ReadText;
using testsupport::TempDir;

namespace fs = std::filesystem;
using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteFile;

inline const std::string kProgram = PROJECT1_PROGRAM;
inline const std::string kSourceList = std::string(PROJECT1_SOURCE_DIR) + "/data/slogi.txt";

// Where a user works over SSH or in a container: no display, and a sound
// server named that does not answer.
inline std::map<std::string, std::string> PlainEnvironment() {
    return {{"PULSE_SERVER", "unix:/nonexistent/pulse/native"}, {"LC_ALL", "C.UTF-8"}};
}
// Nor the language list of whoever runs the tests: LANGUAGE would choose the
// messages' language over the locale a test gives (as gettext lets it).
inline const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"};

struct Outcome {
    int status = -1;  // the wait status
    std::string out, err;
    bool Exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

inline std::ostream& operator<<(std::ostream& o, const Outcome& r) {
    return o << testsupport::DescribeWaitStatus(r.status) << "\n--- stdout:\n"
             << r.out.substr(0, 2000) << "\n--- stderr:\n"
             << r.err.substr(0, 2000);
}

// A started program whose output goes to files of the test's own.
class Started {
public:
    // Standard input is `input` (a FIFO of the test's gives the program a pipe).
    // A `wrapper` (`taskset -c 0`) runs the program in its own place, as a
    // user's shell runs it: the process is the program's once it has started.
    // With `ownProcessGroup` it is started as a shell starts a job, in a
    // process group of its own: Ctrl-C on a terminal is SIGINT to that whole
    // group, kill(-Pid(), SIGINT).
    Started(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
            const TempDir& logs, const std::string& input = "/dev/null",
            const std::vector<std::string>& wrapper = {}, bool ownProcessGroup = false) {
        outFile_ = logs.File("stdout");
        errFile_ = logs.File("stderr");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> argv = wrapper;
        argv.push_back(kProgram);
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const std::vector<std::string> env = testsupport::EnvironmentWith(environment, kNoDisplay);
        std::vector<char*> args, envp;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        if (ownProcessGroup) {
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
            posix_spawnattr_setpgroup(&attributes, 0);
        }
        if (posix_spawnp(&pid_, argv.front().c_str(), &actions, &attributes, args.data(), envp.data()) != 0) pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Started() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t Pid() const { return pid_; }
    Outcome Wait(std::chrono::seconds limit = std::chrono::seconds(120)) {
        Outcome run;
        const auto end = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0) {
            if (waitpid(pid_, &run.status, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            if (std::chrono::steady_clock::now() > end) {
                ADD_FAILURE() << "the program did not end in time";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        run.out = ReadText(outFile_);
        run.err = ReadText(errFile_);
        return run;
    }

private:
    pid_t pid_ = -1;
    std::string outFile_, errFile_;
};

inline Outcome RunProgram(const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment = PlainEnvironment()) {
    TempDir logs;
    Started started(arguments, environment, logs);
    EXPECT_GT(started.Pid(), 0) << "cannot start " << kProgram;
    return started.Wait();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The "word" column of a set's words.tsv as Python's csv module reads it
// (quoted fields unquoted), one word a line; the script is written in `work`.
inline std::vector<std::string> WordColumnRead(const TempDir& work, const fs::path& list) {
    const std::string script = work.File("read_words.py");
    WriteFile(script,
              "import csv, sys\n"
              "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
              "    for row in csv.DictReader(f, delimiter='\\t'):\n"
              "        print(row['word'])\n");
    return Lines(testsupport::Capture("python3 '" + script + "' '" + list.string() + "'"));
}

inline std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// Names in the folder that begin with a dot: a part file left behind.
inline std::vector<std::string> HiddenEntries(const fs::path& folder) {
    std::vector<std::string> hidden;
    for (const std::string& name : testsupport::FolderEntries(folder))
        if (!name.empty() && name[0] == '.') hidden.push_back(name);
    return hidden;
}

inline std::vector<std::string> WaveEntries(const fs::path& folder) {
    std::vector<std::string> waves;
    for (const std::string& name : testsupport::FolderEntries(folder))
        if (name.size() > 4 && name.substr(name.size() - 4) == ".wav") waves.push_back(name);
    return waves;
}

struct ListRow {
    std::string number, word, file, voice, speed, seconds, ipa, lufs, peakDbfs;
};

inline const std::string kListHeader =
    "number\tword\tfile\tvoice\tspeed\tseconds\tipa\tlufs\tpeak_dbfs\tstress";

// The list in `folder`, checked against the folder: the header, and a row
// for each file it names, which is there, is a 16-bit mono WAVE file and is
// as long as the row says.
inline std::vector<ListRow> CheckedList(const fs::path& folder, int rate) {
    std::vector<ListRow> rows;
    const std::vector<std::string> lines = Lines(ReadText((folder / "words.tsv").string()));
    EXPECT_FALSE(lines.empty()) << "no words.tsv in " << folder;
    if (lines.empty()) return rows;
    EXPECT_EQ(lines[0], kListHeader);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> f = Fields(lines[i]);
        EXPECT_EQ(f.size(), 10u) << lines[i];
        if (f.size() != 10) continue;
        // The stressed syllable as spoken: a syllable's number, or NA where
        // the voice's IPA shows no stress.
        EXPECT_TRUE(f[9] == "NA" || (f[9].size() == 1 && f[9][0] >= '1' && f[9][0] <= '8')) << lines[i];
        rows.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
        const testsupport::WaveInfo wave = testsupport::ReadWave((folder / f[2]).string());
        EXPECT_TRUE(wave.opened) << f[2] << " is named in the list but is not a sound file";
        EXPECT_EQ(wave.channels, 1) << f[2];
        EXPECT_EQ(wave.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16) << f[2];
        EXPECT_EQ(wave.rate, rate) << f[2];
        EXPECT_NEAR(wave.Seconds(), std::stod(f[5]), 0.0006) << f[2] << " is not as long as its row says";
    }
    return rows;
}

}  // namespace cltest
