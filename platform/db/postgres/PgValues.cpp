/*
 * Converts values between the library's DbValue and the text the server sends and takes, and puts
 * the server's errors into Oracle's words. On the way in, KindOfType gives a result column its
 * kind, and that kind picks the reader for each cell: ReadNumber, ReadTimestamp or ReadBytea. On
 * the way out, ParamText writes a value as parameter text and hands dates to DateText. Dates are
 * doubles in both directions, whole days plus the fraction of a day. The functions keep no state
 * between calls, so their order matters only within one conversion.
 */
#include "platform/db/postgres/PgValues.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/postgres/PgTypes.h"

namespace vorna::postgres {

// Settles which reader a cell goes through, so a type added here needs its case in OracleDeclType
// too. Any type not listed is read as plain text.
PgKind KindOfType(Oid type) {
    switch (type) {
        case kInt2Oid: case kInt4Oid: case kInt8Oid: case kNumericOid: case kOidOid: return PgKind::Number;
        case kFloat4Oid: case kFloat8Oid: return PgKind::Float;
        case kDateOid: case kTimestampOid: case kTimestampTzOid: return PgKind::Date;
        case kByteaOid: return PgKind::Blob;
        case kBoolOid: return PgKind::Bool;
        default: return PgKind::Text;
    }
}

std::string OracleDeclType(Oid type, int modifier, bool tableColumn) {
    switch (type) {
        case kNumericOid: {
            // The server packs precision and scale into one number and adds 4; a modifier below 4
            // means none was declared. NUMERIC(10,2) arrives as 10 * 65536 + 2 + 4 = 655366: less
            // 4, the high half gives 10 and the low half 2, hence NUMBER(10,2).
            if (modifier < 4) return "NUMBER";
            const int p = ((modifier - 4) >> 16) & 0xffff;
            const int s = static_cast<int16_t>((modifier - 4) & 0xffff);
            return "NUMBER(" + std::to_string(p) + (s == 0 ? "" : "," + std::to_string(s)) + ")";
        }
        case kInt2Oid: case kInt4Oid: case kInt8Oid: case kOidOid: case kBoolOid: return "NUMBER";
        case kFloat4Oid: case kFloat8Oid: return "FLOAT";
        case kDateOid: case kTimestampOid: case kTimestampTzOid: return "DATE";
        // The length also carries the added 4: a modifier of 24 is VARCHAR2(20).
        case kVarcharOid: return modifier >= 4 ? "VARCHAR2(" + std::to_string(modifier - 4) + ")" : "VARCHAR2";
        case kBpcharOid: return modifier >= 4 ? "CHAR(" + std::to_string(modifier - 4) + ")" : "CHAR";
        // The same server type gets two names: a column read from a table is a CLOB, while the
        // text of an expression is a VARCHAR2.
        case kTextOid: return tableColumn ? "CLOB" : "VARCHAR2";
        case kByteaOid: return "BLOB";
        default: return "VARCHAR2";
    }
}

std::string DateText(double dt) {
    // Rounding to whole seconds comes before the split into day and time, so a fraction just short
    // of midnight carries into the next day instead of printing 24:00:00.
    const long long seconds = std::llround(dt * 86400.0);
    long long days = seconds / 86400, rest = seconds % 86400;
    // Division truncates toward zero, so a time before day 0 leaves a negative rest. For -0.25 the
    // seconds are -21600: rest becomes 64800 and days -1, which is 18:00 on the day before.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    long long y;
    unsigned m, d;
    CivilDate(days, y, m, d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02lld:%02lld:%02lld", y, m, d, rest / 3600, rest / 60 % 60, rest % 60);
    return buf;
}

// Returns false when the value has no text to send (a null, an empty text or blob, a number that
// is not finite), and then leaves out as it was.
bool ParamText(const DbValue& v, std::string& out) {
    switch (v.kind) {
        case DbValue::Int: out = std::to_string(v.i); return true;
        case DbValue::Float: {
            if (!std::isfinite(v.d)) return false;
            if (v.isDate) {
                out = DateText(v.d);
                return true;
            }
            // The shortest text that reads back as the same double: the decimal the program meant.
            char buf[64];
            const auto res = std::to_chars(buf, buf + sizeof buf, v.d);
            // to_chars writes no terminating zero, so the end of the text comes from res.ptr.
            out.assign(buf, res.ptr);
            return true;
        }
        case DbValue::Text:
        case DbValue::Blob:
            // Oracle holds an empty text to be null, so it is not sent as a value.
            if (v.s.empty()) return false;
            out = v.s;
            return true;
        default: return false;
    }
}

// Sets kind and just one of i and d; the caller must look at kind before using either. At most 18
// digits are gathered, which fits int64_t without overflow.
void ReadNumber(std::string_view t, DbValue::Kind& kind, int64_t& i, double& d) {
    const char* p = t.data();
    const char* end = p + t.size();
    const bool negative = p < end && *p == '-';
    const char* digits = negative ? p + 1 : p;
    const char* q = digits;
    uint64_t whole = 0;
    while (q < end && *q >= '0' && *q <= '9' && q - digits < 18) whole = whole * 10 + static_cast<uint64_t>(*q++ - '0');
    // A whole number may still carry a scale: "12.00" has only zeros after the point and becomes
    // Int 12, while "12.50" stops at the 5 and goes on to be a Float. With 19 digits or more, q
    // stops on a digit and the value is a Float as well.
    if (q > digits && (q == end || *q == '.')) {
        const char* f = q == end ? q : q + 1;
        while (f < end && *f == '0') ++f;
        if (f == end) {
            kind = DbValue::Int;
            i = negative ? -static_cast<int64_t>(whole) : static_cast<int64_t>(whole);
            return;
        }
    }
    kind = DbValue::Float;
    const auto res = std::from_chars(p, end, d);
    if (res.ec != std::errc()) d = std::strtod(std::string(t).c_str(), nullptr);   // "NaN", "Infinity"
}

double ReadTimestamp(std::string_view t) {
    // YYYY-MM-DD[ HH:MI:SS[.ffffff]][ BC]; a year may have more than four digits.
    auto number = [&](size_t& at, size_t most) {
        // Reads up to `most` digits and moves `at` past them. The bounds test makes it give 0 at
        // the end of the text, so the unchecked steps over separators below do no harm.
        long long n = 0;
        size_t k = 0;
        while (at < t.size() && k < most && t[at] >= '0' && t[at] <= '9') {
            n = n * 10 + (t[at++] - '0');
            ++k;
        }
        return n;
    };
    size_t at = 0;
    long long y = number(at, 9);
    ++at;
    const unsigned m = static_cast<unsigned>(number(at, 2));
    ++at;
    const unsigned d = static_cast<unsigned>(number(at, 2));
    double seconds = 0;
    // A digit must follow the space, because a date without a time may go on with " BC" instead.
    if (at < t.size() && t[at] == ' ' && at + 1 < t.size() && t[at + 1] >= '0' && t[at + 1] <= '9') {
        ++at;
        const long long hh = number(at, 2);
        ++at;
        const long long mi = number(at, 2);
        ++at;
        const long long ss = number(at, 2);
        seconds = static_cast<double>(hh * 3600 + mi * 60 + ss);
        if (at < t.size() && t[at] == '.') {
            ++at;
            double scale = 0.1;
            while (at < t.size() && t[at] >= '0' && t[at] <= '9') {
                seconds += (t[at++] - '0') * scale;
                scale /= 10;
            }
        }
    }
    // The calendar count has a year 0, which is 1 BC: "0044-03-15 BC" gives 1 - 44 = -43.
    if (t.size() >= 3 && t.substr(t.size() - 3) == " BC") y = 1 - y;
    const long long days = DayNumber(y, m, d);
    // A time of 18:00:00 is 64800 seconds and adds 0.75 to the day number.
    return static_cast<double>(days) + seconds / 86400.0;
}

std::string ReadBytea(std::string_view t) {
    std::string out;
    if (t.size() < 2 || t[0] != '\\' || t[1] != 'x') return std::string(t);
    out.reserve((t.size() - 2) / 2);
    // Setting bit 0x20 makes a capital letter small, so both cases of hex digit work. The
    // character is not checked, so the input must be hex digits.
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    for (size_t k = 2; k + 1 < t.size(); k += 2) out.push_back(static_cast<char>(nibble(t[k]) << 4 | nibble(t[k + 1])));
    return out;
}

std::string SqlState(const PGresult* r) {
    const char* s = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return s ? s : "";
}

// Builds the Oracle message from the SQLSTATE and keeps the server's own text in brackets after
// it. The lockMode values are those LockModeOf gives: 2 for NOWAIT, 3 for a wait with a time
// limit.
std::string OracleMessage(const PGresult* r, int lockMode, const std::string& database, std::string_view sql) {
    const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string m = primary ? primary : (r ? TrimRight(PQresultErrorMessage(r)) : std::string("sem resposta do servidor"));
    if (StartsStr("ORA-", m)) return m;   // raised by the compatibility schema in Oracle's words
    const std::string state = SqlState(r);
    const std::string why = " (" + m + ")";
    if (state == "23505") return "ORA-00001: unique constraint violated" + why;
    if (state == "23502") return "ORA-01400: cannot insert NULL" + why;
    if (state == "23503")
        return m.find("still referenced") != std::string::npos ? "ORA-02292: integrity constraint violated - child record found" + why
                                                               : "ORA-02291: integrity constraint violated - parent key not found" + why;
    if (state == "23514") return "ORA-02290: check constraint violated" + why;
    if (state == "42P01") {
        // A sequence is named in nextval('...') or currval('...'): the missing relation is one.
        const size_t open = m.find('"'), close = m.find('"', open + 1);
        if (open != std::string::npos && close != std::string::npos) {
            // Searching for val('NAME') finds both nextval and currval, and both sides are put in
            // upper case because the statement may spell the name either way.
            const std::string named = UpperCase("val('" + m.substr(open + 1, close - open - 1) + "')");
            if (StartsStr("sequence ", m) || UpperCase(std::string(sql)).find(named) != std::string::npos)
                return "ORA-02289: sequence does not exist" + why;
        }
        return "ORA-00942: table or view does not exist" + why;
    }
    if (state == "42703" || state == "42883") return "ORA-00904: invalid identifier" + why;
    // One state covers two Oracle errors: a value too large for a declared precision, and an
    // overflow in arithmetic or in a type's range.
    if (state == "22003")
        return (m == "numeric field overflow" ? "ORA-01438: value larger than specified precision allowed for this column"
                                              : "ORA-01426: numeric overflow") + why;
    if (state == "22012") return "ORA-01476: divisor is equal to zero" + why;
    if (state == "22001") return "ORA-12899: value too large for column" + why;
    if (state == "22P02") return "ORA-01722: invalid number" + why;
    if (state == "22007" || state == "22008") return "ORA-01861: literal does not match format string" + why;
    if (state == "42P07" || state == "42710" || state == "42P06") return "ORA-00955: name is already used by an existing object" + why;
    if (state == "42501") return "ORA-01031: insufficient privileges" + why;
    if (state == "40P01") return "ORA-00060: deadlock detected while waiting for resource" + why;
    if (state == "40001") return "ORA-08177: can't serialize access for this transaction" + why;
    if (state == "42804" || state == "42846") return "ORA-00932: inconsistent datatypes" + why;
    if (state == "42601") return "ORA-00900: invalid SQL statement" + why;
    if (state == "55000" && m.find("currval") != std::string::npos)
        return "ORA-08002: sequence CURRVAL is not yet defined in this session" + why;
    // The lock was not obtained; which error Oracle would give depends on how the statement asked
    // for it, which the state alone does not tell.
    if (state == "55P03") {
        if (lockMode == 2) return "ORA-00054: resource busy and acquire with NOWAIT specified" + why;
        if (lockMode == 3) return "ORA-30006: resource busy; acquire with WAIT timeout expired" + why;
        return "O banco de dados \"" + database + "\" está em uso por outra sessão: tente novamente em instantes" + why;
    }
    // Class 08 is the server's connection errors; a fatal result without any state was made by
    // libpq itself, as when the link drops.
    if (StartsStr("08", state) || (r && PQresultStatus(r) == PGRES_FATAL_ERROR && state.empty()))
        return "A conexão com o servidor PostgreSQL do banco de dados \"" + database + "\" falhou" + why;
    return m;
}

}  // namespace vorna::postgres
