/*
 * Converts dates and numbers to text and back under a format model, and truncates or rounds both.
 * A date is a double whose whole part counts days and whose fraction is the time of day;
 * formatting and parsing walk the model from left to right, taking one element at a time from a
 * shared table. Numbers pass through DecimalText, a sign with separate integer and fraction digit
 * strings, so that rounding and layout work on decimal digits, and FromDec turns the result back
 * into an integer or a double. Nothing is kept between calls, but parsing a date asks ServerNow
 * for the defaults and the century. Bad input raises EDatabaseError with an ORA- text.
 */
#include "platform/db/oracle/OracleFormat.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna::oracle {

namespace {

// Being noreturn, it may stand as the last statement of a function that returns a value, as in
// DateUnit.
[[noreturn]] void Ora(const char* text) { throw EDatabaseError(text); }

const char* kMonths[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO",
                         "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* kMonthsShort[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Read by ParseOracleDate alone, as a last resort; formatted dates take their names from the
// Portuguese tables.
const char* kMonthsEnglish[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Sunday stands first because the tables are indexed with DayOfWeek(dt) - 1; a new order would
// shift each name.
const char* kDays[] = {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"};
const char* kDaysShort[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

// The date model's elements, longest first so that "MONTH" wins over "MON" and "MM".
const char* kElements[] = {"SSSSS", "MONTH", "HH24", "HH12", "YYYY", "RRRR", "A.M.", "P.M.", "YYY", "DDD", "DAY",
                           "MON", "YY", "RR", "MM", "DD", "DY", "HH", "MI", "SS", "AM", "PM", "FM", "WW", "Y",
                           "D", "J", "Q", "W"};

// Returns the element's upper-case spelling from the table whatever the case of the model, so
// callers compare with plain ==. An empty result means no element starts here. p must not exceed
// model.size(), since the unsigned subtraction would wrap.
std::string MatchElement(std::string_view model, size_t p) {
    for (const char* e : kElements) {
        size_t n = std::char_traits<char>::length(e);
        if (model.size() - p >= n && SameText(model.substr(p, n), e)) return e;
    }
    return {};
}

// Upper, capitalised or lower as the model's letters are written.
std::string CaseLike(std::string_view modelText, const std::string& upperName) {
    // The first two letters decide: "MONTH" gives "MARÇO", "Month" gives "Março" and "month" gives
    // "março".
    bool firstUpper = !modelText.empty() && std::isupper(static_cast<unsigned char>(modelText[0]));
    bool secondUpper = modelText.size() > 1 && std::isupper(static_cast<unsigned char>(modelText[1]));
    if (firstUpper && secondUpper) return upperName;
    std::string lower = AnsiLowerCase(upperName);
    if (!firstUpper) return lower;
    std::u32string u = Utf8Decode(lower);
    if (!u.empty()) u[0] = AnsiUpperChar(u[0]);
    return Utf8Encode(u);
}

// Fills with zeros on the left up to width and cuts nothing off a longer number; under FM the
// number stays bare, so day 5 is "05" or "5".
std::string Pad(long long v, int width, bool fm) {
    std::string s = std::to_string(v);
    if (!fm)
        while (static_cast<int>(s.size()) < width) s = "0" + s;
    return s;
}

// Callers pass 9 for months and 13 for days, the lengths of FEVEREIRO and SEGUNDA-FEIRA, so text
// after a name stays aligned unless FM is on.
std::string PadName(const std::string& name, int width, bool fm) {
    if (fm) return name;
    std::string s = name;
    for (int n = Length(s); n < width; ++n) s += ' ';
    return s;
}

int DayOfYear(double dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    // The floor drops the time of day, and the + 1 makes January 1st day 1 rather than 0.
    return static_cast<int>(std::floor(dt) - EncodeDate(y, 1, 1)) + 1;
}

}  // namespace

std::string FormatOracleDate(double dt, std::string_view model) {
    if (model.empty()) model = "DD/MM/YYYY";
    int y, mo, d, h, mi, s, ms;
    // Half a millisecond is added before decoding, so that a time the double holds a hair below a
    // full second does not show as the second before.
    DecodeDateTime(dt + 0.5 / MSecsPerDay, y, mo, d, h, mi, s, ms);
    std::string out;
    bool fm = false;
    size_t p = 0;
    while (p < model.size()) {
        if (model[p] == '"') {
            // Quoted text is copied without its quotes. A quote left open runs to the end of the
            // model; p then lands past the end, which the loop's < test accepts.
            size_t e = model.find('"', p + 1);
            if (e == std::string_view::npos) e = model.size();
            out += model.substr(p + 1, e - p - 1);
            p = e + 1;
            continue;
        }
        std::string e = MatchElement(model, p);
        if (e.empty()) {
            // A letter outside quotes must belong to an element, while punctuation, blanks and
            // digits go to the output unchanged.
            if (std::isalpha(static_cast<unsigned char>(model[p]))) Ora("ORA-01821: date format not recognized");
            out += model[p++];
            continue;
        }
        std::string_view written = model.substr(p, e.size());
        p += e.size();
        // FM is a switch, so a second one brings the padding back. In the branches below, hours 0
        // and 12 both show as 12 on the 12-hour clock, and weeks count in sevens from the 1st of
        // the year or month: day 8 of the year is (8 - 1) / 7 + 1 = week 2.
        if (e == "FM") fm = !fm;
        else if (e == "YYYY" || e == "RRRR") out += Pad(y, 4, fm);
        else if (e == "YYY") out += Pad(y % 1000, 3, fm);
        else if (e == "YY" || e == "RR") out += Pad(y % 100, 2, fm);
        else if (e == "Y") out += std::to_string(y % 10);
        else if (e == "MM") out += Pad(mo, 2, fm);
        else if (e == "MONTH") out += PadName(CaseLike(written, kMonths[mo - 1]), 9, fm);
        else if (e == "MON") out += CaseLike(written, kMonthsShort[mo - 1]);
        else if (e == "DD") out += Pad(d, 2, fm);
        else if (e == "DDD") out += Pad(DayOfYear(dt), 3, fm);
        else if (e == "D") out += std::to_string(DayOfWeek(dt));
        else if (e == "DAY") out += PadName(CaseLike(written, kDays[DayOfWeek(dt) - 1]), 13, fm);
        else if (e == "DY") out += CaseLike(written, kDaysShort[DayOfWeek(dt) - 1]);
        else if (e == "HH24") out += Pad(h, 2, fm);
        else if (e == "HH" || e == "HH12") out += Pad(h % 12 == 0 ? 12 : h % 12, 2, fm);
        else if (e == "MI") out += Pad(mi, 2, fm);
        else if (e == "SS") out += Pad(s, 2, fm);
        else if (e == "SSSSS") out += Pad(h * 3600 + mi * 60 + s, 5, fm);
        else if (e == "AM" || e == "PM") out += CaseLike(written, h < 12 ? "AM" : "PM");
        else if (e == "A.M." || e == "P.M.") out += CaseLike(written, h < 12 ? "A.M." : "P.M.");
        else if (e == "J") out += std::to_string(static_cast<long long>(std::floor(dt)) + 2415019);
        else if (e == "Q") out += std::to_string((mo - 1) / 3 + 1);
        else if (e == "WW") out += Pad((DayOfYear(dt) - 1) / 7 + 1, 2, fm);
        else if (e == "W") out += std::to_string((d - 1) / 7 + 1);
    }
    return out;
}

namespace {
// Without rr the year falls in the server's current century. With rr it falls in the nearer half:
// when the server's year is 2024, 49 becomes 2049 and 50 becomes 1950; when it is 2060, 10 becomes
// 2110 and 70 becomes 2070.
int TwoDigitYear(int yy, bool rr) {
    int cur = YearOf(ServerNow());
    int century = cur / 100 * 100;
    if (!rr) return century + yy;
    int last = cur % 100;
    if (last < 50) return yy < 50 ? century + yy : century - 100 + yy;
    return yy < 50 ? century + 100 + yy : century + yy;
}

// On a match, moves p past the name and returns its index from 0; otherwise returns -1 with p
// untouched, so the caller can try the next table at the same place. The advance counts the bytes
// of the upper-case name, which relies on upper-casing not changing the byte length of the matched
// letters.
int MatchName(std::string_view in, size_t& p, const char* const* names, int count, bool prefixOnly3) {
    std::string rest = AnsiUpperCase(in.substr(p));
    for (int i = 0; i < count; ++i) {
        std::string n = names[i];
        if (rest.compare(0, n.size(), n) == 0) {
            p += n.size();
            return i;
        }
    }
    return -1;
}
}  // namespace

double ParseOracleDate(std::string_view text, std::string_view model) {
    // The default model includes a time, yet a text with the date alone fits it as well, because
    // the loop stops when the text runs out.
    if (model.empty()) model = "DD/MM/YYYY HH24:MI:SS";
    TDateTime now = ServerNow();
    // Elements the text does not give stay at the server's current year and month, day 1 and
    // midnight.
    int y = YearOf(now), mo = MonthOf(now), d = 1, h = 0, mi = 0, s = 0;
    bool pm = false, ampm = false;
    size_t p = 0, q = 0;   // p: model, q: text
    auto skipBlanks = [&] { while (q < text.size() && text[q] == ' ') ++q; };
    // Reads an optional sign and at most maxDigits digits, and returns the value with the count of
    // digits read. The limit lets "YYYYMMDD" split "20240131" without separators, and with 7 as
    // the largest limit passed the value fits an int.
    auto number = [&](int maxDigits) {
        skipBlanks();
        bool neg = false;
        if (q < text.size() && (text[q] == '-' || text[q] == '+')) neg = text[q++] == '-';
        size_t from = q;
        while (q < text.size() && q - from < static_cast<size_t>(maxDigits) && std::isdigit(static_cast<unsigned char>(text[q]))) ++q;
        if (q == from) Ora("ORA-01858: a non-numeric character was found where a numeric was expected");
        int v = std::atoi(std::string(text.substr(from, q - from)).c_str());
        return std::pair<int, int>(neg ? -v : v, static_cast<int>(q - from));
    };
    while (p < model.size()) {
        skipBlanks();
        if (q >= text.size()) break;   // Oracle takes the elements given and defaults the rest
        if (model[p] == '"') {
            size_t e = model.find('"', p + 1);
            if (e == std::string_view::npos) e = model.size();
            // Skips as many bytes of the text as the literal has, without comparing them. q may
            // end up past the text, so tests on it use < and >= rather than equality.
            q += e - p - 1;
            p = e + 1;
            continue;
        }
        std::string e = MatchElement(model, p);
        if (e.empty()) {
            // Punctuation of the model matches any punctuation of the text.
            ++p;
            // The text may also lack the separator: with "DD/MM/YYYY", "31122024" reads as 31, 12
            // and 2024, since a digit is left for the next element.
            if (q < text.size() && !std::isalnum(static_cast<unsigned char>(text[q]))) ++q;
            continue;
        }
        p += e.size();
        if (e == "FM") continue;
        if (e == "YYYY" || e == "RRRR") {
            auto [v, n] = number(4);
            // The digit count decides, not the value: "24" under YYYY goes through the RR rule,
            // while "0024" stays year 24.
            y = n <= 2 ? TwoDigitYear(v, true) : v;
        } else if (e == "YY" || e == "RR") {
            auto [v, n] = number(2);
            y = TwoDigitYear(v, e == "RR");
        } else if (e == "MM") {
            mo = number(2).first;
        } else if (e == "MONTH" || e == "MON") {
            // Full names go first, then both abbreviation tables; "ABRIL" matches in the first and
            // "APRIL" in the last. Letters left after an abbreviation are dropped below, as the
            // "TEMBER" of "SEPTEMBER".
            int m = MatchName(text, q, kMonths, 12, false);
            if (m < 0) m = MatchName(text, q, kMonthsShort, 12, true);
            if (m < 0) m = MatchName(text, q, kMonthsEnglish, 12, true);
            if (m < 0) Ora("ORA-01843: not a valid month");
            mo = m + 1;
            while (q < text.size() && std::isalpha(static_cast<unsigned char>(text[q]))) ++q;
        } else if (e == "DD") {
            d = number(2).first;
        } else if (e == "DDD") {
            int doy = number(3).first;
            // Counts from January 1st of the year known at this point, so the model has to give
            // the year before DDD. Day 60 of 2024 becomes February 29th.
            double base = EncodeDate(y, 1, 1) + doy - 1;
            int yy;
            DecodeDate(base, yy, mo, d);
        } else if (e == "HH24") {
            h = number(2).first;
        } else if (e == "HH" || e == "HH12") {
            h = number(2).first;
            // Checked here because the AM/PM step takes the hour modulo 12, after which a 13 could
            // no longer be told from a 1.
            if (h < 1 || h > 12) Ora("ORA-01849: hour must be between 1 and 12");
        } else if (e == "MI") {
            mi = number(2).first;
        } else if (e == "SS") {
            s = number(2).first;
        } else if (e == "AM" || e == "PM" || e == "A.M." || e == "P.M.") {
            ampm = true;
            // The first letter alone decides, and anything but a P counts as morning. The hour is
            // left alone for now, since the marker may come before it in the model.
            pm = q < text.size() && (text[q] == 'P' || text[q] == 'p');
            while (q < text.size() && (std::isalpha(static_cast<unsigned char>(text[q])) || text[q] == '.')) ++q;
        } else if (e == "DY" || e == "DAY") {
            while (q < text.size() && text[q] != ' ' && !std::ispunct(static_cast<unsigned char>(text[q]))) ++q;
        } else if (e == "J") {
            auto [v, n] = number(7);
            // Reverses the J of FormatOracleDate, where day 0 of the double is Julian day 2415019:
            // 2451545 gives 36526, which is January 1st, 2000.
            double base = v - 2415019.0;
            DecodeDate(base, y, mo, d);
        } else {
            // Reached by elements that can be written but not read back: SSSSS, YYY, Y, D, Q, WW
            // and W.
            Ora("ORA-01821: date format not recognized");
        }
    }
    skipBlanks();
    if (q < text.size()) Ora("ORA-01830: date format picture ends before converting entire input string");
    // Runs once both hour and marker are known, and before the range checks: 12 AM becomes 0, 12
    // PM stays 12 and 3 PM becomes 15.
    if (ampm) h = h % 12 + (pm ? 12 : 0);
    // Month and year are checked before the day, because DaysInAMonth needs a valid pair of them.
    if (mo < 1 || mo > 12) Ora("ORA-01843: not a valid month");
    if (y < 1 || y > 9999) Ora("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    if (d < 1 || d > DaysInAMonth(y, mo)) Ora("ORA-01847: day of month must be between 1 and last day of month");
    if (h < 0 || h > 23) Ora("ORA-01850: hour must be between 0 and 23");
    if (mi < 0 || mi > 59) Ora("ORA-01851: minutes must be between 0 and 59");
    if (s < 0 || s > 59) Ora("ORA-01852: seconds must be between 0 and 59");
    return EncodeDateTime(y, mo, d, h, mi, s);
}

// --- NLS arguments ---
namespace {

[[noreturn]] void BadNls(std::string_view nls, const std::string& why) {
    throw EDatabaseError("ORA-12702: invalid NLS parameter string used in SQL function: '" + std::string(nls) + "'" +
                         (why.empty() ? "" : " (" + why + ")"));
}

// NAME = VALUE pairs; a value is a word, or quoted ('BRAZILIAN PORTUGUESE', with '' for a quote).
std::vector<std::pair<std::string, std::string>> NlsPairs(std::string_view nls) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t p = 0;
    auto blanks = [&] { while (p < nls.size() && std::isspace(static_cast<unsigned char>(nls[p]))) ++p; };
    while (true) {
        blanks();
        if (p >= nls.size()) break;
        size_t from = p;
        while (p < nls.size() && (std::isalnum(static_cast<unsigned char>(nls[p])) || nls[p] == '_')) ++p;
        std::string name = UpperCase(std::string(nls.substr(from, p - from)));
        blanks();
        // A name without "=", or a character that cannot start a name, refuses the whole string.
        if (name.empty() || p >= nls.size() || nls[p] != '=') BadNls(nls, "");
        ++p;
        blanks();
        std::string value;
        if (p < nls.size() && nls[p] == '\'') {
            // Leaves p just after the closing quote. A doubled quote adds one quote to the value,
            // and a text that ends before the closing one is refused.
            for (++p;; ++p) {
                if (p >= nls.size()) BadNls(nls, "");
                if (nls[p] == '\'') {
                    if (p + 1 < nls.size() && nls[p + 1] == '\'') {
                        value += '\'';
                        ++p;
                        continue;
                    }
                    ++p;
                    break;
                }
                value += nls[p];
            }
        } else {
            // An unquoted value runs to the next white space, so punctuation such as ",." can be
            // given without quotes.
            from = p;
            while (p < nls.size() && !std::isspace(static_cast<unsigned char>(nls[p]))) ++p;
            value = std::string(nls.substr(from, p - from));
        }
        if (value.empty()) BadNls(nls, "");
        out.emplace_back(std::move(name), std::move(value));
    }
    // A blank string has no pairs and is refused like a malformed one.
    if (out.empty()) BadNls(nls, "");
    return out;
}

}  // namespace

void CheckNlsParameters(std::string_view nls, bool forDate) {
    // Each pair has to be acceptable, and a date setting given for a number, or the reverse, is
    // refused like an unknown name.
    for (const auto& [name, value] : NlsPairs(nls)) {
        if (forDate && name == "NLS_DATE_LANGUAGE") {
            const std::string language = UpperCase(Trim(value));
            if (language != "PORTUGUESE" && language != "BRAZILIAN PORTUGUESE")
                BadNls(nls, "dates have Portuguese names only");
        } else if (!forDate && name == "NLS_NUMERIC_CHARACTERS") {
            // Compared exactly and in order, decimal sign first; unlike the language above, the
            // value is not trimmed.
            if (value != ",.") BadNls(nls, "numbers have the decimal ',' and the group '.' only");
        } else {
            BadNls(nls, "");
        }
    }
}

// --- numbers ---
namespace {
DecimalText ToDec(const DbValue& v) {
    DecimalText d;
    if (v.kind == DbValue::Int) {
        // The magnitude is taken in unsigned arithmetic, because negating the smallest 64-bit
        // integer as a signed value would overflow.
        unsigned long long u = v.i < 0 ? 0ULL - static_cast<unsigned long long>(v.i) : static_cast<unsigned long long>(v.i);
        d.negative = v.i < 0;
        d.intDigits = std::to_string(u);
        return d;
    }
    if (v.kind == DbValue::Text) {
        // The parsed result is an integer, a double or null, not text, so this recursion goes one
        // level deep.
        DbValue n = ParseOracleNumber(v.s);
        return ToDec(n);
    }
    return ToDecimalText(v.AsDouble());
}

DbValue FromDec(const DecimalText& d) {
    // Any 18-digit integer fits a long long. A longer one, or one with a fraction, becomes a
    // double and may lose digits; ParseOracleNumber handles the 19-digit integers that fit before
    // it calls here.
    if (d.fracDigits.empty() && d.intDigits.size() <= 18) {
        long long v = std::atoll(d.intDigits.c_str());
        return DbValue::FromInt(d.negative ? -v : v);
    }
    std::string t = (d.negative ? "-" : "") + d.intDigits + (d.fracDigits.empty() ? "" : "." + d.fracDigits);
    return DbValue::FromFloat(std::strtod(t.c_str(), nullptr));
}
}  // namespace

DbValue ParseOracleNumber(std::string_view text, std::string_view model) {
    std::string t = Trim(text);
    if (t.empty()) return {};
    char group = 0, dec = 0;
    std::string um = UpperCase(model);
    // The model only settles which characters group and which one marks the decimals; its digit
    // places are not checked against the text. Under "999G999D99", "1.234,50" loses its point and
    // reads as 1234.5.
    if (um.find('G') != std::string::npos || um.find('D') != std::string::npos) { group = '.'; dec = ','; }
    else if (!um.empty()) { group = ','; dec = '.'; }
    std::string clean;
    for (char c : t) {
        if (group && c == group) continue;
        if (c == '$' || c == ' ') continue;
        clean += c;
    }
    if (!dec) {
        // Without a model no grouping is accepted: "1,5" and "1.5" are the same number, "1.234" is
        // a little over one, and a text with both signs is refused.
        bool comma = clean.find(',') != std::string::npos, point = clean.find('.') != std::string::npos;
        if (comma && point) Ora("ORA-01722: invalid number");
        dec = comma ? ',' : '.';
    }
    DecimalText d;
    size_t i = 0;
    if (i < clean.size() && (clean[i] == '-' || clean[i] == '+')) d.negative = clean[i++] == '-';
    std::string ip, fp;
    while (i < clean.size() && std::isdigit(static_cast<unsigned char>(clean[i]))) ip += clean[i++];
    if (i < clean.size() && clean[i] == dec) {
        ++i;
        while (i < clean.size() && std::isdigit(static_cast<unsigned char>(clean[i]))) fp += clean[i++];
    }
    if (ip.empty() && fp.empty()) Ora("ORA-01722: invalid number");
    if (i < clean.size() && (clean[i] == 'e' || clean[i] == 'E')) {
        // Rebuilt with a point and with a digit on both sides of it, the form strtod reads:
        // "1,5E3" becomes "1.5E3". An exponent without digits leaves end at the E and is refused.
        std::string all = (d.negative ? "-" : "") + (ip.empty() ? "0" : ip) + "." + (fp.empty() ? "0" : fp) + std::string(clean.substr(i));
        char* end = nullptr;
        double v = std::strtod(all.c_str(), &end);
        if (*end) Ora("ORA-01722: invalid number");
        return DbValue::FromFloat(v);
    }
    if (i != clean.size()) Ora("ORA-01722: invalid number");
    // Leading zeros have to go, because the length tests here and in FromDec count significant
    // digits.
    size_t nz = ip.find_first_not_of('0');
    d.intDigits = nz == std::string::npos ? "0" : ip.substr(nz);
    while (!fp.empty() && fp.back() == '0') fp.pop_back();
    d.fracDigits = fp;
    if (d.intDigits == "0" && fp.empty()) d.negative = false;
    // Two digit strings of equal length compare as text the way they do as numbers. The negative
    // limit is one higher, as the 64-bit range is.
    if (fp.empty() && d.intDigits.size() == 19 && d.intDigits <= (d.negative ? "9223372036854775808" : "9223372036854775807")) {
        // 19 digits still fit an integer exactly.
        unsigned long long u = std::strtoull(d.intDigits.c_str(), nullptr, 10);
        return DbValue::FromInt(d.negative ? static_cast<long long>(0ULL - u) : static_cast<long long>(u));
    }
    return FromDec(d);
}

std::string OracleNumberText(const DbValue& v) {
    if (v.kind == DbValue::Int) return std::to_string(v.i);
    if (v.kind == DbValue::Text) return v.s;
    DecimalText d = ToDec(v);
    std::string s = d.negative ? "-" : "";
    // A zero before the decimal comma is left out, so 0.5 gives ",5" and -0.5 gives "-,5", but a
    // plain zero keeps its digit.
    if (d.intDigits != "0" || d.fracDigits.empty()) s += d.intDigits;
    if (!d.fracDigits.empty()) s += "," + d.fracDigits;
    return s;
}

std::string OracleText(const DbValue& v) {
    switch (v.kind) {
        case DbValue::Null: return {};
        case DbValue::Int: case DbValue::Float:
            return v.isDate ? FormatOracleDate(v.AsDouble(), "DD/MM/YYYY") : OracleNumberText(v);
        default: return v.s;
    }
}

std::string FormatOracleNumber(const DbValue& v, std::string_view modelIn) {
    std::string model(modelIn);
    bool fm = false;
    if (model.size() >= 2 && SameText(model.substr(0, 2), "FM")) { fm = true; model = model.substr(2); }
    size_t decPos = std::string::npos;
    for (size_t i = 0; i < model.size(); ++i)
        if (model[i] == 'D' || model[i] == 'd' || model[i] == '.') { decPos = i; break; }
    std::string intModel = model.substr(0, decPos);
    std::string fracModel = decPos == std::string::npos ? "" : model.substr(decPos + 1);
    int fracDigits = 0, intPositions = 0;
    for (char c : fracModel) fracDigits += (c == '9' || c == '0');
    for (char c : intModel) intPositions += (c == '9' || c == '0');
    // Rounding comes before the width test because it can add a digit: 99.5 under "99" becomes
    // 100, does not fit and gives "###", one more than the model's length to include the sign
    // place.
    DecimalText d = RoundDecimal(ToDec(v), fracDigits, RoundMode::HalfAwayFromZero);
    // A zero integer part counts as having no digits, so its places show blanks unless the model
    // has a 0 there.
    std::string digits = d.intDigits == "0" ? "" : d.intDigits;
    if (static_cast<int>(digits.size()) > intPositions) return std::string(model.size() + 1, '#');
    size_t firstZero = intModel.find('0');
    std::string rev;
    int di = static_cast<int>(digits.size()) - 1;
    // Fills the places from right to left into rev, which is reversed afterwards. From the model's
    // first 0 rightwards, empty places get zeros, so 5 under "0999" gives "0005"; elsewhere they
    // get blanks.
    for (int j = static_cast<int>(intModel.size()) - 1; j >= 0; --j) {
        char c = intModel[j];
        if (c == '9' || c == '0') {
            if (di >= 0) rev += digits[di--];
            else if (firstZero != std::string::npos && static_cast<size_t>(j) >= firstZero) rev += '0';
            else rev += ' ';
        } else if (c == 'G' || c == 'g' || c == ',') {
            // A group sign appears only if something will stand to its left: 1234 under "999G999"
            // gives "1.234" after two blanks, while 12 gets a blank in place of the point.
            bool more = di >= 0 || (firstZero != std::string::npos && firstZero < static_cast<size_t>(j));
            rev += more ? (c == ',' ? ',' : '.') : ' ';
        } else {
            rev += c;
        }
    }
    std::string ip(rev.rbegin(), rev.rend());
    // A zero under a model such as "999" would otherwise come out entirely blank.
    if (digits.empty() && fracDigits == 0 && !ip.empty() && ip.back() == ' ') ip.back() = '0';
    std::string fp = d.fracDigits;
    while (static_cast<int>(fp.size()) < fracDigits) fp += '0';
    if (fm) {
        // FM drops trailing zeros that stand on "9" places of the fraction.
        int k = static_cast<int>(fracModel.size()) - 1;
        // Goes back through the model's fraction together with the digits and stops at a 0 place
        // or a digit other than zero. Under "FM9D09", 1 starts with "00", drops one zero and ends
        // as "1,0".
        while (!fp.empty() && k >= 0) {
            char c = fracModel[k];
            if (c != '9' && c != '0') { --k; continue; }
            if (c == '0' || fp.back() != '0') break;
            fp.pop_back();
            --k;
        }
    }
    std::string frac;
    if (decPos != std::string::npos) {
        char dc = model[decPos] == '.' ? '.' : ',';
        // The separator stays even when FM has removed the whole fraction: 12 under "FM999D99"
        // gives "12,".
        if (!fp.empty() || !fm) frac = std::string(1, dc) + fp;
        else if (fm) frac = std::string(1, dc);
    }
    bool zero = digits.empty() && fp.find_first_not_of('0') == std::string::npos;
    // A negative number that rounds to zero loses its minus: -0.001 under "990D00" shows as plain
    // zero.
    bool neg = d.negative && !zero;
    size_t lead = ip.find_first_not_of(' ');
    std::string blanks = lead == std::string::npos ? ip : ip.substr(0, lead);
    std::string body = lead == std::string::npos ? "" : ip.substr(lead);
    // The sign goes right before the first visible character, so -5 under "999" is "  -5". A
    // positive number gets a blank there, which keeps both at the same width; FM drops that blank
    // and the leading ones.
    std::string out = fm ? std::string(neg ? "-" : "") + body + frac : blanks + (neg ? "-" : " ") + body + frac;
    return out;
}

bool WholeAtOnce(double d, int digits, bool truncate, int64_t& whole) {
    const double a = std::fabs(d);
    // Below 1e15 a whole double converts to int64_t exactly, whatever the number of decimals asked
    // for. On a false return whole is not set.
    if (a < 1e15 && a == std::floor(a)) {
        whole = static_cast<int64_t>(d);
        return true;
    }
    if (truncate && digits == 0 && a < 1e9 && a - std::floor(a) <= 0.999) {
        whole = static_cast<int64_t>(std::trunc(d));
        return true;
    }
    return false;
}

DbValue RoundNumber(const DbValue& v, int digits, bool truncate) {
    if (v.IsNull()) return v;
    DbValue n = v.kind == DbValue::Text ? ParseOracleNumber(v.s) : v;
    // The result is a plain number, so OracleText must not show it as a date.
    n.isDate = false;
    if (digits >= 0) {
        if (n.kind == DbValue::Int) return n;
        int64_t whole;
        // The cheap cases come first; the rest is rounded on its decimal digits rather than by
        // scaling the double.
        if (n.kind == DbValue::Float && WholeAtOnce(n.d, digits, truncate, whole)) return DbValue::FromInt(whole);
        if (n.kind == DbValue::Float && IsRoundedAt(n.d, digits)) return DbValue::FromFloat(n.d);
        return FromDec(RoundDecimal(ToDec(n), digits, truncate ? RoundMode::Truncate : RoundMode::HalfAwayFromZero));
    }
    double p = std::pow(10.0, -digits);
    if (n.kind == DbValue::Int) {
        long long q = static_cast<long long>(p);
        long long r = n.i / q * q;
        long long rem = n.i - r;
        // The division above cuts toward zero, so a half or more moves r away from zero: for 1250
        // and -2 digits, q is 100, r is 1200 and rem is 50, which gives 1300; -1250 gives -1300.
        if (!truncate && std::llabs(rem) * 2 >= q) r += n.i < 0 ? -q : q;
        return DbValue::FromInt(r);
    }
    double x = n.d / p;
    x = truncate ? std::trunc(x) : std::round(x);
    return DbValue::FromFloat(x * p);
}

// Reduces the spellings of a unit to one of DD, MM, YYYY, Q, HH, MI or D, so that TruncDate and
// RoundDate test one name for each. An empty model means the day.
static std::string DateUnit(std::string_view model) {
    std::string m = UpperCase(Trim(model));
    if (m.empty() || m == "DD" || m == "DDD" || m == "J") return "DD";
    if (m == "MM" || m == "MON" || m == "MONTH" || m == "RM") return "MM";
    if (m == "YYYY" || m == "YYY" || m == "YY" || m == "Y" || m == "YEAR" || m == "RRRR" || m == "RR" || m == "SYYYY") return "YYYY";
    if (m == "Q") return "Q";
    if (m == "HH" || m == "HH12" || m == "HH24") return "HH";
    if (m == "MI") return "MI";
    if (m == "D" || m == "DY" || m == "DAY") return "D";
    Ora("ORA-01899: bad precision specifier");
}

double TruncDate(double dt, std::string_view model) {
    std::string u = DateUnit(model);
    int y, m, d;
    DecodeDate(dt, y, m, d);
    if (u == "DD") return std::floor(dt);
    if (u == "MM") return EncodeDate(y, m, 1);
    if (u == "YYYY") return EncodeDate(y, 1, 1);
    // Integer division finds the quarter's first month: August gives (8 - 1) / 3 * 3 + 1 = 7,
    // July.
    if (u == "Q") return EncodeDate(y, (m - 1) / 3 * 3 + 1, 1);
    // DayOfWeek gives 1 for Sunday, so the week starts on Sunday.
    if (u == "D") return std::floor(dt) - (DayOfWeek(dt) - 1);
    double unit = u == "HH" ? 24.0 : 1440.0;
    // The small addition keeps a full hour or minute that the double holds a hair too low from
    // falling back to the one before.
    return std::floor(dt * unit + 1e-7) / unit;
}

double RoundDate(double dt, std::string_view model) {
    std::string u = DateUnit(model);
    int y, m, d;
    DecodeDate(dt, y, m, d);
    if (u == "DD") return std::floor(dt + 0.5);
    // The 16th and later go to the next month. IncMonth carries December into January of the next
    // year, which adding 1 to m would not.
    if (u == "MM") return d >= 16 ? IncMonth(EncodeDate(y, m, 1), 1) : EncodeDate(y, m, 1);
    if (u == "YYYY") return m >= 7 ? EncodeDate(y + 1, 1, 1) : EncodeDate(y, 1, 1);
    if (u == "Q") {
        double start = EncodeDate(y, (m - 1) / 3 * 3 + 1, 1);
        // The turning point is the 16th of the quarter's second month, so the first quarter rounds
        // up from February 16th.
        double mid = IncMonth(start, 1) + 15;
        return std::floor(dt) >= mid ? IncMonth(start, 3) : start;
    }
    if (u == "D") return std::floor(dt + 0.5) - (DayOfWeek(std::floor(dt + 0.5)) - 1);
    double unit = u == "HH" ? 24.0 : 1440.0;
    return std::floor(dt * unit + 0.5) / unit;
}

}  // namespace vorna::oracle
