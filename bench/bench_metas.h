// The goals a benchmark program checks once its benchmarks have run: a ratio of two benchmarks'
// times, or a counter of one, against a bound. The program pins itself to one core and runs all its
// benchmarks in rounds (six unless --rodadas=N says), so a measured job and its floor alternate in
// one process; each goal is printed with the min / median / max of its rounds, its bound, how many
// rounds met it and whether the goal stands: met when every round but one in six meets it (or, for
// a goal judged by its median, when the median does). The machine's load is printed before and
// after, since a figure means little without it.
#pragma once
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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
    bool pelaMediana = false;  // judged by the median of the rounds alone

    // benchmark's time over base's time, at most `maximo`.
    static Meta Razao(std::string rotulo, std::string benchmark, std::string base, double maximo) {
        return {std::move(rotulo), std::move(benchmark), std::move(base), "", maximo, false, false, false};
    }
    // The same over CPU time, for jobs whose wall time a loaded machine stretches.
    static Meta RazaoCpu(std::string rotulo, std::string benchmark, std::string base, double maximo) {
        Meta m = Razao(std::move(rotulo), std::move(benchmark), std::move(base), maximo);
        m.cpu = true;
        return m;
    }
    static Meta ContadorAteh(std::string rotulo, std::string benchmark, std::string contador, double maximo) {
        return {std::move(rotulo), std::move(benchmark), "", std::move(contador), maximo, false, false, false};
    }
    static Meta ContadorDesde(std::string rotulo, std::string benchmark, std::string contador, double minimo) {
        return {std::move(rotulo), std::move(benchmark), "", std::move(contador), minimo, true, false, false};
    }
    Meta PelaMediana() const {
        Meta m = *this;
        m.pelaMediana = true;
        return m;
    }
};

// What one run of a benchmark measured.
struct Medida {
    double real = 0, cpu = 0;
    std::map<std::string, double> contadores;
};

// The goal's value in each round it was measured in: a ratio pairs the two benchmarks' runs in the
// order they ran, so each round's job is set against that round's floor.
inline std::vector<double> ValoresDaMeta(const Meta& meta, const std::map<std::string, std::vector<Medida>>& medidas) {
    std::vector<double> valores;
    auto a = medidas.find(meta.benchmark);
    if (a == medidas.end()) return valores;
    if (!meta.contador.empty()) {
        for (const Medida& m : a->second) {
            auto c = m.contadores.find(meta.contador);
            if (c != m.contadores.end()) valores.push_back(c->second);
        }
        return valores;
    }
    auto b = medidas.find(meta.base);
    if (b == medidas.end()) return valores;
    for (size_t i = 0; i < a->second.size() && i < b->second.size(); ++i) {
        const double base = meta.cpu ? b->second[i].cpu : b->second[i].real;
        if (base > 0) valores.push_back((meta.cpu ? a->second[i].cpu : a->second[i].real) / base);
    }
    return valores;
}

inline bool Cumpre(const Meta& meta, double valor) { return meta.noMinimo ? valor >= meta.limite : valor <= meta.limite; }

// The middle value, or the mean of the two middle ones.
inline double Mediana(std::vector<double> valores) {
    std::sort(valores.begin(), valores.end());
    const size_t n = valores.size();
    return n % 2 ? valores[n / 2] : (valores[n / 2 - 1] + valores[n / 2]) / 2;
}

// The goal stands when every round meets it but one in six, or by its median alone.
inline bool MetaCumprida(const Meta& meta, const std::vector<double>& valores) {
    if (valores.empty()) return false;
    if (meta.pelaMediana) return Cumpre(meta, Mediana(valores));
    size_t cumpridas = 0;
    for (double v : valores) cumpridas += Cumpre(meta, v);
    return cumpridas + valores.size() / 6 >= valores.size();
}

