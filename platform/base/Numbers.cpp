/*
 * Converts numbers to text and back, and lays text out by masks, with separators taken from the
 * shared FormatSettings. Doubles are first turned into a DecimalText, a sign with integer and
 * fraction digits, and rounding and mask formatting work on those digits rather than on binary
 * fractions. Format builds on that path for its numeric specifiers, while the Def and throwing
 * parsers wrap the Try versions. The edit mask functions are separate: each parses its mask into
 * positions and then checks or fills them.
 */
#include "platform/base/Numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/base/Currency.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

static TFormatSettings g_settings;
TFormatSettings& FormatSettings() { return g_settings; }
void ResetFormatSettings() { g_settings = TFormatSettings(); }

// ---------------------------------------------------------------- decimal texts

static void Normalise(DecimalText& d) {
    // Brings the digits to one canonical form: at least one integer digit, no other leading zeros,
    // no trailing fraction zeros and no negative zero. "007" and "50" become "7" and "5".
    // FormatDecimal depends on this when it tests for zero by comparing with "0" and an empty
    // fraction.
    size_t i = 0;
    while (i + 1 < d.intDigits.size() && d.intDigits[i] == '0') ++i;
    d.intDigits.erase(0, i);
    if (d.intDigits.empty()) d.intDigits = "0";
    while (!d.fracDigits.empty() && d.fracDigits.back() == '0') d.fracDigits.pop_back();
    if (d.intDigits == "0" && d.fracDigits.empty()) d.negative = false;
}

// Keeps 15 significant digits, which hides binary noise: 0.1 + 0.2 comes out as 0.3. NaN and the
// infinities return a default DecimalText.
DecimalText ToDecimalText(double value) {
    DecimalText d;
    if (std::isnan(value) || std::isinf(value)) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);   // d.dddddddddddddde±XX: 15 significant digits
    std::string s(buf);
    d.negative = s[0] == '-';
    if (d.negative) s.erase(0, 1);
    size_t e = s.find('e');
    int exp = std::atoi(s.c_str() + e + 1);
    // Skips s[1], the decimal point. For 1234.5 the text is "1.23450000000000e+03", so digits is
    // "123450000000000" and point is 4, which gives "1234" and, once normalised, "5".
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);   // 15 digits
    int point = exp + 1;   // digits before the decimal point
    if (point <= 0) {
        d.intDigits = "0";
        // For 0.05 the exponent is -2 and point is -1, so one zero goes before the digits: "05"
        // after normalising.
        d.fracDigits = std::string(-point, '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        d.intDigits = digits + std::string(point - digits.size(), '0');
    } else {
        d.intDigits = digits.substr(0, point);
        d.fracDigits = digits.substr(point);
    }
    Normalise(d);
    return d;
}

// Adds one to the last digit and carries to the left: "299" becomes "300", and "999" grows to
// "1000".
static void IncrementDigits(std::string& digits) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0) {
        if (digits[i] == '9') { digits[i] = '0'; --i; continue; }
        ++digits[i];
        return;
    }
    digits.insert(digits.begin(), '1');
}

// Rounds the decimal digits, so a tie is a tie as written: 2.665 to two places gives 2.67 with
// HalfAwayFromZero and 2.66 with HalfEven, although its double is not exactly 2.665.
DecimalText RoundDecimal(const DecimalText& in, int decimals, RoundMode mode) {
    DecimalText d = in;
    if (decimals < 0) decimals = 0;
    // Nothing to cut. The fraction is not padded, so callers that need a fixed number of places
    // add the zeros themselves.
    if (static_cast<int>(d.fracDigits.size()) <= decimals) return d;
    std::string kept = d.fracDigits.substr(0, decimals);
    std::string rest = d.fracDigits.substr(decimals);
    bool up = false;
    if (mode != RoundMode::Truncate) {
        // rest has at least one digit because of the return above. "5" or "500" is an exact half,
        // "501" is above it.
        bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
        bool half = rest[0] == '5' && !aboveHalf;
        if (aboveHalf) up = true;
        else if (half) {
            if (mode == RoundMode::HalfAwayFromZero) up = true;
            else {
                // With no decimals the last kept digit is an integer one: 2.5 stays at 2 and 3.5
                // goes to 4.
                char last = decimals > 0 ? kept.back() : d.intDigits.back();
                up = ((last - '0') % 2) == 1;
            }
        }
    }
    // Integer and fraction digits are joined so that a carry can cross the point: 9.995 to two
    // places goes from "999" to "1000". The split counts from the right, giving "10" and "00".
    std::string all = d.intDigits + kept;
    if (up) IncrementDigits(all);
    d.intDigits = all.substr(0, all.size() - decimals);
    d.fracDigits = all.substr(all.size() - decimals);
    Normalise(d);
    return d;
}

