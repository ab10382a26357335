/*
 * Builds, rounds and prints fixed-point amounts held as a 64-bit count of ten-thousandths. Doubles
 * and text both pass through DecimalText and FromDecimal, which rounds to four decimals, so the
 * two routes share one rounding rule. Multiplication and division work in 128 bits and round
 * before narrowing back.
 */
#include "platform/base/Currency.h"

#include <cstdlib>

#include "platform/base/FormatSettings.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

static int64_t FromDecimal(const DecimalText& d) {
    DecimalText r = RoundDecimal(d, 4, RoundMode::HalfEven);
    std::string f = r.fracDigits;
    f.resize(4, '0');
    // The padded fraction joins the whole part as one integer: 1234.5 becomes "1234" and "5000",
    // read as 12345000.
    std::string all = r.intDigits + f;
    if (all.size() > 19) throw EConvertError("Currency value out of range");
    int64_t v = std::strtoll(all.c_str(), nullptr, 10);
    return r.negative ? -v : v;
}

Currency Currency::FromDouble(double value) { return FromRaw(FromDecimal(vorna::ToDecimalText(value))); }

Currency Currency::FromString(std::string_view text) {
    std::string s = Trim(text);
    DecimalText d;
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) { d.negative = s[i] == '-'; ++i; }
    std::string ip, fp;
    bool point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') (point ? fp : ip).push_back(c);
        else if (!point && (c == FormatSettings().DecimalSeparator || c == '.')) point = true;
        else throw EConvertError("'" + std::string(text) + "' não é um número válido");
    }
    if (ip.empty() && fp.empty()) throw EConvertError("'" + std::string(text) + "' não é um número válido");
    d.intDigits = ip.empty() ? "0" : ip;
    d.fracDigits = fp;
    return FromRaw(FromDecimal(d));
}

static int64_t DivRound(int64_t num, int64_t den, bool halfEven) {
    int64_t q = num / den, r = num % den;
    int64_t twice = 2 * (r < 0 ? -r : r);
    // The sign comes from the operands because q may be 0. With den 100, 12350 gives 123 remainder
    // 50, a tie, and goes to 124; 12250 stays at 122 under half-even but becomes 123 otherwise.
    int64_t sign = ((num < 0) != (den < 0)) ? -1 : 1;
    int64_t aden = den < 0 ? -den : den;
    if (twice > aden || (twice == aden && (!halfEven || (q % 2 != 0)))) q += sign;
    return q;
}

int64_t Currency::CentsHalfEven() const { return DivRound(v_, 100, true); }
int64_t Currency::CentsHalfAway() const { return DivRound(v_, 100, false); }

DecimalText Currency::ToDecimalText() const {
    DecimalText d;
    d.negative = v_ < 0;
    // Negating in unsigned arithmetic also gives the right magnitude for the lowest int64_t, which
    // has no positive counterpart.
    uint64_t a = v_ < 0 ? 0 - static_cast<uint64_t>(v_) : static_cast<uint64_t>(v_);
    d.intDigits = std::to_string(a / 10000);
    std::string f = std::to_string(a % 10000);
    // Raw 10050 leaves 50 here; without padding to "0050" it would read as 1.5 instead of 1.005.
    f.insert(0, 4 - f.size(), '0');
    while (!f.empty() && f.back() == '0') f.pop_back();
    d.fracDigits = f;
    if (a == 0) d.negative = false;
    return d;
}

std::string Currency::ToString() const { return CurrToStr(*this); }

Currency Currency::operator*(Currency o) const {
    __int128 p = static_cast<__int128>(v_) * o.v_;
    // The product carries the scale twice, so one factor of 10000 is divided out.
    __int128 q = p / 10000, r = p % 10000;
    __int128 ar = r < 0 ? -r : r;
    int sign = (p < 0) ? -1 : 1;
    if (2 * ar > 10000 || (2 * ar == 10000 && q % 2 != 0)) q += sign;
    return FromRaw(static_cast<int64_t>(q));
}

Currency Currency::operator/(Currency o) const {
    if (o.v_ == 0) throw EArgumentError("Division by zero");
    // Scaling first keeps four decimals in the quotient: 1 / 3 is 100000000 / 30000 = 3333, or
    // 0.3333.
    __int128 num = static_cast<__int128>(v_) * 10000;
    __int128 q = num / o.v_, r = num % o.v_;
    __int128 ar = r < 0 ? -r : r, ad = o.v_ < 0 ? -static_cast<__int128>(o.v_) : o.v_;
    int sign = ((num < 0) != (o.v_ < 0)) ? -1 : 1;
    if (2 * ar > ad || (2 * ar == ad && q % 2 != 0)) q += sign;
    return FromRaw(static_cast<int64_t>(q));
}

}  // namespace vorna
