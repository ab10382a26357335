// Date and value-kind typing of a query's expression columns from the select list's shape (see
// ColumnTypes.h).
#include "platform/db/sqlite/ColumnTypes.h"

#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "platform/base/Text.h"
#include "platform/db/SqlLexer.h"

namespace vorna::sqlite {

namespace {

using sql::Tok;
using sql::Token;

struct Range {
    size_t b, e;   // [b, e) in the statement's non-blank tokens
    bool Empty() const { return b >= e; }
};

bool AnyOf(const Token& t, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (t.Is(w)) return true;
    return false;
}

// A CASE ... END nests as parentheses do: its THEN d + 1 is no sum of the item.
bool Opens(const Token& k) { return k.IsOp("(") || k.Is("CASE"); }
bool Closes(const Token& k) { return k.IsOp(")") || k.Is("END"); }

// Functions whose value has the type of their first argument.
bool FirstArgumentTyped(const Token& name) {
    return AnyOf(name, {"NVL", "COALESCE", "IFNULL", "NULLIF", "TRUNC", "ROUND", "MAX", "MIN", "GREATEST", "LEAST"});
}

class Typer {
public:
    Typer(const std::vector<const Token*>& t, std::function<bool(const std::string&)> isDateRef)
        : t_(t), isDateRef_(std::move(isDateRef)) {}

    // A sum of terms is a date when its dates, counted with their signs, come to one.
    bool IsDate(Range r) const {
        if (r.Empty() || t_[r.b]->IsOp("-") || t_[r.b]->IsOp("+")) return false;
        int dates = 0, sign = 1, depth = 0;
        size_t start = r.b;
        for (size_t i = r.b; i < r.e; ++i) {
            if (Opens(*t_[i])) ++depth;
            else if (Closes(*t_[i])) --depth;
            else if (depth == 0 && i > start && (t_[i]->IsOp("+") || t_[i]->IsOp("-"))) {
                if (TermIsDate({start, i})) dates += sign;
                sign = t_[i]->IsOp("-") ? -1 : 1;
                start = i + 1;
            }
        }
        if (TermIsDate({start, r.e})) dates += sign;
        return dates == 1;
    }

    // The index of the ")" that closes the "(" at i, or the range's end.
    size_t Closing(size_t i, size_t end) const {
        int depth = 0;
        for (size_t k = i; k < end; ++k) {
            if (t_[k]->IsOp("(")) ++depth;
            else if (t_[k]->IsOp(")") && --depth == 0) return k;
        }
        return end;
    }

    // Pieces of a range split at its top-level commas.
    std::vector<Range> Split(Range r) const {
        std::vector<Range> out;
        int depth = 0;
        size_t start = r.b;
        for (size_t i = r.b; i < r.e; ++i) {
            if (t_[i]->IsOp("(")) ++depth;
            else if (t_[i]->IsOp(")")) --depth;
            else if (depth == 0 && t_[i]->IsOp(",")) {
                out.push_back({start, i});
                start = i + 1;
            }
        }
        out.push_back({start, r.e});
        return out;
    }

    // The parameter an item passes on: "?k" itself, in parentheses or (`throughFunctions`) as the
    // first argument of a function that gives its first argument's type; 0 for anything else.
    int ParamOf(Range r, bool throughFunctions = true) const {
        for (;;) {
            if (r.Empty()) return 0;
            const Token& a = *t_[r.b];
            if (a.IsOp("(") && Closing(r.b, r.e) == r.e - 1) {
                r = {r.b + 1, r.e - 1};
                continue;
            }
            if (throughFunctions && a.kind == Tok::Word && r.e - r.b >= 3 && t_[r.b + 1]->IsOp("(") &&
                Closing(r.b + 1, r.e) == r.e - 1 && FirstArgumentTyped(a)) {
                r = Split({r.b + 2, r.e - 1})[0];
                continue;
            }
            if (r.e - r.b == 1 && a.kind == Tok::Param && a.text.size() > 1 && a.text[0] == '?')
                return std::atoi(a.text.c_str() + 1);
            if (r.e - r.b == 2 && a.IsOp("?") && t_[r.b + 1]->kind == Tok::Number) return std::atoi(t_[r.b + 1]->text.c_str());
            return 0;
        }
    }

    // The END that closes the CASE at i, or the range's end.
    size_t CaseEnd(size_t i, size_t end) const {
        int depth = 0;
        for (size_t k = i; k < end; ++k) {
            if (Opens(*t_[k])) ++depth;
            else if (Closes(*t_[k]) && --depth == 0) return k;
        }
        return end;
    }

