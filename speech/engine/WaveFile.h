// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A WAVE file being written, through libsndfile, in the safe way: the sound
// goes into a hidden file beside the named one, and only a successful Close
// puts it in the name's place (one rename). Until then whatever stood under
// the name is left as it was; a file that could not be finished is removed,
// so nobody ever finds half a recording. The name itself is never opened, so
// a symbolic link in its place is replaced rather than followed, and a FIFO
// or a device in its place is replaced rather than blocked on or written to.
// The folder is held open from Create to Close, so the file lands in the
// folder it was started in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ReplacingFile.h"
#include "speech/engine/WaveFormat.h"

typedef struct sf_private_tag SNDFILE;

namespace SpeechEngine {

class WaveFile {
public:
    WaveFile() = default;
    // Finishes a file still open, as Close does.
    ~WaveFile();
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;

    // Starts a file to be put at `path` (the file system's narrow encoding)
    // with the header written at once. Fails, touching nothing, where the
    // name cannot be replaced (a folder of that name) or the folder takes no
    // new file (gone, read-only, full). Discards any file open before. On
    // failure, *error is the system's or libsndfile's reason (narrow text).
    bool Create(const std::string& path, const WaveFormat& format, std::string* error);
    bool IsOpen() const { return file_ != nullptr; }
    const WaveFormat& Format() const { return format_; }

    // Mono samples at the file's rate; a stereo file gets them on both
    // channels. After a failed write the file can only be discarded: Close
    // removes it and reports that write's reason again.
    bool WriteMono(const std::vector<int16_t>& samples, std::string* error);

    // Marks the open file as one that misses part of what it was to hold:
    // later writes still go in, but Close removes the file and reports
    // `reason`. Nothing when not open or already marked.
    void Spoil(const std::string& reason);

    // Finishes the file and puts it in its name's place. On failure nothing
    // is left of it and *error says why. Harmless (true) when nothing is open.
    bool Close(std::string* error);
    // Drops the file being written; whatever stood under the name stays.
    void Discard();

    // Whether Close flushes each file, and then its folder, to the disk
    // (the default: a single recording is safe the moment it is in place).
    // A program that records many files in a row and syncs their file system
    // once at the end turns it off: a flush a file costs more than its speech.
    static void SetSyncEachFile(bool sync);

    // Whether Create writes straight under the name it is given, with no
    // hidden file of its own and no rename at Close: for a caller whose name
    // is already a hidden one that it puts in place itself (a set's worker,
    // whose keeper renames the part file once the files before it are in
    // place). Such a file is held in memory and written at Close in one
    // write, since nobody looks at it before then. A failed file is removed
    // all the same. Off by default.
    static void SetWriteUnderTheName(bool direct);

    // Where libsndfile's reads and writes go: the descriptor, at positions
    // kept here, so that a write is one pwrite and a seek or a length asked
    // for is no system call at all (libsndfile would otherwise make some
    // forty of them a file, more than the file's own write costs).
    // With `held`, the writes go there instead, and Close writes them out.
    struct Place {
        int fd = -1;
        int64_t at = 0;
        int64_t length = 0;
        std::vector<char>* held = nullptr;
    };

private:
    SNDFILE* file_ = nullptr;
    Place place_;
    int fd_ = -1;                       // where the file is written
    platform::ReplacingFile replacing_;  // the file beside its name, unless written under it
    std::string directPath_;            // the caller's hidden name, when written under it
    std::string failure_;  // the reason of a failed write
    std::string spoilt_;   // why the file misses part of its contents
    std::vector<char> held_;  // the whole file, for one written under the caller's name
    WaveFormat format_;
};

}  // namespace SpeechEngine
