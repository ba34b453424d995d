// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one line the command line's processes tell each other things in
// (app/cli/ProcessMessage): every value comes back as it went, whatever its
// bytes (tabs, line ends, backslashes, 8-bit text) and whatever the locale's
// decimal mark; numbers come back exactly; a line that is not a message is
// refused rather than half read; and a failure keeps its status and message.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/CommandLineRequest.h"
#include "app/cli/ProcessMessage.h"
#include "app/cli/WordDone.h"
#include "platform/Exceptions.h"

namespace {

using app::ProcessMessage;

// Sends a message through its text and back. The line end is checked and then cut off, since Read
// is given the line without it. A line that Read refuses is recorded as a failure, and an empty
// Failed message is returned so that the calling test can go on to its own checks.
ProcessMessage RoundTrip(const ProcessMessage& message) {
    const std::string line = message.Line();
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line only: " << line;
    std::optional<ProcessMessage> read = ProcessMessage::Read(line.substr(0, line.size() - 1));
    EXPECT_TRUE(read.has_value()) << line;
    return read.value_or(ProcessMessage(ProcessMessage::Kind::Failed));
}

class TextComesBack : public ::testing::TestWithParam<std::string> {};

TEST_P(TextComesBack, AsItWent) {
    ProcessMessage message(ProcessMessage::Kind::Job);
    // The second field guards the border between fields: a tab left bare in the first value would
    // split it, and a bare backslash at its end would run into the separator that follows.
    message.PutText("word", GetParam()).PutText("after", "x");
    const ProcessMessage read = RoundTrip(message);
    std::string word, after;
    ASSERT_TRUE(read.Text("word", &word));
    EXPECT_EQ(word, GetParam());
    ASSERT_TRUE(read.Text("after", &after));
    EXPECT_EQ(after, "x") << "a field after it is still its own";
}

// "\xE3\xE8\xED" is not valid UTF-8, so values have to pass as bytes; "a=b=c" may be split at its
// first '=' only; a backslash followed by 't' must not turn into a tab. The last value gives its
// length, 10, because a string made from the literal alone would end at the NUL.
INSTANTIATE_TEST_SUITE_P(Bytes, TextComesBack,
                         ::testing::Values(std::string(), "гинзирте", "\xE3\xE8\xED", "a\tb", "two\nlines", "cr\r",
                                           "back\\slash", "\\t not a tab", "trailing\\", "a=b=c", "ˈɡʲinzʲirtʲe",
                                           std::string("nul\0inside", 10)));

class NumberComesBack : public ::testing::TestWithParam<double> {};

TEST_P(NumberComesBack, Exactly) {
    for (const char* locale : {"C", "ru_RU.UTF-8", "ru_RU.CP1251"}) {
        // A locale that is not installed is skipped; "C" is there on every system, so at least one
        // pass is made.
        if (!std::setlocale(LC_ALL, locale)) continue;
        ProcessMessage message(ProcessMessage::Kind::Done);
        message.PutNumber("seconds", GetParam()).PutLevel("lufs", GetParam());
        const std::string line = message.Line();
        // Neither field name has a comma, so one found here could only be a decimal mark.
        EXPECT_EQ(line.find(','), std::string::npos) << locale << ": " << line;
        const ProcessMessage read = RoundTrip(message);
        double seconds = 0;
        std::optional<double> lufs;
        ASSERT_TRUE(read.Number("seconds", &seconds)) << line;
        ASSERT_TRUE(read.Level("lufs", &lufs)) << line;
        ASSERT_TRUE(lufs.has_value());
        // Compared with no tolerance: the double itself must survive, not a value close to it. A
        // NaN could not be tested this way, as it never equals itself.
        EXPECT_EQ(seconds, GetParam()) << locale;
        EXPECT_EQ(*lufs, GetParam()) << locale;
    }
    // setlocale acts on the whole process, so the tests that run after this one would otherwise
    // inherit the last locale set.
    std::setlocale(LC_ALL, "C");
}

// -23.000000000000004 is the double next to -23 and needs all 17 digits; written with 16 it would
// come back as -23. Infinity has no digits at all, and denorm_min is the smallest positive double.
INSTANTIATE_TEST_SUITE_P(Values, NumberComesBack,
                         ::testing::Values(0.0, 0.1, 1.0 / 3, -23.000000000000004, 1e-300, -1e300, 123456.789,
                                           -std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::denorm_min()));

TEST(ProcessMessage, ANoneLevelIsAbsentAndReadsBackAsNone) {
    ProcessMessage message(ProcessMessage::Kind::Done);
    message.PutLevel("lufs", std::nullopt);
    // Starts with a value, so the test passes only if Level clears it. Level answers true here: no
    // level is a valid answer, not an error.
    std::optional<double> lufs = 5;
    EXPECT_TRUE(RoundTrip(message).Level("lufs", &lufs));
    EXPECT_FALSE(lufs.has_value());
}

TEST(ProcessMessage, WholeNumbersComeBackAndAFieldOfAnotherKindIsRefused) {
    ProcessMessage message(ProcessMessage::Kind::Done);
    // INT64_MAX lies beyond the whole numbers a double holds exactly, so a path through double
    // would change it. "12a" starts like a number, to show that the whole value has to be one.
    message.PutWhole("number", INT64_MAX).PutWhole("rate", -22050).PutText("word", "12a");
    const ProcessMessage read = RoundTrip(message);
    int64_t number = 0;
    int32_t rate = 0, narrow = 0;
    EXPECT_TRUE(read.Whole("number", &number));
    EXPECT_EQ(number, INT64_MAX);
    EXPECT_TRUE(read.Whole("rate", &rate));
    EXPECT_EQ(rate, -22050);
    // The same field was read above into 64 bits; cut down to 32 it would have become -1, so it is
    // refused instead.
    EXPECT_FALSE(read.Whole("number", &narrow)) << "too large for 32 bits";
    EXPECT_FALSE(read.Whole("word", &number));
    double value = 0;
    EXPECT_FALSE(read.Number("word", &value));
    // For Whole and Text a field that is not there is a failure, unlike a level that was put as
    // none.
    EXPECT_FALSE(read.Whole("missing", &number));
    std::string text;
    EXPECT_FALSE(read.Text("missing", &text));
}

class NotAMessage : public ::testing::TestWithParam<std::string> {};

TEST_P(NotAMessage, IsRefused) { EXPECT_FALSE(ProcessMessage::Read(GetParam()).has_value()) << GetParam(); }

// Each line breaks one rule: an unknown kind, no tab after the kind, a field with no '=' or no
// name, a bad field after a good one, a backslash with nothing after it or with an unknown letter,
// and spaces in place of tabs.
INSTANTIATE_TEST_SUITE_P(Lines, NotAMessage,
                         ::testing::Values("", "Q\tnumber=1", "R1", "Rnumber=1", "R\tnumber", "R\t=1",
                                           "R\tnumber=1\tipa", "R\tipa=a\\", "R\tipa=a\\x", "R 7 0.5 22050"));

// Read asks for no fields; whether those a kind needs are there is left to readers such as
// ReadWordDone.
TEST(ProcessMessage, AKindAloneIsAMessage) {
    const std::optional<ProcessMessage> read = ProcessMessage::Read("X");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->GetKind(), ProcessMessage::Kind::Retiring);
}

