/*
 * Pins how numbers become text and come back: FormatFloat masks, FloatToStr, the StrTo
 * conversions, Delphi-style Format, digit masks for codes, rounding and the Currency type. The
 * expected texts use the default settings, a decimal comma and a thousands point, which are shared
 * by all the tests, so a test that changes them resets them. The rounding functions are also held
 * against FormatFloat read back through StrToFloat, so a change in one of them can show up as a
 * failure in another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iomanip>

#include "platform/base/Currency.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"

using namespace vorna;

struct FloatCase { const char* mask; double value; const char* expected; };

TEST(FormatFloat, MaskLanguage) {
    // A 0 forces a digit and a # shows one only if needed, so "#" gives nothing for zero.
    // Semicolons separate the forms for positive, negative and zero, and a negative form brings
    // its own sign: -5 becomes (5,00). Digits beyond the mask are kept, as 1234 under "00". Ties
    // go away from zero in the value's decimal text, so 1.005 gives 1,01.
    const FloatCase cases[] = {
        {"#,##0.00", 1234.5, "1.234,50"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", -1234567.891, "-1.234.567,89"},
        {"#,##0.00", 0.005, "0,01"},
        {"0.00", 1.005, "1,01"},
        {"0.00", 0.125, "0,13"},
        {"000000000000000", 1234.0, "000000000001234"},
        {"000000000000000", 123456789012345.0, "123456789012345"},
        {"00", 1234, "1234"},
        {"#.## Kb", 1.5, "1,5 Kb"},
        {"#.## Kb", 3.0, "3 Kb"},
        {"0.00;(0.00)", -5, "(5,00)"},
        {"0.00;-0.00;'zero'", 0, "zero"},
        {"000-000", 123456, "123-456"},
        {"R$ #,##0.00", 150, "R$ 150,00"},
        {"R$,0.00", 1500.5, "R$1.500,50"},
        {",0.00", 1500.5, "1.500,50"},
        {"##,###,###,##0.00", 1234567.5, "1.234.567,50"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"#", 0, ""},
        {"0.0000", 1.23456, "1,2346"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(FormatFloat, FollowsFormatSettings) {
    FormatSettings().DecimalSeparator = '.';
    FormatSettings().ThousandSeparator = ',';
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1,234.50");
    // FloatToStr takes the decimal separator from the settings but writes no thousands separator.
    EXPECT_EQ(FloatToStr(1234.5), "1234.5");
    ResetFormatSettings();
    EXPECT_EQ(FloatToStr(1234.5), "1234,5");
}

TEST(FloatToStr, GeneralForm) {
    EXPECT_EQ(FloatToStr(0), "0");
    EXPECT_EQ(FloatToStr(0.1), "0,1");
    EXPECT_EQ(FloatToStr(-3), "-3");
    EXPECT_EQ(FloatToStr(1e20), "1E+20");
    EXPECT_EQ(FloatToStr(100000.25), "100000,25");
}

TEST(Rounding, HalfEvenAndHalfAway) {
    // 0.125 is 12.5 cents, a tie: half even takes 12, half away takes 13. 0.135 is 13.5 cents and
    // goes to 14, the even neighbour.
    EXPECT_EQ(RoundToCentsHalfEven(0.125), 12);
    EXPECT_EQ(RoundToCentsHalfEven(0.135), 14);
    EXPECT_EQ(RoundToCentsHalfEven(10.125), 1012);
    EXPECT_EQ(RoundToCentsHalfEven(-0.125), -12);
    EXPECT_EQ(RoundToCentsHalfAway(0.125), 13);
    EXPECT_EQ(RoundToCentsHalfAway(-0.125), -13);
    // The nearest double to 2.675 lies slightly below it; the result is still 2.68 because the
    // decimal value decides.
    EXPECT_DOUBLE_EQ(RoundHalfAwayFromZero(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(RoundHalfEven(2.665, 2), 2.66);
}

// Rounding at d places is the value's 15-digit decimal text rounded half away at d places and read
// back, as FormatFloat writes it. A value that is already at d places comes back by a short cut that
// writes no text: the table sets the short cut against the text around the edges it must keep to
// (values a unit of the last place off, more places than d, magnitudes whose 15 digits no longer
// reach d places, negative values, ties).
TEST(Rounding, ValuesAlreadyAtTheirPlacesComeBackAsTheTextWouldGiveThem) {
    // The index is the number of places, so masks[d] and RoundHalfAwayFromZero(v, d) ask for the
    // same rounding. There is no thousands separator, since StrToFloat would refuse it when the
    // text is read back.
    const char* masks[] = {"0", "0.0", "0.00", "0.000", "0.0000"};
    const double bases[] = {0.01, 0.1, 0.29, 1, 1.005, 2.675, 12.345, 100.5, 1234.56, 99999.99, 0.3000000000000000444,
                            123456789.12, 9999999999.99, 1e11 + 0.01, 1e12 + 0.07, 9999999999999.99, 1e13 + 0.25,
                            1e14 + 0.5, 4.5e15, 1e16};
    for (int d = 0; d <= 4; ++d) {
        for (double b : bases) {
            for (double sign : {1.0, -1.0}) {
                const double x = sign * b;
                // Each base is tried with its neighbouring doubles on both sides, ten times larger
                // and smaller, and with small sums that bring in binary error.
                for (double v : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e300 * sign), x * 10, x / 10, x + 0.5, 0.1 + x}) {
                    const double text = StrToFloat(FormatFloat(masks[d], v));
                    const double rounded = RoundHalfAwayFromZero(v, d);
                    // Comparing the bytes asks for the very same double. An ordinary comparison
                    // would let 0.0 pass for -0.0.
                    EXPECT_EQ(std::memcmp(&rounded, &text, sizeof rounded), 0)
                        << std::setprecision(17) << "RoundHalfAwayFromZero(" << v << ", " << d << ") = " << rounded
                        << ", the text gives " << text;
                }
            }
        }
    }
    // No tie is left to break in a value already at its places.
    for (double v : {0.29, 100.5, -2.68, 1234.56, 9999999999.99})
        EXPECT_EQ(RoundHalfEven(v, 2), RoundHalfAwayFromZero(v, 2)) << v;
    // -0.0 and 0.0 compare equal, so the sign bit is what has to be compared.
    EXPECT_EQ(std::signbit(RoundHalfAwayFromZero(-0.0, 2)), std::signbit(StrToFloat(FormatFloat("0.00", -0.0))));
}

TEST(Conversions, RaiseEConvertErrorWithTheText) {
    EXPECT_DOUBLE_EQ(StrToFloat("1234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(StrToFloat(" -0,25 "), -0.25);
    // Reading is stricter than writing: a thousands separator is refused.
    EXPECT_THROW(StrToFloat("1.234,5"), EConvertError);
    EXPECT_THROW(StrToFloat(""), EConvertError);
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt("-7"), -7);
    EXPECT_EQ(StrToInt("$FF"), 255);
    EXPECT_EQ(StrToIntDef("x", 9), 9);
    EXPECT_EQ(StrToInt64("123456789012345678"), 123456789012345678LL);
    // The number does not fit a 32-bit int and raises instead of wrapping.
    EXPECT_THROW(StrToInt("99999999999"), EConvertError);
}

// A screen shows a conversion error as it comes: in the screens' language, as the code boxes'
// own checks say it.
TEST(StrToNumber, AConversionErrorSaysInPortugueseThatTheTextIsNoNumber) {
    struct Caso {
        const char* texto;
        // The conversions return different types; lambdas that drop the result give them one
        // signature for the table.
        std::function<void(const char*)> converte;
    };
    const Caso casos[] = {
        {"12a", [](const char* t) { StrToInt(t); }},
        {"AAA", [](const char* t) { StrToInt64(t); }},
        {"ZQX", [](const char* t) { StrToFloat(t); }},
    };
    for (const Caso& c : casos) {
        try {
            c.converte(c.texto);
            ADD_FAILURE() << c.texto << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), std::string("'") + c.texto + "' não é um número válido");
        }
    }
}

TEST(FormatMaskText, EngineMasks) {
    // After the mask come two more fields: 0 says the value holds no literals, 1 that it already
    // does, and the last is the character for empty places. A leading ! fills from the right, so
    // 11 digits in 14 places leave three blanks in front; without it "0131" leaves them at the
    // end. With more digits than places, as 8 in "#####\\-##", the surplus is kept.
    struct C { const char* mask; const char* value; const char* expected; } cases[] = {
        {"!000\\.000\\.000\\-00;0; ", "12345678901", "123.456.789-01"},
        {"!00\\.000\\.000\\/0000\\-00;0; ", "11222333000181", "11.222.333/0001-81"},
        {"00000-000;0; ", "01310100", "01310-100"},
        {"!##\\.###\\.###\\/####\\-##;0; ", "11222333000181", "11.222.333/0001-81"},
        {"!###\\.###\\.###\\.###\\-##;0; ", "12345678901", "   .123.456.789-01"},
        {"#####\\-##;0; ", "01310100", "01310-100"},
        {"00000-000;0; ", "0131", "0131 -   "},
        {"00/00/0000;1;_", "10/03/2025", "10/03/2025"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatMaskText(c.mask, c.value), c.expected) << c.mask;
}

TEST(Format, DelphiDirectives) {
    EXPECT_EQ(Format("Sequence %s não existe!", {"X"}), "Sequence X não existe!");
    EXPECT_EQ(Format("%d caracteres; %.3d", {23, 7}), "23 caracteres; 007");
    // %n groups thousands and %m adds the currency sign; both show two decimals here.
    EXPECT_EQ(Format("%.2f|%n|%m", {1.5, 1234.5, 10.0}), "1,50|1.234,50|R$ 10,00");
    EXPECT_EQ(Format("%5s|%-5s|", {"ab", "cd"}), "   ab|cd   |");
    // The number before the colon picks the argument, counted from 0, whatever its place in the
    // text.
    EXPECT_EQ(Format("%1:s %0:s %%", {"a", "b"}), "b a %");
    EXPECT_THROW(Format("%s %s", {"a"}), EConvertError);
}

TEST(CurrencyType, ExactTenThousandths) {
    Currency c = Currency::FromDouble(10.125);
    // 10.125 * 10000 = 101250 exactly. In cents that is 1012.5, a tie, which the two roundings
    // settle differently.
    EXPECT_EQ(c.Raw(), 101250);
    EXPECT_EQ(c.CentsHalfEven(), 1012);
    EXPECT_EQ(c.CentsHalfAway(), 1013);
    EXPECT_EQ(Currency::FromDouble(0.135).CentsHalfEven(), 14);
    EXPECT_EQ(Currency::FromString("1234,56").Raw(), 12345600);
    // A point is accepted as decimal separator as well as the comma.
    EXPECT_EQ(Currency::FromString("-0.5").Raw(), -5000);
    EXPECT_THROW(Currency::FromString("1,2,3"), EConvertError);
    EXPECT_EQ((Currency(3) * Currency::FromDouble(0.3333)).Raw(), 9999);
    // Four places are all that is kept: 1 / 3 is 0.3333.
    EXPECT_EQ((Currency(1) / Currency(3)).Raw(), 3333);
    EXPECT_EQ(Currency::FromDouble(1234.5).ToString(), "1234,5");
    // Close to the largest int64_t: the raw value is 9223372036854770000, and the LL makes the
    // product 64 bits wide.
    EXPECT_EQ(FormatCurr("#,##0.00", Currency::FromRaw(922337203685477LL * 10000)), "922.337.203.685.477,00");
    EXPECT_LT(Currency(1), Currency(2));
}
