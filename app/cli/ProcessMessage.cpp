// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/ProcessMessage.h"

#include <charconv>

#include "app/cli/CommandLineRequest.h"
#include "app/cli/ErrorMessages.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"

namespace app {
namespace {

// Turns messages between processes into single lines of text and back. The Put methods append
// fields as text to one ordered list; Line writes the kind's character and then each field, and
// Read checks the kind, splits at tabs and undoes the escapes. Splitting first works because an
// escaped value holds no raw tab. Numbers are parsed only when a getter asks for them, so Read
// accepts a field whose number is malformed and the getter returns false. Failures travel as a
// status and a message and are thrown again on the other side.
void Escape(std::string_view text, std::string* into) {
    for (const char c : text) {
        switch (c) {
            case '\\': *into += "\\\\"; break;
            case '\t': *into += "\\t"; break;
            case '\n': *into += "\\n"; break;
            case '\r': *into += "\\r"; break;
            default: *into += c;
        }
    }
}

bool Unescape(std::string_view text, std::string* into) {
    into->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            *into += text[i];
            continue;
        }
        // A backslash at the very end has nothing after it to name the character, so the text is
        // refused.
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\': *into += '\\'; break;
            case 't': *into += '\t'; break;
            case 'n': *into += '\n'; break;
            case 'r': *into += '\r'; break;
            default: return false;
        }
    }
    return true;
}

bool IsKind(char c) {
    for (const ProcessMessage::Kind kind : {ProcessMessage::Kind::Job, ProcessMessage::Kind::Done,
                                            ProcessMessage::Kind::Retiring, ProcessMessage::Kind::Voice,
                                            ProcessMessage::Kind::Failed})
        if (c == static_cast<char>(kind)) return true;
    return false;
}

template <typename Value>
bool Whole(const std::string* text, Value* value) {
    if (!text) return false;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), *value);
    // from_chars stops at the first character that does not fit, so the end is checked too: "7x"
    // gives false, though 7 is already stored in value. A number too large for the type also gives
    // false.
    return error == std::errc() && end == text->data() + text->size() && !text->empty();
}

}  // namespace

ProcessMessage& ProcessMessage::PutText(std::string_view name, std::string_view text) {
    // Appends without looking for the name: of two fields with one name, Line writes both but Find
    // returns the first.
    fields_.emplace_back(std::string(name), std::string(text));
    return *this;
}

ProcessMessage& ProcessMessage::PutWhole(std::string_view name, int64_t value) {
    return PutText(name, std::to_string(value));
}

ProcessMessage& ProcessMessage::PutNumber(std::string_view name, double value) {
    return PutText(name, platform::ExactNumberText(value));
}

ProcessMessage& ProcessMessage::PutLevel(std::string_view name, const std::optional<double>& level) {
    return level ? PutNumber(name, *level) : *this;
}

const std::string* ProcessMessage::Find(std::string_view name) const {
    for (const auto& [fieldName, value] : fields_)
        if (fieldName == name) return &value;
    return nullptr;
}

bool ProcessMessage::Text(std::string_view name, std::string* text) const {
    const std::string* value = Find(name);
    if (value) *text = *value;
    return value != nullptr;
}

bool ProcessMessage::Whole(std::string_view name, int64_t* value) const { return app::Whole(Find(name), value); }
bool ProcessMessage::Whole(std::string_view name, int32_t* value) const { return app::Whole(Find(name), value); }

bool ProcessMessage::Number(std::string_view name, double* value) const {
    const std::string* text = Find(name);
    if (!text || text->empty()) return false;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), *value);
    return error == std::errc() && end == text->data() + text->size();
}

bool ProcessMessage::Level(std::string_view name, std::optional<double>* level) const {
    // Cleared first, so an absent or malformed field does not leave the caller's old level
    // standing.
    level->reset();
    if (!Find(name)) return true;
    double value = 0;
    if (!Number(name, &value)) return false;
    *level = value;
    return true;
}

std::string ProcessMessage::Line() const {
    std::string line(1, static_cast<char>(kind_));
    for (const auto& [name, value] : fields_) {
        line += '\t';
        // Names are written unescaped, so they must hold no tab, line end or '='.
        line += name;
        line += '=';
        Escape(value, &line);
    }
    line += '\n';
    return line;
}

std::optional<ProcessMessage> ProcessMessage::Read(std::string_view line) {
    if (line.empty() || !IsKind(line[0]) || (line.size() > 1 && line[1] != '\t')) return std::nullopt;
    ProcessMessage message(static_cast<Kind>(line[0]));
    // Drops the kind and its tab; a bare "J" has only one character, and removing two would be
    // undefined.
    line.remove_prefix(std::min<size_t>(line.size(), 2));
    while (!line.empty()) {
        const size_t tab = line.find('\t');
        const std::string_view field = line.substr(0, tab);
        line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
        // Splits at the first '=', so a value may itself contain one: "a=b=c" is the field a with
        // the value "b=c".
        const size_t equals = field.find('=');
        std::string value;
        if (equals == std::string_view::npos || equals == 0 || !Unescape(field.substr(equals + 1), &value))
            return std::nullopt;
        message.PutText(field.substr(0, equals), value);
    }
    return message;
}

ProcessMessage ProcessMessage::FailureOf(const std::exception& failure) {
    ProcessMessage message(Kind::Failed);
    message.PutWhole("status", dynamic_cast<const EUsage*>(&failure) ? kStatusUsage : kStatusFailure);
    const bool usage = dynamic_cast<const EUsage*>(&failure) != nullptr;
    // A usage error's text goes as it stands; other exceptions are worded by CommandLineMessage
    // here, while their type is still known.
    message.PutText("message", usage ? std::string(failure.what()) : CommandLineMessage(failure));
    return message;
}

int ProcessMessage::FailureStatus() const {
    int32_t status = kStatusFailure;
    // A status that is absent, unreadable or unknown counts as an ordinary failure.
    return Whole("status", &status) && status == kStatusUsage ? kStatusUsage : kStatusFailure;
}

std::string ProcessMessage::FailureMessage() const {
    std::string message;
    Text("message", &message);
    return message;
}

void ProcessMessage::RaiseFailure() const {
    if (FailureStatus() == kStatusUsage) throw EUsage(FailureMessage());
    // The original type is not sent, so every failure but a usage error arrives as this one.
    throw platform::Exception(FailureMessage());
}

}  // namespace app
