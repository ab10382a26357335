// The block runner: runs a parsed anonymous block on the connection. Variables live in scopes;
// expressions and SQL go through the driver with the variables bound as parameters. An error that
// leaves the block undoes the block's own work (Oracle's statement-level rollback); COMMIT and
// ROLLBACK end the session's open transaction, as on Oracle.
#include <algorithm>
#include <map>
#include <string_view>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"
#include "platform/db/oracle/Block.h"
#include "platform/db/oracle/OracleFormat.h"

namespace vorna::oracle {

using namespace plsql;
using sql::Tok;
using sql::Token;

namespace {

// An error raised inside a block, with the Oracle code and exception name handlers match.
struct PlsqlError {
    std::string message;
    std::string detail;
    int code = 0;            // 1403, 1422, 20001 ...
    std::string name;        // a user-declared exception
};

// "ORA-01403: no data found" gives 1403, as atoi stops at the colon. A message without "ORA-"
// gives 0, which only an OTHERS handler can match.
int CodeOf(const std::string& message) {
    size_t p = message.find("ORA-");
    if (p == std::string::npos) return 0;
    return std::atoi(message.c_str() + p + 4);
}

// Control flow travels as C++ exceptions of types unrelated to PlsqlError, so a block's exception
// handlers, OTHERS included, do not catch an EXIT or a RETURN.
struct ExitLoop {};
struct ReturnFromBlock {};

// One declared name. The flags and the cursor pointer tell what it stands for: a record uses
// `fields`, a plain variable uses `value`, and an exception or cursor holds no value at all.
struct Var {
    std::string name;
    std::string type;
    DbValue value;
    std::map<std::string, DbValue> fields;   // a loop record or %ROWTYPE
    bool record = false;
    bool exception = false;
    // Borrowed from the parsed block, which must therefore outlive the run.
    const Decl* cursor = nullptr;
};

struct Scope {
    std::vector<Var> vars;
};

// Walks the parsed statements recursively. Names are resolved through a stack of scopes, and
// errors climb as PlsqlError through nested RunBlock calls until a handler matches. Every scope
// pushed is popped on each way out, exceptions included, because the code that catches an error
// goes on using the stack.
class Runner {
public:
    Runner(TDbConnection& c, const std::vector<std::string>& bindNames, std::vector<DbValue>& binds)
        : conn_(c), bindNames_(bindNames), binds_(binds) {}

    void Run(const Block& b) { RunBlock(b); }
    // Row count of the last DML statement; a SELECT INTO changes only sqlRows_.
    long long changes = 0;

private:
    // --- variables ---
    Var* Find(const std::string& upper) {
        // Innermost scope first, so an inner declaration hides an outer one. The pointer returned
        // goes stale when its scope ends or gains another variable.
        for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s)
            for (Var& v : s->vars)
                if (v.name == upper) return &v;
        return nullptr;
    }
    DbValue* Bind(const std::string& name) {
        for (size_t i = 0; i < bindNames_.size(); ++i)
            if (SameText(bindNames_[i], name)) return &binds_[i];
        throw EDatabaseError("ORA-01008: not all variables bound (" + name + ")");
    }

    // The declared type is matched by its beginning, so VARCHAR2(30) or NUMBER(10,2) needs no
    // parsing of its size. Types not listed, such as BOOLEAN, keep the value as it came.
    static DbValue Convert(const std::string& type, DbValue v) {
        if (v.IsNull()) return v;
        if (StartsStr("NUMBER", type) || StartsStr("INTEGER", type) || StartsStr("PLS_INTEGER", type) ||
            StartsStr("BINARY_INTEGER", type) || StartsStr("FLOAT", type) || StartsStr("NATURAL", type)) {
            if (v.kind == DbValue::Text) v = ParseOracleNumber(v.s);
            // A date stored in a number variable becomes a plain day count.
            v.isDate = false;
        } else if (StartsStr("VARCHAR", type) || StartsStr("CHAR", type) || StartsStr("NVARCHAR", type) || StartsStr("CLOB", type)) {
            if (v.IsNumber()) v = DbValue::FromText(OracleText(v));
        } else if (StartsStr("DATE", type)) {
            if (v.kind == DbValue::Text) v = DbValue::FromDate(ParseOracleDate(v.s, ""));
            else if (v.IsNumber()) v = DbValue::FromDate(v.AsDouble());
        }
        return v;
    }

