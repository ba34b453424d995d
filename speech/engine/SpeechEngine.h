// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real engine behind the speech objects. The program calls this once at
// start-up; from then on SpVoice and SpFileStream objects are made by it.
// It also starts reading the installed voices on a thread of their own (see
// Espeak::WarmUp), so call it as early as the program can.
#pragma once

#include <string>

void RegisterSpeechEngine();

// Recording files are flushed to the disk one by one as they are put in
// place, unless this is turned off by a program that records many files in a
// row and syncs them once at the end (the command line's sets).
void SyncEachRecordingFile(bool sync);
// Recording files written straight under the names given, which are already
// hidden part names their caller puts in place (WaveFile::SetWriteUnderTheName).
void WriteRecordingFilesUnderTheirNames(bool direct);

// For a set of words recorded into files (the command line's workers): every
// word is spoken from the same synthesiser state, so its samples depend on the
// word, the voice and its settings alone, never on the words spoken before it
// in the process (Espeak::SpeakEachUtteranceAfresh), and voices made from
// then on do not connect to the sound server ahead of their first word on the
// speakers. Call it before the first voice is made.
void SpeakEachWordAfresh();
// For a process that plays no sound (listing the voices, looking one up, a
// set's worker): nothing in it reaches the sound server, so it runs for a
// user with no home folder (`nobody`), where the server's client would make
// its settings folder or fail to. Voices made from then on do not connect
// ahead of a first word, and espeak-ng's start, which in 1.51 opens a
// playback stream through libpcaudio even for speech into memory, finds no
// server at once. Call it before the engine is registered, while the
// process has one thread.
void PlayNoSoundInThisProcess();
// False once a word spoken afresh left the synthesiser in a state that cannot
// be put back (Espeak::StillAfresh): the process records no further words,
// and a new one takes over.
bool WordsStillAfresh();

// The CPU time this process has spent in espeak-ng's synthesis, in seconds
// (Espeak::SynthesisCpuSeconds).
double SynthesisCpuSeconds();

// The synthesiser and its version, as a set's description names them
// ("espeak-ng 1.51"). Starts nothing, so any process may ask.
std::string SynthesizerVersion();
