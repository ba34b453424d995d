// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/WriteAll.h"

namespace platform {
namespace {

constexpr std::string_view kPartEnd = ".part";
constexpr int kPartLetters = 8;

// The letters of the hidden names, drawn from a generator seeded once a
// process (a set's worker makes thousands of files, and opening the system's
// random source for each cost more than writing the file's header). A process
// forked from one that had drawn seeds its own: two processes' names must
// differ, though O_EXCL catches the rare clash either way.
std::mt19937& NameLetters() {
    thread_local std::mt19937 random;
    thread_local pid_t seededIn = 0;
    if (seededIn != ::getpid()) {
        seededIn = ::getpid();
        random.seed(std::random_device()() ^ static_cast<unsigned>(seededIn));
    }
    return random;
}

std::string PartNameFor(const std::string& name) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937& random = NameLetters();
    std::string part = "." + name + ".";
    for (int i = 0; i < kPartLetters; ++i) part += kLetters[random() % (sizeof kLetters - 1)];
    part += kPartEnd;
    return part;
}

// Anything but a folder under the name is replaced by the rename.
int NameCannotBeReplaced(int folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return S_ISDIR(info.st_mode) ? EISDIR : 0;
    return errno == ENOENT ? 0 : errno;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAndPutInPlace(ReplacingFile& file, std::string_view text, int* error) {
    if (!WriteAll(file.Fd(), text)) {
        *error = errno != 0 ? errno : EIO;
        file.Discard();
        return false;
    }
    return file.PutInPlace(false, error);
}

}  // namespace

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Create(int folderFd, const std::string& name, int* error) {
    Discard();
    return CreateIn(folderFd, false, name, error);
}

bool ReplacingFile::Create(const std::string& path, int* error) {
    Discard();
    if (path.empty() || path.back() == '/') {
        *error = path.empty() ? ENOENT : EISDIR;
        return false;
    }
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        *error = errno;
        return false;
    }
    return CreateIn(folder, true, BaseOf(path), error);
}

bool ReplacingFile::CreateIn(int folderFd, bool ownsFolder, const std::string& name, int* error) {
    folder_ = folderFd;
    ownsFolder_ = ownsFolder;
    if ((*error = NameCannotBeReplaced(folderFd, name)) != 0) {
        CloseFolder();
        return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string part = PartNameFor(name);
        const int fd = ::openat(folderFd, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            name_ = name;
            partName_ = std::move(part);
            return true;
        }
        if (errno != EEXIST) break;
    }
    *error = errno;
    CloseFolder();
    return false;
}

bool ReplacingFile::PutInPlace(bool sync, int* error) {
    if (fd_ < 0) {
        *error = EBADF;
        return false;
    }
    // fsync is refused by some file systems that need none (EINVAL, EROFS).
    if (sync && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        *error = errno;
        Discard();
        return false;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if ((closed != 0 && errno != EINTR) || ::renameat(folder_, partName_.c_str(), folder_, name_.c_str()) != 0) {
        *error = errno;
        Discard();
        return false;
    }
    partName_.clear();
    if (sync) ::fsync(folder_);  // the rename itself reaches the disk with the folder
    CloseFolder();
    return true;
}

void ReplacingFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!partName_.empty() && folder_ != -1) ::unlinkat(folder_, partName_.c_str(), 0);
    partName_.clear();
    CloseFolder();
}

void ReplacingFile::CloseFolder() {
    if (ownsFolder_ && folder_ >= 0) ::close(folder_);
    folder_ = -1;
    ownsFolder_ = false;
}

bool ReplacingFile::IsPartOf(std::string_view entry, std::string_view name) {
    const size_t head = 1 + name.size() + 1;
    return entry.size() > head + kPartEnd.size() && entry[0] == '.' && entry.substr(1, name.size()) == name &&
           entry[1 + name.size()] == '.' && entry.substr(entry.size() - kPartEnd.size()) == kPartEnd;
}

bool WriteReplacingFile(const std::string& path, std::string_view text, int* error) {
    ReplacingFile file;
    return file.Create(path, error) && WriteAndPutInPlace(file, text, error);
}

bool WriteReplacingFile(int folderFd, const std::string& name, std::string_view text, int* error) {
    ReplacingFile file;
    return file.Create(folderFd, name, error) && WriteAndPutInPlace(file, text, error);
}

}  // namespace platform
