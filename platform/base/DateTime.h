// TDateTime: days since 30/12/1899 as a double, the time of day as the fraction, 0 meaning not set.
// Two clocks: the database server's (SYSDATE) and the workstation's (Now/Date); each can be fixed
// by tests and otherwise follows the real local time.
#pragma once
#include <string>
#include <string_view>

namespace vorna {

using TDateTime = double;

constexpr double MSecsPerDay = 86400000.0;

// A civil date's day counted from TDateTime's day 0 (30/12/1899), any year of the proleptic
// Gregorian calendar, and back.
long long DayNumber(long long year, unsigned month, unsigned day);
void CivilDate(long long dayNumber, long long& year, unsigned& month, unsigned& day);
TDateTime EncodeDate(int year, int month, int day);   // EConvertError when invalid
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
TDateTime EncodeTime(int hour, int min, int sec, int msec = 0);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec = 0);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);

int DayOfWeek(TDateTime dt);   // 1 = Sunday ... 7 = Saturday
bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
TDateTime IncMonth(TDateTime dt, int months = 1);   // day clamped to the month's last
inline TDateTime IncDay(TDateTime dt, int days = 1) { return dt + days; }
TDateTime DateOf(TDateTime dt);   // without the time
TDateTime TimeOf(TDateTime dt);
int YearOf(TDateTime dt);
int MonthOf(TDateTime dt);
int DayOf(TDateTime dt);
TDateTime EndOfTheMonth(TDateTime dt);   // last day of the month, 23:59:59.999
int DaysBetween(TDateTime a, TDateTime b);   // whole days, absolute
// Milliseconds since 30/12/1899, rounded: the exact scale for comparing two times.
long long DateTimeToMSecs(TDateTime dt);

// Tokens: d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm a/p c t tt / :
// "quoted" and 'quoted' literals. m after h or hh means minutes.
std::string FormatDateTime(std::string_view format, TDateTime dt);
std::string DateToStr(TDateTime dt);
std::string TimeToStr(TDateTime dt);
std::string DateTimeToStr(TDateTime dt);   // date, and the time when it has one

// Parsing with the settings' short date format; EConvertError on a bad date (31/02/2025).
TDateTime StrToDate(std::string_view s);
bool TryStrToDate(std::string_view s, TDateTime& out);
TDateTime StrToDateDef(std::string_view s, TDateTime def);
TDateTime StrToDateTime(std::string_view s);
bool TryStrToDateTime(std::string_view s, TDateTime& out);
TDateTime StrToTime(std::string_view s);

// The workstation's clock.
TDateTime Now();
TDateTime Date();
TDateTime Time();
void SetWorkstationClock(TDateTime fixed);
void ResetWorkstationClock();
// The database server's clock (SYSDATE).
TDateTime ServerNow();
void SetServerClock(TDateTime fixed);
void ResetServerClock();
bool ServerClockFixed();   // set by SetServerClock, until ResetServerClock
// Real local time, whatever the clocks are set to.
TDateTime RealNow();

}  // namespace vorna
