// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/AnsiText.h"

#include <langinfo.h>
#include <locale.h>

#include <QString>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "platform/TextConversion.h"

namespace platform {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The C and POSIX locales report ASCII; treat them as UTF-8, as Qt does.
bool IsAsciiCodeSet(const std::string& name) {
    return name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII" || name.empty();
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A character the locale's encoding cannot hold is one '?', a surrogate pair
// included; a lone surrogate is one too.
size_t SkipCharacter(const char16_t* at, size_t left, bool cutOff) {
    if (cutOff) return left;
    return left >= 2 && IsHighSurrogate(at[0]) && IsLowSurrogate(at[1]) ? 2 : 1;
}

// Whether the locale's encoding is UTF-8, worked out again only when the code
// set the C library reports has changed (a test may switch locales). Asked
// for every word printed, so it costs a comparison of a few bytes.
bool AnsiIsUtf8() {
    thread_local char codeSet[64] = "";
    thread_local bool utf8 = false;
    const char* name = nl_langinfo(CODESET);
    if (std::strncmp(codeSet, name, sizeof codeSet) != 0 || !codeSet[0]) {
        utf8 = EncodingKey(AnsiCodeSet()) == "UTF8";
        std::strncpy(codeSet, name, sizeof codeSet - 1);
    }
    return utf8;
}

}  // namespace

std::string AnsiCodeSet() {
    std::string name = nl_langinfo(CODESET);
    return IsAsciiCodeSet(name) ? "UTF-8" : name;
}

std::u16string AnsiToWide(std::string_view text) {
    std::u16string out;
    if (!ConvertText(text, AnsiCodeSet(), NativeUtf16(), &SkipByte, kReplacement, &out))
        out = KeepAscii(text, kReplacement);  // no converter for this code set
    return out;
}

AnsiString WideToAnsi(std::u16string_view text) {
    AnsiString out;
    if (!ConvertText(text, NativeUtf16(), AnsiCodeSet(), &SkipCharacter, '?', &out)) out = KeepAscii(text, '?');
    return out;
}

AnsiString AnsiUpperCase(std::string_view text) {
    // The multibyte functions follow the thread's locale. Under C/POSIX the
    // text is UTF-8 (see AnsiCodeSet), so use the C.UTF-8 rules there.
    locale_t utf8 = nullptr;
    locale_t previous = nullptr;
    if (IsAsciiCodeSet(nl_langinfo(CODESET))) {
        utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        if (utf8) previous = uselocale(utf8);
    }
    AnsiString out;
    out.reserve(text.size());
    std::mbstate_t in{};
    size_t pos = 0;
    char buffer[MB_LEN_MAX];
    while (pos < text.size()) {
        wchar_t wc = 0;
        size_t n = std::mbrtowc(&wc, text.data() + pos, text.size() - pos, &in);
        if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2)) {
            // Not valid text here: keep the byte as it is.
            out.push_back(text[pos]);
            ++pos;
            in = std::mbstate_t{};
            continue;
        }
        if (n == 0) n = 1;  // an embedded NUL
        std::mbstate_t outState{};
        size_t m = std::wcrtomb(buffer, static_cast<wchar_t>(std::towupper(static_cast<wint_t>(wc))), &outState);
        if (m == static_cast<size_t>(-1))
            out.append(text.data() + pos, n);  // upper case not representable: keep
        else
            out.append(buffer, m);
        pos += n;
    }
    if (utf8) {
        uselocale(previous);
        freelocale(utf8);
    }
    return out;
}

QString AnsiToQString(std::string_view text) {
    std::u16string wide = AnsiToWide(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

AnsiString QStringToAnsi(const QString& text) {
    return WideToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                          static_cast<size_t>(text.size())));
}

std::string AnsiToUtf8(std::string_view text) {
    if (AnsiIsUtf8() && IsWellFormedUtf8(text)) return std::string(text);
    return WideToUtf8(AnsiToWide(text));
}

std::string WideToUtf8(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

}  // namespace platform
