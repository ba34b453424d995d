// The real speech engine: espeak-ng into WAVE files and onto the sound
// server, voices, formats, and how every failure is reported.
//
// Tests that play sound run on each test sound server of the table
// (support/SoundServers.h, scripts/start-test-servers) and are skipped
// without one; the ones about the server going away start daemons of their
// own, with a plain null sink.
#include <gtest/gtest.h>
#include <pulse/def.h>
#include <pulse/error.h>
#include <signal.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "speech/SpeechLib_TLB.h"
#include "speech/engine/Espeak.h"
#include "speech/engine/FileStream.h"
#include "speech/engine/Prosody.h"
#include "speech/engine/Resampler.h"
#include "speech/engine/SpeechEngine.h"
#include "speech/engine/TextCodec.h"
#include "speech/engine/UserLanguage.h"
#include "speech/engine/Voice.h"
#include "speech/engine/VoiceOrder.h"
#include "speech/engine/VoiceToken.h"
#include "speech/engine/UserMessages.h"
#include "speech/engine/WaveFormat.h"
#include "tests/support/Scoped.h"
#include "tests/support/SinkRecorder.h"
#include "tests/support/SoundServers.h"
#include "tests/support/TestAudioDaemon.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::ScopedEnv;

using namespace SpeechLib;
using SpeechEngine::FileStream;
using SpeechEngine::Voice;
using SpeechEngine::VoiceInfo;
using SpeechEngine::VoiceToken;

// Three syllables, as the program makes them.
constexpr char16_t kWord[] = u"каликор";

// Quieter than any spoken word, louder than rounding noise.
constexpr double kSilenceRms = 0.005;

// Most expected texts in these tests go through this conversion, so a fault in Utf8ToUtf16 shows
// up in many of them; EngineText checks it by itself.
std::u16string U(const std::string& utf8) { return SpeechEngine::Utf8ToUtf16(utf8); }

// The description the last failure left (and clears it).
std::u16string ErrorText() {
    // The text starts empty, so when no description was left the caller sees an empty string and
    // its check on the message fails.
    std::u16string text;
    TakeErrorInfo(&text);
    return text;
}

// Makes a message printable and searchable as plain ASCII. Each UTF-16 unit from 0x80 up becomes
// one '?', so "каликор" gives seven of them. Only digits, Latin letters and punctuation can be
// looked for in the result.
std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// Sets (or, with nullopt, removes) an environment variable for one scope.
struct WaveContents {
    // Zeroed at the start, as libsndfile wants the format field to be 0 when a WAVE file is opened
    // for reading. It stays without a rate or frames when the file could not be opened.
    SF_INFO info{};
    std::vector<short> samples;  // interleaved
    // Counts frames, not samples, so a stereo file is not taken for twice its length: 24000 frames
    // at 12000 Hz are 2 seconds with one channel or two. A rate of 0 gives 0 instead of a division
    // by zero.
    double Seconds() const { return info.samplerate ? static_cast<double>(info.frames) / info.samplerate : 0; }
    // Loudness on a scale where a full 16-bit swing is 1.0; a steady level of 3277 gives about
    // 0.1. The squares are summed as doubles because two samples of -32768 already add up to 2^31,
    // one more than an int holds. No samples counts as silence.
    double Rms() const {
        if (samples.empty()) return 0;
        double sum = 0;
        for (short s : samples) sum += static_cast<double>(s) * s;
        return std::sqrt(sum / samples.size()) / 32768.0;
    }
};

// Reads a WAVE file back with libsndfile; fails the test when it is not one.
WaveContents ReadWave(const std::string& path) {
    WaveContents wave;
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &wave.info);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be used
    // in a function that returns one. With no file handle, sf_strerror gives the reason of the
    // last failed open.
    EXPECT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
    // The empty result has length 0 and loudness 0, so the callers' lower bounds fail as well
    // instead of reading memory that is not there.
    if (!file) return wave;
    // Room for every channel of every frame must exist before the read: sf_readf_short is asked
    // for frames but writes one short per channel. 8-bit files are widened to the 16-bit range on
    // the way, so Rms means the same for both.
    wave.samples.resize(static_cast<size_t>(wave.info.frames * wave.info.channels));
    EXPECT_EQ(sf_readf_short(file, wave.samples.data(), wave.info.frames), wave.info.frames);
    sf_close(file);
    return wave;
}

// A separate object for each call, so the rate, volume, voice and output set by one test cannot
// reach the next one.
ComPtr<Voice> NewVoice() { return MakeCom<Voice>(); }

// Gives a stream open for writing in the format `type`, a SAFT code. The code is set on the
// stream's own format object before Open. The checks are EXPECTs, so after a failure the caller
// still gets the stream, though it may not be open.
ComPtr<FileStream> OpenStream(const std::string& path, int32_t type) {
    auto stream = MakeCom<FileStream>();
    ComPtr<ISpeechAudioFormat> format;
    EXPECT_EQ(stream->get_Format(format.Put()), S_OK);
    EXPECT_EQ(format->put_Type(type), S_OK);
    EXPECT_EQ(stream->Open(U(path), SSFMCreateForWrite, false), S_OK) << Narrow(ErrorText());
    return stream;
}

// Reads the bytes as they are, white space included. A missing file gives an empty string, the
// same as an empty file does.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names in a folder, sorted; a left-over part file shows up here.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    // A directory is listed in no fixed order, so the names are sorted before they are compared
    // with a list. Hidden names are listed too, which matters because the part file's name begins
    // with a dot.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Binds a stream by looking the property up by name and then putting it by reference, so the
// dispatch path is used and not a typed setter. An ASSERT that fails here leaves only this helper;
// the calling test goes on with its output unbound.
void BindOutput(Voice& voice, ISpeechBaseStream* stream) {
    DISPID id = 0;
    ASSERT_EQ(voice.GetIDsOfNames(u"AudioOutputStream", &id), S_OK);
    ASSERT_EQ(voice.Invoke(id, DISPATCH_PROPERTYPUTREF, stream), S_OK) << Narrow(ErrorText());
}

// Collects the voices in the order offered, which the ordering tests rely on. If the list cannot
// be had, the result is empty, so callers check its size before they take an element.
std::vector<ComPtr<ISpeechObjectToken>> AllVoices(Voice& voice) {
    std::vector<ComPtr<ISpeechObjectToken>> result;
    ComPtr<ISpeechObjectTokens> tokens;
    EXPECT_EQ(voice.GetVoices(u"", u"", tokens.Put()), S_OK) << Narrow(ErrorText());
    if (!tokens) return result;
    int32_t count = 0;
    EXPECT_EQ(tokens->get_Count(&count), S_OK);
    // Items are counted from 0, so the last valid index is count - 1; ItemOutOfRangeFails checks
    // that count itself is refused.
    for (int32_t i = 0; i < count; ++i) {
        ComPtr<ISpeechObjectToken> token;
        EXPECT_EQ(tokens->Item(i, token.Put()), S_OK);
        result.push_back(token);
    }
    return result;
}

// Tokens are compared by this id, so two token objects that stand for the same voice count as
// equal.
std::u16string IdOf(ISpeechObjectToken* token) {
    std::u16string id;
    EXPECT_EQ(token->get_Id(&id), S_OK);
    return id;
}

// ------------------------------------------------------------------- text

