// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the engine fails: it leaves a readable description for the caller and
// returns the failing status, in one step so no path forgets the text.
#pragma once

#include <exception>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>

#include "platform/Translations.h"
#include "speech/ComBase.h"

namespace SpeechEngine {

using SpeechLib::HRESULT;

SpeechLib::HRESULT Fail(SpeechLib::HRESULT hr, std::u16string description);

// For out-parameters the caller did not supply.
SpeechLib::HRESULT FailNullPointer(std::u16string_view what);

// Text from the C library (strerror and whatever repeats it) is in the
// locale's narrow encoding, so it is read as the program's 8-bit text is
// (platform::AnsiToWide).
std::u16string SystemText(std::string_view narrow);

// A text of ours as a description: `translated` is platform::Tr's (the
// locale's 8-bit text), with its %1 … %9 filled in from `values`.
std::u16string Described(std::string_view translated, std::initializer_list<std::u16string_view> values = {});

// Runs an interface member's body so that nothing is thrown across the
// interface: running out of memory, or anything else a library throws,
// becomes a failed status with its text.
template <class Body>
SpeechLib::HRESULT Guarded(Body body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return Fail(SpeechLib::E_OUTOFMEMORY, Described(platform::Tr("Speech", "Not enough memory for speech")));
    } catch (const std::exception& e) {
        return Fail(SpeechLib::E_FAIL, SystemText(e.what()));
    } catch (...) {
        return Fail(SpeechLib::E_UNEXPECTED,
                    Described(platform::Tr("Speech", "The speech engine failed unexpectedly")));
    }
}

}  // namespace SpeechEngine
