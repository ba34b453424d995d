// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A shared library the program opens on the first call into it, not before
// its entry: the speech, sound and spelling libraries (and the dozen more
// each brings) are not needed until a word is spoken, recorded or checked,
// and the loader mapping them would only delay the window's start-up. Each
// such library has a file here of forwarding functions under its own C names
// and signatures (its own header is included, so the compiler holds each one
// to the real declaration); the callers call them as they stand.
//
// The program exports its symbols (for Festival's module), so a library's
// calls to its own exported functions may come to the forwarders too: the
// real function is always looked up in that library's own handle, never
// through the global scope, so nothing comes back here.
#pragma once

#include <atomic>
#include <mutex>
#include <span>

namespace platform::lazy {

// A library's file as the loader looks for it ("libpulse.so.0"), and the
// Debian package that installs it ("libpulse0").
struct LibraryFile {
    const char* soname;
    const char* package;
};

// The libraries opened on first use. One may need another (espeak-ng brings
// PulseAudio and libsndfile with it): when the loader's reason is another's
// broken file, the package to reinstall is that one's.
inline constexpr LibraryFile kEspeakFile{"libespeak-ng.so.1", "libespeak-ng1"};
inline constexpr LibraryFile kPulseFile{"libpulse.so.0", "libpulse0"};
inline constexpr LibraryFile kSndfileFile{"libsndfile.so.1", "libsndfile1"};
inline constexpr LibraryFile kSoxrFile{"libsoxr.so.0", "libsoxr0"};
inline constexpr LibraryFile kEbur128File{"libebur128.so.1", "libebur128-1"};
inline constexpr LibraryFile kHunspellFile{"libhunspell-1.7.so.0", "libhunspell-1.7-0"};
inline constexpr LibraryFile kLazyLibraryFiles[] = {kEspeakFile,  kPulseFile,   kSndfileFile,
                                                    kSoxrFile,    kEbur128File, kHunspellFile};

class LazyLibrary {
public:
    // `functions` are the names of every function the program forwards to
    // it: all are looked up as it is opened, so that a library short of one
    // fails on the first call into it, before any of its code has run, never
    // halfway through a caller's work with it.
    constexpr LazyLibrary(const LibraryFile& file, std::span<const char* const> functions)
        : soname_(file.soname), package_(file.package), functions_(functions) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // The library's own function `name`, the library opened first if it is
    // not yet. A library that cannot be opened, or has no such function,
    // raises platform::Exception naming its file, the loader's reason and
    // the package to reinstall; nothing is kept of a failure, so the next
    // call tries again. Thread-safe.
    void* Function(const char* name);

    // The function `Own` forwards to: `Own` is the forwarder itself, `name`
    // its name. Looked up once per function.
    template <auto* Own>
    decltype(Own) Real(const char* name) {
        static std::atomic<void*> found{nullptr};
        void* function = found.load(std::memory_order_acquire);
        if (!function) {
            function = Function(name);
            found.store(function, std::memory_order_release);
        }
        return reinterpret_cast<decltype(Own)>(function);
    }

private:
    void* Handle();
    void* Open();
    [[noreturn]] void ThrowMissing(void* handle, const char* name);

    const char* soname_;
    const char* package_;
    std::span<const char* const> functions_;
    std::mutex opening_;
    std::atomic<void*> handle_{nullptr};
};

}  // namespace platform::lazy
