#include "platform/db/postgres/PgDialect.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna::postgres {

using sql::Tok;
using sql::Token;
using namespace oracle::tokens;

namespace {

// Where DDL or a CAST names a type, the type's words ("NUMBER", "LONG RAW") and its bracketed
// arguments as written.
struct TypeAt {
    long first = -1, last = -1;   // significant positions, the arguments' bracket included
    std::string words, arguments;
};

// The type that starts at significant position k, if one does.
bool ReadType(const std::vector<Token>& t, const std::vector<size_t>& sig, long k, TypeAt& type) {
    const long n = static_cast<long>(sig.size());
    if (k >= n || t[sig[k]].kind != Tok::Word) return false;
    type.first = type.last = k;
    type.words = t[sig[k]].name;
    if (k + 1 < n && type.words == "LONG" && t[sig[k + 1]].Is("RAW")) {
        type.words = "LONG RAW";
        type.last = k + 1;
    }
    if (type.words == "DOUBLE" && k + 1 < n && t[sig[k + 1]].Is("PRECISION")) {
        type.words = "DOUBLE PRECISION";
        type.last = k + 1;
    }
    type.arguments.clear();
    if (type.last + 1 < n && t[sig[type.last + 1]].IsOp("(")) {
        const long close = Match(t, sig, type.last + 1, 1);
        if (close < 0) return false;
        for (long j = type.last + 2; j < close; ++j) type.arguments += t[sig[j]].text;
        type.last = close;
    }
    return !PostgresType(type.words, type.arguments).empty();
}

// Writes the type in place: its first token takes the server's type, the rest go.
void WriteType(std::vector<Token>& t, const std::vector<size_t>& sig, const TypeAt& type) {
    t[sig[type.first]].text = PostgresType(type.words, type.arguments);
    for (long j = type.first + 1; j <= type.last; ++j) t[sig[j]].text.clear();
}

// Oracle's quoted names are upper-case exactly where the unquoted ones are; PostgreSQL folds the
// unquoted ones to lower case, so a quoted name with no lower-case letter is written in lower case.
void QuotedNames(std::vector<Token>& t) {
    for (Token& x : t) {
        if (x.kind != Tok::Quoted) continue;
        bool lower = false;
        for (char c : x.text) lower = lower || std::islower(static_cast<unsigned char>(c));
        if (!lower) x.text = LowerCase(x.text);
    }
}

// ROWID is the row's place in its table: ctid. TTable keeps it current after every write (the
// driver's writes return the new one).
void RowIds(std::vector<Token>& t) {
    for (Token& x : t)
        if (x.kind == Tok::Word && x.name == "ROWID") x.text = "ctid";
}

// GREATEST and LEAST are syntax in PostgreSQL and skip nulls; Oracle's give null when any
// argument is null: the compatibility schema's functions.
void GreatestLeast(std::vector<Token>& t) {
    const std::vector<size_t> sig = Significant(t);
    for (size_t k = 0; k + 1 < sig.size(); ++k) {
        Token& x = t[sig[k]];
        if (x.kind != Tok::Word || !t[sig[k + 1]].IsOp("(") || (k > 0 && t[sig[k - 1]].IsOp("."))) continue;
        if (x.name == "GREATEST") x.text = "vorna_ora.ora_greatest";
        else if (x.name == "LEAST") x.text = "vorna_ora.ora_least";
    }
}

// a || b: the compatibility schema's || takes texts, numbers and dates beside a text, but no two
// numbers or two dates (a quoted literal beside a number would read as a number): every operand
// but a literal goes through TO_CHAR, which gives Oracle's text of a number or a date and a text
// as it is.
void Concatenations(std::vector<Token>& t) {
    const std::vector<size_t> sig = Significant(t);
    const long n = static_cast<long>(sig.size());
    std::set<std::pair<long, long>> operands;
    for (long k = 1; k + 1 < n; ++k) {
        if (!t[sig[k]].IsOp("||")) continue;
        operands.emplace(OperandStart(t, sig, k - 1), k - 1);
        operands.emplace(k + 1, OperandEnd(t, sig, k + 1));
    }
    for (auto [a, b] : operands) {
        if (a == b && (t[sig[a]].kind == Tok::String || t[sig[a]].Is("NULL"))) continue;
        t[sig[a]].text = "vorna_ora.to_char(" + t[sig[a]].text;
        t[sig[b]].text += ")";
    }
}

// TRIM(x) is syntax in PostgreSQL: the compatibility schema's ora_trim, which gives null for an
// empty result. TRIM(LEADING ... FROM x) stays PostgreSQL's own.
void Trims(std::vector<Token>& t) {
    const std::vector<size_t> sig = Significant(t);
    const long n = static_cast<long>(sig.size());
    for (long k = 0; k + 1 < n; ++k) {
        if (!t[sig[k]].Is("TRIM") || !t[sig[k + 1]].IsOp("(") || (k > 0 && t[sig[k - 1]].IsOp("."))) continue;
        const long close = Match(t, sig, k + 1, 1);
        bool from = false;
        for (long j = k + 2; j < close; ++j) from = from || t[sig[j]].Is("FROM");
        if (close > 0 && !from) t[sig[k]].text = "vorna_ora.ora_trim";
    }
}

// The text of significant positions a..b-1, with the blanks between them.
std::string TextOf(const std::vector<Token>& t, const std::vector<size_t>& sig, long a, long b) {
    std::string s;
    if (a < b)
        for (size_t i = sig[a]; i <= sig[b - 1]; ++i) s += t[i].text;
    return s;
}

// DECODE(x, s1, r1, ..., [d]) -> CASE WHEN x IS NOT DISTINCT FROM s1 THEN r1 ... ELSE d END: a
// null search value matches a null x, as in Oracle.
void Decode(std::vector<Token>& t) {
    for (;;) {
        const std::vector<size_t> sig = Significant(t);
        const long n = static_cast<long>(sig.size());
        long k = 0;
        while (k + 1 < n && !(t[sig[k]].Is("DECODE") && t[sig[k + 1]].IsOp("(") && !(k > 0 && t[sig[k - 1]].IsOp(".")))) ++k;
        if (k + 1 >= n) return;
        const long close = Match(t, sig, k + 1, 1);
        if (close < 0) return;
        const std::vector<std::pair<long, long>> args = SplitAtCommas(t, sig, k + 2, close);
        if (args.size() < 3) {
            t[sig[k]].text = "vorna_ora.decode";   // the server reports the wrong call
            continue;
        }
        const std::string x = "(" + TextOf(t, sig, args[0].first, args[0].second) + ")";
        std::string out = "CASE";
        size_t i = 1;
        for (; i + 1 < args.size(); i += 2)
            out += " WHEN " + x + " IS NOT DISTINCT FROM (" + TextOf(t, sig, args[i].first, args[i].second) + ") THEN (" +
                   TextOf(t, sig, args[i + 1].first, args[i + 1].second) + ")";
        if (i < args.size()) out += " ELSE (" + TextOf(t, sig, args[i].first, args[i].second) + ")";
        out += " END";
        for (size_t j = sig[k]; j <= sig[close]; ++j) t[j].text.clear();
        // Read again as tokens: a DECODE among the arguments is rewritten on the next round.
        std::vector<Token> again = sql::Tokenize(out);
        t.erase(t.begin() + static_cast<long>(sig[k]));
        t.insert(t.begin() + static_cast<long>(sig[k]), again.begin(), again.end());
    }
}

// CAST(x AS <Oracle type>): the server's type.
void Casts(std::vector<Token>& t) {
    const std::vector<size_t> sig = Significant(t);
    const long n = static_cast<long>(sig.size());
    for (long k = 0; k + 1 < n; ++k) {
        if (!t[sig[k]].Is("CAST") || !t[sig[k + 1]].IsOp("(")) continue;
        const long close = Match(t, sig, k + 1, 1);
        if (close < 0) continue;
        int depth = 0;
        for (long j = k + 2; j < close; ++j) {
            if (t[sig[j]].IsOp("(")) ++depth;
            else if (t[sig[j]].IsOp(")")) --depth;
            else if (depth == 0 && t[sig[j]].Is("AS")) {
                TypeAt type;
                if (ReadType(t, sig, j + 1, type) && type.last == close - 1) WriteType(t, sig, type);
                break;
            }
        }
    }
}

// A name that NamePass wrote as one word: a host table "SCHEMA.TABLE" carries its dot.
bool Qualified(const std::vector<Token>& t, const std::vector<size_t>& sig, long k) {
    return t[sig[k]].text.find('.') != std::string::npos ||
           (k + 1 < static_cast<long>(sig.size()) && t[sig[k + 1]].IsOp("."));
}

// The column definitions of a bracketed list from `open`: "name type ..." items get the server's
// type; constraints stay.
void ColumnTypes(std::vector<Token>& t, const std::vector<size_t>& sig, long open, long close) {
    for (auto [a, b] : SplitAtCommas(t, sig, open + 1, close)) {
        if (b - a < 2) continue;
        const Token& first = t[sig[a]];
        if (first.Is("CONSTRAINT") || first.Is("PRIMARY") || first.Is("UNIQUE") || first.Is("FOREIGN") || first.Is("CHECK"))
            continue;
        TypeAt type;
        if (ReadType(t, sig, a + 1, type) && type.last < b) WriteType(t, sig, type);
    }
}

// CREATE TABLE: the columns' types; a table in no schema is the session's own (TEMP), as a
// screen's work table is on Oracle the user's own.
void CreateTable(std::vector<Token>& t, const std::vector<size_t>& sig) {
    long k = 2;
    const long n = static_cast<long>(sig.size());
    if (k + 2 < n && t[sig[k]].Is("IF") && t[sig[k + 1]].Is("NOT") && t[sig[k + 2]].Is("EXISTS")) k += 3;
    if (k >= n) return;
    if (!Qualified(t, sig, k)) t[sig[0]].text += " TEMP";
    while (k < n && !t[sig[k]].IsOp("(") && !t[sig[k]].Is("AS")) ++k;
    if (k < n && t[sig[k]].IsOp("(")) {
        const long close = Match(t, sig, k, 1);
        if (close > 0) ColumnTypes(t, sig, k, close);
    }
}

// ALTER TABLE t ADD (c type, ...) | ADD c type | MODIFY (c type, ...) | MODIFY c type|NULL|NOT
// NULL|DEFAULT x | DROP (c, ...): PostgreSQL's one action per column.
void AlterTable(std::vector<Token>& t, const std::vector<size_t>& sig) {
    const long n = static_cast<long>(sig.size());
    long k = 3;
    if (k >= n) return;
    const Token& action = t[sig[k]];
    const bool add = action.Is("ADD"), modify = action.Is("MODIFY"), drop = action.Is("DROP");
    if (!add && !modify && !drop) return;
    std::vector<std::pair<long, long>> items;
    const bool bracketed = k + 1 < n && t[sig[k + 1]].IsOp("(");
    long close = n;
    if (bracketed) {
        close = Match(t, sig, k + 1, 1);
        if (close < 0) return;
        items = SplitAtCommas(t, sig, k + 2, close);
    } else {
        if (add && k + 1 < n && (t[sig[k + 1]].Is("CONSTRAINT") || t[sig[k + 1]].Is("PRIMARY") || t[sig[k + 1]].Is("UNIQUE") ||
                                 t[sig[k + 1]].Is("FOREIGN") || t[sig[k + 1]].Is("CHECK") || t[sig[k + 1]].Is("COLUMN")))
            return;
        if (drop) return;   // DROP COLUMN c, DROP CONSTRAINT x: PostgreSQL's own
        items.emplace_back(k + 1, n);
    }
    std::string out;
    for (auto [a, b] : items) {
        if (a >= b) continue;
        const std::string column = t[sig[a]].text;
        std::string each;
        if (drop) {
            each = "DROP COLUMN " + column;
        } else if (add) {
            TypeAt type;
            std::string rest;
            long from = a + 1;
            std::string typeText;
            if (ReadType(t, sig, a + 1, type) && type.last < b) {
                typeText = PostgresType(type.words, type.arguments);
                from = type.last + 1;
            }
            rest = TextOf(t, sig, from, b);
            each = "ADD COLUMN " + column + (typeText.empty() ? "" : " " + typeText) + (rest.empty() ? "" : " " + rest);
        } else {
            // MODIFY c [type] [DEFAULT x] [NULL | NOT NULL]
            long j = a + 1;
            TypeAt type;
            if (j < b && ReadType(t, sig, j, type) && type.last < b) {
                each = "ALTER COLUMN " + column + " TYPE " + PostgresType(type.words, type.arguments);
                j = type.last + 1;
            }
            auto also = [&](const std::string& s) { each += (each.empty() ? "" : ", ") + s; };
            while (j < b) {
                if (t[sig[j]].Is("DEFAULT")) {
                    long e = j + 1;
                    while (e < b && !t[sig[e]].Is("NULL") && !t[sig[e]].Is("NOT")) ++e;
                    // DEFAULT NULL is a default too.
                    if (e == j + 1 && e < b && t[sig[e]].Is("NULL")) ++e;
                    also("ALTER COLUMN " + column + " SET DEFAULT " + TextOf(t, sig, j + 1, e));
                    j = e;
                } else if (t[sig[j]].Is("NOT") && j + 1 < b && t[sig[j + 1]].Is("NULL")) {
                    also("ALTER COLUMN " + column + " SET NOT NULL");
                    j += 2;
                } else if (t[sig[j]].Is("NULL")) {
                    also("ALTER COLUMN " + column + " DROP NOT NULL");
                    ++j;
                } else {
                    also(TextOf(t, sig, j, b));   // the server reports what it cannot read
                    j = b;
                }
            }
        }
        out += (out.empty() ? "" : ", ") + each;
    }
    for (long j = k; j < (bracketed ? close + 1 : n); ++j) t[sig[j]].text.clear();
    t[sig[k]].text = out;
}

// CREATE SEQUENCE: Oracle's options in PostgreSQL's words; a sequence in no schema goes to
// public (the first schema of the session's path is the compatibility schema's).
void CreateSequence(std::vector<Token>& t, const std::vector<size_t>& sig, oracle::Rewritten& r) {
    const long n = static_cast<long>(sig.size());
    if (n < 3) return;
    r.sequence = t[sig[2]].name;
    if (!Qualified(t, sig, 2)) t[sig[2]].text = "public." + t[sig[2]].text;
    for (long k = 3; k < n; ++k) {
        Token& x = t[sig[k]];
        if (x.Is("NOCACHE") || x.Is("NOORDER") || x.Is("ORDER")) x.text.clear();
        else if (x.Is("NOCYCLE")) x.text = "NO CYCLE";
        else if (x.Is("NOMAXVALUE")) x.text = "NO MAXVALUE";
        else if (x.Is("NOMINVALUE")) x.text = "NO MINVALUE";
        else if ((x.Is("MAXVALUE") || x.Is("MINVALUE")) && k + 1 < n && t[sig[k + 1]].kind == Tok::Number &&
                 t[sig[k + 1]].text.size() > 18)
            t[sig[k + 1]].text = "9223372036854775807";   // Oracle's 28 nines: as far as the server counts
    }
}

// The statement's first significant words, upper-case.
bool Starts(const std::vector<Token>& t, const std::vector<size_t>& sig, std::initializer_list<const char*> words) {
    size_t k = 0;
    for (const char* w : words) {
        if (k >= sig.size() || !t[sig[k]].Is(w)) return false;
        ++k;
    }
    return true;
}

// DDL in Oracle's form.
void Ddl(std::vector<Token>& t, oracle::Rewritten& r) {
    const std::vector<size_t> sig = Significant(t);
    const long n = static_cast<long>(sig.size());
    if (Starts(t, sig, {"CREATE", "TABLE"})) {
        CreateTable(t, sig);
    } else if (Starts(t, sig, {"ALTER", "TABLE"})) {
        AlterTable(t, sig);
    } else if (Starts(t, sig, {"CREATE", "SEQUENCE"})) {
        CreateSequence(t, sig, r);
    } else if (Starts(t, sig, {"DROP", "SEQUENCE"}) && n > 2) {
        r.sequence = t[sig[2]].name;
    } else if (Starts(t, sig, {"CREATE", "VIEW"}) || Starts(t, sig, {"CREATE", "OR", "REPLACE", "VIEW"})) {
        const long k = t[sig[1]].Is("OR") ? 4 : 2;
        if (k < n && !Qualified(t, sig, k)) t[sig[k]].text = "public." + t[sig[k]].text;
    } else if (Starts(t, sig, {"CREATE", "INDEX"}) || Starts(t, sig, {"CREATE", "UNIQUE", "INDEX"})) {
        // The index goes to its table's schema: its name carries none.
        const long k = t[sig[1]].Is("UNIQUE") ? 3 : 2;
        if (k < n) {
            std::string& name = t[sig[k]].text;
            const size_t dot = name.rfind('.');
            if (dot != std::string::npos) name = name.substr(dot + 1);
        }
    } else if (Starts(t, sig, {"DROP", "TABLE"})) {
        for (long k = 2; k < n; ++k) {
            if (t[sig[k]].Is("PURGE")) t[sig[k]].text.clear();
            if (t[sig[k]].Is("CONSTRAINTS") && k > 0 && t[sig[k - 1]].Is("CASCADE")) t[sig[k]].text.clear();
        }
    } else if (Starts(t, sig, {"RENAME"}) && n == 4 && t[sig[2]].Is("TO")) {
        t[sig[0]].text = "ALTER TABLE";
        t[sig[2]].text = "RENAME TO";
    }
}

// Words after a FROM item's closing bracket that are no alias of it.
bool EndsFromItem(const Token& x) {
    if (x.kind == Tok::Quoted) return false;
    if (x.kind != Tok::Word) return true;
    for (const char* w : {"WHERE", "GROUP", "ORDER", "HAVING", "UNION", "MINUS", "EXCEPT", "INTERSECT", "JOIN", "INNER",
                          "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "ON", "USING", "CONNECT", "START", "FOR", "LIMIT",
                          "OFFSET", "WINDOW", "FETCH", "RETURNING", "SET", "VALUES"})
        if (x.Is(w)) return true;
    return false;
}

// A subquery in FROM needs a name in PostgreSQL 15; Oracle's may have none.
void SubqueryNames(std::vector<Token>& t) {
    const std::vector<size_t> sig = Significant(t);
    const long n = static_cast<long>(sig.size());
    int named = 0;
    std::vector<bool> fromList{false};   // per bracket level: inside a FROM list
    for (long k = 0; k < n; ++k) {
        const Token& x = t[sig[k]];
        if (x.IsOp("(")) {
            const Token* prev = k > 0 ? &t[sig[k - 1]] : nullptr;
            const bool item = prev && (prev->Is("FROM") || prev->Is("JOIN") || (prev->IsOp(",") && fromList.back()));
            if (item && k + 1 < n && (t[sig[k + 1]].Is("SELECT") || t[sig[k + 1]].Is("WITH"))) {
                const long close = Match(t, sig, k, 1);
                if (close > 0 && (close + 1 >= n || EndsFromItem(t[sig[close + 1]])) && !(close + 1 < n && t[sig[close + 1]].Is("AS")))
                    t[sig[close]].text += " VORNA$SUB" + std::to_string(++named);
            }
            fromList.push_back(false);
            continue;
        }
        if (x.IsOp(")")) {
            if (fromList.size() > 1) fromList.pop_back();
            continue;
        }
        if (x.kind != Tok::Word) continue;
        if (x.Is("FROM")) fromList.back() = true;
        else if (x.Is("WHERE") || x.Is("GROUP") || x.Is("ORDER") || x.Is("HAVING") || x.Is("UNION") || x.Is("MINUS") ||
                 x.Is("EXCEPT") || x.Is("INTERSECT") || x.Is("SELECT") || x.Is("ON") || x.Is("CONNECT") || x.Is("FOR"))
            fromList.back() = false;
    }
}

}  // namespace

