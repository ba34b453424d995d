// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Exceptions.h"

#include <cstring>

namespace platform {

void Abort() { throw EAbort(); }

void ThrowListIndexError(long long index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void ThrowFileOpenError(const std::string& path, int errnoValue) {
    // strerror follows LC_MESSAGES and comes in the locale's narrow encoding,
    // like the rest of the program's text.
    throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errnoValue), path, errnoValue);
}

}  // namespace platform
