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

namespace platform::lazy {

class LazyLibrary {
public:
    // `soname` is the file the loader looks for ("libpulse.so.0"),
    // `package` the Debian package that installs it ("libpulse0").
    constexpr LazyLibrary(const char* soname, const char* package) : soname_(soname), package_(package) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // The library's own function `name`, the library opened first if it is
    // not yet. A library that cannot be opened, or has no such function,
    // raises platform::Exception naming its file, the loader's reason and
    // the package to reinstall; the next call tries again. Thread-safe.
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

    const char* soname_;
    const char* package_;
    std::mutex opening_;
    std::atomic<void*> handle_{nullptr};
};

}  // namespace platform::lazy