    // The results of a CASE's body: after each THEN and after ELSE.
    std::vector<Range> CaseResults(Range body) const {
        std::vector<Range> out;
        size_t start = body.e;   // the result being read, body.e for none
        int depth = 0;
        for (size_t i = body.b; i < body.e; ++i) {
            const Token& x = *t_[i];
            if (depth == 0 && (x.Is("WHEN") || x.Is("THEN") || x.Is("ELSE"))) {
                if (start != body.e) out.push_back({start, i});
                start = x.Is("WHEN") ? body.e : i + 1;
            }
            if (Opens(x)) ++depth;
            else if (Closes(x)) --depth;
        }
        if (start != body.e) out.push_back({start, body.e});
        return out;
    }

private:
    // A CASE is a date when every result it gives is a date or NULL, and one at least is a date,
    // as Oracle types it. Every result is read, so that the names in each are gathered.
    bool CaseIsDate(Range body) const {
        int dates = 0, others = 0;
        for (const Range& x : CaseResults(body)) {
            if (x.Empty() || (x.e - x.b == 1 && t_[x.b]->Is("NULL"))) continue;
            if (IsDate(x)) ++dates;
            else ++others;
        }
        return dates > 0 && others == 0;
    }

    bool TermIsDate(Range r) const {
        if (r.Empty()) return false;
        const Token& a = *t_[r.b];
        if (a.IsOp("(") && Closing(r.b, r.e) == r.e - 1) {
            Range inner{r.b + 1, r.e - 1};
            return !inner.Empty() && !t_[inner.b]->Is("SELECT") && IsDate(inner);
        }
        if (a.Is("CASE") && CaseEnd(r.b, r.e) == r.e - 1) return CaseIsDate({r.b + 1, r.e - 1});
        if (a.kind == Tok::Word && r.e - r.b >= 3 && t_[r.b + 1]->IsOp("(") && Closing(r.b + 1, r.e) == r.e - 1)
            return CallIsDate(a, Split({r.b + 2, r.e - 1}));
        return RefIsDate(r);
    }

    bool CallIsDate(const Token& name, std::vector<Range> args) const {
        if (AnyOf(name, {"VORNA_SYSDATE", "TO_DATE", "ADD_MONTHS", "LAST_DAY", "NEXT_DAY"})) return true;
        auto arg = [&](size_t i) {
            if (i >= args.size()) return false;
            Range r = args[i];
            if (!r.Empty() && AnyOf(*t_[r.b], {"DISTINCT", "ALL"})) ++r.b;
            return IsDate(r);
        };
        // NVL(:p, SYSDATE): a parameter's type is known only when bound; the other argument's
        // type stands for it (the bound value's own type is added by the statement).
        if (FirstArgumentTyped(name)) return args.size() > 1 && ParamOf(args[0]) ? arg(1) : arg(0);
        if (name.Is("CAST")) return args.size() == 1 && !args[0].Empty() && AnyOf(*t_[args[0].e - 1], {"DATE", "TIMESTAMP"});
        if (name.Is("NVL2")) return arg(1);
        if (name.Is("DECODE")) return arg(2);
        return false;
    }

    // A column name, plain or qualified: its declared type decides.
    bool RefIsDate(Range r) const {
        std::string ref;
        for (size_t i = r.b; i < r.e; ++i) {
            const Token& k = *t_[i];
            const bool name = (i - r.b) % 2 == 0;
            if (name ? (k.kind != Tok::Word && k.kind != Tok::Quoted) : !k.IsOp(".")) return false;
            ref += k.text;
        }
        if ((r.e - r.b) % 2 == 0) return false;
        if (r.e - r.b == 1 && AnyOf(*t_[r.b], {"NULL", "TRUE", "FALSE", "CURRENT_DATE", "CURRENT_TIMESTAMP"}))
            return false;
        return isDateRef_(ref);
    }

