// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed voices as the command line reads them (once, in wide text),
// the one the program starts with, and the command line's voice when none is
// asked for: against the recording fake, and through the real program over
// espeak-ng data folders holding only the voices a case names.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/cli/ErrorMessages.h"
#include "platform/AnsiText.h"
#include "platform/Exceptions.h"
#include "speech/InstalledVoices.h"
#include "speech/SpeechLib_TLB.h"
#include "tests/fakes/FakeSpeech.h"
#include "tests/support/CommandLineRun.h"
#include "tests/support/EspeakData.h"
#include "tests/support/Scoped.h"
#include "tests/support/TempDir.h"

namespace {

using speech::VoiceRow;

void Connectable(SpeechLib::TSpVoice& voice) {
    voice.AutoConnect = false;
    voice.ConnectKind = SpeechLib::ckRunningOrNew;
}

// Each voice is asked once for its description and once for its id, and
// nothing else is asked of the voice: no event interests, no second round.
// The text stays as the engine gave it, even what the locale's 8-bit
// encoding cannot hold.
TEST(ReadInstalledVoices, AsksEachVoiceOnceAndKeepsItsText) {
    testsupport::ScopedLocale cp1251("ru_RU.CP1251");
    ASSERT_TRUE(cp1251.ok()) << "ru_RU.CP1251 is missing (scripts/setup-deps --test makes it)";
    FakeSpeechEngine engine({u"Russian (ru)", u"Голос 日本 (ja-jp)", u"Plain"});
    SpeechLib::TSpVoice voice;
    Connectable(voice);
    const std::vector<VoiceRow> voices = speech::ReadInstalledVoices(voice);

    const std::vector<std::string> expected{"GetVoices(,)",
                                            "Tokens.Count",
                                            "Tokens.Item(0)",
                                            "Token[Russian (ru)].GetDescription(0)",
                                            "Token[Russian (ru)].Id",
                                            "Tokens.Item(1)",
                                            "Token[Голос 日本 (ja-jp)].GetDescription(0)",
                                            "Token[Голос 日本 (ja-jp)].Id",
                                            "Tokens.Item(2)",
                                            "Token[Plain].GetDescription(0)",
                                            "Token[Plain].Id"};
    EXPECT_EQ(engine.Calls(), expected) << engine.Log().Dump();

    ASSERT_EQ(voices.size(), 3u);
    EXPECT_EQ(voices[0].name, u"Russian");
    EXPECT_EQ(voices[0].language, u"ru");
    EXPECT_EQ(voices[0].id, u"FakeVoices\\Voice1");
    EXPECT_EQ(voices[1].description, u"Голос 日本 (ja-jp)");
    EXPECT_EQ(voices[1].name, u"Голос 日本");
    EXPECT_EQ(voices[1].language, u"ja-jp");
    EXPECT_EQ(voices[2].name, u"Plain");
    EXPECT_EQ(voices[2].language, u"");
    for (const VoiceRow& row : voices) {
        std::u16string description;
        ASSERT_TRUE(row.token);
        row.token->GetDescription(0, &description);
        EXPECT_EQ(description, row.description) << "a row holds another voice's token";
    }
}

TEST(ReadInstalledVoices, AVoiceThatCannotBeReadIsAnError) {
    FakeSpeechEngine engine;
    engine.Fail("Token.get Id", SpeechLib::E_FAIL, u"The voice's id cannot be read");
    SpeechLib::TSpVoice voice;
    Connectable(voice);
    try {
        speech::ReadInstalledVoices(voice);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "The voice's id cannot be read");
    }
}

// The program starts with the second voice, and with none when there are
// fewer than two.
TEST(StartVoiceIndex, TheSecondOrNone) {
    const std::vector<std::pair<size_t, int>> cases{{0, -1}, {1, -1}, {2, 1}, {3, 1}, {40, 1}};
    for (const auto& [count, index] : cases) EXPECT_EQ(speech::StartVoiceIndex(count), index) << count << " voices";
}

VoiceRow Row(std::u16string name, std::u16string language, std::u16string id) {
    VoiceRow row;
    row.name = std::move(name);
    row.language = std::move(language);
    row.description = row.name + (row.language.empty() ? u"" : u" (" + row.language + u")");
    row.id = std::move(id);
    return row;
}

struct DefaultCase {
    const char* name;
    std::vector<VoiceRow> voices;
    std::u16string chosenId;  // empty: refused
    std::string message;      // the refusal's
};

class CommandLineDefault : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(CommandLineDefault, RussianElseTheStartVoiceElseASaidRefusal) {
    const DefaultCase& c = GetParam();
    if (!c.chosenId.empty()) {
        EXPECT_EQ(speech::CommandLineDefaultVoice(c.voices).id, c.chosenId);
        return;
    }
    try {
        const VoiceRow& row = speech::CommandLineDefaultVoice(c.voices);
        ADD_FAILURE() << "took " << platform::WideToAnsi(row.id);
    } catch (const platform::Exception& e) {
        // The refusal's remedy names options: the command line words it.
        EXPECT_EQ(app::CommandLineMessage(e), c.message);
    }
}

