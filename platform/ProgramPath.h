// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The running program's full file path, as the system reports it.
#pragma once

#include <string>

namespace platform {

// The running program's file, links (a bin/ link to it, say) resolved, as
// the kernel names it; empty when the system cannot say. The override, while
// one is set.
std::string ProgramFilePath();

// Tests run the window from a test binary but want slogi.txt elsewhere.
void OverrideProgramFilePath(std::string path);  // empty string: back to the real one

}  // namespace platform
