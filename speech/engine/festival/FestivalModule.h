// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Festival's engine is built as a module of its own (its library and the
// Edinburgh Speech Tools with it, some megabytes mapped into every process
// that links them), opened by the program only when a Festival voice is first
// used. The module answers one C function, so that the program finds it with
// dlsym by a plain name: the engine behind the face, for the program it was
// built with.
#pragma once

#include "speech/engine/SpeechEngine.h"

namespace SpeechEngine {

// The entry's name, as dlsym finds it.
inline constexpr char kFestivalModuleEntry[] = "Project1FestivalEngine";

// The entry's type: given the version of the program that opens it, the
// engine, or null when the module was built for another version (its view
// of the face may differ).
using FestivalModuleEntry = Engine* (*)(const char* programVersion);

}  // namespace SpeechEngine
