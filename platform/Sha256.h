// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SHA-256 of bytes in memory, as 64 lower-case hex digits: a set's record of
// the lists it was made from. A list of tens of megabytes is hashed as it is
// loaded, so the processor's own SHA instructions are used where it has them
// (several times faster than the toolkit's portable code, which is used
// elsewhere); both give the same digest.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string Sha256Hex(std::string_view bytes);

// Whether Sha256Hex uses the processor's SHA instructions on this machine.
bool Sha256UsesProcessorInstructions();

}  // namespace platform
