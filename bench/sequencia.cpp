// Drawing keys from a sequence on a database file through TQuery: 1,000 draws of one statement
// each outside any transaction (each draw its own write to the file) and 10,000 in one transaction
// (as a job that numbers its rows), against the same reads and writes of the sequence's row with bare
// SQLite in one transaction; the draws in one transaction within 3 times that floor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench_metas.h"
#include "bench_sqlite.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace {

constexpr int kDraws = 10000;
constexpr int kLoose = 1000;

vorna::bench::BancoArquivo& Shared() {
    static vorna::bench::BancoArquivo a("sequencia");
    static const bool feita = (a.conn->Execute("create sequence vorna_fin.sq_bench"), true);
    (void)feita;
    return a;
}

double Draw(vorna::TQuery& q) {
    q.Close();
    q.Open();
    return q.Fields()[0]->AsFloat();
}

void OneStatementEach(benchmark::State& state) {
    Shared();
    for (auto _ : state) {
        vorna::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.Add("select vorna_fin.sq_bench.nextval from dual");
        double last = 0;
        for (int i = 0; i < kLoose; ++i) last = Draw(q);
        benchmark::DoNotOptimize(last);
    }
    state.SetItemsProcessed(state.iterations() * kLoose);
}

void InOneTransaction(benchmark::State& state) {
    vorna::bench::BancoArquivo& a = Shared();
    for (auto _ : state) {
        vorna::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.Add("select vorna_fin.sq_bench.nextval from dual");
        a.db.StartTransaction();
        double last = 0;
        for (int i = 0; i < kDraws; ++i) last = Draw(q);
        a.db.Commit();
        benchmark::DoNotOptimize(last);
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}

void BareSqlite(benchmark::State& state) {
    auto* h = static_cast<sqlite3*>(Shared().conn->NativeHandle());
    vorna::bench::ContadorNu contador(h);
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        long long last = 0;
        for (int i = 0; i < kDraws; ++i) last = contador.Proximo();
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(last);
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}

}  // namespace

BENCHMARK(OneStatementEach)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(InOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
int main(int argc, char** argv) {
    using vorna::bench::Meta;
    return vorna::bench::RodaComMetas(argc, argv, {Meta::RazaoCpu("10,000 draws through TQuery in one transaction / bare SQLite", "InOneTransaction/iterations:5",
                                        "BareSqlite/iterations:5", 3.0)});
}
