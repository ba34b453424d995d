// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the folder Festival's library reads its data from, for the build:
// the program lists Festival's voices from there without the library, which
// only the Festival engine's module links.
#include <festival/festival.h>

#include <cstdio>

int main() { std::fputs(festival_datadir, stdout); }
