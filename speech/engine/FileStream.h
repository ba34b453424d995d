// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A file the voice can speak into: Open starts a WAVE file in the stream's
// format, speech bound to the stream is resampled into it, Close finishes it
// and only then puts it under its name (see WaveFile). A write that failed
// (a full disk), or speech for it that failed, spoils the file: Close then
// removes it and fails, and whatever stood under the name stays as it was.
// Only creating for writing is supported; that is all this program needs.
// A stream that is open must be closed before it is opened again.
#pragma once

#include <mutex>
#include <string>

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/AudioFormat.h"
#include "speech/engine/Samples.h"
#include "speech/engine/WaveFile.h"

namespace SpeechEngine {

class FileStream : public SpeechLib::ComObject<SpeechLib::ISpeechFileStream> {
public:
    FileStream();

    bool IsOpen();
    // Speech from the synthesiser, at its own rate; fails with error info when
    // the stream is not open or the file cannot be written.
    SpeechLib::HRESULT WriteSpeech(const Samples& speech);
    // Speech meant for the open file failed before it got there, so the file
    // misses it: later speech still goes in, but Close drops the file as it
    // does after a failed write. Nothing when not open.
    void Abandon();

    SpeechLib::HRESULT get_Format(SpeechLib::ISpeechAudioFormat** format) override;
    SpeechLib::HRESULT Open(std::u16string_view fileName, int32_t fileMode, bool doEvents) override;
    SpeechLib::HRESULT Close() override;

private:
    SpeechLib::HRESULT OpenForWriting(std::u16string_view fileName, int32_t fileMode);

    std::mutex mutex_;
    SpeechLib::ComPtr<AudioFormat> format_;
    WaveFile file_;
    std::u16string fileName_;
    std::u16string fullPath_;  // for messages
};

}  // namespace SpeechEngine
