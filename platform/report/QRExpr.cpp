// Report expressions: a small recursive-descent evaluator over fields of the report's data sets,
// literals, arithmetic, comparison, AND/OR/NOT, a handful of functions and the SUM aggregate.
// Errors name the printable and the expression.
#include <cctype>
#include <cmath>

#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportData.h"

namespace vorna {

namespace {

// The cast is needed because isalnum is undefined for negative values, which bytes of accented
// letters have where char is signed.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The position after a quoted text that starts at `at`, or npos when it is not closed.
size_t AfterQuoted(const std::string& s, size_t at) {
    const char q = s[at];
    for (size_t i = at + 1; i < s.size(); ++i)
        if (s[i] == q) {
            // A doubled quote is a quote inside the text, so both are stepped over: in 'a''b' the
            // quotes at 2 and 3 are skipped, the one at 5 closes, and 6 is returned.
            if (i + 1 < s.size() && s[i + 1] == q) {
                ++i;
                continue;
            }
            return i + 1;
        }
    return std::string::npos;
}

// The position of the ")" that closes the "(" at `open` (quoted texts skipped), or npos.
size_t ClosingParen(const std::string& s, size_t open) {
    int depth = 0;
    // Counting starts at the opening bracket itself: in (a*(b+1)) the depth goes 1, 2, 1, 0 and
    // the result is position 8.
    for (size_t i = open; i < s.size();) {
        const char c = s[i];
        if (c == '\'' || c == '"') {
            i = AfterQuoted(s, i);
            if (i == std::string::npos) return i;
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) return i;
        ++i;
    }
    return std::string::npos;
}

// Parses and computes in one pass, without building a tree. Each level reads its operands from the
// next tighter one, Or, And, Compare, Add, Mul, Unary, Primary, and all move the same pos_. In
// 1+2*3, Add reads 1, then asks Mul for the right side, which returns 6, and the sum is 7.
class Evaluator {
public:
    Evaluator(const std::string& text, TQRPrintContext& ctx, const std::string& who, const std::vector<double>* sums)
        : s_(text), ctx_(ctx), who_(who), sums_(sums) {}

