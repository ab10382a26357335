/*
 * Turns calendar dates and times into TDateTime doubles and back, formats and parses them, and
 * supplies the current time. Encoding goes through a day count from 1970 shifted by kEpochOffset;
 * decoding goes through Split, which rounds to whole milliseconds before separating day and time,
 * so the date and time halves of one value agree. Formatting and parsing both read FormatSettings,
 * and parsing fills in a missing year or century from the workstation clock. The two clocks are
 * shared by the whole process, and a value set on either stays until it is reset or replaced.
 */
#include "platform/base/DateTime.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/base/FormatSettings.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

// Days from civil (proleptic Gregorian), after Howard Hinnant's algorithm; epoch 1970-01-01.
static long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the very end.
    y -= m <= 2;
    // Integer division truncates toward zero; the -399 makes it round down for negative years,
    // which keeps yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The 153/5 term gives the days before a month counted from March: April is month 1, (153 + 2)
    // / 5 = 31, the length of March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 days separate 1 March of year 0 from 1 January 1970.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

static void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year even on the
    // last day of a leap year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous March-based year, so the civil year is
    // one higher.
    y = static_cast<int>(yy + (m <= 2));
}

// The value is -25569, so subtracting it moves a Unix day to TDateTime's scale: 1970-01-01 becomes
// day 25569.
static const long long kEpochOffset = DaysFromCivil(1899, 12, 30);   // 1899-12-30 in Unix days

long long DayNumber(long long year, unsigned month, unsigned day) { return DaysFromCivil(year, month, day) - kEpochOffset; }

void CivilDate(long long dayNumber, long long& year, unsigned& month, unsigned& day) {
    int y, m, d;
    CivilFromDays(dayNumber + kEpochOffset, y, m, d);
    year = y;
    month = static_cast<unsigned>(m);
    day = static_cast<unsigned>(d);
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInAMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month out of range has 0 days, so no day of it can pass a caller's check.
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

bool TryEncodeDate(int y, int m, int d, TDateTime& out) {
    // The upper limit depends on month and year, so 29/02 passes only in leap years. On failure
    // out is left as it was.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInAMonth(y, m)) return false;
    out = static_cast<double>(DaysFromCivil(y, m, d) - kEpochOffset);
    return true;
}

TDateTime EncodeDate(int y, int m, int d) {
    TDateTime r;
    if (!TryEncodeDate(y, m, d, r)) throw EConvertError("Invalid argument to date encode");
    return r;
}

bool TryEncodeTime(int h, int n, int s, int ms, TDateTime& out) {
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999) return false;
    out = (((h * 60.0 + n) * 60.0 + s) * 1000.0 + ms) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int h, int n, int s, int ms) {
    TDateTime r;
    if (!TryEncodeTime(h, n, s, ms, r)) throw EConvertError("Invalid argument to time encode");
    return r;
}

TDateTime EncodeDateTime(int y, int m, int d, int h, int n, int s, int ms) {
    return EncodeDate(y, m, d) + EncodeTime(h, n, s, ms);
}

// Splits into whole days and milliseconds of the day, rounding to the millisecond.
static void Split(TDateTime dt, long long& days, long long& msOfDay) {
    // Rounding comes before the split so that a time a hair below midnight carries into the next
    // day instead of decoding as 24 hours or 1000 milliseconds.
    long long total = DateTimeToMSecs(dt);
    long long perDay = static_cast<long long>(MSecsPerDay);
    if (dt >= 0) { days = total / perDay; msOfDay = total % perDay; }
    else {
        // Negative values: the date part is truncated toward zero, the time is the absolute fraction.
        long long a = -total;
        // For example -1.25 is -108000000 ms, which splits into day -1 and 21600000 ms: 29/12/1899
        // at 06:00.
        days = -(a / perDay);
        msOfDay = a % perDay;
    }
}

long long DateTimeToMSecs(TDateTime dt) { return std::llround(dt * MSecsPerDay); }

