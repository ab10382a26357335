/*
 * Turns one Oracle statement into the SQL of a target driver by editing a list of tokens. Rewrite
 * first settles blocks, no-ops, transaction ends and sequence DDL, which return early; otherwise
 * NamePass builds a new token list, the LISTAGG, DML, FOR UPDATE and ROWNUM passes edit it in
 * place, and the target's Finish comes last. The passes look at tokens through "significant
 * positions", indexes that skip blanks and emptied tokens, so a position is not a token index
 * until it goes through that list. Findings other than SQL, such as parameters, calls and locks,
 * gather in one Rewritten.
 */
#include "platform/db/oracle/Dialect.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Routines.h"

namespace vorna::oracle {

using sql::Tok;
using sql::Token;

bool IsHostSchema(std::string_view n) {
    // Tables qualified by a schema outside this list are not mapped through it, so a new host
    // schema has to be added here before NamePass gives its tables to the target.
    static const char* schemas[] = {"VORNA", "VORNA_FIN", "VORNA_VEN", "VORNA_MAT", "VORNA_FIS", "VORNA_GER",
                                    "VORNA_RH", "VORNA_PCP", "VORNA_NFE", "VORNA_ACAD", "VORNA_COOP", "VORNA_PEC"};
    for (const char* s : schemas)
        if (SameText(n, s)) return true;
    return false;
}

std::string LinkedName(const std::string& name, const std::string& link) {
    return link.empty() ? name : name + "@" + link;
}

namespace tokens {

Token Make(Tok kind, std::string text) {
    Token t{kind, std::move(text), {}};
    if (kind == Tok::Word) t.name = UpperCase(t.text);
    return t;
}

// Tokens with empty text are skipped, which lets a pass delete a token by clearing its text
// without shifting the others. A list made earlier still holds the cleared ones, so it has to be
// made again to stop seeing them.
std::vector<size_t> Significant(const std::vector<Token>& t) {
    std::vector<size_t> s;
    for (size_t i = 0; i < t.size(); ++i)
        if (!t[i].Blank() && !t[i].text.empty()) s.push_back(i);
    return s;
}

bool IsName(const Token& t) { return t.kind == Tok::Word || t.kind == Tok::Quoted; }

// The position k must itself be the bracket that opens in the direction of travel, so that the
// depth starts at 1. Brackets and CASE/END share one counter: in "( a ( b ) )", going forward from
// 0, the depth runs 1, 2, 1, 0 and position 5 is returned.
long Match(const std::vector<Token>& t, const std::vector<size_t>& sig, long k, int dir) {
    int depth = 0;
    for (long j = k; j >= 0 && j < static_cast<long>(sig.size()); j += dir) {
        const Token& x = t[sig[j]];
        bool open = x.IsOp("(") || x.Is("CASE");
        bool close = x.IsOp(")") || x.Is("END");
        if (dir > 0 ? open : close) ++depth;
        else if (dir > 0 ? close : open) {
            if (--depth == 0) return j;
        }
    }
    return -1;
}

// Works backward from the operand's last token. In "a.b.f(x)" with e = 7, the bracket matches at
// 5, the function name moves the start to 4, and the dotted prefix moves it to 2 and then 0. An
// unmatched bracket or END yields e itself.
long OperandStart(const std::vector<Token>& t, const std::vector<size_t>& sig, long e) {
    const Token& x = t[sig[e]];
    long s = e;
    if (x.IsOp(")") || x.Is("END")) {
        s = Match(t, sig, e, -1);
        if (s < 0) return e;
        if (x.IsOp(")") && s > 0 && IsName(t[sig[s - 1]])) --s;
    }
    while (s >= 2 && t[sig[s - 1]].IsOp(".") && IsName(t[sig[s - 2]])) s -= 2;
    return s;
}

// A leading sign is stepped over by recursion, so "- f ( x )" from 0 ends at 4. With nothing left
// at s the result is s - 1, an empty operand, and an unmatched bracket or CASE ends where it
// starts.
long OperandEnd(const std::vector<Token>& t, const std::vector<size_t>& sig, long s) {
    long n = static_cast<long>(sig.size());
    if (s >= n) return s - 1;
    const Token& x = t[sig[s]];
    if ((x.IsOp("-") || x.IsOp("+")) && s + 1 < n) return OperandEnd(t, sig, s + 1);
    if (x.IsOp("(") || x.Is("CASE")) {
        long e = Match(t, sig, s, 1);
        return e < 0 ? s : e;
    }
    long e = s;
    while (e + 2 < n && t[sig[e + 1]].IsOp(".") && IsName(t[sig[e + 2]])) e += 2;
    if (IsName(t[sig[e]]) && e + 1 < n && t[sig[e + 1]].IsOp("(")) {
        long m = Match(t, sig, e + 1, 1);
        // Match gives -1 for an unclosed bracket; the operand then ends at the name.
        if (m > 0) e = m;
    }
    return e;
}

// The significant positions from..to (exclusive) split at the commas of their own bracket level.
std::vector<std::pair<long, long>> SplitAtCommas(const std::vector<Token>& t, const std::vector<size_t>& sig, long from,
                                                 long to) {
    // The last part is added after the loop, so there is at least one part even for an empty
    // range, and ListaggPass can read parts[0] without a check. "f(a, b), c" over 0 to 8 gives (0,
    // 6) and (7, 8), as the comma at 3 lies one level down.
    std::vector<std::pair<long, long>> parts;
    int depth = 0;
    long start = from;
    for (long j = from; j < to; ++j) {
        if (t[sig[j]].IsOp("(")) ++depth;
        else if (t[sig[j]].IsOp(")")) --depth;
        else if (depth == 0 && t[sig[j]].IsOp(",")) {
            parts.emplace_back(start, j);
            start = j + 1;
        }
    }
    parts.emplace_back(start, to);
    return parts;
}

bool StartsWithWords(const std::vector<Token>& t, std::initializer_list<const char*> words) {
    std::vector<size_t> sig = Significant(t);
    size_t k = 0;
    for (const char* w : words) {
        if (k >= sig.size() || !t[sig[k]].Is(w)) return false;
        ++k;
    }
    return true;
}

}  // namespace tokens

using namespace tokens;

namespace {

// Merges dotted names, maps schemas, links, sequences, routine calls and Oracle pseudo-columns.
class NamePass {
public:
    // The pass keeps references to its arguments, so they must outlive it. Parameter names, table
    // functions and routine calls go straight into r, while the rewritten tokens collect in out_.
    NamePass(const std::vector<Token>& in, const TRoutineRegistry& routines, const TDialectTarget& target, Rewritten& r)
        : in_(in), routines_(routines), target_(target), params_(r.params), tableFunctions_(r.tableFunctions),
          called_(r.routines) {}

