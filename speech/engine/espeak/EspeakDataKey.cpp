// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/espeak/EspeakDataKey.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Sha256.h"

namespace SpeechEngine {
namespace {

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

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// The folder `fd` (taken over) and all beneath it, in name order, as `name`/...
void AddTree(std::string* key, int fd, const std::string& name) {
    std::unique_ptr<DIR, DirCloser> dir(::fdopendir(fd));
    if (!dir) {
        ::close(fd);
        *key += name + "\t?\n";  // unreadable now: a key no list was read under
        return;
    }
    std::vector<std::string> entries;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view entryName = entry->d_name;
        if (entryName != "." && entryName != "..") entries.emplace_back(entryName);
    }
    std::sort(entries.begin(), entries.end());
    for (const std::string& entry : entries) {
        struct stat st;
        const std::string path = name + "/" + entry;
        if (::fstatat(::dirfd(dir.get()), entry.c_str(), &st, 0) != 0) {
            AddStat(key, path, nullptr);
            continue;
        }
        AddStat(key, path, &st);
        if (!S_ISDIR(st.st_mode)) continue;
        const int child = ::openat(::dirfd(dir.get()), entry.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (child >= 0) AddTree(key, child, path);
        else *key += path + "\t?\n";
    }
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
