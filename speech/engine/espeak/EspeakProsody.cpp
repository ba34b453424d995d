// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/engine/espeak/EspeakProsody.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>

#include "speech/engine/Prosody.h"

namespace SpeechEngine {

int EspeakSpeedForRate(int rate) {
    // Ten steps triple the speed: rate 0 gives 175, 5 gives 303, and 10 gives 525, which the clamp
    // cuts to 450.
    const double speed = espeakRATE_NORMAL * std::pow(3.0, rate / 10.0);
    return std::clamp(static_cast<int>(std::lround(speed)), espeakRATE_MINIMUM, espeakRATE_MAXIMUM);
}

// A volume already within the limits passes through unscaled.
int EspeakVolumeFor(int volume) { return std::clamp(volume, kMinVolume, kMaxVolume); }

}  // namespace SpeechEngine
