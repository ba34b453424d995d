// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The folder a set of words is recorded into: each word into a WAVE file of
// its own, named by its number, a list, words.tsv, that says which word is
// in which file (SetList), and set.json, what made the set. Several processes
// record one set while one keeps its folder and list:
//
// - SetFolder is the folder for one run. It holds the folder's lock (a second
//   run into it is refused while this one lives; the kernel drops the lock
//   with its holder, so a crash leaves none behind), clears the hidden part
//   files an earlier run was killed before removing, and puts the finished
//   files in place one by one, in number order.
// - Worker processes record each word into its hidden part files (PartPath,
//   TextGridPartPath, in a part folder of the worker's own).
//
// Nothing is left half-written and nothing is mixed: the numbered files are
// put in place in number order, so the finished ones are always 1 ... K with
// no gap, and the list names exactly them. An older set's list and
// description, and the files its list names with their TextGrids, go just
// before the first file of the new set is put in place; a run that ends
// before that leaves the older set as it was. Nothing else in the folder is
// touched: a file the older list does not name stays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Exceptions.h"

namespace app {

constexpr const char* kWordListName = "words.tsv";
constexpr const char* kSetDescriptionName = "set.json";

// "01.wav" ... "40.wav": the number zero-padded to the width of `count`.
std::string SetFileName(int64_t number, int64_t count);

// Another run holds the folder.
class EFolderInUse : public platform::Exception {
public:
    using Exception::Exception;
};

class SetFolder {
public:
    // Makes the folder (with its parents) when missing, takes its lock and
    // removes the part files a killed run left. Raises EFolderInUse naming
    // the folder and the process that holds it, or platform::Exception when
    // the folder cannot be made, opened or written.
    SetFolder(std::string folder, int64_t count);
    ~SetFolder();
    SetFolder(const SetFolder&) = delete;
    SetFolder& operator=(const SetFolder&) = delete;

    const std::string& Path() const { return folder_; }
    int Fd() const { return fd_; }
    int64_t Count() const { return count_; }

    // Where a worker records its words until they are put in place: a hidden
    // folder of its own in the set's folder (".part-3"), so that workers
    // making files at the same moment do not wait on one another (a folder
    // takes one new name at a time, and at many CPUs that wait was longer
    // than the set's synthesis). MakePartFolder raises platform::Exception
    // when the folder cannot be made; RemovePartFolder removes it with any
    // part file still in it.
    void MakePartFolder(int worker) const;
    void RemovePartFolder(int worker) const;
    // Where word `number` is recorded by `worker`, and its TextGrid; and
    // the word's place.
    std::string PartPath(int64_t number, int worker) const;
    std::string TextGridPartPath(int64_t number, int worker) const;
    std::string FilePath(int64_t number) const;
    // Puts that file in its place, with its TextGrid when there is one. The
    // first call removes the older set: its list and description, since the
    // files they name are about to change, and those files with their
    // TextGrids, so that no file of it stays beside the new set.
    void PutInPlace(int64_t number, int worker, bool withTextGrid);
    // The set this run extends: its files 1 ... K, as its list names them
    // (`listedFiles`, in number order). Each is found by its number, under
    // the listed name or another width (a run stopped while it renamed them
    // leaves some renamed); the first PutInPlace then renames them, with
    // their TextGrids, to this set's width (9.wav to 09.wav) rather than
    // removing them, and keeps the older list and description until the new
    // ones replace them. Raises platform::Exception naming a file that is not
    // there, before any word is recorded.
    void Continue(const std::vector<std::string>& listedFiles);
    // Removes its part files, if they are there.
    void DropPart(int64_t number, int worker) const;
    bool ReplacedAny() const { return replacedAny_; }

private:
    std::string PartFolderName(int worker) const;
    std::string PartName(int64_t number, int worker) const;
    std::string TextGridName(int64_t number) const;
    std::string TextGridPartName(int64_t number, int worker) const;
    void RemoveLeftovers();
    void RemoveOlderSet();
    void RenameKeptSet();
    std::string FoundName(int64_t number, const std::string& listed, const std::string& extension) const;

    std::string folder_;
    int64_t count_;
    int fd_ = -1;  // the folder, locked
    bool replacedAny_ = false;
    // The files the older set's list names, as it was when the lock was taken.
    std::vector<std::string> olderFiles_;
    // With Continue: the kept set's files and TextGrids as they are named
    // now, by number from 1 (a TextGrid's empty where there is none).
    bool continuing_ = false;
    std::vector<std::string> keptFiles_, keptGrids_;
};

}  // namespace app