    // Each routine call found is also written here, as its tokens place it.
    void RecordCalls(std::vector<TRoutineCallSpan>* spans) { spans_ = spans; }

    // Bare names are collected before the first token is handled, because a select list can use a
    // table's name ahead of the FROM that maps it. The output is moved out at the end, so one
    // object serves one run.
    std::vector<Token> Run() {
        sig_ = Significant(in_);
        if (target_.MapsBareTableNames()) CollectBareNames();
        size_t k = 0;   // index into sig_
        size_t copied = 0;   // tokens of in_ already copied
        while (k < sig_.size()) {
            size_t i = sig_[k];
            for (; copied < i; ++copied) out_.push_back(in_[copied]);
            size_t used = Handle(k);
            // Handle must report at least one token, or the loop would not advance. Copying
            // resumes after the last token consumed, so blanks inside a consumed chain are
            // dropped: "A . B" leaves as "A.B".
            copied = sig_[k + used - 1] + 1;
            k += used;
        }
        for (; copied < in_.size(); ++copied) out_.push_back(in_[copied]);
        return std::move(out_);
    }

private:
    // Null past the end, which the lookahead tests rely on to fail quietly at the end of the
    // statement.
    const Token* Sig(size_t k) const { return k < sig_.size() ? &in_[sig_[k]] : nullptr; }
    bool SigIsOp(size_t k, const char* op) const { return Sig(k) && Sig(k)->IsOp(op); }
    bool SigIsWord(size_t k) const { return Sig(k) && Sig(k)->kind == Tok::Word; }

