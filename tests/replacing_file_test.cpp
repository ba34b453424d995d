// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A file written beside its name and renamed into place
// (platform/ReplacingFile), as the recordings, a set's list and the
// TextGrids are: what stood under the name is there, whole, until the new
// file is; a link or a FIFO under the name is replaced, never followed or
// opened; a folder under the name is refused before anything is made; a
// failure or a discard leaves no hidden file; the permissions follow the umask.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/ReplacingFile.h"
#include "platform/WriteAll.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::ReplacingFile;
using testsupport::TempDir;

std::vector<std::string> Names(const TempDir& dir) { return testsupport::FolderEntries(dir.Path()); }

// `name` in `dir` holding "older", and a new file begun beside it holding `newer`.
void BeginBeside(const TempDir& dir, const std::string& name, ReplacingFile* file, const std::string& newer) {
    testsupport::WriteFile(dir.File(name), "older");
    int error = 0;
    ASSERT_TRUE(file->Create(dir.File(name), &error)) << std::strerror(error);
    ASSERT_TRUE(platform::WriteAll(file->Fd(), newer));
}

TEST(ReplacingFile, TheOlderFileStaysWholeUntilTheNewOneIsInPlace) {
    TempDir dir;
    ReplacingFile file;
    BeginBeside(dir, "words.tsv", &file, "newer");
    EXPECT_EQ(testsupport::ReadText(dir.File("words.tsv")), "older");
    ASSERT_EQ(Names(dir).size(), 2u);
    EXPECT_TRUE(ReplacingFile::IsPartOf(Names(dir)[0], "words.tsv")) << Names(dir)[0];
    int error = 0;
    ASSERT_TRUE(file.PutInPlace(true, &error)) << std::strerror(error);
    EXPECT_EQ(testsupport::ReadText(dir.File("words.tsv")), "newer");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"words.tsv"});
}

TEST(ReplacingFile, ADiscardedFileLeavesTheOlderOneAndNoHiddenFile) {
    TempDir dir;
    {
        ReplacingFile file;
        BeginBeside(dir, "01.wav", &file, "half");
    }  // dropped unfinished
    EXPECT_EQ(Names(dir), std::vector<std::string>{"01.wav"});
    EXPECT_EQ(testsupport::ReadText(dir.File("01.wav")), "older");
}

TEST(ReplacingFile, ALinkOrAFifoUnderTheNameIsReplacedNeverFollowed) {
    TempDir dir;
    const std::string target = dir.File("target.txt");
    testsupport::WriteFile(target, "untouched");
    ASSERT_EQ(::symlink(target.c_str(), dir.File("link.txt").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.File("fifo.txt").c_str(), 0644), 0);
    for (const char* name : {"link.txt", "fifo.txt"}) {
        int error = 0;
        ASSERT_TRUE(platform::WriteReplacingFile(dir.File(name), "text", &error)) << name << ": " << std::strerror(error);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.File(name)))) << name;
        EXPECT_EQ(testsupport::ReadText(dir.File(name)), "text");
    }
    EXPECT_EQ(testsupport::ReadText(target), "untouched");
}

TEST(ReplacingFile, AFolderUnderTheNameIsRefusedBeforeAnythingIsMade) {
    TempDir dir;
    fs::create_directory(dir.Path() / "set.json");
    const int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    int error = 0;
    ReplacingFile file;
    EXPECT_FALSE(file.Create(folder, "set.json", &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(Names(dir), std::vector<std::string>{"set.json"});
    EXPECT_FALSE(platform::WriteReplacingFile(folder, "set.json", "{}", &error));
    EXPECT_EQ(error, EISDIR);
    ::close(folder);
    EXPECT_EQ(Names(dir), std::vector<std::string>{"set.json"});
}

TEST(ReplacingFile, AFolderThatTakesNoFileFailsWithItsReason) {
    int error = 0;
    EXPECT_FALSE(platform::WriteReplacingFile("/nonexistent-folder/x.TextGrid", "text", &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(platform::WriteReplacingFile("", "text", &error));
    EXPECT_FALSE(platform::WriteReplacingFile("folder/", "text", &error));
    EXPECT_EQ(error, EISDIR);
}

TEST(ReplacingFile, ItsPermissionsFollowTheUmask) {
    TempDir dir;
    const mode_t before = ::umask(027);
    int error = 0;
    const bool written = platform::WriteReplacingFile(dir.File("a.txt"), "text", &error);
    ::umask(before);
    ASSERT_TRUE(written) << std::strerror(error);
    struct stat info {};
    ASSERT_EQ(::stat(dir.File("a.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(ReplacingFile, ItsHiddenNamesAreToldApart) {
    EXPECT_TRUE(ReplacingFile::IsPartOf(".words.tsv.k3x9q0ab.part", "words.tsv"));
    EXPECT_TRUE(ReplacingFile::IsPartOf(".words.tsv.1234-0.part", "words.tsv"));
    EXPECT_FALSE(ReplacingFile::IsPartOf("words.tsv", "words.tsv"));
    EXPECT_FALSE(ReplacingFile::IsPartOf(".words.tsv.part", "words.tsv"));
    EXPECT_FALSE(ReplacingFile::IsPartOf(".words.tsvx.k3x9q0ab.part", "words.tsv"));
    EXPECT_FALSE(ReplacingFile::IsPartOf(".words.tsv.k3x9q0ab", "words.tsv"));
    EXPECT_FALSE(ReplacingFile::IsPartOf(".set.json.k3x9q0ab.part", "words.tsv"));
}

}  // namespace
