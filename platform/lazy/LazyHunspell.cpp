// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Hunspell, opened on the first spelling dictionary loaded (LazyLibrary.h).
// Only its C functions are forwarded: a class's members cannot be.
#include <hunspell.h>

#include "platform/lazy/LazyLibrary.h"

namespace {
// Every function forwarded below.
constexpr const char* kFunctions[] = {
    "Hunspell_create", "Hunspell_destroy", "Hunspell_spell", "Hunspell_get_dic_encoding"};
constinit platform::lazy::LazyLibrary library(platform::lazy::kHunspellFile, kFunctions);
}

extern "C" {

Hunhandle* Hunspell_create(const char* affpath, const char* dpath) {
    return library.Real<&Hunspell_create>("Hunspell_create")(affpath, dpath);
}

void Hunspell_destroy(Hunhandle* pHunspell) { library.Real<&Hunspell_destroy>("Hunspell_destroy")(pHunspell); }

int Hunspell_spell(Hunhandle* pHunspell, const char* word) {
    return library.Real<&Hunspell_spell>("Hunspell_spell")(pHunspell, word);
}

char* Hunspell_get_dic_encoding(Hunhandle* pHunspell) {
    return library.Real<&Hunspell_get_dic_encoding>("Hunspell_get_dic_encoding")(pHunspell);
}

}  // extern "C"
