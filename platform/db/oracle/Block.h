// Anonymous PL/SQL blocks: the parsed form of the subset the library's blocks use. Expressions and
// SQL statements stay token lists that the runner sends through the driver (with variables bound
// as parameters), so the Oracle functions and rewrites apply inside blocks too.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/SqlLexer.h"

namespace vorna {
class TDbConnection;
class TDbStatement;
}  // namespace vorna

namespace vorna::oracle::plsql {

using Tokens = std::vector<sql::Token>;

struct Stmt;
using Stmts = std::vector<std::unique_ptr<Stmt>>;

struct Decl {
    std::string name;          // upper-case
    std::string type;          // "NUMBER", "VARCHAR2(10)", "EXCEPTION", "CURSOR" ...
    Tokens init;               // default value, empty for none
    Tokens cursorQuery;        // CURSOR c IS <query>
};

struct Handler {
    std::vector<std::string> names;   // NO_DATA_FOUND, OTHERS, a declared exception ...
    Stmts body;
};

struct Block {
    std::vector<Decl> decls;
    Stmts body;
    std::vector<Handler> handlers;
};

struct Arg {
    std::string name;   // "" for positional
    Tokens expr;
};

struct Stmt {
    enum Kind { Null, Assign, If, ForRange, ForQuery, While, Loop, Exit, Nested, Raise, RaiseApp, Commit,
                Rollback, Sql, SelectInto, Call, Return, Execute } kind;
    Tokens target;                 // Assign: variable or :bind; ForRange/ForQuery: the loop variable
    Tokens expr;                   // Assign value; ForRange low; While/Exit condition; Sql text; Execute text
    Tokens expr2;                  // ForRange high
    bool reverse = false;
    std::vector<Tokens> conds;     // If / ELSIF conditions
    std::vector<Stmts> branches;   // If branches, ELSE last when conds.size() < branches.size()
    Stmts body;                    // loops
    std::unique_ptr<Block> block;  // Nested
    std::string name;              // Raise: exception; Call: routine; ForQuery: cursor name
    std::vector<Arg> args;         // Call, RaiseApp
    std::vector<Tokens> into;      // SelectInto targets
};

// Parses a block; a construct outside the subset raises EDatabaseError naming it.
std::unique_ptr<Block> Parse(const Tokens& significantTokens);

// Writes tokens back as one SQL text, a blank between tokens.
std::string Text(const Tokens& t, size_t from = 0, size_t to = std::string::npos);

}  // namespace vorna::oracle::plsql

namespace vorna::oracle {

// A block statement (anonymous PL/SQL) of the connection, run by the block runner: its SQL and
// expressions go back through the connection in Oracle SQL, its routine calls to the connection's
// registry. `params` are the block's bind names in binding order.
std::unique_ptr<TDbStatement> PrepareBlock(TDbConnection& c, std::string_view text, std::vector<std::string> params,
                                           std::string shown);

}  // namespace vorna::oracle
