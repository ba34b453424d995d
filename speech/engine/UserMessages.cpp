// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/UserMessages.h"

#include <filesystem>
#include <system_error>

#include "platform/AnsiText.h"
#include "speech/engine/EngineError.h"
#include "speech/engine/TextCodec.h"

namespace SpeechEngine {
namespace {

std::u16string Quoted(std::u16string_view text) {
    std::u16string quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    quoted += text;
    quoted += u'"';
    return quoted;
}

// espeak-ng's reason as it reads best after a colon: without its trailing
// full stop, which the message adds itself.
std::u16string Reason(std::u16string text) {
    while (!text.empty() && (text.back() == u'.' || text.back() == u' ' || text.back() == u'\n')) text.pop_back();
    return text.empty() ? u"unknown reason" : text;
}

}  // namespace

std::u16string EngineDataMessage(std::string_view folder, std::string_view reason) {
    const std::u16string package = Utf8ToUtf16(kEspeakDataPackage);
    return u"The speech engine espeak-ng cannot read its data in " +
           Quoted(SystemText(folder.empty() ? std::string_view("(none)") : folder)) + u": " +
           Reason(SystemText(reason)) + u". The data comes with the package " + package +
           u": install it (sudo apt install " + package + u") and try again.";
}

std::u16string SoundServerMessage(std::string_view reason) {
    return u"Speech needs a running PulseAudio or PipeWire sound server, and the sound server did not play it: " +
           Reason(Utf8ToUtf16(reason)) + u". Start the sound server (every desktop session runs one) and try again.";
}

std::u16string SoundStalledMessage(std::string_view reason) {
    return u"The word could not be played: " + Reason(Utf8ToUtf16(reason)) +
           u". Check the sound output in the desktop's sound settings (a device that is off, suspended or taken by "
           u"another program) and try again.";
}

std::u16string RecordingFilePath(std::u16string_view fileName) {
    const std::string given = platform::WideToAnsi(fileName);
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(given, error);
    // Without a working folder (it was removed) the name is all there is.
    return SystemText(error ? given : full.lexically_normal().string());
}

std::u16string RecordingFileMessage(std::u16string_view fileName, std::string_view reason) {
    // A bare name is the window's, in the working folder; a name with a
    // folder was given where the recordings go (the command line's --record).
    const bool inWorkingFolder = fileName.find(u'/') == std::u16string_view::npos;
    return u"Cannot create the recording file " + Quoted(RecordingFilePath(fileName)) + u": " +
           Reason(SystemText(reason)) +
           (inWorkingFolder
                ? u". Recordings are written to the working folder; start the program in a folder you can write to."
                : u". Record into a folder you can write to, with room for the recordings.");
}

std::u16string VoiceMessage(std::string_view name, std::string_view identifier, std::string_view reason) {
    // espeak-ng's own text for a voice it refuses ends with the identifier,
    // which the message already names.
    std::string_view why = reason;
    const std::string tail = ": " + std::string(identifier);
    if (!identifier.empty() && why.size() > tail.size() && why.substr(why.size() - tail.size()) == tail)
        why.remove_suffix(tail.size());
    const std::u16string shownName = Utf8ToUtf16(name.empty() ? identifier : name);
    const std::u16string id = identifier.empty() || identifier == name ? u"" : u" (" + Utf8ToUtf16(identifier) + u")";
    return u"The voice " + Quoted(shownName) + id + u" cannot be used: " + Reason(SystemText(why)) +
           u". Choose another voice in the list, or reinstall the package " + Utf8ToUtf16(kEspeakDataPackage) + u".";
}

}  // namespace SpeechEngine
