// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A set of words recorded into a folder: each word into a WAVE file of its
// own, named by its number, and a list, words.tsv, that says which word is
// in which file. The same file stream as "Start" uses, so each file is
// written beside its name and renamed into place once complete.
//
// Nothing is left half-written: the list is written beside its name as the
// files are finished and put in its place last, naming only the files that
// are complete; an older list is removed before the first file of the new set
// replaces one it named, so no list ever names a file of another set. The
// files are not flushed one by one (that would cost more than the speech);
// Finish syncs the folder's file system once at the end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/AnsiText.h"
#include "speech/SpeechLib_TLB.h"

namespace speech {

constexpr const char* kWordListName = "words.tsv";

struct SetRecordingSettings {
    std::string folder;                 // made, with its parents, when missing
    int64_t count = 0;                  // the set's size: the width of the file numbers
    std::optional<int32_t> formatType;  // the files' format (a 16-bit mono code); none: the voice's own rate
    std::u16string voiceId;             // for the list
    int32_t speed = 0;                  // the rate the voice was given, for the list
};

class SetRecording {
public:
    // Makes the folder, starts the list beside its name, removes an older
    // list, and binds the voice to the set's file stream. A folder that
    // cannot be made or written fails here, before any word is spoken.
    SetRecording(SpeechLib::TSpVoice& voice, SetRecordingSettings settings);
    // A list not finished is removed.
    ~SetRecording();
    SetRecording(const SetRecording&) = delete;
    SetRecording& operator=(const SetRecording&) = delete;

    // Speaks word number `number` (from 1) into its own file, puts the file
    // in place and adds its row to the list; `spoken` is the word as the voice
    // is given it. On failure the file is not there (an older one of that
    // name is kept) and the list does not name it.
    void Record(int64_t number, const platform::AnsiString& word, const std::u16string& spoken);

    // Puts the list in its place, then syncs the file system once.
    void Finish();

    int64_t Recorded() const { return recorded_; }

    // "01.wav" ... "40.wav": the number zero-padded to the width of `count`.
    static std::string FileName(int64_t number, int64_t count);

private:
    void Fail(const std::string& reason) const;

    SpeechLib::TSpVoice& voice_;
    SetRecordingSettings settings_;
    std::unique_ptr<SpeechLib::TSpFileStream> stream_;
    int folder_ = -1;
    std::string listPartName_;  // the list's name until Finish
    FILE* list_ = nullptr;
    int64_t recorded_ = 0;
};

}  // namespace speech