    void Assign(const Tokens& target, DbValue v) {
        // A target is a bind parameter, a record component or a plain variable. Only the last has
        // a declared type here, so only it goes through Convert.
        if (target.size() == 1 && target[0].kind == Tok::Param) {
            *Bind(target[0].name) = std::move(v);
            return;
        }
        // REC.NAME arrives as three tokens. When the first is no record, the size test below
        // rejects the target.
        if (target.size() == 3 && target[1].IsOp(".")) {
            Var* r = Find(target[0].name);
            if (r && r->record) {
                r->fields[target[2].name] = std::move(v);
                return;
            }
        }
        if (target.size() != 1) throw EDatabaseError("PLS-00363: expression cannot be used as an assignment target: " + Text(target));
        Var* var = Find(target[0].name);
        if (!var || var->exception || var->cursor)
            throw EDatabaseError("PLS-00201: identifier '" + target[0].name + "' must be declared");
        var->value = Convert(var->type, std::move(v));
    }

    // --- the implicit cursor: SQL%ROWCOUNT, SQL%FOUND, SQL%NOTFOUND of the last DML or SELECT INTO ---
    // The attribute named at t[i] ("SQL" "%" name), or null.
    static const char* CursorAttribute(const Tokens& t, size_t i) {
        // The attribute spans three tokens, so a caller that finds one must skip two more.
        if (!t[i].Is("SQL") || i + 2 >= t.size() || !t[i + 1].IsOp("%")) return nullptr;
        for (const char* a : {"ROWCOUNT", "FOUND", "NOTFOUND"})
            if (t[i + 2].Is(a)) return a;
        return nullptr;
    }
    // Null until the block has run a statement, as on Oracle; FOUND and NOTFOUND are booleans (1/0).
    DbValue ImplicitCursor(std::string_view attr) const {
        if (sqlRows_ < 0) return {};
        if (attr == "ROWCOUNT") return DbValue::FromInt(sqlRows_);
        // Comparing two booleans serves both names: with 3 rows FOUND is true == true, 1, and
        // NOTFOUND is true == false, 0; with 0 rows the results swap.
        return DbValue::FromInt((sqlRows_ > 0) == (attr == "FOUND") ? 1 : 0);
    }

    // --- SQL through the driver, variables as parameters ---
    std::string Substitute(const Tokens& t, std::vector<DbValue>& vals) {
        // Rebuilds the tokens as SQL text, putting a numbered marker in place of each variable and
        // its value in `vals`. With N holding 5, the tokens N + 1 become ":VBLK1 + 1" and vals
        // holds 5.
        std::string s;
        for (size_t i = 0; i < t.size(); ++i) {
            const Token& x = t[i];
            std::string piece = x.text;
            auto param = [&](DbValue v) {
                vals.push_back(std::move(v));
                // The number is taken after the push, so markers count from 1 and marker n belongs
                // to vals[n - 1]; PrepareSql relies on this.
                return ":VBLK" + std::to_string(vals.size());
            };
            // A name behind a dot belongs to what stands before it: in T.ID the ID stays a column
            // even if a variable ID exists.
            bool afterDot = i > 0 && t[i - 1].IsOp(".");
            // FOUND, NOTFOUND and TRUE/FALSE are written as comparisons, so that a condition reads
            // them as booleans on a server whose numbers are not truth values.
            if (const char* attr = CursorAttribute(t, i); attr && !afterDot) {
                piece = param(ImplicitCursor(attr));
                if (std::string_view(attr) != "ROWCOUNT") piece = "(" + piece + " = 1)";
                // Skips "%" and the attribute name; the loop's own ++i leaves the last of the
                // three tokens.
                i += 2;
            } else if (x.kind == Tok::Param) {
                // Bind parameters are renumbered like the variables, so the statement sent has one
                // single series of markers.
                piece = param(*Bind(x.name));
            } else if (x.kind == Tok::Word && !afterDot) {
                if (Var* v = Find(x.name)) {
                    if (v->record && i + 2 < t.size() && t[i + 1].IsOp(".")) {
                        auto f = v->fields.find(t[i + 2].name);
                        if (f == v->fields.end())
                            throw EDatabaseError("PLS-00302: component '" + t[i + 2].name + "' must be declared");
                        piece = param(f->second);
                        i += 2;
                    } else if (!v->record && !v->exception && !v->cursor &&
                               !(i + 1 < t.size() && t[i + 1].IsOp("."))) {
                        // Reached only when no dot follows. A variable name used as a qualifier,
                        // as in T.ID, stays in the text as written.
                        piece = param(v->value);
                        if (StartsStr("BOOLEAN", v->type)) piece = "(" + piece + " = 1)";
                    }
                } else if (x.name == "TRUE" || x.name == "FALSE") {
                    piece = x.name == "TRUE" ? "(1 = 1)" : "(1 = 0)";
                }
            }
            // PrepareBlock has dropped the blanks, so this space is what keeps neighbouring words
            // such as SELECT and A apart.
            if (!s.empty()) s += ' ';
            s += piece;
        }
        return s;
    }

