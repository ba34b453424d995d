// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/SetFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Translations.h"
#include "platform/ReplacingFile.h"

namespace app {
using platform::Fill;
using platform::Tr;

namespace {

std::string InFolder(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The hidden names a run writes under before it puts a file in place: the
// list's and the description's (platform::ReplacingFile's), and, from runs of
// earlier versions, part files beside the set's (".07.wav.part",
// "..07.wav.part.Xy3kQa9Z.part", ".07.TextGrid.part"). Only these are
// removed as an earlier run's leftovers, with the workers' part folders.
bool IsLeftoverPart(std::string_view name) {
    if (platform::ReplacingFile::IsPartOf(name, kWordListName) ||
        platform::ReplacingFile::IsPartOf(name, kSetDescriptionName))
        return true;
    if (!StartsWith(name, ".") || !EndsWith(name, ".part")) return false;
    while (StartsWith(name, ".")) name.remove_prefix(1);
    size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
    return digits > 0 && (StartsWith(name.substr(digits), ".wav.part") || StartsWith(name.substr(digits), ".TextGrid.part"));
}

constexpr std::string_view kPartFolderPrefix = ".part-";

// A worker's part folder: ".part-" and its number.
bool IsPartFolder(std::string_view name) {
    if (!StartsWith(name, kPartFolderPrefix) || name.size() == kPartFolderPrefix.size()) return false;
    for (char c : name.substr(kPartFolderPrefix.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

// What a worker leaves in its part folder: a word's file or TextGrid
// ("07.wav", "07.TextGrid"), each written straight under its name.
bool IsPartFile(std::string_view name) {
    size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
    const std::string_view rest = name.substr(digits);
    return digits > 0 && (rest == ".wav" || rest == ".TextGrid");
}

// Removes the part files in the folder `name` of `parent` (an open folder),
// and the folder itself once that has emptied it.
void RemovePartFolderIn(int parent, const std::string& name) {
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::vector<std::string> parts;
    while (const dirent* entry = ::readdir(dir))
        if (IsPartFile(entry->d_name)) parts.emplace_back(entry->d_name);
    for (const std::string& part : parts) ::unlinkat(::dirfd(dir), part.c_str(), 0);
    ::closedir(dir);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// A set's file name as SetFileName makes it ("07.wav"), and nothing else: a
// list edited by hand may name anything, and only the set's own files are
// ever removed with it (never a path, a hidden file or another kind).
bool IsSetFileName(std::string_view name) {
    size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
    return digits > 0 && name.substr(digits) == ".wav";
}

std::string TextGridNameOf(const std::string& waveName) { return waveName.substr(0, waveName.size() - 4) + ".TextGrid"; }

// The files an older list in the open folder names: its column "file",
// found by the header. None when there is no list, or it has no such column.
std::vector<std::string> FilesListedIn(int folder) {
    const int fd = ::openat(folder, kWordListName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    std::vector<std::string> files;
    long column = -1;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> fields;
        for (size_t at = 0;;) {
            const size_t tab = line.find('\t', at);
            fields.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
            if (tab == std::string_view::npos) break;
            at = tab + 1;
        }
        if (column < 0) {
            const auto header = std::find(fields.begin(), fields.end(), "file");
            if (header == fields.end()) return {};
            column = header - fields.begin();
        } else if (static_cast<size_t>(column) < fields.size() && IsSetFileName(fields[column])) {
            files.emplace_back(fields[column]);
        }
        start = end + 1;
    }
    return files;
}

// The process holding a lock on the folder, as the kernel lists its locks
// (/proc/locks: "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"); 0 when
// it cannot be told.
long LockHolder(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return 0;
    FILE* locks = std::fopen("/proc/locks", "re");
    if (!locks) return 0;
    char line[512];
    long holder = 0;
    while (!holder && std::fgets(line, sizeof line, locks)) {
        char kind[32], mode[32], access[32];
        long pid = 0;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        const char* at = std::strchr(line, ':');
        if (!at) continue;
        if (std::sscanf(at + 1, " %31s %31s %31s %ld %x:%x:%llu", kind, mode, access, &pid, &major, &minor, &inode) ==
                7 &&
            std::strcmp(kind, "FLOCK") == 0 && inode == st.st_ino && major == ::major(st.st_dev) &&
            minor == ::minor(st.st_dev))
            holder = pid;
    }
    std::fclose(locks);
    return holder;
}

}  // namespace

std::string SetFileName(int64_t number, int64_t count) {
    const size_t width = std::to_string(count).size();
    std::string digits = std::to_string(number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits + ".wav";
}

SetFolder::SetFolder(std::string folder, int64_t count) : folder_(std::move(folder)), count_(count) {
    std::error_code made;
    std::filesystem::create_directories(folder_, made);
    // Asked without throwing: a folder the user may not look into is said
    // as the folder that could not be made, with the reason.
    std::error_code unseen;
    if (made && !std::filesystem::is_directory(folder_, unseen))
        throw platform::Exception(
            Fill(Tr("Recording", "Cannot make the folder \"%1\": %2"), {folder_, made.message()}));
    fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        throw platform::Exception(
            Fill(Tr("Recording", "Cannot open the folder \"%1\": %2"), {folder_, std::strerror(error)}));
    }
    // The folder itself is locked, so nothing is left in it: the kernel
    // drops the lock when the last process holding the folder open ends,
    // however it ends (the workers hold it with the keeper).
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        if (error != EWOULDBLOCK)
            throw platform::Exception(
                Fill(Tr("Recording", "Cannot lock the folder \"%1\": %2"), {folder_, std::strerror(error)}));
        if (const long pid = LockHolder(folder_))
            throw EFolderInUse(Fill(Tr("Recording",
                                       "Cannot record into the folder \"%1\": another run of Project1 (process %2) is "
                                       "recording a set into it; wait until it has finished, or record into another "
                                       "folder"),
                                    {folder_, pid}));
        throw EFolderInUse(Fill(Tr("Recording",
                                   "Cannot record into the folder \"%1\": another run of Project1 is recording a set "
                                   "into it; wait until it has finished, or record into another folder"),
                                {folder_}));
    }
    RemoveLeftovers();
    olderFiles_ = FilesListedIn(fd_);
}

SetFolder::~SetFolder() {
    if (fd_ >= 0) ::close(fd_);
}

void SetFolder::RemoveLeftovers() {
    const int listFd = ::dup(fd_);
    if (listFd < 0) return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    std::vector<std::string> leftovers, partFolders;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsLeftoverPart(entry->d_name)) leftovers.emplace_back(entry->d_name);
        if (IsPartFolder(entry->d_name)) partFolders.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : leftovers) ::unlinkat(fd_, name.c_str(), 0);
    for (const std::string& name : partFolders) RemovePartFolderIn(fd_, name);
}

std::string SetFolder::PartFolderName(int worker) const { return std::string(kPartFolderPrefix) + std::to_string(worker); }

void SetFolder::MakePartFolder(int worker) const {
    const std::string name = PartFolderName(worker);
    if (::mkdirat(fd_, name.c_str(), 0777) != 0 && errno != EEXIST)
        throw platform::Exception(Fill(Tr("Recording", "Cannot write into the folder \"%1\": %2"),
                                       {folder_, std::strerror(errno)}));
}

void SetFolder::RemovePartFolder(int worker) const { RemovePartFolderIn(fd_, PartFolderName(worker)); }

std::string SetFolder::PartName(int64_t number, int worker) const {
    return PartFolderName(worker) + "/" + SetFileName(number, count_);
}

std::string SetFolder::PartPath(int64_t number, int worker) const { return InFolder(folder_, PartName(number, worker)); }

std::string SetFolder::TextGridName(int64_t number) const {
    std::string name = SetFileName(number, count_);
    return name.substr(0, name.size() - 4) + ".TextGrid";
}

std::string SetFolder::TextGridPartName(int64_t number, int worker) const {
    return PartFolderName(worker) + "/" + TextGridName(number);
}

std::string SetFolder::TextGridPartPath(int64_t number, int worker) const {
    return InFolder(folder_, TextGridPartName(number, worker));
}

std::string SetFolder::FilePath(int64_t number) const { return InFolder(folder_, SetFileName(number, count_)); }

void SetFolder::PutInPlace(int64_t number, int worker, bool withTextGrid) {
    if (!replacedAny_ && continuing_) {
        replacedAny_ = true;
        RenameKeptSet();
    }
    if (!replacedAny_) {
        // The older set's list and description name files about to change.
        for (const char* name : {kWordListName, kSetDescriptionName})
            if (::unlinkat(fd_, name, 0) != 0 && errno != ENOENT)
                throw platform::Exception(Fill(Tr("Recording", "Cannot replace \"%1\": %2"),
                                               {InFolder(folder_, name), std::strerror(errno)}));
        replacedAny_ = true;  // the older set is no longer whole
        RemoveOlderSet();
    }
    const std::string name = SetFileName(number, count_);
    if (::renameat(fd_, PartName(number, worker).c_str(), fd_, name.c_str()) != 0) {
        const int error = errno;
        throw platform::Exception(Fill(Tr("Recording", "Cannot put the recording \"%1\" in place: %2"),
                                       {InFolder(folder_, name), std::strerror(error)}));
    }
    if (!withTextGrid) return;
    const std::string grid = TextGridName(number);
    if (::renameat(fd_, TextGridPartName(number, worker).c_str(), fd_, grid.c_str()) != 0) {
        const int error = errno;
        throw platform::Exception(Fill(Tr("Recording", "Cannot put the TextGrid \"%1\" in place: %2"),
                                       {InFolder(folder_, grid), std::strerror(error)}));
    }
}

void SetFolder::RemoveOlderSet() {
    for (const std::string& name : olderFiles_)
        for (const std::string& file : {name, TextGridNameOf(name)})
            if (::unlinkat(fd_, file.c_str(), 0) != 0 && errno != ENOENT)
                throw platform::Exception(Fill(Tr("Recording", "Cannot replace \"%1\": %2"),
                                               {InFolder(folder_, file), std::strerror(errno)}));
    olderFiles_.clear();
}

// The name word `number`'s file (extension ".wav", ".TextGrid") has now:
// the listed one, this set's, or the number at another width; empty when
// there is none.
std::string SetFolder::FoundName(int64_t number, const std::string& listed, const std::string& extension) const {
    auto there = [this](const std::string& name) {
        struct stat st {};
        return ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    };
    const std::string stem = listed.substr(0, listed.size() - 4);
    if (there(stem + extension)) return stem + extension;
    const std::string digits = std::to_string(number);
    for (size_t width = digits.size(); width <= 20; ++width) {
        const std::string name = std::string(width - digits.size(), '0') + digits + extension;
        if (there(name)) return name;
    }
    return {};
}

void SetFolder::Continue(const std::vector<std::string>& listedFiles) {
    olderFiles_.clear();  // kept, not removed
    continuing_ = true;
    for (size_t i = 0; i < listedFiles.size(); ++i) {
        const int64_t number = static_cast<int64_t>(i) + 1;
        const std::string& listed = IsSetFileName(listedFiles[i]) ? listedFiles[i] : SetFileName(number, count_);
        std::string file = FoundName(number, listed, ".wav");
        if (file.empty())
            //: %1 the folder, %2 the file its list names.
            throw platform::Exception(Fill(Tr("Recording",
                                              "Cannot extend the set in the folder \"%1\": its file \"%2\" is not "
                                              "there; put it back, or record the set again"),
                                           {folder_, InFolder(folder_, listed)}));
        keptFiles_.push_back(std::move(file));
        keptGrids_.push_back(FoundName(number, listed, ".TextGrid"));
    }
}

// Each kept file renamed to its name at this set's width, one rename a file:
// a run ended part way leaves each file whole under one of its two names.
void SetFolder::RenameKeptSet() {
    for (size_t i = 0; i < keptFiles_.size(); ++i) {
        const std::string file = SetFileName(static_cast<int64_t>(i) + 1, count_);
        const std::string grid = TextGridNameOf(file);
        for (const auto& [now, wanted] : {std::pair{keptFiles_[i], file}, std::pair{keptGrids_[i], grid}}) {
            if (now.empty() || now == wanted) continue;
            if (::renameat(fd_, now.c_str(), fd_, wanted.c_str()) != 0)
                throw platform::Exception(Fill(Tr("Recording", "Cannot put the recording \"%1\" in place: %2"),
                                               {InFolder(folder_, wanted), std::strerror(errno)}));
        }
    }
    keptFiles_.clear();
    keptGrids_.clear();
}

void SetFolder::DropPart(int64_t number, int worker) const {
    ::unlinkat(fd_, PartName(number, worker).c_str(), 0);
    ::unlinkat(fd_, TextGridPartName(number, worker).c_str(), 0);
}

}  // namespace app
