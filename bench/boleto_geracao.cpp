// Boleto generation of 200 titles (billing run: stored, no merged print; no e-mail) against the
// engine's GerarPDF of the same 200 titles, filled once beforehand: the ratio is what the
// generation adds to rendering the PDFs (nosso número, filling, checks, storing).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_metas.h"
#include "bench_sqlite.h"
#include "boleto/engine/kvCobranca.h"
#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/base/StringList.h"
#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"

namespace {

// Sets both the rows Dados loads and the items reported per iteration, so the two stay in step.
constexpr int kTitulos = 200;

// The service form with its filling open to the benchmark.
struct TFormBench : vorna::TF_eDocImpressaoBoleto {
    // The titles of key list 10 filled as the generation fills them, each kept as its own copy.
    std::vector<std::unique_ptr<vorna::TkvTitulo>> Preenchidos() {
        std::vector<std::unique_ptr<vorna::TkvTitulo>> out;
        // Takes the same "M", 0 and date that GerarBoleto is called with below, so both benchmarks
        // work on the same selection of titles.
        AbreConsultaBoleto("M", 0, vorna::EncodeDate(2025, 4, 2));
        AbreParametrosEmpresa();
        for (; !Q_Impressao_Boleto_Laser->Eof(); Q_Impressao_Boleto_Laser->Next()) {
            AbreAgenciaBoleto();
            // Set for the current row before PreencheTituloBoleto, which gets no title number as
            // an argument.
            NumeroBoletoTitulo = Q_Impressao_Boleto_Laser->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString();
            PreencheTituloBoleto(0);
            // kvBoleto is refilled on each pass; without a copy per row the vector could not keep
            // 200 different titles.
            auto t = std::make_unique<vorna::TkvTitulo>();
            t->Assign(*kvBoleto);
            out.push_back(std::move(t));
        }
        return out;
    }
};

struct Dados : vorna::bench::BancoBench {
    std::unique_ptr<TFormBench> form;
    std::vector<std::unique_ptr<vorna::TkvTitulo>> titulos;

    Dados() {
        using namespace vorna;
        // Replaces the connection that came with the base struct. It has to come first, since the
        // scripts and the inserts work on conn.
        conn = OpenHostDatabase(":memory:").connection;
        TDbConnection& c = *conn;
        RunSqlFile(c, HostDemoFolder() + "/01_empresa.sql");
        RunSqlFile(c, HostDemoFolder() + "/60_boleto.sql");
        auto* h = static_cast<sqlite3*>(c.NativeHandle());
        // One transaction around the 600 inserts saves a commit per statement. BEGIN and COMMIT go
        // to the native handle of the same connection that c.Execute uses.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (int r = 0; r < kTitulos; ++r) {
            // n runs from 10000 to 10199 and serves as title key, relation key and part of the
            // title number. The value follows r, from 100.25 for the first title to 299.25 for the
            // last; the due date is 31 days after the issue date.
            const std::string n = std::to_string(10000 + r);
            c.Execute("INSERT INTO VORNA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                      "CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, CODIGO_BANCO, NUMERO_TITULO, DATA_EMISSAO, "
                      "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, DESCONTO) VALUES (" +
                      n + ", 1, 1, 1001, 1, 341, 'NF" + n + "/1', 45726, 45757, 45757, " + std::to_string(100 + r) +
                      ".25, 2, 0.5, 3)");
            c.Execute("INSERT INTO VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                      "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (" + n + ", " + n +
                      ", 8001, 7001)");
            c.Execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, " + n + ")");
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        Abre();
        form = std::make_unique<TFormBench>();
        form->Faturamento = 1;
        titulos = form->Preenchidos();
    }
};

Dados& Shared() {
    // Built on the first call, which each benchmark makes before its timing loop, so loading and
    // filling are not timed.
    static Dados d;
    return d;
}

void SomenteGerarPDF(benchmark::State& state) {
    Dados& d = Shared();
    vorna::TStringList mensagem;
    for (auto _ : state)
        for (const auto& t : d.titulos) benchmark::DoNotOptimize(t->GerarPDF("X", "M", mensagem));
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

void GerarBoleto(benchmark::State& state) {
    Dados& d = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(d.form->GerarBoleto("M", "V", 0, vorna::EncodeDate(2025, 4, 2), "", true, false, false));
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

BENCHMARK(SomenteGerarPDF)->Unit(benchmark::kMillisecond);
BENCHMARK(GerarBoleto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    // The names must equal the functions registered above. If the PDFs alone take 100 ms, the
    // generation may take up to 150 ms.
    return vorna::bench::RodaComMetas(
        argc, argv, {Meta::Razao("Boleto generation / GerarPDF alone", "GerarBoleto", "SomenteGerarPDF", 1.5)});
}
