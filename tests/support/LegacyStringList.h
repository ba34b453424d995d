// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The syllable list's loader as it was before the block walk: the line ends
// found with two memchr cursors, each line's start kept in 64 bits, and the
// file read in zero-filled pieces. Kept, unchanged but for its name and what
// a header needs (inline functions), as the reference the block walk is
// checked against (tests) and measured against (bench); nothing in the
// program uses it.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exceptions.h"

namespace legacy {

class LegacyStringList {
public:
    int32_t Count() const { return static_cast<int32_t>(starts_.empty() ? 0 : starts_.size() - 1); }
    std::string_view Get(int32_t index) const;
    std::string_view operator[](int32_t index) const { return Get(index); }
    void Clear();
    void SetText(std::string text);
    void LoadFromFile(const std::string& path);
    size_t MemoryUsed() const;

private:
    std::string text_;
    std::vector<uint64_t> starts_;
};

using platform::EFOpenError;
using platform::EListError;
using platform::ThrowFileOpenError;
using platform::ThrowListIndexError;

namespace legacy_detail {

// Closes the descriptor (and with it the shared lock) on every way out.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The first read looks at this much before room is made for the whole file,
// so a file that is mostly holes after an early NUL costs nothing; later
// reads go in pieces of the second size, each searched for the NUL.
inline constexpr size_t kFirstReadBytes = 64 * 1024;
inline constexpr size_t kReadPieceBytes = 16 * 1024 * 1024;

// Makes room for `needed` bytes. All of the file's size at once where memory
// allows, so the text is never copied to grow; else in doublings, since a NUL
// may end the text long before the file ends. Raises std::bad_alloc when even
// `needed` does not fit.
inline void MakeRoom(std::string& data, size_t needed, size_t whole) {
    if (data.capacity() >= needed) return;
    try {
        data.reserve(whole);
        return;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    data.reserve(std::max(needed, std::min(whole, data.capacity() * 2)));
}

// Reads the file's text: no further than `size`, the size it had when it was
// opened (a file that is being appended to is not followed), and no further
// than its first NUL, which ends the text anyway. Returns 0 or an errno value;
// running out of room raises std::bad_alloc.
inline int ReadText(int fd, size_t size, std::string* out) {
    std::string data;
    size_t used = 0;
    while (used < size) {
        const size_t want = std::min(size - used, used == 0 ? kFirstReadBytes : kReadPieceBytes);
        if (used == 0) {
            data.reserve(want);
        } else {
            MakeRoom(data, used + want, size);
        }
        data.resize(used + want);
        ssize_t n = ::read(fd, data.data() + used, want);
        if (n < 0) {
            if (errno == EINTR) {
                data.resize(used);
                continue;
            }
            return errno;
        }
        if (n == 0) break;  // the file shrank meanwhile
        if (const void* nul = std::memchr(data.data() + used, '\0', static_cast<size_t>(n))) {
            used = static_cast<size_t>(static_cast<const char*>(nul) - data.data());
            break;
        }
        used += static_cast<size_t>(n);
        data.resize(used);
    }
    data.resize(used);
    *out = std::move(data);
    return 0;
}

// The list's text and its line offsets did not fit in memory.
[[noreturn]] inline void ThrowTooLarge(const std::string& path, off_t size) {
    throw EFOpenError("Not enough memory to read file \"" + path + "\" (" + std::to_string(size) +
                      " bytes). Use a shorter syllable list, or close other programs and press LoadDic again.");
}

}  // namespace legacy_detail
using namespace legacy_detail;

inline std::string_view LegacyStringList::Get(int32_t index) const {
    if (index < 0 || index >= Count()) ThrowListIndexError(index);
    uint64_t begin = starts_[static_cast<size_t>(index)];
    uint64_t end = starts_[static_cast<size_t>(index) + 1];
    // Step back over the line end that closes this entry, if any.
    if (end > begin && (text_[end - 1] == '\n' || text_[end - 1] == '\r')) {
        bool crlf = text_[end - 1] == '\n' && end - 1 > begin && text_[end - 2] == '\r';
        end -= crlf ? 2 : 1;
    }
    return std::string_view(text_.data() + begin, end - begin);
}

inline void LegacyStringList::Clear() {
    text_.clear();
    text_.shrink_to_fit();
    starts_.clear();
    starts_.shrink_to_fit();
}

inline void LegacyStringList::SetText(std::string text) {
    if (const void* nul = std::memchr(text.data(), '\0', text.size()))
        text.resize(static_cast<size_t>(static_cast<const char*>(nul) - text.data()));

    std::vector<uint64_t> starts;
    const char* base = text.data();
    const char* end = base + text.size();
    // Walk the line ends with two cursors, one for LF and one for CR, so each
    // kind is found by memchr once rather than testing every byte.
    const char* nextLf = static_cast<const char*>(std::memchr(base, '\n', text.size()));
    const char* nextCr = static_cast<const char*>(std::memchr(base, '\r', text.size()));
    if (!nextLf) nextLf = end;
    if (!nextCr) nextCr = end;
    starts.reserve(text.size() / 8 + 2);
    const char* lineStart = base;
    while (lineStart < end) {
        starts.push_back(static_cast<uint64_t>(lineStart - base));
        const char* lineEnd = nextLf < nextCr ? nextLf : nextCr;
        if (lineEnd == end) {
            lineStart = end;
            break;
        }
        const char* after = lineEnd + 1;
        if (*lineEnd == '\r' && after < end && *after == '\n') ++after;  // CR LF is one end
        if (nextCr < after) {
            nextCr = static_cast<const char*>(std::memchr(after, '\r', static_cast<size_t>(end - after)));
            if (!nextCr) nextCr = end;
        }
        if (nextLf < after) {
            nextLf = static_cast<const char*>(std::memchr(after, '\n', static_cast<size_t>(end - after)));
            if (!nextLf) nextLf = end;
        }
        lineStart = after;
    }
    if (starts.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw EListError("Too many lines for one list");
    if (!starts.empty()) starts.push_back(static_cast<uint64_t>(text.size()));
    // Give back growth slack only when it is large; a shrink copies.
    if (starts.capacity() > starts.size() + starts.size() / 4) starts.shrink_to_fit();
    if (text.capacity() > text.size() + text.size() / 4 + 4096) text.shrink_to_fit();

    text_ = std::move(text);
    starts_ = std::move(starts);
}

inline void LegacyStringList::LoadFromFile(const std::string& path) {
    // O_NONBLOCK keeps a FIFO of that name from hanging the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) ThrowFileOpenError(path, errno);
    FileHandle file(fd);

    struct stat info {};
    if (::fstat(fd, &info) != 0) ThrowFileOpenError(path, errno);
    if (S_ISDIR(info.st_mode)) ThrowFileOpenError(path, EISDIR);
    if (!S_ISREG(info.st_mode)) ThrowFileOpenError(path, EINVAL);

    // Readers share the file; a writer holding it exclusively keeps us out,
    // and while we hold it cooperating writers are kept out.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) ThrowFileOpenError(path, errno);

    // Both the text and its line offsets must fit; when they do not, the
    // list keeps what it had and the user learns which file was too large.
    try {
        std::string data;
        if (int err = ReadText(fd, static_cast<size_t>(info.st_size), &data)) ThrowFileOpenError(path, err);
        SetText(std::move(data));
    } catch (const std::bad_alloc&) {
        ThrowTooLarge(path, info.st_size);
    } catch (const std::length_error&) {
        ThrowTooLarge(path, info.st_size);
    }
}

inline size_t LegacyStringList::MemoryUsed() const { return text_.capacity() + starts_.capacity() * sizeof(uint64_t); }

}  // namespace legacy
