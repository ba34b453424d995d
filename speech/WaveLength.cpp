// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/WaveLength.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/Exceptions.h"

namespace speech {
namespace {

uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

bool ReadAt(int fd, off_t at, unsigned char* buffer, size_t size) {
    return ::pread(fd, buffer, size, at) == static_cast<ssize_t>(size);
}

}  // namespace

double WaveSeconds(const std::string& path) {
    auto fail = [&path](const std::string& reason) -> double {
        throw platform::Exception("Cannot read the length of the recording file \"" + path + "\": " + reason);
    };
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) return fail(std::strerror(errno));
    unsigned char header[12];
    if (!ReadAt(fd.Get(), 0, header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return fail("it is not a WAVE file");
    uint32_t bytesPerSecond = 0;
    for (off_t at = 12;;) {
        unsigned char chunk[8];
        if (!ReadAt(fd.Get(), at, chunk, sizeof chunk)) return fail("it has no sound data");
        const uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < sizeof format || !ReadAt(fd.Get(), at + 8, format, sizeof format))
                return fail("its format is cut short");
            if (Le16(format) != 1) return fail("it does not hold PCM sound");
            bytesPerSecond = Le32(format + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (bytesPerSecond == 0) return fail("its sound comes before its format");
            return static_cast<double>(size) / bytesPerSecond;
        }
        at += 8 + static_cast<off_t>(size) + (size & 1);  // chunks are padded to an even size
    }
}

}  // namespace speech