// "label: min / median / max (...): met in k of n rounds: met".
inline std::string LinhaDaMeta(const Meta& meta, std::vector<double> valores) {
    const char* sentido = meta.noMinimo ? "at least" : "at most";
    const char* unidade = meta.contador.empty() ? "x" : "";
    char texto[512];
    if (valores.empty()) {
        std::snprintf(texto, sizeof texto, "%s: not measured (goal: %s %.2f%s): NOT met", meta.rotulo.c_str(), sentido,
                      meta.limite, unidade);
        return texto;
    }
    const bool cumprida = MetaCumprida(meta, valores);
    const double mediana = Mediana(valores);
    size_t cumpridas = 0;
    for (double v : valores) cumpridas += Cumpre(meta, v);
    std::sort(valores.begin(), valores.end());
    std::snprintf(texto, sizeof texto, "%s: %.2f / %.2f / %.2f%s (min / median / max of %zu; goal: %s %.2f%s%s): met in %zu of %zu: %s",
                  meta.rotulo.c_str(), valores.front(), mediana, valores.back(), unidade,
                  valores.size(), sentido, meta.limite, unidade, meta.pelaMediana ? ", by the median" : "", cumpridas,
                  valores.size(), cumprida ? "met" : "NOT met");
    return texto;
}

// The console report of every round, the machine's description once, and each run's measures kept
// by benchmark name, one entry a round.
class MetasReporter : public benchmark::ConsoleReporter {
public:
    bool ReportContext(const Context& context) override {
        if (contexto_) return true;
        contexto_ = true;
        return ConsoleReporter::ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            Medida m;
            m.real = r.GetAdjustedRealTime();
            m.cpu = r.GetAdjustedCPUTime();
            for (const auto& [nome, c] : r.counters) m.contadores[nome] = c.value;
            medidas_[r.benchmark_name()].push_back(std::move(m));
        }
    }
    const std::map<std::string, std::vector<Medida>>& Medidas() const { return medidas_; }

private:
    bool contexto_ = false;
    std::map<std::string, std::vector<Medida>> medidas_;
};

// The machine's load averages, as /proc/loadavg gives them.
inline std::string Carga() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a.empty() ? "unknown" : a + " " + b + " " + c;
}

// Pins the process to the core it runs on, unless it already runs on one alone (taskset -c N):
// a job and its floor then share one core, and other programs' load moves neither alone.
inline int FixaNumNucleo() {
    cpu_set_t permitidos;
    CPU_ZERO(&permitidos);
    if (sched_getaffinity(0, sizeof permitidos, &permitidos) != 0) return -1;
    const int atual = sched_getcpu();
    if (CPU_COUNT(&permitidos) == 1 || atual < 0) {
        for (int i = 0; i < CPU_SETSIZE; ++i)
            if (CPU_ISSET(i, &permitidos)) return i;
        return -1;
    }
    cpu_set_t um;
    CPU_ZERO(&um);
    CPU_SET(atual, &um);
    return sched_setaffinity(0, sizeof um, &um) == 0 ? atual : -1;
}

// Takes "--rodadas=N" out of the arguments: the number of rounds (6 without it, at least 1).
inline int Rodadas(int& argc, char** argv) {
    int rodadas = 6;
    int n = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rodadas=", 10) == 0) rodadas = std::max(1, std::atoi(argv[i] + 10));
        else argv[n++] = argv[i];
    }
    argc = n;
    return rodadas;
}

// Runs the program's benchmarks in rounds on one core and reports its goals.
inline int RodaComMetas(int argc, char** argv, std::vector<Meta> metas) {
    const int rodadas = Rodadas(argc, argv);
    const int nucleo = FixaNumNucleo();
    benchmark::Initialize(&argc, argv);
    std::printf("Core %d, %d rounds; load average before: %s\n", nucleo, rodadas, Carga().c_str());
    MetasReporter reporter;
    for (int r = 0; r < rodadas; ++r) benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("Load average after: %s\n", Carga().c_str());
    for (const Meta& meta : metas) std::printf("%s\n", LinhaDaMeta(meta, ValoresDaMeta(meta, reporter.Medidas())).c_str());
    return 0;
}

}  // namespace vorna::bench
