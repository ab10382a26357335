/*
 * Works on UTF-8 held in byte strings, while callers count positions in characters from 1.
 * ByteOffset and Length translate between the two, and Copy, Pos, Delete and Insert are built on
 * them. Case comes in two kinds: UpperCase, LowerCase, SameText and CompareText fold ASCII letters
 * byte by byte, whereas the Ansi functions decode to code points, map each one and encode again.
 * No function keeps state, and results are new strings, so the views passed in need to live only
 * for the call.
 */
#include "platform/base/Text.h"

#include <algorithm>

namespace vorna {

// Never fails: a byte that starts no complete sequence becomes U+FFFD and only that byte is
// skipped, so decoding picks up again at the next one. C3 followed by "A" gives U+FFFD and then
// "A". Overlong forms and surrogates are not refused here; Utf8Valid does that.
std::u32string Utf8Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) { out.push_back(c); ++i; continue; }
        int len = (c >= 0xF0 && c < 0xF8) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 0;
        if (len == 0 || i + len > n) { out.push_back(0xFFFD); ++i; continue; }
        // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For C3 A9 that is 3, then 3 << 6 | 0x29 = 0xE9, "é".
        char32_t cp = c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The lead byte carries the top bits and each later byte six more: U+20AC is written as E2 82 AC.
static void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) out.push_back(static_cast<char>(c));
    else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8Encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
}