    std::unique_ptr<TDbStatement> PrepareSql(const std::string& text, const std::vector<DbValue>& vals) {
        std::unique_ptr<TDbStatement> st = conn_.Prepare(text);
        const auto& names = st->ParamNames();
        for (size_t i = 0; i < names.size(); ++i) {
            // The number after the four letters VBLK picks the value, so the order in which the
            // driver lists the names does not matter: VBLK12 takes vals[11].
            size_t n = static_cast<size_t>(std::atoi(names[i].c_str() + 4));
            st->Bind(static_cast<int>(i) + 1, n >= 1 && n <= vals.size() ? vals[n - 1] : DbValue{});
        }
        return st;
    }

    // The server does the computing: N + 1 runs as SELECT :VBLK1 + 1 FROM DUAL. A query that
    // yields no row gives null.
    DbValue Eval(const Tokens& expr) {
        std::vector<DbValue> vals;
        std::string text = "SELECT " + Substitute(expr, vals) + " FROM DUAL";
        auto st = PrepareSql(text, vals);
        DbValue v;
        if (st->Step()) {
            st->ReadColumn(0, v);
            if (v.IsNumber() && st->ColumnIsDate(0)) v.isDate = true;
        }
        return v;
    }

    // A condition that comes out as null lands in the ELSE and counts as false, so an IF goes on
    // to its next branch and a WHILE ends.
    bool Cond(const Tokens& expr) {
        std::vector<DbValue> vals;
        std::string text = "SELECT CASE WHEN " + Substitute(expr, vals) + " THEN 1 ELSE 0 END FROM DUAL";
        auto st = PrepareSql(text, vals);
        DbValue v;
        if (st->Step()) st->ReadColumn(0, v);
        return v.AsInt64() == 1;
    }

    void Sql(const Tokens& t) {
        std::vector<DbValue> vals;
        auto st = PrepareSql(Substitute(t, vals), vals);
        // The statement runs to its end before its row count is read.
        while (st->Step()) {}
        changes = st->RowsAffected();
        sqlRows_ = changes;
    }

    // Runs a query and collects its rows as name -> value maps.
    std::vector<std::map<std::string, DbValue>> Rows(const Tokens& t, std::vector<std::string>* columns = nullptr) {
        std::vector<DbValue> vals;
        auto st = PrepareSql(Substitute(t, vals), vals);
        std::vector<std::map<std::string, DbValue>> rows;
        while (st->Step()) {
            std::map<std::string, DbValue> row;
            for (int i = 0; i < st->ColumnCount(); ++i) {
                DbValue v;
                st->ReadColumn(i, v);
                row[UpperCase(st->Column(i).name)] = std::move(v);
            }
            rows.push_back(std::move(row));
        }
        // The maps are sorted by name, so the select order is handed out separately; SELECT INTO
        // needs it to assign by position.
        if (columns)
            for (int i = 0; i < st->ColumnCount(); ++i) columns->push_back(UpperCase(st->Column(i).name));
        return rows;
    }