    const std::vector<const Token*>& t_;
    std::function<bool(const std::string&)> isDateRef_;
};

bool DateDecl(const char* decl) {
    if (!decl) return false;
    const std::string t = UpperCase(decl);
    return t.rfind("DATE", 0) == 0 || t.rfind("TIMESTAMP", 0) == 0;
}

// A SELECT's list, split into its items (aliases dropped), and its FROM clause.
struct SelectList {
    std::vector<Token> tokens;
    std::vector<const Token*> t;   // the non-blank tokens
    std::vector<size_t> at;        // each kept token's place in `tokens`
    std::vector<Range> items;
    size_t star = 0;               // the item that is a star ("*", "V.*"); items.size() for none
    int others = 0;                // the items that are no star
    bool compound = false;         // UNION, INTERSECT or EXCEPT joins another select
    std::string from;              // from FROM to the first branch's end
    std::string source;            // from FROM to its row sources' end (before WHERE, GROUP BY ...)
    std::string Text(Range r) const { return sql::Join(tokens, at[r.b], r.e < t.size() ? at[r.e] : tokens.size()); }
};

// False when the text is no plain SELECT or its items cannot be matched to `columns` columns.
bool ParseSelect(const std::string& sql, int columns, SelectList& s) {
    s.tokens = sql::Tokenize(sql);
    const std::vector<Token>& tokens = s.tokens;
    std::vector<const Token*>& t = s.t;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (!tokens[i].Blank()) {
            t.push_back(&tokens[i]);
            s.at.push_back(i);
        }
    if (t.empty() || !t[0]->Is("SELECT")) return false;
    size_t first = 1;
    if (first < t.size() && AnyOf(*t[first], {"DISTINCT", "ALL"})) ++first;

    // The select list ends at FROM; the FROM clause at the first branch's end, its row sources
    // at the first clause after them.
    size_t listEnd = t.size(), fromEnd = t.size(), sourceEnd = t.size();
    int depth = 0;
    for (size_t i = first; i < t.size(); ++i) {
        if (t[i]->IsOp("(")) ++depth;
        else if (t[i]->IsOp(")")) --depth;
        else if (depth == 0 && listEnd == t.size() && AnyOf(*t[i], {"FROM", "UNION", "INTERSECT", "EXCEPT", "ORDER", "LIMIT"}))
            listEnd = i;
        if (depth == 0 && i > listEnd && sourceEnd == t.size() &&
            AnyOf(*t[i], {"WHERE", "GROUP", "HAVING", "WINDOW", "UNION", "INTERSECT", "EXCEPT", "ORDER", "LIMIT"}))
            sourceEnd = i;
        if (depth == 0 && i > listEnd && AnyOf(*t[i], {"UNION", "INTERSECT", "EXCEPT", "ORDER", "LIMIT"})) {
            fromEnd = i;
            break;
        }
    }
    for (size_t i : {listEnd, fromEnd})
        s.compound = s.compound || (i < t.size() && AnyOf(*t[i], {"UNION", "INTERSECT", "EXCEPT"}));
    if (listEnd < t.size() && !t[listEnd]->Is("FROM")) fromEnd = sourceEnd = listEnd;
    auto text = [&](size_t b, size_t e) { return b < e ? sql::Join(tokens, s.at[b], e < t.size() ? s.at[e] : tokens.size()) : ""; };
    s.from = text(listEnd, fromEnd);
    s.source = text(listEnd, std::min(sourceEnd, fromEnd));

    Typer collect(t, nullptr);
    s.items = collect.Split({first, listEnd});
    // One star ("*" or "V.*") stands for the columns the other items leave; more cannot be placed.
    s.star = s.items.size();
    for (size_t i = 0; i < s.items.size(); ++i) {
        const Range& r = s.items[i];
        if (r.Empty() || !t[r.e - 1]->IsOp("*") || (r.e - r.b != 1 && !(r.e - r.b >= 3 && t[r.e - 2]->IsOp("."))))
            continue;
        if (s.star != s.items.size()) return false;
        s.star = i;
    }
    s.others = static_cast<int>(s.items.size()) - (s.star < s.items.size() ? 1 : 0);
    if (s.star == s.items.size() ? s.others != columns : s.others > columns) return false;
    for (Range& r : s.items) {
        // Drop the alias: a trailing name after an operand ("MAX(d) ultima", "d AS dia").
        if (r.e - r.b >= 2) {
            const Token& last = *t[r.e - 1];
            const Token& prev = *t[r.e - 2];
            const bool name = (last.kind == Tok::Word && !last.Is("END")) || last.kind == Tok::Quoted;
            if (name && (prev.kind != Tok::Op || prev.text == ")")) {
                --r.e;
                if (r.e - r.b >= 2 && t[r.e - 1]->Is("AS")) --r.e;
            }
        }
    }
    return true;
}

ExpressionTypes ColumnTypesAt(sqlite3* db, const std::string& sql, int columns, int depth);

// The subqueries of a FROM clause's own level, by their alias in upper case ("" without one).
std::vector<std::pair<std::string, std::string>> Subqueries(const std::string& from) {
    const std::vector<Token> tokens = sql::Tokenize(from);
    std::vector<size_t> k;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (!tokens[i].Blank()) k.push_back(i);
    std::vector<std::pair<std::string, std::string>> out;
    int depth = 0;
    for (size_t i = 0; i < k.size(); ++i) {
        const Token& a = tokens[k[i]];
        if (a.IsOp(")")) --depth;
        if (!a.IsOp("(")) continue;
        if (depth++ != 0 || i + 1 >= k.size() || !tokens[k[i + 1]].Is("SELECT")) continue;
        size_t close = i + 1;
        for (int d = 1; close + 1 < k.size() && d > 0;) {
            ++close;
            if (tokens[k[close]].IsOp("(")) ++d;
            else if (tokens[k[close]].IsOp(")")) --d;
        }
        std::string alias;
        size_t j = close + 1;
        if (j < k.size() && tokens[k[j]].Is("AS")) ++j;
        if (j < k.size() && (tokens[k[j]].kind == Tok::Word || tokens[k[j]].kind == Tok::Quoted) &&
            !AnyOf(tokens[k[j]], {"WHERE", "JOIN", "LEFT", "RIGHT", "INNER", "CROSS", "FULL", "ON", "GROUP", "ORDER",
                                  "HAVING", "UNION", "LIMIT", "NATURAL", "USING", "WINDOW"}))
            alias = UpperCase(tokens[k[j]].kind == Tok::Quoted ? tokens[k[j]].text.substr(1, tokens[k[j]].text.size() - 2)
                                                               : tokens[k[j]].text);
        out.emplace_back(alias, sql::Join(tokens, k[i + 1], k[close]));
        i = close;
        --depth;
    }
    return out;
}

// The subquery an alias names (upper case; "" for the clause's only subquery), or null.
const std::string* SubqueryOf(const std::vector<std::pair<std::string, std::string>>& subqueries,
                              const std::string& alias) {
    const std::string* select = nullptr;
    for (const auto& [name, text] : subqueries)
        if (alias.empty() ? subqueries.size() == 1 : name == alias) select = &text;
    return select;
}

// A select's columns as SQLite prepares it: their count, and where the column of a name stands
// (-1 when none) with its declared type (null for an expression). False when it does not prepare.
struct PreparedColumn {
    int count = 0;
    int at = -1;
    bool declared = false;
    std::string decl;
};
bool PrepareColumn(sqlite3* db, const std::string& select, const std::string& column, PreparedColumn& out) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, select.c_str(), static_cast<int>(select.size()), &st, nullptr) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        return false;
    }
    out.count = sqlite3_column_count(st);
    for (int i = 0; i < out.count && out.at < 0 && !column.empty(); ++i)
        if (SameText(sqlite3_column_name(st, i), column)) out.at = i;
    const char* decl = out.at >= 0 ? sqlite3_column_decltype(st, out.at) : nullptr;
    out.declared = decl != nullptr;
    out.decl = decl ? decl : "";
    sqlite3_finalize(st);
    return true;
}