std::string PgDialect::SessionTableName(std::string_view schema, std::string_view table) {
    return UpperCase(schema) + "__" + UpperCase(table);
}

std::string PgDialect::HostTable(std::string_view schema, std::string_view table, std::string_view link) const {
    const std::string s = UpperCase(schema), name = UpperCase(table);
    if (!link.empty()) return UpperCase(link) + (s.empty() ? "" : "__" + s) + "." + name;
    if (!sessionTables_.empty() && sessionTables_.count(s + "." + name)) return "pg_temp." + SessionTableName(s, name);
    return s + "." + name;
}

std::string PgDialect::SequenceValue(const std::string& sequence, bool next) const {
    std::string name = UpperCase(sequence);
    const size_t at = name.find('@');
    if (at != std::string::npos) {
        // seq@LINK: the link's schema of that name ("VORNA.SQ@MASTER" -> MASTER__VORNA.SQ).
        const std::string link = name.substr(at + 1);
        name = name.substr(0, at);
        const size_t dot = name.find('.');
        name = dot == std::string::npos ? link + "." + name : link + "__" + name;
    }
    return std::string(next ? "nextval" : "currval") + "('" + name + "')";
}

// Never sent: the connection runs a statement with host routines on the client or refuses it,
// naming them (Rewritten::routines).
std::vector<Token> PgDialect::RoutineCall(const std::string& routine, bool brackets, bool noArguments) const {
    std::vector<Token> t{Make(Tok::Word, "VORNA$ROTINA")};
    if (brackets) {
        t.push_back(Make(Tok::Op, "("));
        if (!noArguments) t.push_back(Make(Tok::Word, "VORNA$ARGUMENTOS,"));
    }
    return t;
}

