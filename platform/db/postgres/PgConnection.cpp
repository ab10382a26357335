// The connection over libpq. How the library's values reach the server, which types them as the
// statement needs them:
//   - numbers (integers and floats) are bound as `numeric`, in exact decimal text: the shortest
//     text that reads back as the same double, never a binary float;
//   - texts are bound with no type (unknown), so the server reads them as the column or operand
//     they meet needs (a NUMBER column takes '12', a DATE one '05/03/2024' in the session's DMY
//     order); where the statement cannot tell ($1 IS NULL, a bare $1 in the select list) the
//     statement is prepared again with its texts typed `text`;
//   - dates are bound as `timestamp` ("YYYY-MM-DD HH:MI:SS", rounded to the second, as Oracle's
//     DATE holds them);
//   - a null, an empty text and a NaN are nulls with no type (typed `text` as above when needed);
//   - blobs are bound as `bytea`, their bytes as they are.
// Every session runs with search_path = vorna_ora, pg_catalog, public (the compatibility schema's
// functions and operators first), DateStyle ISO, DMY, lock_timeout as the busy wait, and the
// settings vorna.user, vorna.uid (USER and UID) and vorna.sysdate (a clock the program fixed).
#include "platform/db/postgres/PgConnection.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/SqlLexer.h"
#include "platform/db/oracle/Block.h"
#include "platform/db/oracle/Statements.h"
#include "platform/db/postgres/CompatSchema.h"
#include "platform/db/postgres/PgStatement.h"
#include "platform/db/postgres/PgTypes.h"
#include "platform/db/postgres/PgValues.h"

namespace vorna {

std::unique_ptr<TDbConnection> OpenPostgresConnection(const std::string& conninfo, const std::string& sessionName) {
    return std::make_unique<postgres::PgConnection>(conninfo, sessionName);
}

namespace postgres {

using oracle::IsDdl;
using oracle::LeadingWords;
using oracle::SavepointName;

namespace {

constexpr size_t kPreparedKept = 256;
const char* const kStatementSavepoint = "VORNA$INSTRUCAO";

// A text as an SQL string literal.
std::string Literal(const std::string& s) { return "'" + StringReplace(s, "'", "''", rfReplaceAll) + "'"; }

}  // namespace

void PgParams::Set(const std::vector<DbValue>& bound, bool textsTyped) {
    const size_t n = bound.size();
    types.assign(n, kUnknownParam);
    texts.resize(n);
    values.assign(n, nullptr);
    lengths.assign(n, 0);
    formats.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const DbValue& v = bound[i];
        if (!ParamText(v, texts[i])) {
            types[i] = textsTyped ? kTextOid : kUnknownParam;
            continue;
        }
        values[i] = texts[i].c_str();
        lengths[i] = static_cast<int>(texts[i].size());
        switch (v.kind) {
            case DbValue::Int: types[i] = kNumericOid; break;
            case DbValue::Float: types[i] = v.isDate ? kTimestampOid : kNumericOid; break;
            case DbValue::Blob:
                types[i] = kByteaOid;
                formats[i] = 1;
                break;
            default: types[i] = textsTyped ? kTextOid : kUnknownParam; break;
        }
    }
}

std::string PgParams::TypeKey() const {
    std::string k;
    for (Oid t : types) k += std::to_string(t) + ",";
    return k;
}

PgConnection::PgConnection(const std::string& conninfo, const std::string& sessionName)
    : session_(sessionName), routines_(&GlobalRoutines()) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        const std::string why = conn_ ? TrimRight(PQerrorMessage(conn_)) : "memória insuficiente";
        PQfinish(conn_);
        conn_ = nullptr;
        throw EDatabaseError("Não foi possível conectar ao servidor PostgreSQL (" + why + ")");
    }
    database_ = PQdb(conn_);
    busyWaitMs_ = DatabaseBusyWaitMs();
    try {
        Setup();
    } catch (...) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
}

PgConnection::~PgConnection() {
    if (!conn_) return;
    // Closing rolls an open transaction back, as the server does when the session ends.
    PQfinish(conn_);
}

void PgConnection::Setup() {
    Exec("SET search_path = vorna_ora, pg_catalog, public; SET DateStyle = 'ISO, DMY'; SET IntervalStyle = 'postgres';"
         " SET client_min_messages = warning; SET lock_timeout = " + std::to_string(busyWaitMs_),
         "session settings");
    InstallCompatSchema();
    LoadSessionTables();
}