TEST(EngineText, Utf16BecomesWideCharactersWithoutLoss) {
    // A wide character holds a whole code point here, so the pair D83D DE00 joins into one:
    // 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. A half without its partner becomes U+FFFD and the
    // character after it is kept. An embedded NUL becomes a space, so the text behind it is not
    // cut off; its row passes the length 3 because the literal alone would end at the NUL.
    const struct {
        const char* what;
        std::u16string in;
        std::wstring out;
    } cases[] = {
        {"ascii", u"abc", L"abc"},
        {"cyrillic", u"каликор", L"каликор"},
        {"surrogate pair joined", u"a\U0001F600b", L"a\U0001F600b"},
        {"high surrogate at the end", std::u16string(u"a") + char16_t(0xD83D), L"a\uFFFD"},
        {"high surrogate before a letter", std::u16string(u"") + char16_t(0xD83D) + u"x", L"\uFFFDx"},
        {"lone low surrogate", std::u16string(u"x") + char16_t(0xDE00), L"x\uFFFD"},
        {"two high surrogates, then a low", std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
         L"\uFFFD\U0001F600"},
        {"embedded NUL", std::u16string(u"a\0b", 3), L"a b"},
        {"byte-order mark kept as a character", u"\uFEFFa\uFEFF", L"\uFEFFa\uFEFF"},
        {"empty", u"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SpeechEngine::Utf16ToWide(c.in), c.out);
    }
}

TEST(EngineText, Utf8BecomesUtf16WithReplacementForBrokenBytes) {
    // A broken sequence gives one U+FFFD for the bytes that belong together: E2 82 before 'z'
    // gives one mark and then the 'z'. The five-byte form is no sequence at all, so its five bytes
    // give five marks. The byte-order-mark row joins two literals because "\xBF" directly followed
    // by 'a' would be read as one longer hex escape.
    const struct {
        const char* what;
        std::string in;
        std::u16string out;
    } cases[] = {
        {"ascii", "Russian (ru)", u"Russian (ru)"},
        {"cyrillic", "\xD1\x80\xD1\x83", u"ру"},
        {"four-byte sequence", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence", "a\xD1", u"a\uFFFD"},
        {"truncated, then ascii", "\xE2\x82z", u"\uFFFDz"},
        {"overlong encoding", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"five-byte form, each byte alone", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"byte-order mark kept as a character", std::string("\xEF\xBB\xBF") + "a", u"\uFEFFa"},
        {"embedded NUL kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SpeechEngine::Utf8ToUtf16(c.in), c.out);
    }
}

// ----------------------------------------------------------------- formats

TEST(EngineFormat, CodesMapToRateBitsAndChannels) {
    // From 4 on, each rate has four codes in a row: 8-bit mono, 8-bit stereo, 16-bit mono, 16-bit
    // stereo. Code 14 is 10 past the first, which is two full groups and 2 over: the third rate,
    // 12000, in 16-bit mono. Code 33 is 29 past it, seven groups and 1 over: 44100 in 8-bit
    // stereo.
    const struct {
        int32_t code;
        SpeechEngine::WaveFormat format;
    } cases[] = {
        {4, {8000, 8, 1}},    {5, {8000, 8, 2}},    {6, {8000, 16, 1}},   {7, {8000, 16, 2}},
        {8, {11025, 8, 1}},   {11, {11025, 16, 2}}, {12, {12000, 8, 1}},  {14, {12000, 16, 1}},
        {16, {16000, 8, 1}},  {18, {16000, 16, 1}}, {22, {22050, 16, 1}}, {23, {22050, 16, 2}},
        {25, {24000, 8, 2}},  {30, {32000, 16, 1}}, {33, {44100, 8, 2}},  {35, {44100, 16, 2}},
        {36, {48000, 8, 1}},  {39, {48000, 16, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto format = SpeechEngine::WaveFormatForCode(c.code);
        // Must stop the test when there is no format, as the next line reads the value out of the
        // optional.
        ASSERT_TRUE(format.has_value());
        EXPECT_EQ(*format, c.format);
    }
}

TEST(EngineFormat, TypeTakesPcmCodesAndRefusesOthers) {
    auto stream = MakeCom<FileStream>();
    ComPtr<ISpeechAudioFormat> format;
    ASSERT_EQ(stream->get_Format(format.Put()), S_OK);
    // A known format is set first, so that the loop can tell a refused code that changed nothing
    // from one that fell back to some default.
    ASSERT_EQ(format->put_Type(SAFT12kHz16BitMono), S_OK);

    // 3 and 40 are the nearest neighbours of the valid range 4 to 39; the others lie further out
    // or are special codes that name no concrete format.
    for (int32_t code : {SAFTDefault, SAFTNoAssignedFormat, 1, 3, 40, 41, 65, -100}) {
        SCOPED_TRACE(code);
        ClearErrorInfo();
        EXPECT_EQ(format->put_Type(code), E_INVALIDARG);
        // The message must quote the refused number, sign included, so that -100 is reported as
        // -100.
        EXPECT_NE(Narrow(ErrorText()).find(std::to_string(code)), std::string::npos);
        int32_t type = 0;
        ASSERT_EQ(format->get_Type(&type), S_OK);
        EXPECT_EQ(type, SAFT12kHz16BitMono) << "a refused code must leave the format as it was";
    }
    // The first code of the range, one from the middle and the last one, so that both ends are
    // known to be included.
    for (int32_t code : {SAFT8kHz8BitMono, 20, SAFT48kHz16BitStereo}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(format->put_Type(code), S_OK);
        int32_t type = 0;
        ASSERT_EQ(format->get_Type(&type), S_OK);
        EXPECT_EQ(type, code);
    }
}

TEST(EngineFormat, TheStreamSharesItsFormatObject) {
    auto stream = MakeCom<FileStream>();
    ComPtr<ISpeechAudioFormat> first, second;
    // Both pointers are asked for separately, and the code put through the first must be read back
    // through the second. OpenStream depends on this: it changes the format it was given and never
    // hands it back to the stream.
    ASSERT_EQ(stream->get_Format(first.Put()), S_OK);
    ASSERT_EQ(first->put_Type(30), S_OK);
    ASSERT_EQ(stream->get_Format(second.Put()), S_OK);
    int32_t type = 0;
    ASSERT_EQ(second->get_Type(&type), S_OK);
    EXPECT_EQ(type, 30);
}

TEST(EngineResampler, KeepsLengthAndLoudnessAcrossRates) {
    const int inputRate = 22050;
    std::vector<int16_t> tone(inputRate);  // one second of 440 Hz
    // 440 whole periods fit into the second, so the loudness of the tone is exactly its peak
    // divided by the square root of 2, apart from rounding.
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(10000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / inputRate));
    // 10000 / 1.41421 is about 7071, and over 32768 that is about 0.216, the same scale that
    // WaveContents::Rms uses.
    const double toneRms = 10000 / std::sqrt(2.0) / 32768.0;

    // The lowest rate can still carry tones up to 4000 Hz, so 440 Hz must survive every
    // conversion. 22050 is the input rate itself, which checks the case with nothing to convert.
    for (int outputRate : {8000, 12000, 22050, 44100, 48000}) {
        SCOPED_TRACE(outputRate);
        std::vector<int16_t> out;
        std::string error;
        ASSERT_TRUE(SpeechEngine::Resample(tone, inputRate, outputRate, &out, &error)) << error;
        // One second goes in, so about outputRate samples must come out. The 1 % leaves room for
        // the filter's ends: at 12000 anything from 11880 to 12120 passes.
        EXPECT_NEAR(static_cast<double>(out.size()), outputRate, outputRate * 0.01);
        double sum = 0;
        for (int16_t s : out) sum += static_cast<double>(s) * s;
        // 5 % of 0.216 is about 0.011, so roughly 0.205 to 0.227 passes; a tail that was lost or
        // padded with much silence would fall below it.
        EXPECT_NEAR(std::sqrt(sum / out.size()) / 32768.0, toneRms, toneRms * 0.05);
    }
}

TEST(EngineResampler, RefusesRatesThatAreNotRates) {
    std::vector<int16_t> out;
    std::string error;
    // A zero input rate here and a negative output rate below, so each of the two rates is seen to
    // be checked.
    EXPECT_FALSE(SpeechEngine::Resample({1, 2, 3}, 0, 12000, &out, &error));
    EXPECT_FALSE(error.empty());
    // Emptied so that the second check cannot pass on the text left by the first call.
    error.clear();
    EXPECT_FALSE(SpeechEngine::Resample({1, 2, 3}, 22050, -1, &out, &error));
    EXPECT_FALSE(error.empty());
}

// ------------------------------------------------------------- rate, volume

TEST(EngineProsody, RateMapsToEspeakSpeedWithinItsRange) {
    // For rate 5 the factor is the square root of 3: 175 * 1.732 = 303.1, so 303. Rate -7 gives
    // 81.1 and is the last one not limited at the low end, since -8 would give 72.7 and is raised
    // to 80. Rate 9 would give about 470 and is lowered to 450.
    const struct {
        int rate;
        int speed;
    } cases[] = {
        // 175 x 3^(rate/10), rounded; beyond 450 and below 80 espeak-ng refuses.
        {0, 175}, {1, 195}, {5, 303}, {-1, 157}, {-5, 101}, {-7, 81},
        {9, 450}, {10, 450}, {-8, 80}, {-10, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(SpeechEngine::EspeakSpeedForRate(c.rate), c.speed);
    }
}

TEST(EngineVoice, RateAndVolumeAreCheckedAndKept) {
    // Pointers to the put and get methods let one loop check four settings in the same way. The
    // rows sit on the limits and one step beyond them: 10 is taken and 11 refused for the rate, 0
    // is taken and -1 refused for volume and timeout.
    const struct {
        const char* what;
        HRESULT (Voice::*put)(int32_t);
        HRESULT (Voice::*get)(int32_t*);
        int32_t value;
        bool accepted;
    } cases[] = {
        {"rate", &Voice::put_Rate, &Voice::get_Rate, -10, true},
        {"rate", &Voice::put_Rate, &Voice::get_Rate, 10, true},
        {"rate", &Voice::put_Rate, &Voice::get_Rate, 3, true},
        {"rate", &Voice::put_Rate, &Voice::get_Rate, -11, false},
        {"rate", &Voice::put_Rate, &Voice::get_Rate, 11, false},
        {"rate", &Voice::put_Rate, &Voice::get_Rate, 1000, false},
        {"volume", &Voice::put_Volume, &Voice::get_Volume, 0, true},
        {"volume", &Voice::put_Volume, &Voice::get_Volume, 100, true},
        {"volume", &Voice::put_Volume, &Voice::get_Volume, 42, true},
        {"volume", &Voice::put_Volume, &Voice::get_Volume, -1, false},
        {"volume", &Voice::put_Volume, &Voice::get_Volume, 101, false},
        {"timeout", &Voice::put_SynchronousSpeakTimeout, &Voice::get_SynchronousSpeakTimeout, 0, true},
        {"timeout", &Voice::put_SynchronousSpeakTimeout, &Voice::get_SynchronousSpeakTimeout, 250, true},
        {"timeout", &Voice::put_SynchronousSpeakTimeout, &Voice::get_SynchronousSpeakTimeout, -1, false},
        {"events", &Voice::put_EventInterests, &Voice::get_EventInterests, SVEAllEvents, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.value));
        // A new voice for every row, so `before` is the starting value and not what an earlier row
        // left behind.
        auto voice = NewVoice();
        int32_t before = 0;
        ASSERT_EQ(((*voice.Get()).*c.get)(&before), S_OK);
        // Cleared so that the message checked below can only come from the put that follows.
        ClearErrorInfo();
        const HRESULT hr = ((*voice.Get()).*c.put)(c.value);
        int32_t after = 0;
        ASSERT_EQ(((*voice.Get()).*c.get)(&after), S_OK);
        if (c.accepted) {
            EXPECT_EQ(hr, S_OK);
            EXPECT_EQ(after, c.value);
        } else {
            EXPECT_EQ(hr, E_INVALIDARG);
            // A refusal must change nothing: the value is neither stored nor moved to the nearest
            // limit.
            EXPECT_EQ(after, before);
            EXPECT_NE(Narrow(ErrorText()).find(std::to_string(c.value)), std::string::npos);
        }
    }
}

TEST(EngineVoice, TextBeyondTheLimitIsRefusedAtOnce) {
    auto voice = NewVoice();
    ClearErrorInfo();
    // One character over the limit. No stream is bound and no sound server is asked for, so the
    // length has to be refused before the voice turns to a device; otherwise the test would get a
    // sound error in place of E_INVALIDARG.
    std::u16string runaway(SpeechEngine::Voice::kMaxSpeakLength + 1, u'x');
    EXPECT_EQ(voice->Speak(runaway, SVSFDefault, nullptr), E_INVALIDARG);
    EXPECT_NE(Narrow(ErrorText()).find("too long"), std::string::npos);
}

TEST(EngineVoice, StartsWithTheUsualSettings) {
    auto voice = NewVoice();
    // -1 is none of the expected values, so a getter that returns S_OK without writing anything is
    // caught.
    int32_t rate = -1, volume = -1, timeout = -1, events = -1;
    ASSERT_EQ(voice->get_Rate(&rate), S_OK);
    ASSERT_EQ(voice->get_Volume(&volume), S_OK);
    ASSERT_EQ(voice->get_SynchronousSpeakTimeout(&timeout), S_OK);
    ASSERT_EQ(voice->get_EventInterests(&events), S_OK);
    EXPECT_EQ(rate, 0);
    EXPECT_EQ(volume, 100);
    EXPECT_EQ(timeout, 10000);
    EXPECT_EQ(events, 0);
    ComPtr<ISpeechBaseStream> output;
    ASSERT_EQ(voice->get_AudioOutputStream(output.Put()), S_OK);
    EXPECT_FALSE(output) << "a new voice speaks on the default device";
    bool done = false;
    // -1 means to wait without a limit. A voice that was asked to say nothing must return at once
    // as done, or this call would hang the test.
    ASSERT_EQ(voice->WaitUntilDone(-1, &done), S_OK);
    EXPECT_TRUE(done);
}

TEST(EngineVoice, MissingOutParametersFailWithText) {
    auto voice = NewVoice();
    ClearErrorInfo();
    EXPECT_EQ(voice->get_Rate(nullptr), E_POINTER);
    // Reading the text also clears it, so each of the three checks sees only the description left
    // by the call just before it.
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(voice->GetVoices(u"", u"", nullptr), E_POINTER);
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(voice->WaitUntilDone(0, nullptr), E_POINTER);
    EXPECT_FALSE(ErrorText().empty());
}

// ------------------------------------------------------------------ voices

TEST(EngineLanguage, LocaleNamesGiveTheirLanguage) {
    // The language is the part before the first '_', '.' or '@', and it has to be made of letters.
    // "C" and "POSIX" name no language, with or without an encoding behind them, and give an empty
    // string.
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"ru_RU.CP1251", "ru"}, {"en_US", "en"}, {"de_AT@euro", "de"}, {"fr", "fr"},
        {"C", ""},           {"POSIX", ""},           {"C.UTF-8", ""}, {"", ""},             {"12_34", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(SpeechEngine::LanguageOfLocale(c.locale), c.language);
    }
}

TEST(EngineLanguage, TakesTheFirstVariableSetAndFallsBackToRussian) {
    // LC_ALL goes before LC_MESSAGES, and that before LANG. The first one set decides even when it
    // names no language: with "C" in LC_ALL and German in LANG the answer is the fall-back "ru",
    // not "de".
    const struct {
        std::optional<std::string> all, messages, lang;
        const char* language;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "ru"},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", "de"},
        {std::nullopt, "en_GB.UTF-8", "de_DE.UTF-8", "en"},
        {"fr_FR.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "fr"},
        {"C", std::nullopt, "de_DE.UTF-8", "ru"},
        {std::nullopt, "POSIX", std::nullopt, "ru"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // All three variables are set or removed on every turn, so the settings of whoever runs
        // the tests cannot leak into a row. They are put back at the end of the turn.
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(SpeechEngine::UserLanguage(), c.language);
    }
}

TEST(EngineVoiceOrder, UsersLanguageFirstOtherwiseAsGiven) {
    // Holds the awkward cases: a regional form (ru-lv) that must count as Russian, a code that
    // only begins with the same letters (rub) and must not, and a voice with two languages of
    // which either may match.
    const std::vector<VoiceInfo> given = {
        {"gmw/af", "Afrikaans", {"af"}},         {"gmw/en", "English", {"en-gb", "en"}},
        {"zle/ru-LV", "Russian (Latvia)", {"ru-lv"}}, {"zle/be", "Belarusian", {"be"}},
        {"zle/ru", "Russian", {"ru"}},           {"art/rub", "Rubbish", {"rub"}},
    };
    // Reduces voices to their identifiers, so that orders can be compared as plain lists and a
    // failure prints readable names.
    auto ids = [](const std::vector<VoiceInfo>& voices) {
        std::vector<std::string> out;
        for (const auto& v : voices) out.push_back(v.identifier);
        return out;
    };
    // Both Russian voices move to the front and keep their order between themselves, as the rest
    // do behind them. This is a stable split and not a sort by quality: zle/ru-LV stays ahead of
    // zle/ru.
    EXPECT_EQ(ids(SpeechEngine::OrderForLanguage(given, "ru")),
              (std::vector<std::string>{"zle/ru-LV", "zle/ru", "gmw/af", "gmw/en", "zle/be", "art/rub"}));
    EXPECT_EQ(ids(SpeechEngine::OrderForLanguage(given, "en")),
              (std::vector<std::string>{"gmw/en", "gmw/af", "zle/ru-LV", "zle/be", "zle/ru", "art/rub"}));
    // With no voice for the language the list must come back unchanged rather than empty.
    EXPECT_EQ(ids(SpeechEngine::OrderForLanguage(given, "xx")), ids(given));
}

TEST(EngineVoices, RussianFirstUnderTheCLocaleThenEspeakOrder) {
    // "C" names no language, so the order must come from the Russian fall-back and not from the
    // settings of the machine.
    ScopedEnv all("LC_ALL", "C"), messages("LC_MESSAGES", std::nullopt), lang("LANG", std::nullopt);
    auto voice = NewVoice();
    auto tokens = AllVoices(*voice.Get());

    std::vector<VoiceInfo> installed;
    std::string error;
    // The expected list is built from what espeak-ng itself reports, so the test holds whatever
    // set of voices is installed.
    ASSERT_TRUE(SpeechEngine::Espeak::Instance().Voices(&installed, &error)) << error;
    // Also guards the loop below, which uses an index into `tokens` to read `expected`; both have
    // to be of the same length.
    ASSERT_EQ(tokens.size(), installed.size()) << "every installed voice is offered";
    ASSERT_FALSE(tokens.empty());

    // Two passes over the same list, Russian voices first and then the others, rebuild the order
    // without calling OrderForLanguage, the function whose effect is being checked.
    std::vector<std::u16string> expected;
    for (const auto& v : installed)
        if (SpeechEngine::SpeaksLanguage(v, "ru")) expected.push_back(U(v.identifier));
    ASSERT_FALSE(expected.empty()) << "espeak-ng-data has a Russian voice";
    for (const auto& v : installed)
        if (!SpeechEngine::SpeaksLanguage(v, "ru")) expected.push_back(U(v.identifier));

    for (size_t i = 0; i < tokens.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(IdOf(tokens[i].Get()), expected[i]);
        std::u16string description;
        ASSERT_EQ(tokens[i]->GetDescription(0, &description), S_OK);
        EXPECT_FALSE(description.empty());
    }
    // Names the first voice outright. The comparison above leans on SpeaksLanguage and on
    // espeak-ng's own order, and would not notice if both sides put another voice first.
    EXPECT_EQ(IdOf(tokens[0].Get()), u"zle/ru");
    std::u16string description;
    // 0x419 is the Windows language id for Russian. The description must still be the English one,
    // followed by the language code.
    ASSERT_EQ(tokens[0]->GetDescription(0x419, &description), S_OK);
    EXPECT_EQ(description, u"Russian (ru)");

    ComPtr<ISpeechObjectToken> current;
    // No voice has been chosen yet, so this reads the default one.
    ASSERT_EQ(voice->get_Voice(current.Put()), S_OK);
    EXPECT_EQ(IdOf(current.Get()), IdOf(tokens[0].Get())) << "the default voice is the first offered";
}

TEST(EngineVoices, EnglishFirstForAnEnglishUser) {
    // LC_ALL and LC_MESSAGES have to be removed, as either of them would win over LANG if the
    // surroundings had set it.
    ScopedEnv all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt), lang("LANG", "en_GB.UTF-8");
    auto voice = NewVoice();
    auto tokens = AllVoices(*voice.Get());
    ASSERT_FALSE(tokens.empty());
    std::u16string description;
    ASSERT_EQ(tokens[0]->GetDescription(0, &description), S_OK);
    // The bracket is left open so that both "(en)" and a regional form such as "(en-gb)" pass.
    EXPECT_NE(Narrow(description).find("(en"), std::string::npos) << Narrow(description);
}

TEST(EngineVoices, ItemOutOfRangeFails) {
    auto voice = NewVoice();
    ComPtr<ISpeechObjectTokens> tokens;
    ASSERT_EQ(voice->GetVoices(u"", u"", tokens.Put()), S_OK);
    int32_t count = 0;
    ASSERT_EQ(tokens->get_Count(&count), S_OK);
    // One before the first item, the first one past the last, and one well beyond. As indexes
    // start at 0, `count` is already outside.
    for (int32_t index : {-1, count, count + 5}) {
        SCOPED_TRACE(index);
        ComPtr<ISpeechObjectToken> token;
        ClearErrorInfo();
        EXPECT_EQ(tokens->Item(index, token.Put()), SPERR_NO_MORE_ITEMS);
        EXPECT_FALSE(token);
        EXPECT_FALSE(ErrorText().empty());
    }
}

// ---------------------------------------------------------------- dispatch

TEST(EngineDispatch, NamesAndIds) {
    auto voice = NewVoice();
    // Names match whatever their case, but only as a whole: "Voices" is not taken for "Voice".
    // "Rate" is unknown here although the voice has typed methods for it, so by name a caller can
    // reach the voice and the output but not the rate.
    const struct {
        std::u16string name;
        HRESULT hr;
        DISPID id;
    } cases[] = {
        {u"Voice", S_OK, DISPID_SVVoice},
        {u"voice", S_OK, DISPID_SVVoice},
        {u"AudioOutputStream", S_OK, DISPID_SVAudioOutputStream},
        {u"AUDIOOUTPUTSTREAM", S_OK, DISPID_SVAudioOutputStream},
        {u"Rate", DISP_E_UNKNOWNNAME, -1},
        {u"", DISP_E_UNKNOWNNAME, -1},
        {u"Voices", DISP_E_UNKNOWNNAME, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        DISPID id = -1;
        ClearErrorInfo();
        EXPECT_EQ(voice->GetIDsOfNames(c.name, &id), c.hr);
        if (c.hr == S_OK) EXPECT_EQ(id, c.id);
        else EXPECT_FALSE(ErrorText().empty());
    }
}

// A token of someone else's engine.
class ForeignToken : public ComObject<ISpeechObjectToken> {
public:
    // The same id and description that a real token has, so the voice cannot tell it apart by what
    // it says. It has to be refused because of the kind of object it is.
    HRESULT get_Id(std::u16string* id) override {
        *id = u"zle/ru";
        return S_OK;
    }
    HRESULT GetDescription(int32_t, std::u16string* d) override {
        *d = u"Russian (ru)";
        return S_OK;
    }
};

class ForeignStream : public ComObject<ISpeechBaseStream> {
public:
    // The voice must refuse this stream when it is bound, so the test needs no working format
    // behind it.
    HRESULT get_Format(ISpeechAudioFormat**) override { return E_NOTIMPL; }
};

TEST(EngineDispatch, VoiceTakesOnlyOurTokens) {
    auto voice = NewVoice();
    auto tokens = AllVoices(*voice.Get());
    // The second voice is used below because the first is the default; choosing the first would
    // prove nothing about the put.
    ASSERT_GE(tokens.size(), 2u);

    ASSERT_EQ(voice->Invoke(DISPID_SVVoice, DISPATCH_PROPERTYPUTREF, tokens[1].Get()), S_OK);
    ComPtr<ISpeechObjectToken> current;
    ASSERT_EQ(voice->get_Voice(current.Put()), S_OK);
    EXPECT_EQ(IdOf(current.Get()), IdOf(tokens[1].Get()));

    auto foreign = MakeCom<ForeignToken>();
    auto stream = MakeCom<FileStream>();
    // Plain pointers that own nothing; the ComPtrs just above keep the objects alive while the
    // loop runs. Null is refused for the voice, unlike for the output stream, as a voice always
    // needs something to speak with.
    const struct {
        const char* what;
        IUnknown* argument;
    } refused[] = {{"foreign token", foreign.Get()}, {"not a token", stream.Get()}, {"null", nullptr}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        ClearErrorInfo();
        EXPECT_EQ(voice->Invoke(DISPID_SVVoice, DISPATCH_PROPERTYPUTREF, c.argument), E_INVALIDARG);
        EXPECT_FALSE(ErrorText().empty());
        ASSERT_EQ(voice->get_Voice(current.Put()), S_OK);
        EXPECT_EQ(IdOf(current.Get()), IdOf(tokens[1].Get())) << "a refused voice leaves the voice as it was";
    }
}

TEST(EngineDispatch, AudioOutputStreamTakesOurStreamsAndNull) {
    auto voice = NewVoice();
    auto stream = MakeCom<FileStream>();
    ASSERT_EQ(voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_PROPERTYPUTREF, stream.Get()), S_OK);
    ComPtr<ISpeechBaseStream> output;
    ASSERT_EQ(voice->get_AudioOutputStream(output.Put()), S_OK);
    // Compares addresses after bringing both to the same interface type: the voice must hand back
    // the very stream it was given.
    EXPECT_EQ(output.Get(), static_cast<ISpeechBaseStream*>(stream.Get()));

    auto foreign = MakeCom<ForeignStream>();
    // One of the engine's own objects, but not a stream, to go with a stream that is not the
    // engine's own. Both must be refused.
    auto token = MakeCom<VoiceToken>(VoiceInfo{"zle/ru", "Russian", {"ru"}});
    // The casts give both pointers one type, which the braced list needs in order to be looped
    // over.
    for (IUnknown* refused : {static_cast<IUnknown*>(foreign.Get()), static_cast<IUnknown*>(token.Get())}) {
        ClearErrorInfo();
        EXPECT_EQ(voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_PROPERTYPUTREF, refused), E_INVALIDARG);
        EXPECT_FALSE(ErrorText().empty());
    }
    // After both refusals the stream bound at the start must still be the output.
    ASSERT_EQ(voice->get_AudioOutputStream(output.Put()), S_OK);
    EXPECT_EQ(output.Get(), static_cast<ISpeechBaseStream*>(stream.Get()));

    // Null is a valid value for this property: it unbinds the stream.
    ASSERT_EQ(voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_PROPERTYPUTREF, nullptr), S_OK);
    ASSERT_EQ(voice->get_AudioOutputStream(output.Put()), S_OK);
    EXPECT_FALSE(output) << "null puts the voice back on the default device";
}

TEST(EngineDispatch, OtherIdsAndCallKindsAreRefused) {
    auto voice = NewVoice();
    auto stream = MakeCom<FileStream>();
    ClearErrorInfo();
    // Each refusal has a single cause: first an id that names nothing, then a known id with the
    // wrong kind of call. Even reading the output through Invoke is refused; that is done with
    // get_AudioOutputStream.
    EXPECT_EQ(voice->Invoke(99, DISPATCH_PROPERTYPUTREF, stream.Get()), DISP_E_MEMBERNOTFOUND);
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_METHOD, stream.Get()), DISP_E_MEMBERNOTFOUND);
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(voice->Invoke(DISPID_SVAudioOutputStream, DISPATCH_PROPERTYGET, stream.Get()), DISP_E_MEMBERNOTFOUND);
    EXPECT_FALSE(ErrorText().empty());
}