// Writes '.' whatever DecimalSeparator is, since strtod knows nothing of FormatSettings.
static double DecimalToDouble(const DecimalText& d) {
    std::string s = (d.negative ? "-" : "") + d.intDigits + (d.fracDigits.empty() ? "" : "." + d.fracDigits);
    return std::strtod(s.c_str(), nullptr);
}

// The value is then the double nearest r / 10^decimals for a whole r below 1e15, which that division
// gives back exactly, and the 15 digits of its text are r's.
bool IsRoundedAt(double value, int decimals) {
    static constexpr double kPowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    // Zero is sent the long way round, where Normalise drops the sign of -0.0.
    if (decimals < 0 || decimals > 6 || value == 0) return false;
    const double scale = kPowersOfTen[decimals];
    // Keeps the scaled value under 1e15, within the 15 digits of ToDecimalText. The negated
    // comparison also turns NaN away.
    if (!(std::fabs(value) < 1e15 / scale)) return false;
    // For 1.25 at one decimal, 12.5 goes to 12 and back to 1.2, which differs, so the value still
    // needs rounding. 1.2 comes back unchanged.
    return std::nearbyint(value * scale) / scale == value;
}

double RoundHalfAwayFromZero(double value, int decimals) {
    if (IsRoundedAt(value, decimals)) return value;
    return DecimalToDouble(RoundDecimal(ToDecimalText(value), decimals, RoundMode::HalfAwayFromZero));
}
double RoundHalfEven(double value, int decimals) {
    if (IsRoundedAt(value, decimals)) return value;
    return DecimalToDouble(RoundDecimal(ToDecimalText(value), decimals, RoundMode::HalfEven));
}

static int64_t DecimalToCents(const DecimalText& d) {
    std::string f = d.fracDigits;
    f.resize(2, '0');
    int64_t v = std::strtoll((d.intDigits + f).c_str(), nullptr, 10);
    return d.negative ? -v : v;
}

// Ties go to the even cent: 0.125 gives 12 and 0.135 gives 14. RoundToCentsHalfAway gives 13 for
// 0.125.
int64_t RoundToCentsHalfEven(double value) {
    return DecimalToCents(RoundDecimal(ToDecimalText(value), 2, RoundMode::HalfEven));
}
int64_t RoundToCentsHalfAway(double value) {
    return DecimalToCents(RoundDecimal(ToDecimalText(value), 2, RoundMode::HalfAwayFromZero));
}

// ---------------------------------------------------------------- FormatFloat

namespace {

// Splits a mask into sections at ';' outside quotes.
std::vector<std::string> SplitSections(std::string_view mask) {
    // Starts with one section, so an empty mask still yields one. Quotes stay in the pieces
    // because FormatSection has to see them to copy quoted text literally.
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : mask) {
        if (quote) { if (c == quote) quote = 0; out.back().push_back(c); continue; }
        if (c == '\'' || c == '"') { quote = c; out.back().push_back(c); continue; }
        if (c == ';') { out.emplace_back(); continue; }
        out.back().push_back(c);
    }
    return out;
}

