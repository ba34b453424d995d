// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the error box says when something outside the program stops speech or
// recording: what is wrong, with the thing named (a folder, a file, a voice),
// the system's own reason, and what the user can do about it.
//
// All of them are in English, like every other message the program shows:
// its own fixed messages ("List index out of bounds (%d)", "Cannot open file
// ...") and espeak-ng's reasons are English, so one language keeps a box from
// mixing two, and gives users and maintainers one text to search for.
//
// Reasons from the C library (strerror, and espeak-ng, which repeats it) are
// in the locale's narrow encoding; PulseAudio's are UTF-8; voice names are
// UTF-8, as espeak-ng gives them.
#pragma once

#include <string>
#include <string_view>

namespace SpeechEngine {

// The package that holds espeak-ng's data, named in the remedy.
inline constexpr std::string_view kEspeakDataPackage = "espeak-ng-data";

// espeak-ng could not read its data from `folder` (empty: none was known).
std::u16string EngineDataMessage(std::string_view folder, std::string_view reason);

// No sound server took the speech; `reason` is the server library's.
std::u16string SoundServerMessage(std::string_view reason);

// The sound server took the speech but nothing came of it for many seconds
// (a device that never plays, a server that stopped answering); `reason` is
// our own account of it.
std::u16string SoundStalledMessage(std::string_view reason);

// The recording file `fileName` as the user will look for it: made absolute
// against the working folder (as given when there is no working folder).
std::u16string RecordingFilePath(std::u16string_view fileName);

// The recording file `fileName` (shown as RecordingFilePath) could not be
// created.
std::u16string RecordingFileMessage(std::u16string_view fileName, std::string_view reason);

// The voice `name` (espeak-ng's identifier `identifier`) could not speak.
std::u16string VoiceMessage(std::string_view name, std::string_view identifier, std::string_view reason);

}  // namespace SpeechEngine
