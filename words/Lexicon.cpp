// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/Lexicon.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numeric>
#include <stdexcept>

#include <QByteArrayView>
#include <QChar>

#include "platform/AnsiText.h"
#include "platform/Sha256.h"
#include "platform/TextConversion.h"
#include "words/DictionaryForms.h"

namespace words {

// Builds a lexicon of lower-case words in code points, sorted and without duplicates.
// LexiconLetters brings locale text to the same lower-case form by the same QChar mapping that
// FromWords applies to its entries. A spelling dictionary is expanded into its forms first and
// then goes through FromWords without frequencies.
std::u32string LowerCaseLetters(std::u32string_view text) {
    std::u32string lower(text);
    for (char32_t& c : lower) c = QChar::toLower(c);
    return lower;
}

std::u32string LexiconLetters(std::string_view localeText) {
    std::u32string letters;
    if (!platform::ConvertText<char32_t, char>(localeText, platform::AnsiCodeSet(), platform::NativeUtf32(),
                                               &platform::SkipByte, U'\uFFFD', &letters))
        letters = platform::KeepAscii<char32_t, char>(localeText, U'\uFFFD');
    return LowerCaseLetters(letters);
}

// `frequencies` is either empty or holds one number for each word, in the same order.
Lexicon Lexicon::FromWords(EntryList words, const std::vector<double>& frequencies, LexiconSource source) {
    // Positions are held as uint32_t below.
    if (words.size() >= UINT32_MAX) throw std::length_error("lexicon too large");
    // Has to come before the sort, so that words differing only in case become neighbours and
    // merge.
    words.MapLetters([](char32_t c) -> char32_t { return QChar::toLower(c); });
    // Positions are sorted rather than words, so each still finds its own frequency.
    std::vector<uint32_t> order(words.size());
    std::iota(order.begin(), order.end(), uint32_t{0});
    // Stable, so equal words sum their frequencies in the list's order.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return words[a] < words[b]; });
    Lexicon lexicon;
    lexicon.source_ = std::move(source);
    const bool weighted = !frequencies.empty();
    for (size_t k = 0; k < order.size(); ++k) {
        const uint32_t i = order[k];
        // Equal words are adjacent after sorting; frequencies 2 and 3 leave one entry with 5.
        if (k > 0 && words[order[k - 1]] == words[i]) {
            if (weighted) lexicon.frequencies_.back() += frequencies[i];
            continue;
        }
        lexicon.entries_.Append(words[i]);
        if (weighted) lexicon.frequencies_.push_back(frequencies[i]);
    }
    lexicon.entries_.ShrinkToFit();
    return lexicon;
}

Lexicon LexiconOfSpellingDictionary(const SpellingDictionaryFiles& files) {
    EntryList forms = DictionaryForms(files);
    LexiconSource source{files.dicPath, platform::Sha256OfFile(files.dicPath), files.affPath, platform::Sha256OfFile(files.affPath)};
    return Lexicon::FromWords(std::move(forms), {}, std::move(source));
}

}  // namespace words