    Variant Run() {
        Skip();
        // A blank expression is an empty text, not an error.
        if (pos_ >= s_.size()) return Variant(std::string());
        Variant v = Or();
        Skip();
        // What no level consumed is an error: 1 2 stops after the 1 and reports the "2".
        if (pos_ < s_.size()) Fail("unexpected \"" + s_.substr(pos_, 10) + "\"");
        return v;
    }

private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw EReportError(who_ + ": expression \"" + s_ + "\": " + why);
    }
    void Skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // On a match pos_ moves past the token; otherwise only past leading spaces, so the caller can
    // try the next token.
    bool Eat(const char* tok) {
        Skip();
        const size_t n = std::char_traits<char>::length(tok);
        if (s_.compare(pos_, n, tok) != 0) return false;
        // Word operators must end at a word boundary.
        if (std::isalpha(static_cast<unsigned char>(tok[0])) && pos_ + n < s_.size() &&
            (std::isalnum(static_cast<unsigned char>(s_[pos_ + n])) || s_[pos_ + n] == '_'))
            return false;
        pos_ += n;
        return true;
    }
    // Ignores case, and the word must end there, so a field called ORDER is not read as OR.
    bool EatWord(const char* word) {
        Skip();
        const size_t n = std::char_traits<char>::length(word);
        if (pos_ + n > s_.size() || !SameText(s_.substr(pos_, n), word)) return false;
        if (pos_ + n < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_ + n])) || s_[pos_ + n] == '_'))
            return false;
        pos_ += n;
        return true;
    }

    // Booleans count as they are, numbers are true unless 0, and anything else is true when its
    // text is not empty.
    static bool Truthy(const Variant& v) {
        if (v.Type() == VarType::Boolean) return v.AsBoolean();
        if (v.IsNumeric()) return v.AsDouble() != 0;
        return !v.AsString().empty();
    }

    Variant Or() {
        Variant v = And();
        while (EatWord("OR")) {
            // The right side is read into r first because reading it is what moves pos_. Inside
            // the || it would be skipped when the left side is true. So both sides are evaluated,
            // here and in And: TRUE OR 1/0 still fails.
            const Variant r = And();
            v = Variant(Truthy(v) || Truthy(r));
        }
        return v;
    }
    Variant And() {
        Variant v = Compare();
        while (EatWord("AND")) {
            const Variant r = Compare();
            v = Variant(Truthy(v) && Truthy(r));
        }
        return v;
    }
    // Numbers and dates compare by value, mixed or not; any other pair compares as text, byte by
    // byte, so '10' < '9' is true while 10 < 9 is false.
    static int Cmp(const Variant& a, const Variant& b) {
        if ((a.IsNumeric() || a.Type() == VarType::Date) && (b.IsNumeric() || b.Type() == VarType::Date)) {
            const double x = a.AsDouble(), y = b.AsDouble();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const std::string x = a.AsString(), y = b.AsString();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    Variant Compare() {
        Variant v = Add();
        // The two-character operators come first; otherwise a<=b would match "<" and then fail on
        // the "=".
        const char* ops[] = {"<>", "<=", ">=", "=", "<", ">"};
        for (const char* op : ops) {
            if (Eat(op)) {
                const int c = Cmp(v, Add());
                const std::string o = op;
                // Returns after one comparison, so they don't chain: a=b=c leaves "=c" over, which
                // Run reports.
                return Variant(o == "<>" ? c != 0 : o == "<=" ? c <= 0 : o == ">=" ? c >= 0 : o == "=" ? c == 0
                               : o == "<" ? c < 0 : c > 0);
            }
        }
        return v;
    }
    static double Num(const Variant& v) {
        if (v.IsString()) return StrToFloat(Trim(v.AsString()));
        return v.AsDouble();
    }
    Variant Add() {
        Variant v = Mul();
        for (;;) {
            if (Eat("+")) {
                const Variant r = Mul();
                // One text operand is enough to join instead of add, decided step by step from the
                // left: 'a'+1+2 gives a12, but 1+2+'a' adds 1 and 2 first.
                if (v.IsString() || r.IsString())
                    v = Variant(v.AsString() + r.AsString());
                else
                    v = Variant(Num(v) + Num(r));
            } else if (Eat("-")) {
                v = Variant(Num(v) - Num(Mul()));
            } else {
                return v;
            }
        }
    }
    Variant Mul() {
        Variant v = Unary();
        for (;;) {
            if (Eat("*")) {
                v = Variant(Num(v) * Num(Unary()));
            } else if (Eat("/")) {
                const double d = Num(Unary());
                // Tested before dividing, since a floating-point division by 0 would yield
                // infinity or NaN without raising.
                if (d == 0) Fail("division by zero");
                v = Variant(Num(v) / d);
            } else {
                return v;
            }
        }
    }
    Variant Unary() {
        if (Eat("-")) return Variant(-Num(Unary()));
        // NOT takes only the next unary operand, so NOT A = B means (NOT A) = B; to negate the
        // comparison, write NOT (A = B).
        if (EatWord("NOT")) return Variant(!Truthy(Unary()));
        return Primary();
    }

    Variant Primary() {
        Skip();
        if (pos_ >= s_.size()) Fail("unexpected end");
        const char c = s_[pos_];
        if (c == '(') {
            ++pos_;
            Variant v = Or();
            if (!Eat(")")) Fail("missing \")\"");
            return v;
        }
        if (c == '\'' || c == '"') return Quoted(c);
        if (std::isdigit(static_cast<unsigned char>(c))) return Number();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return Name();
        Fail(std::string("unexpected \"") + c + "\"");
    }
    Variant Quoted(char q) {
        ++pos_;
        std::string out;
        while (pos_ < s_.size()) {
            if (s_[pos_] == q) {
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == q) {
                    out += q;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return Variant(out);
            }
            out += s_[pos_++];
        }
        Fail("unterminated text");
    }
    Variant Number() {
        const size_t start = pos_;
        while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
        const std::string t = s_.substr(start, pos_ - start);
        // The dot picks the type: 12 becomes an integer, 12.5 a double.
        if (t.find('.') == std::string::npos) return Variant(static_cast<long long>(std::stoll(t)));
        return Variant(std::stod(t));
    }
    std::string Ident() {
        const size_t start = pos_;
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) ++pos_;
        return s_.substr(start, pos_ - start);
    }
    std::vector<Variant> Args() {
        std::vector<Variant> args;
        if (Eat(")")) return args;
        do args.push_back(Or());
        while (Eat(","));
        if (!Eat(")")) Fail("missing \")\"");
        return args;
    }
    // What follows the name decides: "(" makes it a function, "." a data set's field. A bare name
    // is tried as a built-in word before the fields, so a field called DATE or COUNT is reached
    // only with its data set's name in front.
    Variant Name() {
        std::string name = Ident();
        Skip();
        if (pos_ < s_.size() && s_[pos_] == '(') {
            // pos_ stays on the "(" here, because Sum looks for the closing bracket from there.
            if (SameText(name, "SUM")) return Sum();
            ++pos_;
            return Call(UpperCase(name), Args());
        }
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            const std::string field = Ident();
            for (TDataSet* ds : ctx_.dataSets)
                if (SameText(reportdata::Name(*ds), name)) return reportdata::FieldValue(*ds, field, who_);
            Fail("data set \"" + name + "\" not found");
        }
        const std::string u = UpperCase(name);
        if (u == "PAGENUMBER" || u == "PAGE") return Variant(ctx_.pageNumber);
        if (u == "REPORTTITLE") return Variant(ctx_.report.ReportTitle);
        if (u == "DATE") return Variant::FromDate(DateOf(ctx_.started));
        if (u == "TIME") return Variant(FormatDateTime(FormatSettings().LongTimeFormat, ctx_.started));
        if (u == "DETAILNO" || u == "COUNT") return Variant(ctx_.recordNumber);
        if (u == "TRUE") return Variant(true);
        if (u == "FALSE") return Variant(false);
        // The first data set in the context's order that has the field wins; naming the data set
        // reaches the same field in a later one.
        for (TDataSet* ds : ctx_.dataSets)
            if (reportdata::HasField(*ds, name)) return reportdata::FieldValue(*ds, name, who_);
        Fail("field \"" + name + "\" not found");
    }
    void Arity(const std::string& f, const std::vector<Variant>& a, size_t n) const {
        if (a.size() != n) Fail(f + " takes " + std::to_string(n) + " argument(s)");
    }
    Variant Call(const std::string& f, const std::vector<Variant>& a) {
        if (f == "UPPER") { Arity(f, a, 1); return Variant(AnsiUpperCase(a[0].AsString())); }
        if (f == "LOWER") { Arity(f, a, 1); return Variant(AnsiLowerCase(a[0].AsString())); }
        if (f == "TRIM") { Arity(f, a, 1); return Variant(Trim(a[0].AsString())); }
        if (f == "LENGTH" || f == "LEN") { Arity(f, a, 1); return Variant(Length(a[0].AsString())); }
        if (f == "COPY") {
            Arity(f, a, 3);
            return Variant(Copy(a[0].AsString(), static_cast<int>(Num(a[1])), static_cast<int>(Num(a[2]))));
        }
        if (f == "STR") {
            Arity(f, a, 1);
            return Variant(a[0].IsString() ? a[0].AsString() : FloatToStr(a[0].AsDouble()));
        }
        if (f == "FORMATNUMBER") { Arity(f, a, 2); return Variant(FormatFloat(a[0].AsString(), Num(a[1]))); }
        // Args has already evaluated both branches, so IF(X = 0, 0, 1/X) still fails with a
        // division by zero when X is 0.
        if (f == "IF") { Arity(f, a, 3); return Truthy(a[0]) ? a[1] : a[2]; }
        // Cuts towards zero: 2.7 gives 2 and -2.7 gives -2.
        if (f == "INT") { Arity(f, a, 1); return Variant(static_cast<long long>(std::trunc(Num(a[0])))); }
        Fail("unknown function " + f);
    }

    // A SUM's value is what its printable gathered over the detail rows; its argument was
    // evaluated row by row then, so here it is only stepped over.
    Variant Sum() {
        if (!sums_ || nextSum_ >= sums_->size()) Fail("SUM is only allowed in a printable's expression, not nested");
        const size_t close = ClosingParen(s_, pos_);
        if (close == std::string::npos) Fail("missing \")\"");
        pos_ = close + 1;
        // The nth SUM read takes the nth value, so sums must follow the order of
        // ReportExpressionSums. The count stays in step because AND, OR and IF evaluate all their
        // operands, which means a SUM in the branch not taken uses up its value too.
        return Variant((*sums_)[nextSum_++]);
    }

    // The text, context, name and sums are borrowed, so they must outlive the evaluator.
    const std::string& s_;
    TQRPrintContext& ctx_;
    const std::string& who_;
    const std::vector<double>* sums_;
    size_t nextSum_ = 0;
    size_t pos_ = 0;
};

