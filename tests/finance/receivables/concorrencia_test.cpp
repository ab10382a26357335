// Two clerks on one database file, as two processes released together: a title settled from both
// at once is settled once (the other is told it changed and writes nothing), and two boleto
// batches over the same open titles give each title one nosso número and one stored boleto.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco.h"
#include "frame/U_Datamodule_Library.h"
#include "host/FrameRoutines.h"
#include "host/HostDatabase.h"
#include "host/HostRoutines.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/DB.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxGrid.h"
#include "tests/finance/receivables/boleto_receber_fixture.h"
#include "tests/support/concorrencia.h"
#include "tests/support/liquidacao_fixture.h"
#include "tests/support/processo.h"

namespace vorna::test {
namespace {

// What the error form of a child was last given: a child's failure names it.
std::string& UltimoErro() {
    // One text per process, so the two sessions do not overwrite each other's. Nothing clears it:
    // it holds the last error seen by the process and is only added to a result that already
    // reports a failure.
    static std::string erro;
    return erro;
}

// In a child: the library on a connection of its own to the file, for the company's user DEMO.
std::unique_ptr<TDbConnection> Sessao(const std::string& arquivo, double empresa) {
    // The handler in force is captured by value and called after the message is noted, so errors
    // keep being shown as before and scripts that expect the error form still work.
    const TExceptionEvent tratador = Application.OnException;
    Application.OnException = [tratador](TObject* sender, const Exception& e) {
        UltimoErro() = e.Message();
        if (tratador) tratador(sender, e);
    };
    // The host routines, the company and the user are all set before the connection is handed to
    // the library, so its first statement already runs in a complete session.
    auto propria = OpenSqliteConnection(arquivo, "Default");
    host::RegisterHostRoutines(*propria);
    SetHostSessionCompany(*propria, empresa);
    propria->SetUserName("DEMO", 1);
    // The library gets a raw pointer while the caller receives ownership. The caller has to keep
    // the returned object alive as long as forms use the library, and set the handle back to null
    // before letting it go.
    DataModule_Library->Database1->SetHandle(propria.get());
    return propria;
}

// ---------------------------------------------------------------- one title, two settlements

class LiquidacaoConcorrente : public LiquidacaoDatabase {
protected:
    // The database has to be a file because each child opens a connection of its own to it. dir_
    // is a member, so the folder exists before SetUp asks for this path.
    std::string Arquivo() const override { return dir_.Path("liquidacao.db"); }
    // The connection is closed here, after the base has finished with it and while dir_ still
    // exists, since members are destroyed only after TearDown.
    void TearDown() override {
        LiquidacaoDatabase::TearDown();
        db_.connection.reset();
    }

    // One session's receipt through the bank of the title on row `linha` of client 100's list by
    // kind 2, its "OK" pressed once both sessions opened the dialog: "baixou" or the message of
    // the refusal (the dialog then cancelled).
    std::string Liquida(int linha, const std::string& encontro, int sessao) {
        // The locals are destroyed in reverse order, so on an early return the form goes before
        // the connection it reads from.
        const auto propria = Sessao(Arquivo(), 1);
        // Returned as it stands if the dialog's step never ran. It is neither of the two outcomes
        // the test accepts, so a session that skipped the settlement cannot pass unnoticed.
        std::string resultado = "sem resposta";
        UiDriver driver;
        driver.SelectItem("ComboBox1", "Cliente").SetText("Edit2", "100").Click("b_executa");
        driver.SetText("Edit3", "2").Focus("DBGrid3").SelectRow("DBGrid3", linha).Click("b_baixar")
            .ExpectForm("F_Recebimento_Titulo_Banco")
            .Do("OK once both sessions read the title", [&](TCustomForm& f) {
                // Both sessions wait here with the dialog open and the title already read. Without
                // the meeting one could finish before the other read the title, and the conflict
                // under test would never arise.
                Encontro(encontro, sessao, 2);
                auto& dialogo = dynamic_cast<TF_Recebimento_Titulo_Banco&>(f);
                try {
                    // The handler is called directly so that its exception reaches this try block
                    // as the refusal's text. After a refusal the dialog is still open, and
                    // cancelling it lets the script go on to the main form's "Sair".
                    dialogo.B_OKClick(nullptr);
                    resultado = "baixou";
                } catch (const Exception& e) {
                    resultado = e.Message();
                    dialogo.B_CancelaClick(nullptr);
                }
            })
            .ExpectForm("F_Recebimento_Titulo")
            .Click("B_Sair");
        F_Recebimento_Titulo = new TF_Recebimento_Titulo(nullptr);
        std::unique_ptr<TF_Recebimento_Titulo> form(F_Recebimento_Titulo);
        try {
            form->ShowModal();
        } catch (const std::exception& e) {
            return std::string("ERRO: ") + e.what() + " (" + UltimoErro() + ")";
        }
        // The form is destroyed while the connection is still set, then the global and the
        // library's handle are cleared, so neither is left pointing at an object that ends with
        // this function.
        form.reset();
        F_Recebimento_Titulo = nullptr;
        DataModule_Library->Database1->SetHandle(nullptr);
        if (driver.Failed() || driver.StepsLeft() != 0)
            return "ERRO: " + driver.Failure() + " (" + UltimoErro() + ")\n" + driver.Trail();
        return resultado;
    }

