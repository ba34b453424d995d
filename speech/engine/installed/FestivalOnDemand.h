// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Festival in the engines' list, its module opened on first need. Listing
// its voices reads their folders (FestivalVoiceInfos) in this process; what
// needs Festival's library (a word, its version, its figures) opens the
// module (speech/engine/festival/FestivalModule.h, ModulePath) and
// hands on to the engine in it. A window or a set that never uses a Festival
// voice never maps Festival's libraries.
//
// A module that is missing or cannot be opened makes each Festival voice
// fail with a reason naming Festival's voices and the package to reinstall,
// like a voice whose files are missing; espeak-ng's voices go on working. It
// is tried again on the next word, so reinstalling needs no restart.
//
// Its voices' folders are read ahead, on a thread WarmUp starts as the
// program starts, for the first Voices call: some 0.6 ms of file reading the
// window's start-up would otherwise wait for. Festival's library is never
// opened ahead, so a window that never speaks with Festival pays nothing
// more for it; and Festival keeps nothing from one word to the next
// (FestivalEngine.h), so a set spoken afresh has nothing to hand on to the
// module: the face's defaults serve for that.
#pragma once

#include <future>
#include <mutex>
#include <string>

#include "speech/engine/SpeechEngine.h"

namespace SpeechEngine {

class FestivalOnDemand final : public Engine {
public:
    static FestivalOnDemand& Instance();

    void WarmUp() override;
    std::string_view Name() const override;
    std::string Version() const override;
    bool TakesRussianPhonemes(const VoiceInfo& voice) const override;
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

    // The module's file: beside the running program's file when it is
    // there (the build tree), else where the package installs it.
    static std::string ModulePath();

private:
    FestivalOnDemand() = default;
    // The module's engine, opened now if it is not yet; null with
    // `*failure` (when given) saying why for the user when it cannot be.
    Engine* Opened(std::string* failure = nullptr) const;
    // The engine only if it is open already: asks nothing that would open it.
    Engine* AlreadyOpen() const;

    // The voices read ahead for the first Voices call; invalid once taken,
    // or when no thread could be had.
    std::future<std::vector<VoiceInfo>> TakeListedAhead();

    mutable std::mutex mutex_;
    mutable Engine* engine_ = nullptr;
    std::future<std::vector<VoiceInfo>> listedAhead_;
};

}  // namespace SpeechEngine
