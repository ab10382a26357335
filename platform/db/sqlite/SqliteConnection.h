// The embedded driver's connection and statements on one SQLite database that holds every schema
// of the host. Internal to the driver: the library sees TDbConnection / TDbStatement.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Routines.h"
#include "platform/db/oracle/Statements.h"
#include "platform/db/sqlite/ColumnTypes.h"
#include "platform/db/sqlite/NumberColumns.h"
#include "platform/db/sqlite/Rewriter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vorna::sqlite {

// The last value handed out of each sequence of one database, shared by every connection to it in
// the process and kept outside its transactions: a value once handed out is never handed out
// again after a rollback, as on Oracle. The sequence rows keep the values across runs.
struct SequenceMarks {
    std::mutex lock;
    std::map<std::string, long long> handedOut;
};

// Prepared statements of one connection that finished, kept for the next statement of the same
// SQLite text: compiling a statement costs more than running most of them, and screens prepare
// the same statement again and again. A statement is handed out to one user at a time; the
// connection empties the cache when the schema changes and when it closes. Statements that finish
// after the close finalize themselves.
class SqliteStatement;

class StatementCache {
public:
    ~StatementCache() { Clear(); }
    // A kept statement of this text (reset, no bindings), or null.
    sqlite3_stmt* Take(const std::string& sql);
    // Takes the finished statement of that text back, finalizing it when closed or when full.
    void Give(std::string sql, sqlite3_stmt* st);
    void Clear();
    void Close() { Clear(); closed_ = true; }
    // The connection's statements that are not destroyed yet (they may outlive it).
    void Track(SqliteStatement* statement, bool live) {
        if (live) live_.insert(statement);
        else live_.erase(statement);
    }
    const std::unordered_set<SqliteStatement*>& Live() const { return live_; }

private:
    static constexpr size_t kSize = 48;
    std::unordered_set<SqliteStatement*> live_;
    std::vector<std::pair<std::string, sqlite3_stmt*>> idle_;   // oldest first
    bool closed_ = false;
};

// A statement of the driver's own (sequence upkeep, look-ups) taken from the connection's cache,
// or prepared when none is kept, and given back to it when done; null when it cannot be prepared.
class CachedStatement {
public:
    CachedStatement(sqlite3* db, std::shared_ptr<StatementCache> cache, std::string sql);
    ~CachedStatement();
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;
    sqlite3_stmt* get() const { return st_; }

private:
    std::shared_ptr<StatementCache> cache_;
    std::string sql_;
    sqlite3_stmt* st_ = nullptr;
};

using oracle::LeadingWords;
using oracle::NoopStatement;
using oracle::TransactionEndStatement;

class SqliteConnection : public TDbConnection {
public:
    SqliteConnection(const std::string& path, const std::string& sessionName);
    ~SqliteConnection() override;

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
    bool DdlCommits() const override { return ddlCommits_; }
    void SetDdlCommits(bool on) override { ddlCommits_ = on; }
    unsigned long long TransactionEnds() const override { return transactionEnds_; }
    // A number that stands while nothing the connection can read changes (TRoutineCall's
    // readStamp): inside the step of a read, whose snapshot no other session's commit reaches,
    // with none of the connection's own writes running and none done since; 0 outside a read and
    // while a write steps. A new outermost step (but the next of a statement still on a row of its
    // run, which holds its read open), a change counted by SQLite, a savepoint, commit or rollback,
    // and a DDL each give a new number.
    unsigned long long ReadStamp();
    // A statement of the connection steps from BeginStep to EndStep (`write`: it may change data;
    // `running`: it stands on a row of its run).
    void BeginStep(bool write, bool running);
    void EndStep(bool write);
    // Runs a DDL statement (already in SQLite's dialect) under the DDL rule: the open transaction
    // committed first unless DDL joins it (or `commits` is false).
    // `sessionTable`, when given, is the table a CREATE GLOBAL TEMPORARY TABLE made: it is listed
    // as one whose rows every session keeps to itself (MakeSessionTables).
    void RunDdl(const std::string& sqliteSql, const std::string& shown, const std::string& madeSequence, bool commits,
                const std::string& sessionTable = "");
    // Oracle's global temporary tables (ON COMMIT PRESERVE ROWS): the file keeps each one's
    // definition, listed in VORNA$SESSION_TABLE, and every connection gets a temporary table of the
    // same name and shape over it, so that a session sees only the rows it wrote (two clerks'
    // key lists never mix) and they go with it.
    void MakeSessionTables();
    // An index on a session table belongs to the file's definition (then to each session's table),
    // never to this session's table alone: "CREATE INDEX x ON t" gets "main." before its name.
    void IndexOfSessionTableInFile(std::string& sqliteSql) const;
    std::string UserName() const override { return user_; }
    void SetUserName(const std::string& user, long long uid) override { user_ = user; uid_ = uid; }
    long long UserId() const override { return uid_; }
    TRoutineRegistry& Routines() override { return routines_; }
    void* NativeHandle() const override { return db_.get(); }

