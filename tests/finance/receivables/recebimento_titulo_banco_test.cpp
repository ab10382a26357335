// The receipt of titles through a bank account on the settlement fixture: the dialog as the
// settlement prepares it, the movement and receipt rows "OK" writes, changing and removing titles,
// the refusals, a failed write rolled back (its movement number not handed out again), and the
// numbered documents. Scripts run through the scripted user; rows are read from the database.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/base/Variant.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/UiDriver.h"
#include "tests/support/liquidacao_fixture.h"

namespace vorna::test {
namespace {

// The dialog shows this once when the account box is left and again on "OK", so a refused account
// leaves two copies in the message list.
constexpr const char* kContaInvalida = "Número de Conta Corrente Inválido !";

// A movement's columns in the table's order, null as "-".
constexpr const char* kMovimento =
    "select sequencial_movimento_bancario || '|' || codigo_empresa || '|' || sequencial_conta_corrente || '|'"
    " || to_char(data, 'dd/mm/yyyy') || '|' || codigo_historico || '|' || codigo_especie_movimento || '|'"
    " || documento || '|' || origem || '|' || valor || '|' || nvl(to_char(sequencial_cobranca), '-') || '|'"
    " || nvl(to_char(codigo_objeto_custo), '-') || '|' || nvl(to_char(codigo_empenho), '-') || '|'"
    " || nvl(complemento, '-') || '|' || nvl(nominal, '-') || '|' || nvl(to_char(data_conciliacao), '-') || '|'"
    " || nvl(usuario_estorno, '-') || '|' || nvl(justificativa_estorno, '-') || '|' || nvl(to_char(data_estorno), '-')"
    " from vorna_fin.movimento_bancario order by sequencial_movimento_bancario";

// A receipt: movement, title, then the settlement's column order.
constexpr const char* kRecebimento =
    "select sequencial_movimento_bancario || '|' || sequencial_titulo_receber || '|' || codigo_tipo_baixa || '|'"
    " || valor_bruto || '|' || valor_liquido || '|' || acrescimo1 || '|' || acrescimo2 || '|' || desconto1 || '|'"
    " || desconto2 || '|' || to_char(data, 'dd/mm/yyyy') || '|' || conta_acrescimo1 || '|' || conta_acrescimo2 || '|'"
    " || conta_desconto1 || '|' || conta_desconto2"
    " from vorna_fin.recebimento_titulo order by sequencial_movimento_bancario, sequencial_titulo_receber";

// The work table holds one row per marked title. Before "OK" the rows carry movement 1 and the
// listing's date, 20/03/2025. A successful "OK" leaves them with the real movement number and the
// typed date, so this query tells a finished run from one that was cancelled or rolled back.
constexpr const char* kTrabalho =
    "select sequencial_titulo_receber || '|' || sequencial_movimento_bancario || '|' || to_char(data, 'dd/mm/yyyy')"
    " || '|' || valor_liquido from work_recebimento order by sequencial_titulo_receber";

// The tests share two titles of client 100: A, key 1001, net 1.023,30, and B, key 1002, net
// 490,00. Together they make the 1.513,30 expected whenever both are marked and left unchanged.
// The steps chained on a driver are a script that plays when Mostra is called, so database checks
// on the outcome come after Mostra, and checks on an open form go in a Do step.
class RecebimentoBanco : public LiquidacaoDatabase {
protected:
    // Client 100's titles listed, kind 2 typed, the given rows marked (none: the current one),
    // and "Baixar" pressed: the bank dialog is next.
    static UiDriver& Baixa(UiDriver& d, const std::vector<int>& marcadas = {1, 2}) {
        // The criterion has to be chosen and the search run before anything can be marked, because
        // the rows picked below are positions in the resulting list.
        d.SelectItem("ComboBox1", "Cliente").SetText("Edit2", "100").Click("b_executa");
        // Moving on to the grid takes the focus out of the kind's box, so the kind is entered
        // before any row is marked.
        d.SetText("Edit3", "2").Focus("DBGrid3");
        // A plain click starts a new selection and a Ctrl click adds to it, so only the first row
        // goes without the modifier. With an empty list the loop does nothing and the grid's
        // current row is what "Baixar" takes.
        for (size_t i = 0; i < marcadas.size(); ++i) d.SelectRow("DBGrid3", marcadas[i], i == 0 ? ssNone : ssCtrl);
        return d.Click("b_baixar").ExpectForm("F_Recebimento_Titulo_Banco");
    }
    // The cast is to a reference, so a step that runs while some other form is active throws
    // std::bad_cast instead of reading controls that are not there.
    static TF_Recebimento_Titulo_Banco& Dialogo(TCustomForm& f) { return dynamic_cast<TF_Recebimento_Titulo_Banco&>(f); }
    // This and the two readers below query the tables again on each call, so a test can compare
    // the state in the middle of a script with the state after it.
    std::vector<std::string> Movimentos() { return Linhas(kMovimento); }
    std::vector<std::string> Recebimentos() { return Linhas(kRecebimento); }
    std::vector<std::string> Trabalho() { return Linhas(kTrabalho); }
    // The messages shown, as "text (icon)".
    static std::vector<std::string> Mensagens(const UiDriver& d) {
        std::vector<std::string> out;
        // The icon is part of the text compared, so a refusal shown with the right words but not
        // as an error still fails the test.
        for (const MessageRecord& m : d.Messages()) out.push_back(m.text + (m.icon == mtError ? " (erro)" : " (outro)"));
        return out;
    }
};

// The plain case from start to end. The date is changed from the proposed 20/03/2025 to 21/03/2025
// so that the rows show which date was used: the movement, both receipts, the work rows and the
// titles must all carry the typed one. The account's labels are checked only after the focus has
// entered and left Edit3.
TEST_F(RecebimentoBanco, OkWritesOneMovementForTheTotalAndOneReceiptPerTitle) {
    UiDriver driver;
    Baixa(driver)
        .Do("prepared by the settlement and the kind", [](TCustomForm& f) {
            auto& d = Dialogo(f);
            EXPECT_EQ(d.Caption(), "Recebimento Título");
            // 1.023,30 for A plus 490,00 for B.
            EXPECT_EQ(d.Label_Total->Caption(), "1.513,30");
            // With more than one title marked, the document is this fixed word; a single title
            // gives its own number instead, as the key criterion test shows.
            EXPECT_EQ(d.Edit7->Text(), "DIVERSOS");
            EXPECT_EQ(d.Edit5->Text(), "15") << "the kind's history over the company's 10";
            EXPECT_EQ(d.Label_Historico->Caption(), "DEPOSITO DE COBRANCA");
            EXPECT_TRUE(d.Edit5->ReadOnly());
            EXPECT_EQ(d.Edit6->Text(), "DEP");
            EXPECT_TRUE(d.Edit6->ReadOnly());
            EXPECT_FALSE(d.b_especie->Enabled());
            EXPECT_EQ(d.Edit3->Text(), "12345");
            EXPECT_FALSE(d.Edit3->ReadOnly());
            EXPECT_TRUE(d.b_conta->Enabled());
            EXPECT_EQ(d.Label_Indice->Caption(), "REAL");
            EXPECT_EQ(d.DateEdit1->Text(), "20/03/2025");
        })
        .Focus("Edit3")
        .Focus("Edit7")
        .Do("the account's labels", [](TCustomForm& f) {
            auto& d = Dialogo(f);
            EXPECT_EQ(d.Label_NomeConta->Caption(), "CONTA MOVIMENTO");
            EXPECT_EQ(d.Label_Banco->Caption() + " " + d.Label_NomeBanco->Caption(), "341 BANCO ITAU");
            EXPECT_EQ(d.Label_Agencia->Caption() + " " + d.Label_NomeAgencia->Caption(), "0001 CENTRO");
        })
        .SetText("DateEdit1", "21/03/2025")
        .Click("B_OK")
        .Do("neither title is listed", [](TCustomForm& f) {
            auto& l = dynamic_cast<TF_Recebimento_Titulo&>(f);
            EXPECT_TRUE(l.Q_Titulo_Aberto->IsEmpty());
        })
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_TRUE(driver.Messages().empty());
    // The account is stored by its key, 7, and not by the number 12345 shown in the box. The nine
    // dashes are the columns from sequencial_cobranca to data_estorno, which a receipt leaves
    // null.
    EXPECT_EQ(Movimentos(), std::vector<std::string>{"5001|1|7|21/03/2025|15|DEP|DIVERSOS|R|1513,3|-|-|-|-|-|-|-|-|-"});
    // An adjustment's account is filled only beside an amount: A has 23,3 in acrescimo1 and so 901
    // in conta_acrescimo1, B has 25 in desconto1 and so 902 in conta_desconto1. The other amounts
    // and accounts are 0, not null; a null would make the whole joined text null.
    EXPECT_EQ(Recebimentos(), (std::vector<std::string>{"5001|1001|2|1000|1023,3|23,3|0|0|0|21/03/2025|901|0|0|0",
                                                        "5001|1002|2|500|490|0|0|25|0|21/03/2025|0|0|902|0"}));
    EXPECT_EQ(Trabalho(), (std::vector<std::string>{"1001|5001|21/03/2025|1023,3", "1002|5001|21/03/2025|490"}));
    // The receipt also settles the titles themselves, so the count covers the date, the user and
    // the kind in one condition. It must be 2, one for each title.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where data_baixa = to_date('21/03/2025', 'dd/mm/yyyy')"
                     " and usuario_baixa = 'DEMO' and codigo_tipo_baixa = 2"),
              "2");
}

