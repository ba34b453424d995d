// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/UserMessages.h"

#include <filesystem>
#include <system_error>

#include "platform/AnsiText.h"
#include "speech/engine/EngineError.h"
#include "speech/engine/TextCodec.h"

namespace SpeechEngine {
using platform::Tr;

// Builds the texts of the error box: each function picks a translated sentence with numbered
// places and has Described fill them in. Quoted reasons pass through Reason first, so that the
// sentence can set its own punctuation after them. Text reaches UTF-16 by one of two ways, and the
// choice follows its source: Utf8ToUtf16 for names and the sound server's reasons, SystemText for
// file paths and reasons in the locale's encoding. Nothing here keeps state.
std::u16string Reason(std::u16string text) {
    while (!text.empty() && (text.back() == u'.' || text.back() == u' ' || text.back() == u'\n')) text.pop_back();
    // The test comes after the trimming, so a reason made of nothing but full stops, spaces and
    // line ends also reads as unknown.
    return text.empty() ? Described(Tr("Speech", "unknown reason")) : text;
}

namespace {

// What the user reads when the sound output failed so: %1 the server's reason.
std::string SoundOutputText(PulseOutput::Failure failure) {
    // Each case returns a whole sentence, because the advice differs as well as the cause. A new
    // kind of failure without a case of its own would be told as a missing sound server.
    switch (failure) {
        case PulseOutput::Failure::StreamRefused:
            return Tr("Speech",
                      "The sound server answered but would not play the word: %1. Check the sound output in the "
                      "desktop's sound settings (a device that is missing, off or taken by another program) and try "
                      "again.");
        case PulseOutput::Failure::StoppedPlaying:
            return Tr("Speech",
                      "The sound server stopped playing the word: %1. Check that the sound server is still running "
                      "(every desktop session runs one) and try again.");
        case PulseOutput::Failure::Stalled:
            return Tr("Speech",
                      "The word could not be played: %1. Check the sound output in the desktop's sound settings (a "
                      "device that is off, suspended or taken by another program) and try again.");
        // None shares the no-server text so that each value yields a message with %1 in it, even
        // if a caller passes None against the header's rule.
        case PulseOutput::Failure::NoServer:
        case PulseOutput::Failure::None:
            break;
    }
    return Tr("Speech",
              "No sound server answered: %1. Speech needs a PulseAudio or PipeWire sound server, which every desktop "
              "session runs: start it and try again.");
}

}  // namespace

std::u16string SoundOutputMessage(PulseOutput::Failure failure, std::string_view reason) {
    // The reason is decoded as UTF-8 here, unlike the reasons in the file and voice messages
    // below, which go through SystemText.
    return Described(SoundOutputText(failure), {Reason(Utf8ToUtf16(reason))});
}

std::u16string RecordingFilePath(std::u16string_view fileName) {
    const std::string given = platform::WideToAnsi(fileName);
    std::error_code error;
    // The overload with an error code reports a missing working folder through `error` instead of
    // throwing, which lets the line below fall back to the name as given.
    std::filesystem::path full = std::filesystem::absolute(given, error);
    // Without a working folder (it was removed) the name is all there is.
    return SystemText(error ? given : full.lexically_normal().string());
}

std::u16string RecordingFileMessage(RecordingFolder folder, std::u16string_view fileName, std::string_view reason) {
    //: %1 the file, %2 the system's reason.
    return Described(folder == RecordingFolder::Working ? Tr("Recording",
                                          "Cannot create the recording file \"%1\": %2. Recordings are written to "
                                          "the working folder; start the program in a folder you can write to.")
                                     : Tr("Recording",
                                          "Cannot create the recording file \"%1\": %2. Record into a folder you "
                                          "can write to, with room for the recordings."),
                     {RecordingFilePath(fileName), Reason(SystemText(reason))});
}

// A voice without a name shows its identifier in both places, so the quotes are not left empty.
std::u16string UnsayableTextMessage(std::string_view name, std::string_view identifier) {
    //: %1 the voice's name, %2 its identifier.
    return Described(Tr("Speech",
                        "The voice \"%1\" (%2) cannot say these letters: it reads Latin letters alone. Choose a voice "
                        "of the words' language in the list (for Russian words a Russian voice)."),
                     {Utf8ToUtf16(name.empty() ? identifier : name), Utf8ToUtf16(identifier)});
}

std::u16string VoiceMessage(std::string_view name, std::string_view identifier, std::string_view reason,
                            std::string_view package) {
    // An engine's own text for a voice it refuses may end with the
    // identifier (espeak-ng's does), which the message already names.
    std::string_view why = reason;
    // For the identifier "zle/ru" the tail is ": zle/ru", 8 bytes; the reason "not found: zle/ru"
    // has 17 and is cut to "not found".
    const std::string tail = ": " + std::string(identifier);
    // An empty identifier would make the tail a bare ": ", so it is ruled out first. The size must
    // be strictly greater: a reason that is only the tail stays whole rather than becoming empty.
    if (!identifier.empty() && why.size() > tail.size() && why.substr(why.size() - tail.size()) == tail)
        why.remove_suffix(tail.size());
    const std::u16string shownName = Utf8ToUtf16(name.empty() ? identifier : name);
    const std::u16string packageName = Utf8ToUtf16(package);
    // With no separate identifier to show, the shorter sentence is used. Its places are numbered
    // differently: %2 is the reason here and the identifier in the longer one, so the order of the
    // arguments must follow the sentence.
    if (identifier.empty() || identifier == name)
        //: %1 the voice's name, %2 espeak-ng's reason, %3 the Debian package of espeak-ng's data.
        return Described(Tr("Speech",
                            "The voice \"%1\" cannot be used: %2. Choose another voice in the list, or reinstall the "
                            "package %3."),
                         {shownName, Reason(SystemText(why)), packageName});
    //: %1 the voice's name, %2 its espeak-ng identifier, %3 espeak-ng's reason, %4 the Debian package.
    return Described(Tr("Speech",
                        "The voice \"%1\" (%2) cannot be used: %3. Choose another voice in the list, or reinstall "
                        "the package %4."),
                     {shownName, Utf8ToUtf16(identifier), Reason(SystemText(why)), packageName});
}

}  // namespace SpeechEngine