// Fills one mask section in two passes: the first counts the placeholders, the second walks the
// section again and writes digits in their place. addMinus is false for sections that show the
// sign in their own way.
std::string FormatSection(const std::string& sec, const DecimalText& value, bool addMinus) {
    const TFormatSettings& fs = FormatSettings();
    // First pass: the section's placeholders.
    int intPh = 0, firstZeroInt = -1, decMin = 0, decMax = 0;
    bool thousands = false, seenPoint = false;
    char quote = 0;
    for (char c : sec) {
        if (quote) { if (c == quote) quote = 0; continue; }
        if (c == '\'' || c == '"') { quote = c; continue; }
        if (c == '.') { if (!seenPoint) seenPoint = true; continue; }
        if (c == ',') { thousands = true; continue; }
        if (c == '0' || c == '#') {
            // For "#,##0.00#" the counts end as intPh 4, firstZeroInt 3, decMin 2 and decMax 3: at
            // least one integer digit and two or three decimals.
            if (!seenPoint) { if (c == '0' && firstZeroInt < 0) firstZeroInt = intPh; ++intPh; }
            else { ++decMax; if (c == '0') decMin = decMax; }
        }
    }
    if (intPh == 0 && decMax == 0) {
        // No placeholder: the literal text alone.
        std::string out;
        quote = 0;
        for (char c : sec) {
            if (quote) { if (c == quote) quote = 0; else out.push_back(c); continue; }
            if (c == '\'' || c == '"') { quote = c; continue; }
            out.push_back(c);
        }
        return out;
    }
    DecimalText r = RoundDecimal(value, decMax, RoundMode::HalfAwayFromZero);
    std::string frac = r.fracDigits;
    if (static_cast<int>(frac.size()) < decMin) frac.append(decMin - frac.size(), '0');
    int minInt = firstZeroInt < 0 ? 0 : intPh - firstZeroInt;
    // A zero integer part has no digits of its own; only a '0' placeholder brings one back. 0.5 is
    // ",5" under "#.##" and "0,5" under "0.##".
    std::string digits = r.intDigits == "0" ? std::string() : r.intDigits;
    if (static_cast<int>(digits.size()) < minInt) digits.insert(0, minInt - digits.size(), '0');
    // The sign is read after rounding, so -0.004 under "0.00" shows no minus.
    bool negative = r.negative && addMinus;

    std::string out;
    if (negative) out.push_back('-');
    int nd = static_cast<int>(digits.size());
    int phIndex = 0, digitPos = 0, fracPos = 0;
    seenPoint = false;
    quote = 0;
    auto emitDigit = [&](int k) {
        out.push_back(digits[k]);
        // Counts the digits still to come, not those written: in 1234567 the separator follows the
        // 1, with six left, and the 4, with three left.
        int remaining = nd - k - 1;
        if (thousands && remaining > 0 && remaining % 3 == 0) out.push_back(fs.ThousandSeparator);
    };
    for (char c : sec) {
        if (quote) { if (c == quote) quote = 0; else out.push_back(c); continue; }
        if (c == '\'' || c == '"') { quote = c; continue; }
        if (!seenPoint && (c == '0' || c == '#')) {
            // Digits line up with the placeholders from the right. When there are more digits than
            // placeholders the offset is negative and the first placeholder takes the surplus:
            // 12345 under "00/00" gives "123/45". When there are fewer, the leading placeholders
            // write nothing.
            int offset = intPh - nd;   // placeholders before the first digit
            if (phIndex == 0 && offset < 0)
                for (int k = 0; k < -offset; ++k) emitDigit(digitPos++);
            if (phIndex >= offset && digitPos < nd) emitDigit(digitPos++);
            ++phIndex;
            continue;
        }
        if (c == ',') continue;
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            // A mask such as ".00" has no integer placeholder, so the whole integer part is
            // written here: 12.5 gives "12,50".
            if (phIndex == 0) while (digitPos < nd) emitDigit(digitPos++);
            // Without fraction digits the separator is left out too: 3 under "0.##" is "3".
            if (!frac.empty()) out.push_back(fs.DecimalSeparator);
            continue;
        }
        if (seenPoint && (c == '0' || c == '#')) {
            if (fracPos < static_cast<int>(frac.size())) out.push_back(frac[fracPos++]);
            continue;
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace

// Picks the section by the value before rounding: 0.001 is not zero here, so it uses the first
// section even where it prints as "0,00". An empty mask writes the digits as they are, without
// thousands separators.
static std::string FormatDecimal(std::string_view mask, const DecimalText& value) {
    if (mask.empty()) {
        std::string s = value.intDigits;
        if (!value.fracDigits.empty()) s += FormatSettings().DecimalSeparator + value.fracDigits;
        return (value.negative ? "-" : "") + s;
    }
    std::vector<std::string> sections = SplitSections(mask);
    bool isZero = value.intDigits == "0" && value.fracDigits.empty();
    if (isZero && sections.size() >= 3 && !sections[2].empty()) return FormatSection(sections[2], value, false);
    // The negative section gets the absolute value and supplies its own sign: -5 under
    // "0.00;(0.00)" is "(5,00)". If that section is empty the first one is used, with a minus.
    if (value.negative && sections.size() >= 2 && !sections[1].empty()) {
        DecimalText abs = value;
        abs.negative = false;
        return FormatSection(sections[1], abs, false);
    }
    return FormatSection(sections[0], value, true);
}

std::string FormatFloat(std::string_view mask, double value) { return FormatDecimal(mask, ToDecimalText(value)); }

// Takes the digits from the Currency itself, so the 15-digit limit of the double conversion above
// does not apply.
std::string FormatCurr(std::string_view mask, const Currency& value) {
    return FormatDecimal(mask, value.ToDecimalText());
}

std::string FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    double a = std::fabs(value);
    // Exponent form is for magnitudes from 1e15 up or below 1e-5: 1e15 gives "1E+15" and
    // 0.00000015 gives "1,5E-7". Zero is excluded first, as it would pass the lower test.
    if (a != 0 && (a >= 1e15 || a < 1e-5)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.14E", value);
        std::string s(buf);
        size_t e = s.find('E');
        std::string mant = s.substr(0, e), ex = s.substr(e + 1);
        while (!mant.empty() && mant.back() == '0') mant.pop_back();
        if (!mant.empty() && mant.back() == '.') mant.pop_back();
        for (char& c : mant) if (c == '.') c = FormatSettings().DecimalSeparator;
        // Going through an integer drops the exponent's leading zeros, so "-07" is written as
        // "-7".
        int expv = std::atoi(ex.c_str());
        return mant + "E" + (expv < 0 ? "-" : "+") + std::to_string(std::abs(expv));
    }
    return FormatDecimal("", ToDecimalText(value));
}

std::string CurrToStr(const Currency& value) { return FormatDecimal("", value.ToDecimalText()); }

// ---------------------------------------------------------------- conversions

bool TryStrToFloat(std::string_view sv, double& out) {
    std::string s = Trim(sv);
    if (s.empty()) return false;
    std::string c;
    char dec = FormatSettings().DecimalSeparator;
    for (char ch : s) {
        // Only the configured separator is taken as the decimal point. With ',' set, "1234,5" is
        // 1234.5, while "1.234,5" fails on its thousands point. The short list of characters also
        // keeps out words strtod would accept, such as "inf" and "nan".
        if (ch == dec) c.push_back('.');
        else if ((ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == 'e' || ch == 'E') c.push_back(ch);
        else return false;
    }
    char* end = nullptr;
    out = std::strtod(c.c_str(), &end);
    // The whole text must have been used: "1,2,3" stops at the second point and fails. out has
    // been assigned by then, so callers should read it only on true.
    return end && *end == 0 && end != c.c_str();
}

double StrToFloat(std::string_view s) {
    double v;
    if (!TryStrToFloat(s, v)) throw EConvertError("'" + std::string(s) + "' não é um número válido");
    return v;
}

double StrToFloatDef(std::string_view s, double def) {
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

// Reads decimal, or hexadecimal after '$' or "0x", with an optional sign in front: "$FF" is 255
// and "-$10" is -16. Leading blanks are skipped but a trailing one fails. out is written only on
// success.
bool TryStrToInt64(std::string_view sv, int64_t& out) {
    std::string s = TrimLeft(sv);
    if (s.empty()) return false;
    size_t i = 0;
    bool neg = false;
    if (s[i] == '+' || s[i] == '-') { neg = s[i] == '-'; ++i; }
    int base = 10;
    if (i < s.size() && s[i] == '$') { base = 16; ++i; }
    else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) { base = 16; i += 2; }
    if (i >= s.size()) return false;
    unsigned long long v = 0;
    for (; i < s.size(); ++i) {
        char ch = s[i];
        int dgt;
        if (ch >= '0' && ch <= '9') dgt = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f') dgt = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F') dgt = ch - 'A' + 10;
        else return false;
        // Tests before multiplying, because unsigned arithmetic would wrap silently and leave a
        // wrong but plausible number.
        if (v > (~0ULL - dgt) / base) return false;
        v = v * base + dgt;
    }
    if (!neg && v > static_cast<unsigned long long>(INT64_MAX)) return false;
    // The negative range reaches one further than the positive, so -9223372036854775808 is
    // accepted. Its magnitude is held unsigned and negated there, which avoids signed overflow.
    if (neg && v > static_cast<unsigned long long>(INT64_MAX) + 1) return false;
    out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
    return true;
}

// Parses as 64 bits and then checks the range, so 2147483648 fails instead of wrapping. out keeps
// its value on failure.
bool TryStrToInt(std::string_view s, int& out) {
    int64_t v;
    if (!TryStrToInt64(s, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

int StrToInt(std::string_view s) {
    int v;
    if (!TryStrToInt(s, v)) throw EConvertError("'" + std::string(s) + "' não é um número válido");
    return v;
}

// Gives def for empty, malformed and out-of-range text alike.
int StrToIntDef(std::string_view s, int def) {
    int v;
    return TryStrToInt(s, v) ? v : def;
}

int64_t StrToInt64(std::string_view s) {
    int64_t v;
    if (!TryStrToInt64(s, v)) throw EConvertError("'" + std::string(s) + "' não é um número válido");
    return v;
}

int64_t StrToInt64Def(std::string_view s, int64_t def) {
    int64_t v;
    return TryStrToInt64(s, v) ? v : def;
}

// ---------------------------------------------------------------- edit masks

namespace {

// One character cell of the displayed mask. Literals have caseMode 0, so they are shown as
// written.
struct MaskPos {
    bool literal;
    char32_t ch;     // the literal, or the mask character
    int caseMode;    // 0 none, 1 upper, 2 lower
};

bool IsMaskChar(char32_t c) {
    switch (c) {
        case '0': case '9': case '#': case 'L': case 'l': case 'A': case 'a': case 'C': case 'c': return true;
        default: return false;
    }
}

// Tests a character against one mask character; blanks are the caller's business. Code points from
// 0xC0 up count as letters, which lets accented ones through. '0' and '9' accept the same digits,
// and 'C' and 'c' take anything.
bool Accepts(char32_t m, char32_t c) {
    bool digit = c >= '0' && c <= '9';
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0;
    switch (m) {
        case '0': case '9': return digit;
        case '#': return digit || c == '+' || c == '-';
        case 'L': case 'l': return letter;
        case 'A': case 'a': return letter || digit;
        default: return true;
    }
}

// An edit mask taken apart: its positions, whether values keep the literals, the blank.
struct ParsedMask {
    std::vector<MaskPos> pos;
    bool saveLiterals = true;
    // Stays '_' unless the mask has a third part.
    char32_t blank = '_';
    bool rightAlign = false;
};

// "(00) 0000;0;_" yields the positions of "(00) 0000", saveLiterals false and blank '_'.
// Semicolons before the last two stay in the mask as literals.
ParsedMask ParseEditMask(std::string_view editMask) {
    // Split "mask;save;blank" at the last two unescaped semicolons.
    ParsedMask m;
    std::u32string em = Utf8Decode(editMask);
    std::u32string mask = em;
    {
        std::vector<size_t> semis;
        for (size_t i = 0; i < em.size(); ++i) {
            // Steps over the escaped character, so "\;" does not separate the parts.
            if (em[i] == '\\') { ++i; continue; }
            if (em[i] == ';') semis.push_back(i);
        }
        if (semis.size() >= 2) {
            size_t a = semis[semis.size() - 2], b = semis.back();
            mask = em.substr(0, a);
            std::u32string save = em.substr(a + 1, b - a - 1);
            // Only a lone "0" means that values come without the literals; any other text, or
            // none, keeps them.
            m.saveLiterals = !(save.size() == 1 && save[0] == '0');
            // An empty third part makes the blank a space.
            m.blank = b + 1 < em.size() ? em[b + 1] : ' ';
        } else if (semis.size() == 1) {
            size_t a = semis[0];
            std::u32string save = em.substr(a + 1);
            mask = em.substr(0, a);
            m.saveLiterals = !(save.size() == 1 && save[0] == '0');
        }
    }
    int caseMode = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
        char32_t c = mask[i];
        if (c == '!') { m.rightAlign = true; continue; }
        // '>' and '<' set the case for the positions after them, and the pair "<>" read as '>'
        // then '<' switches it off again.
        if (c == '>') { if (i + 1 < mask.size() && mask[i + 1] == '<') { caseMode = 0; ++i; } else caseMode = 1; continue; }
        if (c == '<') { caseMode = 2; continue; }
        // An escaped character becomes a literal even when it is a mask character: "\L" shows an
        // L. A backslash at the very end stands for itself.
        if (c == '\\' && i + 1 < mask.size()) { m.pos.push_back({true, mask[++i], 0}); continue; }
        if (IsMaskChar(c)) m.pos.push_back({false, c, caseMode});
        else m.pos.push_back({true, c, 0});
    }
    return m;
}

// The positions a value fills in order: all of them when it keeps the literals, else the
// mask characters only.
std::vector<const MaskPos*> ValuePositions(const ParsedMask& m) {
    // The pointers refer to m.pos, so m must outlive the result and not be changed meanwhile.
    std::vector<const MaskPos*> out;
    for (const MaskPos& p : m.pos)
        if (m.saveLiterals || !p.literal) out.push_back(&p);
    return out;
}

}  // namespace

// A value shorter than the mask passes, so partly typed text can be tested: "000;0;_" accepts "12"
// but refuses "1a" and "1234".
bool EditMaskAccepts(std::string_view editMask, std::string_view value) {
    const ParsedMask m = ParseEditMask(editMask);
    const std::vector<const MaskPos*> at = ValuePositions(m);
    const std::u32string v = Utf8Decode(value);
    if (v.size() > at.size()) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        const MaskPos& p = *at[i];
        if (v[i] == m.blank || v[i] == ' ') continue;   // a position left empty
        if (p.literal ? v[i] != p.ch : !Accepts(p.ch, v[i])) return false;
    }
    return true;
}

// Returns the run of literals that starts at position at: "/" for "00/00;1;_" at 2. It is empty
// when values do not carry literals or when that position is a mask character.
std::string EditMaskLiteralsAt(std::string_view editMask, size_t at) {
    const ParsedMask m = ParseEditMask(editMask);
    std::u32string out;
    if (!m.saveLiterals) return {};
    for (size_t i = at; i < m.pos.size() && m.pos[i].literal; ++i) out += m.pos[i].ch;
    return Utf8Encode(out);
}

// at counts the positions of the stored value, so literals count only when the value keeps them.
// The case of that one position is applied to the whole typed text.
std::string EditMaskCase(std::string_view editMask, size_t at, std::string_view typed) {
    const ParsedMask m = ParseEditMask(editMask);
    const std::vector<const MaskPos*> pos = ValuePositions(m);
    if (at >= pos.size() || pos[at]->caseMode == 0) return std::string(typed);
    std::u32string t = Utf8Decode(typed);
    for (char32_t& c : t) c = pos[at]->caseMode == 1 ? AnsiUpperChar(c) : AnsiLowerChar(c);
    return Utf8Encode(t);
}

std::string FormatMaskText(std::string_view editMask, std::string_view value) {
    const ParsedMask m = ParseEditMask(editMask);
    const std::vector<MaskPos>& pos = m.pos;
    const bool saveLiterals = m.saveLiterals, rightAlign = m.rightAlign;
    const char32_t blank = m.blank;
    std::u32string v = Utf8Decode(value);
    // Begins with blanks everywhere, so positions the value does not reach keep showing the blank.
    std::u32string out(pos.size(), blank);
    auto put = [&](size_t i, char32_t c) {
        if (pos[i].caseMode == 1) c = AnsiUpperChar(c);
        else if (pos[i].caseMode == 2) c = AnsiLowerChar(c);
        out[i] = c;
    };
    for (size_t i = 0; i < pos.size(); ++i)
        if (pos[i].literal) out[i] = pos[i].ch;
    // Here a character of the value that falls on a literal is passed over and the mask's own
    // literal stays. Text beyond the mask is dropped.
    if (saveLiterals) {
        // The value carries the literals: position for position.
        for (size_t i = 0, k = 0; i < pos.size() && k < v.size(); ++i, ++k)
            if (!pos[i].literal) put(i, v[k]);
        return Utf8Encode(out);
    }
    std::vector<size_t> slots;
    for (size_t i = 0; i < pos.size(); ++i)
        if (!pos[i].literal) slots.push_back(i);
    // "12" under "!000;0;_" gives "_12". If the value is longer than the slots, its first
    // characters are the ones left out.
    if (rightAlign) {
        // Fill from the right: the last characters of the value go into the last positions.
        int k = static_cast<int>(v.size()) - 1;
        for (int s = static_cast<int>(slots.size()) - 1; s >= 0 && k >= 0; --s, --k) put(slots[s], v[k]);
    } else {
        // Characters that a slot does not accept are skipped, so a value typed with its
        // punctuation still fits: "12-34" under "00-00;0;_" drops its own '-' and shows the
        // mask's.
        size_t k = 0;
        for (size_t s = 0; s < slots.size() && k < v.size(); ++s) {
            while (k < v.size() && !Accepts(pos[slots[s]].ch, v[k]) && pos[slots[s]].ch != 'C' && pos[slots[s]].ch != 'c') ++k;
            if (k < v.size()) put(slots[s], v[k++]);
        }
        // A value longer than the mask keeps its remaining characters at the end.
        if (k < v.size()) out += v.substr(k);
    }
    return Utf8Encode(out);
}

// ---------------------------------------------------------------- Format

FormatArg::FormatArg(const Currency& v) : kind_(Float), d_(v.ToDouble()) {}

// A floating argument loses its fraction toward zero, so "%d" with 2.9 prints 2; text raises
// EConvertError.
long long FormatArg::asInt() const {
    if (kind_ == Int) return i_;
    if (kind_ == Float) return static_cast<long long>(d_);
    throw EConvertError("Format: argument is not a number");
}

double FormatArg::asFloat() const {
    if (kind_ == Float) return d_;
    if (kind_ == Int) return static_cast<double>(i_);
    throw EConvertError("Format: argument is not a number");
}

// Expands specifiers of the form %[index:][-][width][.precision]type, taking arguments in turn. An
// index also moves the turn: after "%1:s" the next plain specifier uses argument 2. A bad
// specifier or too few arguments raise EConvertError; surplus arguments are ignored.
std::string Format(std::string_view fmt, std::initializer_list<FormatArg> argList) {
    std::vector<const FormatArg*> args;
    for (const FormatArg& a : argList) args.push_back(&a);
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c != '%') { out.push_back(c); continue; }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') { out.push_back('%'); ++i; continue; }
        size_t j = i + 1;
        // Sets n to 0 even when there are no digits, so "%.f" means precision 0, unlike "%f",
        // where prec stays -1.
        auto readNum = [&](int& n) {
            bool any = false;
            n = 0;
            while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') { n = n * 10 + (fmt[j++] - '0'); any = true; }
            return any;
        };
        int n = 0, width = -1, prec = -1;
        bool left = false;
        // Leading digits may be an index or a width, and only a ':' tells which. In "%5d" there is
        // none, so j goes back and the 5 is read again as the width.
        size_t save = j;
        if (readNum(n) && j < fmt.size() && fmt[j] == ':') { next = n; ++j; } else j = save;
        if (j < fmt.size() && fmt[j] == '-') { left = true; ++j; }
        if (readNum(n)) width = n;
        if (j < fmt.size() && fmt[j] == '.') { ++j; readNum(prec); }
        if (j >= fmt.size()) throw EConvertError("Format '" + std::string(fmt) + "' invalid");
        char conv = static_cast<char>(std::tolower(static_cast<unsigned char>(fmt[j])));
        if (next >= args.size()) throw EConvertError("Format '" + std::string(fmt) + "' invalid or incompatible with argument");
        const FormatArg& a = *args[next++];
        std::string piece;
        switch (conv) {
            case 's': piece = a.kind() == FormatArg::Str ? a.asStr() : (a.kind() == FormatArg::Int ? std::to_string(a.asInt()) : FloatToStr(a.asFloat()));
                // For text the precision is a maximum length: "%.3s" of "abcdef" gives "abc".
                if (prec >= 0 && Length(piece) > prec) piece = Copy(piece, 1, prec);
                break;
            case 'd': case 'u': {
                long long v = a.asInt();
                piece = std::to_string(v < 0 ? -v : v);
                // For integers the precision is a minimum number of digits. The sign is added
                // after the zeros, so "%.3d" with -7 gives "-007".
                if (prec > 0 && static_cast<int>(piece.size()) < prec) piece.insert(0, prec - piece.size(), '0');
                if (v < 0) piece.insert(0, "-");
                break;
            }
            // A negative value prints as its 64-bit two's complement: -1 is sixteen F's.
            case 'x': { char b[32]; std::snprintf(b, sizeof b, "%llX", static_cast<unsigned long long>(a.asInt())); piece = b;
                if (prec > 0 && static_cast<int>(piece.size()) < prec) piece.insert(0, prec - piece.size(), '0');
                break; }
            // Builds a FormatFloat mask with one '0' for each decimal, two when no precision is
            // given: 1.5 becomes "1,50".
            case 'f': piece = FormatFloat(prec == 0 ? "0" : "0." + std::string(prec < 0 ? 2 : prec, '0'), a.asFloat()); break;
            case 'n': piece = FormatFloat(prec == 0 ? "#,##0" : "#,##0." + std::string(prec < 0 ? 2 : prec, '0'), a.asFloat()); break;
            case 'm': {
                int p = prec < 0 ? FormatSettings().CurrencyDecimals : prec;
                piece = FormatFloat(p == 0 ? "#,##0" : "#,##0." + std::string(p, '0'), a.asFloat());
                // Moves the minus in front of the currency text: -1234.5 with the default settings
                // gives "-R$ 1.234,50".
                if (!piece.empty() && piece[0] == '-') piece = "-" + FormatSettings().CurrencyString + " " + piece.substr(1);
                else piece = FormatSettings().CurrencyString + " " + piece;
                break;
            }
            case 'e': case 'g': piece = FloatToStr(a.asFloat()); break;
            default: throw EConvertError("Format '" + std::string(fmt) + "' invalid");
        }
        int len = Length(piece);
        // The width only pads, on the left unless '-' was given; a longer piece is not cut.
        if (width > len) piece = left ? piece + std::string(width - len, ' ') : std::string(width - len, ' ') + piece;
        out += piece;
        // j is on the type letter, and the loop's own ++i steps past it.
        i = j;
    }
    return out;
}

}  // namespace vorna
