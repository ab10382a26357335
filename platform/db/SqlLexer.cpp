/*
 * Cuts SQL text into a flat list of tokens, collects parameter names from such a list and glues
 * tokens back into text. One cursor moves forward through the text: each branch of the main loop
 * steps it past one lexeme and then stores the slice between the old and the new position. The
 * slices follow each other without gaps, so joining the whole list gives the input back byte for
 * byte. Malformed input raises no error here: an unclosed quote or block comment runs to the end
 * of the text.
 */
#include "platform/db/SqlLexer.h"

#include "platform/base/Text.h"

namespace vorna::sql {

// The argument must be in capitals, because it is compared with the upper-cased name and not with
// the source text.
bool Token::Is(std::string_view upperWord) const { return kind == Tok::Word && name == upperWord; }

// Bytes from 0x80 up count as name characters, so a multi-byte UTF-8 letter stays inside one word
// without being decoded.
static bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
static bool IsNameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80; }

namespace {
struct Lexer {
    std::string_view t;
    size_t p = 0;
    std::vector<Token> out;

    // Call it after p has moved past the lexeme: the token's text is t[from .. p).
    void Push(Tok k, size_t from, std::string name = {}) {
        out.push_back(Token{k, std::string(t.substr(from, p - from)), std::move(name)});
    }
    void Quoted(char q) {   // p at the opening quote; doubled quotes stay inside
        ++p;
        while (p < t.size()) {
            if (t[p] == q) {
                // In 'a''b' the quote at index 2 has another behind it, so p jumps to 4 and the
                // literal ends with the quote at index 5.
                if (p + 1 < t.size() && t[p + 1] == q) { p += 2; continue; }
                ++p;
                return;
            }
            ++p;
        }
    }
    void Number() {
        while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p]))) ++p;
        // A dot followed by a second dot is left alone, so 1..10 becomes 1, ".." and 10 instead of
        // the number "1." and a stray rest.
        if (p < t.size() && t[p] == '.' && !(p + 1 < t.size() && t[p + 1] == '.')) {
            ++p;
            while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p]))) ++p;
        }
        if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
            // The exponent is tried with q, and p moves only once a digit is found: 1e3 is one
            // number, while 1em gives the number 1 and the word em.
            size_t q = p + 1;
            if (q < t.size() && (t[q] == '+' || t[q] == '-')) ++q;
            if (q < t.size() && std::isdigit(static_cast<unsigned char>(t[q]))) {
                p = q;
                while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p]))) ++p;
            }
        }
    }
    void Run() {
        while (p < t.size()) {
            size_t from = p;
            unsigned char c = t[p];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                while (p < t.size() && std::string_view(" \t\r\n\f\v").find(t[p]) != std::string_view::npos) ++p;
                Push(Tok::Space, from);
            } else if (c == '-' && p + 1 < t.size() && t[p + 1] == '-') {
                while (p < t.size() && t[p] != '\n') ++p;
                Push(Tok::Comment, from);
            } else if (c == '/' && p + 1 < t.size() && t[p + 1] == '*') {
                size_t end = t.find("*/", p + 2);
                p = end == std::string_view::npos ? t.size() : end + 2;
                Push(Tok::Comment, from);
            } else if (c == '\'') {
                Quoted('\'');
                Push(Tok::String, from);
            } else if (c == '"') {
                Quoted('"');
                Push(Tok::Quoted, from);
            } else if (std::isdigit(c) || (c == '.' && p + 1 < t.size() && std::isdigit(static_cast<unsigned char>(t[p + 1])))) {
                Number();
                Push(Tok::Number, from);
            } else if (IsNameStart(c)) {
                while (p < t.size() && IsNameChar(static_cast<unsigned char>(t[p]))) ++p;
                Push(Tok::Word, from, UpperCase(t.substr(from, p - from)));
            } else if (c == ':') {
                Colon(from);
            } else {
                // The pairs are tried before the single character, otherwise "<=" would come out
                // as two tokens.
                static const char* two[] = {"||", "<=", ">=", "<>", "!=", "=>", "..", "**"};
                for (const char* op : two)
                    if (t.substr(p, 2) == op) { p += 2; Push(Tok::Op, from); goto next; }
                ++p;
                Push(Tok::Op, from);
            next:;
            }
        }
    }
    void Colon(size_t from) {
        if (p + 1 < t.size() && (t[p + 1] == ':' || t[p + 1] == '=')) {
            p += 2;
            Push(Tok::Op, from);
            return;
        }
        if (p + 1 < t.size() && t[p + 1] == '"') {
            ++p;
            Quoted('"');
            // The length leaves out the colon and both quotes: :"AB" is 5 characters long, which
            // gives 5 - 3 = 2 for the name.
            std::string name(t.substr(from + 2, p - from - 3));
            Push(Tok::Param, from, name);
            return;
        }
        // The first character may be a digit too, so :1 is a parameter named "1".
        if (p + 1 < t.size() && IsNameChar(static_cast<unsigned char>(t[p + 1]))) {
            ++p;
            while (p < t.size() && IsNameChar(static_cast<unsigned char>(t[p]))) ++p;
            Push(Tok::Param, from, std::string(t.substr(from + 1, p - from - 1)));
            return;
        }
        ++p;
        Push(Tok::Op, from);
    }
};
}  // namespace

std::vector<Token> Tokenize(std::string_view text) {
    Lexer lx;
    lx.t = text;
    lx.Run();
    return std::move(lx.out);
}

std::vector<std::string> ParamNames(const std::vector<Token>& tokens) {
    std::vector<std::string> names;
    for (const Token& tk : tokens) {
        if (tk.kind != Tok::Param) continue;
        bool seen = false;
        // The first spelling is the one kept: :Id followed by :ID gives just "Id".
        for (const std::string& n : names) seen = seen || SameText(n, tk.name);
        if (!seen) names.push_back(tk.name);
    }
    return names;
}

std::string Join(const std::vector<Token>& tokens, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < tokens.size() && i < to; ++i) s += tokens[i].text;
    return s;
}

}  // namespace vorna::sql
