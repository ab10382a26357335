// The Oracle functions and the driver's own (sequences, SYSDATE, USER, stored routine calls,
// null-skipping concatenation) registered on each connection. Oracle's rules kept: '' is null,
// dates are day counts carrying a subtype so that they read back as dates.
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Cp1252.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/oracle/OracleFormat.h"
#include "platform/db/sqlite/SqlCell.h"
#include "platform/db/sqlite/SqlValue.h"
#include "platform/db/sqlite/SqliteConnection.h"

namespace vorna::sqlite {

using oracle::CheckNlsParameters;
using oracle::FormatOracleDate;
using oracle::FormatOracleNumber;
using oracle::OracleNumberText;
using oracle::OracleText;
using oracle::ParseOracleDate;
using oracle::ParseOracleNumber;
using oracle::RoundDate;
using oracle::RoundNumber;
using oracle::TruncDate;
using oracle::WholeAtOnce;

namespace {

// Reads into `out`, whose text buffer is kept for the next value: the functions read their
// arguments this way on every row (inline here, where the calls from SQL read them).
inline void ReadArgument(sqlite3_value* v, DbValue& out) {
    const DbCell c = CellOf(v);
    out.kind = c.kind;
    out.isDate = false;
    switch (c.kind) {
        case DbValue::Int: out.i = c.i; break;
        case DbValue::Float: out.d = c.d; break;
        case DbValue::Text: case DbValue::Blob: out.s.assign(c.bytes, c.size); break;
        case DbValue::Null: break;
    }
    if (out.kind != DbValue::Text && out.kind != DbValue::Blob) out.s.clear();
    if (out.IsNumber() && sqlite3_value_subtype(v) == kDateSubtype) {
        if (out.kind == DbValue::Int) {
            out.d = static_cast<double>(out.i);
            out.kind = DbValue::Float;
        }
        out.isDate = true;
    }
}

}  // namespace

void ReadValue(sqlite3_value* v, DbValue& out) { ReadArgument(v, out); }

DbValue ValueOf(sqlite3_value* v) {
    DbValue out;
    ReadValue(v, out);
    return out;
}

void ResultOf(sqlite3_context* c, const DbValue& v) {
    switch (v.kind) {
        case DbValue::Int: sqlite3_result_int64(c, v.i); break;
        case DbValue::Float: sqlite3_result_double(c, v.d); break;
        case DbValue::Text:
            if (v.s.empty()) sqlite3_result_null(c);
            else sqlite3_result_text(c, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
            break;
        case DbValue::Blob: sqlite3_result_blob(c, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT); break;
        default: sqlite3_result_null(c); break;
    }
    if (v.isDate && v.IsNumber()) sqlite3_result_subtype(c, kDateSubtype);
}

namespace {

using Args = std::vector<DbValue>;
using Fn = DbValue (*)(SqliteConnection& conn, const Args& a);
// Answers the call straight from SQLite's values when they are of the common kinds it knows, with
// what `Fn` would give; false leaves the call to `Fn`.
using Fast = bool (*)(sqlite3_context* c, int argc, sqlite3_value** argv);

struct Def {
    const char* name;
    int nargs;   // -1: any number
    Fn fn;
    bool deterministic;
    bool strict = false;   // a null first argument gives null, whatever the others
    Fast fast = nullptr;
};

struct Bound {
    const Def* def;
    SqliteConnection* conn;
    // The arguments of the call under way, kept with their buffers for the next row's call.
    Args args = {};
    bool busy = false;
};

// A text longer than this is not kept in a function's argument buffers after its call.
constexpr size_t kKeptText = 4096;

// Marks a function's kept arguments in use for the length of one call and trims what a call
// left in them.
class ArgsInUse {
public:
    ArgsInUse(bool& busy, Args& args) : busy_(busy), args_(args) { busy_ = true; }
    ~ArgsInUse() {
        busy_ = false;
        for (DbValue& v : args_)
            if (v.s.capacity() > kKeptText) std::string().swap(v.s);
    }
    ArgsInUse(const ArgsInUse&) = delete;
    ArgsInUse& operator=(const ArgsInUse&) = delete;

private:
    bool& busy_;
    Args& args_;
};

bool IsOracleNull(sqlite3_value* v);

void Call(sqlite3_context* c, int argc, sqlite3_value** argv) {
    auto* b = static_cast<Bound*>(sqlite3_user_data(c));
    // A list calls the functions for many of its columns on every row, often on nulls.
    if (b->def->strict && argc > 0 && IsOracleNull(argv[0])) {
        sqlite3_result_null(c);
        return;
    }
    try {
        if (b->def->fast && b->def->fast(c, argc, argv)) return;
        // A function called again before it returned (from SQL that it runs) reads into its own.
        Args own;
        Args& a = b->busy ? own : b->args;
        std::optional<ArgsInUse> inUse;
        if (&a == &b->args) inUse.emplace(b->busy, b->args);
        a.resize(static_cast<size_t>(argc));
        for (int i = 0; i < argc; ++i) ReadArgument(argv[i], a[static_cast<size_t>(i)]);
        ResultOf(c, b->def->fn(*b->conn, a));
    } catch (const Exception& e) {
        sqlite3_result_error(c, e.Message().c_str(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(c, e.what(), -1);
    }
}

bool AnyNull(const Args& a) {
    for (const DbValue& v : a)
        if (v.IsNull()) return true;
    return false;
}

DbValue Text(std::string s) { return DbValue::FromText(std::move(s)); }
std::string Str(const DbValue& v) { return OracleText(v); }
double Num(const DbValue& v) {
    if (v.kind == DbValue::Text) return ParseOracleNumber(v.s).AsDouble();
    return v.AsDouble();
}
long long Int(const DbValue& v) {
    if (v.kind == DbValue::Text) return ParseOracleNumber(v.s).AsInt64();
    if (v.kind == DbValue::Float) return static_cast<long long>(std::trunc(v.d));
    return v.AsInt64();
}
DbValue Number(const DbValue& v) {
    if (v.kind == DbValue::Text) return ParseOracleNumber(v.s);
    DbValue n = v;
    n.isDate = false;
    return n;
}

// Oracle compares a text with a number as numbers, two texts as texts.
int Compare(const DbValue& a, const DbValue& b, bool asNumbers) {
    if (asNumbers) {
        DbValue x = Number(a), y = Number(b);
        if (x.kind == DbValue::Int && y.kind == DbValue::Int) return x.i < y.i ? -1 : x.i > y.i;
        double p = x.AsDouble(), q = y.AsDouble();
        return p < q ? -1 : p > q;
    }
    std::string p = Str(a), q = Str(b);
    return p < q ? -1 : p > q;
}

// --- driver functions ---
DbValue FnSysdate(SqliteConnection&, const Args&) { return DbValue::FromDate(ServerNow()); }
DbValue FnUser(SqliteConnection& c, const Args&) { return Text(c.UserName()); }
DbValue FnUid(SqliteConnection& c, const Args&) { return DbValue::FromInt(c.UserId()); }

std::string SequenceName(SqliteConnection& c, const std::string& name) {
    CachedStatement st(c.Db(), c.Statements(), "SELECT NAME FROM VORNA$SEQUENCE WHERE NAME = ?1 OR NAME = 'VORNA.' || ?1");
    std::string found;
    if (st.get()) {
        sqlite3_bind_text(st.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st.get()) == SQLITE_ROW) found = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    }
    if (found.empty()) throw EDatabaseError("ORA-02289: sequence does not exist (" + name + ")");
    return found;
}

DbValue FnNextval(SqliteConnection& c, const Args& a) {
    std::string name = SequenceName(c, UpperCase(Str(a[0])));
    const long long v = c.NextSequenceValue(name);
    c.currval[name] = v;
    return DbValue::FromInt(v);
}

DbValue FnCurrval(SqliteConnection& c, const Args& a) {
    std::string name = SequenceName(c, UpperCase(Str(a[0])));
    auto it = c.currval.find(name);
    if (it == c.currval.end())
        throw EDatabaseError("ORA-08002: sequence " + name + ".CURRVAL is not yet defined in this session");
    return DbValue::FromInt(it->second);
}

// The routine a call names, with the registry's version it was found under, and the call's
// arguments kept with their buffers for the next row's call of the same place in the statement.
struct FoundRoutine {
    const TRoutine* routine;
    unsigned long long version;
    TRoutineCall call;
    bool busy = false;
};

// The routine of VORNA_CALL's first argument. The name is a constant of the statement, so the
// routine found is kept with it (SQLite's auxiliary data) until the registry changes: a list calls
// the same routine on every row. Null when it was not kept; `found` then holds it.
FoundRoutine* KeptRoutine(sqlite3_context* ctx, sqlite3_value* nameArg, SqliteConnection& c,
                          std::unique_ptr<FoundRoutine>& found) {
    const unsigned long long version = c.Routines().Version();
    if (auto* kept = static_cast<FoundRoutine*>(sqlite3_get_auxdata(ctx, 0)); kept && kept->version == version)
        return kept;
    const std::string name = Str(ValueOf(nameArg));
    const TRoutine* r = c.Routines().Find(name);
    if (!r) throw EDatabaseError("ORA-00904: \"" + name + "\": invalid identifier");
    if (!r->isFunction) throw EDatabaseError("ORA-00904: \"" + name + "\" is a procedure, not a function");
    found.reset(new FoundRoutine{r, version, TRoutineCall{c, {}, 0}});
    return nullptr;
}

// The call's arguments into `call`: those given, then the defaults of the missing trailing ones.
void ReadCallArguments(const TRoutine& r, int argc, sqlite3_value** argv, TRoutineCall& call) {
    const size_t given = static_cast<size_t>(argc - 1);
    call.args.resize(std::max(given, r.params.size()));
    DbValue* args = call.args.data();
    for (size_t i = 0; i < given; ++i) ReadArgument(argv[i + 1], args[i]);
    for (size_t i = given; i < r.params.size(); ++i) args[i] = r.params[i].hasDefault ? r.params[i].defaultValue : DbValue{};
}

// VORNA_CALL('name', args...): a host function called from SQL, its missing trailing arguments
// taking their defaults.
void CallRoutine(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* b = static_cast<Bound*>(sqlite3_user_data(ctx));
    std::unique_ptr<FoundRoutine> found;
    try {
        if (argc < 1) throw EDatabaseError("ORA-00938: not enough arguments for function");
        FoundRoutine* kept = KeptRoutine(ctx, argv[0], *b->conn, found);
        FoundRoutine& f = kept ? *kept : *found;
        // A call under way at this place (the routine's own SQL coming back to it) reads into its own.
        if (f.busy) {
            TRoutineCall call{*b->conn, {}, b->conn->ReadStamp()};
            ReadCallArguments(*f.routine, argc, argv, call);
            ResultOf(ctx, f.routine->body(call));
        } else {
            ArgsInUse inUse(f.busy, f.call.args);
            f.call.readStamp = b->conn->ReadStamp();
            ReadCallArguments(*f.routine, argc, argv, f.call);
            ResultOf(ctx, f.routine->body(f.call));
        }
    } catch (const Exception& e) {
        sqlite3_result_error(ctx, e.Message().c_str(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
    // Kept with the statement only now, as SQLite may free what it is handed at once; never in
    // place of a kept call still under way.
    if (!found) return;
    if (auto* old = static_cast<FoundRoutine*>(sqlite3_get_auxdata(ctx, 0)); old && old->busy) return;
    sqlite3_set_auxdata(ctx, 0, found.release(), [](void* p) { delete static_cast<FoundRoutine*>(p); });
}

DbValue FnConcat(SqliteConnection&, const Args& a) {
    std::string s;
    for (const DbValue& v : a) s += Str(v);
    return Text(s);
}

// --- Oracle functions ---
// NVL and NVL2 hand one of their arguments back as it is, and a list runs them for many of its
// columns on every row: they read SQLite's values without converting them.
bool IsOracleNull(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    return type == SQLITE_NULL || ((type == SQLITE_TEXT || type == SQLITE_BLOB) && sqlite3_value_bytes(v) == 0);
}

// The value as a function result in Oracle's terms: an empty text is null, a date stays a date.
void ResultAsIs(sqlite3_context* c, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: sqlite3_result_null(c); return;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            if (sqlite3_value_bytes(v) == 0) sqlite3_result_null(c);
            else sqlite3_result_value(c, v);
            return;
        default:
            if (sqlite3_value_subtype(v) != kDateSubtype) {
                sqlite3_result_value(c, v);
                return;
            }
            sqlite3_result_double(c, sqlite3_value_double(v));
            sqlite3_result_subtype(c, kDateSubtype);
    }
}

void Nvl(sqlite3_context* c, int, sqlite3_value** argv) { ResultAsIs(c, argv[IsOracleNull(argv[0]) ? 1 : 0]); }
void Nvl2(sqlite3_context* c, int, sqlite3_value** argv) { ResultAsIs(c, argv[IsOracleNull(argv[0]) ? 2 : 1]); }

DbValue FnDecode(SqliteConnection&, const Args& a) {
    if (a.size() < 3) throw EDatabaseError("ORA-00938: not enough arguments for function");
    bool numbers = a[1].IsNumber();
    size_t i = 1;
    for (; i + 1 < a.size(); i += 2) {
        const DbValue& search = a[i];
        bool hit = a[0].IsNull() || search.IsNull() ? a[0].IsNull() && search.IsNull() : Compare(a[0], search, numbers) == 0;
        if (hit) return a[i + 1];
    }
    return i < a.size() ? a[i] : DbValue{};
}

DbValue FnCoalesce(SqliteConnection&, const Args& a) {
    for (const DbValue& v : a)
        if (!v.IsNull()) return v;
    return {};
}

DbValue FnNullif(SqliteConnection&, const Args& a) {
    if (!a[0].IsNull() && !a[1].IsNull() && Compare(a[0], a[1], a[0].IsNumber()) == 0) return {};
    return a[0];
}

DbValue Extreme(const Args& a, int sign) {
    if (AnyNull(a)) return {};
    bool numbers = a[0].IsNumber();
    size_t best = 0;
    for (size_t i = 1; i < a.size(); ++i)
        if (Compare(a[i], a[best], numbers) * sign > 0) best = i;
    return numbers ? (a[best].isDate ? a[best] : Number(a[best])) : Text(Str(a[best]));
}
DbValue FnGreatest(SqliteConnection&, const Args& a) { return Extreme(a, 1); }
DbValue FnLeast(SqliteConnection&, const Args& a) { return Extreme(a, -1); }

DbValue FnTrunc(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    bool date = a[0].isDate || (a.size() > 1 && a[1].kind == DbValue::Text && !ParseableNumber(a[1].s));
    if (date) return DbValue::FromDate(TruncDate(a[0].AsDouble(), a.size() > 1 ? Str(a[1]) : ""));
    return RoundNumber(a[0], a.size() > 1 ? static_cast<int>(Int(a[1])) : 0, true);
}

DbValue FnRound(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    bool date = a[0].isDate || (a.size() > 1 && a[1].kind == DbValue::Text && !ParseableNumber(a[1].s));
    if (date) return DbValue::FromDate(RoundDate(a[0].AsDouble(), a.size() > 1 ? Str(a[1]) : ""));
    return RoundNumber(a[0], a.size() > 1 ? static_cast<int>(Int(a[1])) : 0, false);
}

DbValue FnToChar(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    std::string model = a.size() > 1 ? Str(a[1]) : "";
    // A date that went through arithmetic lost its flag; a model without digit places is a date's.
    bool dateModel = !model.empty() && model.find_first_of("90") == std::string::npos;
    const bool date = a[0].isDate || (dateModel && a[0].IsNumber());
    if (a.size() > 2 && !a[2].IsNull()) CheckNlsParameters(Str(a[2]), date);
    if (date) return Text(FormatOracleDate(a[0].AsDouble(), model.empty() ? "DD/MM/YYYY" : model));
    if (a[0].kind == DbValue::Text && model.empty()) return a[0];
    if (model.empty()) return Text(OracleNumberText(a[0]));
    return Text(FormatOracleNumber(Number(a[0]), model));
}

DbValue FnToDate(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    if (a.size() > 2 && !a[2].IsNull()) CheckNlsParameters(Str(a[2]), true);
    // A date given to TO_DATE is first a text in the session's date format, which has no time:
    // TO_DATE(SYSDATE, 'dd/mm/rrrr') is the day at midnight.
    if (a[0].IsNumber()) {
        const std::string text = FormatOracleDate(a[0].AsDouble(), "DD/MM/YYYY");
        return DbValue::FromDate(ParseOracleDate(text, a.size() > 1 ? Str(a[1]) : "DD/MM/YYYY"));
    }
    return DbValue::FromDate(ParseOracleDate(Str(a[0]), a.size() > 1 ? Str(a[1]) : ""));
}

DbValue FnToNumber(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    if (a.size() > 2 && !a[2].IsNull()) CheckNlsParameters(Str(a[2]), false);
    if (a[0].IsNumber()) return Number(a[0]);
    return ParseOracleNumber(Str(a[0]), a.size() > 1 ? Str(a[1]) : "");
}

bool IsLastDay(double dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return d == DaysInAMonth(y, m);
}

DbValue FnAddMonths(SqliteConnection&, const Args& a) {
    if (AnyNull(a)) return {};
    double dt = a[0].AsDouble();
    int n = static_cast<int>(Int(a[1]));
    double r = IncMonth(dt, n);
    if (IsLastDay(dt)) {
        int y, m, d;
        DecodeDate(r, y, m, d);
        r = EncodeDate(y, m, DaysInAMonth(y, m)) + (dt - std::floor(dt));
    }
    return DbValue::FromDate(r);
}

DbValue FnLastDay(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    double dt = a[0].AsDouble();
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return DbValue::FromDate(EncodeDate(y, m, DaysInAMonth(y, m)) + (dt - std::floor(dt)));
}

DbValue FnMonthsBetween(SqliteConnection&, const Args& a) {
    if (AnyNull(a)) return {};
    double x = a[0].AsDouble(), z = a[1].AsDouble();
    int y1, m1, d1, y2, m2, d2;
    DecodeDate(x, y1, m1, d1);
    DecodeDate(z, y2, m2, d2);
    double months = (y1 - y2) * 12.0 + (m1 - m2);
    if (d1 == d2 || (IsLastDay(x) && IsLastDay(z))) return DbValue::FromFloat(months);
    double frac = (d1 - d2) / 31.0 + ((x - std::floor(x)) - (z - std::floor(z))) / 31.0;
    return DbValue::FromFloat(months + frac);
}

// --- text ---
std::u32string U(const DbValue& v) { return Utf8Decode(Str(v)); }
DbValue FromU(const std::u32string& u) { return Text(Utf8Encode(u)); }

DbValue FnSubstr(SqliteConnection&, const Args& a) {
    if (a[0].IsNull() || a[1].IsNull() || (a.size() > 2 && a[2].IsNull())) return {};
    std::u32string s = U(a[0]);
    long long n = static_cast<long long>(s.size());
    long long pos = Int(a[1]);
    if (pos == 0) pos = 1;
    if (pos < 0) pos = n + pos + 1;
    if (pos < 1 || pos > n) return {};
    long long len = a.size() > 2 ? Int(a[2]) : n;
    if (len < 1) return {};
    return FromU(s.substr(pos - 1, len));
}

DbValue FnInstr(SqliteConnection&, const Args& a) {
    if (AnyNull(a)) return {};
    std::u32string s = U(a[0]), sub = U(a[1]);
    long long pos = a.size() > 2 ? Int(a[2]) : 1;
    long long occ = a.size() > 3 ? Int(a[3]) : 1;
    if (pos == 0 || occ < 1) return DbValue::FromInt(0);
    long long n = static_cast<long long>(s.size()), m = static_cast<long long>(sub.size());
    if (pos > 0) {
        for (long long i = pos - 1; i + m <= n; ++i)
            if (s.compare(i, m, sub) == 0 && --occ == 0) return DbValue::FromInt(i + 1);
    } else {
        for (long long i = n + pos - m + 1; i >= 0; --i)
            if (i + m <= n && s.compare(i, m, sub) == 0 && --occ == 0) return DbValue::FromInt(i + 1);
    }
    return DbValue::FromInt(0);
}

DbValue Padded(const Args& a, bool left) {
    if (a[0].IsNull() || a[1].IsNull() || (a.size() > 2 && a[2].IsNull())) return {};
    std::u32string s = U(a[0]);
    long long n = Int(a[1]);
    if (n <= 0) return {};
    const std::u32string pad = a.size() > 2 ? U(a[2]) : std::u32string(1, U' ');
    if (static_cast<long long>(s.size()) >= n) return FromU(s.substr(0, n));
    std::u32string fill;
    while (static_cast<long long>(fill.size() + s.size()) < n) fill += pad[fill.size() % pad.size()];
    return FromU(left ? fill + s : s + fill);
}
DbValue FnLpad(SqliteConnection&, const Args& a) { return Padded(a, true); }
DbValue FnRpad(SqliteConnection&, const Args& a) { return Padded(a, false); }

DbValue Trimmed(const Args& a, bool left, bool right) {
    if (AnyNull(a)) return {};
    std::u32string s = U(a[0]);
    std::u32string set = a.size() > 1 ? U(a[1]) : U" ";
    size_t b = 0, e = s.size();
    if (left) while (b < e && set.find(s[b]) != std::u32string::npos) ++b;
    if (right) while (e > b && set.find(s[e - 1]) != std::u32string::npos) --e;
    return FromU(s.substr(b, e - b));
}
DbValue FnTrim(SqliteConnection&, const Args& a) { return Trimmed(a, true, true); }
DbValue FnLtrim(SqliteConnection&, const Args& a) { return Trimmed(a, true, false); }
DbValue FnRtrim(SqliteConnection&, const Args& a) { return Trimmed(a, false, true); }

DbValue FnUpper(SqliteConnection&, const Args& a) { return a[0].IsNull() ? DbValue{} : Text(AnsiUpperCase(Str(a[0]))); }
DbValue FnLower(SqliteConnection&, const Args& a) { return a[0].IsNull() ? DbValue{} : Text(AnsiLowerCase(Str(a[0]))); }
DbValue FnInitcap(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    std::u32string s = U(a[0]);
    bool start = true;
    for (char32_t& c : s) {
        bool alnum = c >= 0x80 || std::isalnum(static_cast<int>(c));
        c = alnum ? (start ? AnsiUpperChar(c) : AnsiLowerChar(c)) : c;
        start = !alnum;
    }
    return FromU(s);
}

DbValue FnReplace(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    if (a[1].IsNull()) return a[0];
    std::string to = a.size() > 2 ? Str(a[2]) : "";
    return Text(StringReplace(Str(a[0]), Str(a[1]), to, rfReplaceAll));
}

DbValue FnLength(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    return DbValue::FromInt(Length(Str(a[0])));
}

DbValue FnChr(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    long long n = Int(a[0]);
    if (n < 0 || n > 255) return Text(Utf8Char(static_cast<char32_t>(n)));
    if (n == 0) return Text(std::string(1, '\0'));
    return Text(DecodeCp1252(std::string(1, static_cast<char>(n))));
}

DbValue FnAscii(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    std::u32string s = U(a[0]);
    int b = Cp1252Byte(s[0]);
    return DbValue::FromInt(b >= 0 ? b : static_cast<long long>(s[0]));
}

// --- numbers ---
DbValue FnAbs(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    DbValue n = Number(a[0]);
    if (n.kind == DbValue::Int) return DbValue::FromInt(n.i < 0 ? -n.i : n.i);
    return DbValue::FromFloat(std::fabs(n.d));
}

DbValue FnMod(SqliteConnection&, const Args& a) {
    if (AnyNull(a)) return {};
    DbValue x = Number(a[0]), y = Number(a[1]);
    if (x.kind == DbValue::Int && y.kind == DbValue::Int) return y.i == 0 ? x : DbValue::FromInt(x.i % y.i);
    double q = y.AsDouble();
    if (q == 0) return x;
    return DbValue::FromFloat(x.AsDouble() - q * std::trunc(x.AsDouble() / q));
}

DbValue Whole(const DbValue& v, double (*f)(double)) {
    if (v.IsNull()) return {};
    DbValue n = Number(v);
    if (n.kind == DbValue::Int) return n;
    double r = f(n.d);
    if (std::fabs(r) < 9e18) return DbValue::FromInt(static_cast<long long>(r));
    return DbValue::FromFloat(r);
}
DbValue FnFloor(SqliteConnection&, const Args& a) { return Whole(a[0], std::floor); }
DbValue FnCeil(SqliteConnection&, const Args& a) { return Whole(a[0], std::ceil); }

DbValue FnSign(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    double d = Num(a[0]);
    return DbValue::FromInt(d > 0 ? 1 : d < 0 ? -1 : 0);
}

DbValue FnPower(SqliteConnection&, const Args& a) {
    if (AnyNull(a)) return {};
    return DbValue::FromFloat(std::pow(Num(a[0]), Num(a[1])));
}

DbValue FnSqrt(SqliteConnection&, const Args& a) {
    if (a[0].IsNull()) return {};
    return DbValue::FromFloat(std::sqrt(Num(a[0])));
}

// --- LISTAGG ---
// VORNA_LISTAGG(distinct, value, separator, key, order, ...): the rewriter's form of LISTAGG ...
// WITHIN GROUP (ORDER BY ...). The values are gathered with their keys and sorted at the end;
// nulls are left out, as Oracle does, and a group of nulls gives null.
struct ListaggState {
    struct Item {
        std::string text;
        std::vector<DbValue> keys;
    };
    bool distinct = false;
    std::string separator;
    std::vector<int> orders;   // per key: 1 descending, 2 nulls first
    std::vector<Item> items;
};

int CompareKeys(const std::vector<DbValue>& a, const std::vector<DbValue>& b, const std::vector<int>& orders) {
    for (size_t j = 0; j < orders.size(); ++j) {
        const bool an = a[j].IsNull(), bn = b[j].IsNull();
        const bool nullsFirst = (orders[j] & 2) != 0;
        if (an && bn) continue;
        if (an || bn) return an == nullsFirst ? -1 : 1;
        int c = Compare(a[j], b[j], a[j].IsNumber() && b[j].IsNumber());
        if (orders[j] & 1) c = -c;
        if (c != 0) return c;
    }
    return 0;
}

void ListaggStep(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (argc < 3 || (argc - 3) % 2 != 0) {
        sqlite3_result_error(c, "ORA-00909: invalid number of arguments (LISTAGG)", -1);
        return;
    }
    auto** slot = static_cast<ListaggState**>(sqlite3_aggregate_context(c, sizeof(ListaggState*)));
    if (!slot) {
        sqlite3_result_error_nomem(c);
        return;
    }
    try {
        if (!*slot) {
            auto state = std::make_unique<ListaggState>();
            state->distinct = sqlite3_value_int(argv[0]) != 0;
            state->separator = Str(ValueOf(argv[2]));
            for (int i = 4; i < argc; i += 2) state->orders.push_back(sqlite3_value_int(argv[i]));
            *slot = state.release();
        }
        DbValue v = ValueOf(argv[1]);
        if (v.IsNull() || (v.kind == DbValue::Text && v.s.empty())) return;
        ListaggState::Item item{Str(v), {}};
        for (int i = 3; i < argc; i += 2) item.keys.push_back(ValueOf(argv[i]));
        (*slot)->items.push_back(std::move(item));
    } catch (const std::exception& e) {
        sqlite3_result_error(c, e.what(), -1);
    }
}

void ListaggFinal(sqlite3_context* c) {
    auto** slot = static_cast<ListaggState**>(sqlite3_aggregate_context(c, 0));
    std::unique_ptr<ListaggState> state(slot ? *slot : nullptr);
    if (!state || state->items.empty()) {
        sqlite3_result_null(c);
        return;
    }
    std::stable_sort(state->items.begin(), state->items.end(), [&](const ListaggState::Item& a, const ListaggState::Item& b) {
        return CompareKeys(a.keys, b.keys, state->orders) < 0;
    });
    std::set<std::string> seen;
    std::string out;
    bool firstItem = true;
    for (const ListaggState::Item& item : state->items) {
        if (state->distinct && !seen.insert(item.text).second) continue;
        if (!firstItem) out += state->separator;
        out += item.text;
        firstItem = false;
    }
    sqlite3_result_text(c, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// --- the common kinds straight from SQLite's values ---
// An integer or a float that is not a date.
bool PlainNumber(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    return (type == SQLITE_INTEGER || type == SQLITE_FLOAT) && sqlite3_value_subtype(v) != kDateSubtype;
}

void ResultNumber(sqlite3_context* c, sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER) sqlite3_result_int64(c, sqlite3_value_int64(v));
    else sqlite3_result_double(c, sqlite3_value_double(v));
}

// Compare's order of two plain numbers: as integers when both are.
int CompareNumbers(sqlite3_value* a, sqlite3_value* b) {
    if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
        const sqlite3_int64 x = sqlite3_value_int64(a), y = sqlite3_value_int64(b);
        return x < y ? -1 : x > y;
    }
    const double p = sqlite3_value_double(a), q = sqlite3_value_double(b);
    return p < q ? -1 : p > q;
}

// GREATEST and LEAST of plain numbers (a null among them gives null).
bool FastExtreme(sqlite3_context* c, int argc, sqlite3_value** argv, int sign) {
    if (argc < 1) return false;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(c);
            return true;
        }
        if (!PlainNumber(argv[i])) return false;
    }
    int best = 0;
    for (int i = 1; i < argc; ++i)
        if (CompareNumbers(argv[i], argv[best]) * sign > 0) best = i;
    ResultNumber(c, argv[best]);
    return true;
}
bool FastGreatest(sqlite3_context* c, int argc, sqlite3_value** argv) { return FastExtreme(c, argc, argv, 1); }
bool FastLeast(sqlite3_context* c, int argc, sqlite3_value** argv) { return FastExtreme(c, argc, argv, -1); }

// TRUNC and ROUND of a plain number to a whole number of decimal places, where the result is
// the number itself or its whole part (WholeAtOnce).
bool FastWhole(sqlite3_context* c, int argc, sqlite3_value** argv, bool truncate) {
    if (!PlainNumber(argv[0])) return false;
    sqlite3_int64 digits = 0;
    if (argc > 1) {
        if (sqlite3_value_type(argv[1]) != SQLITE_INTEGER || sqlite3_value_subtype(argv[1]) == kDateSubtype) return false;
        digits = sqlite3_value_int64(argv[1]);
        if (digits < 0 || digits > 1000) return false;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        sqlite3_result_int64(c, sqlite3_value_int64(argv[0]));
        return true;
    }
    int64_t whole;
    if (!WholeAtOnce(sqlite3_value_double(argv[0]), static_cast<int>(digits), truncate, whole)) return false;
    sqlite3_result_int64(c, whole);
    return true;
}
bool FastTrunc(sqlite3_context* c, int argc, sqlite3_value** argv) { return FastWhole(c, argc, argv, true); }
bool FastRound(sqlite3_context* c, int argc, sqlite3_value** argv) { return FastWhole(c, argc, argv, false); }

// NULLIF of two plain numbers.
bool FastNullif(sqlite3_context* c, int, sqlite3_value** argv) {
    if (!PlainNumber(argv[0]) || !PlainNumber(argv[1])) return false;
    if (CompareNumbers(argv[0], argv[1]) == 0) sqlite3_result_null(c);
    else ResultNumber(c, argv[0]);
    return true;
}

// The bytes of a text, or none for a null; false for any other kind.
bool TextBytes(sqlite3_value* v, std::string_view& out) {
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) {
        out = {};
        return true;
    }
    if (type != SQLITE_TEXT) return false;
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    out = std::string_view(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
    return true;
}

// DECODE of a text or null against searches that are all texts or nulls: texts match by their
// bytes, a null matches a null.
bool FastDecode(sqlite3_context* c, int argc, sqlite3_value** argv) {
    if (argc < 3 || sqlite3_value_type(argv[1]) != SQLITE_TEXT) return false;
    std::string_view valor;
    if (!TextBytes(argv[0], valor)) return false;
    int i = 1;
    for (; i + 1 < argc; i += 2)
        if (std::string_view busca; !TextBytes(argv[i], busca)) return false;
    for (i = 1; i + 1 < argc; i += 2) {
        std::string_view busca;
        TextBytes(argv[i], busca);
        if (valor.empty() || busca.empty() ? valor.empty() && busca.empty() : valor == busca) {
            ResultAsIs(c, argv[i + 1]);
            return true;
        }
    }
    if (i < argc) ResultAsIs(c, argv[i]);
    else sqlite3_result_null(c);
    return true;
}

// The concatenation of texts and nulls, written once into the result's own memory.
bool FastConcat(sqlite3_context* c, int argc, sqlite3_value** argv) {
    // The parts of a concatenation of a few, read once.
    constexpr int kPartes = 32;
    if (argc > kPartes) return false;
    std::string_view parts[kPartes];
    size_t size = 0;
    for (int i = 0; i < argc; ++i) {
        if (!TextBytes(argv[i], parts[i])) return false;
        size += parts[i].size();
    }
    if (size == 0) {
        sqlite3_result_null(c);
        return true;
    }
    // A short text is written here and copied by SQLite into the result's own buffer, which it
    // keeps from row to row: a list makes one on every row.
    constexpr size_t kCurto = 256;
    char curto[kCurto];
    char* out = size <= kCurto ? curto : static_cast<char*>(sqlite3_malloc64(size));
    if (!out) {
        sqlite3_result_error_nomem(c);
        return true;
    }
    char* at = out;
    for (int i = 0; i < argc; ++i) {
        if (!parts[i].empty()) std::memcpy(at, parts[i].data(), parts[i].size());
        at += parts[i].size();
    }
    if (out == curto) {
        sqlite3_result_text(c, curto, static_cast<int>(size), SQLITE_TRANSIENT);
        return true;
    }
    sqlite3_result_text64(c, out, size, sqlite3_free, SQLITE_UTF8);
    return true;
}

// TO_CHAR of a whole number without a model is its digits. With a model, which a statement gives
// as a constant, the text of the number or date given at the same place of the statement last is
// kept with the model: a list formats the same rate or day on many of its rows.
struct LastText {
    DbValue value;
    DbValue text;
};


bool FastToChar(sqlite3_context* c, int argc, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return false;
    if (argc == 1) {
        if (type != SQLITE_INTEGER || sqlite3_value_subtype(argv[0]) == kDateSubtype) return false;
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(argv[0])).ptr;
        sqlite3_result_text(c, digits, static_cast<int>(end - digits), SQLITE_TRANSIENT);
        return true;
    }
    if (argc != 2 || sqlite3_value_type(argv[1]) != SQLITE_TEXT) return false;
    DbValue value;
    ReadValue(argv[0], value);
    if (auto* last = static_cast<LastText*>(sqlite3_get_auxdata(c, 1)); last && last->value.Alike(value)) {
        ResultOf(c, last->text);
        return true;
    }
    auto* b = static_cast<Bound*>(sqlite3_user_data(c));
    Args a(2);
    a[0] = value;
    ReadValue(argv[1], a[1]);
    auto last = std::make_unique<LastText>(LastText{value, FnToChar(*b->conn, a)});
    ResultOf(c, last->text);
    sqlite3_set_auxdata(c, 1, last.release(), [](void* p) { delete static_cast<LastText*>(p); });
    return true;
}

const Def kDefs[] = {
    {"VORNA_SYSDATE", 0, FnSysdate, false},
    {"VORNA_USER", 0, FnUser, false},
    {"VORNA_UID", 0, FnUid, false},
    {"VORNA_NEXTVAL", 1, FnNextval, false},
    {"VORNA_CURRVAL", 1, FnCurrval, false},
    {"VORNA_CONCAT", -1, FnConcat, true, false, FastConcat},
    {"DECODE", -1, FnDecode, true, false, FastDecode},
    {"COALESCE", -1, FnCoalesce, true},
    {"NULLIF", 2, FnNullif, true, true, FastNullif},
    {"GREATEST", -1, FnGreatest, true, false, FastGreatest},
    {"LEAST", -1, FnLeast, true, false, FastLeast},
    {"TRUNC", 1, FnTrunc, true, true, FastTrunc},
    {"TRUNC", 2, FnTrunc, true, true, FastTrunc},
    {"ROUND", 1, FnRound, true, true, FastRound},
    {"ROUND", 2, FnRound, true, true, FastRound},
    {"TO_CHAR", 1, FnToChar, true, true, FastToChar},
    {"TO_CHAR", 2, FnToChar, true, true, FastToChar},
    {"TO_CHAR", 3, FnToChar, true, true},
    {"TO_DATE", 1, FnToDate, false, true},
    {"TO_DATE", 2, FnToDate, false, true},
    {"TO_DATE", 3, FnToDate, false, true},
    {"TO_NUMBER", 1, FnToNumber, true, true},
    {"TO_NUMBER", 2, FnToNumber, true, true},
    {"TO_NUMBER", 3, FnToNumber, true, true},
    {"ADD_MONTHS", 2, FnAddMonths, true, true},
    {"LAST_DAY", 1, FnLastDay, true, true},
    {"MONTHS_BETWEEN", 2, FnMonthsBetween, true, true},
    {"SUBSTR", 2, FnSubstr, true, true},
    {"SUBSTR", 3, FnSubstr, true, true},
    {"INSTR", 2, FnInstr, true, true},
    {"INSTR", 3, FnInstr, true, true},
    {"INSTR", 4, FnInstr, true, true},
    {"LPAD", 2, FnLpad, true, true},
    {"LPAD", 3, FnLpad, true, true},
    {"RPAD", 2, FnRpad, true, true},
    {"RPAD", 3, FnRpad, true, true},
    {"TRIM", 1, FnTrim, true, true},
    {"LTRIM", 1, FnLtrim, true, true},
    {"LTRIM", 2, FnLtrim, true, true},
    {"RTRIM", 1, FnRtrim, true, true},
    {"RTRIM", 2, FnRtrim, true, true},
    {"UPPER", 1, FnUpper, true, true},
    {"LOWER", 1, FnLower, true, true},
    {"INITCAP", 1, FnInitcap, true, true},
    {"REPLACE", 2, FnReplace, true, true},
    {"REPLACE", 3, FnReplace, true, true},
    {"LENGTH", 1, FnLength, true, true},
    {"CHR", 1, FnChr, true, true},
    {"ASCII", 1, FnAscii, true, true},
    {"ABS", 1, FnAbs, true, true},
    {"MOD", 2, FnMod, true, true},
    {"FLOOR", 1, FnFloor, true, true},
    {"CEIL", 1, FnCeil, true, true},
    {"SIGN", 1, FnSign, true, true},
    {"POWER", 2, FnPower, true, true},
    {"SQRT", 1, FnSqrt, true, true},
};

}  // namespace

bool ParseableNumber(const std::string& s) {
    try {
        ParseOracleNumber(s);
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}

void RegisterFunctions(SqliteConnection& c) {
    for (const Def& d : kDefs) {
        int flags = SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(c.Db(), d.name, d.nargs, flags, new Bound{&d, &c}, Call, nullptr, nullptr,
                                   [](void* p) { delete static_cast<Bound*>(p); });
    }
    sqlite3_create_function_v2(c.Db(), "NVL", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Nvl, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(c.Db(), "NVL2", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Nvl2, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(c.Db(), "VORNA_CALL", -1, SQLITE_UTF8, new Bound{nullptr, &c}, CallRoutine, nullptr, nullptr,
                               [](void* p) { delete static_cast<Bound*>(p); });
    sqlite3_create_function_v2(c.Db(), "VORNA_LISTAGG", -1, SQLITE_UTF8, nullptr, nullptr, ListaggStep, ListaggFinal, nullptr);
}

}  // namespace vorna::sqlite