    // --- statements ---
    void RunBlock(const Block& b) {
        scopes_.emplace_back();
        try {
            // Declarations run outside the inner try: an error in an initial value goes to the
            // enclosing block and not to this block's own handlers.
            for (const Decl& d : b.decls) Declare(d);
            try {
                RunStmts(b.body);
            } catch (PlsqlError& e) {
                // An error raised inside the handler leaves Handle as an exception and so also
                // reaches the enclosing block.
                if (!Handle(b, e)) throw;
            }
        } catch (...) {
            scopes_.pop_back();
            throw;
        }
        scopes_.pop_back();
    }

    void Declare(const Decl& d) {
        Var v;
        v.name = d.name;
        v.type = d.type;
        if (d.type == "EXCEPTION") v.exception = true;
        else if (d.type == "CURSOR") v.cursor = &d;
        else if (EndsStr("%ROWTYPE", d.type)) v.record = true;
        else if (!d.init.empty()) v.value = Convert(d.type, Guard([&] { return Eval(d.init); }));
        // Added only after its initial value was computed, so that expression sees the variables
        // declared before it but not the new one.
        scopes_.back().vars.push_back(std::move(v));
    }

    bool Matches(const Handler& h, const PlsqlError& e) {
        for (const std::string& n : h.names) {
            if (n == "OTHERS") return true;
            // A user-declared exception matches by name. The predefined ones below match by code
            // and ask for an empty name, so the two kinds do not mix.
            if (!e.name.empty() && n == e.name) return true;
            static const std::pair<const char*, int> named[] = {{"NO_DATA_FOUND", 1403}, {"TOO_MANY_ROWS", 1422},
                                                                {"DUP_VAL_ON_INDEX", 1}, {"ZERO_DIVIDE", 1476},
                                                                {"INVALID_NUMBER", 1722}, {"VALUE_ERROR", 6502}};
            for (auto& [name, code] : named)
                if (n == name && e.code == code && e.name.empty()) return true;
        }
        return false;
    }

    bool Handle(const Block& b, PlsqlError& e) {
        // Handlers are tried in the order written and the first match wins, which is why an OTHERS
        // placed first would take everything.
        for (const Handler& h : b.handlers) {
            if (!Matches(h, e)) continue;
            // SQLERRM and SQLCODE become ordinary variables of a scope around the handler, so
            // Substitute binds them like any other and they vanish when the handler ends.
            scopes_.emplace_back();
            Var errm{"SQLERRM", "VARCHAR2", DbValue::FromText(e.message), {}, false, false, nullptr};
            // No data found reports 100; other codes change sign, so 1422 reads as -1422.
            Var code{"SQLCODE", "NUMBER", DbValue::FromInt(e.code == 1403 ? 100 : -e.code), {}, false, false, nullptr};
            scopes_.back().vars.push_back(std::move(errm));
            scopes_.back().vars.push_back(std::move(code));
            // Kept for a RAISE without a name. Being a stack, it gives the outer handler its own
            // error back once a nested handler has finished.
            errors_.push_back(e);
            try {
                RunStmts(h.body);
            } catch (...) {
                errors_.pop_back();
                scopes_.pop_back();
                throw;
            }
            errors_.pop_back();
            scopes_.pop_back();
            return true;
        }
        return false;
    }

    void RunStmts(const Stmts& list) {
        for (const auto& s : list) RunStmt(*s);
    }

    // Turns the driver's errors into block errors that handlers can catch.
    template <class F> auto Guard(F f) -> decltype(f()) {
        try {
            return f();
        } catch (const EAbort&) {
            // An abort passes unchanged, so no handler in the block can swallow it.
            throw;
        } catch (const Exception& e) {
            // PlsqlError does not derive from Exception, so one thrown inside f passes through
            // with its name and code intact.
            throw PlsqlError{e.Message(), e.Detail(), CodeOf(e.Message()), {}};
        }
    }

