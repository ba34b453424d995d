// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ranges of the voice's Rate and Volume (Delivery in SpeechEngine.h),
// which every engine maps onto its own terms.
#pragma once

namespace SpeechEngine {

constexpr int kMinRate = -10;
constexpr int kMaxRate = 10;
constexpr int kMinVolume = 0;
constexpr int kMaxVolume = 100;

}  // namespace SpeechEngine
