// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Faults tried on purpose against the running window: each one shows an
// error box or works, loses nothing, and the program keeps running.
#include <unistd.h>

#include <gtest/gtest.h>

#include <pulse/def.h>
#include <pulse/error.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <tuple>

#include "platform/AnsiText.h"
#include "speech/engine/SpeechEngine.h"
#include "tests/support/FormFixture.h"
#include "tests/support/Scoped.h"
#include "tests/support/SinkRecorder.h"
#include "tests/support/SoundServers.h"
#include "tests/support/TestAudioDaemon.h"

namespace {

class Faults : public testsupport::FormFixture {
public:
    using FormFixture::Click;
    using FormFixture::DictionaryFile;
    using FormFixture::engine;
    using FormFixture::errors;
    using FormFixture::form;
    using FormFixture::programDir;
    using FormFixture::WriteDictionary;

    // Replaces the recording fake with the real engine (espeak-ng, PulseAudio).
    void UseRealEngine() {
        engine.reset();
        RegisterSpeechEngine();
    }
    void Start(const std::string& list) {
        WriteDictionary(list);
        StartProgram();
    }
    // The server of the table a speaking case runs on (PULSE_SERVER names
    // it); none for the other cases.
    std::optional<testsupport::SoundServerScope> server;
    // Just before a click that asks for a word.
    void WordAsked() {
        if (server) server->WordAsked();
    }
    // True when the word spoken by `action` was heard on the null sink of the
    // server PULSE_SERVER names.
    bool Heard(const std::function<void()>& action) {
        testsupport::SinkRecorder recorder;
        std::string why;
        if (!recorder.Start(&why)) {
            ADD_FAILURE() << "cannot listen: " << why;
            return false;
        }
        WordAsked();
        action();
        double peak = recorder.Peak();
        recorder.Stop();
        return peak > 0.05;
    }
    // The program still answers: a show of the current word works (a word
    // too long for any screen is shown cut, ending in an ellipsis).
    void ExpectStillRunning() {
        size_t before = errors.size();
        Click(form->Button6);
        EXPECT_EQ(errors.size(), before);
        QString shown = form->Label2->text();
        QString word = platform::AnsiToQString(State.CurrentWord.substr(0, 8192));
        if (State.CurrentWord.size() <= 1024) {
            EXPECT_EQ(shown, word);
        } else {
            EXPECT_EQ(shown.size(), 1025);
            EXPECT_EQ(shown.left(1024), word.left(1024));
            EXPECT_EQ(shown.back(), QChar(0x2026));
        }
    }
};

// The error texts the cases meet, word for word.
std::string TooLongFromTheList(size_t bytes, const std::string& listPath) {
    return "The word is too long to speak (" + std::to_string(bytes) +
           " bytes; at most 4096 characters are spoken). A line of the syllable list \"" + listPath +
           "\" is much longer than a syllable: put one syllable on each line and load the list again (LoadDic).";
}
std::string TooLongFromTheTextBox(size_t bytes) {
    return "The text of the Russian text box is too long to speak (" + std::to_string(bytes) +
           " bytes; at most 4096 characters are spoken). Put a shorter text in the box and press Start again.";
}
std::string NoSoundServer(int code) {
    return std::string("No sound server answered: ") + pa_strerror(code) +
           ". Speech needs a PulseAudio or PipeWire sound server, which every desktop session runs: start it and try "
           "again.";
}

struct FaultCase {
    const char* name;
    bool speaks;  // on the server of the table it is given (PULSE_SERVER)
    void (*run)(Faults& t);
};

// A case and the sound server it runs on: each speaking case runs on every
// server of the table (support/SoundServers.h), the others once.
using FaultParam = std::tuple<FaultCase, testsupport::SoundServer>;

class FaultCases : public Faults, public ::testing::WithParamInterface<FaultParam> {};

TEST_P(FaultCases, ShowsAnErrorOrWorksAndGoesOn) {
    const auto& [fault, sound] = GetParam();
    if (fault.speaks) {
        server.emplace(sound);
        NEEDS_SOUND_SERVER(*server);
    }
    fault.run(*this);
    ExpectStillRunning();
    server.reset();
}

void SoundServerAbsentAtStart(Faults& t) {
    t.UseRealEngine();
    std::string real = std::getenv("PULSE_SERVER");
    {
        testsupport::ScopedEnv gone("PULSE_SERVER", "unix:" + t.programDir.File("no-server"));
        t.Start("ку\n");
        ASSERT_TRUE(t.errors.empty()) << t.errors.front();
        t.Click(t.form->Button4);
        ASSERT_EQ(t.errors.size(), 1u);
        // There was no server to refuse the word: the box says none answered.
        EXPECT_EQ(t.errors[0], NoSoundServer(PA_ERR_CONNECTIONREFUSED));
        EXPECT_EQ(State.CurrentWord, "кукуку");
    }
    // The server turns up: the next word is heard.
    EXPECT_TRUE(t.Heard([&] { t.Click(t.form->Button5); }));
    EXPECT_EQ(t.errors.size(), 1u) << t.errors.back();
}

void SoundServerKilledMidWordAndBack(Faults& t) {
    NEEDS_SOUND_SERVER(testsupport::kOwnDaemon);
    testsupport::OwnSoundServer own;
    ASSERT_FALSE(own.address.empty());
    testsupport::TestAudioDaemon& daemon = own.daemon;
    t.UseRealEngine();
    t.Start("калимоно\n");  // a long word, so the kill lands while it plays
    ASSERT_TRUE(t.errors.empty()) << t.errors.front();

    // The kill lands while the word is heard: the server is killed once its
    // sink plays something, and the click must not have ended by then.
    testsupport::SinkRecorder listener;
    std::string why;
    ASSERT_TRUE(listener.Start(&why)) << why;
    std::atomic<bool> clickEnded{false};
    std::atomic<bool> killedMidWord{false};
    std::atomic<bool> heardBeforeKill{false};
    std::thread killer([&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (listener.Peak() <= 0.05 && !clickEnded && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        heardBeforeKill = listener.Peak() > 0.05;
        // A little of the word is played before the kill, so it is cut in
        // its middle rather than at its first sample.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        killedMidWord = !clickEnded;
        daemon.Signal(SIGKILL);
    });
    t.Click(t.form->Button4);
    clickEnded = true;
    killer.join();
    listener.Stop();
    daemon.Stop();
    ASSERT_TRUE(heardBeforeKill) << "the word was never heard on the sink, so nothing was cut off";
    ASSERT_TRUE(killedMidWord) << "the word ended before the server was killed: the test word is too short";
    // The word was cut off: exactly one error box, and it says so.
    ASSERT_EQ(t.errors.size(), 1u) << "a word cut off in the middle counted as played";
    EXPECT_EQ(t.errors[0], std::string("The sound server stopped playing the word: ") +
                               pa_strerror(PA_ERR_CONNECTIONTERMINATED) +
                               ". Check that the sound server is still running (every desktop session runs one) "
                               "and try again.");
    EXPECT_EQ(State.CurrentWord, "калимонокалимонокалимоно");

    ASSERT_FALSE(daemon.Start().empty());
    size_t before = t.errors.size();
    EXPECT_TRUE(t.Heard([&] { t.Click(t.form->Button5); })) << "the next word did not play";
    EXPECT_EQ(t.errors.size(), before) << t.errors.back();
}

void WorkingFolderRemovedBeforeStart(Faults& t) {
    t.UseRealEngine();
    t.Start("ба\n");
    auto previous = std::filesystem::current_path();
    {
        testsupport::TempDir gone;
        std::filesystem::current_path(gone.Path());
        std::filesystem::remove(gone.Path());
        t.WordAsked();
        t.Click(t.form->Button1);
    }
    std::filesystem::current_path(previous);
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_NE(t.errors[0].find(std::strerror(ENOENT)), std::string::npos) << t.errors[0];
    EXPECT_EQ(State.RecordingCounter, 0);
    EXPECT_FALSE(State.RecordingStream);
}

void ListReplacedAndRemovedBetweenLoads(Faults& t) {
    t.Start("a\nb\n");
    // Replaced the way editors save: a new file renamed over the old one.
    testsupport::WriteFile(t.programDir.File("slogi.new"), "c\nd\ne\n");
    std::filesystem::rename(t.programDir.File("slogi.new"), t.DictionaryFile());
    t.Click(t.form->Button3);
    EXPECT_EQ(t.form->Label1->text(), QStringLiteral("3"));
    std::filesystem::remove(t.DictionaryFile());
    t.Click(t.form->Button3);
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_EQ(t.form->Label1->text(), QStringLiteral("3"));
    t.Click(t.form->Button4);  // the list it had still makes words
    EXPECT_EQ(t.errors.size(), 1u);
    EXPECT_EQ(State.CurrentWord.size(), 3u);
}

void TenMillionLines(Faults& t) {
    std::string list;
    list.reserve(10'000'000 * 3);
    for (int i = 0; i < 10'000'000; ++i) list += (i % 2) ? "ba\n" : "ku\n";
    t.Start(list);
    EXPECT_TRUE(t.errors.empty());
    EXPECT_EQ(t.form->Label1->text(), QStringLiteral("10000000"));
    t.Click(t.form->Button4);
    EXPECT_EQ(State.CurrentWord.size(), 6u);
}

void OneLineOf50MB(Faults& t) {
    t.UseRealEngine();
    t.Start(std::string(50 * 1024 * 1024, 'x'));
    EXPECT_TRUE(t.errors.empty());
    EXPECT_EQ(t.form->Label1->text(), QStringLiteral("1"));
    // A 150 MB word would keep the voice busy for days: the engine refuses it
    // at once, and the word is kept.
    t.Click(t.form->Button4);
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_EQ(t.errors[0], TooLongFromTheList(3u * 50 * 1024 * 1024, t.DictionaryFile()));
    EXPECT_EQ(State.CurrentWord.size(), 3u * 50 * 1024 * 1024);
}

// A line a few thousand letters long: the word fits in memory and is
// converted before the voice refuses it, and "Сказать" says the same of it.
void LongLineInTheList(Faults& t) {
    t.UseRealEngine();
    std::string line;
    for (int i = 0; i < 700; ++i) line += "ка";  // 1400 letters, 2800 bytes
    t.Start(line + "\n");
    ASSERT_TRUE(t.errors.empty()) << t.errors.front();
    t.Click(t.form->Button4);
    t.Click(t.form->Button5);
    ASSERT_EQ(t.errors.size(), 2u);
    EXPECT_EQ(t.errors[0], TooLongFromTheList(3 * line.size(), t.DictionaryFile()));
    EXPECT_EQ(t.errors[1], t.errors[0]);
}

// A long text pasted into the Russian text box, "Выход в файл" ticked and
// "Start" pressed: the list is fine, so the box names the text box, for the
// pass's speech into the file and for "Сказать" after it alike. The file
// that would miss its word is not kept.
void LongTextInTheTextBoxThroughStart(Faults& t) {
    t.UseRealEngine();
    t.Start("ба\n");
    ASSERT_TRUE(t.errors.empty()) << t.errors.front();
    const QString text(5000, QChar(0x0430));  // "а", two bytes in UTF-8
    QApplication::clipboard()->setText(text);
    t.form->EditTextRus->setFocus();
    QTest::keyClick(t.form->EditTextRus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(t.form->EditTextRus, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(t.form->EditTextRus->text(), text) << "the paste did not reach the box";
    t.Click(t.form->RadioButton2);
    ASSERT_TRUE(t.form->RadioButton2->isChecked());

    const auto previous = std::filesystem::current_path();
    testsupport::TempDir work;
    std::filesystem::current_path(work.Path());
    t.WordAsked();
    t.Click(t.form->Button1);
    t.Click(t.form->Button5);
    std::filesystem::current_path(previous);

    const size_t bytes = platform::QStringToAnsi(text).size();
    ASSERT_EQ(t.errors.size(), 2u) << t.errors.front();
    EXPECT_EQ(t.errors[0], TooLongFromTheTextBox(bytes));
    EXPECT_EQ(t.errors[1], t.errors[0]);
    EXPECT_EQ(State.CurrentWord.size(), bytes);
    EXPECT_EQ(State.RecordingCounter, 1);
    EXPECT_FALSE(std::filesystem::exists(work.File("test0.wav"))) << "a recording without its word was kept";
}

// A list that is not text in the locale's encoding made words of
// replacement characters, spoken as silence. Now its load is refused at
// start-up like a list that cannot be opened, naming the line; no word is
// made of it, and the mended list loads.
void InvalidBytesUnderUtf8(Faults& t) {
    testsupport::ScopedLocale utf8("C.UTF-8");
    ASSERT_TRUE(utf8.ok());
    t.Start("ba\n\xFF\xFE\n");
    ASSERT_EQ(t.errors.size(), 1u);
    EXPECT_EQ(t.errors[0], "Cannot open file \"" + t.DictionaryFile() +
                               "\". It is not UTF-8 text, the encoding of this locale: line 2 is not. If it is in "
                               "Windows Cyrillic (CP1251), convert it with iconv -f CP1251 -t UTF-8, and press "
                               "LoadDic again.");
    EXPECT_EQ(t.form->Label1->text(), QStringLiteral("0"));
    t.Click(t.form->Button4);
    ASSERT_EQ(t.errors.size(), 2u);
    EXPECT_EQ(t.errors[1], "List index out of bounds (0)");
    EXPECT_TRUE(t.engine->Voice()->SpokenTexts().empty());

    t.WriteDictionary("ba\n");
    t.Click(t.form->Button3);
    EXPECT_EQ(t.errors.size(), 2u);
    EXPECT_EQ(t.form->Label1->text(), QStringLiteral("1"));
    t.Click(t.form->Button4);
    EXPECT_EQ(State.CurrentWord, "bababa");
}

void Cp1251FileUnderCp1251Locale(Faults& t) {
    testsupport::ScopedLocale cp1251("ru_RU.CP1251");
    ASSERT_TRUE(cp1251.ok()) << "ru_RU.CP1251 is missing (scripts/setup-deps --test makes it)";
    t.Start("\xE1\xE0\r\n");  // "ба"
    EXPECT_TRUE(t.errors.empty());
    t.Click(t.form->Button4);
    EXPECT_EQ(t.engine->Voice()->SpokenTexts().at(0), u"бабаба");
    t.Click(t.form->Button6);
    EXPECT_EQ(t.form->Label2->text(), QStringLiteral("бабаба"));
}

std::string FaultName(const ::testing::TestParamInfo<FaultParam>& info) {
    const auto& [fault, sound] = info.param;
    if (!fault.speaks) return fault.name;
    return std::string(fault.name) + "_" +
           testsupport::SoundServerName(::testing::TestParamInfo<testsupport::SoundServer>(sound, info.index));
}

INSTANTIATE_TEST_SUITE_P(
    Speech, FaultCases,
    ::testing::Combine(::testing::Values(FaultCase{"SoundServerAbsentAtStart", true, SoundServerAbsentAtStart},
                                         FaultCase{"WorkingFolderRemovedBeforeStart", true,
                                                   WorkingFolderRemovedBeforeStart},
                                         FaultCase{"LongTextInTheTextBoxThroughStart", true,
                                                   LongTextInTheTextBoxThroughStart}),
                       ::testing::ValuesIn(testsupport::SoundServerTable())),
    FaultName);

INSTANTIATE_TEST_SUITE_P(
    Table, FaultCases,
    ::testing::Combine(
        ::testing::Values(FaultCase{"SoundServerKilledMidWordAndBack", false, SoundServerKilledMidWordAndBack},
                          FaultCase{"ListReplacedAndRemovedBetweenLoads", false, ListReplacedAndRemovedBetweenLoads},
                          FaultCase{"TenMillionLines", false, TenMillionLines},
                          FaultCase{"OneLineOf50MB", false, OneLineOf50MB},
                          FaultCase{"LongLineInTheList", false, LongLineInTheList},
                          FaultCase{"InvalidBytesUnderUtf8", false, InvalidBytesUnderUtf8},
                          FaultCase{"Cp1251FileUnderCp1251Locale", false, Cp1251FileUnderCp1251Locale}),
        ::testing::Values(testsupport::SoundServer{"own", ""})),
    FaultName);

}  // namespace