// A selection far larger than the usual two rows must arrive whole: the dialog's total, the single
// movement and the receipts all have to cover the same 1502 titles. The expected sum is 1500 x
// 100,00 + 1.513,30 = 151.513,30.
TEST_F(RecebimentoBanco, EveryMarkedTitleOfALongListIsReceivedOnce) {
    // Titles A and B and 1,500 more of client 100, 100,00 each, due 31/03/2025.
    constexpr int kNovos = 1500;
    auto insere = Conn().Prepare(
        "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa,"
        " codigo_empresa_local, sequencial_especie_titulo, codigo_empenho, codigo_cliente, valor, data_emissao,"
        " data_vencimento, codigo_indice) values (:chave, :numero, 1, 1, 1, 1, 100, 100,"
        " to_date('01/03/2025', 'dd/mm/yyyy'), to_date('31/03/2025', 'dd/mm/yyyy'), 1)");
    // One transaction around the loop spares a commit for each of the 1500 rows. It has to be
    // committed before the script starts, so that the listing finds the titles and the dialog can
    // open a transaction of its own.
    Conn().StartTransaction();
    for (int i = 1; i <= kNovos; ++i) {
        // The same prepared statement serves every row, so it is reset before new values are bound
        // to it. The keys run from 3001 to 4500, clear of 1001 and 1002.
        insere->Reset();
        insere->Bind(1, DbValue::FromInt(3000 + i));
        insere->Bind(2, DbValue::FromText(std::to_string(300000 + i)));
        insere->Step();
    }
    Conn().Commit();
    std::vector<int> todas;
    // Grid rows count from 1, and the two titles already there bring the last one to 1502.
    for (int r = 1; r <= kNovos + 2; ++r) todas.push_back(r);
    UiDriver driver;
    Baixa(driver, todas)
        .Do("the dialog's total is every title's", [](TCustomForm& f) {
            EXPECT_EQ(Dialogo(f).Label_Total->Caption(), "151.513,30");
            EXPECT_EQ(Dialogo(f).Edit7->Text(), "DIVERSOS");
        })
        .Click("B_OK")
        .Do("no title is listed", [](TCustomForm& f) {
            EXPECT_TRUE(dynamic_cast<TF_Recebimento_Titulo&>(f).Q_Titulo_Aberto->IsEmpty());
        })
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_TRUE(driver.Messages().empty());
    const std::string titulos = std::to_string(kNovos + 2);
    // The plain count and the distinct count must both be 1502: a title received twice would raise
    // only the first, and a skipped one would lower both. The sum then catches a wrong amount.
    EXPECT_EQ(Scalar("select count(*) || '|' || count(distinct sequencial_titulo_receber) || '|' || sum(valor_liquido)"
                     " from vorna_fin.recebimento_titulo where sequencial_movimento_bancario = 5001"),
              titulos + "|" + titulos + "|151513,3");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.movimento_bancario"), "1");
    // A number read by itself comes back with a decimal point, while one joined into text with ||
    // has a comma, hence 151513.3 here and 151513,3 above.
    EXPECT_EQ(Scalar("select valor from vorna_fin.movimento_bancario"), "151513.3");
    // No date was typed in this test, so the titles are settled on the proposed 20/03/2025.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where data_baixa = to_date('20/03/2025', 'dd/mm/yyyy')"
                     " and codigo_tipo_baixa = 2"),
              titulos);
}

