// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/WaveFile.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace SpeechEngine {
namespace {

std::atomic<bool> gSyncEachFile{true};
std::atomic<bool> gWriteUnderTheName{false};

// libsndfile's virtual I/O over WaveFile::Place (write mode: it never reads).
sf_count_t PlaceLength(void* data) { return static_cast<WaveFile::Place*>(data)->length; }
sf_count_t PlaceSeek(sf_count_t offset, int whence, void* data) {
    auto* place = static_cast<WaveFile::Place*>(data);
    const int64_t base = whence == SEEK_CUR ? place->at : whence == SEEK_END ? place->length : 0;
    if (base + offset < 0) {
        errno = EINVAL;
        return -1;
    }
    place->at = base + offset;
    return place->at;
}
sf_count_t PlaceRead(void*, sf_count_t, void*) {
    errno = EBADF;
    return 0;
}
sf_count_t PlaceWrite(const void* bytes, sf_count_t count, void* data) {
    auto* place = static_cast<WaveFile::Place*>(data);
    const char* from = static_cast<const char*>(bytes);
    if (place->held) {
        std::vector<char>& held = *place->held;
        const size_t end = static_cast<size_t>(place->at + count);
        if (held.size() < end) held.resize(end);
        std::memcpy(held.data() + place->at, from, static_cast<size_t>(count));
        place->at += count;
        place->length = std::max(place->length, place->at);
        return count;
    }
    sf_count_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(place->fd, from + done, static_cast<size_t>(count - done), place->at + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            break;  // errno says why; libsndfile sees the short count
        }
        done += n;
    }
    place->at += done;
    place->length = std::max(place->length, place->at);
    return done;
}
sf_count_t PlaceTell(void* data) { return static_cast<WaveFile::Place*>(data)->at; }
SF_VIRTUAL_IO kPlaceIo = {&PlaceLength, &PlaceSeek, &PlaceRead, &PlaceWrite, &PlaceTell};

}  // namespace

void WaveFile::SetSyncEachFile(bool sync) { gSyncEachFile = sync; }

void WaveFile::SetWriteUnderTheName(bool direct) { gWriteUnderTheName = direct; }

WaveFile::~WaveFile() {
    std::string ignored;
    Close(&ignored);
}

bool WaveFile::Create(const std::string& path, const WaveFormat& format, std::string* error) {
    Discard();
    if (path.empty() || path.back() == '/') {
        *error = std::strerror(path.empty() ? ENOENT : EISDIR);
        return false;
    }
    const bool direct = gWriteUnderTheName.load();
    int fd = -1;
    int failed = 0;
    if (direct) {
        // A file under the caller's own hidden name is removed by that name
        // on failure; it is put in place by the caller.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) failed = errno;
        else directPath_ = path;
    } else if (replacing_.Create(path, &failed)) {
        fd = replacing_.Fd();
    }
    if (fd < 0) {
        *error = std::strerror(failed);
        return false;
    }
    fd_ = fd;

    SF_INFO info{};
    info.samplerate = format.rate;
    info.channels = format.channels;
    info.format = SF_FORMAT_WAV | (format.bits == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
    // libsndfile writes through our descriptor (WaveFile::Place) and leaves
    // closing it to us, so Close can still flush it to the disk before the rename.
    // A file under the caller's hidden name is seen by nobody before it is
    // whole, so it is held here and written at Close in one go; any other is
    // a valid WAVE file after every write, its header kept up to date.
    held_.clear();
    place_ = Place{fd, 0, 0, direct ? &held_ : nullptr};
    SNDFILE* file = nullptr;
    try {
        file = sf_open_virtual(&kPlaceIo, SFM_WRITE, &info, &place_);
    } catch (...) {
        Discard();  // libsndfile cannot be opened (platform/lazy): nothing is left of the file
        throw;
    }
    if (file && !direct) {
        sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
        sf_command(file, SFC_UPDATE_HEADER_NOW, nullptr, 0);
    }
    if (!file || sf_error(file) != SF_ERR_NO_ERROR) {
        *error = sf_strerror(file);
        if (file) sf_close(file);
        Discard();
        return false;
    }
    file_ = file;
    failure_.clear();
    spoilt_.clear();
    format_ = format;
    return true;
}

bool WaveFile::WriteMono(const std::vector<int16_t>& samples, std::string* error) {
    if (!file_) {
        *error = "The file is not open";
        return false;
    }
    if (!failure_.empty()) {
        *error = failure_;
        return false;
    }
    if (samples.empty()) return true;
    const std::vector<int16_t>* frames = &samples;
    std::vector<int16_t> interleaved;
    if (format_.channels > 1) {
        interleaved.reserve(samples.size() * format_.channels);
        for (int16_t s : samples)
            for (int c = 0; c < format_.channels; ++c) interleaved.push_back(s);
        frames = &interleaved;
    }
    const sf_count_t count = static_cast<sf_count_t>(samples.size());
    errno = 0;
    if (sf_writef_short(file_, frames->data(), count) != count || sf_error(file_) != SF_ERR_NO_ERROR) {
        // libsndfile's own text for a failed write does not always carry the
        // system's reason ("No space left on device"); that is what helps.
        failure_ = errno != 0 ? std::strerror(errno) : sf_strerror(file_);
        *error = failure_;
        return false;
    }
    return true;
}

void WaveFile::Spoil(const std::string& reason) {
    if (file_ && spoilt_.empty()) spoilt_ = reason;
}

bool WaveFile::Close(std::string* error) {
    if (!file_) return true;
    if (!failure_.empty() || !spoilt_.empty()) {
        *error = !failure_.empty() ? failure_ : spoilt_;
        Discard();
        return false;
    }
    sf_close(file_);
    file_ = nullptr;
    if (place_.held) {
        Place onDisk{fd_, 0, 0, nullptr};
        const sf_count_t size = static_cast<sf_count_t>(held_.size());
        errno = 0;
        const bool written = PlaceWrite(held_.data(), size, &onDisk) == size;
        std::vector<char>().swap(held_);
        if (!written) {
            *error = std::strerror(errno != 0 ? errno : EIO);
            Discard();
            return false;
        }
    }
    // The data must be on the disk before the name points at it, or a crash
    // right after the rename could leave an empty file in the old one's place.
    const bool sync = gSyncEachFile.load();
    int failed = 0;
    bool done = true;
    if (directPath_.empty()) {
        fd_ = -1;  // the replacing file's own, closed by it
        done = replacing_.PutInPlace(sync, &failed);
    } else {
        done = !(sync && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS);
        if (!done) failed = errno;
        const int closed = ::close(fd_);
        fd_ = -1;
        if (done && closed != 0 && errno != EINTR) {
            done = false;
            failed = errno;
        }
        if (done) directPath_.clear();
    }
    if (!done) {
        *error = std::strerror(failed);
        Discard();
        return false;
    }
    return true;
}

void WaveFile::Discard() {
    if (file_) {
        sf_close(file_);
        file_ = nullptr;
    }
    if (!directPath_.empty()) {
        if (fd_ >= 0) ::close(fd_);
        ::unlink(directPath_.c_str());
        directPath_.clear();
    }
    fd_ = -1;
    replacing_.Discard();
    std::vector<char>().swap(held_);
    failure_.clear();
    spoilt_.clear();
}

}  // namespace SpeechEngine
