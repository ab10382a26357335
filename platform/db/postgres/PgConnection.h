// The server driver's connection and statements over libpq, with the Oracle semantics the library
// relies on. Internal to the driver: the library sees TDbConnection / TDbStatement.
#pragma once
#include <libpq-fe.h>

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Routines.h"
#include "platform/db/oracle/Dialect.h"
#include "platform/db/postgres/PgDialect.h"
#include "platform/db/postgres/PgValues.h"

namespace vorna::postgres {

// One statement's values as the server takes them: texts in the server's input form (numbers in
// exact decimal text, dates "YYYY-MM-DD HH:MI:SS"), blobs as bytes; each with the type it is sent
// as, which is part of what the server prepared.
struct PgParams {
    std::vector<Oid> types;
    std::vector<std::string> texts;
    std::vector<const char*> values;   // null for a null value
    std::vector<int> lengths;
    std::vector<int> formats;          // 1 for a blob's bytes, 0 for text
    void Set(const std::vector<DbValue>& bound, bool textsTyped);
    // The types as one key part of a prepared statement.
    std::string TypeKey() const;
};

// What one statement run on the server asks of the round trip around it.
struct PgRun {
    const std::string* sql = nullptr;   // PostgreSQL text
    const PgParams* params = nullptr;
    int waitSeconds = -1;      // SELECT ... FOR UPDATE WAIT n
    bool beginsTransaction = false;   // a row lock taken outside a transaction opens one
};

class PgStatement;

class PgConnection : public TDbConnection {
public:
    PgConnection(const std::string& conninfo, const std::string& sessionName);
    ~PgConnection() override;

    const std::string& SessionName() const override { return session_; }
    std::unique_ptr<TDbStatement> Prepare(std::string_view sql) override;
    bool InTransaction() const override;
    int BusyWaitMs() const override { return busyWaitMs_; }
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    void Savepoint(const std::string& name) override;
    void RollbackToSavepoint(const std::string& name) override;
    void ReleaseSavepoint(const std::string& name) override;
    unsigned long long TransactionEnds() const override { return transactionEnds_; }
    bool DdlCommits() const override { return ddlCommits_; }
    void SetDdlCommits(bool on) override { ddlCommits_ = on; }
    std::string UserName() const override { return user_; }
    void SetUserName(const std::string& user, long long uid) override;
    long long UserId() const override { return uid_; }
    TRoutineRegistry& Routines() override { return routines_; }
    void* NativeHandle() const override { return conn_; }

    // Runs one statement and hands back its result: inside a transaction under a savepoint of its
    // own, so that a failure undoes the statement alone (the transaction goes on), and, with
    // pipelining on, in one round trip with the savepoint, its release and the statement's
    // preparation. A failure comes back as the server's error result with `failed` set, the
    // statement undone; the caller raises it (Fail) or runs the statement again.
    Result Run(const PgRun& run, bool& failed);
    // Without pipelining each command of a statement's round trip waits for its answer: what the
    // savepoint per statement costs without it (the benchmark's comparison).
    void SetPipelining(bool on) { pipelining_ = on; }
    // The statement rewritten for the server, kept per text while the routines stay as they were.
    const oracle::Rewritten& RewriteOf(std::string_view text);
    // Runs PostgreSQL SQL with no parameters (the driver's own commands and DDL).
    Result Exec(const std::string& sql, const std::string& shown);
    // Runs a DDL statement (PostgreSQL SQL) under the DDL rule: the open transaction committed first
    // unless DDL joins it. `sessionTable` ("SCHEMA.TABLE"), when given, is a global temporary table
    // the statement makes (or indexes): `stored` is what every session runs to make its own.
    void RunDdl(const std::string& sql, const std::string& shown, const std::string& sessionTable = {},
                const std::string& stored = {});
    // Writes whose table has no ctid (a view): they return no row key.
    bool WritesNoRowId(const std::string& sql) const { return noRowId_.count(sql) != 0; }
    void SetWritesNoRowId(const std::string& sql) { noRowId_.insert(sql); }
    const std::string& DatabaseName() const { return database_; }
    // Makes the session's tables of global temporary tables that another session defined since
    // this one connected; true when there were any.
    bool RefreshSessionTables();
    // Raises the server's error in Oracle's words; `sql` is the PostgreSQL text that failed.
    [[noreturn]] void Fail(const PGresult* r, const std::string& shown, int lockMode = 0, std::string_view sql = {}) const;

private:
    struct Prepared {
        std::string name;
        std::list<std::string>::iterator use;   // its place in usage_, most recent first
    };
    void Setup();
    void InstallCompatSchema();
    void LoadSessionTables();
    // The prepared statement for the text and types, and whether it must be prepared first.
    const Prepared& PreparedFor(const std::string& key, bool& fresh);
    void Forget(const std::string& key);
    Result RunPipelined(const PgRun& run, const std::string& key, bool fresh, const std::string& name, bool& failed);
    Result RunInTurn(const PgRun& run, const std::string& key, bool fresh, const std::string& name, bool& failed);
    std::unique_ptr<TDbStatement> PrepareSessionTable(std::string_view text);
    std::unique_ptr<TDbStatement> PrepareSavepoint(std::string_view text, const std::string& shown);
    void KeepSessionTable(const std::string& table, const std::string& stored);
    // The session settings the next statement must carry (USER, UID, a fixed clock), or empty.
    std::string PendingSettings();
    void SettingsLost() { sentSettings_.clear(); }
    void UndoStatement() noexcept;
    std::string OverflowColumns(const PGresult* r, std::string_view sql) const;

    PGconn* conn_ = nullptr;
    std::string session_;
    std::string database_;
    std::string user_ = "VORNA";
    long long uid_ = 0;
    TRoutineRegistry routines_;
    PgDialect dialect_;
    int busyWaitMs_ = 5000;
    bool pipelining_ = true;
    bool ddlCommits_ = true;
    bool explicit_ = false;   // the open transaction came from StartTransaction or a row lock
    std::string outerSavepoint_;   // the savepoint that began the open transaction, if one did
    unsigned long long transactionEnds_ = 0;
    std::string sentSettings_;   // what the session holds of PendingSettings' values
    std::unordered_map<std::string, Prepared> prepared_;
    std::list<std::string> usage_;
    unsigned long long preparedCount_ = 0;
    std::unordered_map<std::string, oracle::Rewritten> rewrites_;
    std::set<std::string> noRowId_;
    unsigned long long rewritesVersion_ = ~0ull;
};

}  // namespace vorna::postgres
