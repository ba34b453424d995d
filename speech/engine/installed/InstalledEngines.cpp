// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engines this program is built with: the one place that names each
// engine. Another engine is added to the list here, after espeak-ng, whose
// voices stay first. Festival's engine is a module opened on first need
// (FestivalOnDemand): the program does not link its library.

#include "speech/engine/SpeechEngine.h"
#include "speech/engine/espeak/EspeakEngine.h"
#include "speech/engine/installed/FestivalOnDemand.h"

namespace SpeechEngine {

const std::vector<Engine*>& InstalledEngines() {
    static const std::vector<Engine*> engines{&EspeakEngine::Instance(), &FestivalOnDemand::Instance()};
    return engines;
}

}  // namespace SpeechEngine
