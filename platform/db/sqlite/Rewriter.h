// The Oracle-dialect rewriter: turns the Oracle SQL the library sends into SQLite SQL, token by
// token, so that strings, quoted names and comments pass unchanged. Parameters ":NAME" become
// numbered ones in the order of their first appearance.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorna {
class TRoutineRegistry;
}

namespace vorna::sqlite {

struct Rewritten {
    std::string sql;                   // for SQLite; empty when the statement is a no-op
    std::vector<std::string> params;   // parameter names, case-blind unique, in binding order
    bool noop = false;                 // accepted and ignored (SET ROLE, UPDATE DUAL ...)
    long long noopRows = 0;            // what the ignored statement reports: DUAL's one row
    bool block = false;                // an anonymous PL/SQL block: run by the block runner
    // A COMMIT or ROLLBACK of its own: ends the connection's transaction, if one is open.
    enum class TxEnd { None, Commit, Rollback } txEnd = TxEnd::None;
    std::string shown;                 // the statement as errors and logs may show it (secrets masked)
    std::string sequence;              // CREATE or DROP SEQUENCE: the sequence's catalogue name
    // The table functions read through TABLE(...), by routine name: the connection makes their
    // table-valued functions before the statement is prepared.
    std::vector<std::string> tableFunctions;
    // SELECT ... FOR UPDATE: the statement holds the write lock from before it reads until the
    // transaction ends; NOWAIT refuses at once when another session holds it.
    enum class Lock { None, Wait, NoWait } forUpdate = Lock::None;
    // A write whose values were scaled to the columns' declarations: rewritten again when the
    // schema changes.
    bool scaled = false;
};

// Schemas of the host database that qualified names may carry.
bool IsHostSchema(std::string_view upperName);

Rewritten Rewrite(std::string_view oracleSql, const TRoutineRegistry& routines);

// The table-valued function of the driver that reads a table function routine ("VORNA.PKG.FN"
// -> "VORNA$TF$VORNA$PKG$FN").
std::string TableFunctionName(std::string_view routine);

// The text with the password of "SET ROLE ... IDENTIFIED BY ..." replaced by asterisks.
std::string MaskSecrets(std::string_view sql);

// The table name a qualified Oracle name maps to ("VORNA_FIN.BANCO" -> "VORNA_FIN__BANCO").
std::string MapTableName(std::string_view schema, std::string_view table, std::string_view link = {});

}  // namespace vorna::sqlite
