// The payables browser's list opened with every status box ticked over 20,000 titles (every
// computed column, the value functions of each title, the summaries and the sales-order lists),
// against a plain SELECT of the titles' 94 stored columns through the same query object in the
// same run (the ratio's target is at most 3x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "bench_metas.h"
#include "bench_sqlite.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"

namespace {

// Builds one in-memory database and one form on first use, then times two ways of reading its
// titles through TQuery. Titulos loads the tables, Lista points the library's database at them
// before creating the form, and Dados gives both benchmarks that single instance. Both call Dados
// before their timed loop, so loading stays out of the figures. A pass opens its result and walks
// it to the end with LeTudo, and main has the ratio of the two benchmarks held to 3.0.
constexpr int kTitulos = 20000;

struct Titulos : vorna::bench::BancoBench {
    Titulos() {
        using namespace vorna;
        conn = OpenHostDatabase(":memory:").connection;
        conn->SetUserName("BENCH", 1);
        for (const char* sql : {
                 "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (1, 'EMPRESA UM LTDA')",
                 "insert into vorna.usuario_empresa values ('BENCH', 1)",
                 "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_pagar) values (1, 'BENCH', 1)",
                 "insert into vorna_fin.indice (codigo_indice, descricao, cifra) values (1, 'Real', 'R$')",
                 "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DUP', 'D')",
                 "insert into vorna_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (1, 'BENCH')",
                 "insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social) values (10, 'FORNECEDOR ALFA LTDA')",
             })
            conn->Execute(sql);
        // One title in four settled by a payment, one in ten with a modality row.
        Carrega("INSERT INTO VORNA_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, VALOR, DATA_EMISSAO, "
                "DATA_VENCIMENTO, DATA_BAIXA, USUARIO_CRIACAO, MULTA, MORA_DIARIA) "
                "VALUES (?1, ?2, 1, 1, 10, 1, 1, ?3, ?4, ?5, ?6, 'BENCH', 5, 0.5)",
                kTitulos, [](sqlite3_stmt* st, int r) {
                    sqlite3_bind_int(st, 1, r + 1);
                    // The string is a temporary that dies with this statement, so SQLITE_TRANSIENT
                    // makes SQLite take its own copy.
                    sqlite3_bind_text(st, 2, ("NF-" + std::to_string(r + 1)).c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(st, 3, 100 + r * 0.5);
                    sqlite3_bind_double(st, 4, EncodeDate(2025, 1, 2) + r % 60);
                    // Due dates run from 1 February (r % 90 = 0) to 1 May 2025 (r % 90 = 89), so
                    // the search's day of 10 March, offset 37, has titles due on both sides of it.
                    sqlite3_bind_double(st, 5, EncodeDate(2025, 2, 1) + r % 90);
                    // SQLite keeps a binding across a reset, hence the explicit null in the other
                    // branch: an open title must not inherit the settlement date of the row
                    // before.
                    if (r % 4 == 0) sqlite3_bind_double(st, 6, EncodeDate(2025, 3, 1));
                    else sqlite3_bind_null(st, 6);
                });
        Carrega("INSERT INTO VORNA_FIN__PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (?1, ?1, 100, 100, ?2)",
                kTitulos / 4, [](sqlite3_stmt* st, int r) {
                    // Matches the titles settled above: those have r % 4 == 0 and key r + 1, which
                    // gives 1, 5, 9 and so on up to 4999 * 4 + 1 = 19997.
                    sqlite3_bind_int(st, 1, r * 4 + 1);
                    sqlite3_bind_double(st, 2, EncodeDate(2025, 3, 1));
                });
        Carrega("INSERT INTO VORNA_FIN__TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
                "DESCRICAO_MODALIDADE) VALUES (?1, ?1, 'PIX')",
                kTitulos / 10, [](sqlite3_stmt* st, int r) { sqlite3_bind_int(st, 1, r * 10 + 1); });
    }
};

struct Lista {
    // Declared before the form, so the connection is made first and outlives it on destruction.
    Titulos dados;
    std::unique_ptr<vorna::TF_Titulo_Pagar> form;
    Lista() {
        // Lends the raw pointer only; dados still owns the connection.
        vorna::bench::BancoDaBiblioteca().SetHandle(dados.conn.get());
        form = std::make_unique<vorna::TF_Titulo_Pagar>(nullptr);
        for (vorna::TCheckBox* c : {form->CheckBox1, form->CheckBox2, form->CheckBox3}) c->SetChecked(true);
    }
};

Lista& Dados() {
    static Lista l;
    return l;
}

// Every row read, so that both sides fetch the whole result (the grid left out of the walk).
size_t LeTudo(vorna::TQuery& q) {
    size_t linhas = 0;
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) ++linhas;
    q.EnableControls();
    return linhas;
}

void ListaTitulosPagar(benchmark::State& state) {
    Lista& l = Dados();
    // A fixed server day keeps whatever depends on the date the same from run to run; the clock is
    // global, so it is reset after the loop.
    vorna::SetServerClock(vorna::EncodeDateTime(2025, 3, 10, 9, 0, 0));
    for (auto _ : state) {
        l.form->B_PesquisaClick(nullptr);
        benchmark::DoNotOptimize(LeTudo(*l.form->Q_TituloPagar));
    }
    vorna::ResetServerClock();
}

void SelectColunasArmazenadas(benchmark::State& state) {
    // Needed although the query never touches the form: this call loads the data and sets the
    // library's handle.
    Lista& l = Dados();
    std::string colunas;
    for (const vorna::titulo_pagar::TColuna& c : vorna::titulo_pagar::Colunas())
        colunas += std::string(colunas.empty() ? "" : ", ") + "T." + c.nome;
    vorna::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT " + colunas + " FROM VORNA_FIN.TITULO_PAGAR T");
    for (auto _ : state) {
        q.Close();
        q.Open();
        benchmark::DoNotOptimize(LeTudo(q));
    }
    (void)l;
}

// Neither registration fixes an iteration count, so the names carry no "/iterations:" suffix and
// main can look them up as written.
BENCHMARK(SelectColunasArmazenadas)->Unit(benchmark::kMillisecond);
BENCHMARK(ListaTitulosPagar)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    return vorna::bench::RodaComMetas(
        argc, argv,
        {Meta::Razao("Payables list, every box, 20,000 titles / plain SELECT of 94 columns", "ListaTitulosPagar",
                     "SelectColunasArmazenadas", 3.0)});
}
