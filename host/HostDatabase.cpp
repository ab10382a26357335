#include "host/HostDatabase.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "host/FrameRoutines.h"
#include "host/HostRoutines.h"
#include "host/HostSchema.h"
#include "platform/db/Connection.h"
#include "platform/base/Settings.h"
#include "platform/db/Routines.h"
#include "platform/db/Value.h"

namespace vorna {

namespace fs = std::filesystem;

// The build puts the two folders beside the program (bin/host/), so a built bin/ folder runs
// wherever it is moved.
std::string HostSchemaFolder() { return ExecutableFolder() + "host/schema"; }
std::string HostDemoFolder() { return ExecutableFolder() + "host/demo"; }

namespace {

std::string ReadFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw EInOutError("Não foi possível ler o arquivo " + fileName);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Run(TDbConnection& connection, const std::string& sql, const std::string& fileName) {
    try {
        auto st = connection.Prepare(sql);
        while (st->Step()) {
        }
    } catch (const Exception& e) {
        std::string first = sql.substr(0, sql.find('\n'));
        throw EDatabaseError(fileName + ": " + first + ": " + e.Message());
    }
}

// A file that is an SQLite database but not one of this program (another program's, or an empty
// schema): named as such, before a statement of the host meets a missing table.
void ConfereEsquema(TDbConnection& connection, const std::string& path) {
    auto st = connection.Prepare("select count(*) from sqlite_master where type = 'table' and upper(name) = 'VORNA__VORNA_SESSION'");
    DbValue n;
    if (st->Step()) st->ReadColumn(0, n);
    if (n.IsNull() || n.AsDouble() == 0)
        throw EDatabaseError("O arquivo \"" + path + "\" é um banco de dados SQLite, mas não deste programa (não tem as "
                             "tabelas do ERP, como VORNA.VORNA_SESSION); indique outro com --db, ou um arquivo novo, "
                             "que o programa cria");
}

// A file made by an older program gets what the schema has added since (a table the jobs need,
// a column), and says so; one that cannot be brought up to date is refused in Portuguese before
// a job meets a missing table.
void AtualizaEsquema(TDbConnection& connection, const std::string& path) {
    std::vector<std::string> adicionado;
    try {
        adicionado = host::UpgradeHostSchema(connection, HostSchemaFolder());
    } catch (const EDatabaseError& e) {
        throw EDatabaseError("O banco de dados \"" + path + "\" foi criado por uma versão anterior deste programa e não pôde "
                             "ser atualizado (" + e.Message() + "); indique outro com --db, ou um arquivo novo, que o programa cria");
    }
    if (adicionado.empty()) return;
    std::string lista;
    for (const std::string& a : adicionado) lista += (lista.empty() ? "" : ", ") + a;
    std::fprintf(stderr, "vorna-host: o banco de dados %s foi atualizado para o esquema desta versão: %s\n", path.c_str(),
                 lista.c_str());
}

}  // namespace

void RunSqlFile(TDbConnection& connection, const std::string& fileName) {
    for (const std::string& statement : host::SplitStatements(ReadFile(fileName))) Run(connection, statement, fileName);
}

void RunSqlFolder(TDbConnection& connection, const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".sql") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    TDdlInTransaction joined(connection);   // a caller's transaction holds the whole load
    for (const fs::path& f : files) RunSqlFile(connection, f.string());
}

void CopyHostSchema(TDbConnection& connection) {
    // Built once per process: each new in-memory database is a copy of it, which takes
    // milliseconds where running the DDL takes about a second in the sanitizer build.
    static const std::unique_ptr<TDbConnection> model = [] {
        std::unique_ptr<TDbConnection> m = OpenSqliteConnection(":memory:", "Schema");
        host::LoadHostSchema(*m, HostSchemaFolder());
        return m;
    }();
    CopySqliteDatabase(*model, connection);
}

THostDatabase OpenHostDatabase(const std::string& path) {
    THostDatabase db;
    RegisterFrameRoutines(GlobalRoutines());
    if (IsServerConnectionName(path)) {
        // A PostgreSQL database must have the ERP's tables already: the schema's triggers are
        // Oracle's, which the server does not run.
        db.connection = OpenPostgresConnection(path, "Default");
        auto st = db.connection->Prepare("select count(*) from all_tab_columns where owner = 'VORNA' and table_name = 'VORNA_SESSION'");
        DbValue n;
        if (st->Step()) st->ReadColumn(0, n);
        if (n.IsNull() || n.AsDouble() == 0)
            throw EDatabaseError("O banco PostgreSQL indicado em --db não tem as tabelas do ERP (como VORNA.VORNA_SESSION), e "
                                 "o vorna-host ainda não as cria no PostgreSQL: os gatilhos do esquema são do Oracle");
        db.packages = host::RegisterHostRoutines(*db.connection);
        return db;
    }
    std::error_code ec;
    db.created = path == ":memory:" || !fs::exists(path, ec) || fs::file_size(path, ec) == 0;
    db.connection = OpenSqliteConnection(path, "Default");
    if (path == ":memory:") CopyHostSchema(*db.connection);
    else if (db.created) {
        host::LoadHostSchema(*db.connection, HostSchemaFolder());
        host::MarkSchemaCurrent(*db.connection, HostSchemaFolder());
    } else {
        ConfereEsquema(*db.connection, path);
        AtualizaEsquema(*db.connection, path);
    }
    db.packages = host::RegisterHostRoutines(*db.connection);
    return db;
}

void WriteSessionRows(TDbConnection& connection, const TSessionParams& params) {
    connection.Execute("delete vorna.vorna_session where name like '*BDE*%'");
    auto st = connection.Prepare(
        "insert into vorna.vorna_session (name, c_value, n_value) values (:name, :c_value, :n_value)");
    for (std::size_t i = 0; i < params.size(); ++i) {
        st->Reset();
        st->Bind(1, DbValue::FromText("*BDE*" + params[i].first));
        st->Bind(2, DbValue::FromText(params[i].second));
        st->Bind(3, DbValue::FromInt(static_cast<int64_t>(i + 1)));
        st->Step();
    }
}

}  // namespace vorna
