// Confirming 2,000 pending collection instructions that change the titles' collection species
// (each row: its key from the sequence, the instruction insert, the species and title reads, the
// fine and interest update) through the instruction form, against the same inserts and updates
// with bare prepared statements in one transaction (the ratio's target is at most 2.5x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "bench_metas.h"
#include "bench_sqlite.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/base/Variant.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/ui/UiDriver.h"

namespace {

// Sets the titles loaded, the rows confirmed and the rows of the bare loop alike, so both sides do
// the same amount of work.
constexpr int kLinhas = 2000;

struct Titulos : vorna::bench::BancoBench {
    // The company, the user's access to it, the calculation settings and species 8 go in before
    // the titles. The species' 0.033 daily interest and fine of 2 are repeated as constants in
    // PreparadoPuro, so they must change together.
    Titulos() {
        using namespace vorna;
        conn = OpenHostDatabase(":memory:").connection;
        conn->SetUserName("BENCH", 1);
        for (const char* sql : {
                 "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (1, 'EMPRESA DEMO LTDA')",
                 "insert into vorna.usuario_empresa values ('BENCH', 1)",
                 "insert into vorna.config_vorna (calculo_mora, calculo_multa) values ('METODO_C', 'METODO_C')",
                 "insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco,"
                 " percentual_mora_diaria, multa) values (8, 'COBRANCA ITAU', 'CO', 341, 0.033, 2)",
             })
            conn->Execute(sql);
        // Row r becomes title r + 1 with value 100 + r * 0.5: the first is T1 at 100, the last
        // T2000 at 1099.50. Both benchmarks rebuild keys and values from this formula.
        Carrega("INSERT INTO VORNA_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, VALOR, ORIGEM, CODIGO_BANCO) VALUES (?1, ?2, 1, 1, ?3, 'D', 237)",
                kLinhas, [](sqlite3_stmt* st, int r) {
                    sqlite3_bind_int(st, 1, r + 1);
                    // SQLITE_TRANSIENT makes SQLite copy the text, since the temporary string is
                    // gone when the statement ends.
                    sqlite3_bind_text(st, 2, ("T" + std::to_string(r + 1)).c_str(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(st, 3, 100 + r * 0.5);
                });
        Abre();
    }
    sqlite3* Nativo() { return static_cast<sqlite3*>(conn->NativeHandle()); }
    // Only the instructions are deleted. Titles keep the fine and interest of the last pass, and
    // the bare loop simply writes the same values over them.
    void Limpa() { sqlite3_exec(Nativo(), "DELETE FROM VORNA_FIN__INSTRUCAO_TITULO", nullptr, nullptr, nullptr); }
};

// Built on the first call, before the timed loop, and shared by both benchmarks.
Titulos& Dados() {
    static Titulos t;
    return t;
}

void PeloFormulario(benchmark::State& state) {
    using namespace vorna;
    Titulos& t = Dados();
    // The fixed day is the one PreparadoPuro binds as the instruction date.
    SetServerClock(EncodeDateTime(2025, 3, 20, 9, 0, 0));
    UiDriver usuario;
    // There is no person at the screen, so questions the form asks are answered OK.
    usuario.AnswerRemaining(mbOK);
    TF_Instrucao_Titulo form(nullptr);
    const Variant nulo = Variant::Null();
    for (auto _ : state) {
        // Clearing the table and refilling the pending list stay out of the time; only the
        // confirmation is measured.
        state.PauseTiming();
        t.Limpa();
        TClientDataSet& p = *form.CDS_Pendente;
        p.EmptyDataSet();
        // The values go in by position, so they must follow the column order of CDS_Pendente.
        // Instruction 20, species 8, the "." note and account 7 are the constants of the bare
        // insert.
        for (int r = 0; r < kLinhas; ++r)
            p.AppendRecord({Variant(r + 1), Variant("T" + std::to_string(r + 1)), nulo, nulo, Variant(100 + r * 0.5),
                            Variant(std::string("CLIENTE")), Variant(20), Variant::FromDate(EncodeDate(2025, 3, 20)), nulo,
                            Variant(std::string("8")), Variant(std::string("ALTERAR ESPECIE")), Variant(8),
                            Variant(std::string(".")), Variant(7)});
        state.ResumeTiming();
        form.b_confirmarClick(nullptr);
    }
    // Later benchmarks in this process don't inherit the fixed date.
    ResetServerClock();
}

// Preparing the two statements is inside the time, but happens once per pass and not once per row.
void PreparadoPuro(benchmark::State& state) {
    Titulos& t = Dados();
    sqlite3* h = t.Nativo();
    for (auto _ : state) {
        state.PauseTiming();
        t.Limpa();
        state.ResumeTiming();
        // Without the explicit transaction SQLite would commit after each insert and each update,
        // and the floor would measure commits.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins;
        sqlite3_stmt* upd;
        sqlite3_prepare_v2(h,
                           "INSERT INTO VORNA_FIN__INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA,"
                           " SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, SEQ_CONTA_CORRENTE)"
                           " VALUES (?1, 20, ?2, ?3, 1, '8', '.', 7)",
                           -1, &ins, nullptr);
        sqlite3_prepare_v2(h,
                           "UPDATE VORNA_FIN__TITULO_RECEBER SET MULTA = ?1, MORA_DIARIA = 0.033"
                           " WHERE SEQUENCIAL_TITULO_RECEBER = ?2",
                           -1, &upd, nullptr);
        for (int r = 0; r < kLinhas; ++r) {
            // The row number serves as both instruction key and title key. The keys repeat in the
            // next pass, which is why Limpa runs before it.
            sqlite3_bind_int(ins, 1, r + 1);
            sqlite3_bind_int(ins, 2, r + 1);
            sqlite3_bind_double(ins, 3, vorna::EncodeDate(2025, 3, 20));
            sqlite3_step(ins);
            // A statement that has been stepped must be reset before it takes new bindings.
            sqlite3_reset(ins);
            // The fine is 2 percent of the title's value: r = 100 has value 150, so 3.00 is
            // written.
            sqlite3_bind_double(upd, 1, (100 + r * 0.5) * 2 / 100);
            sqlite3_bind_int(upd, 2, r + 1);
            sqlite3_step(upd);
            sqlite3_reset(upd);
        }
        sqlite3_finalize(ins);
        sqlite3_finalize(upd);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
}

BENCHMARK(PreparadoPuro)->Unit(benchmark::kMillisecond);
BENCHMARK(PeloFormulario)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    // The two names are the registered function names; renaming a function means changing it here
    // as well.
    return vorna::bench::RodaComMetas(
        argc, argv,
        {Meta::Razao("Confirming 2,000 instructions / bare prepared statements", "PeloFormulario", "PreparadoPuro", 2.5)});
}