void DecodeDate(TDateTime dt, int& y, int& m, int& d) {
    long long days, ms;
    Split(dt, days, ms);
    CivilFromDays(days + kEpochOffset, y, m, d);
}

void DecodeTime(TDateTime dt, int& h, int& n, int& s, int& ms) {
    long long days, t;
    Split(dt, days, t);
    h = static_cast<int>(t / 3600000);
    n = static_cast<int>(t / 60000 % 60);
    s = static_cast<int>(t / 1000 % 60);
    ms = static_cast<int>(t % 1000);
}

void DecodeDateTime(TDateTime dt, int& y, int& m, int& d, int& h, int& n, int& s, int& ms) {
    DecodeDate(dt, y, m, d);
    DecodeTime(dt, h, n, s, ms);
}

int DayOfWeek(TDateTime dt) {
    long long days, ms;
    Split(dt, days, ms);
    // 30/12/1899 was a Saturday (7).
    long long r = ((days % 7) + 7 + 6) % 7;
    // Day 0 gives 13 % 7 = 6, so 7; day 1 gives 0, so 1 for Sunday. The added 7 keeps the
    // remainder from going negative for days before the epoch.
    return static_cast<int>(r) + 1;
}

TDateTime IncMonth(TDateTime dt, int months) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    // Counting in months from year 0 carries across years both ways. 31/01/2025 plus one month is
    // 24300 + 0 + 1 = 24301, which is year 2025, remainder 1, so February, and the day drops to
    // 28. A result outside years 1 to 9999 raises EConvertError in EncodeDate.
    long long total = static_cast<long long>(y) * 12 + (m - 1) + months;
    int ny = static_cast<int>(total / 12), nm = static_cast<int>(total % 12) + 1;
    if (d > DaysInAMonth(ny, nm)) d = DaysInAMonth(ny, nm);
    return EncodeDate(ny, nm, d) + TimeOf(dt);
}

TDateTime DateOf(TDateTime dt) {
    long long days, ms;
    Split(dt, days, ms);
    return static_cast<double>(days);
}

TDateTime TimeOf(TDateTime dt) {
    long long days, ms;
    Split(dt, days, ms);
    // The result is zero or positive even for dates before the epoch, because Split returns the
    // time as an absolute amount.
    return ms / MSecsPerDay;
}

int YearOf(TDateTime dt) { int y, m, d; DecodeDate(dt, y, m, d); return y; }
int MonthOf(TDateTime dt) { int y, m, d; DecodeDate(dt, y, m, d); return m; }
int DayOf(TDateTime dt) { int y, m, d; DecodeDate(dt, y, m, d); return d; }

TDateTime EndOfTheMonth(TDateTime dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return EncodeDate(y, m, DaysInAMonth(y, m)) + EncodeTime(23, 59, 59, 999);
}

int DaysBetween(TDateTime a, TDateTime b) {
    // Counts full 24-hour periods, not midnights crossed: 23:00 to 01:00 the next day is 0 days.
    return static_cast<int>(std::llabs(DateTimeToMSecs(a) - DateTimeToMSecs(b)) / static_cast<long long>(MSecsPerDay));
}

// ---------------------------------------------------------------- formatting

