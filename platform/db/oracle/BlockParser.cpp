/*
 * Turns the token list of an anonymous PL/SQL block into a Block tree by recursive descent. One
 * cursor, p_, moves through the tokens and is set back only to reread an assignment whose name was
 * already consumed. Parse starts a Parser, and blocks, loops and IF branches nest because
 * ParseStmts and ParseStmt call each other through them. Expressions and SQL are not analysed:
 * Until copies their tokens up to a stop token, which the caller then consumes. Bad syntax and
 * constructs outside the subset raise EDatabaseError, so a caller gets a whole tree or none.
 */
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/oracle/Block.h"

namespace vorna::oracle::plsql {

using sql::Tok;
using sql::Token;

// Joins the half-open range [from, to), cut off at the end of the list, so the default `to` means
// the rest. For the tokens SELECT, a, ",", b the range 1 to 3 gives "a ,".
std::string Text(const Tokens& t, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < t.size() && i < to; ++i) {
        if (!s.empty()) s += ' ';
        s += t[i].text;
    }
    return s;
}

namespace {

[[noreturn]] void Unsupported(const std::string& what) {
    throw EDatabaseError("PL/SQL construct not supported: " + what);
}
// The noreturn mark matters: Until and ParseStmts end in this call, or rely on it, instead of
// returning a value.
[[noreturn]] void Syntax(const std::string& what) { throw EDatabaseError("PLS-00103: syntax error in block: " + what); }

// Holds a reference to the caller's tokens, so the list must outlive the parser. The tree keeps
// token copies and does not point back into it.
class Parser {
public:
    explicit Parser(const Tokens& t) : t_(t) {}

    // The final semicolon is optional here, while a nested block must have one. Any token left
    // after it is an error, so a second statement cannot be dropped silently.
    std::unique_ptr<Block> Top() {
        auto b = ParseBlock();
        Accept(";");
        if (p_ < t_.size()) Syntax("text after END: " + t_[p_].text);
        return b;
    }

private:
    // Past the end this gives null, which makes At, AtOp and Accept false, so callers can look
    // ahead without checking bounds.
    const Token* Peek(size_t k = 0) const { return p_ + k < t_.size() ? &t_[p_ + k] : nullptr; }
    bool At(const char* w, size_t k = 0) const { return Peek(k) && Peek(k)->Is(w); }
    bool AtOp(const char* o, size_t k = 0) const { return Peek(k) && Peek(k)->IsOp(o); }
    // Moves the cursor only on a match, and takes keywords and operators alike.
    bool Accept(const char* w) {
        if (At(w) || AtOp(w)) { ++p_; return true; }
        return false;
    }
    void Expect(const char* w) {
        if (!Accept(w)) Syntax(std::string("expected ") + w + (Peek() ? " near " + Peek()->text : " at the end"));
    }
    std::string Name() {
        if (!Peek() || Peek()->kind != Tok::Word) Syntax("expected a name" + (Peek() ? " near " + Peek()->text : ""));
        return t_[p_++].name;
    }

    // Tokens up to (not including) one of the stop words/ops at bracket and CASE depth 0.
    Tokens Until(std::initializer_list<const char*> stops) {
        // The stop token is left unread, so callers can test which one ended the run. The result
        // may be empty.
        Tokens out;
        int depth = 0;
        while (p_ < t_.size()) {
            const Token& x = t_[p_];
            if (depth == 0)
                for (const char* s : stops)
                    if (x.Is(s) || x.IsOp(s)) return out;
            // Depth hides stops inside brackets and CASE. In `IF CASE WHEN a THEN 1 END = 1 THEN`,
            // the first THEN is at depth 1 and is copied; END brings depth back to 0 and the
            // second THEN stops the run.
            if (x.IsOp("(") || x.Is("CASE")) ++depth;
            // Stops are tested before this count, so a closing bracket at depth 0 can itself be a
            // stop, as Args and the query loop need.
            if (x.IsOp(")") || (x.Is("END") && depth > 0)) --depth;
            out.push_back(x);
            ++p_;
        }
        // Reached when the tokens run out first; the message names only the first stop in the
        // list.
        Syntax(std::string("missing ") + *stops.begin());
    }

    std::unique_ptr<Block> ParseBlock() {
        auto b = std::make_unique<Block>();
        if (Accept("DECLARE"))
            while (!At("BEGIN")) b->decls.push_back(ParseDecl());
        Expect("BEGIN");
        // EXCEPTION and END are looked for only where a statement could start, so the same words
        // inside a statement do not end the body.
        b->body = ParseStmts({"EXCEPTION", "END"});
        if (Accept("EXCEPTION")) {
            while (Accept("WHEN")) {
                Handler h;
                h.names.push_back(Name());
                while (Accept("OR")) h.names.push_back(Name());
                Expect("THEN");
                h.body = ParseStmts({"WHEN", "END"});
                b->handlers.push_back(std::move(h));
            }
        }
        Expect("END");
        // The label is skipped without being compared with anything.
        if (Peek() && Peek()->kind == Tok::Word) ++p_;   // END label
        return b;
    }