std::string Utf8Char(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

bool Utf8Valid(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < n) {
        const unsigned char c = byte(i);
        if (c < 0x80) { ++i; continue; }
        int len;
        unsigned char lo = 0x80, hi = 0xBF;   // bounds of the second byte
        // C0 and C1 are left out because they could only spell ASCII in two bytes. They fall to
        // the last branch, as do stray continuation bytes and F5 upwards.
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;          // overlong
            if (c == 0xED) hi = 0x9F;          // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;          // overlong
            if (c == 0xF4) hi = 0x8F;          // above U+10FFFF
        } else {
            return false;
        }
        // The length test must come first, as it keeps byte(i + 1) inside the text. The narrowed
        // bounds concern the second byte alone; later ones may be any continuation byte.
        if (i + len > n || byte(i + 1) < lo || byte(i + 1) > hi) return false;
        for (int k = 2; k < len; ++k)
            if ((byte(i + k) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

// Byte offset of the character with 0-based index `idx` (clamped to the end).
static size_t ByteOffset(std::string_view s, int idx) {
    size_t i = 0;
    int k = 0;
    while (i < s.size() && k < idx) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >= 0xF0 && c < 0xF8) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
        // A sequence cut off by the end of the text is stepped over byte by byte, so the offset
        // never passes s.size() and the substr calls built on it cannot throw.
        if (i + len > s.size()) len = 1;
        i += len;
        ++k;
    }
    return i;
}

// Counts the bytes that are not continuation bytes: "ção" has 5 bytes and gives 3. On valid UTF-8
// this agrees with the steps of ByteOffset, which Pos depends on.
int Length(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// A position below 1 is taken as 1 with the count unchanged, and a count past the end stops at the
// end. Copy("ação", 2, 2) takes bytes 1 to 4 and gives "çã".
std::string Copy(std::string_view s, int pos, int count) {
    if (pos < 1) pos = 1;
    if (count <= 0) return {};
    size_t b = ByteOffset(s, pos - 1);
    if (b >= s.size()) return {};
    size_t e = b + ByteOffset(s.substr(b), count);
    return std::string(s.substr(b, e - b));
}

// The search runs on bytes, which is sound because valid UTF-8 matches only at character
// boundaries. The byte offset is then turned into a position: "o" in "ação" is at byte 5, after 3
// characters, so the result is 4. Zero means not found, an empty sub or a start below 1.
int Pos(std::string_view sub, std::string_view s, int from) {
    if (sub.empty() || from < 1) return 0;
    size_t start = ByteOffset(s, from - 1);
    size_t p = s.find(sub, start);
    if (p == std::string_view::npos) return 0;
    return Length(s.substr(0, p)) + 1;
}

std::string StringOfChar(char32_t c, int count) {
    std::string one = Utf8Char(c), out;
    for (int i = 0; i < count; ++i) out += one;
    return out;
}

std::string StringOfChar(std::string_view c, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += c;
    return out;
}

// Unlike Copy, a position below 1 changes nothing rather than being moved to 1.
std::string Delete(std::string_view s, int pos, int count) {
    if (pos < 1 || count <= 0) return std::string(s);
    size_t b = ByteOffset(s, pos - 1);
    if (b >= s.size()) return std::string(s);
    size_t e = b + ByteOffset(s.substr(b), count);
    return std::string(s.substr(0, b)) + std::string(s.substr(e));
}

// A position past the end appends, since ByteOffset stops at the end of the text.
std::string Insert(std::string_view sub, std::string_view s, int pos) {
    if (pos < 1) pos = 1;
    size_t b = ByteOffset(s, pos - 1);
    return std::string(s.substr(0, b)) + std::string(sub) + std::string(s.substr(b));
}

// Takes control characters as well as the space, so the CR left when CR LF text is split on "\n"
// goes too. Without the cast, bytes of accented letters could be negative and be trimmed.
static bool IsTrimByte(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

std::string TrimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsTrimByte(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && IsTrimByte(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

// Bytes from 0x80 up stay as they are and the length never changes, which the fallback in
// StringReplace relies on.
std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

char32_t AnsiUpperChar(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // Latin-1 lower case lies 32 above upper case ("é" 0xE9 to "É" 0xC9). 0xF7 is the division
    // sign and would turn into the multiplication sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs: even upper, odd lower, except the 0x139-0x148 and 0x179-0x17E runs.
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // These have no partner next to them in the pair scheme, so they are returned before the
        // parity rules apply.
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        // In the odd-upper runs 0x17E goes to 0x17D; elsewhere 0x101 goes to 0x100.
        if (oddUpper) return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    if (c == 0x153) return 0x152;
    return c;
}

char32_t AnsiLowerChar(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // Must precede the range test, whose parity rule would turn 0x178 into 0x179, another letter.
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // 0x130 is listed here and not in AnsiUpperChar, because adding 1 would give 0x131, the
        // dotless i, which is not its pair.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (oddUpper) return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    return c;
}

std::string AnsiUpperCase(std::string_view s) {
    std::u32string u = Utf8Decode(s);
    for (char32_t& c : u) c = AnsiUpperChar(c);
    return Utf8Encode(u);
}

std::string AnsiLowerCase(std::string_view s) {
    std::u32string u = Utf8Decode(s);
    for (char32_t& c : u) c = AnsiLowerChar(c);
    return Utf8Encode(u);
}

bool SameText(std::string_view a, std::string_view b) {
    // Byte for byte with a-z folded, as UpperCase compares, without building the two copies.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}
bool AnsiSameText(std::string_view a, std::string_view b) {
    // Names of fields and parameters are ASCII: compared in place, without the two upper-cased
    // copies, which only texts with other characters need.
    auto ascii = [](std::string_view s) {
        for (unsigned char c : s)
            if (c >= 0x80) return false;
        return true;
    };
    if (ascii(a) && ascii(b)) return SameText(a, b);
    return AnsiUpperCase(a) == AnsiUpperCase(b);
}

// Strings compare by unsigned byte value, so accented letters sort after "Z", and "_" after the
// letters because the folding is to upper case.
int CompareText(std::string_view a, std::string_view b) {
    std::string ua = UpperCase(a), ub = UpperCase(b);
    return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

std::string StringReplace(std::string_view s, std::string_view from, std::string_view to, unsigned flags) {
    // An empty needle would be found at every position without moving on, and the loop below would
    // not end.
    if (from.empty()) return std::string(s);
    // Matches are looked for in hay, but the output is cut from s at the same offsets, so the
    // original case survives. That holds only while both have the same length, hence the size
    // check below; malformed bytes can break it, one byte becoming a three-byte U+FFFD.
    std::string hay = (flags & rfIgnoreCase) ? AnsiUpperCase(s) : std::string(s);
    std::string needle = (flags & rfIgnoreCase) ? AnsiUpperCase(from) : std::string(from);
    // Upper-casing keeps byte lengths for the letters it maps within one UTF-8 length class; fall
    // back to ASCII folding when it would not.
    if (hay.size() != s.size() || needle.size() != from.size()) {
        hay = UpperCase(s);
        needle = UpperCase(from);
    }
    std::string out;
    size_t i = 0;
    while (true) {
        size_t p = hay.find(needle, i);
        if (p == std::string::npos) break;
        out.append(s.substr(i, p - i));
        out.append(to);
        // Goes on after the match, so inserted text is not searched again and matches do not
        // overlap: "aaa" with "aa" replaced by "b" gives "ba".
        i = p + needle.size();
        if (!(flags & rfReplaceAll)) break;
    }
    out.append(s.substr(i));
    return out;
}

bool StartsStr(std::string_view prefix, std::string_view s) { return s.substr(0, prefix.size()) == prefix; }
bool EndsStr(std::string_view suffix, std::string_view s) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
// Cutting by the prefix's byte count works because the mapped letters take as many bytes in either
// case: "ça" and "ÇA" are both 3.
bool StartsText(std::string_view prefix, std::string_view s) {
    return s.size() >= prefix.size() && AnsiSameText(s.substr(0, prefix.size()), prefix);
}
bool EndsText(std::string_view suffix, std::string_view s) {
    return s.size() >= suffix.size() && AnsiSameText(s.substr(s.size() - suffix.size()), suffix);
}
// An empty sub is found in any text.
bool ContainsText(std::string_view s, std::string_view sub) {
    return AnsiUpperCase(s).find(AnsiUpperCase(sub)) != std::string::npos;
}

bool IsDigitChar(char32_t c) { return c >= '0' && c <= '9'; }

bool IsDigits(std::string_view s) {
    // all_of is true for an empty range, so the empty text needs its own answer.
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string OnlyDigits(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out.push_back(c);
    return out;
}

std::string IntToStr(long long v) { return std::to_string(v); }

// Quotes inside are doubled: d'água becomes 'd''água'.
std::string QuotedStr(std::string_view s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out.push_back('\'');
        out.push_back(c);
    }
    out.push_back('\'');
    return out;
}

// The delimiter is matched as a whole, not as a set of characters. There is one more piece than
// there are delimiters, so "a,,b," gives "a", "", "b" and "", and an empty text gives one empty
// piece; SetText, by contrast, drops the empty end.
std::vector<std::string> SplitString(std::string_view s, std::string_view delim) {
    std::vector<std::string> out;
    if (delim.empty()) { out.emplace_back(s); return out; }
    size_t i = 0;
    while (true) {
        size_t p = s.find(delim, i);
        if (p == std::string_view::npos) { out.emplace_back(s.substr(i)); break; }
        out.emplace_back(s.substr(i, p - i));
        i = p + delim.size();
    }
    return out;
}

}  // namespace vorna
