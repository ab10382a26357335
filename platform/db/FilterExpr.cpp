/*
 * Turns filter text into a tree of nodes once, then tests records against it. The constructor
 * tokenizes the text and runs a recursive-descent parser whose methods call each other from the
 * loosest operator to the tightest: Or, And, Not, Primary. Matches only walks the finished tree
 * with Eval, so a syntax error surfaces at construction, whereas field names are looked up at each
 * evaluation.
 */
#include "platform/db/FilterExpr.h"

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/SqlLexer.h"

namespace vorna::sql {

struct FilterExpression::Node {
    enum Kind { And, Or, Not, Compare, IsNull } kind;
    // And and Or use both children, Not uses only a, and the two leaf kinds use neither.
    std::unique_ptr<Node> a, b;
    std::string field;
    std::string op;
    Variant literal;
    bool negate = false;
};

namespace {
struct Parser {
    std::vector<Token> toks;
    size_t p = 0;
    const std::string& text;

    [[noreturn]] void Fail() { throw EDatabaseError("Invalid filter expression: " + text); }
    const Token* Peek() { return p < toks.size() ? &toks[p] : nullptr; }
    bool Word(std::string_view w) {
        if (Peek() && Peek()->Is(w)) { ++p; return true; }
        return false;
    }
    bool Op(std::string_view o) {
        if (Peek() && Peek()->IsOp(o)) { ++p; return true; }
        return false;
    }
    using N = std::unique_ptr<FilterExpression::Node>;
    N Make(FilterExpression::Node::Kind k) {
        auto n = std::make_unique<FilterExpression::Node>();
        n->kind = k;
        return n;
    }
    N Or() {
        N l = And();
        // Each further OR wraps what was read so far as its left child, so x OR y OR z becomes (x
        // OR y) OR z. And() does the same one level down, which makes AND bind tighter.
        while (Word("OR")) { N n = Make(FilterExpression::Node::Or); n->a = std::move(l); n->b = And(); l = std::move(n); }
        return l;
    }
    N And() {
        N l = Not();
        while (Word("AND")) { N n = Make(FilterExpression::Node::And); n->a = std::move(l); n->b = Not(); l = std::move(n); }
        return l;
    }
    N Not() {
        // NOT covers just the next primary: NOT x = 1 AND y = 2 reads as (NOT x = 1) AND y = 2.
        // The recursion accepts repeated NOTs.
        if (Word("NOT")) { N n = Make(FilterExpression::Node::Not); n->a = Not(); return n; }
        return Primary();
    }
    N Primary() {
        if (Op("(")) {
            N n = Or();
            if (!Op(")")) Fail();
            return n;
        }
        const Token* t = Peek();
        if (!t || (t->kind != Tok::Word && t->kind != Tok::Quoted)) Fail();
        std::string field = t->kind == Tok::Quoted ? t->text.substr(1, t->text.size() - 2) : t->text;
        if (t->kind == Tok::Word && t->text.front() == '[') Fail();
        ++p;
        if (Word("IS")) {
            N n = Make(FilterExpression::Node::IsNull);
            n->field = field;
            n->negate = Word("NOT");
            if (!Word("NULL")) Fail();
            return n;
        }
        N n = Make(FilterExpression::Node::Compare);
        n->field = field;
        static const char* ops[] = {"<=", ">=", "<>", "!=", "=", "<", ">"};
        for (const char* o : ops)
            if (Op(o)) { n->op = o; break; }
        if (n->op.empty()) Fail();
        bool neg = Op("-");
        const Token* v = Peek();
        if (!v) Fail();
        if (v->kind == Tok::String) {
            std::string s = v->text.substr(1, v->text.size() - 2);
            // The outer quotes are gone by now; a doubled quote inside stands for one, so
            // 'O''Neil' yields O'Neil.
            n->literal = Variant(StringReplace(s, "''", "'"));
        } else if (v->kind == Tok::Number) {
            double d = std::stod(v->text);
            n->literal = Variant(neg ? -d : d);
        } else if (v->Is("NULL")) {
            n->literal = Variant::Null();
        } else {
            Fail();
        }
        ++p;
        return n;
    }
};

bool Eval(const FilterExpression::Node& n, const TFields& fields) {
    using K = FilterExpression::Node;
    switch (n.kind) {
        case K::And: return Eval(*n.a, fields) && Eval(*n.b, fields);
        case K::Or: return Eval(*n.a, fields) || Eval(*n.b, fields);
        case K::Not: return !Eval(*n.a, fields);
        // With negate set the result flips: a null field under IS NOT NULL gives true != true,
        // which is false.
        case K::IsNull: return fields.FieldByName(n.field)->IsNull() != n.negate;
        case K::Compare: break;
    }
    TField* f = fields.FieldByName(n.field);
    // A null on either side fails the comparison whatever the operator, <> included, so testing
    // for null takes IS NULL. A NOT around such a comparison turns it true.
    if (n.literal.IsNull() || f->IsNull()) return false;
    int c;
    if (n.literal.IsString()) {
        std::string lit = n.literal.AsString();
        std::string val = f->AsString();
        // For 'AB*' only the first two characters are compared: ABC matches, A does not. A lone
        // '*' leaves an empty prefix, which any non-null value matches.
        if (!lit.empty() && lit.back() == '*' && (n.op == "=" || n.op == "<>")) {
            bool prefix = val.compare(0, lit.size() - 1, lit, 0, lit.size() - 1) == 0;
            return n.op == "=" ? prefix : !prefix;
        }
        c = val.compare(lit);
    } else {
        double a = f->AsFloat(), b = n.literal.AsDouble();
        c = a < b ? -1 : a > b ? 1 : 0;
    }
    if (n.op == "=") return c == 0;
    if (n.op == "<>" || n.op == "!=") return c != 0;
    if (n.op == "<") return c < 0;
    if (n.op == ">") return c > 0;
    if (n.op == "<=") return c <= 0;
    return c >= 0;
}
}  // namespace

FilterExpression::FilterExpression(const std::string& text) {
    Parser ps{{}, 0, text};
    for (Token& t : Tokenize(text))
        if (!t.Blank()) ps.toks.push_back(std::move(t));
    // Blank text leaves root_ null, and Matches then accepts every record.
    if (ps.toks.empty()) return;
    root_ = ps.Or();
    // Or() stops at the first token it can't use, so leftovers, as in x = 1 y, must be rejected
    // here.
    if (ps.p != ps.toks.size()) ps.Fail();
}

// Defined here because unique_ptr needs the complete Node to delete it, and the header only
// declares that type.
FilterExpression::~FilterExpression() = default;

bool FilterExpression::Matches(const TFields& fields) const { return !root_ || Eval(*root_, fields); }

}  // namespace vorna::sql
