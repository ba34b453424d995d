// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/SetList.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "platform/Translations.h"
#include "platform/WriteAll.h"
#include "speech/WordAudio.h"

namespace app {
using platform::Fill;
using platform::Tr;

namespace {

// Rows are written out in pieces this large: one write for many rows.
constexpr size_t kHeldRows = 64 * 1024;

std::string InFolder(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace

std::string ListedWord(const platform::AnsiString& ansi) {
    // The words come from a list checked to hold no blanks, tabs or line
    // ends; a tab would split a row all the same, so one is a space here.
    std::string word = platform::AnsiToUtf8(ansi);
    for (char& c : word)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    // A word with a double quote is quoted, its quotes doubled, as R's
    // read.delim, readr and Python's csv module read a field.
    if (word.find('"') != std::string::npos) {
        std::string quoted = "\"";
        for (char c : word) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        word = quoted + "\"";
    }
    return word;
}

void SetList::Fail(const std::string& name, int error) const {
    throw platform::Exception(
        Fill(Tr("Recording", "Cannot write \"%1\": %2"), {InFolder(folder_.Path(), name), std::strerror(error)}));
}

SetList::SetList(SetFolder& folder, bool measured, size_t descriptionBytes) : folder_(folder) {
    int error = 0;
    // The header goes out at once: a folder that takes no file fails here,
    // and nothing is held in memory when a worker process is forked. The
    // description's room is written out too (blanks, overwritten at the end),
    // so that the disk's blocks for it are the set's before any word is.
    errno = 0;
    if (!list_.Create(folder_.Fd(), kWordListName, &error) ||
        !platform::WriteAll(list_.Fd(), std::string(kHeader) + (measured ? kMeasureColumns : "") + "\n") ||
        !description_.Create(folder_.Fd(), kSetDescriptionName, &error) ||
        !platform::WriteAll(description_.Fd(), std::string(descriptionBytes, ' '))) {
        if (error == 0) error = errno != 0 ? errno : EIO;
        list_.Discard();
        description_.Discard();
        throw platform::Exception(
            Fill(Tr("Recording", "Cannot write into the folder \"%1\": %2"), {folder_.Path(), std::strerror(error)}));
    }
}

SetList::~SetList() = default;

bool SetList::WriteHeld() {
    if (writeError_ == 0 && !held_.empty() && !platform::WriteAll(list_.Fd(), held_))
        writeError_ = errno != 0 ? errno : EIO;
    held_.clear();
    return writeError_ == 0;
}

void SetList::Add(const RecordedFile& file) {
    if (!list_.IsOpen()) return;
    const std::string word = ListedWord(file.word);
    held_ += std::to_string(file.number) + "\t" + word + "\t" + SetFileName(file.number, folder_.Count()) + "\t" +
             file.voiceId + "\t" + std::to_string(file.speed) + "\t" + platform::DecimalText(file.seconds, 3) + "\t" +
             file.ipa + "\t" +
             (file.lufs ? speech::LevelText(file.lufs) : std::string("NA")) + "\t" +
             speech::LevelText(file.peakDbfs) + "\t" +
             (file.stress > 0 ? std::to_string(file.stress) : std::string("NA")) +
             (file.measures.empty() ? "" : "\t" + file.measures) + "\n";
    ++listed_;
    if (held_.size() >= kHeldRows) WriteHeld();
}

void SetList::AddKept(std::vector<std::string> fields) {
    if (!list_.IsOpen() || fields.size() < 3) return;
    fields[2] = SetFileName(listed_ + 1, folder_.Count());
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i) row += (i ? "\t" : "") + fields[i];
    held_ += row + "\n";
    ++listed_;
    if (held_.size() >= kHeldRows) WriteHeld();
}

bool SetList::WriteDescription(const std::string& description, int* error) {
    const int fd = description_.Fd();
    errno = 0;
    if (::lseek(fd, 0, SEEK_SET) != 0 || !platform::WriteAll(fd, description) ||
        ::ftruncate(fd, static_cast<off_t>(description.size())) != 0) {
        *error = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

void SetList::Finish(const std::string& description) {
    if (!list_.IsOpen()) return;
    if (!WriteHeld()) {
        list_.Discard();
        description_.Discard();
        Fail(kWordListName, writeError_);
    }
    int error = 0;
    if (!WriteDescription(description, &error) || !description_.PutInPlace(false, &error)) {
        list_.Discard();
        description_.Discard();
        Fail(kSetDescriptionName, error);
    }
    if (!list_.PutInPlace(false, &error)) Fail(kWordListName, error);
    // One sync for the whole set: the files' data, their names and the list's.
    if (::syncfs(folder_.Fd()) != 0) Fail(kWordListName, errno);
}

}  // namespace app
