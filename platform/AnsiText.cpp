#include "platform/AnsiText.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <QString>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <map>
#include <utility>

namespace platform {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The C and POSIX locales report ASCII; treat them as UTF-8, as Qt does.
bool IsAsciiCodeSet(const std::string& name) {
    return name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII" || name.empty();
}

// One converter per direction and code set, opened on first use; the locale
// may change at run time (tests switch it), so the code set is part of the key.
class ConverterCache {
public:
    ~ConverterCache() {
        for (auto& entry : converters_)
            if (entry.second != kNone) iconv_close(entry.second);
    }
    iconv_t Get(const std::string& to, const std::string& from) {
        auto key = std::make_pair(to, from);
        auto found = converters_.find(key);
        if (found != converters_.end()) {
            if (found->second != kNone) iconv(found->second, nullptr, nullptr, nullptr, nullptr);  // reset shift state
            return found->second;
        }
        iconv_t cd = iconv_open(to.c_str(), from.c_str());
        converters_.emplace(key, cd);
        return cd;
    }
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

private:
    std::map<std::pair<std::string, std::string>, iconv_t> converters_;
};

iconv_t Converter(const std::string& to, const std::string& from) {
    static ConverterCache cache;
    return cache.Get(to, from);
}

}  // namespace

std::string AnsiCodeSet() {
    std::string name = nl_langinfo(CODESET);
    return IsAsciiCodeSet(name) ? "UTF-8" : name;
}

std::u16string AnsiToWide(std::string_view text) {
    std::u16string out;
    if (text.empty()) return out;
    iconv_t cd = Converter("UTF-16LE", AnsiCodeSet());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter for this code set: keep ASCII, mark the rest.
        for (unsigned char c : text) out.push_back(c < 0x80 ? c : kReplacement);
        return out;
    }
    // No byte sequence of an 8-bit or UTF-8 encoding gives more UTF-16 units
    // than it has bytes (a replaced byte gives one), so a buffer of the
    // input's length nearly always takes it all and iconv writes straight
    // into it; it grows for any encoding that needs more.
    out.resize(text.size() + 1);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* dst = reinterpret_cast<char*>(out.data());
    size_t dstLeft = out.size() * sizeof(char16_t);
    while (inLeft > 0) {
        size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG || dstLeft < sizeof(char16_t)) {
            size_t used = out.size() - dstLeft / sizeof(char16_t);
            out.resize(out.size() * 2);
            dst = reinterpret_cast<char*>(out.data() + used);
            dstLeft = (out.size() - used) * sizeof(char16_t);
            if (errno == E2BIG) continue;
        }
        // EILSEQ: an invalid byte; EINVAL: a sequence cut off at the end.
        *reinterpret_cast<char16_t*>(dst) = kReplacement;
        dst += sizeof(char16_t);
        dstLeft -= sizeof(char16_t);
        if (errno == EINVAL) break;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(out.size() - dstLeft / sizeof(char16_t));
    return out;
}

AnsiString WideToAnsi(std::u16string_view text) {
    AnsiString out;
    if (text.empty()) return out;
    iconv_t cd = Converter(AnsiCodeSet(), "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        return out;
    }
    out.reserve(text.size());
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
    size_t inLeft = text.size() * sizeof(char16_t);
    char chunk[512];
    while (inLeft > 0) {
        char* dst = chunk;
        size_t dstLeft = sizeof chunk;
        size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(chunk, sizeof chunk - dstLeft);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // A character the code set cannot hold, or a lone surrogate: one '?'
        // for the whole character (a surrogate pair counts as one).
        out.push_back('?');
        if (errno == EINVAL) break;
        char16_t unit = *reinterpret_cast<char16_t*>(in);
        size_t skip = sizeof(char16_t);
        if (unit >= 0xD800 && unit <= 0xDBFF && inLeft >= 2 * sizeof(char16_t)) {
            char16_t next = *reinterpret_cast<char16_t*>(in + sizeof(char16_t));
            if (next >= 0xDC00 && next <= 0xDFFF) skip *= 2;
        }
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // iconv may have used the transliteration-free path; a code set that
    // stops short reports EINVAL above, so what is left is complete.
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

}  // namespace platform
