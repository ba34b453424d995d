// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real engine behind the speech objects. The program calls this once at
// start-up; from then on SpVoice and SpFileStream objects are made by it.
// It also starts reading the installed voices on a thread of their own (see
// Espeak::WarmUp), so call it as early as the program can.
#pragma once

void RegisterSpeechEngine();

// Recording files are flushed to the disk one by one as they are put in
// place, unless this is turned off by a program that records many files in a
// row and syncs them once at the end (the command line's sets).
void SyncEachRecordingFile(bool sync);