    void RunStmt(const Stmt& s) {
        switch (s.kind) {
            case Stmt::Null: return;
            // The assignment is guarded together with the evaluation, so a failed conversion to
            // the variable's type can be handled in the block as well.
            case Stmt::Assign: Guard([&] { Assign(s.target, Eval(s.expr)); return 0; }); return;
            case Stmt::Sql: Guard([&] { Sql(s.expr); return 0; }); return;
            case Stmt::Execute: {
                // The expression may use variables, but the text it yields is executed as it
                // stands, with nothing substituted in it.
                DbValue text = Guard([&] { return Eval(s.expr); });
                Guard([&] { conn_.Execute(text.AsText()); return 0; });
                return;
            }
            case Stmt::If:
                for (size_t i = 0; i < s.branches.size(); ++i) {
                    // An ELSE is a branch without a condition: with 2 conditions and 3 branches,
                    // the third runs when both conditions fail.
                    if (i < s.conds.size() && !Guard([&] { return Cond(s.conds[i]); })) continue;
                    RunStmts(s.branches[i]);
                    return;
                }
                return;
            case Stmt::ForRange: RunForRange(s); return;
            case Stmt::ForQuery: RunForQuery(s); return;
            case Stmt::While:
                // The try encloses the whole loop, so EXIT ends it for good, and only the
                // innermost one, as the exception stops here.
                try {
                    while (Guard([&] { return Cond(s.expr); })) RunStmts(s.body);
                } catch (ExitLoop&) {}
                return;
            case Stmt::Loop:
                try {
                    for (;;) RunStmts(s.body);
                } catch (ExitLoop&) {}
                return;
            case Stmt::Exit:
                // An empty expression is a plain EXIT; otherwise it is the condition of EXIT WHEN.
                if (s.expr.empty() || Guard([&] { return Cond(s.expr); })) throw ExitLoop{};
                return;
            case Stmt::Nested: RunBlock(*s.block); return;
            case Stmt::Raise: RunRaise(s); return;
            case Stmt::RaiseApp: {
                // Thrown outside Guard as an EDatabaseError, this passes by the block's handlers,
                // OTHERS included, and ends the whole run.
                if (s.args.size() < 2) throw EDatabaseError("PLS-00306: wrong number of arguments in call to 'RAISE_APPLICATION_ERROR'");
                long long n = Guard([&] { return Eval(s.args[0].expr); }).AsInt64();
                std::string text = OracleText(Guard([&] { return Eval(s.args[1].expr); }));
                // Accepted numbers run from -20999 to -20000, both included.
                if (n > -20000 || n < -20999)
                    throw PlsqlError{"ORA-21000: error number argument to raise_application_error of " + std::to_string(n) +
                                         " is out of range", {}, 21000, {}};
                char code[16];
                // -20001 gives the prefix "ORA-20001: ", 11 characters that fit the buffer with
                // room for the final zero.
                std::snprintf(code, sizeof code, "ORA-%05lld: ", -n);
                throw PlsqlError{code + text, {}, static_cast<int>(-n), {}};
            }
            case Stmt::Commit: Guard([&] { conn_.Commit(); return 0; }); committed = true; return;
            case Stmt::Rollback: Guard([&] { conn_.Rollback(); return 0; }); committed = true; return;
            // Unwinds through nested blocks and loops up to BlockStatement::Run, which treats it
            // as a normal end.
            case Stmt::Return: throw ReturnFromBlock{};
            case Stmt::SelectInto: Guard([&] { RunSelectInto(s); return 0; }); return;
            case Stmt::Call: RunCall(s); return;
        }
    }