// Whether the column of that name of a select is a date, declared or by its shape.
bool SelectColumnIsDate(sqlite3* db, const std::string& select, const std::string& column, int depth) {
    PreparedColumn c;
    if (!PrepareColumn(db, select, column, c) || c.at < 0) return false;
    if (c.declared) return DateDecl(c.decl.c_str());
    const ExpressionTypes types = ColumnTypesAt(db, select, c.count, depth + 1);
    return static_cast<size_t>(c.at) < types.date.size() && types.date[c.at];
}

// What preparing a clause's column references over it tells of each: whether the clause knows
// it, and its declared type; a name of a FROM subquery's expression has none, and is found again
// in that subquery by `alias` and `column`.
struct RefDecl {
    bool known = false;
    bool declared = false;
    std::string decl;
    std::string alias, column;   // upper-case alias ("" unqualified), unquoted column
};
std::map<std::string, RefDecl> ProbeDecls(sqlite3* db, const std::set<std::string>& refs, const std::string& from) {
    std::map<std::string, RefDecl> out;
    auto probe = [&](const std::vector<std::string>& names) {
        std::string sql = "SELECT ";
        for (size_t i = 0; i < names.size(); ++i) sql += (i ? ", " : "") + names[i];
        sql += " " + from;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK || !st) {
            sqlite3_finalize(st);
            return false;
        }
        for (size_t i = 0; i < names.size(); ++i) {
            const char* decl = sqlite3_column_decltype(st, static_cast<int>(i));
            RefDecl& d = out[names[i]];
            d.known = true;
            d.declared = decl != nullptr;
            d.decl = decl ? decl : "";
        }
        sqlite3_finalize(st);
        return true;
    };
    std::vector<std::string> all(refs.begin(), refs.end());
    if (all.empty()) return out;
    if (!probe(all))
        for (const std::string& r : all)
            if (!probe({r})) out[r] = RefDecl{};
    for (auto& [ref, d] : out) {
        const size_t dot = ref.rfind('.');
        d.alias = dot == std::string::npos ? "" : ref.substr(0, dot);
        d.column = dot == std::string::npos ? ref : ref.substr(dot + 1);
        for (std::string* x : {&d.alias, &d.column})
            if (x->size() >= 2 && x->front() == '"' && x->back() == '"') *x = x->substr(1, x->size() - 2);
        d.alias = UpperCase(d.alias);
    }
    return out;
}

