// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The measures as the command line will give them, for the tests to check
// against references of their own: words (one a line, in the locale's
// encoding) on standard input, each printed in UTF-8 with its figures,
//   word \t old20 \t neighbours \t bigram
// against the lexicon file given (--lexicon FILE) or a spelling dictionary's
// forms (--dictionary NAME), over --threads N threads. --forms prints the
// lexicon's entries instead, one a line in UTF-8, and --forms-as-written
// the dictionary's forms before they are lower-cased and made distinct.
// --old20 MIN:MAX and --neighbours MIN:MAX print only the words in range
// (MeasureFilter). An error is printed on standard error, with status 1;
// a range that is not one, with status 2.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AnsiText.h"
#include "platform/Exceptions.h"
#include "platform/TextConversion.h"
#include "platform/Translations.h"
#include "words/DictionaryForms.h"
#include "words/LexiconFile.h"
#include "words/LexiconIndex.h"
#include "words/MeasureFilter.h"
#include "words/WordMeasures.h"

namespace {

std::string Utf8(std::u32string_view letters) {
    std::string out;
    for (char32_t c : letters) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct Arguments {
    std::string lexicon, dictionary;
    unsigned threads = 1;
    bool forms = false, formsAsWritten = false;
    std::optional<words::MeasureRange> old20, neighbours;
};

class EBadRange : public platform::Exception {
public:
    using Exception::Exception;
};

words::MeasureRange Range(const char* text) {
    const std::optional<words::MeasureRange> range = words::ParseMeasureRange(text);
    if (!range) throw EBadRange(std::string("not a range: ") + text);
    return *range;
}

Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--lexicon" && hasValue)
            a.lexicon = argv[++i];
        else if (arg == "--dictionary" && hasValue)
            a.dictionary = argv[++i];
        else if (arg == "--threads" && hasValue)
            a.threads = static_cast<unsigned>(std::stoul(argv[++i]));
        else if (arg == "--old20" && hasValue)
            a.old20 = Range(argv[++i]);
        else if (arg == "--neighbours" && hasValue)
            a.neighbours = Range(argv[++i]);
        else if (arg == "--forms")
            a.forms = true;
        else if (arg == "--forms-as-written")
            a.formsAsWritten = true;
        else
            throw platform::Exception("unknown argument " + arg);
    }
    return a;
}

int Run(const Arguments& a) {
    const auto files = [&] { return words::FindSpellingDictionary(a.dictionary, words::SpellingDictionaryDirs()); };
    if (a.formsAsWritten) {
        const words::EntryList forms = words::DictionaryForms(files());
        for (size_t f = 0; f < forms.size(); ++f) std::cout << Utf8(forms[f]) << '\n';
        return 0;
    }
    const words::Lexicon lexicon =
        a.lexicon.empty() ? words::LexiconOfSpellingDictionary(files()) : words::LoadLexiconFile(a.lexicon);
    if (a.forms) {
        for (size_t e = 0; e < lexicon.Entries().size(); ++e) std::cout << Utf8(lexicon.Entries()[e]) << '\n';
        return 0;
    }
    const auto index = std::make_shared<const words::LexiconIndex>(lexicon);
    std::vector<std::string> made;
    for (std::string line; std::getline(std::cin, line);) made.push_back(line);
    const words::MeasureFilter filter(index, a.old20, a.neighbours);
    const std::vector<words::WordMeasure> measures = filter.Measures().MeasureAll(made, a.threads);
    for (size_t i = 0; i < made.size(); ++i)
        if (filter.Accepts(made[i]))
            std::cout << platform::AnsiToUtf8(made[i]) << '\t' << words::FormatMeasureLine(measures[i]) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    platform::LoadTranslations();
    try {
        return Run(Parse(argc, argv));
    } catch (const EBadRange& error) {
        std::cerr << error.what() << '\n';
        return 2;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