static std::string Pad2(int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

// Walks the format one token at a time: a run of the same letter, in either case, is one token and
// its length picks the form. The tokens c, t and long runs of d call this function again with a
// format from the settings, so ShortDateFormat must not itself contain c or ddddd, or the calls
// would not end.
std::string FormatDateTime(std::string_view fmt, TDateTime dt) {
    const TFormatSettings& fs = FormatSettings();
    int y, m, d, h, n, s, ms;
    DecodeDateTime(dt, y, m, d, h, n, s, ms);
    std::string out;
    // Tells minutes from months when the token is m. Separators, literals and am/pm leave it set,
    // which is how "hh:mm" still sees the hour; the date, minute and second tokens clear it.
    bool lastWasHour = false;
    size_t i = 0;
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    auto run = [&](char c) {
        size_t k = i;
        while (k < fmt.size() && lower(fmt[k]) == c) ++k;
        return static_cast<int>(k - i);
    };
    while (i < fmt.size()) {
        char c = fmt[i];
        char lc = lower(c);
        if (c == '"' || c == '\'') {
            size_t e = fmt.find(c, i + 1);
            // A quote that is never closed takes the rest of the format as literal text.
            if (e == std::string_view::npos) e = fmt.size();
            out.append(fmt.substr(i + 1, e - i - 1));
            i = e + 1;
            continue;
        }
        // The whole marker has to match here; a lone a is no token and ends up copied by the
        // default case.
        if (lc == 'a' && (StartsText("am/pm", fmt.substr(i)) || StartsText("a/p", fmt.substr(i)))) {
            bool full = StartsText("am/pm", fmt.substr(i));
            out += full ? (h < 12 ? "am" : "pm") : (h < 12 ? "a" : "p");
            i += full ? 5 : 3;
            continue;
        }
        int r = run(lc);
        switch (lc) {
            case 'd':
                if (r == 1) out += std::to_string(d);
                else if (r == 2) out += Pad2(d);
                else if (r == 3) out += fs.ShortDayNames[DayOfWeek(dt) - 1];
                else if (r == 4) out += fs.LongDayNames[DayOfWeek(dt) - 1];
                else if (r == 5) out += FormatDateTime(fs.ShortDateFormat, dt);
                else out += FormatDateTime(fs.LongDateFormat, dt);
                lastWasHour = false;
                break;
            case 'm':
                // Only m and mm can mean minutes; mmm and longer are month names even right after
                // an hour.
                if (lastWasHour && r <= 2) out += r == 1 ? std::to_string(n) : Pad2(n);
                else if (r == 1) out += std::to_string(m);
                else if (r == 2) out += Pad2(m);
                else if (r == 3) out += fs.ShortMonthNames[m - 1];
                else out += fs.LongMonthNames[m - 1];
                lastWasHour = false;
                break;
            case 'y':
                if (r <= 2) out += Pad2(y % 100);
                else { std::string ys = std::to_string(y); ys.insert(0, ys.size() < 4 ? 4 - ys.size() : 0, '0'); out += ys; }
                lastWasHour = false;
                break;
            case 'h': out += r == 1 ? std::to_string(h) : Pad2(h); lastWasHour = true; break;
            case 'n': out += r == 1 ? std::to_string(n) : Pad2(n); lastWasHour = false; break;
            case 's': out += r == 1 ? std::to_string(s) : Pad2(s); lastWasHour = false; break;
            // Three or more z pad to three digits, so 7 ms prints as 007, while a shorter run
            // prints 7.
            case 'z': {
                if (r >= 3) { std::string z = std::to_string(ms); z.insert(0, 3 - z.size(), '0'); out += z; }
                else out += std::to_string(ms);
                break;
            }
            case 'c':
                out += FormatDateTime(fs.ShortDateFormat, dt);
                // A value at exact midnight prints as a date alone, which DateTimeToStr inherits
                // through the c token.
                if (TimeOf(dt) != 0) out += " " + FormatDateTime(fs.LongTimeFormat, dt);
                break;
            case 't': out += FormatDateTime(r >= 2 ? fs.LongTimeFormat : fs.ShortTimeFormat, dt); break;
            // Resetting r to 1 makes a repeated separator print once per character, since run has
            // counted them all together.
            case '/': out.push_back(fs.DateSeparator); r = 1; break;
            case ':': out.push_back(fs.TimeSeparator); r = 1; break;
            default: out.push_back(c); r = 1; break;
        }
        // Letters other than the tokens above are copied one by one.
        if (r == 0) r = 1;
        i += r;
    }
    return out;
}

std::string DateToStr(TDateTime dt) { return FormatDateTime(FormatSettings().ShortDateFormat, dt); }
std::string TimeToStr(TDateTime dt) { return FormatDateTime(FormatSettings().LongTimeFormat, dt); }
std::string DateTimeToStr(TDateTime dt) { return FormatDateTime("c", dt); }

// ---------------------------------------------------------------- parsing

// Reads the date's numbers in the order the short date format gives (d, m, y).
static bool ParseDatePart(std::string_view s, size_t& pos, TDateTime& out) {
    const TFormatSettings& fs = FormatSettings();
    std::string order;
    // The first appearance of each letter sets the order, so "dd/mm/yyyy" gives "dmy". A format
    // lacking one of the three falls back to that same order.
    for (char c : fs.ShortDateFormat) {
        char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((lc == 'd' || lc == 'm' || lc == 'y') && order.find(lc) == std::string::npos) order.push_back(lc);
    }
    if (order.size() != 3) order = "dmy";
    int vals[3] = {0, 0, 0};
    int digitsRead[3] = {0, 0, 0};
    int count = 0;
    while (count < 3) {
        size_t b = pos;
        int v = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - b < 4) v = v * 10 + (s[pos++] - '0');
        if (pos == b) break;
        // The number of digits typed is kept because 0025 and 25 have the same value, yet only the
        // shorter one gets a century added.
        digitsRead[count] = static_cast<int>(pos - b);
        vals[count++] = v;
        if (count < 3) {
            // Without a separator the reading stops, so "31012025" yields just the number 3101 and
            // is refused below for having fewer than two parts.
            if (pos < s.size() && s[pos] == fs.DateSeparator) ++pos;
            else break;
        }
    }
    if (count < 2) return false;
    int d = 0, m = 0, y = 0;
    int yearDigits = 4;
    if (count == 2) {
        // Day and month of the current year.
        int k = 0;
        for (char c : order) {
            if (c == 'y') continue;
            (c == 'd' ? d : m) = vals[k++];
        }
        // The year comes from the workstation clock, so a clock fixed by SetWorkstationClock
        // decides it.
        y = YearOf(Date());
    } else {
        for (int k = 0; k < 3; ++k) {
            if (order[k] == 'd') d = vals[k];
            else if (order[k] == 'm') m = vals[k];
            else { y = vals[k]; yearDigits = digitsRead[k]; }
        }
        if (yearDigits <= 2) {
            int cur = YearOf(Date());
            // The window is the first year a two-digit year may mean. In 2025 with a setting of 50
            // it is 1975: 80 becomes 1980, while 30 becomes 1930, falls below the window and moves
            // to 2030. A setting of 0 keeps the current century.
            int window = cur - fs.TwoDigitYearCenturyWindow;
            y += (window / 100) * 100;
            if (fs.TwoDigitYearCenturyWindow > 0 && y < window) y += 100;
        }
    }
    return TryEncodeDate(y, m, d, out);
}