// The date-ness of each name, read by preparing the names over the FROM clause: a declared type
// decides; a column of a FROM subquery without one is typed by that subquery's own item. A name
// the clause does not know is no date.
std::map<std::string, bool> ProbeRefs(sqlite3* db, const std::set<std::string>& refs, const std::string& from, int depth) {
    std::map<std::string, bool> out;
    const std::map<std::string, RefDecl> decls = ProbeDecls(db, refs, from);
    bool undeclared = false;
    for (const auto& [ref, d] : decls) {
        out[ref] = d.known && DateDecl(d.declared ? d.decl.c_str() : nullptr);
        undeclared = undeclared || (d.known && !d.declared);
    }
    if (!undeclared || depth >= 4) return out;
    const auto subqueries = Subqueries(from);
    for (const auto& [ref, d] : decls)
        if (d.known && !d.declared)
            if (const std::string* select = SubqueryOf(subqueries, d.alias))
                out[ref] = SelectColumnIsDate(db, *select, d.column, depth);
    return out;
}

// The alias of a star item ("V" of "V.*"; "" for "*").
std::string StarAlias(const std::vector<const Token*>& t, Range star) {
    if (star.e - star.b < 3) return "";
    const Token& q = *t[star.e - 3];
    return UpperCase(q.kind == Tok::Quoted ? q.text.substr(1, q.text.size() - 2) : q.text);
}

// The subquery a star over a FROM clause stands for ("V.*", or "*" over the clause's only
// subquery) when it gives exactly the star's `columns` columns; else null.
const std::string* StarSubquery(sqlite3* db, const std::vector<const Token*>& t, Range star,
                                const std::vector<std::pair<std::string, std::string>>& subqueries, size_t columns) {
    const std::string* select = SubqueryOf(subqueries, StarAlias(t, star));
    PreparedColumn c;
    if (!select || !PrepareColumn(db, *select, "", c) || static_cast<size_t>(c.count) != columns) return nullptr;
    return select;
}

// The columns of a star over a FROM subquery, typed by that subquery's items; else none a date.
std::vector<bool> StarDates(sqlite3* db, const std::vector<const Token*>& t, Range star, const std::string& from,
                            size_t columns, int level) {
    std::vector<bool> none(columns, false);
    if (level >= 4) return none;
    const auto subqueries = Subqueries(from);
    const std::string* select = StarSubquery(db, t, star, subqueries, columns);
    if (!select) return none;
    ExpressionTypes inner = ColumnTypesAt(db, *select, static_cast<int>(columns), level + 1);
    return inner.date.size() == columns ? inner.date : none;
}