    Decl ParseDecl() {
        Decl d;
        if (Accept("CURSOR")) {
            d.name = Name();
            d.type = "CURSOR";
            if (AtOp("(")) Unsupported("cursor parameters");
            Expect("IS");
            d.cursorQuery = Until({";"});
            Expect(";");
            return d;
        }
        if (At("PROCEDURE") || At("FUNCTION") || At("TYPE") || At("PRAGMA") || At("SUBTYPE"))
            Unsupported(Peek()->name + " declaration");
        d.name = Name();
        // CONSTANT, like NOT NULL below, is read for syntax only; Decl has no field for either.
        Accept("CONSTANT");
        Tokens type = Until({":=", "DEFAULT", ";", "NOT"});
        // Text puts blanks between tokens, so VARCHAR2(10) is stored as "VARCHAR2 ( 10 )"; code
        // comparing types must allow for that.
        d.type = UpperCase(Text(type));
        if (Accept("NOT")) Expect("NULL");
        if (Accept(":=") || Accept("DEFAULT")) d.init = Until({";"});
        Expect(";");
        return d;
    }

    // Leaves the end word for the caller to consume. An empty body is accepted and gives an empty
    // list.
    Stmts ParseStmts(std::initializer_list<const char*> ends) {
        Stmts out;
        for (;;) {
            if (!Peek()) Syntax("missing END");
            for (const char* e : ends)
                if (At(e)) return out;
            out.push_back(ParseStmt());
        }
    }

    std::unique_ptr<Stmt> Make(Stmt::Kind k) {
        auto s = std::make_unique<Stmt>();
        s->kind = k;
        return s;
    }

    std::unique_ptr<Stmt> ParseStmt() {
        // Relies on ParseStmts having checked that a token is left.
        const Token& x = *Peek();
        if (x.IsOp("<<")) Unsupported("label");
        if (x.IsOp("<")) Unsupported("label");
        if (x.kind == Tok::Param) return Assignment();
        if (x.kind != Tok::Word) Syntax("unexpected " + x.text);
        // Refers to the token, not to the cursor, so it still holds COMMIT or ROLLBACK after p_
        // has moved on.
        const std::string& w = x.name;
        if (w == "NULL") { ++p_; Expect(";"); return Make(Stmt::Null); }
        if (w == "BEGIN" || w == "DECLARE") {
            auto s = Make(Stmt::Nested);
            s->block = ParseBlock();
            Expect(";");
            return s;
        }
        if (w == "IF") return If();
        if (w == "FOR") return For();
        if (w == "WHILE") {
            ++p_;
            auto s = Make(Stmt::While);
            s->expr = Until({"LOOP"});
            s->body = LoopBody();
            return s;
        }
        if (w == "LOOP") {
            auto s = Make(Stmt::Loop);
            s->body = LoopBody();
            return s;
        }
        if (w == "EXIT") {
            ++p_;
            auto s = Make(Stmt::Exit);
            if (Accept("WHEN")) s->expr = Until({";"});
            Expect(";");
            return s;
        }
        if (w == "RAISE") {
            ++p_;
            auto s = Make(Stmt::Raise);
            // A bare RAISE leaves the name empty, which tells it apart from raising a named
            // exception.
            if (!AtOp(";")) s->name = Name();
            Expect(";");
            return s;
        }
        if (w == "RAISE_APPLICATION_ERROR") {
            ++p_;
            auto s = Make(Stmt::RaiseApp);
            s->args = Args();
            Expect(";");
            return s;
        }
        if (w == "COMMIT" || w == "ROLLBACK") {
            ++p_;
            if (Accept("WORK")) {}
            if (At("TO")) Unsupported("ROLLBACK TO SAVEPOINT");
            Expect(";");
            return Make(w == "COMMIT" ? Stmt::Commit : Stmt::Rollback);
        }
        if (w == "RETURN") {
            ++p_;
            if (!AtOp(";")) Unsupported("RETURN with a value");
            Expect(";");
            return Make(Stmt::Return);
        }
        if (w == "EXECUTE" && At("IMMEDIATE", 1)) {
            p_ += 2;
            auto s = Make(Stmt::Execute);
            // USING and INTO are stops only so that they can be refused by name instead of ending
            // up in the statement text.
            s->expr = Until({";", "USING", "INTO"});
            if (At("USING") || At("INTO")) Unsupported("EXECUTE IMMEDIATE with " + Peek()->name);
            Expect(";");
            return s;
        }
        if (w == "SELECT") return Select();
        if (w == "INSERT" || w == "UPDATE" || w == "DELETE" || w == "MERGE" || w == "LOCK") {
            // The cursor has not moved, so the copied tokens include the leading verb and form a
            // complete statement.
            auto s = Make(Stmt::Sql);
            s->expr = Until({";"});
            Expect(";");
            return s;
        }
        // Must be tested before the name chain below, which would otherwise take these words for
        // routine names.
        static const char* unsupported[] = {"GOTO", "CASE", "OPEN", "FETCH", "CLOSE", "FORALL", "PIPE", "SAVEPOINT",
                                            "SET", "CREATE", "ALTER", "DROP", "GRANT", "TRUNCATE"};
        for (const char* u : unsupported)
            if (w == u) Unsupported(w);
        // A name chain: assignment or call.
        size_t save = p_;
        std::string name = Name();
        while (AtOp(".") && Peek(1) && Peek(1)->kind == Tok::Word) {
            p_ += 1;
            name += "." + Name();
        }
        // pkg.proc@LINK: the routine registered for the link as "NAME@LINK".
        if (AtOp("@") && Peek(1) && Peek(1)->kind == Tok::Word) {
            p_ += 1;
            name += "@" + Name();
        }
        // Only the token after the name tells an assignment from a call. The cursor goes back so
        // that Assignment can collect the target as tokens rather than as a joined string.
        if (AtOp(":=")) {
            p_ = save;
            return Assignment();
        }
        auto s = Make(Stmt::Call);
        s->name = name;
        if (AtOp("(")) s->args = Args();
        Expect(";");
        return s;
    }

