// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A file written beside its name, under a hidden one (".words.tsv.k3x9q0ab.part"),
// and renamed into place once whole: nobody sees it half-written, a failure
// leaves whatever stood under the name as it was, and a link or a FIFO under
// the name is replaced, never followed or opened. The recording files, a
// set's list and description and the TextGrids are all written this way.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class ReplacingFile {
public:
    // Whether `entry`, a name in a folder, is one this class writes beside
    // `name` (a run killed before its rename leaves one behind).
    static bool IsPartOf(std::string_view entry, std::string_view name);

    ReplacingFile() = default;
    // Discards a file not put in place.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Starts the hidden file beside `name` in the open folder `folderFd`,
    // which must stay open until PutInPlace; or beside `path`, whose folder
    // is opened here and held to the end, so the file lands where it was
    // asked for even if the working folder changes meanwhile. The file gets
    // the usual permissions (0666 less the umask), so the finished one looks
    // like any other the user makes. False, touching nothing, with errno's
    // value in *error, where the folder takes no new file or a folder stands
    // under the name (EISDIR: it could never be replaced).
    bool Create(int folderFd, const std::string& name, int* error);
    bool Create(const std::string& path, int* error);

    bool IsOpen() const { return fd_ >= 0; }
    // The hidden file, open for writing.
    int Fd() const { return fd_; }

    // Closes the file and renames it to its name; with `sync`, its data
    // reaches the disk first and the rename after it, so that a crash never
    // leaves an empty file in an older one's place. False, with the reason
    // in *error and nothing left of the file, when any step fails.
    bool PutInPlace(bool sync, int* error);
    // Closes and removes the hidden file, if one is open.
    void Discard();

private:
    bool CreateIn(int folderFd, bool ownsFolder, const std::string& name, int* error);
    void CloseFolder();

    int fd_ = -1;
    int folder_ = -1;
    bool ownsFolder_ = false;
    std::string name_;
    std::string partName_;
};

// Writes all of `text` beside `path` (or `name` in the open folder `folderFd`)
// and puts it in place, unsynced. False with errno's value in *error, nothing
// left of it, when it cannot be written.
bool WriteReplacingFile(const std::string& path, std::string_view text, int* error);
bool WriteReplacingFile(int folderFd, const std::string& name, std::string_view text, int* error);

}  // namespace platform