std::string PgDialect::TableFunction(const std::string& routine) const { return "VORNA$TABELA"; }

// -> string_agg([DISTINCT] value, separator ORDER BY keys): PostgreSQL orders inside the
// aggregate; nulls placed as Oracle places them.
std::vector<Token> PgDialect::Listagg(const oracle::ListaggCall& call) const {
    std::string s = "string_agg(";
    if (call.distinct) s += "DISTINCT ";
    s += "vorna_ora.to_char(" + sql::Join(call.value) + "), ";
    s += call.separator.empty() ? "NULL" : sql::Join(call.separator);
    std::string order;
    for (const oracle::ListaggCall::Key& key : call.order) {
        std::string expr = sql::Join(key.expr);
        // With DISTINCT the order is of the values aggregated, as Oracle's is.
        if (call.distinct && sql::Join(key.expr) == sql::Join(call.value)) expr = "vorna_ora.to_char(" + expr + ")";
        order += (order.empty() ? " ORDER BY " : ", ") + expr + (key.descending ? " DESC" : " ASC") +
                 (key.nullsFirst ? " NULLS FIRST" : " NULLS LAST");
    }
    s += order + ")";
    return {Make(Tok::Word, s)};
}

void PgDialect::Finish(std::vector<Token>& tokens, oracle::Rewritten& r) const {
    QuotedNames(tokens);
    RowIds(tokens);
    Concatenations(tokens);
    Trims(tokens);
    Decode(tokens);
    GreatestLeast(tokens);
    Casts(tokens);
    Ddl(tokens, r);
    SubqueryNames(tokens);
}