    TempDir dir_{"liquidacao-concorrente"};
};

// Two rounds run on the same database. Both sessions choose row 1 each time: once 1001 is settled
// it is no longer listed, so row 1 of the second round is 1002.
TEST_F(LiquidacaoConcorrente, ATitleSettledFromTwoSessionsAtOnceIsSettledOnce) {
    // Title A (1001, 1.000,00) first, then title B (1002, 500,00), each the list's first row then.
    const struct {
        const char* titulo;
        const char* recebido;
    } rodadas[] = {{"1001", "1000"}, {"1002", "500"}};
    int rodada = 0;
    for (const auto& r : rodadas) {
        SCOPED_TRACE(r.titulo);
        // The counter gives each round its own meeting name, "ok1" and then "ok2", so the second
        // round cannot be let through by what the first one left.
        const std::string encontro = dir_.Path("ok" + std::to_string(++rodada));
        const std::vector<std::string> textos = EmProcessos(2, [&](int i) { return Liquida(1, encontro, i); });
        int baixas = 0;
        for (const std::string& t : textos) {
            // Either session may win, so each answer is checked against both outcomes, and the sum
            // then demands exactly one "baixou". Two refusals would give 0 and a double settlement
            // 2.
            EXPECT_TRUE(t == "baixou" || t == kRecordChanged) << t;
            baixas += t == "baixou";
        }
        EXPECT_EQ(baixas, 1);
        const std::string titulo = r.titulo;
        EXPECT_EQ(Scalar("select count(*) from vorna_fin.recebimento_titulo where sequencial_titulo_receber = " + titulo), "1");
        // For the first round this reads "1000|2|DEMO": the amount was received once and not added
        // twice to 2000.
        EXPECT_EQ(Scalar("select valor_recebido || '|' || codigo_tipo_baixa || '|' || usuario_baixa from vorna_fin.titulo_receber"
                         " where sequencial_titulo_receber = " + titulo),
                  std::string(r.recebido) + "|2|DEMO");
        // Movements add up over the rounds, 1 after the first and 2 after the second, so a
        // movement written by the refused session would show as one too many.
        EXPECT_EQ(Scalar("select count(*) from vorna_fin.movimento_bancario"), std::to_string(rodada));
        EXPECT_EQ(Scalar("select count(*) from vorna_fin.movimento_bancario m where not exists (select 1 from"
                         " vorna_fin.recebimento_titulo r where r.sequencial_movimento_bancario = m.sequencial_movimento_bancario)"),
                  "0")
            << "a movement without its receipt";
    }
}

// ---------------------------------------------------------------- one batch of boletos, twice

constexpr const char* kJustificativa = "Boletos de abril";

// The parent keeps two databases: the one the base fixture prepared and a copy in a file. The
// children work on the file, so results have to be read through NoArquivo; the base's Scalar would
// still show the untouched data.
class LoteBoletoConcorrente : public BoletoReceberDatabase {
protected:
    void SetUp() override {
        BoletoReceberDatabase::SetUp();
        arquivo_ = OpenSqliteConnection(dir_.Path("boletos.db"), "Default");
        // Copied after the base SetUp so that the file receives the complete data, with titles,
        // account and homologation.
        CopySqliteDatabase(Conn(), *arquivo_);
    }
    void TearDown() override {
        arquivo_.reset();
        BoletoReceberDatabase::TearDown();
    }
    std::string NoArquivo(const std::string& sql) {
        auto st = arquivo_->Prepare(sql);
        if (!st->Step()) return "<none>";
        DbValue v;
        st->ReadColumn(0, v);
        return v.IsNull() ? "<null>" : v.AsText();
    }

