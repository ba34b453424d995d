// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where each phone of a word starts, from espeak-ng's phoneme events, for
// its TextGrid. The events are not all phones, nor all at the start of
// theirs:
//   - a soft consonant is often two events, the consonant and a separate
//     palatalization phoneme named "ʲ" (espeak-ng's `;`, synthesised as a
//     short glide). A name that is only a modifier letter (ʲ, ʷ, ˠ, ʰ, ː
//     and the like) is no phone of its own: it joins the phone before it
//     (ɡ + ʲ → ɡʲ). Its glide is the release into a vowel that follows, and
//     sounds as that vowel's onset, so the vowel starts at its event; with
//     no vowel after it (or after a vowel's own length mark) it stays with
//     its phone.
//   - espeak-ng reports a vowel that follows a nasal or a liquid only after
//     the vowel's first part (its formant transition) has been spoken
//     (synthesize.c: "For vowels following a liquid or nasal, do the
//     phoneme event after the vowel-start"), 10 to 50 ms late. Such a
//     vowel starts where its sound rises, found in the samples between the
//     middle of the consonant's span and the vowel's event: the earliest
//     moment from which the level (of the 20 ms round each moment) up to the
//     event stays within 6 dB of the vowel's own level at its event. The
//     consonant keeps at least the first half of its span.
// Every other event is where its phone starts. The same samples give the
// same starts.
#pragma once

#include <cstdint>
#include <vector>

#include "speech/engine/SpeechEngine.h"

namespace SpeechEngine {

// `events` (in order, names in IPA) made into one start per phone, names
// joined as above, at the sample rate `rate` of `samples`, the speech they
// were reported for. A pause (an empty name) stays where it is.
std::vector<PhonemeStart> PhonesWhereTheySound(const std::vector<PhonemeStart>& events,
                                               const std::vector<int16_t>& samples, int rate);

}  // namespace SpeechEngine
