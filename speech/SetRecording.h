// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A set of words recorded into a folder: each word into a WAVE file of its
// own, named by its number, and a list, words.tsv, that says which word is
// in which file. Two parts: SetRecorder speaks words into their files (the
// same file stream "Start" uses, so each file is written beside its name and
// renamed into place once complete); SetList keeps the folder's list. They
// are apart so that several processes can record parts of one set while one
// keeps its list.
//
// Nothing is left half-written: the list is written beside its name as files
// are finished and put in its place last, naming only the files that are
// complete; an older list is removed (by the recorder, once it is ready)
// before the first file of the new set replaces one it named, so no list
// ever names a file of another set. Files
// are not flushed one by one (that would cost more than the speech):
// SetList::Finish syncs the folder's file system once at the end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/AnsiText.h"
#include "speech/SpeechLib_TLB.h"

namespace speech {

constexpr const char* kWordListName = "words.tsv";

// "01.wav" ... "40.wav": the number zero-padded to the width of `count`.
std::string SetFileName(int64_t number, int64_t count);

// One row of the list.
struct RecordedFile {
    int64_t number = 0;
    platform::AnsiString word;
    std::string voiceId;  // UTF-8
    int32_t speed = 0;    // the rate the voice was given
    double seconds = 0;   // as the file's header says
};

class SetList {
public:
    // Makes the folder (with its parents) when missing and starts the list
    // beside its name. A folder that cannot be made or written fails here,
    // before any word is spoken.
    SetList(std::string folder, int64_t count);
    // A list not finished is removed.
    ~SetList();
    SetList(const SetList&) = delete;
    SetList& operator=(const SetList&) = delete;

    // A complete file's row. Rows may come in any order; the list holds them
    // in number order (a row waits only for the numbers before it).
    void Add(const RecordedFile& file);
    // The rows taken so far.
    int64_t Listed() const { return listed_; }

    // Puts the list in its place, then syncs the file system once.
    void Finish();

    const std::string& Folder() const { return folder_; }

private:
    [[noreturn]] void Fail(const std::string& reason) const;
    void Write(const RecordedFile& file);

    std::string folder_;
    int64_t count_;
    int folderFd_ = -1;
    std::string partName_;  // the list's name until Finish
    FILE* list_ = nullptr;
    std::map<int64_t, RecordedFile> waiting_;  // rows whose earlier numbers are still out
    int64_t next_ = 1;
    int64_t listed_ = 0;
};

class SetRecorder {
public:
    // Binds the voice to a file stream of the given format (a 16-bit mono
    // code; none: the voice's own rate), and removes an older list from the
    // folder, since the files it names are about to be replaced.
    SetRecorder(SpeechLib::TSpVoice& voice, std::string folder, int64_t count, std::optional<int32_t> formatType);

    // Speaks word number `number` (from 1; `spoken` as the voice is given it)
    // into its own file and puts the file in place; returns its length in
    // seconds. On failure the file is not there (an older one of that name is
    // kept) and the error is raised.
    double Record(int64_t number, const std::u16string& spoken);

private:
    SpeechLib::TSpVoice& voice_;
    std::string folder_;
    int64_t count_;
    std::unique_ptr<SpeechLib::TSpFileStream> stream_;
};

}  // namespace speech
