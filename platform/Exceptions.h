// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Errors raised by the program. Messages are 8-bit text in the locale's
// narrow encoding, ready for the error box.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A list was asked for an entry it does not have.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// A file could not be opened or read. Raised by ThrowFileOpenError, it
// also holds the path and the system's error number, so that a front end
// other than the window's box can say it in its own words; raised with a
// message alone, the path is empty and the number 0.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
    EFOpenError(const std::string& message, std::string path, int systemError)
        : Exception(message), path_(std::move(path)), systemError_(systemError) {}
    const std::string& Path() const { return path_; }
    int SystemError() const { return systemError_; }

private:
    std::string path_;
    int systemError_ = 0;
};

// The silent error: it ends the handler it is raised in, and every handler
// that ran that one, like any other error, but the error box stays shut.
// For a handler that finds there is nothing left to do it for, such as one
// whose window was closed while it waited.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// Raises EAbort.
[[noreturn]] void Abort();

// "List index out of bounds (%d)"
[[noreturn]] void ThrowListIndexError(long long index);

// "Cannot open file "%s". %s" with the path and the system's reason.
[[noreturn]] void ThrowFileOpenError(const std::string& path, int errnoValue);

}  // namespace platform
