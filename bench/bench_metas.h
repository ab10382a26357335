// The goals a benchmark program checks once its benchmarks have run: a ratio of two benchmarks'
// times, or a counter of one, against a bound; each goal is printed with its bound and whether the
// run met it, so `make bench` shows at a glance which goals stand.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vorna::bench {

struct Meta {
    std::string rotulo;
    std::string benchmark;     // the benchmark whose time or counter is measured
    std::string base;          // a ratio's denominator; empty for a counter
    std::string contador;      // the counter's name; empty for a ratio of times
    double limite = 0;
    bool noMinimo = false;     // "at least" instead of "at most"
    bool cpu = false;          // CPU time instead of wall time (ratios of times)

    // benchmark's time over base's time, at most `maximo`.
    static Meta Razao(std::string rotulo, std::string benchmark, std::string base, double maximo) {
        return {std::move(rotulo), std::move(benchmark), std::move(base), "", maximo, false, false};
    }
    // The same over CPU time, for jobs whose wall time a loaded machine stretches.
    static Meta RazaoCpu(std::string rotulo, std::string benchmark, std::string base, double maximo) {
        Meta m = Razao(std::move(rotulo), std::move(benchmark), std::move(base), maximo);
        m.cpu = true;
        return m;
    }
    static Meta ContadorAteh(std::string rotulo, std::string benchmark, std::string contador, double maximo) {
        return {std::move(rotulo), std::move(benchmark), "", std::move(contador), maximo, false, false};
    }
    static Meta ContadorDesde(std::string rotulo, std::string benchmark, std::string contador, double minimo) {
        return {std::move(rotulo), std::move(benchmark), "", std::move(contador), minimo, true, false};
    }
};

// The console report, then one line per goal.
class MetasReporter : public benchmark::ConsoleReporter {
public:
    explicit MetasReporter(std::vector<Meta> metas) : metas_(std::move(metas)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            Medida& m = medidas_[r.benchmark_name()];
            m.real = r.GetAdjustedRealTime();
            m.cpu = r.GetAdjustedCPUTime();
            for (const auto& [nome, c] : r.counters) m.contadores[nome] = c.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Meta& meta : metas_) Imprime(meta);
    }

private:
    struct Medida {
        double real = 0, cpu = 0;
        std::map<std::string, double> contadores;
    };
    void Imprime(const Meta& meta) const {
        double valor = 0;
        bool medido = false;
        auto a = medidas_.find(meta.benchmark);
        if (a != medidas_.end() && meta.contador.empty()) {
            auto b = medidas_.find(meta.base);
            const double base = b == medidas_.end() ? 0 : (meta.cpu ? b->second.cpu : b->second.real);
            if (base > 0) {
                valor = (meta.cpu ? a->second.cpu : a->second.real) / base;
                medido = true;
            }
        } else if (a != medidas_.end()) {
            auto c = a->second.contadores.find(meta.contador);
            if (c != a->second.contadores.end()) {
                valor = c->second;
                medido = true;
            }
        }
        const char* sentido = meta.noMinimo ? "at least" : "at most";
        const char* unidade = meta.contador.empty() ? "x" : "";
        if (!medido) {
            std::printf("%s: not measured (goal: %s %.2f%s): NOT met\n", meta.rotulo.c_str(), sentido, meta.limite, unidade);
            return;
        }
        const bool cumprida = meta.noMinimo ? valor >= meta.limite : valor <= meta.limite;
        std::printf("%s: %.2f%s (goal: %s %.2f%s): %s\n", meta.rotulo.c_str(), valor, unidade, sentido, meta.limite,
                    unidade, cumprida ? "met" : "NOT met");
    }
    std::vector<Meta> metas_;
    std::map<std::string, Medida> medidas_;
};

// Runs the program's benchmarks and reports its goals.
inline int RodaComMetas(int argc, char** argv, std::vector<Meta> metas) {
    benchmark::Initialize(&argc, argv);
    MetasReporter reporter(std::move(metas));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace vorna::bench