    sqlite3* Db() const { return db_.get(); }
    // Runs SQLite SQL directly (already in SQLite's dialect).
    void Exec(const std::string& sqliteSql, const std::string& shown);
    // Sequences: the session's last value of each, for CURRVAL.
    std::map<std::string, long long> currval;
    // The next value of a sequence (its catalogue name): past its stored value and past every
    // value handed out by any connection to this database.
    long long NextSequenceValue(const std::string& name);
    // A sequence made again or dropped starts afresh; a database copied over starts from its copy.
    void ForgetSequence(const std::string& name);
    void ForgetSequences();
    // Raises EDatabaseError with the database's message (in Oracle's words where one maps) and
    // the statement shown in the detail.
    [[noreturn]] void Fail(const std::string& shown) const;
    [[noreturn]] static void Fail(sqlite3* db, const std::string& shown);
    // Makes, once per connection, the table-valued function that reads a table function routine.
    void EnsureTableFunction(const std::string& routine);
    // The column declarations that scale written numbers are read again from the database.
    void ForgetNumberColumns();
    // SELECT ... FOR UPDATE: outside a transaction, starts one that holds the write lock until the
    // caller commits (NOWAIT: ORA-00054 at once when another session holds it).
    void LockForUpdate(bool nowait);
    // Opens a transaction that holds the write lock from its start.
    void BeginWriter(bool nowait);
    const std::shared_ptr<StatementCache>& Statements() const { return cache_; }
    // Whether a statement of the connection other than `self` is running (stepped, not reset).
    bool OtherStatementRunning(sqlite3_stmt* self) const;
    // Outside a transaction, a cursor left open holds the connection's read of the database, and
    // SQLite never waits for the write lock of a connection that reads: a write would fail at once
    // while another session writes. Each running read but `self` keeps the rest of its rows, read
    // now from the snapshot it began with, and the read ends; the write then waits its turn.
    void KeepRunningReads(const SqliteStatement* self);

    // Which of a SELECT's expression columns are dates (ColumnTypes.h), worked out once per text
    // until the next DDL.
    const ExpressionTypes& ExpressionDates(const std::string& sql, int columns);
    // The statement's rewrite, kept per text while the routines it may name stay as they were:
    // the host's routines prepare the same few statements for every row they are called on.
    Rewritten RewriteOf(std::string_view text);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    void Init();
    // Drops the per-column checking triggers that databases written by earlier versions of the
    // driver carry: the values are now scaled before they are stored.
    void DropOldNumberChecks() noexcept;
    void CheckSchemaVersion();
    // Writes the values handed out into the sequence rows once no transaction is open (a rollback
    // took them back); a failure leaves them for the next time.
    void SaveSequenceMarks() noexcept;
    void WriteSequenceMarks() noexcept;
    // Owned from the open on, so that a constructor that fails half-way closes it too.
    std::unique_ptr<sqlite3, Closer> db_;
    std::string session_;
    std::string user_ = "VORNA";
    long long uid_ = 0;
    TRoutineRegistry routines_;
    std::shared_ptr<SequenceMarks> marks_;
    std::set<std::string> unsaved_;   // sequences handed out since the rows last took the marks
    std::set<std::string> tableFunctions_;   // routines whose table-valued function exists
    bool ddlCommits_ = true;
    bool explicit_ = false;   // the open transaction came from StartTransaction, not a savepoint
    bool began_ = false;      // the open transaction is the driver's, with the savepoint VORNA$INICIO
    std::string outerSavepoint_;   // the savepoint that began the open transaction, if one did
    int busyWaitMs_ = 5000;
    unsigned long long transactionEnds_ = 0;
    int readsStepping_ = 0;    // statements of the connection inside their step, by kind
    int writesStepping_ = 0;
    // Each connection counts its stamps from a range of its own, so that no two connections of the
    // process, one after the other at the same address, ever give the same stamp.
    static unsigned long long FirstReadStamp();
    unsigned long long readStamp_ = FirstReadStamp();
    long long changesStamped_ = -1;   // SQLite's count of changes when readStamp_ was last given
    std::shared_ptr<StatementCache> cache_ = std::make_shared<StatementCache>();
    std::set<std::string> sessionTables_;   // upper-case SQLite names (MakeSessionTables)
    std::map<std::string, ExpressionTypes> expressionDates_;
    std::unordered_map<std::string, Rewritten> rewrites_;
    std::unique_ptr<NumberColumns> numberColumns_;
    long long schemaVersion_ = -1;   // of the declarations numberColumns_ holds
    unsigned long long rewritesVersion_ = 0;
};

