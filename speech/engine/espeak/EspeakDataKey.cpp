// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/espeak/EspeakDataKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Sha256.h"

namespace SpeechEngine {
namespace {

// One entry as getdents64 gives it (the C library declares no such struct).
struct Dirent64 {
    uint64_t d_ino;
    int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// As espeak-ng takes a candidate: its espeak-ng-data, else (where allowed)
// the folder itself.
std::optional<std::string> Candidate(const char* path, bool itself) {
    if (!path) return std::nullopt;
    const std::string inside = std::string(path) + "/espeak-ng-data";
    if (IsFolder(inside)) return inside;
    if (itself && IsFolder(path)) return std::string(path);
    return std::nullopt;
}

// One line of the key: the name, then what changes when the thing does.
void AddStat(std::string* key, const std::string& name, const struct stat* st) {
    *key += name;
    if (!st) {
        *key += "\t-\n";
        return;
    }
    *key += S_ISDIR(st->st_mode) ? "\td\t" : "\tf\t";
    *key += std::to_string(st->st_mtim.tv_sec) + "." + std::to_string(st->st_mtim.tv_nsec) + "\t" +
            std::to_string(st->st_size) + "\t" + std::to_string(st->st_ino) + "\n";
}

// The names in the open folder `fd`, read straight with getdents64 (no
// stream: each folder then costs its open, its reads and its close alone).
// False where it cannot be read.
bool EntriesOf(int fd, std::vector<std::string>* names) {
    alignas(8) char buffer[32768];
    while (true) {
        const long got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (got < 0) return false;
        if (got == 0) return true;
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const Dirent64*>(buffer + at);
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") names->emplace_back(name);
            at += entry->d_reclen;
        }
    }
}

// The folder `fd` (closed here) and all beneath it, in name order, as `name`/...
void AddTree(std::string* key, int fd, const std::string& name) {
    std::vector<std::string> entries;
    if (!EntriesOf(fd, &entries)) {
        ::close(fd);
        *key += name + "\t?\n";  // unreadable now: a key no list was read under
        return;
    }
    std::sort(entries.begin(), entries.end());
    for (const std::string& entry : entries) {
        struct stat st;
        const std::string path = name + "/" + entry;
        if (::fstatat(fd, entry.c_str(), &st, 0) != 0) {
            AddStat(key, path, nullptr);
            continue;
        }
        AddStat(key, path, &st);
        if (!S_ISDIR(st.st_mode)) continue;
        const int child = ::openat(fd, entry.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (child >= 0) AddTree(key, child, path);
        else *key += path + "\t?\n";
    }
    ::close(fd);
}

}  // namespace

std::optional<std::string> SearchedEspeakDataFolder() {
    const char* ours = std::getenv("PROJECT1_ESPEAK_DATA");
    if (auto folder = Candidate(ours && *ours ? ours : nullptr, true)) return folder;
    if (auto folder = Candidate(std::getenv("ESPEAK_DATA_PATH"), true)) return folder;
    return Candidate(std::getenv("HOME"), false);
}

std::string RealFolder(const std::string& folder) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

SearchedFolder SearchFolderNow() {
    const std::optional<std::string> searched = SearchedEspeakDataFolder();
    return searched ? SearchedFolder{false, RealFolder(*searched)} : SearchedFolder{true, {}};
}

bool IsSearchedFolder(const SearchedFolder& searched, bool builtIn, const std::string& folder) {
    return builtIn ? searched.builtIn : !searched.builtIn && folder == searched.real;
}

std::string EspeakDataKey(const std::string& realFolder) {
    const int top = ::open(realFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0) return {};
    struct stat st;
    std::string key;
    if (::fstat(top, &st) != 0) {
        ::close(top);
        return {};
    }
    AddStat(&key, ".", &st);
    for (const char* file : {"phontab", "phonindex", "phondata", "intonations", "config"})
        AddStat(&key, file, ::fstatat(top, file, &st, 0) == 0 ? &st : nullptr);
    for (const char* folder : {"voices", "lang"}) {
        const bool there = ::fstatat(top, folder, &st, 0) == 0;
        AddStat(&key, folder, there ? &st : nullptr);
        if (!there || !S_ISDIR(st.st_mode)) continue;
        const int fd = ::openat(top, folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) AddTree(&key, fd, folder);
        else key += std::string(folder) + "\t?\n";
    }
    ::close(top);
    return platform::Sha256Hex(key);
}

}  // namespace SpeechEngine