const VoiceRow kEnglish = Row(u"English", u"en-gb", u"gmw/en");
const VoiceRow kGerman = Row(u"German", u"de", u"gmw/de");
const VoiceRow kRussian = Row(u"Russian", u"ru", u"zle/ru");

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineDefault,
    ::testing::Values(
        DefaultCase{"RussianWhereverItStands", {kEnglish, kGerman, kRussian}, u"zle/ru", ""},
        DefaultCase{"RussianAlone", {kRussian}, u"zle/ru", ""},
        DefaultCase{"RussianInCapitals", {kEnglish, Row(u"Russian", u"RU", u"x/RU")}, u"x/RU", ""},
        DefaultCase{"NoRussianTheSecond", {kEnglish, kGerman, Row(u"French", u"fr", u"roa/fr")}, u"gmw/de", ""},
        DefaultCase{"OneOtherVoice",
                    {kEnglish},
                    u"",
                    "no voice to take without --voice: the default is the Russian voice (ru), or where it is not "
                    "installed the second installed voice (the one the window starts with), and the only voice "
                    "installed is English (gmw/en); name a voice with --voice (--list-voices lists them)"},
        DefaultCase{"None", {}, u"", "No voice is installed: install espeak-ng's voice data"}),
    [](const ::testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the program

namespace fs = std::filesystem;
using cltest::Fields;
using cltest::Lines;
using cltest::Outcome;
using cltest::RunProgram;

class ProgramVoices : public ::testing::Test {
protected:
    testsupport::TempDir data, work;

    // Installs only these voices for the program.
    void Install(const std::vector<std::string>& voices) {
        if (!testsupport::MakeDataFolder(data.Path(), voices))
            FAIL() << "the installed espeak-ng data was not found (espeak-ng --version)";
    }
    std::map<std::string, std::string> Environment() const {
        std::map<std::string, std::string> environment = cltest::PlainEnvironment();
        environment["PROJECT1_ESPEAK_DATA"] = data.Path().string();
        return environment;
    }
    // --list-voices: name, language, id of each voice, in the list's order.
    std::vector<std::vector<std::string>> Listed() const {
        const Outcome run = RunProgram({"--list-voices"}, Environment());
        EXPECT_TRUE(run.Exited(0)) << run;
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : Lines(run.out)) rows.push_back(Fields(line));
        return rows;
    }
    // Records one word; the voice it was recorded with, from words.tsv.
    Outcome Record(std::vector<std::string> more = {}) const {
        std::vector<std::string> arguments{"--words", "1", "--seed", "1", "--record", Folder()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return RunProgram(arguments, Environment());
    }
    std::string Folder() const { return work.File("set"); }
    std::string RecordedVoice() const {
        const std::vector<std::string> lines = Lines(testsupport::ReadText(Folder() + "/words.tsv"));
        return lines.size() == 2 ? Fields(lines[1]).at(3) : "[no single row in words.tsv]";
    }
};

TEST_F(ProgramVoices, WithoutRussianTheSecondListed) {
    ASSERT_NO_FATAL_FAILURE(Install({"gmw/de", "gmw/en", "roa/fr"}));
    const auto listed = Listed();
    ASSERT_EQ(listed.size(), 3u);
    const Outcome run = Record();
    ASSERT_TRUE(run.Exited(0)) << run;
    EXPECT_EQ(RecordedVoice(), listed[1].at(2));
}

TEST_F(ProgramVoices, RussianWhereverItIsListed) {
    ASSERT_NO_FATAL_FAILURE(Install({"gmw/en", "zle/ru"}));
    const Outcome run = Record();
    ASSERT_TRUE(run.Exited(0)) << run;
    EXPECT_EQ(RecordedVoice(), "zle/ru");
}

// One voice that is not Russian: the window would end its start-up at "List
// index out of bounds (-1)"; the command line says there is no voice to take
// and how to name one, for each command that needs the voice, and records
// nothing. Named, the voice speaks.
TEST_F(ProgramVoices, OneOtherVoiceIsRefusedUnlessNamed) {
    ASSERT_NO_FATAL_FAILURE(Install({"gmw/en"}));
    const auto listed = Listed();
    ASSERT_EQ(listed.size(), 1u);
    const std::string expected =
        "Project1: no voice to take without --voice: the default is the Russian voice (ru), or where it is not "
        "installed the second installed voice (the one the window starts with), and the only voice installed is " +
        listed[0].at(0) + " (" + listed[0].at(2) + "); name a voice with --voice (--list-voices lists them)\n";
    const std::vector<std::vector<std::string>> commands{{"--words", "1", "--seed", "1", "--record", Folder()},
                                                         {"--words", "1", "--seed", "1", "--no-real-words"},
                                                         {"--words", "1", "--seed", "1", "--speak"}};
    for (const std::vector<std::string>& command : commands) {
        const Outcome run = RunProgram(command, Environment());
        EXPECT_TRUE(run.Exited(1)) << command[4] << "\n" << run;
        EXPECT_EQ(run.err, expected) << command[4];
        EXPECT_EQ(run.out, "") << command[4];
    }
    EXPECT_FALSE(fs::exists(Folder() + "/words.tsv"));

    const Outcome named = Record({"--voice", listed[0].at(2)});
    ASSERT_TRUE(named.Exited(0)) << named;
    EXPECT_EQ(RecordedVoice(), "gmw/en");
}

}  // namespace
