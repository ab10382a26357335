/*
 * Converts text between UTF-8 and Windows-1252 one character at a time. Below 0x80 and from 0xA0
 * to 0xFF the byte equals the code point, so only the 32 values between go through kHigh: encoding
 * searches it and decoding indexes it. The two directions are not exact mirrors, since decoding
 * gives an unassigned byte a control character that encoding turns into '?'.
 */
#include "platform/base/Cp1252.h"

#include "platform/base/Text.h"

namespace vorna {

// 0x80-0x9F of Windows-1252; 0 marks the five unassigned bytes.
static const char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int Cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c && c != 0) return 0x80 + i;
    return -1;
}

std::string EncodeCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) { out.push_back(static_cast<char>(c)); ++i; continue; }
        // Decode one code point at a time.
        int len = (c >= 0xF0 && c < 0xF8) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
        std::u32string cp = Utf8Decode(utf8.substr(i, len));
        int b = cp.size() == 1 ? Cp1252Byte(cp[0]) : -1;
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
        // When the bytes don't decode to exactly one character, a single byte is replaced and
        // skipped, so reading can pick up again at the next lead byte.
        i += cp.size() == 1 ? len : 1;
    }
    return out;
}

std::string DecodeCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char b : bytes) {
        if (b < 0x80) { out.push_back(static_cast<char>(b)); continue; }
        char32_t c = (b >= 0xA0) ? b : kHigh[b - 0x80];
        if (c == 0) c = b;   // unassigned bytes map to the C1 control of the same number
        out += Utf8Char(c);
    }
    return out;
}

}  // namespace vorna
