// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/WordDone.h"

namespace app {

// Packs a finished word's record into a process message and unpacks it again. The two functions
// meet only through the field names and the kind of each value, so a change to one side needs the
// same change on the other. Reading accepts both message kinds but does not keep which one came,
// so a caller that cares must ask the message. The worker serial does not travel: it is still 0 in
// a record just read.
ProcessMessage WordDoneMessage(const WordDone& done, bool retiring) {
    ProcessMessage message(retiring ? ProcessMessage::Kind::Retiring : ProcessMessage::Kind::Done);
    message.PutWhole("number", done.number)
        .PutNumber("seconds", done.seconds)
        .PutWhole("rate", done.rate)
        .PutLevel("lufs", done.levels.lufs)
        .PutLevel("peak", done.levels.peakDbfs)
        .PutWhole("highest", done.levels.highest)
        .PutWhole("lowest", done.levels.lowest)
        .PutLevel("final_lufs", done.finalLevels.lufs)
        .PutLevel("final_peak", done.finalLevels.peakDbfs)
        .PutText("ipa", done.ipa);
    // Left out when empty, so that a missing field means an unmeasured set; the reader therefore
    // ignores that result.
    if (!done.measures.empty()) message.PutText("measures", done.measures);
    return message;
}

std::optional<WordDone> ReadWordDone(const ProcessMessage& message) {
    const ProcessMessage::Kind kind = message.GetKind();
    if (kind != ProcessMessage::Kind::Done && kind != ProcessMessage::Kind::Retiring) return std::nullopt;
    WordDone done;
    // The chain stops at the first field that fails, leaving later ones at their defaults; the
    // half-filled record is then dropped.
    const bool whole = message.Whole("number", &done.number) && message.Number("seconds", &done.seconds) &&
                       message.Whole("rate", &done.rate) && message.Level("lufs", &done.levels.lufs) &&
                       message.Level("peak", &done.levels.peakDbfs) &&
                       message.Whole("highest", &done.levels.highest) &&
                       message.Whole("lowest", &done.levels.lowest) &&
                       message.Level("final_lufs", &done.finalLevels.lufs) &&
                       message.Level("final_peak", &done.finalLevels.peakDbfs) && message.Text("ipa", &done.ipa);
    if (!whole) return std::nullopt;
    (void)message.Text("measures", &done.measures);  // absent: the set is not measured
    return done;
}

}  // namespace app