// ------------------------------------------------------------------ events

class CountedSink : public ComObject<IUnknown> {
public:
    // Tells the test the moment the last reference is gone, which is how the tests see who still
    // holds the sink.
    ~CountedSink() override { *destroyed_ = true; }
    explicit CountedSink(bool* destroyed) : destroyed_(destroyed) {}

private:
    // Points at a variable of the test, which must outlive the sink because the destructor writes
    // through it.
    bool* destroyed_;
};

TEST(EngineEvents, AdviseKeepsTheSinkUntilUnadvise) {
    auto voice = NewVoice();
    ComPtr<IConnectionPointContainer> events;
    ASSERT_EQ(voice.As(&events), S_OK);

    bool destroyed = false;
    uint32_t cookie = 0;
    {
        // The inner scope drops the test's own reference, so that afterwards only the voice can be
        // keeping the sink alive.
        auto sink = MakeCom<CountedSink>(&destroyed);
        ASSERT_EQ(events->Advise(DIID__ISpeechVoiceEvents, sink.Get(), &cookie), S_OK);
        EXPECT_NE(cookie, 0u);
    }
    EXPECT_FALSE(destroyed) << "the voice holds the sink";
    uint32_t second = 0;
    // Shares the flag with the first sink but is held by `other` to the end of the test, so the
    // flag set after the first Unadvise can only have come from the first sink.
    auto other = MakeCom<CountedSink>(&destroyed);
    ASSERT_EQ(events->Advise(DIID__ISpeechVoiceEvents, other.Get(), &second), S_OK);
    EXPECT_NE(second, cookie);

    ASSERT_EQ(events->Unadvise(cookie), S_OK);
    EXPECT_TRUE(destroyed) << "Unadvise lets the sink go";
    ClearErrorInfo();
    // A cookie is good for one Unadvise; used again it must be reported as unknown and must not
    // touch the second connection.
    EXPECT_EQ(events->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(ErrorText().empty());
    // Needed for more than the check. `voice` was declared before `destroyed` and so is destroyed
    // after it; a sink still held by the voice at that point would write to a variable that no
    // longer exists.
    EXPECT_EQ(events->Unadvise(second), S_OK);
}

TEST(EngineEvents, AdviseRefusesOtherEventsAndMissingSinks) {
    auto voice = NewVoice();
    bool destroyed = false;
    auto sink = MakeCom<CountedSink>(&destroyed);
    uint32_t cookie = 7;
    ClearErrorInfo();
    // Each of the three calls has one thing wrong and the rest in order: the event interface, then
    // the sink, then the place for the cookie.
    EXPECT_EQ(voice->Advise(IID_IDispatch, sink.Get(), &cookie), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(voice->Advise(DIID__ISpeechVoiceEvents, nullptr, &cookie), E_POINTER);
    EXPECT_FALSE(ErrorText().empty());
    EXPECT_EQ(voice->Advise(DIID__ISpeechVoiceEvents, sink.Get(), nullptr), E_POINTER);
    EXPECT_FALSE(ErrorText().empty());
}

// -------------------------------------------------------------- file streams

TEST(EngineFileStream, RussianWordInto12kHzStream) {
    testsupport::TempDir dir;
    const std::string path = dir.File("word.wav");
    auto voice = NewVoice();
    auto stream = OpenStream(path, SAFT12kHz16BitMono);
    BindOutput(*voice.Get(), stream.Get());
    int32_t number = 0;
    ASSERT_EQ(voice->Speak(kWord, SVSFDefault, &number), S_OK) << Narrow(ErrorText());
    EXPECT_GT(number, 0);
    // Must come before the read, as the file appears under its own name only when the stream is
    // finished.
    ASSERT_EQ(stream->Close(), S_OK);

    WaveContents wave = ReadWave(path);
    // Compares the whole format word, container and sample type together, so a file with the right
    // samples in another container would fail.
    EXPECT_EQ(wave.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(wave.info.samplerate, 12000);
    EXPECT_EQ(wave.info.channels, 1);
    // Wide bounds on purpose: they catch a file that is cut off, or one written at the wrong speed
    // by a large factor, without depending on the exact length espeak-ng gives the word.
    EXPECT_GT(wave.Seconds(), 0.3);
    EXPECT_LT(wave.Seconds(), 3.0);
    EXPECT_GT(wave.Rms(), kSilenceRms) << "the word is not silence";
}

TEST(EngineFileStream, EveryKindOfFormatIsWrittenAsAskedFor) {
    // Covers one and two channels in both sample sizes, at rates below, equal to and above the
    // voice's own 22050.
    const struct {
        int32_t code;
        int rate, channels, subtype;
    } cases[] = {
        {4, 8000, 1, SF_FORMAT_PCM_U8},    {5, 8000, 2, SF_FORMAT_PCM_U8},    {11, 11025, 2, SF_FORMAT_PCM_16},
        {22, 22050, 1, SF_FORMAT_PCM_16},  {33, 44100, 2, SF_FORMAT_PCM_U8},  {39, 48000, 2, SF_FORMAT_PCM_16},
    };
    testsupport::TempDir dir;
    // One voice serves all rows, so every turn also checks that binding a new stream replaces the
    // closed one before it.
    auto voice = NewVoice();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string path = dir.File("f" + std::to_string(c.code) + ".wav");
        auto stream = OpenStream(path, c.code);
        BindOutput(*voice.Get(), stream.Get());
        ASSERT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
        ASSERT_EQ(stream->Close(), S_OK);
        WaveContents wave = ReadWave(path);
        EXPECT_EQ(wave.info.format, SF_FORMAT_WAV | c.subtype);
        EXPECT_EQ(wave.info.samplerate, c.rate);
        EXPECT_EQ(wave.info.channels, c.channels);
        EXPECT_GT(wave.Seconds(), 0.3);
        EXPECT_LT(wave.Seconds(), 3.0);
        EXPECT_GT(wave.Rms(), kSilenceRms);
        if (c.channels == 2) {
            // Samples are interleaved, so an even index is the left one of a frame and the next is
            // the right. The voice is mono, so both must be equal. Samples 6 and 7 belong to frame
            // 3, hence i / 2 in the message.
            for (size_t i = 0; i + 1 < wave.samples.size(); i += 2)
                if (wave.samples[i] != wave.samples[i + 1]) {
                    ADD_FAILURE() << "stereo channels differ at frame " << i / 2;
                    // One report is enough; without the break a wrong file would add a failure for
                    // thousands of frames.
                    break;
                }
        }
    }
}

// The old file stays whole until the new one is finished; then a valid
// header-only WAVE takes its place, and nothing else is left in the folder.
TEST(EngineFileStream, CloseReplacesTheOldFileWithAValidHeader) {
    testsupport::TempDir dir;
    const std::string path = dir.File("empty.wav");
    testsupport::WriteFile(path, "old contents that must go");
    // Code 18 is 16000 Hz, 16-bit mono, which the header must show below even though nothing is
    // ever spoken into the file.
    auto stream = OpenStream(path, 18);
    EXPECT_EQ(ReadText(path), "old contents that must go") << "while still open";
    ASSERT_EQ(stream->Close(), S_OK) << Narrow(ErrorText());
    WaveContents wave = ReadWave(path);
    EXPECT_EQ(wave.info.samplerate, 16000);
    EXPECT_EQ(wave.info.frames, 0);
    EXPECT_EQ(stream->Close(), S_OK) << "closing twice is harmless";
    // The exact list matters: a part file that had not been renamed or removed would stand next to
    // the finished one.
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"empty.wav"});
}

