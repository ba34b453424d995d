// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/RecordCommand.h"

#include <signal.h>

#include "app/cli/SetKeeper.h"

namespace app {

int RecordCommand(const CommandLineRequest& request, words::WordSet& set, const SetOrigin& origin,
                  LookedUpVoice& voice, const words::WordMeasures* measures) {
    // The voice first: a voice that is not there is a bad value, found
    // before the folder is touched.
    const VoiceFacts& facts = voice.Facts();
    // A worker may end (it retires) while a number is on its way to it: the
    // write then fails with EPIPE, and the number goes to another worker,
    // rather than the signal ending the keeper.
    ::signal(SIGPIPE, SIG_IGN);
    SetKeeper keeper(request, set, origin, facts, measures);
    return keeper.Run();
}

}  // namespace app