TEST_F(RecebimentoBanco, WithTheKeyCriterionAndNothingMarkedTheCurrentTitleIsReceivedUnderItsNumber) {
    UiDriver driver;
    // Each key is entered by leaving the box, one after the other. Title 1002 comes last, yet the
    // current title is 1001: the dialog must show number 000101 and 1.023,30, not the 1.513,30 of
    // both.
    for (const char* chave : {"1001", "1002"}) driver.SetText("Edit1", chave).Focus("Edit3");
    driver.SetText("Edit3", "2").Focus("Edit1").Click("b_baixar")
        .ExpectForm("F_Recebimento_Titulo_Banco")
        .Do("the title's number", [](TCustomForm& f) {
            EXPECT_EQ(Dialogo(f).Edit7->Text(), "000101");
            EXPECT_EQ(Dialogo(f).Label_Total->Caption(), "1.023,30");
        })
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_TRUE(Movimentos().empty());
}

// A's first increase goes from 23,30 to 30,00, so its net becomes 1000 + 30 = 1.030,00 and the
// total 1.030,00 + 490,00 = 1.520,00. The focus leaves DBEdit7 before "Grava" so that the typed
// value has been taken by then. The rows read at the end show that "OK" writes the changed amounts
// and not those first prepared.
TEST_F(RecebimentoBanco, ModificaChangesATitleInTheDetailAndTheTotalFollows) {
    UiDriver driver;
    Baixa(driver)
        .SelectRow("DBGrid1", 1)
        .Click("b_modifica")
        .ExpectForm("F_Recebimento_Titulo_Banco_Detalhe")
        .SetText("DBEdit7", "30,00")
        .Focus("DBMemo1")
        .Click("B_Grava")
        .Do("A's net and the total", [](TCustomForm& f) {
            EXPECT_EQ(f.Name(), "F_Recebimento_Titulo_Banco");
            EXPECT_EQ(Dialogo(f).Label_Total->Caption(), "1.520,00");
        })
        .Click("B_OK")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(Movimentos().size(), 1u);
    EXPECT_EQ(Scalar("select valor from vorna_fin.movimento_bancario"), "1520");
    EXPECT_EQ(Scalar("select valor_liquido || '/' || acrescimo1 from vorna_fin.recebimento_titulo"
                     " where sequencial_titulo_receber = 1001"),
              "1030/30");
}