    // One session's "&Boleto" over titles 5001 to 5005, pressed once both sessions listed them;
    // the boleto form is left (with "Visualiza") once both sessions show it.
    std::string Gera(const std::string& encontro, int sessao) {
        const auto propria = Sessao(dir_.Path("boletos.db"), 7);
        // Each session gets its own temporary folder, so files with the same name written for the
        // same title do not meet. setenv changes only the process it runs in.
        const std::string temporaria = dir_.Path("tmp" + std::to_string(sessao));
        std::filesystem::create_directories(temporaria);
        setenv("TMPDIR", temporaria.c_str(), 1);
        // release gives the pointer up without destroying the form. Destroying it here would run
        // its clean-up in the child against a connection that belongs to the parent.
        lista.release();   // the parent's, on the parent's connection
        CriaLista();
        Abre(0);
        TcxGridDBTableView& v = *lista->view_TituloReceber;
        // Marks each listed row through its check column, as a user would. A click that is not
        // taken ends the session with the row's number instead of sending a shorter batch.
        for (int r = 0; r < v.RowCount(); ++r)
            if (!v.ClickCell(r, *lista->view_TituloReceberCheck)) return "ERRO: linha " + std::to_string(r);
        UiDriver d;
        d.AnswerMessage(mbYes, "Confirma a geração dos boletos dos Títulos selecionados?")
            .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto")
            .Do("both sessions at their first title", [&](TCustomForm&) { Encontro(encontro + "-tela", sessao, 2); })
            .SetText("mmJustificativa", kJustificativa)
            .Click("B_Visualiza")
            .AnswerRemaining(mbOK);
        // This meeting comes first in time although the script above already names the other one:
        // the sessions meet with their lists marked, click "&Boleto", and meet again when the form
        // appears for their first title.
        Encontro(encontro + "-lista", sessao, 2);
        lista->b_Boleto->Click();
        DataModule_Library->Database1->SetHandle(nullptr);
        if (d.Failed()) return "ERRO: " + d.Failure() + " (" + UltimoErro() + ")\n" + d.Trail();
        return "ok";
    }

    TempDir dir_{"lote-boleto-concorrente"};
    std::unique_ptr<TDbConnection> arquivo_;
};

// Both rounds start from the same state, so the expected numbers are the same each time and a
// collision has two chances to show.
TEST_F(LoteBoletoConcorrente, TwoBatchesOverTheSameTitlesGiveEachOneNossoNumeroAndOneBoleto) {
    for (int rodada = 1; rodada <= 2; ++rodada) {
        SCOPED_TRACE("rodada " + std::to_string(rodada));
        // The first round's boletos, messages and bank numbers are removed and the account goes
        // back to 1233; otherwise the second round would find titles that already have their
        // number.
        arquivo_->Execute("delete from vorna_fin.titulo_receber_boleto");
        arquivo_->Execute("delete from vorna_fin.titulo_receb_inconsistencia");
        arquivo_->Execute("update vorna_fin.titulo_receber set numero_titulo_banco = null");
        arquivo_->Execute("update vorna_fin.conta_corrente set numero_boleto = 1233 where sequencial_conta_corrente = 341");
        const std::string encontro = dir_.Path("lote" + std::to_string(rodada));
        // A session that finds titles taken by the other one still has to end with "ok": the
        // conflict is recorded as an inconsistency and does not break the batch.
        for (const std::string& t : EmProcessos(2, [&](int i) { return Gera(encontro, i); })) EXPECT_EQ(t, "ok");
        // Rows stored against distinct titles: "6|5" would mean one title received two boletos,
        // "4|4" that one was left out.
        EXPECT_EQ(NoArquivo("select count(*) || '|' || count(distinct sequencial_titulo_receber)"
                            " from vorna_fin.titulo_receber_boleto"),
                  "5|5");
        // Five draws after 1233 give 1234 to 1238. Five distinct values with that minimum and
        // maximum leave neither a gap nor a repeat.
        EXPECT_EQ(NoArquivo("select count(distinct numero_titulo_banco) || '|' || min(numero_titulo_banco) || '|'"
                            " || max(numero_titulo_banco) from vorna_fin.titulo_receber"),
                  "5|1234|1238");
        // The account's counter must stop at the last number used; a number drawn and then
        // discarded would leave it at 1239.
        EXPECT_EQ(NoArquivo("select numero_boleto from vorna_fin.conta_corrente where sequencial_conta_corrente = 341"), "1238")
            << "a number drawn twice";
        // Being told that the other session is generating the boleto is the one message allowed,
        // and how many there are depends on timing. So the query counts the messages of a
        // different kind and expects none.
        EXPECT_EQ(NoArquivo("select count(*) from vorna_fin.titulo_receb_inconsistencia"
                            " where mensagem not like 'o boleto do título % já está sendo gerado por outra sessão (DEMO em %'"),
                  "0");
        // The reservations that keep the sessions apart must be gone at the end, or a later batch
        // would find the titles still taken.
        EXPECT_EQ(NoArquivo("select count(*) from vorna_fin.reserva_envio"), "0");
    }
}

}  // namespace
}  // namespace vorna::test
