// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window's error box says of an error the layers below raised: a
// typed error worded with the window's own remedy, which names its controls
// (the Russian text box, "Start", "LoadDic"); the command line words the
// same errors its own way (app/cli/ErrorMessages).
#pragma once

#include <exception>
#include <string>

namespace app {

// The box's message for `error`, in the user's language.
std::string WindowMessage(const std::exception& error);

}  // namespace app
