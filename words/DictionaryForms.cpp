// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/DictionaryForms.h"

#include "platform/Exceptions.h"
#include "platform/TextConversion.h"
#include "platform/Translations.h"
#include "words/AffixRules.h"
#include "words/ListFile.h"

namespace words {

namespace {

std::u32string Decode(const std::string& bytes, const std::string& encoding, const std::string& path) {
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::u32string out;
    // Hunspell's default is ISO 8859-1; its name for CP1251 is not iconv's.
    std::string name = encoding.empty() ? "ISO8859-1" : encoding;
    if (platform::EncodingKey(name) == "MICROSOFTCP1251") name = "CP1251";
    if (platform::EncodingKey(name) == "TIS6202533") name = "TIS-620";
    if (!platform::ConvertText<char32_t, char>(text, name, platform::NativeUtf32(), &platform::SkipByte, U'\uFFFD',
                                               &out))
        throw platform::Exception(platform::Fill(platform::Tr("Words",
                                                              "The spelling dictionary \"%1\" is in the encoding %2, "
                                                              "which this system cannot convert words to"),
                                                 {path, name}));
    return out;
}

struct DicEntry {
    std::u32string_view stem;
    std::u32string_view flags;
};

// "stem/flags morphology": the stem ends at its first '/' past its first
// letter (so "/" alone may be a word), at a tab, or at a blank before a
// morphological field ("po:noun").
DicEntry SplitEntry(std::u32string_view line) {
    size_t end = 0;
    while (end < line.size() && line[end] != U'\t') {
        if (line[end] == U'/' && end > 0) break;
        if (line[end] == U' ' && end + 3 < line.size() && line[end + 3] == U':') break;
        ++end;
    }
    DicEntry entry{line.substr(0, end), {}};
    if (end < line.size() && line[end] == U'/') {
        size_t flagsEnd = end + 1;
        while (flagsEnd < line.size() && line[flagsEnd] != U'\t' && line[flagsEnd] != U' ' && line[flagsEnd] != U'\r')
            ++flagsEnd;
        entry.flags = line.substr(end + 1, flagsEnd - end - 1);
    }
    while (!entry.stem.empty() && (entry.stem.back() == U'\r' || entry.stem.back() == U' '))
        entry.stem.remove_suffix(1);
    return entry;
}

// The forms of one stem with its flags.
class StemExpansion {
public:
    StemExpansion(const AffixRules& rules, EntryList* out) : rules_(rules), out_(*out) {}

    void Expand(std::u32string_view stem, const std::vector<AffixFlag>& flags) {
        if (rules_.NoFormIsWord(flags)) return;
        if (!rules_.StemIsNoWord(flags)) out_.Append(stem);
        for (AffixFlag flag : flags) {
            const auto found = rules_.Classes().find(flag);
            if (found == rules_.Classes().end()) continue;
            const AffixClass& affixes = found->second;
            for (const AffixRule& rule : affixes.rules) {
                if (!AppliesTo(rule, affixes.prefix, stem, rules_.FullStrip())) continue;
                const std::u32string form = ApplyRule(rule, affixes.prefix, stem);
                out_.Append(form);
                if (!affixes.prefix && rule.crossProduct) CrossWithPrefixes(form, flags);
            }
        }
    }

private:
    void CrossWithPrefixes(const std::u32string& form, const std::vector<AffixFlag>& flags) {
        for (AffixFlag flag : flags) {
            const auto found = rules_.Classes().find(flag);
            if (found == rules_.Classes().end() || !found->second.prefix) continue;
            for (const AffixRule& rule : found->second.rules)
                if (rule.crossProduct && AppliesTo(rule, true, form, rules_.FullStrip()))
                    out_.Append(ApplyRule(rule, true, form));
        }
    }

    const AffixRules& rules_;
    EntryList& out_;
};

// A .dic file begins with the count of its entries; Hunspell reads any
// other file as a dictionary of no words, which would be a lexicon of none.
void CheckCountLine(std::u32string_view dic, const std::string& path) {
    size_t at = 0;
    while (at < dic.size() && (dic[at] == U' ' || dic[at] == U'\t')) ++at;
    if (at == dic.size() || dic[at] < U'0' || dic[at] > U'9')
        throw platform::Exception(platform::Fill(
            platform::Tr("Words",
                         "The file \"%1\" is not a Hunspell dictionary: its first line is not the count of its words"),
            {path}));
}

}  // namespace

EntryList DictionaryForms(const SpellingDictionaryFiles& files) {
    const std::string affBytes = ReadWholeFile(files.affPath);
    const std::string encoding = AffixRules::EncodingOf(affBytes);
    const AffixRules rules = AffixRules::Parse(Decode(affBytes, encoding, files.dicPath));
    const std::u32string dic = Decode(ReadWholeFile(files.dicPath), encoding, files.dicPath);
    CheckCountLine(dic, files.dicPath);

    EntryList forms;
    StemExpansion expansion(rules, &forms);
    size_t at = dic.find(U'\n');  // past the count
    while (at != std::u32string::npos && at < dic.size()) {
        size_t end = dic.find(U'\n', at + 1);
        if (end == std::u32string::npos) end = dic.size();
        const DicEntry entry = SplitEntry(std::u32string_view(dic).substr(at + 1, end - at - 1));
        // A stem with a character the encoding did not hold is nobody's word.
        if (!entry.stem.empty() && entry.stem.find(U'\uFFFD') == std::u32string_view::npos)
            expansion.Expand(entry.stem, rules.ParseFlags(entry.flags));
        at = end;
    }
    forms.ShrinkToFit();
    return forms;
}

}  // namespace words
