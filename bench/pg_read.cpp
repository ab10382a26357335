// Reading 100,000 rows of 40 columns through TQuery on the server driver against the same
// statement read with a bare libpq loop that turns every cell into a value as the library holds
// it (a number, a text, a date's day count): the ratio of the two times is what the driver and
// the data set add over libpq (the goal: at most 1.3 times).
#include <benchmark/benchmark.h>
#include <postgresql/libpq-fe.h>

#include <charconv>
#include <string>

#include "bench_leitura.h"
#include "bench_metas.h"
#include "bench_postgres.h"
#include "bench_sqlite.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 40;

// The table, loaded once by the server itself.
vorna::bench::BancoServidor& Loaded() {
    static vorna::bench::BancoServidor b("leitura");
    static const bool loaded = [&] {
        if (!b.Pronto()) return false;
        b.conn->Execute("CREATE TABLE VORNA_FIN.LEITURA (" +
                        vorna::bench::ColunasLargas(kCols, {"NUMBER(10)", "VARCHAR2(40)", "NUMBER(15,2)", "DATE"}) + ")");
        std::string select;
        for (int c = 0; c < kCols; ++c) {
            const std::string k = std::to_string(c);
            switch (c % 4) {
                case 0: select += "r * 7 + " + k; break;
                case 1: select += "'Fornecedor de teste Ltda'"; break;
                case 2: select += "r * 1.25"; break;
                default: select += "TIMESTAMP '2023-03-15 00:00:00' + (r % 365) * INTERVAL '1 day'"; break;
            }
            select += c + 1 < kCols ? ", " : "";
        }
        b.Nu("INSERT INTO vorna_fin.leitura SELECT " + select + " FROM pg_catalog.generate_series(0, " +
             std::to_string(kRows - 1) + ") r");
        b.Nu("VACUUM ANALYZE vorna_fin.leitura");
        return true;
    }();
    (void)loaded;
    return b;
}

void ThroughTQuery(benchmark::State& state) {
    if (Loaded().Pula(state)) return;
    vorna::bench::LeTudoPorTQuery(state, "select * from vorna_fin.leitura", kCols, kRows);
}

// The digits of t[from, from + n) as a number.
int Digits(const char* t, int from, int n) {
    int v = 0;
    for (int i = from; i < from + n; ++i) v = v * 10 + (t[i] - '0');
    return v;
}

// A timestamp's text ("YYYY-MM-DD HH:MI:SS") as days since 30/12/1899.
double Days(const char* t) {
    const int y = Digits(t, 0, 4), m = Digits(t, 5, 2), d = Digits(t, 8, 2);
    const int hh = Digits(t, 11, 2), mi = Digits(t, 14, 2), ss = Digits(t, 17, 2);
    const int a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
    const long jdn = d + (153 * mm + 2) / 5 + 365L * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
    return static_cast<double>(jdn - 2415019) + (hh * 3600 + mi * 60 + ss) / 86400.0;
}

void BareLibpq(benchmark::State& state) {
    vorna::bench::BancoServidor& b = Loaded();
    if (b.Pula(state)) return;
    for (auto _ : state) {
        PGresult* r = PQexecParams(b.nu, "SELECT * FROM vorna_fin.leitura", 0, nullptr, nullptr, nullptr, nullptr, 0);
        double sum = 0;
        size_t chars = 0;
        std::string keep;
        const int rows = PQntuples(r);
        for (int i = 0; i < rows; ++i) {
            for (int c = 0; c < kCols; ++c) {
                if (PQgetisnull(r, i, c)) continue;
                const char* v = PQgetvalue(r, i, c);
                switch (c % 4) {
                    case 1:
                        keep.assign(v, static_cast<size_t>(PQgetlength(r, i, c)));
                        chars += keep.size();
                        break;
                    case 3: sum += Days(v); break;
                    default: {
                        double n = 0;
                        std::from_chars(v, v + PQgetlength(r, i, c), n);
                        sum += n;
                        break;
                    }
                }
            }
        }
        PQclear(r);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BareLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(ThroughTQuery)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    return vorna::bench::RodaComMetas(argc, argv,
                                      {Meta::Razao("TQuery on PostgreSQL / bare libpq read time", "ThroughTQuery", "BareLibpq", 1.30)});
}
