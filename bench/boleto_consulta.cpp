// The boleto query over 1,000 titles of key list 10, read to its end through TQuery, against the
// same rewritten statement stepped on bare SQLite over the same connection: the ratio is what the
// database layer adds to the boleto generation's selection.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "bench_metas.h"
#include "bench_sqlite.h"
#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/sqlite/Rewriter.h"

namespace {

// Reads one result set to its end in two ways and compares their wall time. On first use Shared
// fills an in-memory database and opens the form's query once to capture its SQL text.
// ThroughTQuery reopens that query in each iteration, while BareSqlite rewrites the captured text
// once, then prepares, binds and steps it in each iteration. Both count the cells that are not
// null, so both have to look at each column.
constexpr int kTitulos = 1000;

// The service form with its query opened for the title list, as the generation opens it.
struct TFormBench : vorna::TF_eDocImpressaoBoleto {
    // BareSqlite binds the 0 and this date by hand, so a change to these arguments has to be made
    // there too.
    void Abre() { AbreConsultaBoleto("M", 0, vorna::EncodeDate(2025, 3, 10)); }
};

// Members of the derived struct are destroyed before those of its base, so the form goes while the
// database object and connection still stand.
struct Dados : vorna::bench::BancoBench {
    std::unique_ptr<TFormBench> form;
    std::string sql;   // the query's text as it runs

    Dados() {
        using namespace vorna;
        // Replaces the connection the base opened by default. It has to come before Abre, which
        // hands the raw pointer to the database object.
        conn = OpenHostDatabase(":memory:").connection;
        RunSqlFile(*conn, HostDemoFolder() + "/01_empresa.sql");
        RunSqlFile(*conn, HostDemoFolder() + "/60_boleto.sql");
        Carrega("INSERT INTO VORNA_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                "CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, CODIGO_BANCO, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, "
                "DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, DESCONTO) "
                "VALUES (?1, 1, 1, 1001, 1, 341, ?2, 45726, 45757, 45757, ?3, 2, 0.5, 3)",
                kTitulos, [](sqlite3_stmt* st, int r) {
                    sqlite3_bind_int(st, 1, 10000 + r);
                    // The string is a temporary that dies before the statement is stepped, so
                    // SQLITE_TRANSIENT makes SQLite take its own copy. Row 13 gives "NF13/2".
                    sqlite3_bind_text(st, 2, ("NF" + std::to_string(r) + "/" + std::to_string(r % 12 + 1)).c_str(), -1,
                                      SQLITE_TRANSIENT);
                    sqlite3_bind_double(st, 3, 100 + r * 1.25);
                });
        // One bound value fills both ?1 places, so the relation's key equals its title's key,
        // 10000 to 10999.
        Carrega("INSERT INTO VORNA_FIN__RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (?1, ?1, 8001, 7001)",
                kTitulos, [](sqlite3_stmt* st, int r) { sqlite3_bind_int(st, 1, 10000 + r); });
        Carrega("INSERT INTO VORNA__CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, ?1)", kTitulos,
                [](sqlite3_stmt* st, int r) { sqlite3_bind_int(st, 1, 10000 + r); });
        // This is the base's Abre, not the form's: "Data_Base" has to exist before the form opens
        // a query.
        Abre();
        form = std::make_unique<TFormBench>();
        form->Abre();
        // Taken after the opening, so it holds whatever text the form ran with. The query is then
        // closed, leaving the timed loop to open it afresh.
        sql = form->Q_Impressao_Boleto_Laser->SQL.Text();
        form->Q_Impressao_Boleto_Laser->Close();
    }
};

Dados& Shared() {
    static Dados d;
    return d;
}

void ThroughTQuery(benchmark::State& state) {
    Dados& d = Shared();
    for (auto _ : state) {
        d.form->Abre();
        vorna::TQuery& q = *d.form->Q_Impressao_Boleto_Laser;
        size_t cells = 0;
        auto& f = q.Fields();
        const int n = q.FieldCount();
        for (; !q.Eof(); q.Next())
            for (int c = 0; c < n; ++c) cells += f[c]->Data().IsNull() ? 0 : 1;
        q.Close();
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

void BareSqlite(benchmark::State& state) {
    Dados& d = Shared();
    auto* h = static_cast<sqlite3*>(d.conn->NativeHandle());
    // Rewriting happens once, outside the timed loop, so its cost is not part of the floor.
    const vorna::sqlite::Rewritten r = vorna::sqlite::Rewrite(d.sql, d.conn->Routines());
    for (auto _ : state) {
        sqlite3_stmt* st;
        sqlite3_prepare_v2(h, r.sql.c_str(), -1, &st, nullptr);
        // SQLite numbers parameters from 1, hence p + 1. Any name other than OPCAO_VALOR receives
        // the date, so a new parameter of another kind in the query needs its own branch here.
        for (size_t p = 0; p < r.params.size(); ++p) {
            if (r.params[p] == "OPCAO_VALOR") sqlite3_bind_int(st, static_cast<int>(p + 1), 0);
            else sqlite3_bind_double(st, static_cast<int>(p + 1), vorna::EncodeDate(2025, 3, 10));
        }
        size_t cells = 0;
        std::string keep;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < n; ++c) {
                const int type = sqlite3_column_type(st, c);
                // Text is copied out so that the floor also pays for handing a string to the
                // caller; keep reuses its buffer from cell to cell.
                if (type == SQLITE_TEXT)
                    keep.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
                cells += type == SQLITE_NULL ? 0 : 1;
            }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

// With no fixed iteration count the reported names carry no suffix, which is why the goal in main
// uses the bare names.
BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(ThroughTQuery)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    // A round with 12 ms against 8 ms has a ratio of 1.5 and meets the bound of 2.0; of the
    // default six rounds, five have to meet it.
    return vorna::bench::RodaComMetas(argc, argv, {Meta::Razao("Boleto query, TQuery / bare SQLite", "ThroughTQuery", "BareSqlite", 2.0)});
}