ExpressionTypes ColumnTypesAt(sqlite3* db, const std::string& sql, int columns, int level) {
    SelectList s;
    if (!ParseSelect(sql, columns, s)) return {};
    std::set<std::string> refs;
    Typer gather(s.t, [&](const std::string& ref) {
        refs.insert(ref);
        return false;
    });
    for (const Range& r : s.items) gather.IsDate(r);
    const std::map<std::string, bool> known = ProbeRefs(db, refs, s.from, level);
    Typer typer(s.t, [&](const std::string& ref) {
        auto it = known.find(ref);
        return it != known.end() && it->second;
    });
    ExpressionTypes out;
    for (size_t i = 0; i < s.items.size(); ++i) {
        if (i == s.star) {
            const size_t n = static_cast<size_t>(columns - s.others);
            std::vector<bool> inner = StarDates(db, s.t, s.items[i], s.from, n, level);
            out.date.insert(out.date.end(), inner.begin(), inner.end());
            out.param.insert(out.param.end(), n, 0);
            out.bare.insert(out.bare.end(), n, 0);
        } else {
            out.date.push_back(typer.IsDate(s.items[i]));
            out.param.push_back(typer.ParamOf(s.items[i]));
            out.bare.push_back(s.compound ? 0 : typer.ParamOf(s.items[i], false));
        }
    }
    return out;
}

// --- kinds of value ---

enum class Kind { None, Number, Text, Blob, Unknown };   // None: nothing but nulls

// The kind of a value that is one of two.
Kind Join(Kind a, Kind b) {
    if (a == Kind::None) return b;
    if (b == Kind::None || a == b) return a;
    return Kind::Unknown;
}

// What a declared column type holds, as SQLite stores into it: a text type turns what it is given
// into text; a number or date type holds numbers (as the Oracle column does).
Kind DeclKind(const std::string& decl) {
    const std::string t = UpperCase(Trim(decl));
    auto starts = [&](const char* w) { return t.rfind(w, 0) == 0; };
    for (const char* w : {"VARCHAR", "NVARCHAR", "CHAR", "NCHAR", "CLOB", "NCLOB", "TEXT"})
        if (starts(w)) return Kind::Text;
    for (const char* w : {"NUMBER", "NUMERIC", "DECIMAL", "INTEGER", "SMALLINT", "FLOAT", "REAL", "DOUBLE", "BINARY_",
                          "DATE", "TIMESTAMP"})
        if (starts(w)) return Kind::Number;
    return t == "INT" ? Kind::Number : Kind::Unknown;
}

// The value of CAST(... AS type) by SQLite's rules for the type's name.
Kind CastKind(const std::string& type) {
    const std::string t = UpperCase(type);
    auto has = [&](const char* w) { return t.find(w) != std::string::npos; };
    if (has("INT")) return Kind::Number;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return Kind::Text;
    if (has("BLOB") || Trim(t).empty()) return Kind::Blob;
    return Kind::Number;
}

class Kinder {
public:
    Kinder(const std::vector<const Token*>& t, std::function<Kind(const std::string&)> ref,
           std::function<Kind(Range)> subquery)
        : t_(t), split_(t, nullptr), ref_(std::move(ref)), subquery_(std::move(subquery)) {}

    Kind Of(Range r) const {
        if (r.Empty()) return Kind::Unknown;
        const Token& a = *t_[r.b];
        if (a.IsOp("(") && split_.Closing(r.b, r.e) == r.e - 1) {
            const Range inner{r.b + 1, r.e - 1};
            if (!inner.Empty() && t_[inner.b]->Is("SELECT")) return subquery_(inner);
            return Of(inner);
        }
        // Arithmetic gives a number whatever its operands are (SQLite reads a text as one), and so
        // do the comparisons and logic that may hold it.
        if (Arithmetic(r)) return Kind::Number;
        if (r.e - r.b == 1) {
            if (a.kind == Tok::Number) return Kind::Number;
            if (a.kind == Tok::String) return a.text == "''" ? Kind::None : Kind::Text;
        }
        if (a.Is("CASE") && split_.CaseEnd(r.b, r.e) == r.e - 1) return Case({r.b + 1, r.e - 1});
        if (a.kind == Tok::Word && r.e - r.b >= 3 && t_[r.b + 1]->IsOp("(") && split_.Closing(r.b + 1, r.e) == r.e - 1)
            return Call(a, split_.Split({r.b + 2, r.e - 1}));
        return Name(r);
    }

private:
    // A binary + - * / % outside parentheses and CASE.
    bool Arithmetic(Range r) const {
        int depth = 0;
        for (size_t i = r.b; i < r.e; ++i) {
            const Token& k = *t_[i];
            if (Opens(k)) ++depth;
            else if (Closes(k)) --depth;
            else if (depth == 0 && i > r.b && k.kind == Tok::Op &&
                     (k.text == "+" || k.text == "-" || k.text == "*" || k.text == "/" || k.text == "%") &&
                     OperandEnds(*t_[i - 1]))
                return true;
        }
        return false;
    }
    static bool OperandEnds(const Token& p) {
        if (p.kind == Tok::Number || p.kind == Tok::String || p.kind == Tok::Quoted || p.kind == Tok::Param) return true;
        if (p.kind == Tok::Op) return p.text == ")";
        return !AnyOf(p, {"AND", "OR", "NOT", "IS", "IN", "LIKE", "GLOB", "BETWEEN", "ESCAPE", "WHEN", "THEN", "ELSE",
                          "CASE", "SELECT", "DISTINCT", "ALL", "AS"});
    }