// The compatibility schema: installed into a database that has none (a DBA's createdb), brought
// up to this library's version over an older one, and a newer one refused: its functions may
// answer otherwise than this library expects.
void PgConnection::InstallCompatSchema() {
    const int mine = CompatSchemaVersion();
    int theirs = 0;
    Result exists = Exec("SELECT pg_catalog.to_regclass('vorna_ora.versao') IS NOT NULL", "compatibility schema");
    if (PQntuples(exists.get()) == 1 && PQgetvalue(exists.get(), 0, 0)[0] == 't') {
        Result v = Exec("SELECT numero FROM vorna_ora.versao", "compatibility schema");
        if (PQntuples(v.get()) == 1) theirs = std::atoi(PQgetvalue(v.get(), 0, 0));
    }
    if (theirs == mine) return;
    if (theirs > mine)
        throw EDatabaseError("O esquema de compatibilidade Oracle (vorna_ora) do banco de dados \"" + database_ +
                             "\" é da versão " + std::to_string(theirs) + ", mais nova que a " + std::to_string(mine) +
                             " desta biblioteca: atualize a biblioteca antes de usar este banco de dados");
    Exec("BEGIN", "BEGIN");
    try {
        Exec(std::string(CompatSchemaSql()), "compatibility schema, version " + std::to_string(mine));
        Exec("COMMIT", "COMMIT");
    } catch (...) {
        PQclear(PQexec(conn_, "ROLLBACK"));
        throw;
    }
}

// The global temporary tables of the database: each session makes its own table of each at once.
void PgConnection::LoadSessionTables() {
    Result exists = Exec("SELECT pg_catalog.to_regclass('public.vorna$session_table') IS NOT NULL", "session tables");
    if (PQntuples(exists.get()) != 1 || PQgetvalue(exists.get(), 0, 0)[0] != 't') return;
    Result rows = Exec("SELECT nome, ddl FROM public.vorna$session_table ORDER BY nome, ordem", "session tables");
    std::set<std::string> tables;
    std::string ddl;
    for (int i = 0; i < PQntuples(rows.get()); ++i) {
        tables.insert(PQgetvalue(rows.get(), i, 0));
        ddl += std::string(PQgetvalue(rows.get(), i, 1)) + ";";
    }
    if (!ddl.empty()) Exec(ddl, "session tables");
    dialect_.SetSessionTables(std::move(tables));
    rewrites_.clear();
}

Result PgConnection::Exec(const std::string& sql, const std::string& shown) {
    Result r(PQexec(conn_, sql.c_str()));
    const ExecStatusType s = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
        SettingsLost();
        Fail(r.get(), shown);
    }
    return r;
}

// The columns of the table an INSERT or UPDATE writes that a number too large for "precision
// p, scale s" (the server's detail) may have been meant for: "SCHEMA.TABLE.COLUMN", several
// joined by ", " when the text cannot tell them apart, empty when none is found.
std::string PgConnection::OverflowColumns(const PGresult* r, std::string_view sql) const {
    const char* detail = PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL);
    int precision = 0, scale = 0;
    if (!detail || std::sscanf(detail, "A field with precision %d, scale %d", &precision, &scale) != 2) return {};
    const std::string upper = UpperCase(std::string(sql));
    size_t at = StartsStr("INSERT INTO ", upper) ? 12 : StartsStr("UPDATE ", upper) ? 7 : std::string::npos;
    if (at == std::string::npos) return {};
    const size_t end = std::string(sql).find_first_of(" (", at);
    const std::string table(sql.substr(at, end == std::string::npos ? std::string::npos : end - at));
    Result found(PQexec(conn_, ("SELECT upper(n.nspname) || '.' || upper(c.relname) || '.' || upper(a.attname), upper(a.attname)"
                                " FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
                                " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
                                " WHERE a.attrelid = pg_catalog.to_regclass(" + Literal(table) + ") AND a.attnum > 0"
                                " AND NOT a.attisdropped AND a.atttypid = 1700 AND a.atttypmod = " +
                                std::to_string(((precision << 16) | scale) + 4) + " ORDER BY a.attnum").c_str()));
    if (PQresultStatus(found.get()) != PGRES_TUPLES_OK) return {};
    std::vector<std::string> all, named;
    for (int i = 0; i < PQntuples(found.get()); ++i) {
        all.emplace_back(PQgetvalue(found.get(), i, 0));
        // The text names the columns it writes (a list, or SET): those of them.
        const std::string column = PQgetvalue(found.get(), i, 1);
        for (size_t p = upper.find(column, at); p != std::string::npos; p = upper.find(column, p + 1)) {
            auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '"'; };
            if ((p == 0 || !word(upper[p - 1])) && (p + column.size() >= upper.size() || !word(upper[p + column.size()]))) {
                named.push_back(all.back());
                break;
            }
        }
    }
    std::string joined;
    for (const std::string& c : named.empty() ? all : named) joined += (joined.empty() ? "" : ", ") + c;
    return joined;
}

