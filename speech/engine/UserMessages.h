// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the error box says when something outside the program stops speech or
// recording: what is wrong, with the thing named (a folder, a file, a voice),
// the system's own reason, and what the user can do about it.
//
// They are in the user's language (platform::Tr, context "Speech" or
// "Recording"); the reasons they quote are as their sources give them:
// the engines' and PulseAudio's in English, the C library's in the locale's
// language. What only an engine can say (where its data lives) it words
// itself (Engine::DataMessage).
//
// Reasons from the C library (strerror, and the engines, which repeat it) are
// in the locale's narrow encoding; PulseAudio's are UTF-8; voice names are
// UTF-8, as the engines give them.
#pragma once

#include <string>
#include <string_view>

#include "speech/engine/PulseOutput.h"

namespace SpeechEngine {

// The remedy after a reason, as it reads best: the reason without its
// trailing full stop, which the message adds itself ("unknown reason" for
// none).
std::u16string Reason(std::u16string text);

// The word could not be played, as PulseOutput found it (`failure`, not
// None), with `reason`: the server library's text, or for a stall our own
// account of it. One message each:
//   NoServer        no sound server answered (none runs, or it was too slow)
//   StreamRefused   the server answered and would not play the word
//   StoppedPlaying  the server had the word and stopped playing it
//   Stalled         nothing came of the word for many seconds
std::u16string SoundOutputMessage(PulseOutput::Failure failure, std::string_view reason);

// The recording file `fileName` as the user will look for it: made absolute
// against the working folder (as given when there is no working folder).
std::u16string RecordingFilePath(std::u16string_view fileName);

// Where a recording file was to go, which says what the user can do when it
// cannot be made: the window records into the working folder, a set into
// the folder the user named for it.
enum class RecordingFolder { Working, Chosen };

// The recording file `fileName` (shown as RecordingFilePath) could not be
// created in `folder`.
std::u16string RecordingFileMessage(RecordingFolder folder, std::u16string_view fileName, std::string_view reason);

// The voice `name` (the engine's identifier `identifier`) reads Latin letters
// alone and the text has others (Status::Unsayable): nothing is wrong with
// the voice's files, the words are another language's.
std::u16string UnsayableTextMessage(std::string_view name, std::string_view identifier);

// The voice `name` (the engine's identifier `identifier`) could not speak;
// the engine's data comes with `package`.
std::u16string VoiceMessage(std::string_view name, std::string_view identifier, std::string_view reason,
                            std::string_view package);

}  // namespace SpeechEngine
