// The server's databases as a whole: another database's connection name on the same server, and
// a database copied from another one (CREATE DATABASE ... TEMPLATE), as tests make theirs.
#include <libpq-fe.h>

#include <memory>
#include <string>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/postgres/PgValues.h"

namespace vorna {

namespace {

struct OptionsCloser {
    void operator()(PQconninfoOption* o) const { PQconninfoFree(o); }
};
struct ConnCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};

// A value in a connection string: quoted, with its quotes and backslashes escaped.
std::string Quoted(const std::string& v) {
    std::string q = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\') q += '\\';
        q += c;
    }
    return q + "'";
}

// A database's name as an SQL identifier.
std::string Identifier(const std::string& name) { return "\"" + StringReplace(name, "\"", "\"\"", rfReplaceAll) + "\""; }

}  // namespace

std::string PostgresDatabaseName(const std::string& server, const std::string& database) {
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, OptionsCloser> options(PQconninfoParse(server.c_str(), &error));
    if (!options) {
        const std::string why = error ? TrimRight(error) : "memória insuficiente";
        PQfreemem(error);
        throw EDatabaseError("Nome de conexão PostgreSQL inválido (" + why + ")");
    }
    std::string out;
    for (PQconninfoOption* o = options.get(); o->keyword; ++o) {
        if (std::string(o->keyword) == "dbname" || !o->val || !*o->val) continue;
        out += std::string(o->keyword) + "=" + Quoted(o->val) + " ";
    }
    return out + "dbname=" + Quoted(database);
}

void CopyPostgresDatabase(const std::string& server, const std::string& source, const std::string& target) {
    std::unique_ptr<PGconn, ConnCloser> conn(PQconnectdb(server.c_str()));
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK)
        throw EDatabaseError("Não foi possível conectar ao servidor PostgreSQL (" +
                             (conn ? TrimRight(PQerrorMessage(conn.get())) : std::string("memória insuficiente")) + ")");
    const std::string sql = "CREATE DATABASE " + Identifier(target) + " TEMPLATE " + Identifier(source);
    postgres::Result r(PQexec(conn.get(), sql.c_str()));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
        EDatabaseError e("Não foi possível copiar o banco de dados \"" + source + "\" para \"" + target + "\" (" +
                         postgres::OracleMessage(r.get(), 0, source) + ")");
        e.SetDetail(sql);
        throw e;
    }
}

}  // namespace vorna
