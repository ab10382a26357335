// The in-memory database the database benchmarks read: a connection under the library's database
// name "Data_Base", generated rows loaded through one prepared statement in one transaction, the
// column list of a wide table.
#pragma once
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace vorna::bench {

struct BancoBench {
    std::unique_ptr<TDbConnection> conn = OpenSqliteConnection(":memory:");
    std::unique_ptr<TDatabase> db;

    // Runs `sql` once per row 0 .. linhas - 1, `liga(statement, row)` binding its parameters.
    template <class Liga>
    void Carrega(const std::string& sql, int linhas, Liga liga) {
        auto* h = static_cast<sqlite3*>(conn->NativeHandle());
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st;
        sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
        for (int r = 0; r < linhas; ++r) {
            liga(st, r);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }

    // The database the queries name, over the connection.
    void Abre() {
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->SetHandle(conn.get());
    }
};

// The one database object the library's queries name, kept until the program ends (the forms a
// benchmark keeps in statics may still close their queries on it); point it at a data set with
// SetHandle.
inline TDatabase& BancoDaBiblioteca() {
    static TDatabase* db = [] {
        auto* d = new TDatabase;
        d->SetDatabaseName("Data_Base");
        return d;
    }();
    return *db;
}

// "C0 <tipo 0>, C1 <tipo 1>, ..." for `colunas` columns, the types taken in turn.
inline std::string ColunasLargas(int colunas, std::initializer_list<const char*> tipos) {
    std::string out;
    for (int c = 0; c < colunas; ++c)
        out += (c ? ", C" : "C") + std::to_string(c) + " " + tipos.begin()[static_cast<size_t>(c) % tipos.size()];
    return out;
}
// "?,?,...": one parameter a column.
inline std::string Marcadores(int colunas) {
    std::string out;
    for (int c = 0; c < colunas; ++c) out += c ? ",?" : "?";
    return out;
}

}  // namespace vorna::bench