// While open, the file being written sits beside its name and is a valid
// WAVE at every moment.
TEST(EngineFileStream, SpeechAccumulatesAndEmptyTextAddsNothing) {
    testsupport::TempDir dir;
    const std::string path = dir.File("two.wav");
    auto voice = NewVoice();
    auto stream = OpenStream(path, SAFT12kHz16BitMono);
    BindOutput(*voice.Get(), stream.Get());
    // Taken before anything is spoken: Open alone must already have made the part file, and
    // nothing under the final name.
    const std::vector<std::string> entries = FolderEntries(dir.Path());
    ASSERT_EQ(entries.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a test for a
    // prefix. What follows the last dot is left open.
    EXPECT_EQ(entries[0].rfind(".two.wav.", 0), 0u) << entries[0];
    const std::string part = dir.File(entries[0]);
    int32_t first = 0, second = 0, third = 0;
    ASSERT_EQ(voice->Speak(kWord, SVSFDefault, &first), S_OK);
    // Reads the part file while the stream still has it open, so the sizes in its header must
    // already be right after each Speak.
    const double once = ReadWave(part).Seconds();
    ASSERT_GT(once, 0.3);
    ASSERT_EQ(voice->Speak(u"", SVSFDefault, &second), S_OK);
    // Compared exactly, since empty text must not add even a short silence.
    EXPECT_EQ(ReadWave(part).Seconds(), once);
    // Asked for as asynchronous, yet the file is read on the very next line: speech into a file
    // has to be complete when Speak returns.
    ASSERT_EQ(voice->Speak(kWord, SVSFlagsAsync, &third), S_OK);
    // 0.01 s is 120 frames at 12000 Hz, enough for rounding between two words and far less than a
    // lost word.
    EXPECT_NEAR(ReadWave(part).Seconds(), 2 * once, 0.01);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(stream->Close(), S_OK);
    EXPECT_NEAR(ReadWave(path).Seconds(), 2 * once, 0.01);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"two.wav"});
    // Every Speak takes a new and higher number, including the one with empty text that wrote
    // nothing.
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

