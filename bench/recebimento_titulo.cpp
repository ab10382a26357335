// A bank settlement of 100 and of 1,000 open titles of one client through the settlement screen
// (every listed title marked, "Baixar", the bank dialog's "OK": the work rows, the movement and a
// receipt per title), against its floor: the same statements prepared once, each title's work row
// and receipt written in one transaction. Each size should stay within 3 times its floor, and
// 1,000 titles within 12 times 100. Times are the thread's CPU time, which a loaded machine
// stretches less than the wall clock.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench_metas.h"
#include "bench_sqlite.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "frame/U_Library.h"
#include "host/FrameRoutines.h"
#include "host/HostDatabase.h"
#include "host/HostRoutines.h"
#include "host/api/HostConnection.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/UiDriver.h"

namespace {

using namespace vorna;

// Company 1, user BENCH, client 100, the settlement parameters (no accounts for additions or
// discounts), kind 2 "BANCO" on account 7 with its history 15 of species DEP.
constexpr const char* kCadastro[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social, codigo_historico_recebimento, codigo_indice)"
    " values (1, 'EMPRESA UM LTDA', 15, 1)",
    "insert into vorna_fin.indice (codigo_indice, descricao) values (1, 'REAL')",
    "insert into vorna.usuario_empresa values ('BENCH', 1)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber) values (1, 'BENCH', 1)",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social) values (100, 'CLIENTE CEM LTDA')",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao) values (1, 'RECEITAS')",
    "insert into vorna_fin.parametros (codigo_empresa) values (1)",
    "insert into vorna_fin.banco (codigo_banco, nome) values (341, 'BANCO ITAU')",
    "insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) values (1, 341, '0001', 'CENTRO')",
    "insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, nome,"
    " numero_conta, codigo_banco, ativa) values (7, 1, 1, 'CONTA MOVIMENTO', '12345', 341, 'S')",
    "insert into vorna_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) values ('DEP', 'DEPOSITO', 'C')",
    "insert into vorna_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento)"
    " values (15, 'DEPOSITO DE COBRANCA', 'DEP')",
    "insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, sequencial_conta_corrente,"
    " permite_alterar_conta, codigo_historico_bancario, permite_alterar_historico) values (2, 'BANCO', 'B', 1, 7, 1, 15, 0)",
};