// Another bank dialog made and freed while this one is open takes only its own detail with it:
// "Modifica" here still opens this dialog's.
TEST_F(RecebimentoBanco, ModificaAfterAnotherBankDialogCameAndWentOpensThisDialogsDetail) {
    // The other dialog is built without an owner and destroyed within the step, while the first
    // one is still open. The owner check further down also needs the global
    // F_Recebimento_Titulo_Banco to point to the open dialog, so destroying the other must leave
    // that pointer usable.
    UiDriver driver;
    Baixa(driver)
        .Do("another dialog comes and goes",
            [](TCustomForm&) { std::make_unique<TF_Recebimento_Titulo_Banco>(nullptr).reset(); })
        .SelectRow("DBGrid1", 1)
        .Click("b_modifica")
        .ExpectForm("F_Recebimento_Titulo_Banco_Detalhe")
        .Do("this dialog's detail", [](TCustomForm& f) { EXPECT_EQ(f.Owner(), F_Recebimento_Titulo_Banco); })
        .SetText("DBEdit7", "30,00")
        .Focus("DBMemo1")
        .Click("B_Grava")
        .Do("the total", [](TCustomForm& f) { EXPECT_EQ(Dialogo(f).Label_Total->Caption(), "1.520,00"); })
        .Click("B_OK")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(Scalar("select valor from vorna_fin.movimento_bancario"), "1520");
}

