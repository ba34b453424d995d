// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/FileStream.h"

#include <vector>

#include "platform/AnsiText.h"
#include "speech/engine/EngineError.h"
#include "speech/engine/Resampler.h"
#include "speech/engine/UserMessages.h"

namespace SpeechEngine {
namespace {

// Where the file goes, as its name says: a bare name into the working
// folder, a name with its folder into that folder.
RecordingFolder FolderOf(std::u16string_view fileName) {
    // A slash anywhere decides it: "a.wav" gives Working, "out/a.wav" and "/a.wav" give Chosen.
    return fileName.find(u'/') == std::u16string_view::npos ? RecordingFolder::Working : RecordingFolder::Chosen;
}

}  // namespace

// Made once and kept for the stream's life, so a format handed out by get_Format stays the one the
// next Open reads.
FileStream::FileStream() : format_(SpeechLib::MakeCom<AudioFormat>()) {}

bool FileStream::IsOpen() {
    std::lock_guard lock(mutex_);
    return file_.IsOpen();
}

// The temporary ComPtr holds a reference of its own, which Detach passes to the caller to release;
// format_ keeps the stream's.
SpeechLib::HRESULT FileStream::get_Format(SpeechLib::ISpeechAudioFormat** format) {
    if (!format) return FailNullPointer(u"audio format");
    *format = SpeechLib::ComPtr<AudioFormat>(format_).Detach();
    return SpeechLib::S_OK;
}

SpeechLib::HRESULT FileStream::Open(std::u16string_view fileName, int32_t fileMode, bool) {
    return Guarded([&] { return OpenForWriting(fileName, fileMode); });
}

SpeechLib::HRESULT FileStream::OpenForWriting(std::u16string_view fileName, int32_t fileMode) {
    if (fileMode != SpeechLib::SSFMCreateForWrite)
        return Fail(SpeechLib::E_INVALIDARG,
                    u"Only create-for-write is supported for speech files (file mode 3, SSFMCreateForWrite)");
    // Held from the open check until both names are set, so two calls of Open cannot both pass the
    // check, and WriteSpeech cannot see a new file with the old path.
    std::lock_guard lock(mutex_);
    if (file_.IsOpen())
        return Fail(SpeechLib::E_UNEXPECTED, u"The speech file \"" + fileName_ + u"\" is still open; close it first");
    std::string reason;
    if (!file_.Create(platform::WideToAnsi(fileName), format_->Format(), &reason))
        return Fail(SpeechLib::E_FAIL, RecordingFileMessage(FolderOf(fileName), fileName, reason));
    // Set only after Create succeeds; the failure message above therefore uses the fileName
    // argument, not this member.
    fileName_ = fileName;
    fullPath_ = RecordingFilePath(fileName);
    return SpeechLib::S_OK;
}

SpeechLib::HRESULT FileStream::Close() {
    return Guarded([&] {
        std::lock_guard lock(mutex_);
        std::string reason;
        if (!file_.Close(&reason))
            return Fail(SpeechLib::E_FAIL,
                        Described(platform::Tr("Recording", "Cannot save the recording file \"%1\": %2"),
                                  {fullPath_, SystemText(reason)}));
        return SpeechLib::S_OK;
    });
}

void FileStream::Abandon() {
    std::lock_guard lock(mutex_);
    // Left in the locale's 8-bit text, since Close widens the reason it gets from file_ with
    // SystemText.
    file_.Spoil(platform::Tr("Recording", "the speech for it could not be made"));
}

SpeechLib::HRESULT FileStream::WriteSpeech(const Samples& speech) {
    std::lock_guard lock(mutex_);
    if (!file_.IsOpen()) return Fail(SpeechLib::SPERR_STREAM_CLOSED, u"The speech file is not open");
    std::vector<int16_t> converted;
    std::string reason;
    // The target rate comes from the open file, not from format_, whose Type may have been changed
    // since Open. A failed Resample skips WriteMono, so reason still tells of the first failure.
    if (!Resample(speech.data, speech.rate, file_.Format().rate, &converted, &reason) ||
        !file_.WriteMono(converted, &reason))
        return Fail(SpeechLib::E_FAIL,
                    Described(platform::Tr("Recording", "Cannot write the recording file \"%1\": %2"),
                              {fullPath_, SystemText(reason)}));
    return SpeechLib::S_OK;
}

}  // namespace SpeechEngine