// The settlement's database with `titulos` open titles of client 100, due 31/03/2025.
struct Liquidacao : bench::BancoBench {
    // DBSync is given this member's address, so the object must stay where it is for as long as
    // the library may use the connection.
    VornaHostConnection handle{};
    // The registers and titles are loaded first; then the connection gets its routines, company
    // and user, and only after that is the handle made and handed to the library.
    explicit Liquidacao(int titulos) {
        conn = OpenHostDatabase(":memory:").connection;
        for (const char* sql : kCadastro) conn->Execute(sql);
        // Row r becomes title 1001 + r, number 100000 + r, value 100 + r; with 100 titles the last
        // is key 1100 at 199. Piso counts on the same keys and values, so a change here must be
        // made there too.
        Carrega("INSERT INTO VORNA_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, CODIGO_CLIENTE, VALOR, DATA_EMISSAO, "
                "DATA_VENCIMENTO, CODIGO_INDICE) VALUES (?1, ?2, 1, 1, 1, 1, 100, ?3, ?4, ?5, 1)",
                titulos, [](sqlite3_stmt* st, int r) {
                    sqlite3_bind_int(st, 1, 1001 + r);
                    // The number is a temporary string, so SQLite has to take its own copy.
                    sqlite3_bind_text(st, 2, std::to_string(100000 + r).c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(st, 3, 100 + r);
                    sqlite3_bind_double(st, 4, EncodeDate(2025, 3, 1));
                    sqlite3_bind_double(st, 5, EncodeDate(2025, 3, 31));
                });
        host::RegisterHostRoutines(*conn);
        SetHostSessionCompany(*conn, 1);
        conn->SetUserName("BENCH", 1);
        handle = MakeHostConnection(*conn);
        WriteSessionRows(*conn, {});
        DBSync(&handle);
    }
    sqlite3* Nativo() { return static_cast<sqlite3*>(conn->NativeHandle()); }
    // The titles open again and no receipt, movement or work row left.
    void Reabre() {
        // Runs before each pass, outside the measured time. Without it a second pass would meet
        // the receipts and the movement of the first, and titles already marked as settled. The
        // single transaction saves a commit per statement.
        sqlite3_exec(Nativo(),
                     "BEGIN; DELETE FROM VORNA_FIN__RECEBIMENTO_TITULO; DELETE FROM VORNA_FIN__MOVIMENTO_BANCARIO;"
                     " UPDATE VORNA_FIN__TITULO_RECEBER SET DATA_BAIXA = NULL, USUARIO_BAIXA = NULL,"
                     " CODIGO_TIPO_BAIXA = NULL, VALOR_RECEBIDO = NULL; COMMIT",
                     nullptr, nullptr, nullptr);
    }
};

// The thread's CPU clock.
struct Relogio {
    using time_point = double;
    // Seconds as a fraction: 2 s and 500,000,000 ns give 2.5. The clock counts only the calling
    // thread, so two readings can be subtracted only when the same thread took both.
    static double now() {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
};

// One settlement of every listed title under the scripted user: the time from the marks to the
// bank dialog's OK, in seconds.
double BaixaTodos() {
    // Both are filled by steps of the script, which hold them by reference and run while the form
    // is shown.
    double inicio = 0, fim = 0;
    UiDriver usuario;
    // The steps are queued before the form exists and play once ShowModal runs. These first ones
    // list the titles of client 100.
    usuario.SelectItem("ComboBox1", "Cliente").SetText("Edit2", "100").Click("b_executa");
    // Kind 2 is the "BANCO" kind of kCadastro, which is why the bank dialog is expected further
    // on.
    usuario.SetText("Edit3", "2").Focus("DBGrid3");
    usuario.Do("every title marked", [&](TCustomForm& f) {
        auto& tela = dynamic_cast<TF_Recebimento_Titulo&>(f);
        // The clock starts here, so opening the screen and searching for the titles are left out
        // of the time.
        inicio = Relogio::now();
        TQuery& lista = *tela.Q_Titulo_Aberto;
        // Marking acts on the grid's current row, so the data set is walked from first to last and
        // each title becomes current before it is marked.
        for (lista.First(); !lista.Eof(); lista.Next()) tela.DBGrid3->SelectedRows().SetCurrentRowSelected(true);
    });
    usuario.Click("b_baixar").ExpectForm("F_Recebimento_Titulo_Banco").Click("B_OK");
    // Read after the dialog's OK has been handled and before the screen is closed, so closing it
    // isn't counted.
    usuario.Do("settled", [&](TCustomForm&) { fim = Relogio::now(); });
    usuario.Click("B_Sair");
    // The global variable points at the form while it runs, but the unique_ptr owns it. The global
    // is set to null after the form is destroyed, so it never keeps a dead address.
    F_Recebimento_Titulo = new TF_Recebimento_Titulo(nullptr);
    std::unique_ptr<TF_Recebimento_Titulo> form(F_Recebimento_Titulo);
    form->ShowModal();
    form.reset();
    F_Recebimento_Titulo = nullptr;
    // A script that failed or stopped early could leave either clock reading at 0 and yield a
    // meaningless time. The program prints the failure and the steps taken, then aborts without
    // reporting a figure.
    if (usuario.Failed() || usuario.StepsLeft() != 0) {
        std::fprintf(stderr, "settlement script: %s\n%s\n", usuario.Failure().c_str(), usuario.Trail().c_str());
        std::abort();
    }
    return fim - inicio;
}

// The floor: each title's work row and receipt through statements prepared once, and the one
// movement, in one transaction.
double Piso(Liquidacao& l, int titulos) {
    // The work runs in two loops over the titles: the first writes the work rows and adds up the
    // total, the second writes the receipts. The movement goes between them because it needs the
    // total.
    sqlite3* h = l.Nativo();
    // The screen makes its work table when it opens; the floor makes it when no screen did.
    sqlite3_exec(h,
                 "CREATE TABLE IF NOT EXISTS WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER,"
                 " SEQUENCIAL_CHEQUE_PRE NUMBER, SEQUENCIAL_TITULO_RECEBER NUMBER, CONTA_ACRESCIMO1 NUMBER,"
                 " CODIGO_TIPO_BAIXA NUMBER, VALOR_BRUTO NUMBER, VALOR_LIQUIDO NUMBER, ACRESCIMO1 NUMBER,"
                 " ACRESCIMO2 NUMBER, DESCONTO1 NUMBER, DESCONTO2 NUMBER, DATA DATE, CONTA_ACRESCIMO2 NUMBER,"
                 " CONTA_DESCONTO1 NUMBER, CONTA_DESCONTO2 NUMBER, OBSERVACAO VARCHAR2(512))",
                 nullptr, nullptr, nullptr);
    // Creating the table is left out of the time; preparing the statements and the final commit
    // are in it.
    const auto inicio = Relogio::now();
    // Rows of an earlier settlement have to go, because the later update of the work table has no
    // WHERE and would touch them too.
    sqlite3_exec(h, "BEGIN; DELETE FROM WORK_RECEBIMENTO", nullptr, nullptr, nullptr);
    sqlite3_stmt *trabalho, *titulo, *movimento, *recebimento, *marca;
    sqlite3_prepare_v2(h, "SELECT VALOR FROM VORNA_FIN__TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1", -1,
                       &titulo, nullptr);
    // The movement and cheque keys start as 1 and the movement's real key is put in later. Gross
    // and net share one parameter, as these titles have no additions or discounts.
    sqlite3_prepare_v2(h,
                       "INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE,"
                       " SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA, DATA)"
                       " VALUES (1, 1, ?1, ?2, ?2, 2, ?3)",
                       -1, &trabalho, nullptr);
    // The key 9001 is fixed, so Reabre must have removed the previous movement. Account 7, history
    // 15 and species DEP are the ones kCadastro creates.
    sqlite3_prepare_v2(h,
                       "INSERT INTO VORNA_FIN__MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA,"
                       " SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO,"
                       " ORIGEM, VALOR) VALUES (9001, 1, 7, ?1, 15, 'DEP', 'DIVERSOS', 'R', ?2)",
                       -1, &movimento, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO VORNA_FIN__RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                       " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA)"
                       " VALUES (9001, ?1, 2, ?2, ?2, ?3)",
                       -1, &recebimento, nullptr);
    // One statement gives all the work rows their movement key and date.
    sqlite3_prepare_v2(h, "UPDATE WORK_RECEBIMENTO SET SEQUENCIAL_MOVIMENTO_BANCARIO = 9001, DATA = ?1", -1, &marca,
                       nullptr);
    const double data = EncodeDate(2025, 3, 20);
    double total = 0;
    for (int r = 0; r < titulos; ++r) {
        sqlite3_bind_int(titulo, 1, 1001 + r);
        sqlite3_step(titulo);
        // The column must be read before the reset, which ends the row it belongs to.
        const double valor = sqlite3_column_double(titulo, 0);
        sqlite3_reset(titulo);
        // For 100 titles the values run from 100 to 199 and the total is 14,950; for 1,000 titles
        // it is 599,500.
        total += valor;
        sqlite3_bind_int(trabalho, 1, 1001 + r);
        sqlite3_bind_double(trabalho, 2, valor);
        sqlite3_bind_double(trabalho, 3, data);
        sqlite3_step(trabalho);
        sqlite3_reset(trabalho);
    }
    sqlite3_bind_double(movimento, 1, data);
    sqlite3_bind_double(movimento, 2, total);
    sqlite3_step(movimento);
    sqlite3_bind_double(marca, 1, data);
    sqlite3_step(marca);
    // The receipts take the value from the loading formula, 100 + r, and don't read the title
    // again.
    for (int r = 0; r < titulos; ++r) {
        sqlite3_bind_int(recebimento, 1, 1001 + r);
        sqlite3_bind_double(recebimento, 2, 100 + r);
        sqlite3_bind_double(recebimento, 3, data);
        sqlite3_step(recebimento);
        sqlite3_reset(recebimento);
    }
    // The statements belong to this pass alone; the next call prepares its own.
    for (sqlite3_stmt* st : {trabalho, titulo, movimento, recebimento, marca}) sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return Relogio::now() - inicio;
}

// Builds each portfolio on first use and gives the same one to both benchmarks. 100 has its own
// slot and any other size goes to the second, so a further size needs a slot of its own.
Liquidacao& Dados(int titulos) {
    static Liquidacao* cem = nullptr;
    static Liquidacao* mil = nullptr;
    // A reference to the static pointer, so the object assigned below is still there on the next
    // call.
    Liquidacao*& l = titulos == 100 ? cem : mil;
    if (!l) l = new Liquidacao(titulos);   // kept until the program ends: the library's database names it
    return *l;
}

// The library's database on the data set (DBSync attaches it to the host's connection).
void Prepara(Liquidacao& l) {
    // Repeated for each benchmark, since the library may still be attached to the portfolio of the
    // other size.
    DBSync(&l.handle);
    // Both clocks stand at 20/03/2025, eleven days before the titles fall due and the same day
    // Piso writes.
    SetServerClock(EncodeDateTime(2025, 3, 20, 9, 0, 0));
    SetWorkstationClock(EncodeDateTime(2025, 3, 20, 9, 0, 0));
}

// Reopening the titles is not counted: the iteration's time is just the seconds BaixaTodos
// returns.
void PelaTela(benchmark::State& state) {
    const int titulos = static_cast<int>(state.range(0));
    Liquidacao& l = Dados(titulos);
    Prepara(l);
    for (auto _ : state) {
        l.Reabre();
        state.SetIterationTime(BaixaTodos());
    }
    state.counters["titulos"] = titulos;
}

// Works on the same portfolio as PelaTela for the same size, with the same reopening before each
// pass, so the two times can be divided.
void PisoPreparado(benchmark::State& state) {
    const int titulos = static_cast<int>(state.range(0));
    Liquidacao& l = Dados(titulos);
    Prepara(l);
    for (auto _ : state) {
        l.Reabre();
        state.SetIterationTime(Piso(l, titulos));
    }
    state.counters["titulos"] = titulos;
}

// UseManualTime makes the library take the seconds given to SetIterationTime. It also adds
// "/manual_time" to the benchmark names, which the goals in main have to spell out. The floor is
// registered first, so it may run before a screen has made the work table.
BENCHMARK(PisoPreparado)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PelaTela)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    // Each name is function, size and time suffix, and must match the registration exactly. The
    // last goal allows 12 times the time for 10 times the titles, which leaves a fifth above
    // linear growth: 20 ms for 100 titles would allow 240 ms for 1,000.
    return vorna::bench::RodaComMetas(
        argc, argv,
        {Meta::Razao("Settlement, 100 titles / floor", "PelaTela/100/manual_time", "PisoPreparado/100/manual_time", 3.0),
         Meta::Razao("Settlement, 1,000 titles / floor", "PelaTela/1000/manual_time", "PisoPreparado/1000/manual_time", 3.0),
         Meta::Razao("Settlement, 1,000 titles / 100 titles", "PelaTela/1000/manual_time", "PelaTela/100/manual_time",
                     12.0)});
}
