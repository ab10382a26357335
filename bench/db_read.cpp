// Reading 100,000 rows of 40 columns through TQuery against the same rows read with bare SQLite:
// the ratio of the two times is the database layer's overhead (the goal: at most 1.10 times, by the
// median of the rounds).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "bench_leitura.h"
#include "bench_metas.h"
#include "bench_sqlite.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 40;

struct Data : vorna::bench::BancoBench {
    Data() {
        using namespace vorna::bench;
        // The four types repeat over the 40 columns in the order the c % 4 switch below fills
        // them. The table is created under its dotted name; bare SQLite knows it as
        // VORNA_FIN__LEITURA.
        conn->Execute("CREATE TABLE VORNA_FIN.LEITURA (" +
                      ColunasLargas(kCols, {"NUMBER(10)", "VARCHAR2(40)", "NUMBER(15,2)", "DATE"}) + ")");
        Carrega("INSERT INTO VORNA_FIN__LEITURA VALUES (" + Marcadores(kCols) + ")", kRows, [](sqlite3_stmt* st, int r) {
            for (int c = 0; c < kCols; ++c) {
                switch (c % 4) {
                    case 0: sqlite3_bind_int64(st, c + 1, r * 7 + c); break;
                    // SQLITE_STATIC lets SQLite use the literal without copying it, which is valid
                    // because a literal lives as long as the program.
                    case 1: sqlite3_bind_text(st, c + 1, "Fornecedor de teste Ltda", -1, SQLITE_STATIC); break;
                    case 2: sqlite3_bind_double(st, c + 1, r * 1.25); break;
                    // Whole day numbers in a 365-day cycle: row 364 holds 45364 and row 365 is
                    // back at 45000.
                    default: sqlite3_bind_double(st, c + 1, 45000.0 + r % 365); break;
                }
            }
        });
        Abre();
    }
};

Data& Shared() {
    static Data d;
    return d;
}

void ThroughTQuery(benchmark::State& state) {
    // Called only for its effect: the table must be loaded and the database open before the query
    // runs.
    Shared();
    vorna::bench::LeTudoPorTQuery(state, "select * from vorna_fin.leitura", kCols, kRows);
}

void BareSqlite(benchmark::State& state) {
    auto* h = static_cast<sqlite3*>(Shared().conn->NativeHandle());
    for (auto _ : state) {
        // Prepared and finalized in each iteration, so parsing the statement is part of the
        // baseline time.
        sqlite3_stmt* st;
        sqlite3_prepare_v2(h, "SELECT * FROM VORNA_FIN__LEITURA", -1, &st, nullptr);
        double sum = 0;
        size_t chars = 0;
        std::string keep;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < kCols; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                    // Copies the text into a reused string, so the baseline also pays for taking
                    // the characters out of SQLite, though rarely for an allocation.
                    keep.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
                    chars += keep.size();
                } else {
                    // Integer columns land here as well and are read as doubles; the sum only
                    // keeps the reads from being optimized away.
                    sum += sqlite3_column_double(st, c);
                }
            }
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(ThroughTQuery)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    // The first name is the numerator: with 200 ms for bare SQLite, TQuery may take up to 220 ms.
    return vorna::bench::RodaComMetas(argc, argv,
                                      {Meta::Razao("TQuery / bare SQLite read time", "ThroughTQuery", "BareSqlite", 1.10).PelaMediana()});
}