std::string PostgresType(std::string_view words, std::string_view arguments) {
    const std::string w = UpperCase(words);
    std::string a = UpperCase(arguments);
    // "10 CHAR", "10 BYTE": the length alone.
    for (const char* unit : {" CHAR", " BYTE"}) {
        const size_t at = a.find(unit);
        if (at != std::string::npos) a = Trim(a.substr(0, at));
    }
    a = Trim(a);
    const std::string args = a.empty() ? "" : "(" + a + ")";
    if (w == "NUMBER" || w == "NUMERIC" || w == "DECIMAL") {
        if (a.empty()) return "numeric";
        std::string p = a, s = "0";
        const size_t comma = a.find(',');
        if (comma != std::string::npos) {
            p = Trim(a.substr(0, comma));
            s = Trim(a.substr(comma + 1));
        }
        if (p == "*") p = "38";
        return "numeric(" + p + "," + s + ")";
    }
    if (w == "INTEGER" || w == "INT" || w == "SMALLINT") return "numeric";
    if (w == "VARCHAR2" || w == "NVARCHAR2" || w == "VARCHAR") return "varchar" + args;
    if (w == "CHAR" || w == "NCHAR") return "char" + (args.empty() ? std::string("(1)") : args);
    if (w == "DATE") return "timestamp(0)";
    if (w == "TIMESTAMP") return "timestamp" + args;
    if (w == "CLOB" || w == "NCLOB" || w == "LONG") return "text";
    if (w == "BLOB" || w == "RAW" || w == "LONG RAW") return "bytea";
    if (w == "FLOAT" || w == "BINARY_DOUBLE" || w == "BINARY_FLOAT" || w == "DOUBLE PRECISION" || w == "REAL")
        return "double precision";
    return {};
}

