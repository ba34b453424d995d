// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A Hunspell dictionary's affix file as far as making word forms goes: its
// prefix and suffix rules (PFX, SFX), how its flags are written (FLAG), its
// flag aliases (AF) and the flags that keep a stem from being a word by
// itself (NEEDAFFIX, ONLYINCOMPOUND, FORBIDDENWORD). Everything else in the
// file (suggestions, compounding, conversions) says nothing of which forms
// exist, and is passed over. Text is in code points, converted once from the
// dictionary's own encoding (its SET line).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace words {

// A flag, whatever way the file writes it: one character, two (FLAG long),
// a number (FLAG num) or one Unicode character (FLAG UTF-8).
using AffixFlag = uint64_t;

// One place of a rule's condition: any letter ('.'), one letter, or one of
// or none of a set ("[аоу]", "[^аоу]").
struct ConditionPlace {
    bool any = false;
    bool negated = false;
    std::u32string letters;

    bool Matches(char32_t letter) const;
};

struct AffixRule {
    bool crossProduct = false;              // may join a rule of the other kind on the same stem
    std::u32string strip;                   // taken off the stem first
    std::u32string add;                     // then put on
    std::vector<ConditionPlace> condition;  // the stem's start (a prefix) or end (a suffix)
};

// The rules of one flag.
struct AffixClass {
    bool prefix = false;
    bool crossProduct = false;
    std::vector<AffixRule> rules;
};

class AffixRules {
public:
    // Reads the affix file's text, already in code points. Lines it does
    // not know are passed over, as Hunspell passes them.
    static AffixRules Parse(std::u32string_view text);

    // The SET line of an affix file's raw bytes ("" when it has none).
    static std::string EncodingOf(std::string_view affixBytes);

    // A .dic entry's flags as written after its '/', with aliases resolved.
    std::vector<AffixFlag> ParseFlags(std::u32string_view written) const;

    const std::map<AffixFlag, AffixClass>& Classes() const { return classes_; }
    // FULLSTRIP: a rule may strip a whole stem.
    bool FullStrip() const { return fullStrip_; }
    // True when a stem with these flags is no word without an affix, or no
    // word at all.
    bool StemIsNoWord(const std::vector<AffixFlag>& flags) const;
    // True when no form of a stem with these flags is a word on its own.
    bool NoFormIsWord(const std::vector<AffixFlag>& flags) const;

private:
    enum class FlagMode { Character, Long, Number, Utf8 };

    void ParseLine(const std::vector<std::u32string>& fields);
    void ParseAffixLine(const std::vector<std::u32string>& fields);
    AffixFlag OneFlag(std::u32string_view written) const;

    FlagMode mode_ = FlagMode::Character;
    std::map<AffixFlag, AffixClass> classes_;
    std::vector<std::u32string> aliases_;  // AF lines, in order: alias 1 is aliases_[0]
    bool aliasCountSeen_ = false;
    bool fullStrip_ = false;
    AffixFlag needAffix_ = 0, onlyInCompound_ = 0, forbidden_ = 0;
    bool hasNeedAffix_ = false, hasOnlyInCompound_ = false, hasForbidden_ = false;
};

// Whether the rule applies to `stem`, and the form it makes. A rule strips
// a stem to nothing only under FULLSTRIP (`fullStrip`), as Hunspell reads it.
bool AppliesTo(const AffixRule& rule, bool prefix, std::u32string_view stem, bool fullStrip);
std::u32string ApplyRule(const AffixRule& rule, bool prefix, std::u32string_view stem);

}  // namespace words
