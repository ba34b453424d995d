#include "platform/StringList.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/Exceptions.h"

namespace platform {

namespace {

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

// Reads what the descriptor holds up to its end; returns 0 or an errno value.
int ReadAll(int fd, off_t sizeHint, std::string* out) {
    std::string data;
    size_t capacity = sizeHint > 0 ? static_cast<size_t>(sizeHint) : 0;
    // One byte more than the size, so a file that has not grown is read in
    // one pass and the end is seen without a second allocation.
    data.resize(capacity + 1);
    size_t used = 0;
    for (;;) {
        if (used == data.size()) data.resize(data.size() * 2 + 4096);
        ssize_t n = ::read(fd, data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    data.resize(used);
    *out = std::move(data);
    return 0;
}

}  // namespace

std::string_view TStringList::Get(int32_t index) const {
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

void TStringList::Clear() {
    text_.clear();
    text_.shrink_to_fit();
    starts_.clear();
    starts_.shrink_to_fit();
}

void TStringList::SetText(std::string text) {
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

void TStringList::LoadFromFile(const std::string& path) {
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

    std::string data;
    if (int err = ReadAll(fd, info.st_size, &data)) ThrowFileOpenError(path, err);
    SetText(std::move(data));
}

size_t TStringList::MemoryUsed() const { return text_.capacity() + starts_.capacity() * sizeof(uint64_t); }

}  // namespace platform
