// The Oracle dialect the library speaks, read once for both drivers: the rules that turn the
// Oracle SQL it sends into a driver's own SQL, token by token, so that strings, quoted names and
// comments pass unchanged. Blocks, COMMIT and ROLLBACK, '' as NULL, parameters ":NAME" (numbered
// in the order of their first appearance), sequences, host routines, MINUS, DATE literals,
// TABLE(), LISTAGG, DELETE without FROM, UPDATE's qualified SET columns, FOR UPDATE and ROWNUM are
// found here; how the target writes each of them is its TDialectTarget's.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/SqlLexer.h"

namespace vorna {
class TRoutineRegistry;
}

namespace vorna::oracle {

struct Rewritten {
    std::string sql;                   // for the target; empty when the statement is a no-op
    std::vector<std::string> params;   // parameter names, case-blind unique, in binding order
    bool noop = false;                 // accepted and ignored (SET ROLE, UPDATE DUAL ...)
    long long noopRows = 0;            // what the ignored statement reports: DUAL's one row
    bool block = false;                // an anonymous PL/SQL block: run by the block runner
    // A COMMIT or ROLLBACK of its own: ends the connection's transaction, if one is open.
    enum class TxEnd { None, Commit, Rollback } txEnd = TxEnd::None;
    std::string shown;                 // the statement as errors and logs may show it (secrets masked)
    std::string sequence;              // CREATE or DROP SEQUENCE: the sequence's catalogue name
    // The table functions read through TABLE(...), by routine name.
    std::vector<std::string> tableFunctions;
    // The host routines the statement calls (table functions apart), by name as registered.
    std::vector<std::string> routines;
    // SELECT ... FOR UPDATE: the rows it reads stay locked until the transaction ends; NOWAIT
    // refuses at once when another session holds them, WAIT n after n seconds (waitSeconds).
    enum class Lock { None, Wait, NoWait } forUpdate = Lock::None;
    int waitSeconds = -1;
    // A write whose values the driver shaped by the tables' declarations: rewritten again when
    // the schema changes.
    bool scaled = false;
};

// One LISTAGG([DISTINCT] value [, separator]) WITHIN GROUP (ORDER BY key [ASC|DESC]
// [NULLS FIRST|LAST], ...) as the statement gives it, its parts as tokens (blanks kept).
struct ListaggCall {
    bool distinct = false;
    std::vector<sql::Token> value;
    std::vector<sql::Token> separator;   // empty: none
    struct Key {
        std::vector<sql::Token> expr;
        bool descending = false;
        bool nullsFirst = false;   // as Oracle orders them: given, or the default of the direction
        bool nullsGiven = false;
    };
    std::vector<Key> order;
};

// How one driver writes what the Oracle dialect names.
class TDialectTarget {
public:
    virtual ~TDialectTarget() = default;
    // The k-th parameter (1-based) of the statement.
    virtual std::string Param(int index) const = 0;
    // A table or view of a host schema, through a database link when `link` is not empty (names
    // upper-case).
    virtual std::string HostTable(std::string_view schema, std::string_view table, std::string_view link) const = 0;
    // Whether a reference to a schema-qualified table by its bare name ("TITULO.VALOR" over "FROM
    // VORNA_FIN.TITULO") must be given the table's mapped name.
    virtual bool MapsBareTableNames() const = 0;
    // seq.NEXTVAL / seq.CURRVAL (`sequence` as Oracle names it, "NAME@LINK" through a link).
    virtual std::string SequenceValue(const std::string& sequence, bool next) const = 0;
    // SYSDATE (and SYSTIMESTAMP), USER, UID.
    virtual std::string Sysdate() const = 0;
    virtual std::string User() const = 0;
    virtual std::string Uid() const = 0;
    // DATE 'YYYY-MM-DD' (`quoted` with its quotes).
    virtual std::string DateLiteral(const std::string& quoted) const = 0;
    // The tokens that open a call of a host routine: the call's arguments and its ")" follow when
    // `brackets` (none when `noArguments`); the name alone stands for a call without brackets.
    virtual std::vector<sql::Token> RoutineCall(const std::string& routine, bool brackets, bool noArguments) const = 0;
    // The row source that reads the table function `routine`: its arguments in brackets follow.
    virtual std::string TableFunction(const std::string& routine) const = 0;
    virtual std::vector<sql::Token> Listagg(const ListaggCall& call) const = 0;
    // Whether the FOR UPDATE clause stays in the statement (the target locks rows; NOWAIT and
    // WAIT n are read into the Rewritten either way).
    virtual bool KeepsForUpdate() const = 0;
    // CREATE or DROP SEQUENCE: fills `r` (sql, sequence) and says true when the target writes it
    // its own way; false leaves the statement to the other rules.
    virtual bool SequenceDdl(const std::vector<sql::Token>& tokens, Rewritten& r) const { return false; }
    // The target's own rules, after the shared ones (its operators, its types).
    virtual void Finish(std::vector<sql::Token>& tokens, Rewritten& r) const {}
};

// Rewrites one Oracle statement for the target.
Rewritten Rewrite(std::string_view oracleSql, const TRoutineRegistry& routines, const TDialectTarget& target);

// Where a host routine call lies among a statement's tokens: from the first token of its name to
// its closing bracket (`brackets`) or the name's last token; a table function's read, from TABLE
// to the bracket that closes it (`table`; `args` is the "(" of the function's arguments).
struct TRoutineCallSpan {
    std::string routine;   // as registered
    size_t begin = 0, end = 0;
    bool brackets = false;
    bool table = false;
    size_t args = 0;
};
// The host routine calls of a statement, in the order they begin, nested ones too.
std::vector<TRoutineCallSpan> RoutineCallSpans(const std::vector<sql::Token>& tokens, const TRoutineRegistry& routines,
                                               const TDialectTarget& target);

// Schemas of the host database that qualified names may carry.
bool IsHostSchema(std::string_view upperName);

// The text with the password of "SET ROLE ... IDENTIFIED BY ..." replaced by asterisks.
std::string MaskSecrets(std::string_view sql);

// A routine or sequence reached through a database link is known as "NAME@LINK".
std::string LinkedName(const std::string& name, const std::string& link);

// Helpers of the token rules, for the targets' own.
namespace tokens {
using sql::Token;
// A token of that kind and text (a word's name upper-case).
Token Make(sql::Tok kind, std::string text);
// The positions of the tokens that are neither blank nor empty.
std::vector<size_t> Significant(const std::vector<Token>& t);
bool IsName(const Token& t);
// Over the significant positions `sig`: the matching bracket forward (from "(") or backward (from
// ")"), CASE and END alike; -1 when unmatched.
long Match(const std::vector<Token>& t, const std::vector<size_t>& sig, long k, int dir);
// Where the operand that ends at (starts at) significant position e (s) starts (ends).
long OperandStart(const std::vector<Token>& t, const std::vector<size_t>& sig, long e);
long OperandEnd(const std::vector<Token>& t, const std::vector<size_t>& sig, long s);
// The significant positions from..to (exclusive) split at the commas of their own bracket level.
std::vector<std::pair<long, long>> SplitAtCommas(const std::vector<Token>& t, const std::vector<size_t>& sig, long from,
                                                 long to);
// Whether the statement's first significant tokens are these words.
bool StartsWithWords(const std::vector<Token>& t, std::initializer_list<const char*> words);
}  // namespace tokens

}  // namespace vorna::oracle
