// Date typing of a query's expression columns from the select list's shape (see ColumnTypes.h).
#include "platform/db/sqlite/ColumnTypes.h"

#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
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
            if (t_[i]->IsOp("(")) ++depth;
            else if (t_[i]->IsOp(")")) --depth;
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

    // The parameter an item passes on: "?k" itself, in parentheses or as the first argument of a
    // function that gives its first argument's type; 0 for anything else.
    int ParamOf(Range r) const {
        for (;;) {
            if (r.Empty()) return 0;
            const Token& a = *t_[r.b];
            if (a.IsOp("(") && Closing(r.b, r.e) == r.e - 1) {
                r = {r.b + 1, r.e - 1};
                continue;
            }
            if (a.kind == Tok::Word && r.e - r.b >= 3 && t_[r.b + 1]->IsOp("(") && Closing(r.b + 1, r.e) == r.e - 1 &&
                FirstArgumentTyped(a)) {
                r = Split({r.b + 2, r.e - 1})[0];
                continue;
            }
            if (r.e - r.b == 1 && a.kind == Tok::Param && a.text.size() > 1 && a.text[0] == '?')
                return std::atoi(a.text.c_str() + 1);
            if (r.e - r.b == 2 && a.IsOp("?") && t_[r.b + 1]->kind == Tok::Number) return std::atoi(t_[r.b + 1]->text.c_str());
            return 0;
        }
    }

private:

    bool TermIsDate(Range r) const {
        if (r.Empty()) return false;
        const Token& a = *t_[r.b];
        if (a.IsOp("(") && Closing(r.b, r.e) == r.e - 1) {
            Range inner{r.b + 1, r.e - 1};
            return !inner.Empty() && !t_[inner.b]->Is("SELECT") && IsDate(inner);
        }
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

// Whether the column of that name of a select is a date, declared or by its shape.
bool SelectColumnIsDate(sqlite3* db, const std::string& select, const std::string& column, int depth) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, select.c_str(), static_cast<int>(select.size()), &st, nullptr) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        return false;
    }
    const int n = sqlite3_column_count(st);
    int at = -1;
    for (int i = 0; i < n && at < 0; ++i)
        if (SameText(sqlite3_column_name(st, i), column)) at = i;
    const char* decl = at >= 0 ? sqlite3_column_decltype(st, at) : nullptr;
    const bool declared = decl != nullptr, date = DateDecl(decl);
    sqlite3_finalize(st);
    if (at < 0 || declared) return date;
    const ExpressionTypes types = ColumnTypesAt(db, select, n, depth + 1);
    return static_cast<size_t>(at) < types.date.size() && types.date[at];
}

// The date-ness of each name, read by preparing the names over the FROM clause: a declared type
// decides; a column of a FROM subquery without one is typed by that subquery's own item. A name
// the clause does not know is no date.
std::map<std::string, bool> ProbeRefs(sqlite3* db, const std::set<std::string>& refs, const std::string& from, int depth) {
    std::map<std::string, bool> out;
    std::vector<std::string> undeclared;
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
            out[names[i]] = DateDecl(decl);
            if (!decl) undeclared.push_back(names[i]);
        }
        sqlite3_finalize(st);
        return true;
    };
    std::vector<std::string> all(refs.begin(), refs.end());
    if (all.empty()) return out;
    if (!probe(all))
        for (const std::string& r : all)
            if (!probe({r})) out[r] = false;
    if (undeclared.empty() || depth >= 4) return out;
    const auto subqueries = Subqueries(from);
    for (const std::string& ref : undeclared) {
        const size_t dot = ref.rfind('.');
        std::string alias = dot == std::string::npos ? "" : ref.substr(0, dot);
        std::string column = dot == std::string::npos ? ref : ref.substr(dot + 1);
        auto unquote = [](std::string& x) {
            if (x.size() >= 2 && x.front() == '"' && x.back() == '"') x = x.substr(1, x.size() - 2);
        };
        unquote(alias);
        unquote(column);
        alias = UpperCase(alias);
        const std::string* select = nullptr;
        for (const auto& [name, text] : subqueries)
            if (alias.empty() ? subqueries.size() == 1 : name == alias) select = &text;
        if (select) out[ref] = SelectColumnIsDate(db, *select, column, depth);
    }
    return out;
}

