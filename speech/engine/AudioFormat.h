// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The format of a file stream. The stream and whoever asked for its Format
// share this object, so setting Type here is setting it on the stream; it
// takes effect at the stream's next Open.
#pragma once

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/WaveFormat.h"

namespace SpeechEngine {

class AudioFormat : public SpeechLib::ComObject<SpeechLib::ISpeechAudioFormat> {
public:
    // New streams write 22 kHz 16-bit mono, espeak-ng's own rate.
    static constexpr int32_t kDefaultType = 22;

    WaveFormat Format() const { return *WaveFormatForCode(type_); }

    SpeechLib::HRESULT get_Type(int32_t* type) override;
    SpeechLib::HRESULT put_Type(int32_t type) override;

private:
    int32_t type_ = kDefaultType;
};

}  // namespace SpeechEngine
