// What the screens' view costs a person's screen: the receivable title list shown to a person
// (Qt's offscreen platform) over 50 and 20,000 titles, brought up to date as after every event
// the person makes. "Quiet" is an event that changed nothing on the form (the cost every click
// and key pays); "AfterSearch" is the list's search and the update that redraws its grid, next to
// "Search", the same search with no view attached (what the scripted user pays, as before the
// view existed). "QuietAllSelected" is the quiet event with the filter switch on (every title
// loaded) and every row of the grid selected, over 5,000, 20,000 and 100,000 titles (its cost
// follows the number of titles, not its square). The counter "rows" is the number of titles the
// search listed. Goals: a quiet event at 20,000 titles within 2 times one at 50; the search brought
// to the view within 1.5 times the search alone; the quiet event with every row selected at 100,000
// titles within 7.5 times the one at 20,000 (5 times the rows).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "bench_metas.h"
#include "bench_sqlite.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/db/Query.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"
#include "platform/ui/qt/QtView.h"
#include "platform/ui/qt/ViewAccess.h"

namespace {

using namespace vorna;

// The host schema with `quantidade` open titles of company 7 that the user BENCH may see.
struct Carteira : bench::BancoBench {
    explicit Carteira(int quantidade) {
        conn = OpenHostDatabase(":memory:").connection;
        conn->SetUserName("BENCH", 1);
        conn->Execute("insert into vorna_fis.empresa (codigo_empresa, razao_social) values (7, 'EMPRESA')");
        conn->Execute("insert into vorna.usuario_empresa values ('BENCH', 7)");
        conn->Execute("insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber) values (1, 'BENCH', 1)");
        conn->Execute("insert into vorna_fin.cliente (codigo_cliente, razao_social) values (1, 'CLIENTE')");
        // The list shows only titles of a species and a commitment it knows.
        conn->Execute("insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')");
        conn->Execute("insert into vorna_ger.empenho (codigo_empenho, descricao) values (1, 'RECEITAS')");
        Carrega("INSERT INTO VORNA_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO) "
                "VALUES (?1, ?2, 7, 7, 1, ?3, ?4, 1, 1)",
                quantidade, [](sqlite3_stmt* st, int r) {
                    sqlite3_bind_int(st, 1, r + 1);
                    sqlite3_bind_text(st, 2, ("R" + std::to_string(r + 1)).c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(st, 3, 50 + r);
                    sqlite3_bind_double(st, 4, EncodeDate(2025, 4, 3) + r % 60);
                });
    }
};

// The list over a portfolio, shown to a person once its first search has run.
struct Tela {
    Carteira dados;
    std::unique_ptr<QtPerson> pessoa;
    std::unique_ptr<TF_Titulo_Receber_Novo> lista;
    explicit Tela(int quantidade, bool vista) : dados(quantidade) {
        Usa();
        if (vista) pessoa = std::make_unique<QtPerson>();
        lista = std::make_unique<TF_Titulo_Receber_Novo>(nullptr);
        lista->Show();
    }
    void Usa() {
        bench::BancoDaBiblioteca().SetHandle(dados.conn.get());
        SetServerClock(EncodeDateTime(2025, 4, 2, 9, 0, 0));
    }
};

Tela& Vista(int quantidade) {
    static Tela cinquenta(50, true), vinteMil(20000, true);
    return quantidade == 50 ? cinquenta : vinteMil;
}

Tela& Sozinha(int quantidade) {
    static Tela cinquenta(50, false), vinteMil(20000, false);
    return quantidade == 50 ? cinquenta : vinteMil;
}

void Quiet(benchmark::State& state) {
    Tela& t = Vista(static_cast<int>(state.range(0)));
    t.Usa();
    for (auto _ : state) qtview::SyncWindows(*t.pessoa);
}

void Rows(benchmark::State& state, const Tela& t) { state.counters["rows"] = t.lista->Q_Titulo_Receber->RecordCount(); }

void AfterSearch(benchmark::State& state) {
    Tela& t = Vista(static_cast<int>(state.range(0)));
    t.Usa();
    for (auto _ : state) {
        t.lista->B_PesquisaClick(nullptr);
        qtview::SyncWindows(*t.pessoa);
    }
    Rows(state, t);
}

void Search(benchmark::State& state) {
    Tela& t = Sozinha(static_cast<int>(state.range(0)));
    t.Usa();
    for (auto _ : state) t.lista->B_PesquisaClick(nullptr);
    Rows(state, t);
}

void QuietAllSelected(benchmark::State& state) {
    static std::map<int, std::unique_ptr<Tela>> telas;
    std::unique_ptr<Tela>& tela = telas[static_cast<int>(state.range(0))];
    if (!tela) tela = std::make_unique<Tela>(static_cast<int>(state.range(0)), true);
    Tela& t = *tela;
    t.Usa();
    t.lista->ToggleSwitchFiltros->SetChecked(true);
    t.lista->B_PesquisaClick(nullptr);
    t.lista->grd_TituloReceber->FocusedView()->SelectAll();
    qtview::SyncWindows(*t.pessoa);
    for (auto _ : state) qtview::SyncWindows(*t.pessoa);
    Rows(state, t);
}

BENCHMARK(Quiet)->Arg(50)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AfterSearch)->Arg(50)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(Search)->Arg(50)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(QuietAllSelected)->Arg(5000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    using vorna::bench::Meta;
    return vorna::bench::RodaComMetas(
        argc, argv,
        {Meta::RazaoCpu("A quiet event, 20,000 titles / 50 titles", "Quiet/20000", "Quiet/50", 2.0),
         Meta::RazaoCpu("The search brought to the view, 20,000 titles / the search alone", "AfterSearch/20000", "Search/20000", 1.5),
         Meta::RazaoCpu("A quiet event with every row selected, 100,000 / 20,000 titles", "QuietAllSelected/100000",
                        "QuietAllSelected/20000", 7.5)});
}
