// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/SyllableListFile.h"

#include <cstdint>

#include "platform/AnsiText.h"
#include "platform/Translations.h"

namespace words {

namespace {

using platform::Fill;
using platform::Tr;

// The first blank, tab or empty line, found by the walk at text[odd].
[[noreturn]] void RefuseLine(std::string_view text, size_t odd, const ListName& name) {
    const int64_t line = static_cast<int64_t>(LineAt(text, odd));
    if (text[odd] == ' ')
        RefuseList(name, Fill(Tr("SyllableList",
                                 "%1 holds a blank: put one syllable on each line, with no blanks or tabs in it or "
                                 "around it"),
                              {name.Line(line)}));
    if (text[odd] == '\t')
        RefuseList(name, Fill(Tr("SyllableList",
                                 "%1 holds a tab: put one syllable on each line, with no blanks or tabs in it or "
                                 "around it"),
                              {name.Line(line)}));
    RefuseList(name, Fill(Tr("SyllableList", "%1 is empty: put one syllable on each line, with no empty lines"),
                          {name.Line(line)}));
}

// The list's text, read as every list is, held to the command line's own
// rules for a syllable list: a line at least, no empty line, blank or tab.
void AcceptSyllableLines(const ListFileText& list, const ListName& name) {
    if (list.lines.Count() == 0)
        RefuseList(name, Fill(Tr("SyllableList", "%1 is empty: put one syllable on each line"), {name.Phrase()}));
    if (list.findings.firstOddByte != platform::TextFindings::kNowhere)
        RefuseLine(list.lines.Text(), list.findings.firstOddByte, name);
}

}  // namespace

SyllableListFile LoadSyllableList(const std::string& path, ListHash hash) {
    const ListName name(ListKind::kSyllables, path);
    ListFileText text = ReadListFile(name, hash);
    AcceptSyllableLines(text, name);
    SyllableListFile file;
    file.syllables = std::move(text.lines);
    file.path = path;
    file.shownPath = name.Shown();
    file.sha256 = std::move(text.sha256);
    return file;
}

namespace {

// The box's fixed text, then ours: the reason and the remedy.
[[noreturn]] void ThrowWindowEncoding(const std::string& path, int64_t line) {
    const std::string encoding = platform::AnsiCodeSet();
    const std::string remedy =
        LocaleIsUtf8()
            ? Tr("SyllableList",
                 "If it is in Windows Cyrillic (CP1251), convert it with iconv -f CP1251 -t UTF-8, "
                 "and press LoadDic again.")
            : Fill(Tr("SyllableList", "Convert it into %1 with iconv, and press LoadDic again."), {encoding});
    throw platform::EFOpenError(
        "Cannot open file \"" + path + "\". " +
        Fill(Tr("SyllableList", "It is not %1 text, the encoding of this locale: line %2 is not."), {encoding, line}) +
        " " + remedy);
}

}  // namespace

void CheckWindowListText(const platform::TStringList& list, const std::string& path) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        const std::string_view line = list[i];
        if (FirstByteNotInLocaleEncoding(line) != line.size()) ThrowWindowEncoding(path, i + 1);
    }
}

platform::TStringList LoadWindowSyllableList(const std::string& path) {
    platform::TStringList list;
    platform::TextFindings findings;
    list.LoadFromFile(path, &findings);
    // Well-formed UTF-8 throughout is well-formed line by line: only a list
    // that is not needs its lines looked at again, for the one to name.
    if (LocaleIsUtf8()) {
        if (!findings.wellFormedUtf8) CheckWindowListText(list, path);
        return list;
    }
    const std::string_view text = list.Text();
    const bool marked = text.substr(0, kUtf8Bom.size()) == kUtf8Bom;
    if (!ReadAsUtf8(marked, findings)) {
        CheckWindowListText(list, path);
        return list;
    }
    const std::string_view utf8 = text.substr(marked ? kUtf8Bom.size() : 0);
    std::string converted;
    const size_t bad = Utf8ToLocale(utf8, &converted);
    if (bad != utf8.size()) ThrowWindowEncoding(path, static_cast<int64_t>(LineAt(utf8, bad)));
    list.SetText(std::move(converted));
    return list;
}

}  // namespace words