bool SelectsFromDualOnly(const std::vector<Token>& t) {
    const std::vector<size_t> sig = Significant(t);
    const long n = static_cast<long>(sig.size());
    if (n == 0 || !t[sig[0]].Is("SELECT")) return false;
    int depth = 0;
    long from = -1;
    for (long k = 0; k < n; ++k) {
        if (t[sig[k]].IsOp("(")) ++depth;
        else if (t[sig[k]].IsOp(")")) --depth;
        else if (depth == 0 && k > 0 && (t[sig[k]].Is("SELECT") || t[sig[k]].Is("UNION") || t[sig[k]].Is("MINUS")))
            return false;
        else if (depth > 0 && t[sig[k]].Is("FROM"))
            return false;   // a subquery: its rows are the server's
        else if (depth == 0 && t[sig[k]].Is("FROM") && from < 0)
            from = k;
    }
    if (from < 0 || from + 1 >= n) return false;
    long k = from + 1;
    if (k + 2 < n && t[sig[k]].Is("VORNA") && t[sig[k + 1]].IsOp(".")) k += 2;
    if (!t[sig[k]].Is("DUAL")) return false;
    ++k;
    if (k < n && t[sig[k]].IsOp(";")) ++k;
    return k == n;
}

}  // namespace vorna::postgres