    // As on Oracle, a schema-qualified table is also named by its bare name ("TITULO_RECEBER.VALOR"
    // over "FROM VORNA_FIN.TITULO_RECEBER"); the mapped table answers to its mapped name only, so
    // such references are given that name. A bare name that the statement also declares in a
    // table list (an alias, an unqualified table) or that two mapped tables share stays as it is.
    void CollectBareNames() {
        std::map<std::string, std::string> mapped;   // bare name -> mapped name, "" when shared
        std::set<std::string> declared;
        std::vector<bool> tableList{false};          // per bracket level: inside FROM, JOIN, UPDATE ...
        for (size_t k = 0; k < sig_.size(); ++k) {
            const Token& t = *Sig(k);
            if (t.IsOp("(")) tableList.push_back(false);
            // The bottom level is never popped, so tableList.back() stays valid even after a
            // surplus closing bracket.
            if (t.IsOp(")") && tableList.size() > 1) tableList.pop_back();
            if (t.kind != Tok::Word || PrevIsDot(k)) continue;
            if (ListStart(t)) tableList.back() = true;
            else if (ListEnd(t)) tableList.back() = false;
            // Takes SCHEMA.TABLE where a table is named, and not SCHEMA.TABLE.COLUMN, where a
            // further dot follows. Calls, DUAL and registered routines are skipped below, since
            // they have no mapped table name to pass on.
            if (SigIsOp(k + 1, ".") && SigIsWord(k + 2) && IsHostSchema(t.name) && !SigIsOp(k + 3, ".")) {
                size_t after = k + 3;
                std::string link;
                if (SigIsOp(after, "@") && SigIsWord(after + 1)) {
                    link = Sig(after + 1)->name;
                    after += 2;
                }
                const std::string& table = Sig(k + 2)->name;
                if (SigIsOp(after, "(") || table == "DUAL" || routines_.Find(LinkedName(t.name + "." + table, link))) continue;
                const std::string name = target_.HostTable(t.name, table, link);
                auto [it, fresh] = mapped.emplace(table, name);
                // An emplace on a known table changes nothing, so a second, different mapped name
                // clears the entry. The empty string then differs from any later non-empty name,
                // so the table stays marked as shared however often it appears.
                if (!fresh && it->second != name) it->second.clear();
            } else if (tableList.back() && !ListStart(t) && !SigIsOp(k + 1, ".") && !SigIsOp(k + 1, "(")) {
                // In "FROM VORNA_FIN.TITULO T, CLIENTE C" this records T, CLIENTE and C: the
                // schema is followed by a dot, and TITULO comes after one.
                declared.insert(t.name);
            }
        }
        for (const auto& [bare, name] : mapped)
            if (!name.empty() && !declared.count(bare)) bare_[bare] = name;
    }
    static bool ListStart(const Token& t) {
        return t.Is("FROM") || t.Is("JOIN") || t.Is("UPDATE") || t.Is("INTO") || t.Is("DELETE") || t.Is("USING");
    }
    // These words close the table list of their own bracket level. In "FROM A JOIN B ON ... JOIN
    // C" the ON closes it, so the condition's words are not taken as declared, and the second JOIN
    // opens it again for C.
    static bool ListEnd(const Token& t) {
        for (const char* w : {"WHERE", "ON", "SET", "GROUP", "ORDER", "HAVING", "CONNECT", "START", "UNION", "MINUS",
                              "INTERSECT", "EXCEPT", "VALUES", "SELECT", "RETURNING", "WITH", "FOR", "WHEN", "LIMIT"})
            if (t.Is(w)) return true;
        return false;
    }

    // Handles the token at sig_[k]; returns how many significant tokens it consumed.
    size_t Handle(size_t k) {
        // A bracket that TableCall marked earlier counts as consumed but writes nothing.
        if (dropped_.count(k)) return 1;
        const Token& t = *Sig(k);
        switch (t.kind) {
            case Tok::String:
                out_.push_back(t.text == "''" ? Make(Tok::Word, "NULL") : t);
                return 1;
            case Tok::Param: {
                out_.push_back(Make(Tok::Param, target_.Param(ParamIndex(t.name))));
                return 1;
            }
            case Tok::Op:
                out_.push_back(t.text == "::" ? Make(Tok::Op, ":") : t);
                return 1;
            case Tok::Word: return Word(k);
            default:
                out_.push_back(t);
                return 1;
        }
    }

    // The result is the 1-based place in params_, so a repeated name shares its number whatever
    // its case: ":A, :b, :a" gives 1, 2, 1 and two names to bind.
    int ParamIndex(const std::string& name) {
        for (size_t i = 0; i < params_.size(); ++i)
            if (SameText(params_[i], name)) return static_cast<int>(i) + 1;
        params_.push_back(name);
        return static_cast<int>(params_.size());
    }

    bool PrevIsDot(size_t k) const { return k > 0 && Sig(k - 1)->IsOp("."); }