// The movement and its receipts stand or fall together. The first "OK" fails on title 1002 and
// must leave no movement, no receipt and no open transaction, with the dialog still there for
// another try. The second "OK" writes movement 5002, since 5001 was used up by the failed attempt.
TEST_F(RecebimentoBanco, AFailedReceiptRollsEverythingBackAndTheNextOkTakesANewNumber) {
    // The trigger refuses title 1002 alone, so the failure comes from one receipt of the two. In
    // SQLite, raise(abort) undoes just the failing statement and keeps the transaction open, so
    // the empty tables checked below depend on the dialog's own rollback.
    Exec("create trigger vorna_fin.tr_teste_recusa before insert on vorna_fin.recebimento_titulo"
         " when new.sequencial_titulo_receber = 1002 begin select raise(abort, 'recebimento recusado'); end");
    UiDriver driver;
    Baixa(driver)
        .SetText("DateEdit1", "21/03/2025")
        .Click("B_OK")
        .ExpectForm("F_Erro")
        .Click("SpeedButton1")
        .Do("the dialog stays, nothing written", [this](TCustomForm& f) {
            EXPECT_EQ(f.Name(), "F_Recebimento_Titulo_Banco");
            EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
            EXPECT_TRUE(Movimentos().empty());
            EXPECT_TRUE(Recebimentos().empty());
            // The work rows are back to movement 1 and 20/03/2025 although 21/03/2025 was typed,
            // so the rollback covers this table too.
            EXPECT_EQ(Trabalho(), (std::vector<std::string>{"1001|1|20/03/2025|1023,3", "1002|1|20/03/2025|490"}));
            // Dropped while the dialog is still open, so that the second "OK" runs on the same
            // form and the same titles without the obstacle.
            Exec("drop trigger vorna_fin.tr_teste_recusa");
        })
        .Click("B_OK")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(Linhas("select sequencial_movimento_bancario from vorna_fin.movimento_bancario"),
              std::vector<std::string>{"5002"});
    EXPECT_EQ(Linhas("select sequencial_movimento_bancario || '/' || sequencial_titulo_receber"
                     " from vorna_fin.recebimento_titulo order by 1"),
              (std::vector<std::string>{"5002/1001", "5002/1002"}));
}

// Both ways out must behave alike. The two cases run on the same database with no reset between
// them, which works because neither may leave a change behind: the second finds the titles and the
// work rows as the first did.
TEST_F(RecebimentoBanco, CancelAndTheCloseButtonWriteNothingAndRollBackAnOpenTransaction) {
    struct Caso {
        const char* nome;
        bool botaoFechar;
    };
    for (const Caso c : {Caso{"Cancela", false}, Caso{"close button", true}}) {
        SCOPED_TRACE(c.nome);
        UiDriver driver;
        Baixa(driver).Do("a transaction left open", [this](TCustomForm&) {
            // The step opens a transaction and changes a title inside it, so leaving the dialog
            // has something to undo. Had the change been committed, observacao would read 'aberta'
            // afterwards instead of being null.
            DataModule_Library->Database1->StartTransaction();
            Exec("update vorna_fin.titulo_receber set observacao = 'aberta' where sequencial_titulo_receber = 1001");
        });
        if (c.botaoFechar) driver.Close(mrCancel);
        else driver.Click("B_Cancela");
        driver.Do("rolled back", [](TCustomForm& f) {
                  EXPECT_EQ(f.Name(), "F_Recebimento_Titulo");
                  EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
              })
            .Click("B_Sair");
        Mostra(driver);
        EXPECT_EQ(Scalar("select nvl(observacao, '-') from vorna_fin.titulo_receber where sequencial_titulo_receber = 1001"),
                  "-");
        EXPECT_TRUE(Movimentos().empty());
        EXPECT_TRUE(Recebimentos().empty());
        EXPECT_EQ(Trabalho(), (std::vector<std::string>{"1001|1|20/03/2025|1023,3", "1002|1|20/03/2025|490"}));
    }
}

