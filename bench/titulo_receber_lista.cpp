// The receivable title list at 1,000, 10,000 and 100,000 titles, each against the list's own
// statement stepped bare through the driver in the same run:
// - a search in grid mode showing one screen of 50 rows (every visible cell's text) within 10
//   times the statement stepped for 50 rows;
// - with the filter switch on (every row loaded), the search and the first row's cells within 2
//   times the statement stepped to its end.
// Ratios are of CPU time, which a loaded machine stretches less than the wall clock.
// - "Selecionar Todos" of 100,000 titles in grid mode (every row of the view marked) within 3
//   times the statement stepped to its end.
// Ratios are of CPU time, which a loaded machine stretches less than the wall clock.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

#include "bench_metas.h"
#include "bench_sqlite.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"

namespace {

using namespace vorna;

constexpr int kLinhasVisiveis = 50;

struct Titulos : bench::BancoBench {
    explicit Titulos(int quantidade) {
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

// The list, created once per data set; the library's database points at the set being measured.
struct Lista {
    Titulos dados;
    std::unique_ptr<TF_Titulo_Receber_Novo> form;
    explicit Lista(int quantidade) : dados(quantidade) {
        Usa();
        form = std::make_unique<TF_Titulo_Receber_Novo>(nullptr);
    }
    void Usa() { bench::BancoDaBiblioteca().SetHandle(dados.conn.get()); }
    TcxGridDBTableView& Vista() { return *form->view_TituloReceber; }
    // A search with the filter switch as given.
    void Busca(bool filtros) {
        form->ToggleSwitchFiltros->SetChecked(filtros);
        form->B_PesquisaClick(nullptr);
    }
};

Lista& Dados(int quantidade) {
    static std::map<int, std::unique_ptr<Lista>> listas;
    auto& l = listas[quantidade];
    if (!l) l = std::make_unique<Lista>(quantidade);
    l->Usa();
    return *l;
}

struct Relogio {
    Relogio() { SetServerClock(EncodeDateTime(2025, 4, 2, 9, 0, 0)); }
    ~Relogio() { ResetServerClock(); }
};

// Every visible cell's text of the first `linhas` rows of the view.
size_t LeLinhas(TcxGridDBTableView& v, int linhas) {
    size_t chars = 0;
    const auto colunas = v.VisibleColumns();
    for (int r = 0; r < v.RowCount() && r < linhas; ++r)
        for (TcxGridColumn* c : colunas) chars += v.DisplayText(r, *c).size();
    return chars;
}

void TelaDe50(benchmark::State& state) {
    Relogio relogio;
    Lista& l = Dados(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        l.Busca(false);
        benchmark::DoNotOptimize(LeLinhas(l.Vista(), kLinhasVisiveis));
    }
}

void PrimeiraLinhaComFiltros(benchmark::State& state) {
    Relogio relogio;
    Lista& l = Dados(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        l.Busca(true);
        benchmark::DoNotOptimize(LeLinhas(l.Vista(), 1));
    }
}

void SelecionarTodos(benchmark::State& state) {
    Relogio relogio;
    Lista& l = Dados(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        l.Busca(false);
        state.ResumeTiming();
        l.form->b_SelecionarTodosClick(nullptr);
    }
}

// The list's statement as its last search left it, stepped bare through the driver for at most
// `linhas` rows (every column read).
size_t Instrucao(Lista& l, int linhas) {
    TQuery& q = *l.form->Q_Titulo_Receber;
    std::unique_ptr<TDbStatement> st = l.dados.conn->Prepare(q.SQL.Text());
    for (int i = 0; i < st->ParamCount(); ++i)
        if (TParam* p = q.Params().FindParam(st->ParamNames()[i])) st->Bind(i + 1, p->Data());
    size_t chars = 0;
    DbValue v;
    for (int n = 0; (linhas < 0 || n < linhas) && st->Step(); ++n)
        for (int c = 0; c < st->ColumnCount(); ++c) {
            st->ReadColumn(c, v);
            chars += v.kind == DbValue::Text ? v.s.size() : 1;
        }
    return chars;
}

void InstrucaoDe50(benchmark::State& state) {
    Relogio relogio;
    Lista& l = Dados(static_cast<int>(state.range(0)));
    l.Busca(false);
    for (auto _ : state) benchmark::DoNotOptimize(Instrucao(l, kLinhasVisiveis));
}

void InstrucaoInteira(benchmark::State& state) {
    Relogio relogio;
    Lista& l = Dados(static_cast<int>(state.range(0)));
    l.Busca(false);
    for (auto _ : state) benchmark::DoNotOptimize(Instrucao(l, -1));
}

BENCHMARK(InstrucaoDe50)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(TelaDe50)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(InstrucaoInteira)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PrimeiraLinhaComFiltros)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SelecionarTodos)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    std::vector<Meta> metas;
    for (const char* n : {"1000", "10000", "100000"}) {
        const std::string s(n);
        metas.push_back(Meta::RazaoCpu("Grid mode, 50 rows shown, " + s + " titles / the statement for 50 rows",
                                    "TelaDe50/" + s, "InstrucaoDe50/" + s, 10.0));
        metas.push_back(Meta::RazaoCpu("Filter switch on, first row, " + s + " titles / the whole statement",
                                    "PrimeiraLinhaComFiltros/" + s, "InstrucaoInteira/" + s, 2.0));
    }
    metas.push_back(Meta::RazaoCpu("Selecionar Todos, 100000 titles / the whole statement", "SelecionarTodos/100000/iterations:1",
                                "InstrucaoInteira/100000", 3.0));
    return vorna::bench::RodaComMetas(argc, argv, std::move(metas));
}
