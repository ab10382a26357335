// A new host database: the file created from the schema's DDL (what every first `vorna-host --db
// NEW` pays), which should take under a second, and the same schema loaded into memory beside it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_metas.h"
#include "host/HostDatabase.h"
#include "host/HostSchema.h"
#include "platform/db/Connection.h"

namespace {

void BancoNovoEmArquivo(benchmark::State& state) {
    const std::string caminho =
        (std::filesystem::temp_directory_path() / ("vorna_bench_banco_" + std::to_string(::getpid()) + ".db")).string();
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(caminho);
        state.ResumeTiming();
        const auto inicio = std::chrono::steady_clock::now();
        vorna::THostDatabase db = vorna::OpenHostDatabase(caminho);
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        benchmark::DoNotOptimize(db.created);
    }
    std::filesystem::remove(caminho);
    state.counters["segundos"] = segundos / static_cast<double>(state.iterations());
}

void EsquemaEmMemoria(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<vorna::TDbConnection> c = vorna::OpenSqliteConnection(":memory:");
        vorna::host::LoadHostSchema(*c, vorna::HostSchemaFolder());
    }
}

BENCHMARK(BancoNovoEmArquivo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EsquemaEmMemoria)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    return vorna::bench::RodaComMetas(
        argc, argv, {Meta::ContadorAteh("New database file, seconds", "BancoNovoEmArquivo/iterations:3", "segundos", 1.0)});
}