TEST(EngineFileStream, DestroyingTheStreamFinishesTheFile) {
    testsupport::TempDir dir;
    const std::string path = dir.File("released.wav");
    {
        // The voice is inside the scope as well, because a voice still bound to the stream could
        // keep it alive. The file is read only after both are gone, and Close is never called.
        auto voice = NewVoice();
        auto stream = OpenStream(path, SAFT12kHz16BitMono);
        BindOutput(*voice.Get(), stream.Get());
        ASSERT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK);
    }
    WaveContents wave = ReadWave(path);
    EXPECT_GT(wave.Seconds(), 0.3);
}

TEST(EngineFileStream, RateAndVolumeShapeTheSpeech) {
    testsupport::TempDir dir;
    // Speaks the word with a new voice into a file named after both settings, such as
    // r-10v100.wav, so that no run overwrites another or inherits its settings.
    auto speak = [&](int32_t rate, int32_t volume) {
        const std::string path = dir.File("r" + std::to_string(rate) + "v" + std::to_string(volume) + ".wav");
        auto voice = NewVoice();
        EXPECT_EQ(voice->put_Rate(rate), S_OK);
        EXPECT_EQ(voice->put_Volume(volume), S_OK);
        auto stream = OpenStream(path, SAFT12kHz16BitMono);
        BindOutput(*voice.Get(), stream.Get());
        EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK);
        stream->Close();
        return ReadWave(path);
    };
    const WaveContents slow = speak(-10, 100), normal = speak(0, 100), fast = speak(10, 100);
    // The speeds behind these rates are 80, 175 and 450, about 2.2 times slower and 2.6 times
    // faster than normal. The bounds ask for clearly less, as pauses and short sounds need not
    // stretch in the same proportion.
    EXPECT_GT(slow.Seconds(), normal.Seconds() * 1.3);
    EXPECT_LT(fast.Seconds(), normal.Seconds() / 1.5);

    const WaveContents half = speak(0, 50), mute = speak(0, 0);
    // Half the volume must be clearly quieter but still heard, and volume 0 must fall below the
    // level that counts as silence. The file is still written for it.
    EXPECT_LT(half.Rms(), normal.Rms() * 0.75);
    EXPECT_GT(half.Rms(), kSilenceRms);
    EXPECT_LT(mute.Rms(), kSilenceRms);
}

