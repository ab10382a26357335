// xs:dateTime and xs:decimal in their lexical forms, checked strictly.
#include "platform/soap/XSTypes.h"

#include <cmath>
#include <cstdio>

#include "platform/base/SysUtils.h"

namespace vorna::soap {
namespace {

[[noreturn]] void Malformed(const char* type, std::string_view text) {
    throw EConvertError("\"" + std::string(text) + "\" is not a valid " + type);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `n` digits at `pos`.
bool Digits(std::string_view s, size_t& pos, size_t n, int& out) {
    // pos and out change only when all n digits are present; a failed read leaves both as they
    // were.
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!IsDigit(s[pos + i])) return false;
        v = v * 10 + (s[pos + i] - '0');
    }
    pos += n;
    out = v;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

// Parses into locals and assigns the members only after the last check, so malformed text leaves
// the previous value intact. For "2024-02-29T10:15:30.25-03:30" the fraction becomes "25" and the
// offset -210.
void TXSDateTime::XSToNative(std::string_view text) {
    const std::string_view s = text;
    size_t p = 0;
    int y, mo, d, h, mi, se;
    if (!Digits(s, p, 4, y) || !Expect(s, p, '-') || !Digits(s, p, 2, mo) || !Expect(s, p, '-') ||
        !Digits(s, p, 2, d) || !Expect(s, p, 'T') || !Digits(s, p, 2, h) || !Expect(s, p, ':') ||
        !Digits(s, p, 2, mi) || !Expect(s, p, ':') || !Digits(s, p, 2, se))
        Malformed("dateTime", text);
    // Kept as text, so trailing zeros and digits beyond milliseconds survive being written back.
    std::string fraction;
    if (p < s.size() && s[p] == '.') {
        ++p;
        while (p < s.size() && IsDigit(s[p])) fraction += s[p++];
        if (fraction.empty()) Malformed("dateTime", text);
    }
    Zone zone = Zone::None;
    int offset = 0;
    if (p < s.size() && s[p] == 'Z') {
        zone = Zone::Utc;
        ++p;
    } else if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        // The sign applies to hours and minutes together: "-03:30" gives -(3 * 60 + 30) = -210,
        // not -180 + 30.
        const int sign = s[p++] == '-' ? -1 : 1;
        int oh, om;
        if (!Digits(s, p, 2, oh) || !Expect(s, p, ':') || !Digits(s, p, 2, om) || oh > 14 || om > 59)
            Malformed("dateTime", text);
        zone = Zone::Offset;
        offset = sign * (oh * 60 + om);
    }
    // Hour 24 is accepted only with zero minutes and seconds; AsDateTime turns it into midnight of
    // the next day.
    const bool endOfDay = h == 24 && mi == 0 && se == 0;
    // Text left over after the zone is an error. The month range is tested before DaysInAMonth,
    // which therefore never receives a month outside 1 to 12.
    if (p != s.size() || mo < 1 || mo > 12 || d < 1 || d > DaysInAMonth(y, mo) || (h > 23 && !endOfDay) ||
        mi > 59 || se > 59)
        Malformed("dateTime", text);
    year_ = y, month_ = mo, day_ = d, hour_ = h, minute_ = mi, second_ = se;
    fraction_ = std::move(fraction);
    zone_ = zone;
    offsetMinutes_ = offset;
}

std::string TXSDateTime::NativeToXS() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year_, month_, day_, hour_, minute_,
                  second_);
    std::string out = buf;
    if (!fraction_.empty()) out += "." + fraction_;
    if (zone_ == Zone::Utc) {
        out += "Z";
    } else if (zone_ == Zone::Offset) {
        // Splits the absolute value, because / and % on a negative number would put a sign on both
        // parts: -210 gives 210 / 60 = 3 and 210 % 60 = 30, written "-03:30". A zero offset read
        // as "+00:00" comes back in that form, not as "Z".
        const int a = std::abs(offsetMinutes_);
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", offsetMinutes_ < 0 ? '-' : '+', a / 60, a % 60);
        out += buf;
    }
    return out;
}

TDateTime TXSDateTime::AsDateTime() const {
    int ms = 0;
    // Takes the first three fraction digits and pads with zeros: "5" gives 500, and "1239" is cut
    // to 123.
    for (size_t i = 0; i < 3; ++i) ms = ms * 10 + (i < fraction_.size() ? fraction_[i] - '0' : 0);
    // 2024-12-31T24:00:00 becomes the start of 2025-01-01.
    if (hour_ == 24) return EncodeDate(year_, month_, day_) + 1;
    return EncodeDateTime(year_, month_, day_, hour_, minute_, second_, ms);
}

void TXSDateTime::SetAsDateTime(TDateTime dt) {
    int ms;
    DecodeDateTime(dt, year_, month_, day_, hour_, minute_, second_, ms);
    char buf[8];
    // Zero padding keeps the place value: 7 ms must become "007", since "7" would read back as 700
    // ms. Zero milliseconds leave no fraction at all.
    std::snprintf(buf, sizeof buf, "%03d", ms);
    fraction_ = ms ? buf : "";
    zone_ = Zone::None;
    offsetMinutes_ = 0;
}

void TXSDecimal::XSToNative(std::string_view text) {
    size_t p = 0;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "+" fail. An
    // exponent such as "1e3" stops the scan early and is rejected.
    size_t digits = 0;
    while (p < text.size() && IsDigit(text[p])) ++p, ++digits;
    if (p < text.size() && text[p] == '.') {
        ++p;
        while (p < text.size() && IsDigit(text[p])) ++p, ++digits;
    }
    if (digits == 0 || p != text.size()) Malformed("decimal", text);
    // The text is stored unchanged, so "+1.50" is written back with its sign and trailing zero.
    text_ = std::string(text);
}

std::unique_ptr<TXSDateTime> MakeXSDateTime(std::string_view text) {
    auto v = std::make_unique<TXSDateTime>();
    v->XSToNative(text);
    return v;
}

std::unique_ptr<TXSDecimal> MakeXSDecimal(std::string_view text) {
    auto v = std::make_unique<TXSDecimal>();
    v->XSToNative(text);
    return v;
}

}  // namespace vorna::soap