// Needs at least hours and minutes, each of one or two digits; seconds default to 0. A fraction is
// read only after seconds. pos is left behind the last character used, and the caller decides
// whether more text may follow.
static bool ParseTimePart(std::string_view s, size_t& pos, TDateTime& out) {
    int parts[3] = {0, 0, 0};
    int count = 0;
    while (count < 3) {
        size_t b = pos;
        int v = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - b < 2) v = v * 10 + (s[pos++] - '0');
        if (pos == b) break;
        parts[count++] = v;
        if (count < 3 && pos < s.size() && s[pos] == FormatSettings().TimeSeparator) ++pos;
        else break;
    }
    int ms = 0;
    if (count == 3 && pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
        ++pos;
        size_t b = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - b < 3) ms = ms * 10 + (s[pos++] - '0');
        // Scales a short fraction to milliseconds: ".5" reads 5 and is multiplied by 10 twice,
        // giving 500.
        for (size_t k = pos - b; k < 3; ++k) ms *= 10;
    }
    if (count < 2) return false;
    return TryEncodeTime(parts[0], parts[1], parts[2], ms, out);
}

bool TryStrToDate(std::string_view sv, TDateTime& out) {
    std::string s = Trim(sv);
    size_t pos = 0;
    if (!ParseDatePart(s, pos, out)) return false;
    // Text left over after the date makes the call fail, although out already holds the parsed
    // date by then; callers may use out only when the result is true.
    return pos == s.size();
}

