// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/TextConversion.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <utility>
#include <vector>

namespace platform {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// One converter per pair of encodings, opened on first use and closed when
// its thread ends (the main thread's at exit). The locale may change while
// the program runs (tests switch it), so the encodings are the key, not the
// caller. iconv_t keeps state between calls, hence one set per thread. A
// thread meets a handful of pairs, so a list searched in turn is the quickest.
class ConverterCache {
public:
    ConverterCache() = default;
    ConverterCache(const ConverterCache&) = delete;
    ConverterCache& operator=(const ConverterCache&) = delete;
    ~ConverterCache() {
        for (Entry& entry : converters_)
            if (entry.cd != kNoConverter) iconv_close(entry.cd);
    }
    iconv_t Get(std::string_view to, std::string_view from) {
        for (Entry& entry : converters_) {
            if (entry.to == to && entry.from == from) {
                if (entry.cd != kNoConverter) iconv(entry.cd, nullptr, nullptr, nullptr, nullptr);
                return entry.cd;
            }
        }
        // Whatever may throw comes before the converter is opened, so none
        // is ever left unclosed.
        converters_.reserve(converters_.size() + 1);
        Entry entry{std::string(to), std::string(from), kNoConverter};
        entry.cd = iconv_open(entry.to.c_str(), entry.from.c_str());
        converters_.push_back(std::move(entry));
        return converters_.back().cd;
    }

private:
    struct Entry {
        std::string to;
        std::string from;
        iconv_t cd;
    };
    std::vector<Entry> converters_;
};

iconv_t Converter(std::string_view to, std::string_view from) {
    thread_local ConverterCache cache;
    return cache.Get(to, from);
}

}  // namespace

const char* NativeUtf16() { return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE"; }
const char* NativeUtf32() { return std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE"; }

size_t SkipByte(const char*, size_t left, bool cutOff) { return cutOff ? left : 1; }

template <class Out, class In>
bool ConvertText(std::basic_string_view<In> text, std::string_view from, std::string_view to, SkipRule<In> skip,
                 Out replacement, std::basic_string<Out>* out) {
    out->clear();
    if (text.empty()) return true;
    iconv_t cd = Converter(to, from);
    if (cd == kNoConverter) return false;

    // Between the encodings the program uses, a code unit of input gives at
    // most one code unit of output (a replaced stretch gives one), except
    // UTF-16 into a multibyte locale encoding, where two bytes a unit take
    // Cyrillic and most other scripts. A buffer of that size nearly always
    // takes it all and iconv writes straight into it; it grows when it does not.
    constexpr size_t kUnitsPerUnit = sizeof(Out) < sizeof(In) ? sizeof(In) / sizeof(Out) : 1;
    out->resize(text.size() * kUnitsPerUnit + 1);
    size_t used = 0;  // output units written
    char* in = reinterpret_cast<char*>(const_cast<In*>(text.data()));
    size_t inLeft = text.size() * sizeof(In);
    while (inLeft > 0) {
        char* dst = reinterpret_cast<char*>(out->data() + used);
        size_t dstLeft = (out->size() - used) * sizeof(Out);
        const size_t result = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        const int error = errno;
        used = out->size() - dstLeft / sizeof(Out);
        // The encodings met here keep no shift state, so nothing is left to
        // flush once the input is through.
        if (result != static_cast<size_t>(-1)) break;
        if (error == E2BIG) {
            out->resize(out->size() * 2);
            continue;
        }
        // EILSEQ: input that is not text, or a character the target cannot
        // hold; EINVAL: a sequence cut off at the end of the input.
        if (used == out->size()) out->resize(out->size() * 2);
        (*out)[used++] = replacement;
        const size_t unitsLeft = inLeft / sizeof(In);
        size_t skipped = skip(reinterpret_cast<const In*>(in), unitsLeft, error == EINVAL);
        if (skipped < 1) skipped = 1;
        if (skipped > unitsLeft) skipped = unitsLeft;
        in += skipped * sizeof(In);
        inLeft -= skipped * sizeof(In);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out->resize(used);
    return true;
}

template bool ConvertText<char16_t, char>(std::string_view, std::string_view, std::string_view, SkipRule<char>,
                                          char16_t, std::u16string*);
template bool ConvertText<char, char16_t>(std::u16string_view, std::string_view, std::string_view, SkipRule<char16_t>,
                                          char, std::string*);
template bool ConvertText<char, char>(std::string_view, std::string_view, std::string_view, SkipRule<char>, char,
                                      std::string*);
template bool ConvertText<char32_t, char>(std::string_view, std::string_view, std::string_view, SkipRule<char>,
                                          char32_t, std::u32string*);
template bool ConvertText<wchar_t, char16_t>(std::u16string_view, std::string_view, std::string_view,
                                             SkipRule<char16_t>, wchar_t, std::wstring*);

std::string EncodingKey(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != '-' && c != '_') out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return out;
}

size_t FirstMalformedUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;   // overlong
            if (c == 0xED) high = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;   // overlong
            if (c == 0xF4) high = 0x8F;  // beyond U+10FFFF
        } else {
            return i;
        }
        if (n - i < length) return i;
        if (s[i + 1] < low || s[i + 1] > high) return i;
        for (size_t k = 2; k < length; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF) return i;
        i += length;
    }
    return n;
}

bool IsWellFormedUtf8(std::string_view text) { return FirstMalformedUtf8(text) == text.size(); }

}  // namespace platform