TEST(ProcessMessage, AFailureKeepsItsStatusAndMessage) {
    // The line end and the quotes in the message have to survive the one-line form, and the status
    // decides which exception RaiseFailure throws on the other side.
    const ProcessMessage usage = RoundTrip(ProcessMessage::FailureOf(app::EUsage("--voice: no voice \"xx\"\nnext")));
    EXPECT_EQ(usage.GetKind(), ProcessMessage::Kind::Failed);
    EXPECT_EQ(usage.FailureStatus(), app::kStatusUsage);
    EXPECT_EQ(usage.FailureMessage(), "--voice: no voice \"xx\"\nnext");
    EXPECT_THROW(usage.RaiseFailure(), app::EUsage);

    const ProcessMessage other = RoundTrip(ProcessMessage::FailureOf(platform::Exception("No space left on device")));
    EXPECT_EQ(other.FailureStatus(), app::kStatusFailure);
    // EUsage is caught first, so that a usage error cannot pass for the plain failure expected
    // here.
    try {
        other.RaiseFailure();
        ADD_FAILURE() << "nothing raised";
    } catch (const app::EUsage&) {
        ADD_FAILURE() << "a failure while working is no usage error";
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "No space left on device");
    }
}

TEST(WordDone, ComesBackWholeAndIsRefusedWithAFieldMissing) {
    app::WordDone done;
    done.number = 42;
    done.seconds = 0.8412698412698413;
    done.rate = 22050;
    done.levels.lufs = -20.123456789;
    // The peak is none in this set and -0.5 in the final one, and the two loudness values differ,
    // so a mix-up between the sets would show.
    done.levels.peakDbfs = std::nullopt;
    done.levels.highest = 32767;
    done.levels.lowest = -32768;
    done.finalLevels.lufs = -23.0;
    done.finalLevels.peakDbfs = -0.5;
    done.ipa = "ˈɡʲi\tnzʲ";
    // A retiring answer carries the same word as a plain one; only the kind differs.
    for (const bool retiring : {false, true}) {
        const ProcessMessage message = RoundTrip(app::WordDoneMessage(done, retiring));
        EXPECT_EQ(message.GetKind(), retiring ? ProcessMessage::Kind::Retiring : ProcessMessage::Kind::Done);
        const std::optional<app::WordDone> read = app::ReadWordDone(message);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->number, 42);
        EXPECT_EQ(read->seconds, done.seconds);
        EXPECT_EQ(read->rate, 22050);
        EXPECT_EQ(read->levels.lufs, done.levels.lufs);
        EXPECT_FALSE(read->levels.peakDbfs.has_value());
        EXPECT_EQ(read->levels.highest, 32767);
        EXPECT_EQ(read->levels.lowest, -32768);
        EXPECT_EQ(read->finalLevels.lufs, -23.0);
        EXPECT_EQ(read->finalLevels.peakDbfs, -0.5);
        EXPECT_EQ(read->ipa, done.ipa);
    }
    const std::string line = app::WordDoneMessage(done, false).Line();
    // Cuts out the rate field with the tab before it, and the line end as well:
    // "\trate=22050\tnext=1\n" becomes "\tnext=1". This needs some field to follow the rate in the
    // line.
    const size_t rate = line.find("\trate=");
    const size_t after = line.find('\t', rate + 1);
    const std::optional<ProcessMessage> cut = ProcessMessage::Read(line.substr(0, rate) + line.substr(after, line.size() - after - 1));
    // The cut line is still a well-formed message, so the refusal below comes from ReadWordDone
    // and not from Read.
    ASSERT_TRUE(cut.has_value());
    EXPECT_FALSE(app::ReadWordDone(*cut).has_value()) << "a word done with no rate";
    EXPECT_FALSE(app::ReadWordDone(app::ProcessMessage(ProcessMessage::Kind::Job)).has_value());
}

}  // namespace
