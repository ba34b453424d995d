// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SHA-256 of bytes in memory, as 64 lower-case hex digits: a set's record of
// the lists it was made from. A list of tens of megabytes is hashed as it is
// loaded, so the processor's own SHA instructions are used where it has them
// (several times faster than the toolkit's portable code, which is used
// elsewhere); both give the same digest.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

std::string Sha256Hex(std::string_view bytes);

// Of the file at `path` (8-bit, the file system's names) as it is now; empty
// when it cannot be read.
std::string Sha256OfFile(const std::string& path);

// The SHA-256 of bytes that are still being read into one place in memory,
// made on a thread of its own as they arrive, so that hashing a list costs
// the reader no time of its own beyond what the hash takes over the read.
// The memory must stay where it is until Finish or the destructor returns.
class Sha256AsRead {
public:
    explicit Sha256AsRead(const char* data);
    ~Sha256AsRead();  // stops the thread, if Finish was not called
    Sha256AsRead(const Sha256AsRead&) = delete;
    Sha256AsRead& operator=(const Sha256AsRead&) = delete;

    // The first `bytes` are in place (each call no fewer than the last).
    void Arrived(size_t bytes);
    // All `bytes` are in place: the digest, as Sha256Hex gives it.
    std::string Finish(size_t bytes);

private:
    void Run();

    const char* data_;
    std::atomic<size_t> arrived_{0};
    std::atomic<bool> ended_{false};
    uint32_t state_[8];
    std::thread thread_;
};

// Whether Sha256Hex uses the processor's SHA instructions on this machine.
bool Sha256UsesProcessorInstructions();

}  // namespace platform
