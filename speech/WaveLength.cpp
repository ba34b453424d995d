// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/WaveLength.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/Exceptions.h"

namespace speech {

double WaveSeconds(const std::string& path) { return ReadWaveLength(path).seconds; }

namespace {

// The file as libsndfile's virtual I/O reads it: its first bytes read in one
// go (the header is in them), the rest read where asked, and its length from
// one fstat. libsndfile reading through the descriptor would make some twenty
// system calls of lseeks, fstats and small reads a file; a set lists
// thousands.
struct Reader {
    int fd = -1;
    int64_t length = 0;
    int64_t at = 0;
    char head[4096];
    int64_t headBytes = 0;
};

sf_count_t ReaderLength(void* data) { return static_cast<Reader*>(data)->length; }
sf_count_t ReaderSeek(sf_count_t offset, int whence, void* data) {
    auto* r = static_cast<Reader*>(data);
    const int64_t base = whence == SEEK_CUR ? r->at : whence == SEEK_END ? r->length : 0;
    if (base + offset < 0) return -1;
    r->at = base + offset;
    return r->at;
}
sf_count_t ReaderRead(void* bytes, sf_count_t count, void* data) {
    auto* r = static_cast<Reader*>(data);
    char* to = static_cast<char*>(bytes);
    sf_count_t done = 0;
    if (r->at < r->headBytes) {
        done = std::min<sf_count_t>(count, r->headBytes - r->at);
        std::memcpy(to, r->head + r->at, static_cast<size_t>(done));
    }
    while (done < count) {
        const ssize_t n = ::pread(r->fd, to + done, static_cast<size_t>(count - done), r->at + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    r->at += done;
    return done;
}
sf_count_t ReaderWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t ReaderTell(void* data) { return static_cast<Reader*>(data)->at; }
SF_VIRTUAL_IO kReaderIo = {&ReaderLength, &ReaderSeek, &ReaderRead, &ReaderWrite, &ReaderTell};

[[noreturn]] void CannotRead(const std::string& path, const std::string& reason) {
    throw platform::Exception("Cannot read the length of the recording file \"" + path + "\": " + reason);
}

}  // namespace

WaveLength ReadWaveLength(const std::string& path) {
    Reader reader;
    reader.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader.fd < 0) CannotRead(path, std::strerror(errno));
    struct stat info {};
    if (::fstat(reader.fd, &info) != 0) {
        const int error = errno;
        ::close(reader.fd);
        CannotRead(path, std::strerror(error));
    }
    reader.length = info.st_size;
    for (;;) {
        const ssize_t n = ::pread(reader.fd, reader.head, sizeof reader.head, 0);
        if (n < 0 && errno == EINTR) continue;
        reader.headBytes = n > 0 ? n : 0;
        break;
    }
    SF_INFO sound{};
    SNDFILE* file = sf_open_virtual(&kReaderIo, SFM_READ, &sound, &reader);
    std::string reason;
    if (!file)
        reason = sf_strerror(nullptr);
    else if (sound.format != (SF_FORMAT_WAV | SF_FORMAT_PCM_16) || sound.samplerate <= 0)
        reason = "it does not hold 16-bit PCM WAVE sound";
    if (file) sf_close(file);
    ::close(reader.fd);
    if (!reason.empty()) CannotRead(path, reason);
    return {static_cast<double>(sound.frames) / sound.samplerate, sound.samplerate};
}

}  // namespace speech
