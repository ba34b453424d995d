// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// espeak-ng's own phoneme events for a word, with nothing of ours between:
// started as its documentation says (espeak_Initialize with phoneme events
// and IPA names), the voice and speed set, the word said, and each phoneme
// event printed as "<sample>\t<name>", one a line, then "samples\t<count>".
// The tests compare what the program's files say about a word with this.
// Each word given is said on its own, its events followed by its own
// "samples" line; text in [[ ]] is taken as phonemes, as the espeak-ng
// program takes it.
//
//   espeak_phoneme_events VOICE WORDS_PER_MINUTE WORD...
#include <espeak-ng/speak_lib.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long samples = 0;

int OnSynth(short*, int count, espeak_EVENT* events) {
    if (count > 0) samples += count;
    for (; events && events->type != espeakEVENT_LIST_TERMINATED; ++events)
        if (events->type == espeakEVENT_PHONEME)
            std::printf("%d\t%.*s\n", events->sample, static_cast<int>(strnlen(events->id.string, 8)),
                        events->id.string);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: espeak_phoneme_events VOICE WORDS_PER_MINUTE WORD...\n");
        return 2;
    }
    std::setlocale(LC_ALL, "");
    if (espeak_Initialize(
            AUDIO_OUTPUT_SYNCHRONOUS, 50, nullptr,
            espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_PHONEME_IPA | espeakINITIALIZE_DONT_EXIT) <= 0)
        return 1;
    espeak_SetSynthCallback(&OnSynth);
    if (espeak_SetVoiceByName(argv[1]) != EE_OK) return 1;
    espeak_SetParameter(espeakRATE, std::atoi(argv[2]), 0);
    for (int at = 3; at < argc; ++at) {
        const char* word = argv[at];
        samples = 0;
        if (espeak_Synth(word, std::strlen(word) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakPHONEMES, nullptr,
                         nullptr) != EE_OK)
            return 1;
        std::printf("samples\t%ld\n", samples);
    }
    return 0;
}
