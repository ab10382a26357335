// Tokens of an SQL or PL/SQL text, the base of parameter parsing and of the Oracle-dialect rewriter:
// strings, quoted names and comments are whole tokens so that nothing inside them is ever changed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorna::sql {

enum class Tok {
    Space,     // blanks and line ends
    Comment,   // -- to line end, or /* ... */
    Word,      // unquoted name or keyword
    Quoted,    // "Quoted Name"
    String,    // 'text' with '' inside
    Number,    // 12, 1.5, .5, 1e3
    Param,     // :name or :"name" (text holds the whole token, name in `name`)
    Op         // every other character group: ( ) , . ; || := => <= >= <> != and single characters
};

struct Token {
    Tok kind;
    std::string text;   // the exact source text of the token
    std::string name;   // Param: the parameter name; Word: upper-cased text
    bool Is(std::string_view upperWord) const;   // a Word equal (case-blind) to the given word
    bool IsOp(std::string_view op) const { return kind == Tok::Op && text == op; }
    bool Blank() const { return kind == Tok::Space || kind == Tok::Comment; }
};

// Splits a text into tokens. A literal colon pair "::" is one Op token that the driver sends as a
// single ":"; ":=" is an Op, never a parameter.
std::vector<Token> Tokenize(std::string_view text);

// The names of the parameters, in order of first appearance, case-blind unique.
std::vector<std::string> ParamNames(const std::vector<Token>& tokens);

// Writes tokens back as text.
std::string Join(const std::vector<Token>& tokens, size_t from = 0, size_t to = std::string::npos);

}  // namespace vorna::sql