TEST(EngineFileStream, TextOutsideTheBasicPlaneIsSpoken) {
    testsupport::TempDir dir;
    const std::string path = dir.File("odd.wav");
    auto voice = NewVoice();
    auto stream = OpenStream(path, SAFT12kHz16BitMono);
    BindOutput(*voice.Get(), stream.Get());
    // Between the two words stand a character made of a surrogate pair and a high surrogate
    // without its partner.
    std::u16string text = std::u16string(kWord) + u" \U0001D400 " + char16_t(0xD800) + u" " + kWord;
    ASSERT_EQ(voice->Speak(text, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
    stream->Close();
    // Twice the 0.3 s that other tests ask of one word, so it fails if the speech stops at the odd
    // characters and the second word is lost.
    EXPECT_GT(ReadWave(path).Seconds(), 0.6);
}

TEST(EngineFileStream, OnlyCreateForWriteIsSupported) {
    testsupport::TempDir dir;
    const std::string path = dir.File("mode.wav");
    // The other named modes, then 4 and -1, which are no modes at all. All use the same path, so a
    // file made by any of them would be noticed.
    for (int32_t mode : {SSFMOpenForRead, SSFMOpenReadWrite, SSFMCreate, 4, -1}) {
        SCOPED_TRACE(mode);
        auto stream = MakeCom<FileStream>();
        ClearErrorInfo();
        EXPECT_EQ(stream->Open(U(path), mode, false), E_INVALIDARG);
        EXPECT_NE(Narrow(ErrorText()).find("create-for-write"), std::string::npos);
        EXPECT_FALSE(stream->IsOpen());
        EXPECT_FALSE(std::filesystem::exists(path)) << "a refused mode touches no file";
    }
}

TEST(EngineFileStream, FilesThatCannotBeMadeGiveTheSystemsReason) {
    testsupport::TempDir dir;
    // Takes the name that the first row tries to write to.
    std::filesystem::create_directory(dir.Path() / "folder");
    const struct {
        const char* what;
        std::string path;
        int error;
    } cases[] = {
        {"a folder of that name", dir.File("folder"), EISDIR},
        {"a missing folder", dir.File("missing/word.wav"), ENOENT},
        {"an empty name", "", ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto stream = MakeCom<FileStream>();
        ClearErrorInfo();
        // Any failing code will do here; what the user sees is the message, and that is compared
        // in full on the next line.
        EXPECT_TRUE(Failed(stream->Open(U(c.path), SSFMCreateForWrite, false)));
        // The expected reason comes from strerror and not from a fixed text, so the comparison
        // does not depend on how the C library words it.
        EXPECT_EQ(ErrorText(), SpeechEngine::RecordingFileMessage(U(c.path), std::strerror(c.error)));
        EXPECT_FALSE(stream->IsOpen());
    }
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"folder"}) << "no file was left behind";
}

TEST(EngineFileStream, ARemovedWorkingFolderGivesTheSystemsReason) {
    // The working folder belongs to the whole process, so it is remembered while it can still be
    // asked for; in a removed folder current_path would fail.
    const auto home = std::filesystem::current_path();
    {
        testsupport::TempDir dir;
        std::filesystem::create_directory(dir.Path() / "gone");
        // Steps into the folder and then deletes it. Linux allows this and keeps the process
        // there, but a relative name can no longer be created and gives ENOENT.
        std::filesystem::current_path(dir.Path() / "gone");
        std::filesystem::remove(dir.Path() / "gone");
        auto stream = MakeCom<FileStream>();
        ClearErrorInfo();
        const HRESULT hr = stream->Open(u"test0.wav", SSFMCreateForWrite, false);
        // Put back before any check, so that a failing one cannot leave the following tests in a
        // folder that is gone.
        std::filesystem::current_path(home);
        EXPECT_TRUE(Failed(hr));
        // The name appears as it was given, in quotes and not made absolute, followed by the
        // system's reason.
        EXPECT_NE(ErrorText().find(u"\"test0.wav\": " + U(std::strerror(ENOENT))), std::u16string::npos);
    }
}

TEST(EngineFileStream, OpeningAnOpenStreamFailsUntilClosed) {
    testsupport::TempDir dir;
    auto stream = OpenStream(dir.File("a.wav"), SAFT12kHz16BitMono);
    ClearErrorInfo();
    // Another file name, so the refusal is due to the stream being open and not to a clash over
    // a.wav.
    EXPECT_EQ(stream->Open(U(dir.File("b.wav")), SSFMCreateForWrite, false), E_UNEXPECTED);
    EXPECT_FALSE(ErrorText().empty());
    ASSERT_EQ(stream->Close(), S_OK);
    // The same object can be used for a new file once it has been closed.
    EXPECT_EQ(stream->Open(U(dir.File("b.wav")), SSFMCreateForWrite, false), S_OK);
}

TEST(EngineFileStream, FileNamesInCyrillicAreKept) {
    testsupport::TempDir dir;
    const std::string path = dir.File("слово.wav");
    auto stream = OpenStream(path, SAFT12kHz16BitMono);
    stream->Close();
    // The name goes from UTF-8 to UTF-16 for Open and has to come back as the same bytes on disk,
    // or the file would exist under another name.
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(EngineVoice, AVoiceEspeakDoesNotHaveFailsWithItsName) {
    testsupport::TempDir dir;
    auto voice = NewVoice();
    auto stream = OpenStream(dir.File("x.wav"), SAFT12kHz16BitMono);
    BindOutput(*voice.Get(), stream.Get());
    // A token of the right class for a voice that does not exist. The put takes it, because only
    // the kind of object is checked there; the missing voice is found out when it has to speak.
    auto token = MakeCom<VoiceToken>(VoiceInfo{"no/such-voice", "Nobody", {"xx"}});
    ASSERT_EQ(voice->Invoke(DISPID_SVVoice, DISPATCH_PROPERTYPUTREF, token.Get()), S_OK);
    ClearErrorInfo();
    EXPECT_TRUE(Failed(voice->Speak(kWord, SVSFDefault, nullptr)));
    EXPECT_NE(Narrow(ErrorText()).find("no/such-voice"), std::string::npos);

    auto tokens = AllVoices(*voice.Get());
    ASSERT_FALSE(tokens.empty());
    ASSERT_EQ(voice->Invoke(DISPID_SVVoice, DISPATCH_PROPERTYPUTREF, tokens[0].Get()), S_OK);
    // The failed word must not spoil the voice or the stream: with a real token both go on
    // working.
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << "a good voice speaks again";
}

// ------------------------------------------------- through the object table

TEST(EngineRegistration, ComponentsReachTheEngine) {
    RegisterSpeechEngine();
    testsupport::TempDir dir;
    const std::string path = dir.File("component.wav");
    TSpVoice voice;
    TSpFileStream stream;
    // Set before Open, on the format object that belongs to the stream, so that the file is made
    // at 12000 Hz.
    stream.Format()->put_Type(SAFT12kHz16BitMono);
    stream.Open(U(path), SSFMCreateForWrite, false);
    voice.SetAudioOutputStream(stream.DefaultInterface());
    voice.Speak(kWord, SVSFDefault);
    EXPECT_TRUE(voice.WaitUntilDone(-1));
    stream.Close();
    EXPECT_EQ(ReadWave(path).info.samplerate, 12000);
    EXPECT_GT(ReadWave(path).Rms(), kSilenceRms);

    ComPtr<IConnectionPointContainer> events;
    // Asks for the event interface directly by class id, which checks the object table itself and
    // not just the two components.
    ASSERT_EQ(CoCreateInstance(CLASS_SpVoice, IID_IConnectionPointContainer, reinterpret_cast<void**>(events.Put())),
              S_OK);
}

TEST(EngineRegistration, ErrorsReachTheComponentsCaller) {
    RegisterSpeechEngine();
    testsupport::TempDir dir;
    TSpFileStream stream;
    try {
        stream.Open(U(dir.Path().string()), SSFMCreateForWrite, false);
        ADD_FAILURE() << "opening a folder as a file succeeded";
    } catch (const EOleException& e) {
        // The component turns the failed call into an exception; its text must be the engine's
        // full message, carried as UTF-8.
        EXPECT_EQ(U(e.what()), SpeechEngine::RecordingFileMessage(U(dir.Path().string()), std::strerror(EISDIR)));
    }
    TSpVoice voice;
    try {
        voice.SetRate(11);
        ADD_FAILURE() << "rate 11 was taken";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.ErrorCode(), E_INVALIDARG);
        EXPECT_NE(std::string(e.what()).find("11"), std::string::npos);
    }
}

// ------------------------------------------------------- the sound server

using testsupport::TestAudioDaemon;

// How long the word sounds as the voice makes it: its length in a file.
double SoundSeconds(const std::u16string& word) {
    // The yardstick for playing times: writing to a file needs no sound server and does not wait
    // for playback, so only the amount of speech counts.
    testsupport::TempDir dir;
    const std::string path = dir.File("length.wav");
    auto voice = NewVoice();
    auto stream = OpenStream(path, 22);  // SAFT22kHz16BitMono: the voice's own rate
    BindOutput(*voice.Get(), stream.Get());
    EXPECT_EQ(voice->Speak(word, SVSFDefault, nullptr), S_OK);
    EXPECT_EQ(stream->Close(), S_OK);
    return ReadWave(path).Seconds();
}

// The speech cases run on each server of the table (support/SoundServers.h).
class EngineSpeech : public ::testing::TestWithParam<testsupport::SoundServer> {};

TEST_P(EngineSpeech, SpeakPlaysTheWordOnTheDefaultSink) {
    testsupport::SoundServerScope server(GetParam());
    // GTEST_SKIP leaves the test at once, so nothing below it runs without a server.
    if (!server.Available()) GTEST_SKIP() << server.SkipReason();
    auto voice = NewVoice();
    testsupport::SinkRecorder recorder;
    std::string error;
    // Started before the first word, so that the beginning of the sound is already recorded.
    ASSERT_TRUE(recorder.Start(&error)) << error;
    ClearErrorInfo();
    // Twice with the same voice, so that the second word goes out over what the first one left set
    // up.
    for (int i = 0; i < 2; ++i) {
        server.WordAsked();
        ASSERT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
    }
    recorder.Stop();
    EXPECT_GT(recorder.Peak(), 0.05) << "the word was heard on the sink";
}

// A recording pass sets a 1000 ms timeout before its later words. The timeout
// is for getting the device: words of every length play to their end however
// slow the sink is to start, one after another, and Speak does not return
// before the sound could have been heard.
TEST_P(EngineSpeech, WordsOfEveryLengthPlayWithThePassTimeout) {
    testsupport::SoundServerScope server(GetParam());
    if (!server.Available()) GTEST_SKIP() << server.SkipReason();
    auto voice = NewVoice();
    // Shorter than the last text takes to play. If the timeout covered the playing too, that text
    // would be cut off or fail after one second.
    ASSERT_EQ(voice->put_SynchronousSpeakTimeout(1000), S_OK);
    const std::u16string words[] = {kWord, kWord,
                                    // about three seconds
                                    u"каликор мезабу линато пирокан тубалез нирому"};
    for (const std::u16string& word : words) {
        SCOPED_TRACE(Narrow(word));
        // A new recorder for each word, so the peak belongs to this word and an earlier, louder
        // one cannot stand in for it.
        testsupport::SinkRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Start(&error)) << error;
        ClearErrorInfo();
        server.WordAsked();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(voice->Speak(word, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        recorder.Stop();
        EXPECT_GT(recorder.Peak(), 0.05) << "the word was heard on the sink";
        // What the sink played: the word (its sound and the silence about it)
        // was in the recording by the time Speak returned.
        const double sound = SoundSeconds(word);
        // The voice may return a little before the end, in the closing silence. For 3 seconds of
        // sound it must have taken at least 2.4.
        EXPECT_GE(took, 0.8 * sound) << "Speak returned before the word could have been heard (" << sound
                                     << " s of sound)";
    }
}

TEST_P(EngineSpeech, SpeechAfterTheStreamClosedGoesToTheDevice) {
    testsupport::SoundServerScope server(GetParam());
    if (!server.Available()) GTEST_SKIP() << server.SkipReason();
    testsupport::TempDir dir;
    const std::string path = dir.File("closed.wav");
    auto voice = NewVoice();
    auto stream = OpenStream(path, SAFT12kHz16BitMono);
    BindOutput(*voice.Get(), stream.Get());
    ASSERT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK);
    ASSERT_EQ(stream->Close(), S_OK);
    // The length is noted now, to be compared exactly after the next word has gone to the device.
    const double written = ReadWave(path).Seconds();

    testsupport::SinkRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(&error)) << error;
    ClearErrorInfo();
    server.WordAsked();
    // The closed stream is still bound; nobody has put null in its place. The voice has to notice
    // that it is closed and use the default device.
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
    recorder.Stop();
    EXPECT_GT(recorder.Peak(), 0.05) << "the word was heard on the sink";
    EXPECT_EQ(ReadWave(path).Seconds(), written) << "nothing more went into the closed file";
}

