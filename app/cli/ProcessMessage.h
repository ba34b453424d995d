// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What one of the command line's processes tells another on a pipe or a
// socket: a set's keeper its workers (a number to record), a worker its keeper
// (a word done, or its failure), the voice's look-up its parent (the voice's
// facts, or the failure). One line: a kind and named fields,
//   R <TAB> number=7 <TAB> seconds=0.84 <TAB> ipa=ɡʲinzʲ...
// each value with its tabs, line ends and backslashes escaped, numbers as
// text that reads back exactly with a '.' whatever the locale says. Fields
// are read by name, so a field added on one side is no misreading on the
// other.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

class ProcessMessage {
public:
    enum class Kind : char {
        Job = 'J',       // keeper → worker: a number and its word
        Done = 'R',      // worker → keeper: the word is in its part files
        Retiring = 'X',  // the same, and the worker is ending
        Voice = 'V',     // the voice's look-up: its facts
        Failed = 'E',    // either way: the job failed (status, message)
    };

    explicit ProcessMessage(Kind kind) : kind_(kind) {}
    Kind GetKind() const { return kind_; }

    ProcessMessage& PutText(std::string_view name, std::string_view text);
    ProcessMessage& PutWhole(std::string_view name, int64_t value);
    // A number that reads back exactly.
    ProcessMessage& PutNumber(std::string_view name, double value);
    // None puts nothing: the field is absent.
    ProcessMessage& PutLevel(std::string_view name, const std::optional<double>& level);

    // False when the field is absent or not of its kind.
    bool Text(std::string_view name, std::string* text) const;
    bool Whole(std::string_view name, int64_t* value) const;
    bool Whole(std::string_view name, int32_t* value) const;
    bool Number(std::string_view name, double* value) const;
    // An absent field is none; false only for one that is no number.
    bool Level(std::string_view name, std::optional<double>* level) const;

    // The message as one line, with its end.
    std::string Line() const;
    // A line as Line makes it (without its end); none when it is not one.
    static std::optional<ProcessMessage> Read(std::string_view line);

    // A failure said to the other side: with the usage status (2) for a bad
    // value (EUsage), else status 1, and the exception's message.
    static ProcessMessage FailureOf(const std::exception& failure);
    // The status of a Failed message (1 or 2), and its message.
    int FailureStatus() const;
    std::string FailureMessage() const;
    // Raises what FailureOf was given: EUsage for status 2, else
    // platform::Exception, with its message.
    [[noreturn]] void RaiseFailure() const;

private:
    const std::string* Find(std::string_view name) const;

    Kind kind_;
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace app
