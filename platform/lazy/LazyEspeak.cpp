// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// espeak-ng, opened on the first call into it (LazyLibrary.h).
#include "platform/lazy/LazyEspeak.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include "platform/lazy/LazyLibrary.h"

namespace {
// Every function forwarded below.
constexpr const char* kFunctions[] = {
    "espeak_Initialize", "espeak_SetSynthCallback", "espeak_TextToPhonemes", "espeak_ListVoices", "espeak_Info",
    "espeak_ng_ClearErrorContext", "espeak_ng_GetStatusCodeMessage", "espeak_ng_InitializePath",
    "espeak_ng_Initialize", "espeak_ng_InitializeOutput", "espeak_ng_GetSampleRate", "espeak_ng_SetParameter",
    "espeak_ng_SetVoiceByName", "espeak_ng_Synthesize", "espeak_ng_Terminate"};
// Constant-initialized, so a forwarder called from another file's static initializer already finds
// it usable. The span inside refers to kFunctions, which must outlive it. A name listed here that
// the installed library lacks makes every forwarder fail, while a forwarder left out of the list
// is looked up only on its own first call.
constinit platform::lazy::LazyLibrary library(platform::lazy::kEspeakFile, kFunctions);
}

namespace platform::lazy {

// Goes through Function, not Real: the address is wanted, not a call, and each use repeats the
// lookup in the library's own handle. `&espeak_ng_Synthesize` here would give the forwarder below.
const void* EspeakOwnFunction() { return library.Function("espeak_ng_Synthesize"); }

}  // namespace platform::lazy

extern "C" {

int espeak_Initialize(espeak_AUDIO_OUTPUT output, int buflength, const char* path, int options) {
    // The template argument supplies the signature and a cache of its own, the string the symbol
    // looked up. Nothing checks that the two agree: a wrong but listed name would call another
    // function through this signature.
    return library.Real<&espeak_Initialize>("espeak_Initialize")(output, buflength, path, options);
}

void espeak_SetSynthCallback(t_espeak_callback* SynthCallback) {
    // Only the pointer passes through the forwarder; espeak-ng calls the program's function
    // directly afterwards.
    library.Real<&espeak_SetSynthCallback>("espeak_SetSynthCallback")(SynthCallback);
}

const char* espeak_TextToPhonemes(const void** textptr, int textmode, int phonememode) {
    return library.Real<&espeak_TextToPhonemes>("espeak_TextToPhonemes")(textptr, textmode, phonememode);
}

const espeak_VOICE** espeak_ListVoices(espeak_VOICE* voice_spec) {
    return library.Real<&espeak_ListVoices>("espeak_ListVoices")(voice_spec);
}

const char* espeak_Info(const char** path_data) { return library.Real<&espeak_Info>("espeak_Info")(path_data); }

void espeak_ng_ClearErrorContext(espeak_ng_ERROR_CONTEXT* context) {
    library.Real<&espeak_ng_ClearErrorContext>("espeak_ng_ClearErrorContext")(context);
}

void espeak_ng_GetStatusCodeMessage(espeak_ng_STATUS status, char* buffer, size_t length) {
    library.Real<&espeak_ng_GetStatusCodeMessage>("espeak_ng_GetStatusCodeMessage")(status, buffer, length);
}

void espeak_ng_InitializePath(const char* path) {
    library.Real<&espeak_ng_InitializePath>("espeak_ng_InitializePath")(path);
}

// A library that cannot be opened raises platform::Exception here; the returned status comes from
// espeak-ng itself.
espeak_ng_STATUS espeak_ng_Initialize(espeak_ng_ERROR_CONTEXT* context) {
    return library.Real<&espeak_ng_Initialize>("espeak_ng_Initialize")(context);
}

espeak_ng_STATUS espeak_ng_InitializeOutput(espeak_ng_OUTPUT_MODE output_mode, int buffer_length, const char* device) {
    return library.Real<&espeak_ng_InitializeOutput>("espeak_ng_InitializeOutput")(output_mode, buffer_length, device);
}

int espeak_ng_GetSampleRate(void) { return library.Real<&espeak_ng_GetSampleRate>("espeak_ng_GetSampleRate")(); }

espeak_ng_STATUS espeak_ng_SetParameter(espeak_PARAMETER parameter, int value, int relative) {
    return library.Real<&espeak_ng_SetParameter>("espeak_ng_SetParameter")(parameter, value, relative);
}

espeak_ng_STATUS espeak_ng_SetVoiceByName(const char* name) {
    return library.Real<&espeak_ng_SetVoiceByName>("espeak_ng_SetVoiceByName")(name);
}

espeak_ng_STATUS espeak_ng_Synthesize(const void* text, size_t size, unsigned int position,
                                      espeak_POSITION_TYPE position_type, unsigned int end_position,
                                      unsigned int flags, unsigned int* unique_identifier, void* user_data) {
    return library.Real<&espeak_ng_Synthesize>("espeak_ng_Synthesize")(text, size, position, position_type, end_position,
                                                                      flags, unique_identifier, user_data);
}

// Ends espeak-ng's own state but leaves the library open, with its handle and the found addresses
// kept, so a later espeak_ng_Initialize runs in the same mapping.
espeak_ng_STATUS espeak_ng_Terminate(void) { return library.Real<&espeak_ng_Terminate>("espeak_ng_Terminate")(); }

}  // extern "C"
