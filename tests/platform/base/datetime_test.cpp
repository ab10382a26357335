/*
 * Checks date arithmetic, formatting and parsing, the two clocks that can be set, and the
 * conversions of Variant. A date-time is a count of days whose fraction is the time of day. The
 * expected texts rely on the default format settings, which are shared state, so the test that
 * changes them has to reset them, and the clock test likewise gives both clocks back.
 */
#include <gtest/gtest.h>

#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"

using namespace vorna;

TEST(DateTime, EncodeDecodeAndEpoch) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    // Day 0 is 30 December 1899, so 31 December is 1 and 1 January 1900 is 2.
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(1997, 10, 7), 35710);
    EXPECT_EQ(EncodeDate(2025, 2, 22), 45710);
    int y, m, d;
    DecodeDate(45710.75, y, m, d);
    // Packing the parts compares all three at once: 2025 * 10000 + 2 * 100 + 22 = 20250222. The
    // .75 is 18:00 and must not move the date.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20250222);
    int h, n, s, ms;
    DecodeTime(EncodeTime(14, 5, 9, 250), h, n, s, ms);
    EXPECT_EQ(h * 10000 + n * 100 + s, 140509);
    EXPECT_EQ(ms, 250);
    EXPECT_THROW(EncodeDate(2025, 2, 29), EConvertError);
    EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
}

TEST(DateTime, DayOfWeekSundayIsOne) {
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 4)), 2);   // a Monday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 3)), 1);
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 9)), 7);
    // Day 0 was a Saturday, the last day of a week that runs from 1 to 7.
    EXPECT_EQ(DayOfWeek(0), 7);
}

TEST(DateTime, IncMonthClampsTheDay) {
    EXPECT_EQ(IncMonth(EncodeDate(2025, 1, 31), 1), EncodeDate(2025, 2, 28));
    // Month 12 + 2 runs past the year's end and becomes February of the next year.
    EXPECT_EQ(IncMonth(EncodeDate(2024, 12, 15), 2), EncodeDate(2025, 2, 15));
    EXPECT_EQ(IncMonth(EncodeDate(2025, 3, 31), -1), EncodeDate(2025, 2, 28));
}

TEST(DateTime, FormatDateTimeTokens) {
    TDateTime dt = EncodeDateTime(2025, 3, 10, 14, 5, 9);
    // The token mm depends on its place: the month in "dd/mm/yyyy", the minutes after hh in
    // "hh:mm". Quoted text is copied as it stands.
    struct C { const char* fmt; const char* expected; } cases[] = {
        {"dd/mm/yyyy", "10/03/2025"}, {"ddmmyyyy", "10032025"}, {"yymmdd", "250310"},
        {"hhnnss", "140509"}, {"hh:nn:ss", "14:05:09"}, {"hh:mm", "14:05"}, {"mmmm", "Março"},
        {"yyyymmdd", "20250310"}, {"d/m/yy", "10/3/25"}, {"'dia' dd", "dia 10"}, {"c", "10/03/2025 14:05:09"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.fmt, dt), c.expected) << c.fmt;
    EXPECT_EQ(DateToStr(dt), "10/03/2025");
    // A value at midnight is written without its time part.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2025, 3, 10)), "10/03/2025");
}

TEST(DateTime, StrToDateFollowsTheShortFormat) {
    EXPECT_EQ(StrToDate("10/03/2025"), EncodeDate(2025, 3, 10));
    EXPECT_EQ(StrToDate(" 1/3/2025 "), EncodeDate(2025, 3, 1));
    // A day the month does not have is refused, not carried into March.
    EXPECT_THROW(StrToDate("31/02/2025"), EConvertError);
    EXPECT_THROW(StrToDate("10/03/2025x"), EConvertError);
    EXPECT_THROW(StrToDate("abc"), EConvertError);
    EXPECT_EQ(StrToDateTime("10/03/2025 14:05:09"), EncodeDateTime(2025, 3, 10, 14, 5, 9));
    EXPECT_EQ(StrToDateTime("10/03/2025 14:05"), EncodeDateTime(2025, 3, 10, 14, 5, 0));
    FormatSettings().ShortDateFormat = "yyyy-mm-dd";
    FormatSettings().DateSeparator = '-';
    EXPECT_EQ(StrToDate("2025-03-10"), EncodeDate(2025, 3, 10));
    // The settings outlive this test, and other tests expect day/month/year.
    ResetFormatSettings();
    try {
        StrToDate("31/02/2025");
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'31/02/2025' não é uma data válida");
    }
}

TEST(Clocks, ServerAndWorkstationAreSeparate) {
    // The clocks are set to different hours, so reading the wrong one shows at once.
    SetServerClock(EncodeDateTime(2025, 3, 10, 10, 0, 0));
    SetWorkstationClock(EncodeDateTime(2025, 3, 10, 12, 59, 0));
    EXPECT_EQ(FormatDateTime("hh:nn", ServerNow()), "10:00");
    EXPECT_EQ(FormatDateTime("hh:nn", Now()), "12:59");
    EXPECT_EQ(Date(), EncodeDate(2025, 3, 10));
    ResetServerClock();
    ResetWorkstationClock();
    // With the setting removed Now() follows real time again, so only a lower bound can be
    // checked.
    EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
    // 0.125 of a day is 3 hours: 3 * 3600 * 1000 = 10800000.
    EXPECT_EQ(DateTimeToMSecs(0.125), 10800000);
}

TEST(VariantType, TagsConversionsAndComparisons) {
    EXPECT_EQ(Variant(3).Type(), VarType::Integer);
    EXPECT_EQ(Variant(3LL).Type(), VarType::Int64);
    EXPECT_EQ(Variant("x").Type(), VarType::String);
    EXPECT_EQ(Variant(true).Type(), VarType::Boolean);
    EXPECT_EQ(Variant::FromDate(EncodeDate(2025, 3, 10)).AsString(), "10/03/2025");
    EXPECT_TRUE(VarIsNull(Variant::Null()));
    EXPECT_TRUE(VarIsEmpty(Variant()));
    EXPECT_EQ(VarToStr(Variant::Null()), "");
    EXPECT_EQ(VarToStr(Variant(1.5)), "1,5");
    EXPECT_EQ(Variant("12").AsInteger(), 12);
    EXPECT_THROW(Variant("x1").AsInteger(), EConvertError);
    // Null has a text, the empty one, but no number: VarToStr accepts it and AsInteger raises.
    EXPECT_THROW(Variant::Null().AsInteger(), EConvertError);
    EXPECT_TRUE(Variant(2) == Variant(2.0));
    EXPECT_TRUE(Variant("2") == Variant(2));
    EXPECT_TRUE(Variant("a") < Variant("b"));
    EXPECT_TRUE(Variant::Null() < Variant(0));
    // Null differs from an empty string even though VarToStr gives "" for it.
    EXPECT_FALSE(Variant::Null() == Variant(""));
    // A Currency counts ten-thousandths: 1.25 * 10000 = 12500.
    EXPECT_EQ(Variant(Currency::FromDouble(1.25)).AsCurrency().Raw(), 12500);
}
