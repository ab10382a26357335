// Host routines on the server driver. The host's packages are C++ in the program: the server
// cannot call them for each row of a statement. Two shapes of statement call them alone, and run
// them here: a SELECT of one row from DUAL (how the library reads a package function's value, and
// how the block runner evaluates an expression), where each call's arguments are read from the
// server, the routine runs, and the rest of the statement runs with the routine's value bound in
// its place; and a read of a table function, TABLE(pkg.fn(args)), whose arguments do not depend on
// the statement's rows, where the function's rows stand in as a subquery of bound values.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Routines.h"
#include "platform/db/SqlLexer.h"
#include "platform/db/postgres/PgStatement.h"

namespace vorna::postgres {

namespace {

using sql::Token;

const char* const kRoutineParam = "VORNA$ROTINA";

// The error for routines the server would have to call row by row.
EDatabaseError RowByRow(std::vector<std::string> names, const std::string& shown) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    EDatabaseError e(names.size() == 1
                         ? "A rotina " + list + " roda no programa: no PostgreSQL ela só é chamada sozinha (SELECT " +
                               list + "(...) FROM DUAL), num bloco BEGIN ... END ou em TABLE(...) com argumentos "
                               "que não dependam das linhas da instrução"
                         : "As rotinas " + list + " rodam no programa: no PostgreSQL elas só são chamadas sozinhas "
                               "(SELECT rotina(...) FROM DUAL), num bloco BEGIN ... END ou em TABLE(...) com argumentos "
                               "que não dependam das linhas da instrução");
    e.SetDetail(shown);
    return e;
}

class ClientRoutineStatement : public TDbStatement {
public:
    ClientRoutineStatement(PgConnection& c, std::vector<Token> tokens, std::vector<oracle::TRoutineCallSpan> calls,
                           std::vector<std::string> params, std::string shown)
        : conn_(c), tokens_(std::move(tokens)), calls_(std::move(calls)), params_(std::move(params)),
          shown_(std::move(shown)), bound_(params_.size()) {}
    int ParamCount() const override { return static_cast<int>(params_.size()); }
    const std::vector<std::string>& ParamNames() const override { return params_; }
    void Bind(int index, const DbValue& value) override {
        if (index < 1 || index > static_cast<int>(bound_.size())) return;
        bound_[static_cast<size_t>(index - 1)] = value;
        rest_st_.reset();
    }
    bool Step() override { return Statement().Step(); }
    void Reset() override { rest_st_.reset(); }
    int ColumnCount() const override { return Statement().ColumnCount(); }
    const TDbColumn& Column(int i) const override { return Statement().Column(i); }
    void ReadColumn(int i, DbValue& out) const override { Statement().ReadColumn(i, out); }
    bool ColumnIsDate(int i) const override { return Statement().ColumnIsDate(i); }
    size_t ReadCells(DbCell* out, std::vector<DbValue>& room) const override { return Statement().ReadCells(out, room); }
    long long RowsAffected() const override { return rest_st_ ? rest_st_->RowsAffected() : 0; }
    const std::string& Text() const override { return shown_; }

private:
    // The statement that stands for this one once its routines have run.
    TDbStatement& Statement() const {
        if (!rest_st_) Run();
        return *rest_st_;
    }

    // Binds each parameter of `st` by its name: this statement's own, or a routine's value.
    void BindByName(TDbStatement& st, const std::vector<DbValue>& values) const {
        const std::vector<std::string>& names = st.ParamNames();
        const size_t prefix = std::strlen(kRoutineParam);
        for (size_t i = 0; i < names.size(); ++i) {
            DbValue v;
            if (StartsText(kRoutineParam, names[i]) && names[i].size() > prefix) {
                const size_t k = static_cast<size_t>(std::atoi(names[i].c_str() + prefix));
                if (k >= 1 && k <= values.size()) v = values[k - 1];
            } else {
                for (size_t j = 0; j < params_.size(); ++j)
                    if (SameText(params_[j], names[i])) v = bound_[j];
            }
            st.Bind(static_cast<int>(i) + 1, v);
        }
    }

    // The argument texts of a call with brackets, split at its own commas.
    std::vector<std::string> Arguments(const oracle::TRoutineCallSpan& call) const {
        std::vector<std::string> args;
        size_t open = call.table ? call.args : call.begin;
        while (open < call.end && !tokens_[open].IsOp("(")) ++open;
        int depth = 0;
        std::string arg;
        bool any = false;
        for (size_t i = open + 1; i < call.end; ++i) {
            const Token& t = tokens_[i];
            if (t.IsOp("(")) ++depth;
            else if (t.IsOp(")")) {
                if (depth == 0) break;   // the function's own, before TABLE's
                --depth;
            }
            if (depth == 0 && t.IsOp(",")) {
                args.push_back(arg);
                arg.clear();
                continue;
            }
            any = any || !t.Blank();
            arg += t.text;
        }
        if (any || !args.empty()) args.push_back(arg);
        return args;
    }