    // The results of a CASE's body; without ELSE also a null, which joins as nothing.
    Kind Case(Range body) const {
        Kind k = Kind::None;
        for (const Range& x : split_.CaseResults(body)) k = Join(k, Of(x));
        return k;
    }

    Kind Call(const Token& name, const std::vector<Range>& args) const {
        auto arg = [&](size_t i) {
            if (i >= args.size()) return Kind::Unknown;
            Range r = args[i];
            if (!r.Empty() && AnyOf(*t_[r.b], {"DISTINCT", "ALL"})) ++r.b;
            return Of(r);
        };
        auto joined = [&](size_t from, size_t step) {
            Kind k = Kind::None;
            for (size_t i = from; i < args.size(); i += step) k = Join(k, arg(i));
            return k;
        };
        if (AnyOf(name, {"COUNT", "SUM", "AVG", "TOTAL", "LENGTH", "INSTR", "ASCII", "ABS", "MOD", "FLOOR", "CEIL", "SIGN",
                         "POWER", "SQRT", "TO_NUMBER", "MONTHS_BETWEEN", "EXISTS"}))
            return Kind::Number;
        if (AnyOf(name, {"SUBSTR", "LPAD", "RPAD", "LTRIM", "RTRIM", "UPPER", "LOWER", "INITCAP", "CHR", "TO_CHAR",
                         "VORNA_CONCAT"}) ||
            (name.Is("TRIM") && args.size() == 1))
            return Kind::Text;
        // These hand one of their arguments back.
        if (AnyOf(name, {"NVL", "IFNULL", "COALESCE", "MAX", "MIN"})) return joined(0, 1);
        if (name.Is("NULLIF")) return arg(0);
        if (name.Is("NVL2") && args.size() == 3) return Join(arg(1), arg(2));
        if (name.Is("DECODE") && args.size() >= 3) return args.size() % 2 == 0 ? Join(joined(2, 2), arg(args.size() - 1)) : joined(2, 2);
        if (name.Is("REPLACE")) return Join(Kind::Text, arg(0));
        // A number or a text by the first argument.
        if (AnyOf(name, {"GREATEST", "LEAST"})) {
            const Kind k = arg(0);
            return k == Kind::Number || k == Kind::Text ? k : Kind::Unknown;
        }
        if (name.Is("CAST") && args.size() == 1)
            for (size_t i = args[0].b; i < args[0].e; ++i)
                if (t_[i]->Is("AS")) {
                    std::string type;
                    for (size_t k = i + 1; k < args[0].e; ++k) type += t_[k]->text + " ";
                    return CastKind(type);
                }
        return Kind::Unknown;
    }

    // A column, plain or qualified; NULL.
    Kind Name(Range r) const {
        if (r.e - r.b == 1 && t_[r.b]->Is("NULL")) return Kind::None;
        std::string ref;
        for (size_t i = r.b; i < r.e; ++i) {
            const Token& k = *t_[i];
            const bool name = (i - r.b) % 2 == 0;
            if (name ? (k.kind != Tok::Word && k.kind != Tok::Quoted) : !k.IsOp(".")) return Kind::Unknown;
            ref += k.text;
        }
        return (r.e - r.b) % 2 == 0 ? Kind::Unknown : ref_(ref);
    }

    const std::vector<const Token*>& t_;
    Typer split_;
    std::function<Kind(const std::string&)> ref_;
    std::function<Kind(Range)> subquery_;
};

std::vector<Kind> KindsAt(sqlite3* db, const std::string& sql, int columns, int level);

