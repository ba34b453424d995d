// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/FileRecording.h"

#include "words/SpokenText.h"

namespace speech {

using SpeechLib::ComPtr;
using SpeechLib::OleCheck;

FileRecording::Stream::Stream(std::unique_ptr<SpeechLib::TSpFileStream>& slot) : slot_(slot) {
    // Assigning here destroys any stream the caller's slot still held; the slot is only
    // referenced, so it must outlive this object.
    slot_ = std::make_unique<SpeechLib::TSpFileStream>();
}

FileRecording::Stream::~Stream() {
    // Still set only when `CloseAndDestroy` was never reached; an exception leaving a destructor
    // would end the program, hence the catch-all.
    if (opened_) {
        try {
            slot_->Close();
        } catch (...) {
        }
    }
    slot_.reset();
}

void FileRecording::Stream::CloseAndDestroy() {
    if (opened_) {
        // Cleared before the call, so that when `Close` throws, the destructor only empties the
        // slot and does not close a second time.
        opened_ = false;
        slot_->Close();
    }
    slot_.reset();
}

FileRecording::FileRecording(std::unique_ptr<SpeechLib::TSpFileStream>& slot, const std::string& fileName,
                             int32_t format)
    : stream_(slot) {
    ComPtr<SpeechLib::ISpeechAudioFormat> audioFormat = stream_->Format();
    OleCheck(audioFormat->put_Type(format));
    stream_->Open(platform::AnsiToWide(fileName), SpeechLib::SSFMCreateForWrite, false);
    // Marked only after `Open` returns: if it throws, the destructor destroys the stream without
    // closing it.
    stream_.MarkOpened();
}

FileRecording::~FileRecording() = default;

void FileRecording::BindVoice(SpeechLib::TSpVoice& voice) {
    ComPtr<SpeechLib::ISpeechBaseStream> output(stream_->DefaultInterface());
    voice.SetAudioOutputStream(output.Get());
    bound_ = true;
}

void FileRecording::Record(SpeechLib::TSpVoice& voice, const RecordingSettings& settings,
                           const platform::AnsiString& word, const words::WordSource& source) {
    voice.SetSynchronousSpeakTimeout(settings.speakTimeoutMs);
    if (settings.rateAndVolume) {
        voice.SetRate(settings.rateAndVolume->rate);
        voice.SetVolume(settings.rateAndVolume->volume);
    }
    // Without a bound voice nothing is spoken, yet the wait and the close below still run.
    if (bound_) {
        // Converted whole, then refused by the voice when too long: the
        // callers' words are never large (see app/StartPass.cpp).
        const std::u16string text = platform::AnsiToWide(word);
        const SpeechLib::HRESULT hr = voice.DefaultInterface()->Speak(text, SpeechLib::SVSFDefault, nullptr);
        // Length alone refuses nothing: a long text the voice accepts is recorded, and a short one
        // that fails goes to `OleCheck`. This branch bypasses `OleCheck`, so it drops the
        // description itself, or a later failure on this thread could report it.
        if (SpeechLib::Failed(hr) && text.size() > words::kMaxSpokenLength) {
            SpeechLib::ClearErrorInfo();
            words::ThrowTooLongToSpeak(word, source);
        }
        OleCheck(hr);
    }
    voice.WaitUntilDone(settings.waitMs);
    stream_.CloseAndDestroy();
}

void FileRecording::Close() { stream_.CloseAndDestroy(); }

}  // namespace speech
