// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/AudioFormat.h"

#include <string>

#include "speech/engine/EngineError.h"
#include "speech/engine/TextCodec.h"

namespace SpeechEngine {

// Reads and changes the format code that Format() turns into a WaveFormat; a refused code leaves
// the earlier one in place.
SpeechLib::HRESULT AudioFormat::get_Type(int32_t* type) {
    if (!type) return FailNullPointer(u"format type");
    *type = type_;
    return SpeechLib::S_OK;
}

SpeechLib::HRESULT AudioFormat::put_Type(int32_t type) {
    // Format() dereferences this lookup's result unchecked, so a code without a WaveFormat has to
    // be refused before it reaches type_.
    if (!WaveFormatForCode(type)) {
        const std::string text = "Audio format " + std::to_string(type) +
                                 " is not supported; use a PCM format from 4 (8 kHz 8-bit mono) to 39 (48 kHz "
                                 "16-bit stereo)";
        return Fail(SpeechLib::E_INVALIDARG, Utf8ToUtf16(text));
    }
    type_ = type;
    return SpeechLib::S_OK;
}

}  // namespace SpeechEngine