    void RunRaise(const Stmt& s) {
        if (s.name.empty()) {
            if (errors_.empty()) throw EDatabaseError("PLS-00367: a RAISE statement with no exception name must be inside an exception handler");
            // Throws a copy, so it stays valid when Handle pops the stack while the exception
            // passes through.
            throw errors_.back();
        }
        // These carry a code and no name, the same shape Guard gives a driver error, so a single
        // handler catches both the raised and the real one.
        static const std::pair<const char*, const char*> named[] = {
            {"NO_DATA_FOUND", "ORA-01403: no data found"}, {"TOO_MANY_ROWS", "ORA-01422: exact fetch returns more than requested number of rows"},
            {"DUP_VAL_ON_INDEX", "ORA-00001: unique constraint violated"}, {"ZERO_DIVIDE", "ORA-01476: divisor is equal to zero"},
            {"INVALID_NUMBER", "ORA-01722: invalid number"}, {"VALUE_ERROR", "ORA-06502: PL/SQL: numeric or value error"}};
        for (auto& [name, text] : named)
            if (s.name == name) throw PlsqlError{text, {}, CodeOf(text), {}};
        Var* v = Find(s.name);
        if (!v || !v->exception) throw EDatabaseError("PLS-00201: identifier '" + s.name + "' must be declared");
        // The name travels along because the handler is found by it.
        throw PlsqlError{"ORA-06510: PL/SQL: unhandled user-defined exception", {}, 6510, s.name};
    }

    void RunForRange(const Stmt& s) {
        long long lo = Guard([&] { return Eval(s.expr); }).AsInt64();
        long long hi = Guard([&] { return Eval(s.expr2); }).AsInt64();
        scopes_.emplace_back();
        scopes_.back().vars.push_back(Var{s.target[0].name, "NUMBER", {}, {}, false, false, nullptr});
        try {
            // A range of 1 to 3 in reverse runs 3, 2, 1, and a range whose low end exceeds the
            // high end runs zero times. Both bounds were computed once, before the loop.
            for (long long i = s.reverse ? hi : lo; s.reverse ? i >= lo : i <= hi; i += s.reverse ? -1 : 1) {
                // Set from the C++ counter on each round, so a body that assigns to the loop
                // variable does not alter the number of rounds.
                scopes_.back().vars[0].value = DbValue::FromInt(i);
                RunStmts(s.body);
            }
        } catch (ExitLoop&) {
        } catch (...) {
            scopes_.pop_back();
            throw;
        }
        scopes_.pop_back();
    }

    void RunForQuery(const Stmt& s) {
        Tokens query = s.expr;
        if (!s.name.empty()) {
            Var* c = Find(s.name);
            if (!c || !c->cursor) throw EDatabaseError("PLS-00201: identifier '" + s.name + "' must be declared");
            // A named cursor supplies its declared query; its variables are bound with the values
            // they have now, when the loop starts.
            query = c->cursor->cursorQuery;
        }
        // The rows are read first: the loop may change the tables it reads.
        auto rows = Guard([&] { return Rows(query); });
        scopes_.emplace_back();
        scopes_.back().vars.push_back(Var{s.target[0].name, "RECORD", {}, {}, true, false, nullptr});
        try {
            for (auto& row : rows) {
                scopes_.back().vars[0].fields = std::move(row);
                RunStmts(s.body);
            }
        } catch (ExitLoop&) {
        } catch (...) {
            scopes_.pop_back();
            throw;
        }
        scopes_.pop_back();
    }

    void RunSelectInto(const Stmt& s) {
        std::vector<std::string> cols;
        auto rows = Rows(s.expr, &cols);
        // Oracle counts one row also when the fetch finds too many.
        sqlRows_ = rows.empty() ? 0 : 1;
        // Thrown after the count is set, so a handler can read SQL%ROWCOUNT. The Guard around this
        // method turns the text into code 1403, which is what NO_DATA_FOUND matches.
        if (rows.empty()) throw EDatabaseError("ORA-01403: no data found");
        if (rows.size() > 1) throw EDatabaseError("ORA-01422: exact fetch returns more than requested number of rows");
        // A single record target takes the whole row; a single plain variable falls through to the
        // assignment by position.
        if (s.into.size() == 1 && s.into[0].size() == 1) {
            Var* r = Find(s.into[0][0].name);
            if (r && r->record) {
                r->fields = rows[0];
                return;
            }
        }
        if (s.into.size() != cols.size()) throw EDatabaseError("ORA-00947: not enough values");
        for (size_t i = 0; i < cols.size(); ++i) Assign(s.into[i], rows[0][cols[i]]);
    }