    // The cases are tried in order and the first that fits wins, so their order matters. n counts
    // the significant tokens of the name: one for the first word and two more for each dotted part
    // or link, so VORNA.PKG.FN@L makes n = 7.
    size_t Word(size_t k) {
        // Collect a dotted chain A.B.C and an optional @LINK.
        std::vector<std::string> parts{Sig(k)->name};
        size_t n = 1;
        // A word after a dot is handled on its own. That happens when the start of its chain was
        // already written, as with a bare table name below, or was not a plain word, such as a
        // quoted name.
        if (!PrevIsDot(k)) {
            while (Sig(k + n) && Sig(k + n)->IsOp(".") && Sig(k + n + 1) && Sig(k + n + 1)->kind == Tok::Word) {
                parts.push_back(Sig(k + n + 1)->name);
                n += 2;
            }
        }
        std::string link;
        if (Sig(k + n) && Sig(k + n)->IsOp("@") && Sig(k + n + 1) && Sig(k + n + 1)->kind == Tok::Word) {
            link = Sig(k + n + 1)->name;
            n += 2;
        }
        bool call = Sig(k + n) && Sig(k + n)->IsOp("(");
        if (n == 1 && call && parts[0] == "TABLE" && !PrevIsDot(k))
            if (size_t used = TableCall(k)) return used;
        std::string full;
        for (const std::string& p : parts) full += (full.empty() ? "" : ".") + p;

        // This has to precede the host schema case, which would read VORNA.SEQ_X.NEXTVAL as a
        // column of a table SEQ_X. The suffix and its dot are cut off before the link is added:
        // VORNA.SEQ_X.NEXTVAL@L asks the target for VORNA.SEQ_X@L.
        if (parts.size() >= 2 && (parts.back() == "NEXTVAL" || parts.back() == "CURRVAL")) {
            // seq.NEXTVAL@LINK is the link's own sequence, kept under "seq@LINK".
            std::string seq = LinkedName(full.substr(0, full.size() - parts.back().size() - 1), link);
            Emit(target_.SequenceValue(seq, parts.back() == "NEXTVAL"));
            return n;
        }
        if (parts.size() >= 2 && IsRoutineCall(k, parts, full, link, call)) {
            const std::string routine = LinkedName(full, link);
            const TRoutine* r = routines_.Find(routine);
            called_.push_back(r ? r->name : routine);
            if (spans_) {
                // Spans hold indexes into the input tokens, not significant positions. Without a
                // bracket, or with an unclosed one, the span ends at the last token of the name or
                // link.
                const long close = call ? Match(in_, sig_, static_cast<long>(k + n), 1) : -1;
                spans_->push_back({called_.back(), sig_[k], close >= 0 ? sig_[close] : sig_[k + n - 1], call});
            }
            // The token right behind the opening bracket; when it is the closing one, the target
            // learns that the call has no arguments.
            const Token* after = call ? Sig(k + n + 1) : nullptr;
            for (Token& x : target_.RoutineCall(routine, call, after && after->IsOp(")"))) out_.push_back(std::move(x));
            // The arguments are left to the main loop, so parameters and nested calls inside them
            // are rewritten too, and nested calls are recorded after the call that holds them.
            return call ? n + 1 : n;   // with brackets, the name and its "("; its ")" closes the call
        }
        if (parts.size() >= 2 && IsHostSchema(parts[0])) {
            // DUAL loses its schema but is not mapped unless a link is given. Further parts are
            // added to the mapped name, so VORNA.CLIENTE.NOME becomes the target's name for
            // CLIENTE followed by ".NOME", all in one token.
            std::string table = parts[1] == "DUAL" && link.empty() ? std::string("DUAL") : target_.HostTable(parts[0], parts[1], link);
            for (size_t i = 2; i < parts.size(); ++i) table += "." + parts[i];
            Emit(table);
            return n;
        }
        // The test looks for a dot in the text rather than for two parts, so "TITULO.*" is
        // covered, where the chain holds just TITULO. A longer chain with a bracket after it is a
        // call, not a column, and is left alone.
        if (!PrevIsDot(k) && link.empty() && !(call && parts.size() >= 2) && SigIsOp(k + 1, ".")) {
            auto b = bare_.find(parts[0]);
            if (b != bare_.end()) {
                Emit(b->second);   // the rest of the chain follows as it is
                return 1;
            }
        }
        // An unqualified NAME@LINK reaches the target with an empty schema, also when a bracket
        // follows, as in the column list of an INSERT.
        if (!link.empty() && parts.size() == 1) {
            Emit(target_.HostTable({}, parts[0], link));
            return n;
        }
        // A word after a dot, in a dotted chain or before a bracket is not a pseudo-column, so
        // T.USER stays a column. DATE needs a string literal behind it; otherwise it stays a plain
        // word, as where it names a type.
        if (parts.size() == 1 && !PrevIsDot(k) && !call) {
            const std::string& w = parts[0];
            if (w == "SYSDATE" || w == "SYSTIMESTAMP") { Emit(target_.Sysdate()); return 1; }
            if (w == "USER") { Emit(target_.User()); return 1; }
            if (w == "UID") { Emit(target_.Uid()); return 1; }
            if (w == "MINUS") { Emit("EXCEPT"); return 1; }
            if (w == "DATE" && Sig(k + 1) && Sig(k + 1)->kind == Tok::String) {
                Emit(target_.DateLiteral(Sig(k + 1)->text));
                return 2;
            }
        }
        // Plain names: upper-case, with their dots as they were.
        for (size_t i = 0; i < n; ++i) {
            const Token& s = *Sig(k + i);
            out_.push_back(s.kind == Tok::Word ? Make(Tok::Word, s.name) : s);
        }
        return n;
    }

    // A registered routine, local or through a link; also an unregistered name@LINK that cannot be
    // a table (brackets not after INTO or TABLE; a package's pkg.fn@LINK), so that its failure
    // names the routine with its link.
    bool IsRoutineCall(size_t k, const std::vector<std::string>& parts, const std::string& full, const std::string& link,
                       bool call) const {
        if (routines_.Find(LinkedName(full, link))) return true;
        if (link.empty()) return false;
        const bool columnList = k > 0 && (Sig(k - 1)->Is("INTO") || Sig(k - 1)->Is("TABLE"));
        // VORNA.F@L(1) counts as a call, while INSERT INTO VORNA.T@L (A) does not. Without
        // brackets, VORNA.T@L stays a table and VORNA.PKG.F@L is a call.
        return call ? !columnList : parts.size() >= 3;
    }

