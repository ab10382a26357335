#include "platform/db/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/SqlLexer.h"
#include "platform/db/oracle/Block.h"
#include "platform/db/sqlite/ColumnTypes.h"
#include "platform/db/sqlite/NumberColumns.h"
#include "platform/db/sqlite/Rewriter.h"
#include "platform/db/sqlite/SqlCell.h"
#include "platform/db/sqlite/SqlValue.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace vorna {

std::unique_ptr<TDbConnection> OpenSqliteConnection(const std::string& path, const std::string& sessionName) {
    return std::make_unique<sqlite::SqliteConnection>(path, sessionName);
}

namespace sqlite {

using oracle::IsDdl;
using oracle::SavepointName;

// The sequence marks of the database a connection has open: one set per database file in the
// process, shared by its connections while any of them is open; an in-memory database has its own.
static std::shared_ptr<SequenceMarks> MarksOf(sqlite3* db) {
    const char* file = sqlite3_db_filename(db, "main");
    if (!file || !*file) return std::make_shared<SequenceMarks>();
    static std::mutex lock;
    static std::map<std::string, std::weak_ptr<SequenceMarks>> open;
    std::lock_guard<std::mutex> guard(lock);
    for (auto it = open.begin(); it != open.end();) it = it->second.expired() ? open.erase(it) : std::next(it);
    std::weak_ptr<SequenceMarks>& slot = open[file];
    std::shared_ptr<SequenceMarks> marks = slot.lock();
    if (!marks) {
        marks = std::make_shared<SequenceMarks>();
        slot = marks;
    }
    return marks;
}

// The database file of a connection, for the messages that concern the file rather than a
// statement.
static std::string FileOf(sqlite3* db) {
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    return name && *name ? name : ":memory:";
}

// Why a database cannot be written: a folder the user may not write keeps SQLite from making the
// journal beside the file, which SQLite reports as a read-only database.
static std::string PorQueSomenteLeitura(int code, const std::string& file) {
    std::string pasta = std::filesystem::path(file).parent_path().string();
    if (pasta.empty()) pasta = ".";
    const bool arquivo = ::access(file.c_str(), W_OK) == 0;
    if (arquivo && (code == SQLITE_READONLY_DIRECTORY || ::access(pasta.c_str(), W_OK) != 0))
        return "a pasta \"" + pasta + "\" não permite gravar (o banco de dados cria nela o seu diário)";
    return "o arquivo é somente para leitura";
}

// Why a database file cannot be opened, from the system's error.
static std::string PorQueNaoAbre(int err) {
    if (err == EACCES || err == EPERM) return "permissão negada para ler o arquivo";
    return err ? SysErrorMessage(err) : std::string();
}

// SQLite's own words for the faults of a file, in the program's language; a message of SQLite
// that says more than its code's general text (a path, a detail) stays as SQLite wrote it.
static std::string PalavrasDoSqlite(const std::string& m) {
    static const std::pair<const char*, const char*> kPalavras[] = {
        {"attempt to write a readonly database", "tentativa de gravar num banco de dados somente para leitura"},
        {"database or disk is full", "banco de dados ou disco cheio"},
        {"disk I/O error", "erro de entrada e saída no disco"},
        {"unable to open database file", "não foi possível abrir o arquivo do banco de dados"},
        {"file is not a database", "o arquivo não é um banco de dados"},
        {"database disk image is malformed", "a imagem do banco de dados no disco está corrompida"},
        {"database is locked", "o banco de dados está bloqueado"},
        {"database table is locked", "uma tabela do banco de dados está bloqueada"},
        {"out of memory", "memória insuficiente"},
    };
    for (const auto& [ingles, portugues] : kPalavras)
        if (m == ingles) return std::string("SQLite: ") + portugues;
    return m;
}

// SQLite's messages in the words of the Oracle errors the library's handlers know; the faults of
// the file itself (read-only, full, unreadable, not a database) in Portuguese, naming the file,
// with SQLite's own words after them.
static std::string OracleMessage(sqlite3* db) {
    std::string m = db ? sqlite3_errmsg(db) : "out of memory";
    int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    if (StartsStr("ORA-", m)) return m;
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        return "ORA-00001: unique constraint violated (" + m + ")";
    if (code == SQLITE_CONSTRAINT_NOTNULL) return "ORA-01400: cannot insert NULL (" + m + ")";
    if (code == SQLITE_CONSTRAINT_FOREIGNKEY) return "ORA-02291: integrity constraint violated (" + m + ")";
    if (code == SQLITE_CONSTRAINT_CHECK) return "ORA-02290: check constraint violated (" + m + ")";
    if (StartsStr("no such table", m)) return "ORA-00942: table or view does not exist (" + m + ")";
    if (StartsStr("no such column", m)) return "ORA-00904: invalid identifier (" + m + ")";
    if (StartsStr("no such function", m)) return "ORA-00904: invalid identifier (" + m + ")";
    const std::string file = "\"" + FileOf(db) + "\"";
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "O banco de dados " + file + " está em uso por outra sessão: tente novamente em instantes (" + PalavrasDoSqlite(m) + ")";
        case SQLITE_READONLY:
            return "Não é possível gravar no banco de dados " + file + ": " + PorQueSomenteLeitura(code, FileOf(db)) + " (" + PalavrasDoSqlite(m) + ")";
        case SQLITE_FULL: return "Não é possível gravar no banco de dados " + file + ": o disco está cheio (" + PalavrasDoSqlite(m) + ")";
        case SQLITE_IOERR:
            return "Erro de leitura ou gravação no banco de dados " + file +
                   " (disco cheio, removido ou com defeito?) (" + PalavrasDoSqlite(m) + ")";
        case SQLITE_CANTOPEN: {
            const std::string porque = PorQueNaoAbre(sqlite3_system_errno(db));
            return "Não foi possível abrir o banco de dados " + file + (porque.empty() ? "" : ": " + porque) + " (" + PalavrasDoSqlite(m) + ")";
        }
        case SQLITE_NOTADB: return "O arquivo " + file + " não é um banco de dados SQLite (" + PalavrasDoSqlite(m) + ")";
        case SQLITE_CORRUPT: return "O banco de dados " + file + " está corrompido (" + PalavrasDoSqlite(m) + ")";
        default: return m;
    }
}

