// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ranges of the voice's Rate and Volume (Delivery in SpeechEngine.h),
// which every engine maps onto its own terms.
#pragma once

#include "speech/SpeechLib_TLB.h"

namespace SpeechEngine {

// The ranges are the speech objects' (one home for every engine and for the
// command line's options).
using SpeechLib::kMaxRate;
using SpeechLib::kMaxVolume;
using SpeechLib::kMinRate;
using SpeechLib::kMinVolume;

}  // namespace SpeechEngine
