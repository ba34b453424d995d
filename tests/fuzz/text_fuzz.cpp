// Fuzzes the 8-bit text conversions under UTF-8 and CP1251 locales: nothing
// may crash, and under UTF-8 decoding what was encoded gives the same text.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/AnsiText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* locale = (data[0] & 1) ? "ru_RU.CP1251" : "C.UTF-8";
    if (!std::setlocale(LC_ALL, locale)) return 0;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    std::u16string wide = platform::AnsiToWide(bytes);
    std::string back = platform::WideToAnsi(wide);
    std::string upper = platform::AnsiUpperCase(bytes);
    (void)upper;

    // The same bytes read as UTF-16 (lone surrogates included).
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    std::string narrowed = platform::WideToAnsi(units);
    (void)platform::AnsiToWide(narrowed);

    if (!(data[0] & 1) && platform::AnsiToWide(back) != wide) std::abort();
    return 0;
}
