// How the engine fails: it leaves a readable description for the caller and
// returns the failing status, in one step so no path forgets the text.
#pragma once

#include <string>
#include <string_view>

#include "speech/SpeechLib_TLB.h"

namespace SpeechEngine {

using SpeechLib::HRESULT;

SpeechLib::HRESULT Fail(SpeechLib::HRESULT hr, std::u16string description);

// For out-parameters the caller did not supply.
SpeechLib::HRESULT FailNullPointer(std::u16string_view what);

// Text from the C library (strerror and whatever repeats it) is in the
// locale's narrow encoding.
std::u16string SystemText(std::string_view narrow);

}  // namespace SpeechEngine
