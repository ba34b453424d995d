// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real engine's objects as its tests make and join them: a voice, a file
// stream opened in a format, the stream bound as the voice's output, and the
// installed voices. Failures that stop a helper fail the running test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/FileStream.h"
#include "speech/engine/Voice.h"
#include "speech/engine/VoiceToken.h"
#include "tests/support/Text.h"

namespace testsupport {

// Three syllables, as the program makes them.
inline constexpr char16_t kWord[] = u"каликор";

// Quieter than any spoken word, louder than rounding noise.
inline constexpr double kSilenceRms = 0.005;

inline SpeechLib::ComPtr<SpeechEngine::Voice> NewVoice() { return SpeechLib::MakeCom<SpeechEngine::Voice>(); }

inline SpeechLib::ComPtr<SpeechEngine::FileStream> OpenStream(const std::string& path, int32_t type) {
    using namespace SpeechLib;
    auto stream = MakeCom<SpeechEngine::FileStream>();
    ComPtr<ISpeechAudioFormat> format;
    EXPECT_EQ(stream->get_Format(format.Put()), S_OK);
    EXPECT_EQ(format->put_Type(type), S_OK);
    EXPECT_EQ(stream->Open(U(path), SSFMCreateForWrite, false), S_OK) << Narrow(ErrorText());
    return stream;
}

inline void BindOutput(SpeechEngine::Voice& voice, SpeechLib::ISpeechBaseStream* stream) {
    using namespace SpeechLib;
    DISPID id = 0;
    ASSERT_EQ(voice.GetIDsOfNames(u"AudioOutputStream", &id), S_OK);
    ASSERT_EQ(voice.Invoke(id, DISPATCH_PROPERTYPUTREF, stream), S_OK) << Narrow(ErrorText());
}

inline std::vector<SpeechLib::ComPtr<SpeechLib::ISpeechObjectToken>> AllVoices(SpeechEngine::Voice& voice) {
    using namespace SpeechLib;
    std::vector<ComPtr<ISpeechObjectToken>> result;
    ComPtr<ISpeechObjectTokens> tokens;
    EXPECT_EQ(voice.GetVoices(u"", u"", tokens.Put()), S_OK) << Narrow(ErrorText());
    if (!tokens) return result;
    int32_t count = 0;
    EXPECT_EQ(tokens->get_Count(&count), S_OK);
    for (int32_t i = 0; i < count; ++i) {
        ComPtr<ISpeechObjectToken> token;
        EXPECT_EQ(tokens->Item(i, token.Put()), S_OK);
        result.push_back(token);
    }
    return result;
}

inline std::u16string IdOf(SpeechLib::ISpeechObjectToken* token) {
    std::u16string id;
    EXPECT_EQ(token->get_Id(&id), SpeechLib::S_OK);
    return id;
}

}  // namespace testsupport
