// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/RecordingPass.h"

#include "words/SpokenText.h"

namespace speech {

using SpeechLib::ComPtr;
using SpeechLib::OleCheck;

std::optional<RatePreset> PresetForVoiceIndex(int index) {
    switch (index) {
        case 0: return RatePreset{-4, 100};
        case 1: return RatePreset{-2, 100};
        case 2: return RatePreset{8, 100};
        default: return std::nullopt;
    }
}

std::string RecordingFileName(int32_t counter) { return "test" + std::to_string(counter) + ".wav"; }

namespace {

// Owns the pass's stream from creation to the end of the pass: a normal end
// closes it and lets a failed close be reported; any other way out closes it
// quietly, since an error is already on its way to the user.
class PassStream {
public:
    explicit PassStream(std::unique_ptr<SpeechLib::TSpFileStream>& slot) : slot_(slot) {
        slot_ = std::make_unique<SpeechLib::TSpFileStream>();
    }
    ~PassStream() {
        if (opened_) {
            try {
                slot_->Close();
            } catch (...) {
            }
        }
        slot_.reset();
    }
    PassStream(const PassStream&) = delete;
    PassStream& operator=(const PassStream&) = delete;

    SpeechLib::TSpFileStream& operator*() const { return *slot_; }
    SpeechLib::TSpFileStream* operator->() const { return slot_.get(); }
    void MarkOpened() { opened_ = true; }
    void CloseAndDestroy() {
        if (opened_) {
            opened_ = false;
            slot_->Close();
        }
        slot_.reset();
    }

private:
    std::unique_ptr<SpeechLib::TSpFileStream>& slot_;
    bool opened_ = false;
};

// Speaks the pass's word into the file the voice is bound to. The voice is
// given the word whatever its length, since a voice that refuses speech for
// its file also drops the file, which would miss its word, and an older
// recording of that number stays as it was. A word refused as too long is
// then reported as "Сказать" reports it, by where it came from. The text
// converted here is never large: the text box holds 32767 characters at
// most, and a hidden word was spoken, so checked, before the file opened.
void SpeakIntoFile(SpeechLib::TSpVoice& voice, const platform::AnsiString& word, const words::WordSource& source) {
    const std::u16string text = platform::AnsiToWide(word);
    const SpeechLib::HRESULT hr = voice.DefaultInterface()->Speak(text, SpeechLib::SVSFDefault, nullptr);
    if (SpeechLib::Failed(hr) && text.size() > words::kMaxSpokenLength) {
        SpeechLib::ClearErrorInfo();
        words::ThrowTooLongToSpeak(word, source);
    }
    OleCheck(hr);
}

}  // namespace

void RunRecordingPass(SpeechLib::TSpVoice& voice, RecordingState state, const RecordingChoices& choices,
                      const std::function<void()>& emptyRussianText) {
    PassStream stream(state.stream);

    ComPtr<SpeechLib::ISpeechAudioFormat> format = stream->Format();
    OleCheck(format->put_Type(SpeechLib::SAFT12kHz16BitMono));

    stream->Open(platform::AnsiToWide(RecordingFileName(state.counter)), SpeechLib::SSFMCreateForWrite, false);
    stream.MarkOpened();
    ++state.counter;

    if (choices.outputToFile) {
        ComPtr<SpeechLib::ISpeechBaseStream> output(stream->DefaultInterface());
        voice.SetAudioOutputStream(output.Get());
    }

    if (choices.hideWord)
        emptyRussianText();
    else {
        state.currentWord = choices.russianText;
        state.currentWordSource = words::WordSource::RussianTextBox();
    }

    if (state.currentWord.empty()) {
        stream.CloseAndDestroy();
        return;
    }

    voice.SetSynchronousSpeakTimeout(1000);
    state.stopRequested = false;
    if (auto preset = PresetForVoiceIndex(choices.selectedVoiceIndex)) {
        voice.SetRate(preset->rate);
        voice.SetVolume(preset->volume);
    }
    // The word was heard before the file opened; a user who chose the file
    // wants it in there too, at the rate and volume just set.
    if (choices.outputToFile) SpeakIntoFile(voice, state.currentWord, state.currentWordSource);
    voice.WaitUntilDone(3000);
    stream.CloseAndDestroy();
}

}  // namespace speech