    // TABLE ( pkg.fn ( args ) )  ->  VORNA$TF$...( args ): the table function's rows through the
    // driver's table-valued function, its arguments bound to it. 0 when no table function follows.
    size_t TableCall(size_t k) {
        // Position k is TABLE and k + 1 its bracket, so the function's name starts at k + 2. The
        // loop leaves j on the last part of that name, and j + 1 must then be the bracket of the
        // arguments.
        size_t j = k + 2;
        if (!SigIsWord(j)) return 0;
        std::string name = Sig(j)->name;
        while (SigIsOp(j + 1, ".") && SigIsWord(j + 2)) {
            name += "." + Sig(j + 2)->name;
            j += 2;
        }
        const TRoutine* r = SigIsOp(j + 1, "(") ? routines_.Find(name) : nullptr;
        // Returning 0 sends TABLE back to the other cases of Word; nothing has been written or
        // recorded up to here.
        if (!r || !r->ReturnsRows()) return 0;
        int depth = 0;
        for (size_t e = k + 1; e < sig_.size(); ++e) {
            if (Sig(e)->IsOp("(")) ++depth;
            else if (Sig(e)->IsOp(")") && --depth == 0) {
                dropped_.insert(e);   // TABLE's own bracket; the call's closes the function
                if (spans_) spans_->push_back({r->name, sig_[k], sig_[e], true, true, sig_[j + 1]});
                break;
            }
        }
        tableFunctions_.push_back(r->name);
        Emit(target_.TableFunction(r->name));
        out_.push_back(Make(Tok::Op, "("));
        // Consumes everything through the function's own opening bracket. For TABLE(PKG.FN(1)), j
        // is k + 4 and six tokens go; the argument and the bracket at k + 7 follow as usual, and
        // the one at k + 8 is dropped.
        return j + 2 - k;
    }

    // The text becomes a single Word token even when it holds dots or a whole expression, so later
    // passes see a mapped table as one name.
    void Emit(std::string text) { out_.push_back(Make(Tok::Word, std::move(text))); }