// The kind of each name, by its declared type over the clause's row sources; a column of a FROM
// subquery without one takes the kind of that subquery's item. A name the clause does not know
// is of no known kind.
std::map<std::string, Kind> RefKinds(sqlite3* db, const std::set<std::string>& refs, const std::string& source, int level) {
    std::map<std::string, Kind> out;
    const std::map<std::string, RefDecl> decls = ProbeDecls(db, refs, source);
    const auto subqueries = Subqueries(source);
    for (const auto& [ref, d] : decls) {
        Kind& k = out[ref];
        k = d.declared ? DeclKind(d.decl) : Kind::Unknown;
        if (!d.known || d.declared) continue;
        const std::string* select = SubqueryOf(subqueries, d.alias);
        PreparedColumn c;
        if (!select || !PrepareColumn(db, *select, d.column, c) || c.at < 0) continue;
        if (c.declared) {
            k = DeclKind(c.decl);
            continue;
        }
        const std::vector<Kind> inner = KindsAt(db, *select, c.count, level + 1);
        if (static_cast<size_t>(c.at) < inner.size()) k = inner[c.at];
    }
    return out;
}

// The columns of a star: by their declared types, and those of a FROM subquery without one by
// that subquery's items.
std::vector<Kind> StarKinds(sqlite3* db, const SelectList& s, Range star, size_t columns, int level) {
    std::vector<Kind> out(columns, Kind::Unknown);
    const std::string select = "SELECT " + s.Text(star) + " " + s.source;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, select.c_str(), static_cast<int>(select.size()), &st, nullptr) != SQLITE_OK || !st ||
        static_cast<size_t>(sqlite3_column_count(st)) != columns) {
        sqlite3_finalize(st);
        return out;
    }
    bool undeclared = false;
    for (size_t i = 0; i < columns; ++i) {
        const char* decl = sqlite3_column_decltype(st, static_cast<int>(i));
        if (decl) out[i] = DeclKind(decl);
        undeclared = undeclared || !decl;
    }
    sqlite3_finalize(st);
    if (!undeclared) return out;
    const auto subqueries = Subqueries(s.source);
    const std::string* inner = StarSubquery(db, s.t, star, subqueries, columns);
    const std::vector<Kind> kinds = inner ? KindsAt(db, *inner, static_cast<int>(columns), level + 1) : std::vector<Kind>{};
    for (size_t i = 0; i < kinds.size() && i < columns; ++i)
        if (out[i] == Kind::Unknown) out[i] = kinds[i];
    return out;
}

// One kind per column (see ColumnTypes.h); empty when the select cannot be typed.
std::vector<Kind> KindsAt(sqlite3* db, const std::string& sql, int columns, int level) {
    SelectList s;
    if (level > 4 || !ParseSelect(sql, columns, s) || s.compound) return {};
    std::set<std::string> refs;
    const Kinder gather(
        s.t,
        [&](const std::string& ref) {
            refs.insert(ref);
            return Kind::Unknown;
        },
        [](Range) { return Kind::Unknown; });
    for (size_t i = 0; i < s.items.size(); ++i)
        if (i != s.star) gather.Of(s.items[i]);
    const std::map<std::string, Kind> known = RefKinds(db, refs, s.source, level);
    const Kinder kinder(
        s.t,
        [&](const std::string& ref) {
            auto it = known.find(ref);
            return it == known.end() ? Kind::Unknown : it->second;
        },
        [&](Range inner) {
            const std::vector<Kind> k = KindsAt(db, s.Text(inner), 1, level + 1);
            return k.size() == 1 ? k[0] : Kind::Unknown;
        });
    std::vector<Kind> out;
    for (size_t i = 0; i < s.items.size(); ++i) {
        if (i == s.star) {
            const std::vector<Kind> inner = StarKinds(db, s, s.items[i], static_cast<size_t>(columns - s.others), level);
            out.insert(out.end(), inner.begin(), inner.end());
        } else {
            out.push_back(kinder.Of(s.items[i]));
        }
    }
    return out;
}

}  // namespace

ExpressionTypes ExpressionColumnTypes(sqlite3* db, const std::string& sql, int columns) {
    ExpressionTypes out = ColumnTypesAt(db, sql, columns, 0);
    const std::vector<Kind> kinds = KindsAt(db, sql, columns, 0);
    out.kind.assign(static_cast<size_t>(columns), DbValue::Null);
    for (size_t i = 0; i < kinds.size() && i < out.kind.size(); ++i)
        out.kind[i] = kinds[i] == Kind::Number ? DbValue::Float
                      : kinds[i] == Kind::Text ? DbValue::Text
                      : kinds[i] == Kind::Blob ? DbValue::Blob
                                               : DbValue::Null;
    return out;
}

}  // namespace vorna::sqlite
