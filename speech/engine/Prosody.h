// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The voice's Rate and Volume in espeak-ng's terms.
#pragma once

#include "speech/SpeechLib_TLB.h"

namespace SpeechEngine {

// The ranges are the speech objects' (one home for every engine and for the
// command line's options).
using SpeechLib::kMaxRate;
using SpeechLib::kMaxVolume;
using SpeechLib::kMinRate;
using SpeechLib::kMinVolume;

// Rate 0 is espeak-ng's normal 175 words a minute; every ten steps triple or
// third the speed, as the speech objects' rate does, within what espeak-ng
// accepts (80..450).
int EspeakSpeedForRate(int rate);

// Volume 100 is espeak-ng's normal loudness, 0 is silence.
int EspeakVolumeFor(int volume);

}  // namespace SpeechEngine