    const std::vector<Token>& in_;
    const TRoutineRegistry& routines_;
    const TDialectTarget& target_;
    std::vector<std::string>& params_;
    std::vector<std::string>& tableFunctions_;
    std::vector<std::string>& called_;
    // Null unless RecordCalls was used; Rewrite runs without it.
    std::vector<TRoutineCallSpan>* spans_ = nullptr;
    std::set<size_t> dropped_;   // significant tokens left out of the output
    std::vector<size_t> sig_;
    std::vector<Token> out_;
    std::map<std::string, std::string> bare_;   // bare table name -> mapped name
};

// LISTAGG([DISTINCT] x [, sep]) WITHIN GROUP (ORDER BY k [ASC|DESC] [NULLS FIRST|LAST], ...):
// its parts read into a ListaggCall, written as the target writes it. Oracle's default order of
// nulls: they are the largest.
void ListaggPass(std::vector<Token>& t, const TDialectTarget& target) {
    // The positions are computed anew in each round, because replacing a LISTAGG changes the
    // number of tokens.
    for (long from = 0;;) {
        std::vector<size_t> sig = Significant(t);
        const long n = static_cast<long>(sig.size());
        auto is = [&](long j, const char* w) { return j < n && t[sig[j]].Is(w); };
        auto op = [&](long j, const char* o) { return j < n && t[sig[j]].IsOp(o); };
        long k = from;
        while (k < n && !(is(k, "LISTAGG") && op(k + 1, "("))) ++k;
        if (k >= n) return;
        // The search goes on behind this LISTAGG whether or not it gets rewritten. That ends the
        // loop for forms left alone, and keeps a LISTAGG that starts the target's own text from
        // being rewritten again.
        from = k + 1;
        const long args = Match(t, sig, k + 1, 1);
        if (args < 0 || !is(args + 1, "WITHIN") || !is(args + 2, "GROUP") || !op(args + 3, "(") || !is(args + 4, "ORDER") ||
            !is(args + 5, "BY"))
            continue;   // not the ordered form: the target reports the unknown function
        // With one token for x, the separator and the key, args is 5, the second bracket is at 8,
        // the keys start at args + 6 = 11 and end is 12.
        const long end = Match(t, sig, args + 3, 1);
        if (end < 0) continue;
        auto copy = [&](std::vector<Token>& out, long a, long b) {   // significant a..b-1 with the blanks between
            if (a < b) out.insert(out.end(), t.begin() + static_cast<long>(sig[a]), t.begin() + static_cast<long>(sig[b - 1]) + 1);
        };
        ListaggCall call;
        long first = k + 2;
        call.distinct = is(first, "DISTINCT");
        if (call.distinct) ++first;
        std::vector<std::pair<long, long>> parts = SplitAtCommas(t, sig, first, args);
        copy(call.value, parts[0].first, parts[0].second);
        if (parts.size() > 1) copy(call.separator, parts[1].first, parts[1].second);
        // Each key is read from its end, NULLS FIRST or LAST before ASC or DESC, with b moving
        // back past what was recognised. "K DESC NULLS LAST" shrinks from four tokens to two and
        // then to K. The length tests keep at least one token for the expression.
        for (auto [a, b] : SplitAtCommas(t, sig, args + 6, end)) {
            bool nullsGiven = false, nullsFirst = false;
            if (b - a >= 3 && is(b - 2, "NULLS") && (is(b - 1, "FIRST") || is(b - 1, "LAST"))) {
                nullsGiven = true;
                nullsFirst = is(b - 1, "FIRST");
                b -= 2;
            }
            ListaggCall::Key key;
            key.descending = b - a >= 2 && is(b - 1, "DESC");
            if (key.descending || (b - a >= 2 && is(b - 1, "ASC"))) --b;
            key.nullsGiven = nullsGiven;
            // Since nulls count as the largest, they come first in a descending key and last in an
            // ascending one unless the statement says otherwise.
            key.nullsFirst = nullsGiven ? nullsFirst : key.descending;
            copy(key.expr, a, b);
            call.order.push_back(std::move(key));
        }
        std::vector<Token> out = target.Listagg(call);
        // The call holds copies of its tokens and the replacement is already built, so the range
        // from LISTAGG to the closing bracket of WITHIN GROUP can be erased before the insertion.
        t.erase(t.begin() + static_cast<long>(sig[k]), t.begin() + static_cast<long>(sig[end]) + 1);
        t.insert(t.begin() + static_cast<long>(sig[k]), out.begin(), out.end());
    }
}

// WHERE ROWNUM = 1 / ROWNUM <= n / ROWNUM < n become a LIMIT of that select; ROWNUM elsewhere is
// the row's number.
void RownumPass(std::vector<Token>& t) {
    // Each round deals with the first ROWNUM left and scans again. It ends because a handled one
    // is either renamed or cleared.
    for (;;) {
        std::vector<size_t> sig = Significant(t);
        long n = static_cast<long>(sig.size());
        long k = -1;
        for (long j = 0; j < n; ++j)
            if (t[sig[j]].Is("ROWNUM")) { k = j; break; }
        if (k < 0) return;
        const Token* prev = k > 0 ? &t[sig[k - 1]] : nullptr;
        bool cond = prev && (prev->Is("WHERE") || prev->Is("AND")) && k + 2 < n &&
                    (t[sig[k + 1]].IsOp("=") || t[sig[k + 1]].IsOp("<=") || t[sig[k + 1]].IsOp("<")) &&
                    (t[sig[k + 2]].kind == Tok::Number || t[sig[k + 2]].kind == Tok::Param);
        if (!cond) {
            t[sig[k]].text = "ROW_NUMBER() OVER ()";
            t[sig[k]].name = "ROW_NUMBER";
            continue;
        }
        std::string value = t[sig[k + 2]].text;
        std::string limit = t[sig[k + 1]].IsOp("<") ? "(" + value + ") - 1" : value;
        // ROWNUM counts rows as they are accepted, so "= 1" yields one row and "= 2" none, hence
        // LIMIT 1 or 0. The bound may be a parameter, so the choice is left to the statement. For
        // "<", a bound of 11 becomes (11) - 1, a limit of 10.
        if (t[sig[k + 1]].IsOp("=")) limit = "CASE WHEN (" + value + ") = 1 THEN 1 ELSE 0 END";
        // What goes along with the condition depends on its neighbours. "WHERE A = 1 AND ROWNUM <=
        // 5" loses the AND before it, "WHERE ROWNUM <= 5 AND A = 1" the AND after it, and a
        // condition that stands alone takes its WHERE with it.
        long from = k, to = k + 2;
        if (prev->Is("AND")) from = k - 1;
        else if (k + 3 < n && t[sig[k + 3]].Is("AND")) to = k + 3;
        else from = k - 1;
        // The end of this select: a closing bracket of an outer level, a ";" or the end.
        long depth = 0, end = n;
        for (long j = to + 1; j < n; ++j) {
            if (t[sig[j]].IsOp("(")) ++depth;
            else if (t[sig[j]].IsOp(")")) {
                if (depth-- == 0) { end = j; break; }
            } else if (t[sig[j]].IsOp(";") && depth == 0) { end = j; break; }
        }
        std::string tail = " LIMIT " + limit;
        if (end < n) t[sig[end]].text = tail + " " + t[sig[end]].text;
        else t.push_back(Make(Tok::Space, tail));
        for (long j = from; j <= to; ++j) t[sig[j]].text.clear();
        // One blank takes the place of the removed tokens, so that the words on either side do not
        // run together.
        t[sig[from]].text = " ";
        t[sig[from]].kind = Tok::Space;
    }
}

// DELETE t -> DELETE FROM t; an alias after the table of DELETE / UPDATE gets AS.
void DmlPass(std::vector<Token>& t) {
    std::vector<size_t> sig = Significant(t);
    if (sig.empty()) return;
    const Token& first = t[sig[0]];
    size_t tableAt;
    if (first.Is("DELETE")) {
        if (sig.size() < 2) return;
        if (!t[sig[1]].Is("FROM")) {
            // FROM is put into the table's own token, so no token is added and the positions and
            // the reference to the first token stay valid. The table is then at 1 here, and at 2
            // when the statement already had FROM.
            t[sig[1]].text = "FROM " + t[sig[1]].text;
            tableAt = 1;
        } else {
            tableAt = 2;
        }
    } else if (first.Is("UPDATE")) {
        tableAt = 1;
    } else {
        return;
    }
    if (first.Is("UPDATE")) {
        // SET names bare columns: "SET b.nome = 1" loses its "b.".
        int depth = 0;
        bool inSet = false;
        for (size_t k = tableAt; k + 3 < sig.size(); ++k) {
            const Token& x = t[sig[k]];
            if (x.IsOp("(")) ++depth;
            if (x.IsOp(")")) --depth;
            // Commas inside brackets separate arguments, not assignments, so the rule below
            // applies at the outer level alone.
            if (depth != 0) continue;
            if (x.Is("SET")) inSet = true;
            if (x.Is("WHERE")) break;
            if (inSet && (x.Is("SET") || x.IsOp(",")) && IsName(t[sig[k + 1]]) && t[sig[k + 2]].IsOp(".") &&
                IsName(t[sig[k + 3]]) && k + 4 < sig.size() && t[sig[k + 4]].IsOp("=")) {
                // Clears the qualifier and its dot. The "=" required after the column restricts
                // this to assignment targets; a qualified column on the right side of "=" keeps
                // its qualifier.
                for (size_t j = sig[k + 1]; j <= sig[k + 2]; ++j) t[j].text.clear();
            }
        }
    }
    if (tableAt + 1 >= sig.size()) return;
    // The alias is expected right behind the table, which holds for a mapped host table because
    // NamePass wrote it as one token.
    const Token& alias = t[sig[tableAt + 1]];
    if (alias.kind == Tok::Word && !alias.Is("WHERE") && !alias.Is("SET") && !alias.Is("AS") && !alias.Is("RETURNING"))
        t[sig[tableAt + 1]].text = "AS " + alias.text;
}

// SELECT ... FOR UPDATE [OF t.column, ...] [NOWAIT | WAIT n | SKIP LOCKED]: the lock read into
// the Rewritten. A target that locks rows keeps the clause, its OF list naming the tables of the
// columns Oracle names (a bare column: every table of the select) and WAIT n left to the driver;
// any other loses it and locks its own way.
void ForUpdatePass(std::vector<Token>& t, const TDialectTarget& target, Rewritten& r) {
    std::vector<size_t> sig = Significant(t);
    int depth = 0;
    for (size_t k = 0; k + 1 < sig.size(); ++k) {
        if (t[sig[k]].IsOp("(")) ++depth;
        if (t[sig[k]].IsOp(")")) --depth;
        // A FOR UPDATE inside brackets is passed over; the first one at the outer level is handled
        // and the pass returns.
        if (depth != 0 || !t[sig[k]].Is("FOR") || !t[sig[k + 1]].Is("UPDATE")) continue;
        bool nowait = false, skipLocked = false, of = false;
        std::string tables;
        for (size_t j = k; j < sig.size() && !t[sig[j]].IsOp(";"); ++j) {
            const Token& x = t[sig[j]];
            nowait = nowait || x.Is("NOWAIT");
            if (x.Is("SKIP") && j + 1 < sig.size() && t[sig[j + 1]].Is("LOCKED")) skipLocked = true;
            // Without a number after WAIT, waitSeconds keeps its -1.
            if (x.Is("WAIT") && j + 1 < sig.size() && t[sig[j + 1]].kind == Tok::Number)
                r.waitSeconds = std::atoi(t[sig[j + 1]].text.c_str());
            if (x.Is("OF")) of = true;
            else if (of && IsName(x) && j + 2 < sig.size() && t[sig[j + 1]].IsOp(".") && IsName(t[sig[j + 2]]) &&
                     !(j > 0 && t[sig[j - 1]].IsOp(".")))
                tables += (tables.empty() ? "" : ", ") + x.text;
            else if (x.Is("NOWAIT") || x.Is("WAIT") || x.Is("SKIP"))
                of = false;
            // The clause is cleared token by token while it is read, up to a ";" or the end. A
            // target that keeps it gets it back below as one text in the place of FOR, with WAIT n
            // left out; "FOR UPDATE OF T.A NOWAIT" returns as "FOR UPDATE OF T NOWAIT".
            t[sig[j]].text.clear();
        }
        r.forUpdate = nowait ? Rewritten::Lock::NoWait : Rewritten::Lock::Wait;
        if (target.KeepsForUpdate())
            t[sig[k]].text = "FOR UPDATE" + (tables.empty() ? std::string() : " OF " + tables) +
                             (nowait ? " NOWAIT" : skipLocked ? " SKIP LOCKED" : "");
        return;
    }
}

// "COMMIT [WORK]" or "ROLLBACK [WORK]" and nothing else (ROLLBACK TO SAVEPOINT is the target's own).
Rewritten::TxEnd TransactionEnd(const std::vector<Token>& t) {
    std::vector<size_t> sig = Significant(t);
    if (!sig.empty() && t[sig.back()].IsOp(";")) sig.pop_back();
    if (sig.empty() || sig.size() > 2 || (sig.size() == 2 && !t[sig[1]].Is("WORK"))) return Rewritten::TxEnd::None;
    if (t[sig[0]].Is("COMMIT")) return Rewritten::TxEnd::Commit;
    if (t[sig[0]].Is("ROLLBACK")) return Rewritten::TxEnd::Rollback;
    return Rewritten::TxEnd::None;
}

}  // namespace

// The token after IDENTIFIED BY is replaced whole, be it a word, a quoted name or a string, and
// the fixed run of asterisks does not give away its length.
std::string MaskSecrets(std::string_view text) {
    std::vector<Token> t = sql::Tokenize(text);
    std::vector<size_t> sig = Significant(t);
    for (size_t k = 0; k + 2 < sig.size(); ++k)
        if (t[sig[k]].Is("IDENTIFIED") && t[sig[k + 1]].Is("BY")) t[sig[k + 2]].text = "********";
    return sql::Join(t);
}

// Runs NamePass for what it records and discards both its tokens and the Rewritten. The spans
// index the tokens passed in, so they hold as long as that list is not changed.
std::vector<TRoutineCallSpan> RoutineCallSpans(const std::vector<Token>& tokens, const TRoutineRegistry& routines,
                                               const TDialectTarget& target) {
    std::vector<TRoutineCallSpan> spans;
    Rewritten r;
    NamePass pass(tokens, routines, target, r);
    pass.RecordCalls(&spans);
    pass.Run();
    return spans;
}

Rewritten Rewrite(std::string_view oracleSql, const TRoutineRegistry& routines, const TDialectTarget& target) {
    Rewritten r;
    std::vector<Token> toks = sql::Tokenize(oracleSql);
    // Set before the early returns, so blocks, no-ops and transaction ends carry their masked text
    // as well.
    r.shown = MaskSecrets(oracleSql);
    if (StartsWithWords(toks, {"BEGIN"}) || StartsWithWords(toks, {"DECLARE"})) {
        r.block = true;
        // A block's body is not rewritten here: sql stays empty and just its parameter names are
        // gathered.
        r.params = sql::ParamNames(toks);
        return r;
    }
    if (StartsWithWords(toks, {"SET", "ROLE"}) || StartsWithWords(toks, {"UPDATE", "DUAL"}) ||
        StartsWithWords(toks, {"UPDATE", "VORNA", ".", "DUAL"})) {
        r.noop = true;
        r.noopRows = StartsWithWords(toks, {"UPDATE"}) ? 1 : 0;
        return r;
    }
    r.txEnd = TransactionEnd(toks);
    if (r.txEnd != Rewritten::TxEnd::None) return r;
    // The target sees the tokens as Oracle wrote them, before any name is mapped. False lets the
    // statement go through the passes below.
    if (target.SequenceDdl(toks, r)) return r;
    // NamePass has to come first, because the later passes edit its output and DmlPass counts on a
    // mapped table being one token.
    std::vector<Token> out = NamePass(toks, routines, target, r).Run();
    ListaggPass(out, target);
    DmlPass(out);
    ForUpdatePass(out, target, r);
    RownumPass(out);
    target.Finish(out, r);
    r.sql = sql::Join(out);
    // A trailing ";" is Oracle tooling's, not the statement's.
    std::string trimmed = TrimRight(r.sql);
    // RownumPass writes its LIMIT ahead of a final ";" in the same token, so the semicolon is
    // still the last character here and the LIMIT survives its removal.
    if (!trimmed.empty() && trimmed.back() == ';') r.sql = trimmed.substr(0, trimmed.size() - 1);
    return r;
}

}  // namespace vorna::oracle