// Runs each TEST_P above once for every server in the table; SoundServerName supplies the last
// part of each test's name.
INSTANTIATE_TEST_SUITE_P(On, EngineSpeech, ::testing::ValuesIn(testsupport::SoundServerTable()),
                         testsupport::SoundServerName);

TEST(EngineSound, AMissingServerGivesItsReasonAndTheProgramGoesOn) {
    const char* real = std::getenv("PULSE_SERVER");
    // Copied before the variable is changed, as the pointer from getenv may no longer be valid
    // after that.
    const std::string realServer = real ? real : "";
    // In an optional so that the setting can be undone in the middle of the test, with the same
    // voice still alive.
    std::optional<ScopedEnv> server(std::in_place, "PULSE_SERVER", "unix:/nonexistent-project1-folder/native");
    // Made without a server, as at a start-up without one: quietly.
    auto voice = NewVoice();
    // The second attempt must fail with the same reason as the first, so a failed connection may
    // not leave the voice in a state of its own.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ClearErrorInfo();
        EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), SPERR_AUDIO_ERROR);
        EXPECT_EQ(ErrorText(), SpeechEngine::SoundServerMessage(pa_strerror(PA_ERR_CONNECTIONREFUSED)));
    }
    // Brings the former PULSE_SERVER back. The voice was made while the address was bad, so it has
    // to look up the server again when it next speaks.
    server.reset();
    if (realServer.empty()) GTEST_SKIP() << "No test sound server to come back to: PULSE_SERVER is unset";
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
}

