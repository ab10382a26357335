// Number texts with the library's format settings: FormatFloat's mask language, FloatToStr,
// conversions that raise EConvertError, the edit-mask formatter, explicit rounding helpers and a
// Delphi-style Format.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vorna {

class Currency;
struct TFormatSettings;

// Masks: "0" digit, "#" optional digit, "." decimal point, "," thousands, quoted literals, sections
// "positive;negative;zero". Halves round away from zero on the value's 15 significant digits.
std::string FormatFloat(std::string_view mask, double value);
std::string FormatCurr(std::string_view mask, const Currency& value);
// General form, 15 significant digits, the settings' decimal separator.
std::string FloatToStr(double value);
std::string CurrToStr(const Currency& value);

double StrToFloat(std::string_view s);
bool TryStrToFloat(std::string_view s, double& out);
double StrToFloatDef(std::string_view s, double def);
int StrToInt(std::string_view s);
int StrToIntDef(std::string_view s, int def);
bool TryStrToInt(std::string_view s, int& out);
int64_t StrToInt64(std::string_view s);
int64_t StrToInt64Def(std::string_view s, int64_t def);
bool TryStrToInt64(std::string_view s, int64_t& out);

// Edit masks "mask;save-literals;blank": 0 9 # L l A a C c, \ literal, ! right-align, > < case.
std::string FormatMaskText(std::string_view editMask, std::string_view value);
// Typing into a masked edit. The value is as the mask keeps it: with its literals, unless the
// mask's second field is "0". EditMaskAccepts: every character fits its position (a blank
// leaves one empty) and none is past the mask's end. EditMaskLiteralsAt: the literals a value
// that keeps them has from character `at` on (typed for the user). EditMaskCase: a typed text
// in the case (> <) of the position `at` it goes to.
bool EditMaskAccepts(std::string_view editMask, std::string_view value);
std::string EditMaskLiteralsAt(std::string_view editMask, size_t at);
std::string EditMaskCase(std::string_view editMask, size_t at, std::string_view typed);

// Rounding on the value's 15 significant decimal digits (so 0,135 is a true half).
// True when the value's 15-digit decimal text has nothing past `decimals` places (0 to 6), found
// without writing the text: rounding or cutting it there gives it back as it is, as most amounts
// rounded to cents already are. False for zero, whose text drops a negative zero's sign.
bool IsRoundedAt(double value, int decimals);
double RoundHalfAwayFromZero(double value, int decimals);
double RoundHalfEven(double value, int decimals);
int64_t RoundToCentsHalfEven(double value);
int64_t RoundToCentsHalfAway(double value);

// The exact decimal digits of a value at 15 significant digits: sign, integer digits (no leading
// zeros, "0" for zero) and fraction digits (no trailing zeros).
struct DecimalText {
    bool negative = false;
    std::string intDigits = "0";
    std::string fracDigits;
};
DecimalText ToDecimalText(double value);
// Rounds a decimal text to `decimals` fraction digits.
enum class RoundMode { HalfAwayFromZero, HalfEven, Truncate };
DecimalText RoundDecimal(const DecimalText& d, int decimals, RoundMode mode);

// Delphi Format: %s %d %u %x %f %n %m %e %g with [index:][-][width][.precision]; the settings'
// separators apply to %f %n %m.
class FormatArg {
public:
    FormatArg(int v) : kind_(Int), i_(v) {}
    FormatArg(long v) : kind_(Int), i_(v) {}
    FormatArg(long long v) : kind_(Int), i_(v) {}
    FormatArg(unsigned v) : kind_(Int), i_(v) {}
    FormatArg(unsigned long v) : kind_(Int), i_(static_cast<long long>(v)) {}
    FormatArg(double v) : kind_(Float), d_(v) {}
    FormatArg(const char* v) : kind_(Str), s_(v ? v : "") {}
    FormatArg(std::string v) : kind_(Str), s_(std::move(v)) {}
    FormatArg(std::string_view v) : kind_(Str), s_(v) {}
    FormatArg(const Currency& v);
    enum Kind { Int, Float, Str };
    Kind kind() const { return kind_; }
    long long asInt() const;
    double asFloat() const;
    const std::string& asStr() const { return s_; }
private:
    Kind kind_;
    long long i_ = 0;
    double d_ = 0;
    std::string s_;
};
std::string Format(std::string_view fmt, std::initializer_list<FormatArg> args);

}  // namespace vorna
