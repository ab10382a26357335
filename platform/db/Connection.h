// The driver interface: an open database connection (TDbConnection) and its prepared statements.
// The host opens a connection and hands it to the library; a TDatabase adopts it without owning it.
// Two drivers implement it: the embedded SQLite driver (platform/db/sqlite), the default, and the
// PostgreSQL server driver (platform/db/postgres), which the form of the connection name chooses.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Value.h"

namespace vorna {

class TRoutineRegistry;

// What a statement's result column says of itself.
struct TDbColumn {
    std::string name;       // as the statement names it: unquoted names upper-case
    std::string declType;   // the declared type of a table column ("VARCHAR2(40)"), "" for expressions
    // An expression's kind of value whenever it is not null (Float for any number, Text, Blob),
    // when the statement's shape tells; Null when only its rows can.
    DbValue::Kind kind = DbValue::Null;
};

class TDbStatement {
public:
    virtual ~TDbStatement() = default;
    // Parameters by position (1-based), in the order of ParamNames(): every occurrence of a name
    // takes the same value.
    virtual int ParamCount() const = 0;
    virtual const std::vector<std::string>& ParamNames() const = 0;
    virtual void Bind(int index, const DbValue& value) = 0;
    // Runs to the first row (true) or to the end (false); later calls step on.
    virtual bool Step() = 0;
    virtual void Reset() = 0;
    virtual int ColumnCount() const = 0;
    virtual const TDbColumn& Column(int i) const = 0;
    virtual void ReadColumn(int i, DbValue& out) const = 0;
    virtual bool ColumnIsDate(int i) const = 0;   // the current row's value came from a date
    // The current row's cells, out[0 .. ColumnCount()), with the values ReadColumn gives. Texts and blobs point at the statement's own bytes, valid
    // until it steps, resets or keeps the rest of its rows; a driver that holds no such bytes
    // reads the values into `room` and points there. Returns the sum of the texts' and blobs' sizes.
    virtual size_t ReadCells(DbCell* out, std::vector<DbValue>& room) const;
    virtual long long RowsAffected() const = 0;
    // The statement as the program sent it, secrets masked: for error messages and logs.
    virtual const std::string& Text() const = 0;
    // OUT parameters of a block, read back after Step.
    virtual bool ReadParam(int index, DbValue& out) const { return false; }
    // After an INSERT, or an UPDATE of one row: the ROWID of the row as it now stands (false when the
    // statement made none, or when the row keeps the one it had).
    virtual bool InsertedRowId(DbValue& out) const { return false; }
};

class TDbConnection {
public:
    virtual ~TDbConnection() = default;
    // The session the connection belongs to; a database object adopts only its own session's handles.
    virtual const std::string& SessionName() const = 0;
    virtual std::unique_ptr<TDbStatement> Prepare(std::string_view sql) = 0;
    // Runs a statement with no parameters and no result rows.
    void Execute(std::string_view sql);

    virtual bool InTransaction() const = 0;
    // How long a statement waits for another session's write lock before it fails (milliseconds).
    virtual int BusyWaitMs() const { return 0; }
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual void Savepoint(const std::string& name) = 0;
    virtual void RollbackToSavepoint(const std::string& name) = 0;
    virtual void ReleaseSavepoint(const std::string& name) = 0;
    // Counts the ends of transactions (commits and rollbacks, a DDL's commit included): a block
    // that sees it move knows its savepoint went with the transaction.
    virtual unsigned long long TransactionEnds() const = 0;
    // As on Oracle, a DDL statement (CREATE, DROP, ALTER ...) run while a transaction is open
    // commits that transaction first and commits itself; the caller's transaction then goes on in
    // a new one. Off: DDL joins the open transaction (a schema loaded all or nothing).
    virtual bool DdlCommits() const = 0;
    virtual void SetDdlCommits(bool on) = 0;

    // The session's identity as USER and UID give it.
    virtual std::string UserName() const = 0;
    virtual void SetUserName(const std::string& user, long long uid) = 0;
    virtual long long UserId() const = 0;

    // The host's stored packages, procedures and functions callable from SQL and blocks.
    virtual TRoutineRegistry& Routines() = 0;
    // The driver's native handle (sqlite3*), for the host and the benchmark.
    virtual void* NativeHandle() const = 0;
};

// While it lives, DDL run on the connection joins its open transaction (see DdlCommits).
class TDdlInTransaction {
public:
    explicit TDdlInTransaction(TDbConnection& c) : c_(c), was_(c.DdlCommits()) { c.SetDdlCommits(false); }
    ~TDdlInTransaction() { c_.SetDdlCommits(was_); }
    TDdlInTransaction(const TDdlInTransaction&) = delete;
    TDdlInTransaction& operator=(const TDdlInTransaction&) = delete;

private:
    TDbConnection& c_;
    bool was_;
};

// Opens the embedded driver on a SQLite file or ":memory:", in the named session.
std::unique_ptr<TDbConnection> OpenSqliteConnection(const std::string& path,
                                                    const std::string& sessionName = "Default");
// Replaces the target's database with a copy of the source's (both of the embedded driver).
void CopySqliteDatabase(TDbConnection& source, TDbConnection& target);

// Opens the server driver on a PostgreSQL database ("postgresql://..." or "host=... dbname=..."),
// in the named session. A database that has no compatibility schema yet gets it.
std::unique_ptr<TDbConnection> OpenPostgresConnection(const std::string& conninfo,
                                                      const std::string& sessionName = "Default");
// Whether a connection name is a PostgreSQL server's: a "postgresql://" (or "postgres://") URI, or
// "keyword=value" pairs that name a host or a database. Anything else is a SQLite file.
bool IsServerConnectionName(std::string_view name);
// Opens the driver the name chooses.
std::unique_ptr<TDbConnection> OpenDatabaseConnection(const std::string& name, const std::string& sessionName = "Default");
// The connection name of another database on the server of `server` (same host, port, role).
std::string PostgresDatabaseName(const std::string& server, const std::string& database);
// Makes the database `target` on the server of `server` as a copy of `source` (CREATE DATABASE ...
// TEMPLATE): no session may have `source` open meanwhile.
void CopyPostgresDatabase(const std::string& server, const std::string& source, const std::string& target);

// How long a statement waits for another session's lock before it fails (milliseconds): the
// setting "BUSY TIMEOUT" (up to a day) of the [database] section, 5 seconds when it is absent; a
// value that is no such number is refused with the settings' error.
int DatabaseBusyWaitMs();

}  // namespace vorna