    // The call's arguments, read from the server, then the routine's defaults. Arguments that
    // read the statement's rows cannot be read alone: such a table function is refused.
    TRoutineCall Prepared(const oracle::TRoutineCallSpan& call, const TRoutine& r) const {
        TRoutineCall c{conn_, {}, 0};
        const std::vector<std::string> args = call.brackets ? Arguments(call) : std::vector<std::string>{};
        if (!args.empty()) {
            std::string select;
            for (const std::string& a : args) select += (select.empty() ? "SELECT " : ", ") + a;
            try {
                std::unique_ptr<TDbStatement> st = conn_.Prepare(select + " FROM DUAL");
                BindByName(*st, {});
                if (st->Step()) {
                    c.args.resize(static_cast<size_t>(st->ColumnCount()));
                    for (int i = 0; i < st->ColumnCount(); ++i) {
                        st->ReadColumn(i, c.args[static_cast<size_t>(i)]);
                        if (c.args[static_cast<size_t>(i)].IsNumber() && st->ColumnIsDate(i))
                            c.args[static_cast<size_t>(i)].isDate = true;
                    }
                }
            } catch (const EDatabaseError& e) {
                const std::string& m = e.Message();
                if (call.table && (m.find("(column ") != std::string::npos || m.find("FROM-clause") != std::string::npos))
                    throw RowByRow({call.routine}, shown_);
                throw;
            }
        }
        const size_t given = c.args.size();
        c.args.resize(std::max(given, r.params.size()));
        for (size_t i = given; i < r.params.size(); ++i) c.args[i] = r.params[i].hasDefault ? r.params[i].defaultValue : DbValue{};
        return c;
    }

    template <typename F>
    static auto Guarded(F&& body) {
        try {
            return body();
        } catch (const EDatabaseError&) {
            throw;
        } catch (const Exception& e) {
            throw EDatabaseError(e.Message());
        }
    }

    const TRoutine& Routine(const oracle::TRoutineCallSpan& call) const {
        const TRoutine* r = conn_.Routines().Find(call.routine);
        if (!r) throw EDatabaseError("ORA-00904: \"" + call.routine + "\": invalid identifier");
        return *r;
    }

    // The next value's parameter, the value kept for it.
    static std::string Param(std::vector<DbValue>& values, DbValue v) {
        values.push_back(std::move(v));
        return " :" + std::string(kRoutineParam) + std::to_string(values.size()) + " ";
    }

    // A table function's rows as a subquery of bound values, its columns named as the function
    // names them (a short row is null in the columns it lacks).
    std::string Rows(const oracle::TRoutineCallSpan& call, std::vector<DbValue>& values) const {
        const TRoutine& r = Routine(call);
        TRoutineCall c = Prepared(call, r);
        const TRoutineRows rows = Guarded([&] { return r.rows(c); });
        std::string text = "(";
        for (size_t i = 0; i < std::max<size_t>(rows.size(), 1); ++i) {
            text += i ? " UNION ALL SELECT" : "SELECT";
            for (size_t k = 0; k < r.columns.size(); ++k) {
                const bool given = i < rows.size() && k < rows[i].size();
                text += (k ? "," : "") + (given ? Param(values, rows[i][k]) : std::string(" NULL ")) + "\"" +
                        UpperCase(r.columns[k]) + "\"";
            }
            text += " FROM DUAL";
        }
        return text + (rows.empty() ? " WHERE 1 = 0)" : ")");
    }

    void Run() const {
        std::vector<DbValue> values;
        std::string rest;
        try {
            size_t from = 0;
            for (const oracle::TRoutineCallSpan& call : calls_) {
                rest += sql::Join(tokens_, from, call.begin);
                if (call.table) {
                    rest += " " + Rows(call, values) + " ";
                } else {
                    const TRoutine& r = Routine(call);
                    TRoutineCall c = Prepared(call, r);
                    rest += Param(values, Guarded([&] { return r.body(c); }));
                }
                from = call.end + 1;
            }
            rest += sql::Join(tokens_, from);
        } catch (EDatabaseError& e) {
            if (e.Detail().empty()) e.SetDetail(shown_);
            throw;
        }
        rest_st_ = conn_.Prepare(rest);
        BindByName(*rest_st_, values);
    }

    PgConnection& conn_;
    std::vector<Token> tokens_;
    std::vector<oracle::TRoutineCallSpan> calls_;   // the outermost calls, in order
    std::vector<std::string> params_;
    std::string shown_;
    std::vector<DbValue> bound_;
    mutable std::unique_ptr<TDbStatement> rest_st_;
};

}  // namespace

std::unique_ptr<TDbStatement> PrepareClientRoutines(PgConnection& c, std::string_view text, const oracle::Rewritten& r,
                                                    const oracle::TDialectTarget& dialect) {
    std::vector<Token> tokens = sql::Tokenize(text);
    const bool tables = !r.tableFunctions.empty();
    if (tables || SelectsFromDualOnly(tokens)) {
        // The outermost calls: the table functions' reads when there are any (what the statement
        // still calls once they stand as values is seen when it is prepared), else every call.
        std::vector<oracle::TRoutineCallSpan> outer;
        for (const oracle::TRoutineCallSpan& s : oracle::RoutineCallSpans(tokens, c.Routines(), dialect))
            if (s.table == tables && (outer.empty() || s.begin > outer.back().end)) outer.push_back(s);
        return std::make_unique<ClientRoutineStatement>(c, std::move(tokens), std::move(outer), r.params, r.shown);
    }
    throw RowByRow(r.routines, r.shown);
}

}  // namespace vorna::postgres
