// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/AffixRules.h"

#include <algorithm>

namespace words {

namespace {

// Reads affix text into rules keyed by flag, then tests a stem against a rule and builds the
// resulting form. Parse walks the text once from top to bottom, splitting lines at blanks for
// ParseLine, which stores settings in the object and passes PFX and SFX lines to ParseAffixLine.
// Flags there are decoded as they are met, so a FLAG line has to stand above the lines whose flags
// it governs. Later ParseFlags decodes a stem's flags in the same mode, so they match the keys of
// the class map. AppliesTo must accept a rule before ApplyRule uses it.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\f' || c == U'\v'; }

std::vector<std::u32string> Fields(std::u32string_view line) {
    std::vector<std::u32string> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) fields.emplace_back(line.substr(start, i - start));
    }
    return fields;
}

bool Is(const std::u32string& field, std::u32string_view name) { return field == name; }

// "0" stands for nothing in a rule's strip and add.
std::u32string Part(const std::u32string& field) { return field == U"0" ? std::u32string() : field; }

std::vector<ConditionPlace> ParseCondition(std::u32string_view written) {
    std::vector<ConditionPlace> places;
    // A lone "." gives no places at all, so it holds for a stem of any length; one "any" place
    // would demand at least one letter.
    if (written == U".") return places;
    for (size_t i = 0; i < written.size(); ++i) {
        ConditionPlace place;
        if (written[i] == U'.') {
            place.any = true;
        } else if (written[i] == U'[') {
            size_t end = written.find(U']', i + 1);
            // An unclosed bracket takes the rest of the text as its set.
            if (end == std::u32string_view::npos) end = written.size();
            size_t from = i + 1;
            if (from < end && written[from] == U'^') {
                place.negated = true;
                ++from;
            }
            place.letters.assign(written.substr(from, end - from));
            // Leaves i on the closing bracket, which the loop's increment then passes: "[^ao]y"
            // gives two places, not four.
            i = end;
        } else {
            place.letters.assign(1, written[i]);
        }
        places.push_back(std::move(place));
    }
    return places;
}

// The places line up with the stem's start for a prefix and with its end for a suffix. With
// "carry" and "[^ao]y" the offset is 5 - 2 = 3, so the second "r" and the "y" are tested.
bool ConditionHolds(const std::vector<ConditionPlace>& condition, bool atStart, std::u32string_view stem) {
    if (stem.size() < condition.size()) return false;
    const size_t offset = atStart ? 0 : stem.size() - condition.size();
    for (size_t i = 0; i < condition.size(); ++i)
        if (!condition[i].Matches(stem[offset + i])) return false;
    return true;
}

}  // namespace

bool ConditionPlace::Matches(char32_t letter) const {
    if (any) return true;
    const bool listed = letters.find(letter) != std::u32string::npos;
    // A negated set turns the answer round: for "[^ao]" the letter "a" is listed and negated, so
    // it fails, while "r" is neither listed nor equal to the negation, so it passes.
    return listed != negated;
}

// Works on raw bytes because the text cannot be decoded until its encoding is known; the first SET
// line wins.
std::string AffixRules::EncodingOf(std::string_view affixBytes) {
    size_t at = 0;
    while (at < affixBytes.size()) {
        size_t end = affixBytes.find('\n', at);
        if (end == std::string_view::npos) end = affixBytes.size();
        std::string_view line = affixBytes.substr(at, end - at);
        // A byte-order mark before SET would otherwise hide the line from the comparison below.
        if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        if (line.substr(0, 4) == "SET " || line.substr(0, 4) == "SET\t") {
            line.remove_prefix(4);
            const size_t first = line.find_first_not_of(" \t");
            const size_t last = line.find_last_not_of(" \t\r");
            return first == std::string_view::npos ? std::string() : std::string(line.substr(first, last + 1 - first));
        }
        at = end + 1;
    }
    return {};
}

AffixRules AffixRules::Parse(std::u32string_view text) {
    AffixRules rules;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(U'\n', at);
        if (end == std::u32string_view::npos) end = text.size();
        const std::vector<std::u32string> fields = Fields(text.substr(at, end - at));
        // The emptiness test comes first, since fields[0][0] exists only when the line has a
        // field.
        if (!fields.empty() && fields[0][0] != U'#') rules.ParseLine(fields);
        at = end + 1;
    }
    return rules;
}

void AffixRules::ParseLine(const std::vector<std::u32string>& fields) {
    const std::u32string& key = fields[0];
    if (Is(key, U"PFX") || Is(key, U"SFX")) return ParseAffixLine(fields);
    // Stands before the field count check because FULLSTRIP carries no value.
    if (Is(key, U"FULLSTRIP")) fullStrip_ = true;
    if (fields.size() < 2) return;
    const std::u32string& value = fields[1];
    if (Is(key, U"FLAG")) {
        if (Is(value, U"long")) mode_ = FlagMode::Long;
        if (Is(value, U"num")) mode_ = FlagMode::Number;
        if (Is(value, U"UTF-8")) mode_ = FlagMode::Utf8;
    } else if (Is(key, U"AF")) {
        // The first AF line gives their count; each after it one alias.
        if (aliasCountSeen_) aliases_.push_back(value);
        aliasCountSeen_ = true;
    } else if (Is(key, U"NEEDAFFIX") || Is(key, U"PSEUDOROOT")) {
        needAffix_ = OneFlag(value);
        // Whether the flag was given is kept apart from its value, since a numeric flag "0" equals
        // the unset default.
        hasNeedAffix_ = true;
    } else if (Is(key, U"ONLYINCOMPOUND")) {
        onlyInCompound_ = OneFlag(value);
        hasOnlyInCompound_ = true;
    } else if (Is(key, U"FORBIDDENWORD")) {
        forbidden_ = OneFlag(value);
        hasForbidden_ = true;
    }
}

