// espeak-ng without its data: the engine says why in espeak-ng's words, the
// program goes on, and once the data is there the next call works. espeak-ng
// starts once per process, so this has a process of its own.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/FileStream.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/Voice.h"
#include "tests/support/TempDir.h"

namespace {

using namespace SpeechLib;

std::u16string ErrorText() {
    std::u16string text;
    TakeErrorInfo(&text);
    return text;
}

TEST(EngineWithoutData, FailsWithEspeaksReasonThenRecovers) {
    testsupport::TempDir empty;
    setenv("PROJECT1_ESPEAK_DATA", empty.Path().c_str(), 1);
    // What espeak-ng says when its phoneme tables are not in the folder.
    const std::u16string reason = SpeechEngine::Utf8ToUtf16(std::strerror(ENOENT));

    auto voice = MakeCom<SpeechEngine::Voice>();
    ComPtr<ISpeechObjectTokens> tokens;
    ClearErrorInfo();
    EXPECT_TRUE(Failed(voice->GetVoices(u"", u"", tokens.Put())));
    EXPECT_EQ(ErrorText(), reason);
    EXPECT_FALSE(tokens);

    ComPtr<ISpeechObjectToken> token;
    EXPECT_TRUE(Failed(voice->get_Voice(token.Put())));
    EXPECT_EQ(ErrorText(), reason);

    testsupport::TempDir dir;
    auto stream = MakeCom<SpeechEngine::FileStream>();
    ASSERT_EQ(stream->Open(SpeechEngine::Utf8ToUtf16(dir.File("x.wav")), SSFMCreateForWrite, false), S_OK);
    ASSERT_EQ(voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_PROPERTYPUTREF, stream.Get()), S_OK);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_TRUE(Failed(voice->Speak(u"каликор", SVSFDefault, nullptr)));
        EXPECT_EQ(ErrorText(), reason);
    }
    EXPECT_EQ(voice->Speak(u"", SVSFDefault, nullptr), S_OK) << "nothing to say needs no synthesiser";

    // The data turns up: the same voice object now works.
    unsetenv("PROJECT1_ESPEAK_DATA");
    EXPECT_EQ(voice->GetVoices(u"", u"", tokens.Put()), S_OK);
    int32_t count = 0;
    ASSERT_TRUE(tokens);
    ASSERT_EQ(tokens->get_Count(&count), S_OK);
    EXPECT_GT(count, 0);
    EXPECT_EQ(voice->Speak(u"каликор", SVSFDefault, nullptr), S_OK);
}

}  // namespace
