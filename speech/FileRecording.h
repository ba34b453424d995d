// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One word recorded into a file through the voice: the file stream made and
// opened, the voice bound to it when asked, the voice's timeout, rate and
// volume set, the word spoken into the file, the wait, the close. This is
// the one place that opens a file stream and speaks into it ("Start", in
// app/StartPass); a set on the command line needs what the speech objects do
// not carry and writes through the engine's WaveFile instead (app/cli/ReadyRecording).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/AnsiText.h"
#include "speech/SpeechLib_TLB.h"
#include "words/WordSource.h"

namespace speech {

struct RateAndVolume {
    int32_t rate;
    int32_t volume;
};

// What the voice is given for the word, in this order: the timeout, the rate
// and volume (left as they are when none), and, after the word, how long to
// wait for it.
struct RecordingSettings {
    int32_t speakTimeoutMs = 0;
    std::optional<RateAndVolume> rateAndVolume;
    int32_t waitMs = 0;
};

// Owns one recording's file stream, in the slot given, from its making to
// its close; the slot is empty again afterwards. The steps come in this
// order: the constructor opens the file, BindVoice binds the voice to it (or
// is left out), then Record or Close ends it. Any other way out (an error on
// the way) closes an open file quietly and destroys the stream, since an
// error is already on its way to the user; Record and Close raise a failed
// close.
class FileRecording {
public:
    // Makes the stream in `slot`, gives it the format (SAFT...) and opens
    // `fileName` for writing. A file that cannot be opened raises, the
    // stream destroyed.
    FileRecording(std::unique_ptr<SpeechLib::TSpFileStream>& slot, const std::string& fileName, int32_t format);
    ~FileRecording();
    FileRecording(const FileRecording&) = delete;
    FileRecording& operator=(const FileRecording&) = delete;

    // The voice speaks into the file from now on. Nothing binds it back: once
    // the file is closed, this engine speaks on the device again.
    void BindVoice(SpeechLib::TSpVoice& voice);

    // Gives the voice the settings, speaks `word` into the file when the
    // voice was bound to it, waits for the voice and closes the file. The
    // voice is given the word whatever its length, since a voice that refuses
    // speech for its file also drops the file, which would miss its word, and
    // an older recording of that name stays as it was; a word refused as too
    // long is then reported as "Сказать" reports it, by where it came from.
    void Record(SpeechLib::TSpVoice& voice, const RecordingSettings& settings, const platform::AnsiString& word,
                const words::WordSource& source);

    // Closes the file with nothing recorded into it.
    void Close();

private:
    // The stream in its slot: made on construction, closed quietly when
    // still open and destroyed on destruction. A member, so that it cleans
    // up after a constructor that raises too.
    class Stream {
    public:
        explicit Stream(std::unique_ptr<SpeechLib::TSpFileStream>& slot);
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;

        SpeechLib::TSpFileStream* operator->() const { return slot_.get(); }
        void MarkOpened() { opened_ = true; }
        // Closes an open stream, raising a failed close, and destroys it.
        void CloseAndDestroy();

    private:
        std::unique_ptr<SpeechLib::TSpFileStream>& slot_;
        bool opened_ = false;
    };

    Stream stream_;
    bool bound_ = false;
};

}  // namespace speech
