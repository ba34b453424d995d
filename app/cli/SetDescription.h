// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recorded set's description, set.json: what made the set, enough to make
// it again.
#pragma once

#include <cstdint>
#include <string>

#include "app/cli/CommandLineRequest.h"
#include "app/cli/VoiceSetUp.h"
#include "words/WordSet.h"

namespace app {

// UTF-8 JSON: the program and synthesiser, the arguments, the seed, the
// syllable list, the voice, the settings and filters, the words asked for
// and recorded (`listed`), the date. `rate` is the files' sample rate.
std::string SetDescription(const CommandLineRequest& request, const SetOrigin& origin, const words::WordSet& set,
                           const VoiceFacts& voice, int rate, int64_t listed);

// The same with the synthesiser's name and version given: a set's keeper
// asks no engine of its own (its workers are forked from it).
std::string SetDescriptionWith(const CommandLineRequest& request, const SetOrigin& origin, const words::WordSet& set,
                               const VoiceFacts& voice, int rate, int64_t listed, const std::string& synthesizer);

}  // namespace app
