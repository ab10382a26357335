// Currency: a 64-bit count of ten-thousandths, exact for the amounts of bank files and boletos.
#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Numbers.h"

namespace vorna {

class Currency {
public:
    constexpr Currency() = default;
    constexpr Currency(int units) : v_(static_cast<int64_t>(units) * 10000) {}
    static constexpr Currency FromRaw(int64_t tenThousandths) { Currency c; c.v_ = tenThousandths; return c; }
    // A double is taken at its 15 significant digits and rounded half to even at the fourth decimal.
    static Currency FromDouble(double value);
    // Decimal text with the settings' separator (or a point); raises EConvertError.
    static Currency FromString(std::string_view text);
    static Currency FromCents(int64_t cents) { return FromRaw(cents * 100); }

    constexpr int64_t Raw() const { return v_; }
    double ToDouble() const { return static_cast<double>(v_) / 10000.0; }
    // Whole cents, halves to the even neighbour (the engine's rule) or away from zero.
    int64_t CentsHalfEven() const;
    int64_t CentsHalfAway() const;
    Currency RoundedToCents() const { return FromCents(CentsHalfEven()); }
    DecimalText ToDecimalText() const;
    std::string ToString() const;   // "1234,5"

    constexpr auto operator<=>(const Currency&) const = default;
    Currency operator+(Currency o) const { return FromRaw(v_ + o.v_); }
    Currency operator-(Currency o) const { return FromRaw(v_ - o.v_); }
    Currency operator-() const { return FromRaw(-v_); }
    Currency& operator+=(Currency o) { v_ += o.v_; return *this; }
    Currency& operator-=(Currency o) { v_ -= o.v_; return *this; }
    // Products and quotients round half to even at the fourth decimal.
    Currency operator*(Currency o) const;
    Currency operator*(int64_t n) const { return FromRaw(v_ * n); }
    Currency operator/(Currency o) const;

private:
    int64_t v_ = 0;
};

}  // namespace vorna
