// A title's bar code and digitable line (bank lookup, free field, factor, value, check digits, a
// new object) for an Itaú and a Caixa title, against a floor: the modulo-11 general digit and the
// three modulo-10 field digits over a fixed 44-digit code in a reused buffer, with no lookup, no
// field formatting and no allocation. "ratio" is the full build's time over the floor's. Goals: at
// least 2.5 million codes a second, and at most 5 times the floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "bench_metas.h"
#include "boleto/engine/kvCobranca.h"
#include "boleto/engine/kvTitulosExemplo.h"

namespace {

using namespace vorna;

constexpr int kLote = 20000;

double Completo(TkvTitulo& itau, TkvTitulo& caixa) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kLote; ++i) {
        TkvTitulo& t = i % 2 ? caixa : itau;
        auto cb = t.CodigoBarra();
        benchmark::DoNotOptimize(cb->LinhaDigitavel());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Piso() {
    char buffer[44];
    const std::string_view fixo = "34195100000000100001091234567800057123457000";
    fixo.copy(buffer, sizeof buffer);
    const std::string_view c(buffer, sizeof buffer);
    char campo1[9];
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kLote; ++i) {
        char geral[43];
        c.substr(0, 4).copy(geral, 4);
        c.substr(5).copy(geral + 4, 39);
        benchmark::DoNotOptimize(CalcularModulo11(std::string_view(geral, 43), 9, false));
        c.substr(0, 4).copy(campo1, 4);
        c.substr(19, 5).copy(campo1 + 4, 5);
        benchmark::DoNotOptimize(CalcularModulo10(std::string_view(campo1, 9)));
        benchmark::DoNotOptimize(CalcularModulo10(c.substr(24, 10)));
        benchmark::DoNotOptimize(CalcularModulo10(c.substr(34, 10)));
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_CodigoBarraELinhaDigitavel(benchmark::State& state) {
    kvCobrancaInitialization();
    auto itau = TituloExemploItau();
    auto caixa = TituloExemploCaixa();
    double completo = 0, piso = 0;
    for (auto _ : state) {
        completo += Completo(*itau, *caixa);
        piso += Piso();
    }
    const double n = static_cast<double>(state.iterations()) * kLote;
    state.counters["codigos_por_s"] = completo > 0 ? n / completo : 0;
    state.counters["piso_por_s"] = piso > 0 ? n / piso : 0;
    state.counters["ratio"] = piso > 0 ? completo / piso : 0;
}

}  // namespace

BENCHMARK(BM_CodigoBarraELinhaDigitavel)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    const char* b = "BM_CodigoBarraELinhaDigitavel/real_time";
    return vorna::bench::RodaComMetas(
        argc, argv,
        {Meta::ContadorDesde("Bar code and digitable line, codes a second", b, "codigos_por_s", 2.5e6),
         Meta::ContadorAteh("Bar code and digitable line / the digit arithmetic", b, "ratio", 5.0)});
}