TDateTime StrToDate(std::string_view s) {
    TDateTime r;
    if (!TryStrToDate(s, r)) throw EConvertError("'" + std::string(s) + "' não é uma data válida");
    return r;
}

TDateTime StrToDateDef(std::string_view s, TDateTime def) {
    TDateTime r;
    return TryStrToDate(s, r) ? r : def;
}

bool TryStrToDateTime(std::string_view sv, TDateTime& out) {
    std::string s = Trim(sv);
    size_t pos = 0;
    TDateTime d = 0, t = 0;
    if (!ParseDatePart(s, pos, d)) {
        // The failed date attempt may have moved pos, so the time is read from the start again. A
        // time alone gives a value on day 0.
        pos = 0;
        if (!ParseTimePart(s, pos, t) || pos != s.size()) return false;
        out = t;
        return true;
    }
    while (pos < s.size() && s[pos] == ' ') ++pos;
    // A date with nothing after it is accepted and means midnight; anything that does follow must
    // be a complete time, with only spaces behind it.
    if (pos < s.size()) {
        if (!ParseTimePart(s, pos, t)) return false;
        while (pos < s.size() && s[pos] == ' ') ++pos;
        if (pos != s.size()) return false;
    }
    out = d + t;
    return true;
}

TDateTime StrToDateTime(std::string_view s) {
    TDateTime r;
    if (!TryStrToDateTime(s, r)) throw EConvertError("'" + std::string(s) + "' não é uma data e hora válida");
    return r;
}

TDateTime StrToTime(std::string_view sv) {
    std::string s = Trim(sv);
    size_t pos = 0;
    TDateTime t;
    if (!ParseTimePart(s, pos, t) || pos != s.size()) throw EConvertError("'" + std::string(sv) + "' não é uma hora válida");
    return t;
}

// ---------------------------------------------------------------- clocks

namespace {
// While fixed is false, value is ignored and the clock follows RealNow. Both fields are atomic, so
// one thread can set a clock while another reads it.
struct Clock {
    std::atomic<bool> fixed{false};
    std::atomic<double> value{0};
};
Clock g_workstation, g_server;
}  // namespace

TDateTime RealNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm lt{};
    // The reentrant form fills the local lt, so concurrent callers don't share a result buffer.
    localtime_r(&t, &lt);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // tm counts years from 1900 and months from 0, hence the two corrections.
    return EncodeDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday) + EncodeTime(lt.tm_hour, lt.tm_min, lt.tm_sec, ms);
}

TDateTime Now() { return g_workstation.fixed ? g_workstation.value.load() : RealNow(); }
// Date and Time each take their own reading of the clock. Code that needs a matching pair should
// call Now once and split it, or a running clock may pass midnight between the two calls.
TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }
// The value is stored before the flag: in the other order a concurrent Now could see the flag and
// return the previous value, which starts as 0.
void SetWorkstationClock(TDateTime fixed) { g_workstation.value = fixed; g_workstation.fixed = true; }
void ResetWorkstationClock() { g_workstation.fixed = false; }
TDateTime ServerNow() { return g_server.fixed ? g_server.value.load() : RealNow(); }
void SetServerClock(TDateTime fixed) { g_server.value = fixed; g_server.fixed = true; }
void ResetServerClock() { g_server.fixed = false; }
bool ServerClockFixed() { return g_server.fixed; }

}  // namespace vorna