void PgConnection::Fail(const PGresult* r, const std::string& shown, int lockMode, std::string_view sql) const {
    std::string m = r ? OracleMessage(r, lockMode, database_, sql)
                      : "A conexão com o servidor PostgreSQL do banco de dados \"" + database_ + "\" falhou (" +
                            TrimRight(PQerrorMessage(conn_)) + ")";
    if (StartsStr("ORA-01438:", m))
        if (const std::string columns = OverflowColumns(r, sql); !columns.empty()) m = m.substr(0, m.find(" (")) + " (" + columns + ")";
    EDatabaseError e(m);
    e.SetDetail(shown);
    throw e;
}

void PgConnection::SetUserName(const std::string& user, long long uid) {
    user_ = user;
    uid_ = uid;
}

std::string PgConnection::PendingSettings() {
    const std::string clock = ServerClockFixed() ? DateText(ServerNow()) : std::string();
    std::string wanted = user_ + '\n' + std::to_string(uid_) + '\n' + clock;
    if (wanted == sentSettings_) return {};
    sentSettings_ = std::move(wanted);
    return "SELECT pg_catalog.set_config('vorna.user', " + Literal(user_) + ", false), pg_catalog.set_config('vorna.uid', '" +
           std::to_string(uid_) + "', false), pg_catalog.set_config('vorna.sysdate', " + Literal(clock) + ", false)";
}

// --- transactions ---
bool PgConnection::InTransaction() const { return PQtransactionStatus(conn_) != PQTRANS_IDLE; }

void PgConnection::StartTransaction() {
    if (InTransaction()) throw EDatabaseError("cannot start a transaction within a transaction");
    Exec("BEGIN", "BEGIN");
    explicit_ = true;
}

void PgConnection::Commit() {
    if (InTransaction()) {
        Exec("COMMIT", "COMMIT");
        ++transactionEnds_;
    }
    explicit_ = false;
    outerSavepoint_.clear();
}

void PgConnection::Rollback() {
    if (InTransaction()) {
        SettingsLost();   // a setting made in the transaction goes with it
        Exec("ROLLBACK", "ROLLBACK");
        ++transactionEnds_;
    }
    explicit_ = false;
    outerSavepoint_.clear();
}

void PgConnection::Savepoint(const std::string& name) {
    const std::string n = SavepointName(name);
    if (!InTransaction()) {   // the savepoint begins the transaction; its release ends it
        Exec("BEGIN; SAVEPOINT " + n, "SAVEPOINT");
        explicit_ = false;
        outerSavepoint_ = n;
        return;
    }
    Exec("SAVEPOINT " + n, "SAVEPOINT");
}

void PgConnection::RollbackToSavepoint(const std::string& name) {
    SettingsLost();
    Exec("ROLLBACK TO SAVEPOINT " + SavepointName(name), "ROLLBACK TO SAVEPOINT");
}

void PgConnection::ReleaseSavepoint(const std::string& name) {
    const std::string n = SavepointName(name);
    if (n == outerSavepoint_ && InTransaction()) {
        Exec("RELEASE SAVEPOINT " + n + "; COMMIT", "RELEASE SAVEPOINT");
        outerSavepoint_.clear();
        explicit_ = false;
        ++transactionEnds_;
        return;
    }
    Exec("RELEASE SAVEPOINT " + n, "RELEASE SAVEPOINT");
}

