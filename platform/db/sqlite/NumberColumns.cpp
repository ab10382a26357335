// Numbers stored at their column's scale (see NumberColumns.h).
#include "platform/db/sqlite/NumberColumns.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "platform/base/Text.h"
#include "platform/db/SqlLexer.h"
#include "platform/db/Value.h"
#include "platform/db/oracle/OracleFormat.h"
#include "platform/db/sqlite/SqliteConnection.h"

namespace vorna::sqlite {

using oracle::RoundNumber;

using sql::Tok;
using sql::Token;

// The comparison is exact, so callers pass the name already in upper case, the form Reload stores.
// The pointer returned leads into this object's own vector and dies with it.
const NumberColumn* TableColumns::Find(const std::string& upperName) const {
    for (const NumberColumn& c : columns)
        if (c.name == upperName) return &c;
    return nullptr;
}

// Blanks are dropped and letters raised before matching, so "Number (12, 2)" is read as
// "NUMBER(12,2)" and gives 12 and 2. A bare NUMBER has no bracket and returns false. The outputs
// may already be written when the result is false, so read them only on true.
bool ParseNumberType(const std::string& declType, int& precision, int& scale) {
    std::string t;
    for (char c : UpperCase(declType))
        if (c != ' ' && c != '\t') t += c;
    size_t open = std::string::npos;
    for (const char* word : {"NUMBER(", "NUMERIC(", "DECIMAL("})
        if (t.rfind(word, 0) == 0) open = std::string(word).size();
    // The test on open comes first and also keeps back() away from an empty string.
    if (open == std::string::npos || t.back() != ')') return false;
    const std::string args = t.substr(open, t.size() - open - 1);
    const size_t comma = args.find(',');
    // Without a comma, as in NUMBER(10), comma is npos and substr takes the whole argument text.
    const std::string p = args.substr(0, comma);
    char* end = nullptr;
    precision = p == "*" ? 38 : static_cast<int>(std::strtol(p.c_str(), &end, 10));
    // strtol accepts an empty text and leaves end on its terminator, so emptiness needs its own
    // test. For "*" strtol is not called and end is still null, which is why "*" is ruled out
    // before end is read.
    if (p != "*" && (p.empty() || *end)) return false;
    scale = 0;
    if (comma != std::string::npos) {
        const std::string s = args.substr(comma + 1);
        scale = static_cast<int>(std::strtol(s.c_str(), &end, 10));
        if (s.empty() || *end) return false;
    }
    // Scale may be negative or larger than precision. NUMBER(2,5) passes, and ScaleFunction then
    // works with -3 integer digits.
    return precision >= 1 && precision <= 38 && scale >= -84 && scale <= 127;
}

namespace {

// "VORNA_FIN__TITULO_PAGAR" -> "VORNA_FIN.TITULO_PAGAR"; a linked table "MASTER__VORNA_VEN__PEDIDO"
// -> "VORNA_VEN.PEDIDO@MASTER".
std::string OracleName(const std::string& table) {
    std::vector<std::string> parts;
    // Cuts at each double underscore. A name that gives one part, or more than three, is returned
    // as it came.
    for (size_t at = 0;;) {
        const size_t next = table.find("__", at);
        parts.push_back(table.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        at = next + 2;
    }
    if (parts.size() == 2) return parts[0] + "." + parts[1];
    if (parts.size() == 3) return parts[1] + "." + parts[2] + "@" + parts[0];
    return table;
}

}  // namespace

// The result belongs to the cache and stays valid until the same table is reloaded. A failed load
// is not cached, so the next call asks the database again.
const TableColumns* NumberColumns::Of(const std::string& table) {
    const std::string key = UpperCase(table);
    auto it = tables_.find(key);
    if (it != tables_.end()) return it->second.get();
    return Reload(table);
}

// The old entry is erased before the query, so every TableColumns or NumberColumn pointer taken
// earlier for this table dangles afterwards, even when the reload fails. Callers must replace them
// with what this returns.
const TableColumns* NumberColumns::Reload(const std::string& table) {
    const std::string key = UpperCase(table);
    tables_.erase(key);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name, type FROM pragma_table_info(?1)", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    auto columns = std::make_unique<TableColumns>();
    columns->shown = OracleName(key);
    while (sqlite3_step(st) == SQLITE_ROW) {
        NumberColumn c;
        c.name = UpperCase(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const unsigned char* type = sqlite3_column_text(st, 1);
        // Columns without a usable precision are kept too, with scaled false, because Targets
        // matches values to columns by position and Update must tell a known column from a missing
        // one.
        c.scaled = type && ParseNumberType(reinterpret_cast<const char*>(type), c.precision, c.scale);
        columns->columns.push_back(std::move(c));
    }
    sqlite3_finalize(st);
    if (columns->columns.empty()) return nullptr;   // no such table (a view has no scale of its own)
    // The map holds unique_ptr, so the object keeps its address when other tables are added later.
    return tables_.emplace(key, std::move(columns)).first->second.get();
}

bool WritesRows(const std::string& sql) {
    const std::vector<std::string> w = LeadingWords(sql, 1);
    return !w.empty() && (w[0] == "INSERT" || w[0] == "UPDATE" || w[0] == "REPLACE");
}

namespace {

std::string NameOf(const Token& t) {
    if (t.kind == Tok::Quoted) return UpperCase(t.text.substr(1, t.text.size() - 2));
    return t.name;
}

// One pass over a write statement's significant tokens, noting where each wrapped value starts
// and ends.
class Scaler {
public:
    // Two kinds of index are in use: parser positions count entries of sig_, while pre_ and post_
    // are indexed like t_, blanks included. Go through sig_[k] to get from the first to the
    // second. The SQL text is held by reference and must outlive the object.
    Scaler(const std::string& sql, NumberColumns& columns) : sql_(sql), columns_(columns), t_(sql::Tokenize(sql)) {
        for (size_t i = 0; i < t_.size(); ++i)
            if (!t_[i].Blank()) sig_.push_back(i);
        pre_.resize(t_.size());
        post_.resize(t_.size());
    }

    // Expects a statement that WritesRows accepted, so whatever is not UPDATE is INSERT or
    // REPLACE. A form the parser does not follow comes back as the original text.
    std::string Run() {
        if (Word(0, "UPDATE")) return Update();
        return Insert();
    }

private:
    // A position past the end gives null, and Word, Op and Name then answer false, so the parsing
    // code can look ahead without checking bounds.
    const Token* Sig(size_t k) const { return k < sig_.size() ? &t_[sig_[k]] : nullptr; }
    bool Word(size_t k, const char* w) const { return Sig(k) && Sig(k)->Is(w); }
    bool Op(size_t k, const char* o) const { return Sig(k) && Sig(k)->IsOp(o); }
    bool Name(size_t k) const { return Sig(k) && (Sig(k)->kind == Tok::Word || Sig(k)->kind == Tok::Quoted); }

    // The ")" that closes the "(" at k, or the end.
    size_t Closing(size_t k) const {
        // The bracket at k is itself counted, so depth returns to zero exactly at its partner.
        int depth = 0;
        for (size_t j = k; j < sig_.size(); ++j) {
            if (Op(j, "(")) ++depth;
            else if (Op(j, ")") && --depth == 0) return j;
        }
        return sig_.size();
    }

    // The first significant token from k on, at k's bracket level, that is one of the words (or a
    // ")" closing the level, or a ","), or the end.
    size_t ItemEnd(size_t k, std::initializer_list<const char*> stops, bool atComma) const {
        int depth = 0;
        for (size_t j = k; j < sig_.size(); ++j) {
            // A ")" met at depth zero belongs to the enclosing bracket and ends the item; any
            // other just lowers the depth. In "ROUND(a, 2), b" the first comma lies at depth one
            // and is passed over, so the second one is returned.
            if (Op(j, "(")) ++depth;
            else if (Op(j, ")") && depth-- == 0) return j;
            if (depth != 0) continue;
            if ((atComma && Op(j, ",")) || Op(j, ";")) return j;
            for (const char* w : stops)
                if (Word(j, w)) return j;
        }
        return sig_.size();
    }

    // Completes the call that was opened with "VORNA_SCALE(", closing bracket included. For a
    // column VALOR of NUMBER(12,2) it ends in ", 12, 2, '<table>.VALOR')". The numbers are written
    // as literals, so the statement gains no bind parameters.
    std::string Suffix(const TableColumns& table, const NumberColumn& c) const {
        return ", " + std::to_string(c.precision) + ", " + std::to_string(c.scale) + ", '" + table.shown + "." + c.name + "')";
    }

    // The end position is exclusive, so the suffix lands right after the value's last significant
    // token and before any blanks that precede the comma.
    void Wrap(size_t from, size_t to, const TableColumns& table, const NumberColumn& c) {
        if (from >= to) return;
        pre_[sig_[from]] = "VORNA_SCALE(" + pre_[sig_[from]];
        post_[sig_[to - 1]] += Suffix(table, c);
    }

    // Walks t_ rather than sig_, so spacing between tokens survives. The bounds are token indexes,
    // not parser positions.
    std::string Joined(size_t from, size_t to) const {
        std::string out;
        for (size_t i = from; i < to && i < t_.size(); ++i) out += pre_[i] + t_[i].text + post_[i];
        return out;
    }

    // The columns an INSERT names (or all of the table's), each found in the table; false when
    // one is not there.
    bool Targets(const TableColumns& table, size_t open, size_t close, std::vector<const NumberColumn*>& out) const {
        out.clear();
        // Equal positions are Insert's sign for no column list; the values then follow the table's
        // own column order.
        if (open == close) {
            for (const NumberColumn& c : table.columns) out.push_back(&c);
            return true;
        }
        for (size_t j = open + 1; j < close; ++j) {
            if (Op(j, ",")) continue;
            if (!Name(j)) return false;
            const NumberColumn* c = table.Find(NameOf(*Sig(j)));
            if (!c) return false;
            out.push_back(c);
        }
        return true;
    }

    static bool AnyScaled(const std::vector<const NumberColumn*>& cols) {
        for (const NumberColumn* c : cols)
            if (c->scaled) return true;
        return false;
    }

    // INSERT [OR ...] INTO t [AS a] [(columns)] VALUES (...), ... | SELECT ... | WITH ...
    std::string Insert() {
        size_t k = 1;
        // The conflict clause is two words, such as OR REPLACE.
        if (Word(k, "OR")) k += 2;
        if (!Word(k, "INTO") || !Name(k + 1)) return sql_;
        const std::string table = NameOf(*Sig(k + 1));
        k += 2;
        // A bare name after the table is taken as an alias, unless it is one of the words that
        // begin the row source.
        if (Word(k, "AS")) k += 2;
        else if (Name(k) && !Word(k, "VALUES") && !Word(k, "SELECT") && !Word(k, "WITH") && !Word(k, "DEFAULT")) ++k;
        size_t open = k, close = k;
        if (Op(k, "(")) {
            close = Closing(k);
            if (close >= sig_.size()) return sql_;
            k = close + 1;
        }
        const TableColumns* columns = columns_.Of(table);
        std::vector<const NumberColumn*> targets;
        if (!columns) return sql_;
        // A name not found, or a row whose length differs from the target count, suggests the
        // cached columns are stale.
        if (!Targets(*columns, open, close, targets) || (Word(k, "VALUES") && !RowsFit(k, targets.size()))) {
            columns = columns_.Reload(table);   // another session may have added the column
            // Reload has freed what targets pointed to, so the list must be filled again before
            // use. Row lengths are not compared a second time, which is why Values checks item
            // against the size.
            if (!columns || !Targets(*columns, open, close, targets)) return sql_;
        }
        if (!AnyScaled(targets)) return sql_;
        if (Word(k, "VALUES")) return Values(k, *columns, targets);
        if (Word(k, "SELECT") || Word(k, "WITH")) return Select(k, *columns, targets);
        return sql_;
    }

    bool RowsFit(size_t k, size_t count) const {
        for (++k; Op(k, "(");) {
            const size_t close = Closing(k);
            size_t items = 0;
            // Each step jumps past one top-level comma, so "(1, F(2, 3))" counts as two items.
            for (size_t j = k + 1; j < close; j = ItemEnd(j, {}, true) + 1) ++items;
            if (items != count) return false;
            k = close + 1;
            if (!Op(k, ",")) break;
            ++k;
        }
        return true;
    }

    std::string Values(size_t k, const TableColumns& table, const std::vector<const NumberColumn*>& targets) {
        for (++k; Op(k, "(");) {
            const size_t close = Closing(k);
            size_t item = 0;
            for (size_t j = k + 1; j < close; ++item) {
                const size_t end = ItemEnd(j, {}, true);
                // Values are paired with columns by their place in the row.
                if (item < targets.size() && targets[item]->scaled) Wrap(j, end, table, *targets[item]);
                j = end + 1;
            }
            k = close + 1;
            if (!Op(k, ",")) break;
            ++k;
        }
        return Joined(0, t_.size());
    }

    // INSERT ... SELECT: the select becomes a named row source whose columns the insert reads
    // through VORNA_SCALE, so that every branch, star and ORDER BY of the select stays as it was.
    std::string Select(size_t k, const TableColumns& table, const std::vector<const NumberColumn*>& targets) {
        // CONFLICT is the stop word rather than ON, because ON also appears in the joins of an
        // ordinary select.
        const size_t end = ItemEnd(k, {"RETURNING", "CONFLICT"}, false);
        if (end < sig_.size() && !Op(end, ";") && !Word(end, "RETURNING")) return sql_;   // an upsert: left alone
        // From here on these are token indexes for Joined, no longer parser positions.
        const size_t selectAt = sig_[k], endAt = end < sig_.size() ? sig_[end] : t_.size();
        std::string names, items;
        for (size_t i = 0; i < targets.size(); ++i) {
            // Names go by position, so the select's own column names do not matter, even when they
            // repeat or are missing. With two targets and only the second scaled, items becomes
            // "VORNA$1", VORNA_SCALE("VORNA$2", ...).
            const std::string name = "\"VORNA$" + std::to_string(i + 1) + "\"";
            names += (i ? ", " : "") + name;
            items += i ? ", " : "";
            items += targets[i]->scaled ? "VORNA_SCALE(" + name + Suffix(table, *targets[i]) : name;
        }
        // The select moves into the WITH clause, then come the INSERT head and the new SELECT, and
        // last a RETURNING or ";" tail. A select that starts with its own WITH simply nests inside
        // the brackets.
        return "WITH \"VORNA$LINHA\" (" + names + ") AS (" + Joined(selectAt, endAt) + ") " + Joined(0, selectAt) +
               "SELECT " + items + " FROM \"VORNA$LINHA\"" + (endAt < t_.size() ? " " : "") + Joined(endAt, t_.size());
    }

    // UPDATE [OR ...] t [AS a] SET c = e, ... [FROM ...] [WHERE ...]
    std::string Update() {
        size_t k = 1;
        if (Word(k, "OR")) k += 2;
        if (!Name(k)) return sql_;
        const std::string table = NameOf(*Sig(k));
        ++k;
        if (Word(k, "AS")) k += 2;
        if (!Word(k, "SET")) return sql_;
        const TableColumns* columns = columns_.Of(table);
        if (!columns) return sql_;
        // Ranges are only collected here and wrapped later, because the need for a reload is known
        // once all names have been read. They are token positions, so a reload does not disturb
        // them.
        std::vector<std::pair<size_t, size_t>> values;
        std::vector<std::string> names;
        for (++k; k < sig_.size();) {
            const size_t end = ItemEnd(k, {"FROM", "WHERE", "RETURNING", "ORDER", "LIMIT"}, true);
            if (Name(k) && Op(k + 1, "=")) {
                names.push_back(NameOf(*Sig(k)));
                values.emplace_back(k + 2, end);
            }
            // Only a comma leads to another assignment; a stop word, ";" or the end finishes the
            // SET list.
            if (!Op(end, ",")) break;
            k = end + 1;
        }
        bool known = true;
        for (const std::string& n : names) known = known && columns->Find(n);
        // The pointer is replaced because Reload destroys the old object. A name still unknown
        // after that is skipped below and its value left as written.
        if (!known && !(columns = columns_.Reload(table))) return sql_;
        bool changed = false;
        for (size_t i = 0; i < names.size(); ++i) {
            const NumberColumn* c = columns->Find(names[i]);
            if (!c || !c->scaled) continue;
            Wrap(values[i].first, values[i].second, *columns, *c);
            changed = true;
        }
        return changed ? Joined(0, t_.size()) : sql_;
    }

    const std::string& sql_;
    NumberColumns& columns_;
    std::vector<Token> t_;
    std::vector<size_t> sig_;
    std::vector<std::string> pre_, post_;   // text written before / after each token
};

// 1e22 is the largest power of ten a double holds exactly, so the table stops there.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value rounded to `scale` decimals on its decimal digits, as ROUND rounds it. Most values are
// far from a half at that place: their nearest whole number of units is the answer, and it is the
// same double the decimal path would give (both are the correctly rounded quotient).
double Scaled(double value, int scale) {
    if (scale >= 0 && scale <= 15) {
        const double units = value * kPow10[scale];
        // Below 1e12 neighbouring doubles are about 0.0001 apart or closer, so the error of the
        // multiplication cannot carry a value across the gap between 0.4 and a true half. At scale
        // 2, 12.3434 gives 1234.34 units and returns 12.34, while 2.675 lies about 0.5 from a
        // whole number and takes the decimal path.
        if (std::fabs(units) < 1e12) {
            const double whole = std::nearbyint(units);
            if (std::fabs(units - whole) < 0.4) return whole / kPow10[scale];
        }
    }
    return RoundNumber(DbValue::FromFloat(value), scale, false).AsDouble();
}

// The name is the fourth argument, written by Suffix. SQLite copies the message, so the local
// string may go out of scope, and the error makes the running statement fail.
void Refuse(sqlite3_context* c, sqlite3_value* name) {
    const unsigned char* n = sqlite3_value_text(name);
    const std::string m = std::string("ORA-01438: value larger than specified precision allowed for this column (") +
                          (n ? reinterpret_cast<const char*>(n) : "") + ")";
    sqlite3_result_error(c, m.c_str(), static_cast<int>(m.size()));
}

// VORNA_SCALE(value, precision, scale, name): the value as the column stores it. A text that reads
// as a number is taken as that number, as the column's numeric affinity would take it; any other
// text, a null and a blob pass unchanged.
void ScaleFunction(sqlite3_context* c, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    int type = sqlite3_value_type(v);
    if (type == SQLITE_TEXT) type = sqlite3_value_numeric_type(v);
    const int precision = sqlite3_value_int(argv[1]), scale = sqlite3_value_int(argv[2]);
    // NUMBER(12,2) leaves 10 digits, so the rounded value must stay below 1e10 in size.
    // NUMBER(3,-2) leaves 5, and NUMBER(2,5) gives -3, a limit of 0.001.
    const int digits = precision - scale;   // integer digits the column holds
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        // A negative scale rounds to tens, hundreds ...
        const sqlite3_int64 r = scale < 0 ? RoundNumber(DbValue::FromInt(i), scale, false).i : i;
        // With 19 digits or more the limit passes the 64-bit range, so no integer can exceed it.
        // With zero or fewer digits the limit is 1 and only 0 is accepted.
        if (digits <= 18) {
            const long long limit = digits <= 0 ? 1 : static_cast<long long>(kPow10[digits]);
            if (r <= -limit || r >= limit) return Refuse(c, argv[3]);
        }
        return r == i ? sqlite3_result_value(c, v) : sqlite3_result_int64(c, r);
    }
    if (type == SQLITE_FLOAT) {
        const double d = sqlite3_value_double(v);
        // An infinity has no decimal digits to round and fits no precision, so it is refused
        // before Scaled sees it.
        if (!std::isfinite(d)) return Refuse(c, argv[3]);
        const double r = Scaled(d, scale);
        const double limit = digits >= 0 && digits <= 22 ? kPow10[digits] : std::pow(10.0, digits);
        // The limit is tested after rounding: 9.997 in a NUMBER(3,2) becomes 10, reaches the limit
        // of 10 and is refused.
        if (std::fabs(r) >= limit) return Refuse(c, argv[3]);
        if (r == d) return sqlite3_result_value(c, v);
        return sqlite3_result_double(c, r);
    }
    sqlite3_result_value(c, v);
}

}  // namespace

// Rewritten text calls VORNA_SCALE, so it must run on a connection that has been through
// RegisterNumberScale; otherwise SQLite cannot prepare it.
std::string ScaleWrites(const std::string& sql, NumberColumns& columns) {
    if (!WritesRows(sql)) return sql;
    return Scaler(sql, columns).Run();
}

void RegisterNumberScale(sqlite3* db) {
    // The function may be declared deterministic because its result depends on its four arguments
    // alone. SQLite keeps functions per connection, so each connection needs its own call.
    sqlite3_create_function_v2(db, "VORNA_SCALE", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, ScaleFunction, nullptr,
                               nullptr, nullptr);
}

}  // namespace vorna::sqlite