// With this setting on, the document proposed is the number the movement will get. The first pass
// takes 5001 for both. The second proposes 5002, which has been given to the existing movement by
// then, so "OK" refuses it until another document is typed.
TEST_F(RecebimentoBanco, NumberedDocumentsTakeTheMovementNumberAndAreNotUsedTwice) {
    Exec("update vorna.config_vorna set gera_doc_sequencial_bancario = '1'");
    {
        UiDriver driver;
        Baixa(driver)
            .Do("the movement's own number", [](TCustomForm& f) { EXPECT_EQ(Dialogo(f).Edit7->Text(), "5001"); })
            .Click("B_OK")
            .Click("B_Sair");
        Mostra(driver);
        EXPECT_EQ(Linhas("select sequencial_movimento_bancario || '/' || documento from vorna_fin.movimento_bancario"),
                  std::vector<std::string>{"5001/5001"});
    }
    // The same document again for account 7 and "DEP".
    Exec("update vorna_fin.movimento_bancario set documento = '5002'");
    // The second pass receives the same two titles, so their receipts are removed first. The
    // movement stays, because its document is what the new one must collide with.
    Exec("delete from vorna_fin.recebimento_titulo");
    UiDriver driver;
    Baixa(driver)
        .Click("B_OK")
        .AnswerMessage(mbOK, "ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !")
        .Do("focus on the document", [](TCustomForm& f) { EXPECT_EQ(f.ActiveControl(), Dialogo(f).Edit7); })
        .SetText("Edit7", "OUTRO")
        .Click("B_OK")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(Mensagens(driver),
              std::vector<std::string>{"ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária ! (erro)"});
    // The new movement is 5002 even though "OK" was pressed twice: the refusal for a repeated
    // document uses up no number.
    EXPECT_EQ(Linhas("select sequencial_movimento_bancario || '/' || documento from vorna_fin.movimento_bancario order by 1"),
              (std::vector<std::string>{"5001/5002", "5002/OUTRO"}));
}