// --- prepared statements ---
const PgConnection::Prepared& PgConnection::PreparedFor(const std::string& key, bool& fresh) {
    auto it = prepared_.find(key);
    if (it != prepared_.end()) {
        usage_.splice(usage_.begin(), usage_, it->second.use);
        fresh = false;
        return it->second;
    }
    if (prepared_.size() >= kPreparedKept) {
        const std::string oldest = usage_.back();
        const std::string name = prepared_.at(oldest).name;
        Forget(oldest);
        PQclear(PQexec(conn_, ("DEALLOCATE " + name).c_str()));
    }
    usage_.push_front(key);
    fresh = true;
    return prepared_.emplace(key, Prepared{"vorna_" + std::to_string(++preparedCount_), usage_.begin()}).first->second;
}

void PgConnection::Forget(const std::string& key) {
    auto it = prepared_.find(key);
    if (it == prepared_.end()) return;
    usage_.erase(it->second.use);
    prepared_.erase(it);
}

// --- running a statement ---
namespace {

// The commands of one statement's round trip, in the order they are sent.
struct Command {
    enum Kind { Settings, Begin, Savepoint, LockWait, Prepare, Statement, LockRestore, Release } kind;
    std::string sql;
};

}  // namespace

Result PgConnection::Run(const PgRun& run, bool& failed) {
    const std::string key = *run.sql + '\x01' + run.params->TypeKey();
    for (int attempt = 0;; ++attempt) {
        bool fresh = false;
        const std::string name = PreparedFor(key, fresh).name;
        Result r = pipelining_ ? RunPipelined(run, key, fresh, name, failed) : RunInTurn(run, key, fresh, name, failed);
        if (!failed) return r;
        if (fresh) Forget(key);
        // A table changed under a kept statement (SELECT * after a column was added): the
        // statement is prepared again, once.
        const char* m = PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY);
        if (attempt == 0 && SqlState(r.get()) == "0A000" && m && std::strstr(m, "cached plan must not change result type")) {
            Forget(key);
            PQclear(PQexec(conn_, ("DEALLOCATE " + name).c_str()));
            continue;
        }
        return r;
    }
}

// One round trip: [settings] [BEGIN] [SAVEPOINT] [lock wait] [prepare] statement [lock wait
// back] [RELEASE], then a sync. The server runs them in order and skips the rest after a failure.
Result PgConnection::RunPipelined(const PgRun& run, const std::string& key, bool fresh, const std::string& name,
                                  bool& failed) {
    const bool inTransaction = InTransaction();
    const bool begin = run.beginsTransaction && !inTransaction;
    std::vector<Command> commands;
    if (std::string s = PendingSettings(); !s.empty()) commands.push_back({Command::Settings, std::move(s)});
    if (begin) commands.push_back({Command::Begin, "BEGIN"});
    if (inTransaction) commands.push_back({Command::Savepoint, std::string("SAVEPOINT ") + kStatementSavepoint});
    if (run.waitSeconds >= 0)
        commands.push_back({Command::LockWait, "SELECT pg_catalog.set_config('lock_timeout', '" + std::to_string(run.waitSeconds) + "s', true)"});
    if (fresh) commands.push_back({Command::Prepare, {}});
    commands.push_back({Command::Statement, {}});
    if (run.waitSeconds >= 0)
        commands.push_back({Command::LockRestore, "SELECT pg_catalog.set_config('lock_timeout', '" + std::to_string(busyWaitMs_) + "', true)"});
    if (inTransaction) commands.push_back({Command::Release, std::string("RELEASE SAVEPOINT ") + kStatementSavepoint});

    const PgParams& p = *run.params;
    const int n = static_cast<int>(p.types.size());
    if (PQenterPipelineMode(conn_) != 1) Fail(nullptr, "pipeline");
    bool sent = true;
    for (const Command& c : commands) {
        if (c.kind == Command::Prepare) sent = PQsendPrepare(conn_, name.c_str(), run.sql->c_str(), n, p.types.data()) == 1;
        else if (c.kind == Command::Statement)
            sent = PQsendQueryPrepared(conn_, name.c_str(), n, p.values.data(), p.lengths.data(), p.formats.data(), 0) == 1;
        else sent = PQsendQueryParams(conn_, c.sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        if (!sent) break;
    }
    if (!sent || PQpipelineSync(conn_) != 1) {
        SettingsLost();
        Fail(nullptr, *run.sql);
    }
    Result statement, error;
    Command::Kind failedKind = Command::Statement;
    for (const Command& c : commands) {
        Result r(PQgetResult(conn_));
        while (PGresult* more = PQgetResult(conn_)) PQclear(more);   // the command's end
        const ExecStatusType s = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (s == PGRES_FATAL_ERROR && !error) {
            error = std::move(r);
            failedKind = c.kind;
        } else if (c.kind == Command::Statement && (s == PGRES_TUPLES_OK || s == PGRES_COMMAND_OK)) {
            statement = std::move(r);
        }
    }
    Result sync(PQgetResult(conn_));   // PGRES_PIPELINE_SYNC
    while (PGresult* more = PQgetResult(conn_)) PQclear(more);
    PQexitPipelineMode(conn_);
    failed = static_cast<bool>(error) || !statement;
    if (!failed) {
        if (begin) explicit_ = true;
        return statement;
    }
    (void)failedKind;
    SettingsLost();
    if (inTransaction) UndoStatement();
    else if (InTransaction()) PQclear(PQexec(conn_, "ROLLBACK"));
    if (!error) error.reset(PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR));
    return error;
}

