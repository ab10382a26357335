// Tests that run each case on both drivers: the embedded SQLite driver and the PostgreSQL server
// driver on a throw-away server (scripts/pg-test-server; the environment variable VORNA_PG_TEST
// names its maintenance database). On the server a case gets a database of its own, a copy of a
// model the program makes once (the compatibility schema installed), which goes when the case ends;
// without VORNA_PG_TEST the server's cases skip, saying why.
//
//   class MeuTeste : public vorna::test::DoisDriversTest {};
//   TEST_P(MeuTeste, Faz) { auto c = Abre(); ... }
//   VORNA_DOIS_DRIVERS(MeuTeste);
#pragma once
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace vorna::test {

enum class Driver { Sqlite, Postgres };

inline std::string NomeDoDriver(const ::testing::TestParamInfo<Driver>& info) {
    return info.param == Driver::Sqlite ? "Sqlite" : "Postgres";
}

// The throw-away server's maintenance database, or empty when none was started.
inline std::string ServidorDeTeste() {
    const char* s = std::getenv("VORNA_PG_TEST");
    return s ? s : "";
}

inline const char* const kSemServidor =
    "VORNA_PG_TEST não definido: os casos no PostgreSQL pedem um servidor de teste (scripts/pg-test-server start, ou make run-tests)";

// Runs SQL on the server's maintenance database as its superuser; false with the server's message.
inline bool NoServidor(const std::string& sql, std::string* erro = nullptr) {
    PGconn* c = PQconnectdb(ServidorDeTeste().c_str());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(c, sql.c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok && erro) *erro = PQresultErrorMessage(r);
        PQclear(r);
    } else if (erro) {
        *erro = PQerrorMessage(c);
    }
    PQfinish(c);
    return ok;
}

// The model database of this build's compatibility schema on the test server, made once: a
// database of the server's, named for the program and its process, with the schema installed by
// the driver's first connection and no session left on it, so that every case's database is a
// copy of it.
inline const std::string& ModeloNoServidor() {
    static const std::string nome = [] {
        const std::string modelo = "vorna_modelo_" + std::to_string(::getpid());
        std::string erro;
        if (!NoServidor("DROP DATABASE IF EXISTS " + modelo, &erro) || !NoServidor("CREATE DATABASE " + modelo, &erro))
            throw std::runtime_error("modelo do servidor de teste: " + erro);
        OpenPostgresConnection(PostgresDatabaseName(ServidorDeTeste(), modelo), "Modelo");   // installs the schema
        std::atexit([] { NoServidor("DROP DATABASE IF EXISTS vorna_modelo_" + std::to_string(::getpid()) + " WITH (FORCE)"); });
        return modelo;
    }();
    return nome;
}

// One case's database on the server: a copy of the model, dropped with this object.
class BancoNoServidor {
public:
    BancoNoServidor() {
        static std::atomic<int> conta{0};
        nome_ = "vorna_caso_" + std::to_string(::getpid()) + "_" + std::to_string(++conta);
        CopyPostgresDatabase(ServidorDeTeste(), ModeloNoServidor(), nome_);
    }
    ~BancoNoServidor() { NoServidor("DROP DATABASE IF EXISTS " + nome_ + " WITH (FORCE)"); }
    BancoNoServidor(const BancoNoServidor&) = delete;
    BancoNoServidor& operator=(const BancoNoServidor&) = delete;
    // The connection name of the database, for a connection of its own (a second session).
    std::string Nome() const { return PostgresDatabaseName(ServidorDeTeste(), nome_); }

private:
    std::string nome_;
};

// A fixture whose TEST_P cases run once per driver (instantiate with VORNA_DOIS_DRIVERS); its
// TEST_F cases run on SQLite alone.
class DoisDriversTest : public ::testing::TestWithParam<Driver> {
protected:
    void SetUp() override {
        if (NoPostgres() && ServidorDeTeste().empty()) GTEST_SKIP() << kSemServidor;
    }
    Driver DriverDoCaso() const {
        return ::testing::UnitTest::GetInstance()->current_test_info()->value_param() ? GetParam() : Driver::Sqlite;
    }
    bool NoPostgres() const { return DriverDoCaso() == Driver::Postgres; }
    // A new connection to the case's database: on SQLite one in-memory database (every call gives
    // a new one, unless `arquivo` names a file for several sessions), on the server the case's copy.
    std::unique_ptr<TDbConnection> Abre(const std::string& sessao = "Default") {
        if (!NoPostgres()) return OpenSqliteConnection(arquivo_.empty() ? ":memory:" : arquivo_, sessao);
        if (!banco_) banco_ = std::make_unique<BancoNoServidor>();
        return OpenPostgresConnection(banco_->Nome(), sessao);
    }
    // SQLite cases that open several sessions share one file (PostgreSQL: the case's database).
    void CompartilhaArquivo(const std::string& arquivo) { arquivo_ = arquivo; }

private:
    std::string arquivo_;
    std::unique_ptr<BancoNoServidor> banco_;
};

}  // namespace vorna::test

#define VORNA_DOIS_DRIVERS(Fixture) \
    INSTANTIATE_TEST_SUITE_P(, Fixture, ::testing::Values(::vorna::test::Driver::Sqlite, ::vorna::test::Driver::Postgres), \
                             ::vorna::test::NomeDoDriver)