TEST(EngineSound, TheServerGoingAwayAndComingBack) {
    if (!TestAudioDaemon::Available()) GTEST_SKIP() << "pulseaudio is not installed";
    testsupport::TempDir dir;
    // Declared after the folder it keeps its files in, so it is destroyed first and the folder is
    // still there when it goes.
    TestAudioDaemon daemon(dir.File("pa"));
    const std::string address = daemon.Start();
    ASSERT_FALSE(address.empty()) << "scripts/start-test-audio failed";
    ScopedEnv server("PULSE_SERVER", address);

    auto voice = NewVoice();
    ASSERT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());

    // Restarted between two words: the kept connection is stale.
    daemon.Stop();
    // PULSE_SERVER is not set again, so the test counts on the restarted daemon answering at the
    // same address.
    ASSERT_FALSE(daemon.Start().empty());
    // The voice must find out by itself that its connection is dead and connect anew; the caller
    // sees an ordinary success.
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());

    daemon.Stop();
    ClearErrorInfo();
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), SPERR_AUDIO_ERROR);
    EXPECT_EQ(ErrorText(), SpeechEngine::SoundServerMessage(pa_strerror(PA_ERR_CONNECTIONREFUSED)));

    ASSERT_FALSE(daemon.Start().empty());
    testsupport::SinkRecorder recorder;
    std::string error;
    // Can only start now, as the recorder needs the running server too.
    ASSERT_TRUE(recorder.Start(&error)) << error;
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
    recorder.Stop();
    EXPECT_GT(recorder.Peak(), 0.05) << "the word was heard once the server was back";
}

// Getting the device is bounded by the speak timeout; a word that has the
// device ends with an error of its own once the server has not answered for
// many seconds.
TEST(EngineSound, AServerThatDoesNotAnswerTimesOut) {
    if (!TestAudioDaemon::Available()) GTEST_SKIP() << "pulseaudio is not installed";
    testsupport::TempDir dir;
    TestAudioDaemon daemon(dir.File("pa"));
    const std::string address = daemon.Start();
    ASSERT_FALSE(address.empty()) << "scripts/start-test-audio failed";
    ScopedEnv server("PULSE_SERVER", address);

    auto voice = NewVoice();
    // A first word gives the voice a working connection, so that the freeze below hits a word that
    // already has the device and not the connecting.
    ASSERT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());

    // Freezes the daemon without ending it: its socket stays open and nothing is refused, so only
    // a time limit can end the wait.
    daemon.Signal(SIGSTOP);
    ClearErrorInfo();
    auto start = std::chrono::steady_clock::now();
    HRESULT hr = voice->Speak(kWord, SVSFDefault, nullptr);
    std::u16string text = ErrorText();
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(hr, SPERR_AUDIO_ERROR);
    EXPECT_NE(text.find(u"stopped answering"), std::u16string::npos) << Narrow(text);
    EXPECT_EQ(text.rfind(u"The word could not be played: the sound ", 0), 0u) << Narrow(text);
    EXPECT_NE(text.find(U(std::to_string(SpeechEngine::PulseOutput::kStallSeconds))), std::u16string::npos)
        << Narrow(text);
    // A second less than the limit is allowed, since the voice's own clock need not start together
    // with the test's.
    EXPECT_GE(waited, SpeechEngine::PulseOutput::kStallSeconds - 1.0) << "gave up before the server had its time";

    // A new voice cannot even connect: the timeout applies.
    auto late = NewVoice();
    // Far below the stall limit, so the time measured below shows which of the two limits ended
    // the call.
    ASSERT_EQ(late->put_SynchronousSpeakTimeout(300), S_OK);
    ClearErrorInfo();
    start = std::chrono::steady_clock::now();
    hr = late->Speak(kWord, SVSFDefault, nullptr);
    text = ErrorText();
    const double connecting = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Woken before the checks, so that the daemon answers for the last two words and can be shut
    // down normally.
    daemon.Signal(SIGCONT);
    EXPECT_EQ(hr, SPERR_AUDIO_ERROR);
    EXPECT_EQ(text, SpeechEngine::SoundServerMessage(pa_strerror(PA_ERR_TIMEOUT)));
    // Plenty of room above 300 ms for a busy machine.
    EXPECT_LT(connecting, 5.0) << "the speak timeout did not bound connecting";

    // The server answers again: both voices speak.
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
    EXPECT_EQ(late->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
}

// A device that never plays (a sink suspended for good) while the server
// answers: the word ends with an error of its own, not a hang, and the next
// word plays once the sink is back.
TEST(EngineSound, ASinkThatNeverPlaysEndsWithAnErrorOfItsOwn) {
    if (!TestAudioDaemon::Available()) GTEST_SKIP() << "pulseaudio is not installed";
    testsupport::TempDir dir;
    TestAudioDaemon daemon(dir.File("pa"));
    const std::string address = daemon.Start();
    ASSERT_FALSE(address.empty()) << "scripts/start-test-audio failed";
    ScopedEnv server("PULSE_SERVER", address);
    // Ends in a space because the state is added later: "1" suspends the sink and "0" wakes it.
    // The address is given in the command itself and quoted for the shell.
    const std::string pactl = "PULSE_SERVER='" + address + "' pactl suspend-sink test_sink ";

    auto voice = NewVoice();
    // Without a zero exit status the sink may still be playing, and the error expected below would
    // not come.
    ASSERT_EQ(std::system((pactl + "1").c_str()), 0);
    ClearErrorInfo();
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), SPERR_AUDIO_ERROR);
    const std::u16string text = ErrorText();
    // Other words than for a frozen server: here the server goes on answering, and the message
    // must blame the playing.
    EXPECT_NE(text.find(u"stopped playing"), std::u16string::npos) << Narrow(text);
    EXPECT_EQ(text.rfind(u"The word could not be played: the sound ", 0), 0u) << Narrow(text);

    // The same voice goes on after its failure once the sink is awake, without being made anew.
    ASSERT_EQ(std::system((pactl + "0").c_str()), 0);
    EXPECT_EQ(voice->Speak(kWord, SVSFDefault, nullptr), S_OK) << Narrow(ErrorText());
}

}  // namespace