// The same commands, each waiting for its answer.
Result PgConnection::RunInTurn(const PgRun& run, const std::string& key, bool fresh, const std::string& name, bool& failed) {
    const bool inTransaction = InTransaction();
    const bool begin = run.beginsTransaction && !inTransaction;
    const PgParams& p = *run.params;
    const int n = static_cast<int>(p.types.size());
    Result error;
    auto ok = [&](PGresult* raw) {
        Result r(raw);
        const ExecStatusType s = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) return r;
        error = std::move(r);
        if (!error) error.reset(PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR));
        return Result();
    };
    auto simple = [&](const std::string& sql) { return static_cast<bool>(ok(PQexec(conn_, sql.c_str()))); };
    Result statement;
    bool good = true;
    if (std::string s = PendingSettings(); !s.empty()) good = simple(s);
    if (good && begin) good = simple("BEGIN");
    if (good && inTransaction) good = simple(std::string("SAVEPOINT ") + kStatementSavepoint);
    if (good && run.waitSeconds >= 0)
        good = simple("SELECT pg_catalog.set_config('lock_timeout', '" + std::to_string(run.waitSeconds) + "s', true)");
    if (good && fresh) good = static_cast<bool>(ok(PQprepare(conn_, name.c_str(), run.sql->c_str(), n, p.types.data())));
    if (good) {
        statement = ok(PQexecPrepared(conn_, name.c_str(), n, p.values.data(), p.lengths.data(), p.formats.data(), 0));
        good = static_cast<bool>(statement);
    }
    if (good && run.waitSeconds >= 0)
        good = simple("SELECT pg_catalog.set_config('lock_timeout', '" + std::to_string(busyWaitMs_) + "', true)");
    if (good && inTransaction) good = simple(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint);
    failed = !good;
    if (good) {
        if (begin) explicit_ = true;
        return statement;
    }
    SettingsLost();
    if (inTransaction) UndoStatement();
    else if (InTransaction()) PQclear(PQexec(conn_, "ROLLBACK"));
    return error;
}

// A statement that failed inside a transaction is undone alone: the transaction goes on.
void PgConnection::UndoStatement() noexcept {
    const std::string sp = kStatementSavepoint;
    PQclear(PQexec(conn_, ("ROLLBACK TO SAVEPOINT " + sp + "; RELEASE SAVEPOINT " + sp).c_str()));
}

// --- DDL ---
void PgConnection::RunDdl(const std::string& sql, const std::string& shown, const std::string& sessionTable,
                          const std::string& stored) {
    const bool commits = ddlCommits_;
    const bool reopen = commits && explicit_ && InTransaction();
    if (commits && InTransaction()) Commit();
    auto run = [&] {
        if (!InTransaction()) return Result(PQexec(conn_, sql.c_str()));
        // The savepoint apart from the statement: a text the server cannot parse fails whole,
        // before a savepoint sent with it would be made.
        const std::string sp = kStatementSavepoint;
        Result begun(PQexec(conn_, ("SAVEPOINT " + sp).c_str()));
        if (PQresultStatus(begun.get()) != PGRES_COMMAND_OK) return begun;
        Result r(PQexec(conn_, sql.c_str()));
        if (PQresultStatus(r.get()) == PGRES_COMMAND_OK || PQresultStatus(r.get()) == PGRES_TUPLES_OK)
            PQclear(PQexec(conn_, ("RELEASE SAVEPOINT " + sp).c_str()));
        else
            UndoStatement();
        return r;
    };
    try {
        Result r = run();
        ExecStatusType s = PQresultStatus(r.get());
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && SqlState(r.get()) == "3F000") {
            // A host schema the database does not have yet: made, and the statement run again.
            const char* m = PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY);
            const char* open = m ? std::strchr(m, '"') : nullptr;
            const char* close = open ? std::strchr(open + 1, '"') : nullptr;
            if (close) {
                const std::string schema(open + 1, close);
                Exec("CREATE SCHEMA IF NOT EXISTS \"" + schema + "\"", "CREATE SCHEMA");
                r = run();
                s = PQresultStatus(r.get());
            }
        }
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            SettingsLost();
            Fail(r.get(), shown, 0, sql);
        }
        if (!sessionTable.empty()) KeepSessionTable(sessionTable, stored);
    } catch (...) {
        if (reopen) StartTransaction();
        throw;
    }
    if (reopen) StartTransaction();
}

