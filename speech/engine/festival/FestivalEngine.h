// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Festival behind the engine's face: its installed voices (FestivalVoices),
// spoken in-process by its library (Festival), a word's phones from its own
// Segment relation and their IPA from a table (FestivalPhones).
//
// Rate and volume mean what they mean for espeak-ng: a rate r speeds speech
// by 3^(r/10) (Festival's Duration_Stretch 3^(-r/10)), a volume v scales the
// samples by v/100. Festival's unit-selection voices (msu_ru_nsh_clunits)
// keep the durations of their recordings whatever Duration_Stretch says, so
// the rate changes only its diphone voices.
//
// Where the face's defaults serve, it keeps them: Festival speaks a word the
// same whatever it spoke before (its synthesis draws on no state a word
// leaves behind), so there is nothing to put back for a word spoken afresh;
// its phones are not espeak-ng's names; nothing is read ahead.
#pragma once

#include "speech/engine/SpeechEngine.h"

namespace SpeechEngine {

class FestivalEngine final : public Engine {
public:
    // Festival keeps its state per process: one engine object a process.
    static FestivalEngine& Instance();

    std::string_view Name() const override;
    std::string Version() const override;
    bool TakesStressedVowel(const VoiceInfo& voice) const override;
    bool ReadsLatinAlone(const VoiceInfo& voice) const override;
    bool LoadsBeforeSpeaking(const VoiceInfo& voice) override;
    int SampleRate() const override;
    int64_t WorkerPeakBytes() const override;
    Status Voices(std::vector<VoiceInfo>* voices, std::string* reason) override;
    Status Synthesize(std::u16string_view text, const VoiceInfo& voice, const Delivery& delivery, Samples* out,
                      std::string* reason) override;
    Status SynthesizeWord(std::u16string_view word, const VoiceInfo& voice, const Delivery& delivery,
                          WordSpeech* out, std::string* reason) override;
    double SynthesisCpuSeconds() override;
    std::u16string DataMessage(std::string_view reason) override;
    std::u16string NoVoicesMessage() const override;
    std::string_view DataPackage() const override;

private:
    FestivalEngine() = default;
    std::string package_ = "festival";  // of the voice that failed last
};

}  // namespace SpeechEngine