// "SFX A Y 3" opens a class; "SFX A strip add condition [morphology]" is
// one of its rules.
void AffixRules::ParseAffixLine(const std::vector<std::u32string>& fields) {
    if (fields.size() < 4) return;
    const AffixFlag flag = OneFlag(fields[1]);
    const bool prefix = fields[0] == U"PFX";
    auto found = classes_.find(flag);
    const bool header =
        fields.size() == 4 && (fields[2] == U"Y" || fields[2] == U"N") &&
        std::all_of(fields[3].begin(), fields[3].end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
    // A rule without a condition can look just like a header, as "SFX A Y 3" does. Once the class
    // has rules of the same kind, such a line is therefore read as a rule: strip "Y", add "3".
    if (header && (found == classes_.end() || found->second.prefix != prefix || found->second.rules.empty())) {
        AffixClass& opened = classes_[flag];
        opened.prefix = prefix;
        opened.crossProduct = fields[2] == U"Y";
        return;
    }
    if (found == classes_.end() || found->second.prefix != prefix) return;  // a rule with no class
    AffixRule rule;
    rule.crossProduct = found->second.crossProduct;
    rule.strip = Part(fields[2]);
    std::u32string add = fields[3];
    const size_t slash = add.find(U'/');  // the flags of a twofold affix, not followed
    // Cut before Part sees it, so "0/X" also ends as an empty add.
    if (slash != std::u32string::npos) add.resize(slash);
    rule.add = Part(add);
    rule.condition = ParseCondition(fields.size() > 4 ? std::u32string_view(fields[4]) : std::u32string_view(U"."));
    found->second.rules.push_back(std::move(rule));
}

AffixFlag AffixRules::OneFlag(std::u32string_view written) const {
    if (written.empty()) return 0;
    if (mode_ == FlagMode::Number) {
        AffixFlag number = 0;
        for (char32_t c : written) {
            if (c < U'0' || c > U'9') break;
            number = number * 10 + (c - U'0');
        }
        return number;
    }
    // The first character goes into the upper 32 bits and the second into the lower, so "ab" and
    // "ba" are different flags. A single character falls through to its own code.
    if (mode_ == FlagMode::Long && written.size() >= 2) return (AffixFlag(written[0]) << 32) | written[1];
    return written[0];
}

std::vector<AffixFlag> AffixRules::ParseFlags(std::u32string_view written) const {
    // Owns the alias text that `written` is pointed at below, so it has to live until the flags
    // are decoded.
    std::u32string resolved;
    if (!aliases_.empty() && !written.empty() &&
        std::all_of(written.begin(), written.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; })) {
        size_t number = 0;
        // Capping at one past the last alias keeps a long number from overflowing and still out of
        // range: with 3 aliases, "12" goes 1, then min(12, 4) = 4. An alias out of range, 0
        // included, yields no flags.
        for (char32_t c : written) number = std::min<size_t>(number * 10 + (c - U'0'), aliases_.size() + 1);
        if (number >= 1 && number <= aliases_.size()) resolved = aliases_[number - 1];
        written = resolved;
    }
    std::vector<AffixFlag> flags;
    if (mode_ == FlagMode::Number) {
        size_t start = 0;
        while (start < written.size()) {
            size_t comma = written.find(U',', start);
            if (comma == std::u32string_view::npos) comma = written.size();
            if (comma > start) flags.push_back(OneFlag(written.substr(start, comma - start)));
            start = comma + 1;
        }
    } else if (mode_ == FlagMode::Long) {
        // Flags are pairs here; an odd last character is dropped.
        for (size_t i = 0; i + 1 < written.size(); i += 2) flags.push_back(OneFlag(written.substr(i, 2)));
    } else {
        for (char32_t c : written) flags.push_back(c);
    }
    return flags;
}

// NEEDAFFIX bars only the bare stem, so its affixed forms are still made; the flags tested by
// NoFormIsWord bar those too.
bool AffixRules::StemIsNoWord(const std::vector<AffixFlag>& flags) const {
    const auto has = [&](bool defined, AffixFlag flag) {
        return defined && std::find(flags.begin(), flags.end(), flag) != flags.end();
    };
    return has(hasNeedAffix_, needAffix_) || NoFormIsWord(flags);
}

bool AffixRules::NoFormIsWord(const std::vector<AffixFlag>& flags) const {
    const auto has = [&](bool defined, AffixFlag flag) {
        return defined && std::find(flags.begin(), flags.end(), flag) != flags.end();
    };
    return has(hasOnlyInCompound_, onlyInCompound_) || has(hasForbidden_, forbidden_);
}

bool AppliesTo(const AffixRule& rule, bool prefix, std::u32string_view stem, bool fullStrip) {
    // Also guards the substr calls below, which need a stem at least as long as the strip.
    if (stem.size() < rule.strip.size() || (stem.size() == rule.strip.size() && !fullStrip)) return false;
    const std::u32string_view stripped =
        prefix ? stem.substr(0, rule.strip.size()) : stem.substr(stem.size() - rule.strip.size());
    if (stripped != rule.strip) return false;
    // The condition is tested on the whole stem, before anything is stripped.
    return ConditionHolds(rule.condition, prefix, stem);
}

// Relies on AppliesTo having accepted the stem, as the strip's length is removed without comparing
// letters. Suffix strip "y", add "ies" turns "carry" into "carries".
std::u32string ApplyRule(const AffixRule& rule, bool prefix, std::u32string_view stem) {
    if (prefix) return rule.add + std::u32string(stem.substr(rule.strip.size()));
    return std::u32string(stem.substr(0, stem.size() - rule.strip.size())) + rule.add;
}

}  // namespace words