// The columns of a star over a FROM subquery ("V.*", or "*" over the clause's only subquery),
// typed by that subquery's items when it gives exactly the star's columns; else none a date.
std::vector<bool> StarDates(sqlite3* db, const std::vector<const Token*>& t, Range star, const std::string& from,
                            size_t columns, int level) {
    std::vector<bool> none(columns, false);
    if (level >= 4) return none;
    std::string alias;
    if (star.e - star.b >= 3) {
        const Token& q = *t[star.e - 3];
        alias = UpperCase(q.kind == Tok::Quoted ? q.text.substr(1, q.text.size() - 2) : q.text);
    }
    const auto subqueries = Subqueries(from);
    const std::string* select = nullptr;
    for (const auto& [name, text] : subqueries)
        if (alias.empty() ? subqueries.size() == 1 : name == alias) select = &text;
    if (!select) return none;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, select->c_str(), static_cast<int>(select->size()), &st, nullptr) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        return none;
    }
    const int n = sqlite3_column_count(st);
    sqlite3_finalize(st);
    if (static_cast<size_t>(n) != columns) return none;
    ExpressionTypes inner = ColumnTypesAt(db, *select, n, level + 1);
    return inner.date.size() == columns ? inner.date : none;
}

ExpressionTypes ColumnTypesAt(sqlite3* db, const std::string& sql, int columns, int level) {
    const std::vector<Token> tokens = sql::Tokenize(sql);
    std::vector<const Token*> t;
    std::vector<size_t> at;   // each kept token's place in `tokens`
    for (size_t i = 0; i < tokens.size(); ++i)
        if (!tokens[i].Blank()) {
            t.push_back(&tokens[i]);
            at.push_back(i);
        }
    if (t.empty() || !t[0]->Is("SELECT")) return {};
    size_t first = 1;
    if (first < t.size() && AnyOf(*t[first], {"DISTINCT", "ALL"})) ++first;

    // The select list ends at FROM; the FROM clause at the first branch's end.
    size_t listEnd = t.size(), fromEnd = t.size();
    int depth = 0;
    for (size_t i = first; i < t.size(); ++i) {
        if (t[i]->IsOp("(")) ++depth;
        else if (t[i]->IsOp(")")) --depth;
        else if (depth == 0 && listEnd == t.size() && AnyOf(*t[i], {"FROM", "UNION", "INTERSECT", "EXCEPT", "ORDER", "LIMIT"}))
            listEnd = i;
        if (depth == 0 && i > listEnd && AnyOf(*t[i], {"UNION", "INTERSECT", "EXCEPT", "ORDER", "LIMIT"})) {
            fromEnd = i;
            break;
        }
    }
    if (listEnd < t.size() && !t[listEnd]->Is("FROM")) fromEnd = listEnd;
    const std::string from = listEnd < fromEnd ? sql::Join(tokens, at[listEnd], fromEnd < t.size() ? at[fromEnd] : tokens.size())
                                               : std::string();

    Typer collect(t, nullptr);
    std::vector<Range> items = collect.Split({first, listEnd});
    // One star ("*" or "V.*") stands for the columns the other items leave; more cannot be placed.
    size_t star = items.size();
    for (size_t i = 0; i < items.size(); ++i) {
        const Range& r = items[i];
        if (r.Empty() || !t[r.e - 1]->IsOp("*") || (r.e - r.b != 1 && !(r.e - r.b >= 3 && t[r.e - 2]->IsOp("."))))
            continue;
        if (star != items.size()) return {};
        star = i;
    }
    const int others = static_cast<int>(items.size()) - (star < items.size() ? 1 : 0);
    if (star == items.size() ? others != columns : others > columns) return {};
    for (Range& r : items) {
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

    std::set<std::string> refs;
    Typer gather(t, [&](const std::string& ref) {
        refs.insert(ref);
        return false;
    });
    for (const Range& r : items) gather.IsDate(r);
    const std::map<std::string, bool> known = ProbeRefs(db, refs, from, level);
    Typer typer(t, [&](const std::string& ref) {
        auto it = known.find(ref);
        return it != known.end() && it->second;
    });
    ExpressionTypes out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i == star) {
            const size_t n = static_cast<size_t>(columns - others);
            std::vector<bool> inner = StarDates(db, t, items[i], from, n, level);
            out.date.insert(out.date.end(), inner.begin(), inner.end());
            out.param.insert(out.param.end(), n, 0);
        } else {
            out.date.push_back(typer.IsDate(items[i]));
            out.param.push_back(typer.ParamOf(items[i]));
        }
    }
    return out;
}

}  // namespace

ExpressionTypes ExpressionColumnTypes(sqlite3* db, const std::string& sql, int columns) {
    return ColumnTypesAt(db, sql, columns, 0);
}

}  // namespace vorna::sqlite
