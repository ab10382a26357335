// The receivable title list at 1,000, 10,000 and 100,000 titles (every title listed: open, overdue,
// partly paid and settled, with and without fine, interest and discount), against two floors made
// of the list's own statement as its search leaves it, stepped bare through the driver in the same
// run:
// - the statement itself, which calls the host's value routines for each row;
// - the joined floor: the same statement with each of those routine calls written as SQL over the
//   title's own columns, its receipts and the index rates, so that it reads the same columns with
//   joins and no routine at all.
// Goals, as ratios of CPU time:
// - a search in grid mode showing one screen of 50 rows (every visible cell's text) within 10
//   times the statement stepped for 50 rows;
// - with the filter switch on (every row loaded), the search and the first row's cells within 2
//   times the joined floor stepped to its end (and, as before, within 2 times the statement);
// - "Selecionar Todos" of 100,000 titles in grid mode (every row of the view marked) within 2 times
//   the joined floor, and the process's peak memory while it marks at most 300 MB.
// One size's list lives at a time, so the peak is that of a clerk's list of that size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_memoria.h"
#include "bench_metas.h"
#include "bench_sqlite.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"

namespace {

using namespace vorna;

constexpr int kLinhasVisiveis = 50;

// The server's day of every search.
double Hoje() { return EncodeDate(2025, 4, 2); }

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
        // Due from a month before the search's day to two months after it; one in three with a
        // discount up to five days before its due date; one in four partly paid by a receipt; one
        // in ten settled.
        Carrega("INSERT INTO VORNA_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO, "
                "CODIGO_INDICE, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, VALOR_RECEBIDO, DATA_BAIXA) "
                "VALUES (?1, ?2, 7, 7, 1, 1, 1, ?3, ?4, 1, 2.5, 0.07, ?5, ?6, ?7, ?8)",
                quantidade, [](sqlite3_stmt* st, int r) {
                    const double valor = 100 + r * 0.5, vencimento = EncodeDate(2025, 3, 3) + r % 90;
                    sqlite3_bind_int(st, 1, r + 1);
                    sqlite3_bind_text(st, 2, ("T" + std::to_string(r + 1)).c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(st, 3, valor);
                    sqlite3_bind_double(st, 4, vencimento);
                    if (r % 3 == 0) {
                        sqlite3_bind_double(st, 5, 5);
                        sqlite3_bind_double(st, 6, vencimento - 5);
                    } else {
                        sqlite3_bind_null(st, 5);
                        sqlite3_bind_null(st, 6);
                    }
                    if (r % 10 == 0) {
                        sqlite3_bind_double(st, 7, valor);
                        sqlite3_bind_double(st, 8, vencimento - 1);
                    } else {
                        if (r % 4 == 0) sqlite3_bind_double(st, 7, 30);
                        else sqlite3_bind_null(st, 7);
                        sqlite3_bind_null(st, 8);
                    }
                });
        Carrega("INSERT INTO VORNA_FIN__RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, DATA, "
                "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (?1, ?1, ?2, 30, 30)",
                quantidade / 4, [](sqlite3_stmt* st, int r) {
                    sqlite3_bind_int(st, 1, r * 4 + 1);
                    sqlite3_bind_double(st, 2, EncodeDate(2025, 3, 1));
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
        // Every title, whatever its situation.
        form->CheckBox1->SetChecked(true);
        form->CheckBox2->SetChecked(true);
        form->CheckBox3->SetChecked(true);
    }
    void Usa() { bench::BancoDaBiblioteca().SetHandle(dados.conn.get()); }
    TcxGridDBTableView& Vista() { return *form->view_TituloReceber; }
    // A search with the filter switch as given.
    void Busca(bool filtros) {
        form->ToggleSwitchFiltros->SetChecked(filtros);
        form->B_PesquisaClick(nullptr);
    }
};

// The list of one size; the list of another size is let go first.
Lista& Dados(int quantidade) {
    static std::unique_ptr<Lista> lista;
    static int tamanho = 0;
    if (!lista || tamanho != quantidade) {
        lista.reset();
        lista = std::make_unique<Lista>(quantidade);
        tamanho = quantidade;
    }
    lista->Usa();
    return *lista;
}

struct Relogio {
    Relogio() { SetServerClock(Hoje() + 9.0 / 24); }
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

// --- the joined floor ---

// The text of a call's argument list from the "(" at `abre`: the arguments split at their
// top-level commas, and the position past the closing ")".
std::vector<std::string> Argumentos(const std::string& sql, size_t abre, size_t& fim) {
    std::vector<std::string> args(1);
    int nivel = 0;
    char aspas = 0;
    for (size_t i = abre + 1; i < sql.size(); ++i) {
        const char c = sql[i];
        if (aspas) {
            if (c == aspas) aspas = 0;
        } else if (c == '\'' || c == '"') {
            aspas = c;
        } else if (c == '(') {
            ++nivel;
        } else if (c == ')') {
            if (nivel-- == 0) {
                fim = i + 1;
                return args;
            }
        } else if (c == ',' && nivel == 0) {
            args.emplace_back();
            continue;
        }
        args.back() += c;
    }
    std::fprintf(stderr, "unbalanced call in the list's statement\n");
    std::abort();
}

// `modelo` with $1, $2 ... replaced by the arguments, each in parentheses.
std::string Aplica(std::string modelo, const std::vector<std::string>& args) {
    for (size_t i = args.size(); i-- > 0;) {
        const std::string marca = "$" + std::to_string(i + 1), valor = "(" + args[i] + ")";
        for (size_t at; (at = modelo.find(marca)) != std::string::npos;) modelo.replace(at, marca.size(), valor);
    }
    return modelo;
}

// Every call of `rotina` in `sql` replaced by `modelo` over its arguments.
std::string Substitui(std::string sql, const std::string& rotina, const std::string& modelo) {
    const std::string chamada = rotina + "(";
    for (size_t at; (at = sql.find(chamada)) != std::string::npos;) {
        size_t fim = 0;
        const std::vector<std::string> args = Argumentos(sql, at + rotina.size(), fim);
        sql.replace(at, fim - at, "(" + Aplica(modelo, args) + ")");
    }
    return sql;
}

// The open value of title T: what is left of its value, in cents, never below zero.
const std::string kAberto = "GREATEST(0, ROUND(NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0), 2))";
const std::string kEmAtraso = "(T.DATA_VENCIMENTO IS NOT NULL AND :HOJE > TRUNC(T.DATA_VENCIMENTO) AND " + kAberto + " > 0)";

// The list's statement with the host's value routines written as SQL over what it joins.
std::string PisoJuntado(const std::string& lista) {
    std::string sql = lista;
    sql = Substitui(sql, "VORNA_FIN.VALOR_INDICE",
                    "CASE WHEN $1 = CFG.MOEDA_NACIONAL THEN 1 ELSE"
                    " (SELECT CI.VALOR FROM VORNA_FIN.COTACAO_INDICE CI WHERE CI.CODIGO_INDICE = $1"
                    "   AND CI.DATA = (SELECT MAX(C2.DATA) FROM VORNA_FIN.COTACAO_INDICE C2"
                    "                   WHERE C2.CODIGO_INDICE = $1 AND TRUNC(C2.DATA) <= TRUNC(NVL($2, SYSDATE)))) END");
    sql = Substitui(sql, "VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", kAberto);
    sql = Substitui(sql, "VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO",
                    "ROUND(" + kAberto + " + CASE WHEN " + kEmAtraso +
                        " THEN ROUND(NVL(T.MULTA, 0), 2) + ROUND(NVL(T.MORA_DIARIA, 0) * (:HOJE - TRUNC(T.DATA_VENCIMENTO)), 2)"
                        " ELSE 0 END - CASE WHEN T.DATA_DESCONTO IS NOT NULL AND :HOJE <= TRUNC(T.DATA_DESCONTO)"
                        " THEN ROUND(" + kAberto + " * NVL(T.DESCONTO, 0) / 100, 2) ELSE 0 END, 2)");
    sql = Substitui(sql, "VORNA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO",
                    "NVL((SELECT SUM(R.VALOR_LIQUIDO) FROM VORNA_FIN.RECEBIMENTO_TITULO R"
                    "      WHERE R.SEQUENCIAL_TITULO_RECEBER = $1 AND TRUNC(R.DATA) <= TRUNC($2)), 0)"
                    " + NVL((SELECT SUM(R.VALOR_LIQUIDO) FROM VORNA_FIN.RECEBIMENTO_FATURA R"
                    "      WHERE R.SEQUENCIAL_TITULO_RECEBER = $1 AND TRUNC(R.DATA) <= TRUNC($2)), 0)"
                    " + NVL((SELECT SUM(R.VALOR_LIQUIDO) FROM VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE R"
                    "      WHERE R.SEQUENCIAL_TITULO_RECEBER = $1 AND TRUNC(R.DATA) <= TRUNC($2)), 0)");
    sql = Substitui(sql, "VORNA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", "0");
    sql = Substitui(sql, "VORNA_FIN.VALOR_TITULO_LUCRO_PERDA", "NVL(T.VALOR, 0) + NVL(T.VALOR_LUCRO_PERDA, 0)");
    if (sql.find("PKG_TITULO_RECEBER.") != std::string::npos || sql.find("VORNA_FIN.VALOR_") != std::string::npos) {
        std::fprintf(stderr, "the list's statement calls a routine the joined floor does not write\n");
        std::abort();
    }
    return sql;
}

// `sql` prepared on the list's connection with the list's parameters as its last search left them.
std::unique_ptr<TDbStatement> Prepara(Lista& l, const std::string& sql) {
    TQuery& q = *l.form->Q_Titulo_Receber;
    std::unique_ptr<TDbStatement> st = l.dados.conn->Prepare(sql);
    for (int i = 0; i < st->ParamCount(); ++i)
        if (TParam* p = q.Params().FindParam(st->ParamNames()[i])) st->Bind(i + 1, p->Data());
    return st;
}

// A statement stepped bare through the driver for at most `linhas` rows, every row's cells read as
// the data set reads them.
size_t Passa(Lista& l, const std::string& sql, int linhas) {
    std::unique_ptr<TDbStatement> st = Prepara(l, sql);
    std::vector<DbCell> celulas(static_cast<size_t>(st->ColumnCount()));
    std::vector<DbValue> espaco;
    size_t bytes = 0;
    for (int n = 0; (linhas < 0 || n < linhas) && st->Step(); ++n) bytes += st->ReadCells(celulas.data(), espaco);
    return bytes;
}

// The joined floor gives what the routines give, for every row and column, before it is measured.
bool MesmosValores(Lista& l, const std::string& lista, const std::string& piso, std::string& erro) {
    std::unique_ptr<TDbStatement> a = Prepara(l, lista), b = Prepara(l, piso);
    DbValue va, vb;
    for (int linha = 1;; ++linha) {
        const bool ha = a->Step(), hb = b->Step();
        if (ha != hb) {
            erro = "the joined floor has another number of rows";
            return false;
        }
        if (!ha) return true;
        for (int c = 0; c < a->ColumnCount(); ++c) {
            a->ReadColumn(c, va);
            b->ReadColumn(c, vb);
            const bool iguais = va.IsNumber() && vb.IsNumber() ? std::fabs(va.AsDouble() - vb.AsDouble()) < 1e-9
                                                               : va.IsNull() == vb.IsNull() && va.AsText() == vb.AsText();
            if (!iguais) {
                erro = "row " + std::to_string(linha) + ", " + a->Column(c).name + ": " + va.AsText() + " from the routines, " +
                       vb.AsText() + " joined";
                return false;
            }
        }
    }
}

// --- the benchmarks ---

void TelaDe50(benchmark::State& state, int quantidade) {
    Relogio relogio;
    Lista& l = Dados(quantidade);
    for (auto _ : state) {
        l.Busca(false);
        benchmark::DoNotOptimize(LeLinhas(l.Vista(), kLinhasVisiveis));
    }
}

void PrimeiraLinhaComFiltros(benchmark::State& state, int quantidade) {
    Relogio relogio;
    Lista& l = Dados(quantidade);
    for (auto _ : state) {
        l.Busca(true);
        benchmark::DoNotOptimize(LeLinhas(l.Vista(), 1));
    }
    state.counters["linhas"] = l.form->Q_Titulo_Receber->RecordCount();
    state.counters["colunas"] = l.form->Q_Titulo_Receber->FieldCount();
}

void SelecionarTodos(benchmark::State& state, int quantidade) {
    Relogio relogio;
    Lista& l = Dados(quantidade);
    double pico = 0;
    for (auto _ : state) {
        state.PauseTiming();
        l.Busca(false);
        bench::PicoDeMemoria::Zera();
        state.ResumeTiming();
        l.form->b_SelecionarTodosClick(nullptr);
        state.PauseTiming();
        pico = std::max(pico, bench::PicoDeMemoria::Mb());
        state.ResumeTiming();
    }
    state.counters["pico_mb"] = pico;
    state.counters["linhas"] = l.form->Q_Titulo_Receber->RecordCount();
}

void InstrucaoDe50(benchmark::State& state, int quantidade) {
    Relogio relogio;
    Lista& l = Dados(quantidade);
    l.Busca(false);
    const std::string sql = l.form->Q_Titulo_Receber->SQL.Text();
    for (auto _ : state) benchmark::DoNotOptimize(Passa(l, sql, kLinhasVisiveis));
}

void InstrucaoInteira(benchmark::State& state, int quantidade) {
    Relogio relogio;
    Lista& l = Dados(quantidade);
    l.Busca(false);
    const std::string sql = l.form->Q_Titulo_Receber->SQL.Text();
    for (auto _ : state) benchmark::DoNotOptimize(Passa(l, sql, -1));
}

void PisoJuntadoInteiro(benchmark::State& state, int quantidade) {
    Relogio relogio;
    Lista& l = Dados(quantidade);
    l.Busca(false);
    const std::string lista = l.form->Q_Titulo_Receber->SQL.Text(), piso = PisoJuntado(lista);
    static int conferido = 0;
    if (conferido != quantidade) {
        std::string erro;
        if (!MesmosValores(l, lista, piso, erro)) {
            state.SkipWithError(erro.c_str());
            return;
        }
        conferido = quantidade;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Passa(l, piso, -1));
}

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    std::vector<Meta> metas;
    // Each size's benchmarks one after the other, the floors first.
    for (int n : {1000, 10000, 100000}) {
        const std::string s = std::to_string(n);
        using Funcao = void (*)(benchmark::State&, int);
        const std::pair<const char*, Funcao> funcoes[] = {{"PisoJuntadoInteiro/", PisoJuntadoInteiro},
                                                          {"InstrucaoInteira/", InstrucaoInteira},
                                                          {"PrimeiraLinhaComFiltros/", PrimeiraLinhaComFiltros},
                                                          {"InstrucaoDe50/", InstrucaoDe50},
                                                          {"TelaDe50/", TelaDe50}};
        for (const auto& [nome, f] : funcoes) benchmark::RegisterBenchmark((nome + s).c_str(), f, n)->Unit(benchmark::kMillisecond);
        metas.push_back(Meta::RazaoCpu("Grid mode, 50 rows shown, " + s + " titles / the statement for 50 rows",
                                       "TelaDe50/" + s, "InstrucaoDe50/" + s, 10.0));
        metas.push_back(Meta::RazaoCpu("Filter switch on, first row, " + s + " titles / the joined floor",
                                       "PrimeiraLinhaComFiltros/" + s, "PisoJuntadoInteiro/" + s, 2.0));
        metas.push_back(Meta::RazaoCpu("Filter switch on, first row, " + s + " titles / the statement",
                                       "PrimeiraLinhaComFiltros/" + s, "InstrucaoInteira/" + s, 2.0));
    }
    benchmark::RegisterBenchmark("SelecionarTodos/100000", SelecionarTodos, 100000)->Unit(benchmark::kMillisecond)->Iterations(1);
    metas.push_back(Meta::RazaoCpu("Selecionar Todos, 100000 titles / the joined floor", "SelecionarTodos/100000/iterations:1",
                                   "PisoJuntadoInteiro/100000", 2.0));
    metas.push_back(Meta::ContadorAteh("Selecionar Todos, 100000 titles, peak memory in MB",
                                       "SelecionarTodos/100000/iterations:1", "pico_mb", 300));
    return vorna::bench::RodaComMetas(argc, argv, std::move(metas));
}