    std::unique_ptr<Stmt> Assignment() {
        auto s = Make(Stmt::Assign);
        s->target = Until({":="});
        Expect(":=");
        s->expr = Until({";"});
        Expect(";");
        return s;
    }

    std::vector<Arg> Args() {
        std::vector<Arg> args;
        Expect("(");
        if (Accept(")")) return args;
        for (;;) {
            Arg a;
            // Two tokens of lookahead separate `p => 1` from a positional expression that merely
            // starts with a word; positional arguments keep an empty name.
            if (Peek() && Peek()->kind == Tok::Word && AtOp("=>", 1)) {
                a.name = Name();
                ++p_;
            }
            a.expr = Until({",", ")"});
            args.push_back(std::move(a));
            if (Accept(")")) return args;
            Expect(",");
        }
    }

    std::unique_ptr<Stmt> If() {
        Expect("IF");
        auto s = Make(Stmt::If);
        s->conds.push_back(Until({"THEN"}));
        Expect("THEN");
        s->branches.push_back(ParseStmts({"ELSIF", "ELSE", "END"}));
        while (Accept("ELSIF")) {
            s->conds.push_back(Until({"THEN"}));
            Expect("THEN");
            s->branches.push_back(ParseStmts({"ELSIF", "ELSE", "END"}));
        }
        // ELSE adds a branch without a condition: IF, ELSIF, ELSE gives 2 conditions and 3
        // branches, and that difference is how ELSE is recognised.
        if (Accept("ELSE")) s->branches.push_back(ParseStmts({"END"}));
        Expect("END");
        Expect("IF");
        Expect(";");
        return s;
    }

    Stmts LoopBody() {
        // Callers leave LOOP unread, so all loop forms share this check.
        Expect("LOOP");
        Stmts body = ParseStmts({"END"});
        Expect("END");
        Expect("LOOP");
        Expect(";");
        return body;
    }

    std::unique_ptr<Stmt> For() {
        Expect("FOR");
        Tokens var{t_[p_]};
        Name();
        Expect("IN");
        bool reverse = Accept("REVERSE");
        std::unique_ptr<Stmt> s;
        // Three forms are told apart here: an opening bracket means an inline query, a single word
        // directly before LOOP a cursor name, and anything else a range such as 1..3.
        if (AtOp("(")) {
            s = Make(Stmt::ForQuery);
            ++p_;
            s->expr = Until({")"});
            Expect(")");
        } else if (Peek() && Peek()->kind == Tok::Word && At("LOOP", 1)) {
            s = Make(Stmt::ForQuery);
            s->name = Name();
        } else {
            s = Make(Stmt::ForRange);
            s->expr = Until({".."});
            Expect("..");
            s->expr2 = Until({"LOOP"});
        }
        s->reverse = reverse;
        s->target = var;
        s->body = LoopBody();
        return s;
    }

    std::unique_ptr<Stmt> Select() {
        auto s = Make(Stmt::SelectInto);
        // INTO is cut out so that the rest is plain SQL: `SELECT a, b INTO x, y FROM t` gives the
        // targets x and y and the statement `SELECT a , b FROM t`.
        Tokens sel = Until({"INTO", ";"});
        if (!Accept("INTO")) {
            Syntax("a SELECT in a block needs INTO");
        }
        for (;;) {
            s->into.push_back(Until({",", "FROM"}));
            if (Accept("FROM")) break;
            Expect(",");
        }
        Tokens rest = Until({";"});
        Expect(";");
        s->expr = sel;
        // FROM was consumed while reading the targets, so it is put back between the two halves.
        s->expr.push_back(Token{Tok::Word, "FROM", "FROM"});
        s->expr.insert(s->expr.end(), rest.begin(), rest.end());
        return s;
    }

    const Tokens& t_;
    size_t p_ = 0;
};

}  // namespace

std::unique_ptr<Block> Parse(const Tokens& significantTokens) { return Parser(significantTokens).Top(); }

}  // namespace vorna::oracle::plsql
