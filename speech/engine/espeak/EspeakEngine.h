// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// espeak-ng behind the engine's face: the in-process synthesiser (Espeak),
// its voices, its rate and volume (EspeakProsody) and its messages.
#pragma once

#include "speech/engine/SpeechEngine.h"

namespace SpeechEngine {

class EspeakEngine final : public Engine {
public:
    // espeak-ng keeps its state per process: one engine object a process.
    static EspeakEngine& Instance();

    std::string_view Name() const override;
    std::string Version() const override;
    bool TakesRussianPhonemes(const VoiceInfo& voice) const override;
    int SampleRate() const override;
    int64_t WorkerPeakBytes() const override;
    void WarmUp() override;
    Status Voices(std::vector<VoiceInfo>* voices, std::string* reason) override;
    Status Variants(std::vector<VoiceVariant>* variants, std::string* reason) override;
    Status Synthesize(std::u16string_view text, const VoiceInfo& voice, const Delivery& delivery, Samples* out,
                      std::string* reason) override;
    Status SynthesizeWord(std::u16string_view word, const VoiceInfo& voice, const Delivery& delivery,
                          WordSpeech* out, std::string* reason) override;
    void SpeakEachWordAfresh(bool afresh) override;
    bool EachWordStillAfresh() override;
    double SynthesisCpuSeconds() override;
    std::u16string DataMessage(std::string_view reason) override;
    std::u16string NoVoicesMessage() const override;
    std::string_view DataPackage() const override;

private:
    EspeakEngine() = default;
};

}  // namespace SpeechEngine
