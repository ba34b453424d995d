// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/cli/SetCommand.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace app {
namespace {

// The shortest text that reads back as the same double: the value the
// request holds, whatever the user typed for it.
std::string Shortest(double value) {
    // to_chars without a precision gives the shortest form that reads back exactly, so -23.0
    // becomes "-23". It writes no terminating null, hence the string made from the two pointers.
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// An open end leaves its side of the colon empty: a low of 1.5 alone gives "1.5:", a high of 2
// alone ":2".
std::string RangeText(const words::MeasureRange& range) {
    return (range.low ? Shortest(*range.low) : std::string()) + ":" +
           (range.high ? Shortest(*range.high) : std::string());
}

std::string StressText(const words::StressChoice& choice) {
    switch (choice.kind) {
        case words::StressChoice::Kind::Syllable:
            return std::to_string(choice.syllable);
        case words::StressChoice::Kind::First:
            return "first";
        case words::StressChoice::Kind::Last:
            return "last";
        case words::StressChoice::Kind::Random:
            break;
    }
    return "random";
}

// A dictionary named by its path is made a path from the root; a name
// (ru_RU) is looked up as it is.
std::string DictionaryText(const std::string& dictionary) {
    // The slash decides: "./ru_RU" is a path, while "ru_RU" would wrongly become a file in the
    // current folder if it went through AbsolutePath.
    return dictionary.find('/') != std::string::npos ? AbsolutePath(dictionary) : dictionary;
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path == "-") return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // The ".." parts are removed in the text alone, so the file need not exist and symbolic links
    // stay unresolved: "../b/list.txt" seen from /home/a gives /home/b/list.txt. If the current
    // folder cannot be found, the path is returned as given.
    return error ? path : absolute.lexically_normal().string();
}

// Flags and optional values appear only when set, the others with the value in force even if the
// user never typed them. CheckAgrees relies on this to tell an option that differs from one the
// set was recorded without.
std::vector<CommandOption> SetOptions(const CommandLineRequest& request, const std::string& listPath, uint64_t seed) {
    std::vector<CommandOption> options;
    auto value = [&options](const char* name, std::string text) { options.push_back({name, std::move(text)}); };
    auto flag = [&options](const char* name, bool set) {
        if (set) options.push_back({name, std::nullopt});
    };
    // The request's own list goes before `listPath`. ExtensionRequest passes an empty `listPath`,
    // which AbsolutePath leaves empty.
    value("--syllables", AbsolutePath(request.syllablesPath.empty() ? listPath : request.syllablesPath));
    value("--seed", std::to_string(seed));
    flag("--distinct", request.distinct);
    value("--length", std::to_string(request.length));
    flag("--no-real-words", request.noRealWords);
    if (!request.dictionary.empty()) value("--dictionary", DictionaryText(request.dictionary));
    if (!request.excludePath.empty()) value("--exclude", AbsolutePath(request.excludePath));
    flag("--measures", request.measures);
    if (!request.lexiconPath.empty()) value("--lexicon", AbsolutePath(request.lexiconPath));
    if (request.old20Range) value("--old20", RangeText(*request.old20Range));
    if (request.neighboursRange) value("--neighbours", RangeText(*request.neighboursRange));
    value("--speed", std::to_string(request.speed));
    value("--volume", std::to_string(request.volume));
    if (request.sampleRate) value("--sample-rate", std::to_string(*request.sampleRate));
    if (request.padMs) value("--pad", std::to_string(*request.padMs));
    if (request.loudnessLufs) value("--loudness", Shortest(*request.loudnessLufs));
    if (request.peakDbfs) value("--peak", Shortest(*request.peakDbfs));
    flag("--textgrid", request.textGrid);
    if (request.stress) value("--stress", StressText(*request.stress));
    return options;
}

std::vector<std::string> SetCommand(const CommandLineRequest& request, const std::string& listPath, uint64_t seed,
                                    int64_t words, const std::string& voiceId) {
    // A name and its value are separate elements, so a path with spaces needs no quoting, and
    // ExtensionRequest can drop an option by skipping two elements.
    std::vector<std::string> command{"--words", std::to_string(words)};
    for (const CommandOption& option : SetOptions(request, listPath, seed)) {
        command.push_back(option.name);
        if (option.value) command.push_back(*option.value);
    }
    command.insert(command.end(), {"--voice", voiceId, "--record", AbsolutePath(request.recordFolder)});
    return command;
}

}  // namespace app