// Each case changes the account's state or the company settings, then leaves the account box and
// presses "OK". A refused account must be stopped at both points, with the focus put back on it.
// The last three cases belong together: company 2's account is refused when local companies are in
// use, accepted once company 1 is listed under company 2, and accepted without that listing when
// local companies are off.
TEST_F(RecebimentoBanco, AnAccountTheKindOrTheCompanyMayNotUseIsRefused) {
    struct Caso {
        const char* nome;
        // Statements run in order after the common reset, so a case lists only what differs from
        // an active account of company 1 with nothing denied.
        std::vector<const char*> antes;
        bool aceita;
    };
    const Caso casos[] = {
        {"inactive", {"update vorna_fin.conta_corrente set ativa = 'N'"}, false},
        {"refused for the kind",
         {"insert into vorna_fin.permissao_negada (rotina, usuario, codigo, sequencial_conta_corrente)"
          " values ('PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE', 'OUTRO', 2, 7)"},
         false},
        {"another company's, with local companies",
         {"update vorna.config_vorna set utiliza_empresa_local = 1",
          "update vorna_fin.conta_corrente set codigo_empresa = 2"},
         false},
        {"a company listed under the local one",
         {"update vorna.config_vorna set utiliza_empresa_local = 1",
          "update vorna_fin.conta_corrente set codigo_empresa = 2",
          "insert into vorna_fis.filial (codigo_empresa, codigo_empresa_filial) values (2, 1)"},
         true},
        {"another company's, without local companies", {"update vorna_fin.conta_corrente set codigo_empresa = 2"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so whatever an earlier one may have changed is put back
        // here. Without this the inactive account of the first case would make every later one
        // fail.
        Exec("update vorna.config_vorna set utiliza_empresa_local = 0");
        Exec("update vorna_fin.conta_corrente set ativa = 'S', codigo_empresa = 1");
        Exec("delete from vorna_fin.permissao_negada");
        Exec("delete from vorna_fis.filial");
        for (const char* sql : c.antes) Exec(sql);
        UiDriver driver;
        // The account is already filled in when the dialog opens; entering and leaving the box is
        // what sets off its check.
        Baixa(driver).Focus("Edit3").Focus("Edit7");
        if (!c.aceita) {
            driver.AnswerMessage(mbOK, kContaInvalida)
                .Do("focus on the account", [](TCustomForm& f) { EXPECT_EQ(f.ActiveControl(), Dialogo(f).Edit3); })
                .Click("B_OK")
                .AnswerMessage(mbOK, kContaInvalida)
                .Click("B_Cancela");
        } else {
            driver.Click("B_OK");
        }
        driver.Click("B_Sair");
        Mostra(driver);
        EXPECT_EQ(Movimentos().size(), c.aceita ? 1u : 0u);
        EXPECT_EQ(Recebimentos().size(), c.aceita ? 2u : 0u);
        if (!c.aceita) {
            // Exactly two messages: one on leaving the box and one on "OK". "Cancela" must add no
            // third, although the focus was still on the refused account.
            EXPECT_EQ(Mensagens(driver), (std::vector<std::string>{std::string(kContaInvalida) + " (erro)",
                                                                   std::string(kContaInvalida) + " (erro)"}));
        }
        // An accepted case settles both titles, so its rows are cleared for the next case.
        // Receipts go before the movement they refer to.
        Exec("delete from vorna_fin.recebimento_titulo");
        Exec("delete from vorna_fin.movimento_bancario");
    }
}

// An empty date, species or account is refused with the same message before anything is written.
// The changes made for one case stay in place for the next, so the kind without an account has to
// come last: placed earlier, it would cause the message in the other cases and hide what they
// test.
TEST_F(RecebimentoBanco, MissingDataAtOkWritesNothing) {
    struct Caso {
        const char* nome;
        const char* antes;
        const char* caixa;   // emptied by the user, "" for none
    };
    const Caso casos[] = {
        {"date emptied", "", "DateEdit1"},
        {"species emptied (a history that lets it change)",
         "update vorna_fin.historico_bancario set permite_alterar_especie = 1", "Edit6"},
        {"a kind without account", "update vorna_fin.tipo_baixa set sequencial_conta_corrente = null", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.antes) Exec(c.antes);
        UiDriver driver;
        Baixa(driver);
        if (*c.caixa) driver.SetText(c.caixa, "");
        driver.Click("B_OK").AnswerMessage(mbOK, "Falta Dados !").Click("B_Cancela").Click("B_Sair");
        Mostra(driver);
        EXPECT_EQ(Mensagens(driver), std::vector<std::string>{"Falta Dados ! (erro)"});
        EXPECT_TRUE(Movimentos().empty());
        EXPECT_TRUE(Recebimentos().empty());
    }
}

// The kind is first made to allow another history, since Edit5 is otherwise read-only. Text such
// as "15a" is not answered with a message of the dialog but ends in the error form. After that the
// dialog must still be usable, with no transaction left open.
TEST_F(RecebimentoBanco, AHistoryThatIsNoWholeNumberStopsOkThroughTheErrorHandler) {
    Exec("update vorna_fin.tipo_baixa set permite_alterar_historico = 1");
    UiDriver driver;
    Baixa(driver)
        .SetText("Edit5", "15a")
        .Click("B_OK")
        .ExpectForm("F_Erro")
        .Click("SpeedButton1")
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_TRUE(Movimentos().empty());
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
}

// The first removal leaves 1.513,30 - 1.023,30 = 490,00 and the second 0,00, once through the
// button and once through the menu, each after its own confirmation. Having no titles left does
// not block "OK": the movement is still written, with value 0. The work table ends up empty
// because removing a title deletes its row there.
TEST_F(RecebimentoBanco, RemovingEveryTitleWritesAMovementOfValueZeroAndNoReceipt) {
    UiDriver driver;
    Baixa(driver)
        .Click("b_exclui")
        .AnswerMessage(mbYes, "Deseja excluir registro?")
        .Do("one left", [](TCustomForm& f) { EXPECT_EQ(Dialogo(f).Label_Total->Caption(), "490,00"); })
        .ClickMenu("Exclui1")
        .AnswerMessage(mbYes, "Deseja excluir registro?")
        .Do("none left", [](TCustomForm& f) { EXPECT_EQ(Dialogo(f).Label_Total->Caption(), "0,00"); })
        .Click("B_OK")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(Linhas("select sequencial_movimento_bancario || '/' || valor from vorna_fin.movimento_bancario"),
              std::vector<std::string>{"5001/0"});
    EXPECT_TRUE(Recebimentos().empty());
    EXPECT_TRUE(Trabalho().empty());
}

// Each F3 search must offer only what suits the box, and the choice must reach the dialog. Picking
// history 16 brings its own species, TED, and unlocks that box; the species then picked by hand,
// DEP, must win, so the movement ends as 16/DEP.
TEST_F(RecebimentoBanco, TheSearchesFillTheAccountHistoryAndSpecies) {
    Exec("update vorna_fin.tipo_baixa set permite_alterar_historico = 1");
    // One credit and one debit species join the existing DEP. The search must therefore list two,
    // DEP and TED, and leave out CHQ.
    Exec("insert into vorna_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) values"
         " ('TED', 'TRANSFERENCIA', 'C'), ('CHQ', 'CHEQUE EMITIDO', 'D')");
    Exec("insert into vorna_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento,"
         " permite_alterar_especie) values (16, 'TRANSFERENCIA RECEBIDA', 'TED', 1)");
    // Filled inside a step through a captured reference and compared after Mostra, so it has to
    // outlive the script.
    int especies = 0;
    UiDriver driver;
    Baixa(driver)
        .Focus("Edit3")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal")
        .Do("the kind's accounts", [](TCustomForm&) { EXPECT_EQ(F_PesquisaGlobal->Query->RecordCount(), 1); })
        .Click("B_OK")
        .Do("account taken", [](TCustomForm& f) { EXPECT_EQ(Dialogo(f).Label_NomeConta->Caption(), "CONTA MOVIMENTO"); })
        .Focus("Edit5")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal")
        .Do("history 16", [](TCustomForm&) {
            F_PesquisaGlobal->Query->Locate("Código", Variant(16));
        })
        .Click("B_OK")
        .Do("its species, changeable", [](TCustomForm& f) {
            EXPECT_EQ(Dialogo(f).Edit5->Text(), "16");
            EXPECT_EQ(Dialogo(f).Edit6->Text(), "TED");
            EXPECT_FALSE(Dialogo(f).Edit6->ReadOnly());
        })
        .Focus("Edit6")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal")
        .Do("credit species only", [&](TCustomForm&) {
            especies = F_PesquisaGlobal->Query->RecordCount();
            F_PesquisaGlobal->Query->Locate("Espécie", Variant(std::string("DEP")));
        })
        .Click("B_OK")
        .Click("B_OK")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(especies, 2);
    EXPECT_EQ(Linhas("select codigo_historico || '/' || codigo_especie_movimento from vorna_fin.movimento_bancario"),
              std::vector<std::string>{"16/DEP"});
}

}  // namespace
}  // namespace vorna::test
