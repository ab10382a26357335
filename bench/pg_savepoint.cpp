// What the savepoint the server driver puts around each statement in a transaction costs: 2,000
// one-row updates in one transaction with bare libpq, the prepared update alone (the floor) and
// with SAVEPOINT and RELEASE around it, in one round trip (pipelining) and in three; then the
// same through the driver, pipelined and each command waiting for its answer. The goals: the
// savepoint pipelined costs at most a fifth of the update, in three round trips at most one and
// a half updates; the driver, pipelined, at most 1.4 times the bare update and at most 0.8 times
// what it takes without pipelining.
#include <benchmark/benchmark.h>
#include <postgresql/libpq-fe.h>

#include <string>

#include "bench_metas.h"
#include "bench_postgres.h"
#include "platform/db/postgres/PgConnection.h"

namespace {

constexpr int kStatements = 2000;
constexpr int kAccounts = 1000;
const char* const kUpdate = "UPDATE vorna_fin.conta SET saldo = saldo + $1 WHERE id = $2";

vorna::bench::BancoServidor& Loaded() {
    static vorna::bench::BancoServidor b("savepoint");
    static const bool loaded = [&] {
        if (!b.Pronto()) return false;
        b.conn->Execute("create table vorna_fin.conta (id number(10) primary key, saldo number(15,2))");
        b.Nu("INSERT INTO vorna_fin.conta SELECT r, 0 FROM pg_catalog.generate_series(1, " + std::to_string(kAccounts) + ") r");
        b.Nu("VACUUM ANALYZE vorna_fin.conta");
        PQclear(PQprepare(b.nu, "atualiza", kUpdate, 0, nullptr));
        return true;
    }();
    (void)loaded;
    return b;
}

void ThroughTheDriver(benchmark::State& state, bool pipelining) {
    vorna::bench::BancoServidor& b = Loaded();
    if (b.Pula(state)) return;
    auto& pg = dynamic_cast<vorna::postgres::PgConnection&>(*b.conn);
    pg.SetPipelining(pipelining);
    auto st = b.conn->Prepare("update vorna_fin.conta set saldo = saldo + :v where id = :id");
    for (auto _ : state) {
        b.conn->StartTransaction();
        for (int i = 0; i < kStatements; ++i) {
            st->Bind(1, vorna::DbValue::FromFloat(1.25));
            st->Bind(2, vorna::DbValue::FromInt(i % kAccounts + 1));
            st->Step();
        }
        b.conn->Commit();
    }
    pg.SetPipelining(true);
    state.SetItemsProcessed(state.iterations() * kStatements);
}
void DriverPipelined(benchmark::State& state) { ThroughTheDriver(state, true); }
void DriverInTurn(benchmark::State& state) { ThroughTheDriver(state, false); }

// The bare update; with `savepoint`, SAVEPOINT and RELEASE around it, in one round trip when
// `pipelined`.
void Bare(benchmark::State& state, bool savepoint, bool pipelined) {
    vorna::bench::BancoServidor& b = Loaded();
    if (b.Pula(state)) return;
    const char* values[2] = {"1.25", nullptr};
    std::string id;
    auto drain = [&] {
        while (PGresult* r = PQgetResult(b.nu)) PQclear(r);
    };
    for (auto _ : state) {
        b.Nu("BEGIN");
        for (int i = 0; i < kStatements; ++i) {
            id = std::to_string(i % kAccounts + 1);
            values[1] = id.c_str();
            if (!savepoint) {
                PQclear(PQexecPrepared(b.nu, "atualiza", 2, values, nullptr, nullptr, 0));
            } else if (!pipelined) {
                b.Nu("SAVEPOINT s");
                PQclear(PQexecPrepared(b.nu, "atualiza", 2, values, nullptr, nullptr, 0));
                b.Nu("RELEASE SAVEPOINT s");
            } else {
                PQenterPipelineMode(b.nu);
                PQsendQueryParams(b.nu, "SAVEPOINT s", 0, nullptr, nullptr, nullptr, nullptr, 0);
                PQsendQueryPrepared(b.nu, "atualiza", 2, values, nullptr, nullptr, 0);
                PQsendQueryParams(b.nu, "RELEASE SAVEPOINT s", 0, nullptr, nullptr, nullptr, nullptr, 0);
                PQpipelineSync(b.nu);
                for (int k = 0; k < 3; ++k) drain();
                PQclear(PQgetResult(b.nu));   // the sync
                PQexitPipelineMode(b.nu);
            }
        }
        b.Nu("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * kStatements);
}
void BareUpdate(benchmark::State& state) { Bare(state, false, false); }
void BareSavepointPipelined(benchmark::State& state) { Bare(state, true, true); }
void BareSavepointInTurn(benchmark::State& state) { Bare(state, true, false); }

BENCHMARK(BareUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSavepointPipelined)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSavepointInTurn)->Unit(benchmark::kMillisecond);
BENCHMARK(DriverPipelined)->Unit(benchmark::kMillisecond);
BENCHMARK(DriverInTurn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    return vorna::bench::RodaComMetas(
        argc, argv,
        {Meta::Razao("bare update with its savepoint in one round trip / alone", "BareSavepointPipelined", "BareUpdate", 1.2),
         Meta::Razao("bare update with its savepoint in three round trips / alone", "BareSavepointInTurn", "BareUpdate", 2.5),
         Meta::Razao("through the driver, pipelined / bare update alone", "DriverPipelined", "BareUpdate", 1.4),
         Meta::Razao("through the driver, pipelined / not pipelined", "DriverPipelined", "DriverInTurn", 0.8)});
}