// A global temporary table (or an index of one) the database keeps: every session that connects
// makes its own table from what is stored here.
void PgConnection::KeepSessionTable(const std::string& table, const std::string& stored) {
    Exec("CREATE TABLE IF NOT EXISTS public.vorna$session_table (nome text NOT NULL, ordem integer NOT NULL, ddl text NOT NULL,"
         " PRIMARY KEY (nome, ordem))",
         "session tables");
    const bool index = StartsText("CREATE INDEX", stored) || StartsText("CREATE UNIQUE INDEX", stored);
    const std::string nome = Literal(table);
    if (index)
        Exec("INSERT INTO public.vorna$session_table SELECT " + nome + ", COALESCE(MAX(ordem), 0) + 1, " + Literal(stored) +
                 " FROM public.vorna$session_table WHERE nome = " + nome,
             "session tables");
    else
        Exec("DELETE FROM public.vorna$session_table WHERE nome = " + nome + "; INSERT INTO public.vorna$session_table VALUES (" +
                 nome + ", 0, " + Literal(stored) + ")",
             "session tables");
    std::set<std::string> tables = dialect_.SessionTables();
    tables.insert(table);
    dialect_.SetSessionTables(std::move(tables));
    rewrites_.clear();
}

// CREATE GLOBAL TEMPORARY TABLE s.t (...) ON COMMIT PRESERVE ROWS, and an index on such a table:
// each session's table of its own (pg_temp.S__T), made from the definition the database keeps.
// Rows that go at every commit (ON COMMIT DELETE ROWS, Oracle's default) are refused: no table of
// the library's needs them.
std::unique_ptr<TDbStatement> PgConnection::PrepareSessionTable(std::string_view text) {
    std::vector<size_t> ends;
    const std::vector<std::string> w = LeadingWords(text, 4, &ends);
    if (w.size() >= 3 && w[0] == "CREATE" && (w[1] == "INDEX" || (w[1] == "UNIQUE" && w[2] == "INDEX"))) {
        oracle::Rewritten r = RewriteOf(text);
        const size_t at = r.sql.find(" ON pg_temp.");
        if (at == std::string::npos) return nullptr;
        size_t name = at + 12, end = name;
        while (end < r.sql.size() && (std::isalnum(static_cast<unsigned char>(r.sql[end])) || r.sql[end] == '_' || r.sql[end] == '$')) ++end;
        std::string table = r.sql.substr(name, end - name);
        const size_t sep = table.find("__");
        if (sep == std::string::npos) return nullptr;
        table.replace(sep, 2, ".");
        std::string stored = r.sql;
        stored.insert(w[1] == "UNIQUE" ? ends[2] : ends[1], " IF NOT EXISTS");
        return std::make_unique<PgDdlStatement>(*this, std::move(r), table, stored);
    }
    if (w.size() < 4 || w[0] != "CREATE" || w[1] != "GLOBAL" || w[2] != "TEMPORARY" || w[3] != "TABLE") return nullptr;
    std::string rest(text.substr(ends[3]));
    while (!rest.empty() && (std::isspace(static_cast<unsigned char>(rest.back())) || rest.back() == ';')) rest.pop_back();
    const std::string preserve = "ON COMMIT PRESERVE ROWS";
    const std::string tail = rest.size() >= preserve.size() ? UpperCase(rest.substr(rest.size() - preserve.size())) : "";
    if (tail != preserve)
        throw EDatabaseError("ORA-14450: uma tabela temporária global só é aceita com ON COMMIT PRESERVE ROWS");
    rest.resize(rest.size() - preserve.size());
    oracle::Rewritten r = oracle::Rewrite("CREATE TABLE" + rest, routines_, dialect_);
    // "CREATE TABLE SCHEMA.NAME (...)" (or pg_temp.SCHEMA__NAME, the table known already): the
    // session's own table of that name.
    size_t at = 12;
    while (at < r.sql.size() && std::isspace(static_cast<unsigned char>(r.sql[at]))) ++at;
    size_t end = at;
    while (end < r.sql.size() && (std::isalnum(static_cast<unsigned char>(r.sql[end])) || std::strchr("_$#.", r.sql[end]))) ++end;
    std::string table = UpperCase(r.sql.substr(at, end - at));
    if (StartsStr("PG_TEMP.", table)) {
        table = table.substr(8);
        const size_t sep = table.find("__");
        if (sep != std::string::npos) table.replace(sep, 2, ".");
    }
    const size_t dot = table.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= table.size())
        throw EDatabaseError("ORA-14451: uma tabela temporária global precisa de um esquema (" + r.shown + ")");
    const std::string stored = "CREATE TEMP TABLE IF NOT EXISTS " +
                               PgDialect::SessionTableName(table.substr(0, dot), table.substr(dot + 1)) + r.sql.substr(end);
    r.sql = stored;
    return std::make_unique<PgDdlStatement>(*this, std::move(r), table, stored);
}

