// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/LexiconFile.h"

#include <charconv>
#include <cstdint>

#include "platform/Translations.h"
#include "words/ListFile.h"

namespace words {

namespace {

using platform::Fill;
using platform::Tr;

// Longer than any word of a language (German compounds stay under 80), and
// short enough that a distance search never walks deep: a file with no line
// breaks would otherwise be one "word" the search has to reach through.
constexpr size_t kLongestWord = 100;

[[noreturn]] void Refuse(const std::string& message) { throw ELexiconText(message); }

std::string LineOf(size_t line, const std::string& path) {
    return ListName(ListKind::kLexicon, path).Line(static_cast<int64_t>(line));
}

// "12", "0.35", ".5", "1.5e-05": a frequency per million as corpora list
// them; no sign, no "inf" or "nan", no hexadecimal.
bool ParseFrequency(std::string_view text, double* value) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || !(isDigit(text.front()) || (text.front() == '.' && text.size() > 1 && isDigit(text[1]))))
        return false;
    for (char c : text)
        if (!isDigit(c) && c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size();
}

struct ParsedLines {
    std::vector<std::string> words;
    std::vector<size_t> lines;  // each word's line
    std::vector<double> frequencies;
    size_t firstWithFrequency = 0, firstWithout = 0;  // 1-based; 0 for none
};

void ParseLine(std::string_view line, size_t number, const std::string& path, ParsedLines* parsed) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty())
        Refuse(
            Fill(Tr("Lexicon", "%1 is empty: put one word on each line, with no empty lines"), {LineOf(number, path)}));
    const size_t tab = line.find('\t');
    const std::string_view word = line.substr(0, tab);
    if (word.find(' ') != std::string_view::npos || word.empty())
        Refuse(Fill(Tr("Lexicon",
                       "%1 holds a blank or begins with a tab: put one word on each line, then, if you give "
                       "frequencies, a tab and the word's frequency per million"),
                    {LineOf(number, path)}));
    if (tab == std::string_view::npos) {
        if (!parsed->firstWithout) parsed->firstWithout = number;
    } else {
        const std::string_view written = line.substr(tab + 1);
        double frequency = 0;
        if (!ParseFrequency(written, &frequency))
            Refuse(Fill(Tr("Lexicon",
                           "%1: the frequency \"%2\" is not a number; write each word's frequency per million "
                           "after a tab as a decimal number with a point, such as 12 or 0.35"),
                        {LineOf(number, path), written}));
        if (!parsed->firstWithFrequency) parsed->firstWithFrequency = number;
        parsed->frequencies.push_back(frequency);
    }
    parsed->words.emplace_back(word);
    parsed->lines.push_back(number);
}

ParsedLines ParseLines(std::string_view text, const std::string& path) {
    ParsedLines parsed;
    size_t at = 0, number = 1;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        ParseLine(text.substr(at, end - at), number++, path, &parsed);
        at = end + 1;
    }
    if (parsed.words.empty())
        Refuse(Fill(Tr("Lexicon", "The lexicon \"%1\" is empty: put one word on each line"), {path}));
    if (parsed.firstWithFrequency && parsed.firstWithout)
        //: %1 the line with no frequency, %2 a line number.
        Refuse(Fill(Tr("Lexicon",
                       "%1 gives no frequency, but line %2 gives one: give every word a frequency after a tab, or "
                       "none"),
                    {LineOf(parsed.firstWithout, path), parsed.firstWithFrequency}));
    return parsed;
}

}  // namespace

Lexicon LoadLexiconFile(const std::string& path) {
    // Read and checked as text as every list is; the form of its lines is
    // the lexicon's own.
    const ListFileText text = ReadListFile(ListName(ListKind::kLexicon, path), ListHash::kSha256);
    ParsedLines parsed = ParseLines(text.lines.Text(), path);
    EntryList letters;
    for (size_t i = 0; i < parsed.words.size(); ++i) {
        const std::u32string word = LexiconLetters(parsed.words[i]);
        if (word.size() > kLongestWord)
            //: %1 the line, %2 and %3 counts of letters.
            Refuse(Fill(Tr("Lexicon",
                           "%1 holds a word of %2 letters, more than the %3 a lexicon's word may have: put one word "
                           "on each line"),
                        {LineOf(parsed.lines[i], path), word.size(), kLongestWord}));
        letters.Append(word);
    }
    return Lexicon::FromWords(std::move(letters), parsed.frequencies,
                              LexiconSource{path, text.sha256, "", ""});
}

}  // namespace words