void SqliteConnection::Fail(sqlite3* db, const std::string& shown) {
    EDatabaseError e(OracleMessage(db));
    e.SetDetail(shown);
    throw e;
}

void SqliteConnection::Fail(const std::string& shown) const { Fail(db_.get(), shown); }

void SqliteConnection::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

// SQLite counts the memory it takes under a lock of its own unless told not to, before it starts;
// nothing here reads the count. Where SQLite was started already (by the host) it keeps its way.
static void SemContagemDeMemoria() {
    static const bool feito = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)feito;
}

SqliteConnection::SqliteConnection(const std::string& path, const std::string& sessionName)
    : session_(sessionName), routines_(&GlobalRoutines()) {
    SemContagemDeMemoria();
    sqlite3* opened = nullptr;
    // A connection serves one thread at a time (the host's): its calls need no lock of their own.
    int rc = sqlite3_open_v2(path.c_str(), &opened,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(opened);   // sqlite3_open_v2 gives a handle to close even when it fails
    if (rc != SQLITE_OK) {
        std::string m = db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
        const std::string porque = db_ ? PorQueNaoAbre(sqlite3_system_errno(db_.get())) : std::string();
        throw EDatabaseError("Não foi possível abrir o banco de dados \"" + path + "\"" + (porque.empty() ? "" : ": " + porque) +
                             " (" + PalavrasDoSqlite(m) + ")");
    }
    busyWaitMs_ = DatabaseBusyWaitMs();
    sqlite3_busy_timeout(db_.get(), busyWaitMs_);
    marks_ = MarksOf(db_.get());
    numberColumns_ = std::make_unique<NumberColumns>(db_.get());
    Init();   // the first read of the file: a file that is no database fails here
}

SqliteConnection::~SqliteConnection() {
    cache_->Close();   // statements still in use finalize themselves when done
    // Closing rolls an open transaction back; the sequence rows then take what it handed out.
    try {
        Rollback();
    } catch (...) {
        if (InTransaction()) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    SaveSequenceMarks();
}

CachedStatement::CachedStatement(sqlite3* db, std::shared_ptr<StatementCache> cache, std::string sql)
    : cache_(std::move(cache)), sql_(std::move(sql)) {
    st_ = cache_->Take(sql_);
    if (!st_ && sqlite3_prepare_v2(db, sql_.c_str(), -1, &st_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st_);
        st_ = nullptr;
    }
}

CachedStatement::~CachedStatement() {
    if (st_) cache_->Give(std::move(sql_), st_);
}

// A draw reads and advances the sequence's row in one write-locked statement, so two sessions
// never draw the same value and the second one waits its turn instead of failing on a lock it
// could not upgrade. The value is past the stored one and past every value this process handed
// out (a rollback took the row back; the marks put it forward again). The statement is kept in
// the connection's cache: a key taken for every inserted row costs no statement preparation.
long long SqliteConnection::NextSequenceValue(const std::string& name) {
    std::lock_guard<std::mutex> guard(marks_->lock);
    auto fail = [&] {
        const int code = sqlite3_errcode(db_.get()) & 0xFF;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) Fail("sequence " + name);
        return EDatabaseError("ORA-08004: sequence " + name + " failed: " + sqlite3_errmsg(db_.get()));
    };
    long long value = 0;
    {
        CachedStatement draw(db_.get(), cache_,
                             "UPDATE VORNA$SEQUENCE SET VALUE = CASE WHEN ?2 IS NULL THEN VALUE"
                             " WHEN INCREMENT >= 0 THEN MAX(VALUE, ?2) ELSE MIN(VALUE, ?2) END + INCREMENT"
                             " WHERE NAME = ?1 RETURNING VALUE");
        sqlite3_stmt* st = draw.get();
        if (!st) throw fail();
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        auto mark = marks_->handedOut.find(name);
        if (mark != marks_->handedOut.end()) sqlite3_bind_int64(st, 2, mark->second);
        int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) throw EDatabaseError("ORA-02289: sequence does not exist (" + name + ")");
        if (rc != SQLITE_ROW) throw fail();
        value = sqlite3_column_int64(st, 0);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE) throw fail();
    }
    marks_->handedOut[name] = value;
    unsaved_.insert(name);
    return value;
}

void SqliteConnection::SaveSequenceMarks() noexcept {
    if (unsaved_.empty() || InTransaction()) return;
    WriteSequenceMarks();
}

void SqliteConnection::WriteSequenceMarks() noexcept {
    std::lock_guard<std::mutex> guard(marks_->lock);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_.get(),
                           "UPDATE VORNA$SEQUENCE SET VALUE = ?2 WHERE NAME = ?1"
                           " AND (INCREMENT >= 0 AND VALUE < ?2 OR INCREMENT < 0 AND VALUE > ?2)",
                           -1, &st, nullptr) != SQLITE_OK)
        return;
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        auto mark = marks_->handedOut.find(*it);
        bool saved = true;
        if (mark != marks_->handedOut.end()) {
            sqlite3_bind_text(st, 1, it->c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 2, mark->second);
            saved = sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
        }
        it = saved ? unsaved_.erase(it) : std::next(it);
    }
    sqlite3_finalize(st);
}