bool PgConnection::RefreshSessionTables() {
    const std::set<std::string> before = dialect_.SessionTables();
    LoadSessionTables();
    return dialect_.SessionTables() != before;
}

// --- statements ---
std::unique_ptr<TDbStatement> PgConnection::PrepareSavepoint(std::string_view text, const std::string& shown) {
    const std::vector<std::string> w = LeadingWords(text, 4);
    auto named = [&](size_t at, PgSavepointStatement::Kind kind) -> std::unique_ptr<TDbStatement> {
        if (at < w.size() && w[at] == "SAVEPOINT") ++at;
        if (at >= w.size()) return nullptr;
        return std::make_unique<PgSavepointStatement>(*this, kind, w[at], shown);
    };
    if (w.empty()) return nullptr;
    if (w[0] == "SAVEPOINT" && w.size() >= 2) return std::make_unique<PgSavepointStatement>(*this, PgSavepointStatement::Kind::Make, w[1], shown);
    if (w[0] == "ROLLBACK" && w.size() >= 3 && w[1] == "TO") return named(2, PgSavepointStatement::Kind::Undo);
    if (w[0] == "RELEASE" && w.size() >= 2) return named(1, PgSavepointStatement::Kind::Release);
    return nullptr;
}

const oracle::Rewritten& PgConnection::RewriteOf(std::string_view text) {
    constexpr size_t kKept = 512;
    if (rewritesVersion_ != routines_.Version() || rewrites_.size() >= kKept) {
        rewrites_.clear();
        rewritesVersion_ = routines_.Version();
    }
    std::string key(text);
    auto it = rewrites_.find(key);
    if (it == rewrites_.end()) it = rewrites_.emplace(std::move(key), oracle::Rewrite(text, routines_, dialect_)).first;
    return it->second;
}

std::unique_ptr<TDbStatement> PgConnection::Prepare(std::string_view text) {
    if (std::unique_ptr<TDbStatement> gtt = PrepareSessionTable(text)) return gtt;
    oracle::Rewritten r = RewriteOf(text);
    if (r.noop) return std::make_unique<oracle::NoopStatement>(std::move(r.params), std::move(r.shown), r.noopRows);
    if (r.txEnd != oracle::Rewritten::TxEnd::None)
        return std::make_unique<oracle::TransactionEndStatement>(*this, r.txEnd == oracle::Rewritten::TxEnd::Commit, std::move(r.shown));
    if (r.block) return oracle::PrepareBlock(*this, text, std::move(r.params), std::move(r.shown));
    if (std::unique_ptr<TDbStatement> sp = PrepareSavepoint(text, r.shown)) return sp;
    if (!r.tableFunctions.empty() || !r.routines.empty()) return PrepareClientRoutines(*this, text, r, dialect_);
    if (!r.sequence.empty() || IsDdl(text)) return std::make_unique<PgDdlStatement>(*this, std::move(r));
    return std::make_unique<PgStatement>(*this, std::move(r), text);
}

}  // namespace postgres
}  // namespace vorna
