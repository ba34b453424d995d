// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recorded set's list, words.tsv, and its description, set.json: written
// beside their names as the files are put in place (SetFolder), and put in
// place last, so the list always names exactly the files in the folder.
// Files are not flushed one by one (that would cost more than the speech):
// Finish syncs the folder's file system once at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/SetFolder.h"
#include "platform/AnsiText.h"
#include "platform/ReplacingFile.h"

namespace app {

// One row of the list.
struct RecordedFile {
    int64_t number = 0;
    platform::AnsiString word;
    std::string voiceId;  // UTF-8
    int32_t speed = 0;    // the rate the voice was given
    double seconds = 0;   // the file's length
    std::string ipa;      // the word as the voice says it, UTF-8
    // Measured on the file: the loudness none ("NA" in the list) for a file
    // too short or quiet to measure, the peak none ("-inf") for silence.
    std::optional<double> lufs, peakDbfs;
    // --measures: "old20\tneighbours\tbigram" (FormatMeasureLine), the
    // list's last columns; empty when the set is not measured.
    std::string measures;
    // The syllable (from 1) the word was spoken stressed on; 0 ("NA") where
    // the voice's IPA shows no stress.
    int stress = 0;
};

// The word column's field for `word` (8-bit text in the locale's encoding):
// UTF-8, quoted where it must be.
std::string ListedWord(const platform::AnsiString& word);

class SetList {
public:
    // The list's first line.
    static constexpr const char* kHeader = "number\tword\tfile\tvoice\tspeed\tseconds\tipa\tlufs\tpeak_dbfs"
                                        "\tstress";
    // After the header's columns, with --measures.
    static constexpr const char* kMeasureColumns = "\told20\tneighbours\tbigram";

    // Starts the list beside its name, and the description beside its own
    // with `descriptionBytes` of room taken for it: a disk that fills while
    // the set is recorded cannot then leave its files in place with nothing
    // to describe them. A folder that cannot be written, or has no room for
    // the description, fails here, before any word is spoken.
    explicit SetList(SetFolder& folder, bool measured = false, size_t descriptionBytes = 0);
    // A list not finished is removed, with its description.
    ~SetList();
    SetList(const SetList&) = delete;
    SetList& operator=(const SetList&) = delete;

    // The row of a file just put in place; rows come in number order.
    void Add(const RecordedFile& file);
    // A row of the set being extended, as its list held it (`fields`, its
    // columns), its file named for this set's count.
    void AddKept(std::vector<std::string> fields);
    int64_t Listed() const { return listed_; }

    // Writes the description (`description`: UTF-8 JSON) into the room
    // taken for it (more where it needs more), puts it in place, then the
    // list, then syncs the file system once.
    void Finish(const std::string& description);

private:
    [[noreturn]] void Fail(const std::string& name, int error) const;
    // Writes out the rows held; false, with the error kept, when that fails.
    bool WriteHeld();
    // Writes `description` over the room taken for it, to its exact length;
    // false with errno's value in *error.
    bool WriteDescription(const std::string& description, int* error);

    SetFolder& folder_;
    platform::ReplacingFile list_;  // open until Finish
    platform::ReplacingFile description_;  // its room taken at the start
    std::string held_;              // rows not written yet
    int writeError_ = 0;            // the first write's failure
    int64_t listed_ = 0;
};

}  // namespace app
