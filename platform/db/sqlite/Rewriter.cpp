#include "platform/db/sqlite/Rewriter.h"

#include <algorithm>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Routines.h"
#include "platform/db/SqlLexer.h"

namespace vorna::sqlite {

using sql::Tok;
using sql::Token;
using namespace oracle::tokens;
using oracle::LinkedName;
using oracle::Rewritten;

std::string TableFunctionName(std::string_view routine) {
    std::string n = "VORNA$TF$" + UpperCase(routine);
    std::replace(n.begin(), n.end(), '.', '$');
    return n;
}

std::string MapTableName(std::string_view schema, std::string_view table, std::string_view link) {
    std::string t = UpperCase(table);
    if (!schema.empty()) t = UpperCase(schema) + "__" + t;
    if (!link.empty()) t = UpperCase(link) + "__" + t;
    return t;
}

namespace {

// a || b || c  ->  VORNA_CONCAT(a, b, c): Oracle's concatenation skips nulls. A concatenation
// inside an operand (in brackets, a call's argument) is rewritten in its turn.
void ConcatPass(std::vector<Token>& t) {
    std::vector<size_t> sig = Significant(t);
    std::vector<std::string> pre(t.size()), post(t.size());
    long n = static_cast<long>(sig.size());
    for (long k = 0; k < n; ++k) {
        if (!t[sig[k]].IsOp("||") || k == 0) continue;
        long first = OperandStart(t, sig, k - 1);
        long j = k;
        long last = k - 1;
        while (j < n && t[sig[j]].IsOp("||")) {
            t[sig[j]].text = ",";
            last = OperandEnd(t, sig, j + 1);
            j = last + 1;
        }
        pre[sig[first]] = "VORNA_CONCAT(" + pre[sig[first]];
        post[sig[std::min(last, n - 1)]] += ")";
    }
    for (size_t i = 0; i < t.size(); ++i) t[i].text = pre[i] + t[i].text + post[i];
}

// a / b  ->  a * 1.0 / b: Oracle divides exactly where SQLite truncates a quotient of two
// integers (5 / 100 is 0,05, not 0). Multiplication and division bind alike and from the left, so
// the factor joins the left operand of each division.
void DivisionPass(std::vector<Token>& t) {
    for (Token& x : t)
        if (x.IsOp("/")) x.text = "* 1.0 /";
}

// CREATE SEQUENCE s [START WITH n] [INCREMENT BY m] ... -> a row of the driver's sequence table.
bool SequenceDdl(const std::vector<Token>& t, std::string& out, std::string& name) {
    std::vector<size_t> sig = Significant(t);
    auto word = [&](size_t k, const char* w) { return k < sig.size() && t[sig[k]].Is(w); };
    size_t k = 0;
    bool drop = false;
    if (word(0, "CREATE") && word(1, "SEQUENCE")) k = 2;
    else if (word(0, "DROP") && word(1, "SEQUENCE")) { k = 2; drop = true; }
    else return false;
    name.clear();
    while (k < sig.size() && (t[sig[k]].kind == Tok::Word || t[sig[k]].IsOp("."))) {
        name += t[sig[k]].kind == Tok::Word ? t[sig[k]].name : ".";
        ++k;
        if (k < sig.size() && t[sig[k]].kind == Tok::Word && !t[sig[k - 1]].IsOp(".")) break;
    }
    // name@LINK: the link's own sequence, beside the local one of the same name.
    if (k + 1 < sig.size() && t[sig[k]].IsOp("@") && t[sig[k + 1]].kind == Tok::Word) {
        name = LinkedName(name, t[sig[k + 1]].name);
        k += 2;
    }
    if (drop) {
        out = "DELETE FROM VORNA$SEQUENCE WHERE NAME = '" + name + "'";
        return true;
    }
    long long start = 1, inc = 1;
    for (; k < sig.size(); ++k) {
        auto num = [&](size_t j) {
            bool neg = j < sig.size() && t[sig[j]].IsOp("-");
            if (neg) ++j;
            long long v = j < sig.size() ? std::stoll(t[sig[j]].text) : 0;
            return neg ? -v : v;
        };
        if (word(k, "START") && word(k + 1, "WITH")) start = num(k + 2);
        if (word(k, "INCREMENT") && word(k + 1, "BY")) inc = num(k + 2);
    }
    out = "INSERT OR REPLACE INTO VORNA$SEQUENCE (NAME, VALUE, INCREMENT) VALUES ('" + name + "', " +
          std::to_string(start - inc) + ", " + std::to_string(inc) + ")";
    return true;
}

// SQLite's writing of the Oracle dialect: every schema's tables in one file under mapped names,
// sequences and the session's identity and clock as the driver's functions, host routines called
// through VORNA_CALL, table functions as table-valued functions.
class SqliteTarget : public oracle::TDialectTarget {
public:
    std::string Param(int index) const override { return "?" + std::to_string(index); }
    std::string HostTable(std::string_view schema, std::string_view table, std::string_view link) const override {
        return MapTableName(schema, table, link);
    }
    bool MapsBareTableNames() const override { return true; }
    std::string SequenceValue(const std::string& sequence, bool next) const override {
        return std::string(next ? "VORNA_NEXTVAL" : "VORNA_CURRVAL") + "('" + sequence + "')";
    }
    std::string Sysdate() const override { return "VORNA_SYSDATE()"; }
    std::string User() const override { return "VORNA_USER()"; }
    std::string Uid() const override { return "VORNA_UID()"; }
    std::string DateLiteral(const std::string& quoted) const override { return "TO_DATE(" + quoted + ",'YYYY-MM-DD')"; }
    // name( args ) -> VORNA_CALL('name', args)  /  name() and name -> VORNA_CALL('name'), the
    // call's own brackets kept as tokens so that an operator beside it finds its operand.
    std::vector<Token> RoutineCall(const std::string& routine, bool brackets, bool noArguments) const override {
        if (!brackets) return {Make(Tok::Word, "VORNA_CALL('" + routine + "')")};
        std::vector<Token> t{Make(Tok::Word, "VORNA_CALL"), Make(Tok::Op, "("), Make(Tok::String, "'" + routine + "'")};
        if (!noArguments) t.push_back(Make(Tok::Op, ","));
        return t;
    }
    std::string TableFunction(const std::string& routine) const override { return TableFunctionName(routine); }
    // -> VORNA_LISTAGG(distinct, x, sep, k, order, ...): SQLite has no ORDER BY inside an
    // aggregate, so the driver's aggregate sorts what it gathered; `order` holds 1 for descending
    // and 2 for nulls first.
    std::vector<Token> Listagg(const oracle::ListaggCall& call) const override {
        std::vector<Token> out{Make(Tok::Word, "VORNA_LISTAGG"), Make(Tok::Op, "(")};
        out.push_back(Make(Tok::Number, call.distinct ? "1" : "0"));
        out.push_back(Make(Tok::Op, ","));
        out.insert(out.end(), call.value.begin(), call.value.end());
        out.push_back(Make(Tok::Op, ","));
        if (!call.separator.empty()) out.insert(out.end(), call.separator.begin(), call.separator.end());
        else out.push_back(Make(Tok::Word, "NULL"));
        for (const oracle::ListaggCall::Key& key : call.order) {
            out.push_back(Make(Tok::Op, ","));
            out.insert(out.end(), key.expr.begin(), key.expr.end());
            out.push_back(Make(Tok::Op, ","));
            out.push_back(Make(Tok::Number, std::to_string((key.descending ? 1 : 0) | (key.nullsFirst ? 2 : 0))));
        }
        out.push_back(Make(Tok::Op, ")"));
        return out;
    }
    // SQLite locks the whole database, never rows: the clause goes and the statement takes the
    // write lock before it reads (see Rewritten::forUpdate).
    bool KeepsForUpdate() const override { return false; }
    bool SequenceDdl(const std::vector<Token>& tokens, Rewritten& r) const override {
        return sqlite::SequenceDdl(tokens, r.sql, r.sequence);
    }
    void Finish(std::vector<Token>& tokens, Rewritten&) const override {
        ConcatPass(tokens);
        DivisionPass(tokens);
    }
};

}  // namespace

Rewritten Rewrite(std::string_view oracleSql, const TRoutineRegistry& routines) {
    static const SqliteTarget target;
    return oracle::Rewrite(oracleSql, routines, target);
}

}  // namespace vorna::sqlite