class SqliteStatement : public TDbStatement {
public:
    // `sql` is the SQLite text the statement was prepared from: it goes back to the connection's
    // cache under that text when the statement is destroyed.
    SqliteStatement(SqliteConnection& c, sqlite3_stmt* st, std::string sql, std::vector<std::string> params,
                    std::string shown);
    ~SqliteStatement() override;
    int ParamCount() const override { return static_cast<int>(params_.size()); }
    const std::vector<std::string>& ParamNames() const override { return params_; }
    void Bind(int index, const DbValue& value) override;
    bool Step() override;
    void Reset() override;
    int ColumnCount() const override { return static_cast<int>(columns_.size()); }
    const TDbColumn& Column(int i) const override { return columns_.at(i); }
    void ReadColumn(int i, DbValue& out) const override;
    bool ColumnIsDate(int i) const override;
    size_t ReadCells(DbCell* out, std::vector<DbValue>& room) const override;
    long long RowsAffected() const override { return changes_; }
    const std::string& Text() const override { return shown_; }
    bool InsertedRowId(DbValue& out) const override;
    // What the statement does before its first step: take the write lock (SELECT ... FOR UPDATE),
    // or, for a read that draws sequence values outside a transaction, run whole in a write
    // transaction of its own, its rows kept (the draw then never upgrades a read lock).
    void LockFirst(Rewritten::Lock lock) { lock_ = lock; }
    void DrawsSequences() { draws_ = true; }

    // A read running outside a transaction takes the rest of its rows now and lets the
    // connection's read go (KeepRunningReads).
    void KeepRest();

private:
    // The rows of the statement from its current step to its end.
    void ReadRest();
    void RunWhole();
    void Dated(int i, DbValue& out) const;
    SqliteConnection& conn_;
    std::shared_ptr<StatementCache> cache_;   // where the statement goes back when done with
    sqlite3_stmt* st_;
    std::string sql_;
    bool insert_ = false;
    long long insertedRowId_ = 0;
    std::vector<std::string> params_;
    std::string shown_;
    std::vector<TDbColumn> columns_;
    std::vector<char> dateColumn_;   // bytes rather than bits: read for every cell of a row
    std::vector<char> shapeDate_;    // dateColumn_ before any parameter is bound
    // Per column: an expression, whose value may carry the date subtype (a table's column read
    // back never does).
    std::vector<char> expression_;
    std::vector<int> dateParam_;    // per column, the parameter whose bound date makes it a date
    // Per column, the parameter it is bare (0: none; empty when no column is one), and the value
    // bound to each parameter as SQLite holds it (kept only when some column is bare).
    std::vector<int> bareParam_;
    std::vector<DbValue> bound_;
    struct BareRun {
        int begin, end;   // columns [begin, end), each a bare parameter
    };
    std::vector<BareRun> bareRuns_;
    static void KeepBound(DbValue& kept, const DbValue& v);
    size_t ReadStepCells(DbCell* out, int from, int to) const;
    long long changes_ = 0;
    bool done_ = false;
    Rewritten::Lock lock_ = Rewritten::Lock::None;
    bool draws_ = false;
    bool started_ = false;
    struct Cell {
        DbValue value;
        bool date = false;
    };
    bool whole_ = false;                  // the rows below stand for the statement's
    std::vector<std::vector<Cell>> rows_;
    size_t next_ = 0;                     // rows_[next_ - 1] is the current row
};

// Registers the Oracle functions (NVL, DECODE, TO_CHAR ...) and the driver's own on a connection.
void RegisterFunctions(SqliteConnection& c);

// Reads and writes a SQLite value as a DbValue (the date flag from its subtype).
constexpr unsigned kDateSubtype = 'D';


}  // namespace vorna::sqlite
