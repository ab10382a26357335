// The in-memory database the database benchmarks read: a connection under the library's database
// name "Data_Base", generated rows loaded through one prepared statement in one transaction, the
// column list of a wide table.
#pragma once
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// A database file of its own in the temporary folder, under the library's database name "Data_Base",
// removed with its journal files when the benchmark ends: what a session on a shared database
// writes costs its journal's syncs, which an in-memory database has none of.
struct BancoArquivo {
    std::string path;
    std::unique_ptr<TDbConnection> conn;
    TDatabase db;
    explicit BancoArquivo(const std::string& nome)
        : path((std::filesystem::temp_directory_path() / ("vorna-bench-" + nome + "-" + std::to_string(getpid()) + ".db")).string()),
          conn(OpenSqliteConnection(path)) {
        db.SetDatabaseName("Data_Base");
        db.SetHandle(conn.get());
    }
    ~BancoArquivo() {
        conn.reset();
        std::error_code ec;
        for (const char* s : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + s, ec);
    }
};

// A counter row read and written back with bare SQLite: the floor of drawing a key.
class ContadorNu {
public:
    explicit ContadorNu(sqlite3* h) {
        sqlite3_exec(h, "CREATE TABLE IF NOT EXISTS BENCH_SEQ (NAME TEXT PRIMARY KEY, VALUE INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "INSERT OR IGNORE INTO BENCH_SEQ VALUES ('S', 0)", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(h, "SELECT VALUE FROM BENCH_SEQ WHERE NAME = 'S'", -1, &le_, nullptr);
        sqlite3_prepare_v2(h, "UPDATE BENCH_SEQ SET VALUE = ?1 WHERE NAME = 'S'", -1, &grava_, nullptr);
    }
    ~ContadorNu() {
        sqlite3_finalize(le_);
        sqlite3_finalize(grava_);
    }
    ContadorNu(const ContadorNu&) = delete;
    ContadorNu& operator=(const ContadorNu&) = delete;
    long long Proximo() {
        sqlite3_step(le_);
        const long long v = sqlite3_column_int64(le_, 0) + 1;
        sqlite3_reset(le_);
        sqlite3_bind_int64(grava_, 1, v);
        sqlite3_step(grava_);
        sqlite3_reset(grava_);
        return v;
    }

private:
    sqlite3_stmt* le_ = nullptr;
    sqlite3_stmt* grava_ = nullptr;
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