    void RunCall(const Stmt& s) {
        // Output calls do nothing, and their arguments are not even evaluated.
        if (s.name == "DBMS_OUTPUT.PUT_LINE" || s.name == "DBMS_OUTPUT.PUT" || s.name == "DBMS_OUTPUT.ENABLE") return;
        const TRoutine* r = conn_.Routines().Find(s.name);
        // Thrown as a PlsqlError, so an OTHERS handler can catch the unknown name.
        if (!r) throw PlsqlError{"PLS-00201: identifier '" + s.name + "' must be declared", {}, 6550, {}};
        TRoutineCall call{conn_, {}, 0};
        // Covers both lists: with 2 parameters and 3 arguments there are 3 slots, and the surplus
        // one is passed as an input.
        size_t n = std::max(r->params.size(), s.args.size());
        call.args.resize(n);
        std::vector<const Tokens*> targets(n, nullptr);
        std::vector<bool> given(n, false);
        for (size_t i = 0; i < s.args.size(); ++i) {
            size_t at = i;
            if (!s.args[i].name.empty()) {
                // A named argument goes to its parameter's slot, whatever its place in the call.
                int k = r->IndexOfParam(s.args[i].name);
                if (k < 0) throw EDatabaseError("PLS-00306: wrong number or types of arguments in call to '" + s.name + "'");
                at = static_cast<size_t>(k);
            }
            TArgMode mode = at < r->params.size() ? r->params[at].mode : TArgMode::In;
            // For OUT and IN OUT the expression is remembered as the place to write to. A pure OUT
            // argument is not evaluated, so its slot starts as null.
            if (mode != TArgMode::In) targets[at] = &s.args[i].expr;
            if (mode != TArgMode::Out) call.args[at] = Guard([&] { return Eval(s.args[i].expr); });
            given[at] = true;
        }
        // A default fills only a slot that no argument named, so a null passed on purpose stays
        // null.
        for (size_t i = 0; i < r->params.size(); ++i)
            if (!given[i] && r->params[i].hasDefault) call.args[i] = r->params[i].defaultValue;
        Guard([&] { r->body(call); return 0; });
        // Written back only after the routine returned; when it raises an error, the caller's
        // variables keep their values.
        for (size_t i = 0; i < n; ++i)
            if (targets[i]) Assign(*targets[i], call.args[i]);
    }

public:
    bool committed = false;

private:
    TDbConnection& conn_;
    const std::vector<std::string>& bindNames_;
    // Refers to the statement's own values, so what the block assigns to a parameter is there for
    // ReadParam after the run.
    std::vector<DbValue>& binds_;
    std::vector<Scope> scopes_;
    std::vector<PlsqlError> errors_;
    long long sqlRows_ = -1;   // rows of the last DML or SELECT INTO; -1 before the first
};

// Number of blocks running now. A block started while another runs gets a savepoint name of its
// own, VORNA_BLOCK_2 within VORNA_BLOCK_1.
int gBlockDepth = 0;

// Presents a block as a driver statement that has no columns or rows. Values are set with Bind,
// the first Step runs the whole block, and ReadParam then fetches what the block left in its
// parameters.
class BlockStatement : public TDbStatement {
public:
    // binds_ takes its size from the member params_, which works because params_ is declared, and
    // so initialized, before it.
    BlockStatement(TDbConnection& c, std::unique_ptr<Block> b, std::vector<std::string> params, std::string shown)
        : conn_(c), block_(std::move(b)), params_(std::move(params)), shown_(std::move(shown)), binds_(params_.size()) {}
    int ParamCount() const override { return static_cast<int>(params_.size()); }
    const std::vector<std::string>& ParamNames() const override { return params_; }
    void Bind(int index, const DbValue& value) override {
        if (index >= 1 && index <= static_cast<int>(binds_.size())) binds_[index - 1] = value;
    }
    bool Step() override {
        if (done_) return false;
        // Set before the run, so a block that failed is not run again by another Step until Reset.
        done_ = true;
        Run();
        return false;
    }
    // The bound values stay: a second run starts from what the first one left in them unless they
    // are bound anew.
    void Reset() override { done_ = false; }
    int ColumnCount() const override { return 0; }
    const TDbColumn& Column(int) const override {
        static const TDbColumn none;
        return none;
    }
    void ReadColumn(int, DbValue& out) const override { out = DbValue{}; }
    bool ColumnIsDate(int) const override { return false; }
    long long RowsAffected() const override { return changes_; }
    const std::string& Text() const override { return shown_; }
    bool ReadParam(int index, DbValue& out) const override {
        if (index < 1 || index > static_cast<int>(binds_.size())) return false;
        out = binds_[index - 1];
        return true;
    }

private:
    void Run() {
        // The block's own work is undone when an error leaves it.
        std::string sp = "VORNA_BLOCK_" + std::to_string(++gBlockDepth);
        // Lowers the counter on every way out, also when setting the savepoint fails.
        struct Depth { ~Depth() { --gBlockDepth; } } depth;
        conn_.Savepoint(sp);
        // A COMMIT, a ROLLBACK or a DDL statement inside ends the savepoint with the transaction.
        const unsigned long long ends = conn_.TransactionEnds();
        Runner r(conn_, params_, binds_);
        // Asks both sources at the moment of the call: the flag covers the block's own COMMIT and
        // ROLLBACK, the counter covers what the connection ended by itself or in a called routine.
        auto ended = [&] { return r.committed || conn_.TransactionEnds() != ends; };
        try {
            try {
                r.Run(*block_);
            } catch (ReturnFromBlock&) {
            } catch (ExitLoop&) {
                // Thrown out of the inner try, so the outer catch (...) still undoes the work;
                // this is what the two nested levels are for.
                throw EDatabaseError("PLS-00376: EXIT outside a loop");
            }
        } catch (PlsqlError& e) {
            Undo(sp, ended());
            // PlsqlError is known only inside this source, so callers get an EDatabaseError, with
            // the block's text as its detail.
            EDatabaseError err(e.message);
            err.SetDetail(shown_);
            throw err;
        } catch (...) {
            Undo(sp, ended());
            throw;
        }
        // Updated only on success; after an error the count of the previous run remains.
        changes_ = r.changes;
        if (!ended()) conn_.ReleaseSavepoint(sp);
    }
    void Undo(const std::string& sp, bool committed) {
        if (committed) return;   // a COMMIT or ROLLBACK inside ended the savepoint with the transaction
        // A failure while undoing is dropped, so the caller sees the error that ended the block.
        try {
            conn_.RollbackToSavepoint(sp);
            conn_.ReleaseSavepoint(sp);
        } catch (...) {}
    }

    TDbConnection& conn_;
    std::unique_ptr<Block> block_;
    std::vector<std::string> params_;
    std::string shown_;
    std::vector<DbValue> binds_;
    long long changes_ = 0;
    bool done_ = false;
};

}  // namespace

// Parses the block without its blanks and comments, which the parser is never given. The order of
// `params` fixes the numbers Bind and ReadParam use, counted from 1.
std::unique_ptr<TDbStatement> PrepareBlock(TDbConnection& c, std::string_view text, std::vector<std::string> params,
                                           std::string shown) {
    Tokens sig;
    for (Token& t : sql::Tokenize(text))
        if (!t.Blank()) sig.push_back(std::move(t));
    std::unique_ptr<Block> b;
    try {
        b = Parse(sig);
    } catch (EDatabaseError& e) {
        // Adds the statement's text to a syntax error and passes the same exception on.
        e.SetDetail(shown);
        throw;
    }
    return std::make_unique<BlockStatement>(c, std::move(b), std::move(params), std::move(shown));
}

}  // namespace vorna::oracle
