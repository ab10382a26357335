// The receivable title list's search in grid mode over 20,000 titles, reading the 50 rows the grid
// shows, against the same search over 50 titles: grid mode should make the list's opening
// independent of how many titles the database holds (the ratio's target is at most 2x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "bench_sqlite.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/ui/cxGrid.h"

namespace {

constexpr int kLinhasVisiveis = 50;

struct Titulos : vorna::bench::BancoBench {
    explicit Titulos(int quantidade) {
        using namespace vorna;
        conn = OpenHostDatabase(":memory:").connection;
        conn->SetUserName("BENCH", 1);
        for (const char* sql : {
                 "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (7, 'EMPRESA DEMO LTDA')",
                 "insert into vorna.usuario_empresa values ('BENCH', 7)",
                 "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber) values (1, 'BENCH', 1)",
                 "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')",
                 "insert into vorna_ger.empenho (codigo_empenho, descricao) values (1, 'RECEITAS')",
                 "insert into vorna_fin.cliente (codigo_cliente, razao_social) values (1, 'CLIENTE UM')",
             })
            conn->Execute(sql);
        Carrega("INSERT INTO VORNA_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO, "
                "CODIGO_INDICE) VALUES (?1, ?2, 7, 7, 1, 1, 1, ?3, ?4, 1)",
                quantidade, [](sqlite3_stmt* st, int r) {
                    sqlite3_bind_int(st, 1, r + 1);
                    sqlite3_bind_text(st, 2, ("T" + std::to_string(r + 1)).c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(st, 3, 100 + r * 0.5);
                    sqlite3_bind_double(st, 4, EncodeDate(2025, 4, 3) + r % 90);
                });
    }
};

// The one database object the library's queries name, pointed at the data set being measured.
vorna::TDatabase& Banco() {
    static vorna::TDatabase* db = [] {
        auto* d = new vorna::TDatabase;   // kept until the program ends
        d->SetDatabaseName("Data_Base");
        return d;
    }();
    return *db;
}

// The list, created once per data set.
struct Lista {
    Titulos dados;
    std::unique_ptr<vorna::TF_Titulo_Receber_Novo> form;
    explicit Lista(int quantidade) : dados(quantidade) {
        Usa();
        form = std::make_unique<vorna::TF_Titulo_Receber_Novo>(nullptr);
    }
    void Usa() { Banco().SetHandle(dados.conn.get()); }
};

void Busca(benchmark::State& state, Lista& l) {
    l.Usa();
    vorna::SetServerClock(vorna::EncodeDateTime(2025, 4, 2, 9, 0, 0));
    vorna::TcxGridDBTableView& v = *l.form->view_TituloReceber;
    for (auto _ : state) {
        l.form->B_PesquisaClick(nullptr);
        size_t chars = 0;
        const auto colunas = v.VisibleColumns();
        for (int r = 0; r < v.RowCount() && r < kLinhasVisiveis; ++r)
            for (vorna::TcxGridColumn* c : colunas) chars += v.DisplayText(r, *c).size();
        benchmark::DoNotOptimize(chars);
    }
    vorna::ResetServerClock();
}

void Titulos50(benchmark::State& state) {
    static Lista l(50);
    Busca(state, l);
}

void Titulos20000(benchmark::State& state) {
    static Lista l(20000);
    Busca(state, l);
}

BENCHMARK(Titulos50)->Unit(benchmark::kMillisecond);
BENCHMARK(Titulos20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vorna::bench::RodaComRazao(argc, argv,
                                      {"Titulos50", "Titulos20000", "Grid-mode search, 20,000 titles / 50 titles", 2.0});
}
