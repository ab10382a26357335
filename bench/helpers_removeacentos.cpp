// Accent stripping and zero padding of bank-record fields, against the bare cost of decoding and
// re-encoding the same UTF-8 with no mapping. The "ratio" counter is mapped time / bare time, at most
// 1.2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench_metas.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/Text.h"

namespace {

// Also the number of items reported per iteration, so the rate printed counts fields and not
// passes.
constexpr int kFields = 100000;
constexpr int kWidth = 40;

// Repeats eight sample texts in turn, 12,500 times each. Six carry accents or ordinal signs and
// two are plain ASCII, so both kinds of field are timed.
std::vector<std::string> MakeFields() {
    const char* names[] = {"José da Conceição Araújo", "Ângela Müller & Cia. Ltda", "AÇÃO Nº 2ª VIA",
                           "Rua São João, 1.234 - Fundos", "Distribuidora D'Ávila S/A",
                           "COMERCIO DE PECAS LTDA", "Françoise Gonçalves Brandão", "Av. Paulista 1578"};
    std::vector<std::string> fields;
    fields.reserve(kFields);
    // The 8 is the length of names; a text added there needs this divisor raised to be used.
    for (int i = 0; i < kFields; ++i) fields.emplace_back(names[i % 8]);
    return fields;
}

// Times one pass of f over the fields. DoNotOptimize keeps each result alive, so the compiler
// can't drop the calls.
template <class F>
double Seconds(const std::vector<std::string>& fields, F f) {
    auto t0 = std::chrono::steady_clock::now();
    for (const std::string& s : fields) benchmark::DoNotOptimize(f(s));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The accents go first, so the padding to kWidth is worked out on the stripped text.
std::string Mapped(const std::string& s) {
    return vorna::PreencheZerosEsquerda(vorna::RemoveAcentos(s), kWidth);
}
std::string Bare(const std::string& s) { return vorna::Utf8Encode(vorna::Utf8Decode(s)); }

void BM_RemoveAcentosAndPad(benchmark::State& state) {
    const auto fields = MakeFields();
    for (auto _ : state) Seconds(fields, Mapped);
    state.SetItemsProcessed(state.iterations() * kFields);
}

void BM_DecodeEncodeOnly(benchmark::State& state) {
    const auto fields = MakeFields();
    for (auto _ : state) Seconds(fields, Bare);
    state.SetItemsProcessed(state.iterations() * kFields);
}

// Both passes run in each iteration, so a slow spell of the machine tends to weigh on both. The
// ratio is taken from the sums: 60 ms mapped against 50 ms bare gives 1.2.
void BM_RatioToDecodeEncode(benchmark::State& state) {
    const auto fields = MakeFields();
    double mapped = 0, bare = 0;
    for (auto _ : state) {
        mapped += Seconds(fields, Mapped);
        bare += Seconds(fields, Bare);
    }
    // With no bare time measured the counter is 0, which avoids a division by zero.
    state.counters["ratio"] = bare > 0 ? mapped / bare : 0;
}

}  // namespace

BENCHMARK(BM_RemoveAcentosAndPad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeEncodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RatioToDecodeEncode)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    // The benchmark and counter names are matched as text, so renaming either means changing it
    // here too.
    return vorna::bench::RodaComMetas(argc, argv, {Meta::ContadorAteh("Accents stripped and padded / UTF-8 decoded and encoded", "BM_RatioToDecodeEncode", "ratio", 1.2)});
}