void SqliteConnection::ForgetSequence(const std::string& name) {
    std::lock_guard<std::mutex> guard(marks_->lock);
    marks_->handedOut.erase(name);
    unsaved_.erase(name);
}

void SqliteConnection::ForgetSequences() {
    std::lock_guard<std::mutex> guard(marks_->lock);
    marks_->handedOut.clear();
    unsaved_.clear();
}

void SqliteConnection::Init() {
    // Oracle's LIKE tells letter cases apart.
    Exec("PRAGMA case_sensitive_like = ON", "PRAGMA case_sensitive_like");
    // Readers never wait for the writer, nor the writer for them. A file that cannot be written
    // keeps its journal: its sessions only read.
    if (FileOf(db_.get()) != ":memory:") sqlite3_exec(db_.get(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    Exec("CREATE TABLE IF NOT EXISTS VORNA$SEQUENCE (NAME TEXT PRIMARY KEY, VALUE INTEGER NOT NULL, INCREMENT INTEGER NOT NULL)",
         "sequence catalogue");
    Exec("CREATE TEMP VIEW IF NOT EXISTS DUAL AS SELECT 'X' AS DUMMY", "DUAL");
    // Oracle's catalogue of columns over the mapped tables and views ("VORNA_FIN__X" is table X
    // of VORNA_FIN), read when the view is queried, so tables made later are in it. The tables of
    // a database link ("LINK__SCHEMA__X") are another database's and stay out, as on Oracle.
    Exec("CREATE TEMP VIEW IF NOT EXISTS ALL_TAB_COLUMNS AS"
         " SELECT UPPER(SUBSTR(m.name, 1, INSTR(m.name, '__') - 1)) AS OWNER,"
         "        UPPER(SUBSTR(m.name, INSTR(m.name, '__') + 2)) AS TABLE_NAME,"
         "        UPPER(c.name) AS COLUMN_NAME"
         "   FROM main.sqlite_master m, pragma_table_info(m.name, 'main') c"
         "  WHERE m.type IN ('table', 'view') AND INSTR(m.name, '__') > 1"
         "    AND INSTR(SUBSTR(m.name, INSTR(m.name, '__') + 2), '__') = 0",
         "ALL_TAB_COLUMNS");
    RegisterFunctions(*this);
    RegisterNumberScale(db_.get());
    DropOldNumberChecks();
    MakeSessionTables();
}

void SqliteConnection::MakeSessionTables() {
    std::vector<std::string> ddl;
    sqlite3_stmt* st = nullptr;
    const char* lista =
        "SELECT m.sql, 0, m.name FROM main.sqlite_master m JOIN main.VORNA$SESSION_TABLE s ON UPPER(m.name) = UPPER(s.NAME)"
        " WHERE m.type = 'table'"
        " UNION ALL SELECT m.sql, 1, m.tbl_name FROM main.sqlite_master m JOIN main.VORNA$SESSION_TABLE s ON UPPER(m.tbl_name) = UPPER(s.NAME)"
        " WHERE m.type = 'index' AND m.sql IS NOT NULL ORDER BY 2";
    if (sqlite3_prepare_v2(db_.get(), lista, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return;   // a file without session tables
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        // SQLite keeps "CREATE TABLE x ..." and "CREATE [UNIQUE] INDEX x ON ...": the temporary
        // table takes TEMP, the index the temporary schema's name; what the connection has made
        // already (by the DDL itself) stays.
        std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sessionTables_.insert(UpperCase(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))));
        if (sqlite3_column_int(st, 1) == 0) {
            if (UpperCase(sql.substr(0, 13)) != "CREATE TABLE ") continue;
            sql.replace(0, 13, "CREATE TEMP TABLE IF NOT EXISTS ");
        } else {
            const size_t index = UpperCase(sql.substr(0, 20)).find(" INDEX ");
            if (index == std::string::npos) continue;
            sql.insert(index + 7, "IF NOT EXISTS temp.");
        }
        ddl.push_back(std::move(sql));
    }
    sqlite3_finalize(st);
    for (const std::string& sql : ddl) Exec(sql, "temporary table of the session");
    if (!ddl.empty()) {
        cache_->Clear();
        ForgetNumberColumns();
    }
}

void SqliteConnection::IndexOfSessionTableInFile(std::string& sqliteSql) const {
    if (sessionTables_.empty()) return;
    std::vector<size_t> ends;
    const std::vector<std::string> w = LeadingWords(sqliteSql, 6, &ends);
    const size_t k = w.size() > 1 && w[1] == "UNIQUE" ? 2 : 1;
    if (w.size() < k + 4 || w[0] != "CREATE" || w[k] != "INDEX" || w[k + 2] != "ON" || !sessionTables_.count(w[k + 3])) return;
    size_t nome = ends[k];
    while (nome < sqliteSql.size() && std::isspace(static_cast<unsigned char>(sqliteSql[nome]))) ++nome;
    sqliteSql.insert(nome, "main.");
}

void SqliteConnection::DropOldNumberChecks() noexcept {
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_.get(),
                           "SELECT name FROM main.sqlite_master WHERE type = 'trigger'"
                           " AND sql LIKE '%ORA-01438: value larger than specified precision%'",
                           -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (names.empty()) return;
    std::string drop = "BEGIN;";
    for (const std::string& n : names) drop += " DROP TRIGGER IF EXISTS \"" + n + "\";";
    drop += " COMMIT;";
    // A file that cannot be written keeps them: they give the same values, only slower.
    if (sqlite3_exec(db_.get(), drop.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

// BEGIN, COMMIT, ROLLBACK, SAVEPOINT and RELEASE leave the schema as it is.
static bool EndsTransactionOnly(const std::string& sql) {
    for (const char* word : {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE"})
        if (StartsText(word, sql)) return true;
    return false;
}

void SqliteConnection::Exec(const std::string& sqliteSql, const std::string& shown) {
    if (!EndsTransactionOnly(sqliteSql)) cache_->Clear();   // it may change the schema
    ++readStamp_;   // a savepoint's rollback takes changes back without SQLite counting any
    char* err = nullptr;
    if (sqlite3_exec(db_.get(), sqliteSql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        sqlite3_free(err);
        Fail(shown);
    }
}

namespace {

struct StatementCloser {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// "CREATE TEMP[ORARY] ...": SQLite's own objects of the session (the host's package state), which
// no Oracle statement makes; they join the open transaction, so a routine may make them while
// the statement that called it runs.
bool IsSessionDdl(std::string_view text) {
    const std::vector<std::string> w = LeadingWords(text, 2);
    return w.size() == 2 && w[0] == "CREATE" && (w[1] == "TEMP" || w[1] == "TEMPORARY");
}

// "CREATE TABLE name ..." of a name in no schema (SQLite SQL, where "SCHEMA.X" reads "SCHEMA__X"):
// a table of the user's own schema, a work table of one screen. Every user has their own on
// Oracle; here every session does, as a temporary table of its connection, so that two clerks'
// screens neither see nor drop each other's work rows. The text gets " TEMP" after its CREATE.
bool OwnSchemaTable(const std::string& sqliteSql, size_t& afterCreate) {
    std::vector<size_t> ends;
    const std::vector<std::string> w = LeadingWords(sqliteSql, 6, &ends);
    if (w.size() < 3 || w[0] != "CREATE" || w[1] != "TABLE") return false;
    size_t k = 2;
    if (w.size() >= 6 && w[2] == "IF" && w[3] == "NOT" && w[4] == "EXISTS") k = 5;
    if (k >= w.size() || w[k].find("__") != std::string::npos) return false;
    size_t next = ends[k];
    while (next < sqliteSql.size() && std::isspace(static_cast<unsigned char>(sqliteSql[next]))) ++next;
    if (next < sqliteSql.size() && sqliteSql[next] == '.') return false;   // "temp.x", "main.x"
    afterCreate = ends[0];
    return true;
}

// "CREATE GLOBAL TEMPORARY TABLE x (...) ON COMMIT PRESERVE ROWS": `plain` gets the same table as
// "CREATE TABLE x (...)". Rows that go at every commit (ON COMMIT DELETE ROWS, Oracle's default)
// are refused: no table of the library's needs them.
bool GlobalTemporaryTable(std::string_view text, std::string& plain) {
    std::vector<size_t> ends;
    const std::vector<std::string> w = LeadingWords(text, 4, &ends);
    if (w.size() < 4 || w[0] != "CREATE" || w[1] != "GLOBAL" || w[2] != "TEMPORARY" || w[3] != "TABLE") return false;
    std::string rest(text.substr(ends[3]));
    while (!rest.empty() && (std::isspace(static_cast<unsigned char>(rest.back())) || rest.back() == ';')) rest.pop_back();
    const std::string preserve = "ON COMMIT PRESERVE ROWS";
    const std::string tail = rest.size() >= preserve.size() ? UpperCase(rest.substr(rest.size() - preserve.size())) : "";
    if (tail != preserve)
        throw EDatabaseError("ORA-14450: uma tabela temporária global só é aceita com ON COMMIT PRESERVE ROWS");
    rest.resize(rest.size() - preserve.size());
    plain = "CREATE TABLE" + rest;
    return true;
}

// A DDL statement: prepared when it runs, so that the commit before it happens even when it then
// fails (a DROP of a table that is not there), as on Oracle.
class DdlStatement : public NoopStatement {
public:
    DdlStatement(SqliteConnection& c, std::string sql, std::string sequence, bool commits, std::vector<std::string> params,
                 std::string shown)
        : NoopStatement(std::move(params), std::move(shown)), conn_(c), sql_(std::move(sql)), sequence_(std::move(sequence)),
          commits_(commits) {}
    bool Step() override {
        if (done_) return false;
        done_ = true;
        conn_.RunDdl(sql_, Text(), sequence_, commits_, sessionTable_);
        return false;
    }
    void Reset() override { done_ = false; }
    // The statement makes a global temporary table (its SQLite name).
    void MakesSessionTable(std::string name) { sessionTable_ = std::move(name); }
    const std::string& Sql() const { return sql_; }

private:
    SqliteConnection& conn_;
    std::string sql_;
    std::string sequence_;   // a CREATE or DROP SEQUENCE's sequence, which starts afresh
    bool commits_;           // commits the open transaction first (unless DDL joins it)
    std::string sessionTable_;
    bool done_ = false;
};

}  // namespace

// Prepares one statement of SQLite SQL, refusing an empty text and text after the statement.
static StatementPtr PrepareOne(sqlite3* db, const std::string& sql, const std::string& shown) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK)
        SqliteConnection::Fail(db, shown);
    StatementPtr st(raw);
    auto refuse = [&](const char* message) {
        EDatabaseError e(message);
        e.SetDetail(shown);
        throw e;
    };
    if (!st) refuse("ORA-00900: invalid SQL statement");
    if (tail && !Trim(tail).empty()) refuse("ORA-00933: SQL command not properly ended");
    return st;
}

Rewritten SqliteConnection::RewriteOf(std::string_view text) {
    constexpr size_t kGuardados = 512;
    if (rewritesVersion_ != routines_.Version() || rewrites_.size() >= kGuardados) {
        rewrites_.clear();
        rewritesVersion_ = routines_.Version();
    }
    const std::vector<std::string> first = LeadingWords(text, 1);
    const bool writes = !first.empty() && (first[0] == "INSERT" || first[0] == "UPDATE");
    if (writes) CheckSchemaVersion();
    std::string chave(text);
    auto it = rewrites_.find(chave);
    if (it == rewrites_.end()) {
        Rewritten r = Rewrite(text, routines_);
        if (writes && !r.block && !r.noop && r.sequence.empty()) {
            r.sql = ScaleWrites(r.sql, *numberColumns_);
            r.scaled = true;
        }
        it = rewrites_.emplace(std::move(chave), std::move(r)).first;
    }
    return it->second;
}

// The number scales of a write statement follow the tables' declarations: when the schema
// changed (here or in another session), the declarations and the writes rewritten from them go.
void SqliteConnection::CheckSchemaVersion() {
    long long version = -1;
    {
        CachedStatement pragma(db_.get(), cache_, "PRAGMA main.schema_version");
        if (pragma.get() && sqlite3_step(pragma.get()) == SQLITE_ROW) version = sqlite3_column_int64(pragma.get(), 0);
    }
    if (version == schemaVersion_ && version >= 0) return;
    schemaVersion_ = version;
    ForgetNumberColumns();
}

void SqliteConnection::ForgetNumberColumns() {
    numberColumns_->Forget();
    for (auto it = rewrites_.begin(); it != rewrites_.end();) it = it->second.scaled ? rewrites_.erase(it) : std::next(it);
}

std::unique_ptr<TDbStatement> SqliteConnection::Prepare(std::string_view text) {
    if (std::string plain; GlobalTemporaryTable(text, plain)) {
        std::unique_ptr<TDbStatement> st = Prepare(plain);
        auto* ddl = dynamic_cast<DdlStatement*>(st.get());
        const std::vector<std::string> w = LeadingWords(ddl ? ddl->Sql() : "", 3);
        if (w.size() == 3) ddl->MakesSessionTable(w[2]);
        return st;
    }
    Rewritten r = RewriteOf(text);
    if (r.noop) return std::make_unique<NoopStatement>(std::move(r.params), std::move(r.shown), r.noopRows);
    if (r.txEnd != Rewritten::TxEnd::None)
        return std::make_unique<TransactionEndStatement>(*this, r.txEnd == Rewritten::TxEnd::Commit, std::move(r.shown));
    if (r.block) return oracle::PrepareBlock(*this, text, std::move(r.params), std::move(r.shown));
    if (!r.sequence.empty() || IsDdl(text)) {
        const bool commits = !IsSessionDdl(text);
        if (size_t at = 0; OwnSchemaTable(r.sql, at)) r.sql.insert(at, " TEMP");
        return std::make_unique<DdlStatement>(*this, std::move(r.sql), std::move(r.sequence), commits, std::move(r.params),
                                              std::move(r.shown));
    }
    for (const std::string& routine : r.tableFunctions) EnsureTableFunction(routine);
    sqlite3_stmt* kept = cache_->Take(r.sql);
    if (!kept) kept = PrepareOne(db_.get(), r.sql, r.shown).release();
    const bool draws = r.sql.find("VORNA_NEXTVAL(") != std::string::npos;
    auto st = std::make_unique<SqliteStatement>(*this, kept, std::move(r.sql), std::move(r.params), std::move(r.shown));
    st->LockFirst(r.forUpdate);
    if (draws) st->DrawsSequences();
    return st;
}

void SqliteConnection::RunDdl(const std::string& sqliteSql, const std::string& shown, const std::string& madeSequence,
                              bool commits, const std::string& sessionTable) {
    cache_->Clear();   // kept statements may read what the DDL changes
    expressionDates_.clear();
    ++readStamp_;
    commits = commits && ddlCommits_;
    const bool reopen = commits && explicit_ && InTransaction();
    if (commits && InTransaction()) Commit();
    std::string sql = sqliteSql;
    IndexOfSessionTableInFile(sql);
    try {
        StatementPtr st = PrepareOne(db_.get(), sql, shown);
        if (sqlite3_step(st.get()) != SQLITE_DONE) Fail(shown);
    } catch (...) {
        if (reopen) StartTransaction();
        throw;
    }
    if (!madeSequence.empty()) ForgetSequence(madeSequence);
    if (sql != sqliteSql) MakeSessionTables();   // the session's table gets the index too
    if (!sessionTable.empty()) {
        Exec("CREATE TABLE IF NOT EXISTS VORNA$SESSION_TABLE (NAME TEXT PRIMARY KEY)", "session tables");
        Exec("INSERT OR IGNORE INTO VORNA$SESSION_TABLE VALUES ('" + sessionTable + "')", "session tables");
        MakeSessionTables();
    }
    // A session's own table changes no version of the shared schema: its columns are read again.
    ForgetNumberColumns();
    if (reopen) StartTransaction();
}

bool SqliteConnection::InTransaction() const { return sqlite3_get_autocommit(db_.get()) == 0; }

unsigned long long SqliteConnection::FirstReadStamp() {
    static std::atomic<unsigned long long> connections{0};
    return (++connections << 32) + 1;
}

unsigned long long SqliteConnection::ReadStamp() {
    if (readsStepping_ == 0 || writesStepping_ > 0) return 0;
    const long long changes = sqlite3_total_changes64(db_.get());
    if (changes != changesStamped_) {
        changesStamped_ = changes;
        ++readStamp_;
    }
    return readStamp_;
}

void SqliteConnection::BeginStep(bool write, bool running) {
    // Between two outermost steps the read may have ended and another session's commit come in;
    // not while the statement stepped stands on a row of its run: it keeps its read open.
    if (readsStepping_ + writesStepping_ == 0 && !running) ++readStamp_;
    ++(write ? writesStepping_ : readsStepping_);
}

void SqliteConnection::EndStep(bool write) { --(write ? writesStepping_ : readsStepping_); }
// Every transaction the driver opens takes the write lock at once: two sessions that both mean to
// write never deadlock upgrading their read locks, and the second waits its turn from the start.
// The savepoint under the caller's work lets a rollback keep the lock while the sequence rows take
// back the values the transaction handed out, so no other session draws them in between.
void SqliteConnection::BeginWriter(bool nowait) {
    KeepRunningReads(nullptr);
    if (nowait) sqlite3_busy_timeout(db_.get(), 0);
    const int rc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (nowait) sqlite3_busy_timeout(db_.get(), busyWaitMs_);
    if (rc != SQLITE_OK) {
        if (nowait && (rc & 0xFF) == SQLITE_BUSY)
            throw EDatabaseError("ORA-00054: resource busy and acquire with NOWAIT specified");
        Fail("BEGIN IMMEDIATE");
    }
    Exec("SAVEPOINT VORNA$INICIO", "SAVEPOINT");
    began_ = true;
}

void SqliteConnection::LockForUpdate(bool nowait) {
    if (InTransaction()) return;   // the driver's transactions hold the write lock already
    BeginWriter(nowait);
    explicit_ = true;   // the caller's commit or rollback ends it
}

void SqliteConnection::StartTransaction() {
    if (InTransaction()) Exec("BEGIN", "BEGIN");   // refused as SQLite refuses a nested one
    BeginWriter(false);
    explicit_ = true;
}
void SqliteConnection::Commit() {
    if (InTransaction()) {
        Exec("COMMIT", "COMMIT");
        ++transactionEnds_;
    }
    explicit_ = began_ = false;
    outerSavepoint_.clear();
    SaveSequenceMarks();
}
void SqliteConnection::Rollback() {
    ++readStamp_;
    if (InTransaction()) {
        if (began_ && !unsaved_.empty() &&
            sqlite3_exec(db_.get(), "ROLLBACK TO SAVEPOINT VORNA$INICIO", nullptr, nullptr, nullptr) == SQLITE_OK) {
            WriteSequenceMarks();
            Exec("COMMIT", "COMMIT");
        } else {
            Exec("ROLLBACK", "ROLLBACK");
        }
        ++transactionEnds_;
    }
    explicit_ = began_ = false;
    outerSavepoint_.clear();
    SaveSequenceMarks();
}

void SqliteConnection::Savepoint(const std::string& name) {
    const std::string n = SavepointName(name);
    if (!InTransaction()) {   // the savepoint begins the transaction; its release ends it
        BeginWriter(false);
        explicit_ = false;
        outerSavepoint_ = n;
    }
    Exec("SAVEPOINT " + n, "SAVEPOINT");
}
void SqliteConnection::RollbackToSavepoint(const std::string& name) {
    Exec("ROLLBACK TO SAVEPOINT " + SavepointName(name), "ROLLBACK TO SAVEPOINT");
}
void SqliteConnection::ReleaseSavepoint(const std::string& name) {
    const std::string n = SavepointName(name);
    Exec("RELEASE SAVEPOINT " + n, "RELEASE SAVEPOINT");
    if (n != outerSavepoint_ || !InTransaction()) return;
    outerSavepoint_.clear();
    Exec("COMMIT", "COMMIT");
    explicit_ = began_ = false;
    SaveSequenceMarks();
}

// --- statements ---
// --- the connection's kept statements ---
sqlite3_stmt* StatementCache::Take(const std::string& sql) {
    for (auto it = idle_.rbegin(); it != idle_.rend(); ++it) {
        if (it->first != sql) continue;
        sqlite3_stmt* st = it->second;
        idle_.erase(std::next(it).base());
        return st;
    }
    return nullptr;
}

const ExpressionTypes& SqliteConnection::ExpressionDates(const std::string& sql, int columns) {
    auto it = expressionDates_.find(sql);
    if (it != expressionDates_.end()) return it->second;
    if (expressionDates_.size() >= 1024) expressionDates_.clear();
    return expressionDates_.emplace(sql, ExpressionColumnTypes(db_.get(), sql, columns)).first->second;
}

void StatementCache::Give(std::string sql, sqlite3_stmt* st) {
    if (closed_) {
        sqlite3_finalize(st);
        return;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    idle_.emplace_back(std::move(sql), st);
    if (idle_.size() > kSize) {
        sqlite3_finalize(idle_.front().second);
        idle_.erase(idle_.begin());
    }
}

void StatementCache::Clear() {
    for (auto& [sql, st] : idle_) sqlite3_finalize(st);
    idle_.clear();
}

SqliteStatement::SqliteStatement(SqliteConnection& c, sqlite3_stmt* st, std::string sql, std::vector<std::string> params,
                                 std::string shown)
    : conn_(c), cache_(c.Statements()), st_(st), sql_(std::move(sql)), params_(std::move(params)), shown_(std::move(shown)) {
    int n = sqlite3_column_count(st_);
    for (int i = 0; i < n; ++i) {
        const char* decl = sqlite3_column_decltype(st_, i);
        TDbColumn col{sqlite3_column_name(st_, i), decl ? decl : ""};
        std::string t = UpperCase(col.declType);
        dateColumn_.push_back(StartsStr("DATE", t) || StartsStr("TIMESTAMP", t));
        expression_.push_back(col.declType.empty());
        columns_.push_back(std::move(col));
    }
    // An expression has no declared type: its shape may still make it a date, as on Oracle.
    bool expressions = false;
    for (const TDbColumn& col : columns_) expressions = expressions || col.declType.empty();
    if (expressions) {
        const ExpressionTypes& types = c.ExpressionDates(sql_, n);
        for (size_t i = 0; i < types.date.size() && i < dateColumn_.size(); ++i)
            dateColumn_[i] = dateColumn_[i] || types.date[i];
        for (size_t i = 0; i < types.kind.size() && i < columns_.size(); ++i)
            if (columns_[i].declType.empty()) columns_[i].kind = types.kind[i];
        for (int k : types.param)
            if (k > 0) {
                dateParam_ = types.param;
                shapeDate_ = dateColumn_;
                break;
            }
        const int params = sqlite3_bind_parameter_count(st_);
        for (size_t i = 0; i < types.bare.size() && i < columns_.size(); ++i)
            if (types.bare[i] > 0 && types.bare[i] <= params) {
                bareParam_.resize(columns_.size(), 0);
                bareParam_[i] = types.bare[i];
                bound_.resize(static_cast<size_t>(params));
                const int column = static_cast<int>(i);
                if (!bareRuns_.empty() && bareRuns_.back().end == column) ++bareRuns_.back().end;
                else bareRuns_.push_back({column, column + 1});
            }
    }
    const std::vector<std::string> primeira = LeadingWords(sqlite3_sql(st_), 1);
    insert_ = !primeira.empty() && primeira[0] == "INSERT";
    cache_->Track(this, true);
}

bool SqliteStatement::InsertedRowId(DbValue& out) const {
    if (!insert_ || changes_ <= 0) return false;
    out = DbValue::FromInt(insertedRowId_);
    return true;
}

SqliteStatement::~SqliteStatement() {
    cache_->Track(this, false);
    cache_->Give(std::move(sql_), st_);
}

void SqliteStatement::Bind(int index, const DbValue& v) {
    if (done_) Reset();
    int rc;
    switch (v.kind) {
        case DbValue::Int: rc = sqlite3_bind_int64(st_, index, v.i); break;
        case DbValue::Float: rc = sqlite3_bind_double(st_, index, v.d); break;
        case DbValue::Text:
            rc = v.s.empty() ? sqlite3_bind_null(st_, index)
                             : sqlite3_bind_text(st_, index, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
            break;
        case DbValue::Blob:
            rc = sqlite3_bind_blob(st_, index, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
            break;
        default: rc = sqlite3_bind_null(st_, index); break;
    }
    if (rc != SQLITE_OK && rc != SQLITE_RANGE) conn_.Fail(shown_);
    if (rc == SQLITE_OK && static_cast<size_t>(index - 1) < bound_.size()) KeepBound(bound_[static_cast<size_t>(index - 1)], v);
    // A column that is this parameter is a date exactly when its value is one.
    for (size_t i = 0; i < dateParam_.size() && i < dateColumn_.size(); ++i)
        if (dateParam_[i] == index) dateColumn_[i] = shapeDate_[i] || (v.isDate && v.IsNumber());
}

// What SQLite holds for a bound value, as reading it back gives it: an empty text or blob and a
// NaN are null, and a bound value carries no date mark (the column's flag gives it one).
void SqliteStatement::KeepBound(DbValue& kept, const DbValue& v) {
    kept.isDate = false;
    const bool null = v.kind == DbValue::Null || ((v.kind == DbValue::Text || v.kind == DbValue::Blob) && v.s.empty()) ||
                      (v.kind == DbValue::Float && std::isnan(v.d));
    kept.kind = null ? DbValue::Null : v.kind;
    kept.i = 0;
    if (kept.kind == DbValue::Int) kept.i = v.i;
    else if (kept.kind == DbValue::Float) kept.d = v.d;
    if (kept.kind == DbValue::Text || kept.kind == DbValue::Blob) kept.s.assign(v.s);
    else kept.s.clear();
}

bool SqliteConnection::OtherStatementRunning(sqlite3_stmt* self) const {
    for (sqlite3_stmt* p = sqlite3_next_stmt(db_.get(), nullptr); p; p = sqlite3_next_stmt(db_.get(), p))
        if (p != self && sqlite3_stmt_busy(p)) return true;
    return false;
}

void SqliteConnection::KeepRunningReads(const SqliteStatement* self) {
    // Inside a transaction the connection holds the write lock already.
    if (InTransaction() || !OtherStatementRunning(nullptr)) return;
    for (SqliteStatement* s : cache_->Live())
        if (s != self) s->KeepRest();
}

void SqliteStatement::ReadRest() {
    const int n = sqlite3_column_count(st_);
    auto keep = [&] {
        std::vector<Cell> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            sqlite3_value* v = sqlite3_column_value(st_, i);
            ReadValue(v, row[i].value);
            row[i].date = sqlite3_value_subtype(v) == kDateSubtype;
        }
        rows_.push_back(std::move(row));
    };
    int rc;
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW) keep();
    const std::string shown = shown_;
    sqlite3_reset(st_);
    if (rc != SQLITE_DONE) conn_.Fail(shown);
}

void SqliteStatement::KeepRest() {
    if (!started_ || done_ || whole_ || !sqlite3_stmt_busy(st_) || !sqlite3_stmt_readonly(st_)) return;
    // The statement stands on a row that is read still: it is the first of those kept.
    const int n = sqlite3_column_count(st_);
    std::vector<Cell> atual(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        sqlite3_value* v = sqlite3_column_value(st_, i);
        ReadValue(v, atual[i].value);
        atual[i].date = sqlite3_value_subtype(v) == kDateSubtype;
    }
    rows_.clear();
    rows_.push_back(std::move(atual));
    ReadRest();
    whole_ = true;
    next_ = 1;
}

void SqliteStatement::RunWhole() {
    conn_.BeginWriter(false);
    try {
        ReadRest();
        conn_.Commit();
    } catch (...) {
        try {
            conn_.Rollback();
        } catch (...) {
        }
        throw;
    }
    whole_ = true;
    next_ = 0;
}

bool SqliteStatement::Step() {
    if (done_) return false;
    if (!started_) {
        started_ = true;
        if (lock_ != Rewritten::Lock::None) conn_.LockForUpdate(lock_ == Rewritten::Lock::NoWait);
        else if (draws_ && sqlite3_stmt_readonly(st_) && !conn_.InTransaction() && !conn_.OtherStatementRunning(st_))
            RunWhole();
        else if (!sqlite3_stmt_readonly(st_) && !conn_.InTransaction())
            conn_.KeepRunningReads(this);
    }
    if (whole_) {
        if (next_ < rows_.size()) {
            ++next_;
            return true;
        }
        done_ = true;
        changes_ = 0;
        return false;
    }
    int rc;
    {
        const bool write = !sqlite3_stmt_readonly(st_);
        conn_.BeginStep(write, sqlite3_stmt_busy(st_) != 0);
        struct Fim {
            SqliteConnection& c;
            bool write;
            ~Fim() { c.EndStep(write); }
        } fim{conn_, write};
        rc = sqlite3_step(st_);
    }
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        done_ = true;
        changes_ = sqlite3_stmt_readonly(st_) ? 0 : sqlite3_changes64(conn_.Db());
        if (insert_ && changes_ > 0) insertedRowId_ = sqlite3_last_insert_rowid(conn_.Db());
        return false;
    }
    std::string shown = shown_;
    sqlite3_reset(st_);
    conn_.Fail(shown);
}

void SqliteStatement::Reset() {
    sqlite3_reset(st_);
    done_ = started_ = whole_ = false;
    rows_.clear();
    next_ = 0;
}

// The column's value is taken once and read through the value interface: each sqlite3_column_*
// call locks the connection, and a result is read a cell at a time. A statement belongs to one
// thread at a time, which is what reading an unprotected value needs.
void SqliteStatement::ReadColumn(int i, DbValue& out) const {
    if (whole_) out = rows_[next_ - 1][static_cast<size_t>(i)].value;
    else ReadValue(sqlite3_column_value(st_, i), out);
    Dated(i, out);
}

// A number cell of a date column: a day count, as a float marked a date.
static void MarkDate(DbCell& c) {
    if (c.kind == DbValue::Int) {
        c.d = static_cast<double>(c.i);
        c.kind = DbValue::Float;
    }
    c.isDate = true;
}

// The whole row in one pass over the statement's values, the texts left in SQLite's memory: the
// data set copies them once, into its record.
size_t SqliteStatement::ReadCells(DbCell* out, std::vector<DbValue>&) const {
    const int n = ColumnCount();
    size_t bytes = 0;
    if (whole_) {
        const std::vector<Cell>& row = rows_[next_ - 1];
        for (int i = 0; i < n; ++i) {
            DbCell& c = out[i];
            c = DbCell::Of(row[static_cast<size_t>(i)].value);
            if (c.IsNumber() && dateColumn_[i]) MarkDate(c);
            if (c.kind == DbValue::Text || c.kind == DbValue::Blob) bytes += c.size;
        }
        return bytes;
    }
    // A column that is a bare parameter is its bound value on every row: taken from here rather
    // than asked of SQLite (a list passes its choices through as columns).
    int i = 0;
    for (const BareRun& run : bareRuns_) {
        bytes += ReadStepCells(out, i, run.begin);
        for (int k = run.begin; k < run.end; ++k) {
            DbCell& c = out[k];
            c = DbCell::Of(bound_[static_cast<size_t>(bareParam_[static_cast<size_t>(k)] - 1)]);
            if (!c.IsNumber()) bytes += c.kind != DbValue::Null ? c.size : 0;
            else if (dateColumn_[static_cast<size_t>(k)]) MarkDate(c);
        }
        i = run.end;
    }
    return bytes + ReadStepCells(out, i, n);
}

// The cells of columns [from, to) of the row SQLite stands on.
size_t SqliteStatement::ReadStepCells(DbCell* out, int from, int to) const {
    const char* dates = dateColumn_.data();
    const char* expressions = expression_.data();
    size_t bytes = 0;
    for (int i = from; i < to; ++i) {
        sqlite3_value* v = sqlite3_column_value(st_, i);
        DbCell& c = out[i];
        c = CellOf(v, true);
        if (!c.IsNumber()) {
            if (c.kind != DbValue::Null) bytes += c.size;
            continue;
        }
        if (dates[i] || (expressions[i] && sqlite3_value_subtype(v) == kDateSubtype)) MarkDate(c);
    }
    return bytes;
}

void SqliteStatement::Dated(int i, DbValue& out) const {
    if (out.IsNumber() && dateColumn_[i] && !out.isDate) {
        if (out.kind == DbValue::Int) { out.d = static_cast<double>(out.i); out.kind = DbValue::Float; }
        out.isDate = true;
    }
}

bool SqliteStatement::ColumnIsDate(int i) const {
    if (whole_) return dateColumn_[i] || rows_[next_ - 1][static_cast<size_t>(i)].date;
    return dateColumn_[i] || sqlite3_value_subtype(sqlite3_column_value(st_, i)) == kDateSubtype;
}

}  // namespace sqlite

// The whole main database of one connection into another, through SQLite's online backup: the
// target ends with the source's tables, rows, triggers and sequences and nothing of its own.
void CopySqliteDatabase(TDbConnection& source, TDbConnection& target) {
    auto* copy = dynamic_cast<sqlite::SqliteConnection*>(&target);
    if (!copy || !dynamic_cast<sqlite::SqliteConnection*>(&source))
        throw EDatabaseError("A cópia de um banco de dados só se faz entre duas conexões SQLite");
    auto* from = static_cast<sqlite3*>(source.NativeHandle());
    auto* to = static_cast<sqlite3*>(target.NativeHandle());
    // The copy replaces the schema the target's kept statements were compiled for.
    copy->Statements()->Clear();
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) sqlite::SqliteConnection::Fail(to, "copy of the database");
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) sqlite::SqliteConnection::Fail(to, "copy of the database");
    copy->ForgetSequences();
    copy->ForgetNumberColumns();
    copy->MakeSessionTables();
}

}  // namespace vorna
