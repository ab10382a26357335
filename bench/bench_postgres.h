// A database of its own on the throw-away PostgreSQL server (VORNA_PG_TEST names its maintenance
// database, as for the tests; `make bench` starts one), made when the benchmark starts and dropped
// when it ends, opened through the server driver under the library's database name "Data_Base",
// and a bare libpq connection to the same database for the floors.
#pragma once
#include <benchmark/benchmark.h>
#include <postgresql/libpq-fe.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace vorna::bench {

inline const char* const kSemServidorBench =
    "VORNA_PG_TEST não definido: este benchmark pede um servidor PostgreSQL de teste (make bench, ou scripts/pg-test-server start)";

// Runs SQL on the maintenance database; false with the server's message on stderr.
inline bool NaManutencao(const std::string& servidor, const std::string& sql) {
    PGconn* c = PQconnectdb(servidor.c_str());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(c, sql.c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok) std::fprintf(stderr, "%s", PQresultErrorMessage(r));
        PQclear(r);
    } else {
        std::fprintf(stderr, "%s", PQerrorMessage(c));
    }
    PQfinish(c);
    return ok;
}

struct BancoServidor {
    std::string servidor, nome, conexao;
    std::unique_ptr<TDbConnection> conn;
    std::unique_ptr<TDatabase> db;
    PGconn* nu = nullptr;   // the same database through bare libpq

    explicit BancoServidor(const std::string& prefixo) {
        const char* s = std::getenv("VORNA_PG_TEST");
        if (!s || !*s) return;
        servidor = s;
        nome = "vorna_bench_" + prefixo + "_" + std::to_string(getpid());
        NaManutencao(servidor, "DROP DATABASE IF EXISTS " + nome);
        if (!NaManutencao(servidor, "CREATE DATABASE " + nome)) return;
        conexao = PostgresDatabaseName(servidor, nome);
        conn = OpenPostgresConnection(conexao);
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->SetHandle(conn.get());
        nu = PQconnectdb(conexao.c_str());
        Nu("SET search_path = vorna_ora, pg_catalog, public");
    }
    ~BancoServidor() {
        if (nome.empty()) return;
        db.reset();
        conn.reset();
        if (nu) PQfinish(nu);
        NaManutencao(servidor, "DROP DATABASE IF EXISTS " + nome + " WITH (FORCE)");
    }
    BancoServidor(const BancoServidor&) = delete;
    BancoServidor& operator=(const BancoServidor&) = delete;

    bool Pronto() const { return conn != nullptr; }
    // Skips the benchmark, saying why, when there is no server.
    bool Pula(benchmark::State& state) const {
        if (Pronto()) return false;
        state.SkipWithError(kSemServidorBench);
        return true;
    }
    // SQL through bare libpq, its result dropped.
    void Nu(const std::string& sql) const { PQclear(PQexec(nu, sql.c_str())); }
};

}  // namespace vorna::bench