// Gives conversion errors, such as a text that is no number, the same prefix that Fail writes.
// Fail's own EReportError passes through unchanged.
template <typename F>
auto Guarded(const std::string& expression, const std::string& who, F&& f) {
    try {
        return f();
    } catch (const EConvertError& e) {
        throw EReportError(who + ": expression \"" + expression + "\": " + e.Message());
    }
}

}  // namespace

// With a null sums, a SUM anywhere in the expression is refused.
Variant EvaluateReportExpression(const std::string& expression, TQRPrintContext& ctx, const std::string& who,
                                 const std::vector<double>* sums) {
    return Guarded(expression, who, [&] { return Evaluator(expression, ctx, who, sums).Run(); });
}

double ReportExpressionNumber(const Variant& v, const std::string& expression, const std::string& who) {
    return Guarded(expression, who, [&] { return v.IsString() ? StrToFloat(Trim(v.AsString())) : v.AsDouble(); });
}

// Finds the SUM calls without evaluating anything and returns their argument texts from left to
// right: SUM(Qty*Price) + SUM(Tax) gives "Qty*Price" and "Tax". The caller computes one value for
// each, in this order, for EvaluateReportExpression.
std::vector<std::string> ReportExpressionSums(const std::string& expression) {
    std::vector<std::string> out;
    for (size_t i = 0; i < expression.size();) {
        const char c = expression[i];
        if (c == '\'' || c == '"') {
            i = AfterQuoted(expression, i);
            if (i == std::string::npos) break;
            continue;
        }
        // A word counts only from its first character and not after a ".", so a field written
        // Items.SUM is not taken for the aggregate.
        if (!IsWordChar(c) || (i > 0 && (IsWordChar(expression[i - 1]) || expression[i - 1] == '.'))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < expression.size() && IsWordChar(expression[end])) ++end;
        // Spaces before the bracket are allowed because Name skips them too; both must agree on
        // what a SUM is, or values and calls would no longer pair up.
        size_t open = end;
        while (open < expression.size() && std::isspace(static_cast<unsigned char>(expression[open]))) ++open;
        if (SameText(expression.substr(i, end - i), "SUM") && open < expression.size() && expression[open] == '(') {
            const size_t close = ClosingParen(expression, open);
            if (close == std::string::npos) break;   // the evaluator reports the missing ")"
            out.push_back(expression.substr(open + 1, close - open - 1));
            // Goes on behind the closing bracket, so a SUM inside the argument stays part of that
            // text and gets no entry of its own.
            i = close + 1;
            continue;
        }
        i = end;
    }
    return out;
}


}  // namespace vorna
