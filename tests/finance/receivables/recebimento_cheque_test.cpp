// The receipt of settled titles by pre-dated cheques on the settlement fixture: the cheque rows
// and their defaults, the receipt form's totals, OK and Cancel, the one-cheque rule of several
// titles, the entry dialog's checks, the code line typed by a reader, the serial reader on a
// pseudo-terminal, and the reader parameters' mapping onto the port.
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Cheque.h"
#include "finance/receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "frame/LeitorSerial.h"
#include "frame/U_Erro.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/serial/ComPort.h"
#include "platform/serial/Termios.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"
#include "tests/support/liquidacao_fixture.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/scoped_settings.h"

namespace vorna::test {
namespace {

// The code line as a reader sends it: 32 characters, counting the marks < and >. The tests expect
// it to split into bank 237 (characters 1 to 3), agency 0001 (4 to 7), cheque number 000001 (after
// the first mark and the digits 018) and account 006598 (the six digits before the last one).
constexpr const char* kLinhaLida = "23700012<0180000015>600100065987";
// The same line as CODIGO_BARRA keeps it: both marks stripped, 30 digits left. The length rule
// counts these digits, so a raw line cut by one character counts 29 and is refused on a new
// cheque.
constexpr const char* kLinhaGravada = "237000120180000015600100065987";
// Used both to answer the box and to find its record afterwards, so the wording, with \r as its
// line break, must stay equal to the form's.
constexpr const char* kTotaisDiferentes =
    "Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\rProcessamento Cancelado.";
constexpr const char* kProblemaLeitor =
    "Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de parâmetros"
    " ou no botão \"Leitor\" desta Tela!";

// The columns of a cheque row as text, null as "-".
constexpr const char* kLinhaCheque =
    "select tipo_pessoa || '|' || codigo_empresa || '|' || codigo_empresa_local || '|' || numero_cobranca || '|'"
    " || to_char(data, 'dd/mm/yyyy') || '|' || codigo_cliente || '|' || sequencial_conta_corrente || '|'"
    " || nvl(to_char(sequencial_agencia), '-') || '|' || nvl(to_char(sequencial_especie_titulo), '-') || '|'"
    " || nvl(codigo_barra, '-') || '|' || codigo_banco || '|' || codigo_agencia || '|' || numero_conta || '|'"
    " || numero_cheque || '|' || to_char(vencimento_original, 'dd/mm/yyyy') || '|' || to_char(vencimento, 'dd/mm/yyyy')"
    " || '|' || valor from vorna_fin.cheque_pre order by sequencial_cheque_pre";
// A receipt row reads: title, kind, gross, net, two additions, two discounts, date, then the
// accounts of those four adjustments. Ordering by the key makes the result comparable as a plain
// list.
constexpr const char* kLinhaRecebimento =
    "select sequencial_titulo_receber || '|' || codigo_tipo_baixa || '|' || valor_bruto || '|' || valor_liquido || '|'"
    " || acrescimo1 || '|' || acrescimo2 || '|' || desconto1 || '|' || desconto2 || '|' || to_char(data, 'dd/mm/yyyy')"
    " || '|' || conta_acrescimo1 || '|' || conta_acrescimo2 || '|' || conta_desconto1 || '|' || conta_desconto2"
    " from vorna_fin.recebimento_titulo_cheque order by id_recebimento_titulo_cheque";

// The cast is to a reference, so a step that runs while another form is active throws
// std::bad_cast instead of reading controls of the wrong form.
TF_Recebimento_Titulo_Cheque& Recebimento(TCustomForm& f) { return dynamic_cast<TF_Recebimento_Titulo_Cheque&>(f); }
TF_Recebimento_Titulo_Cheque_Detalhe& Detalhe(TCustomForm& f) {
    return dynamic_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f);
}
// The receipt form and the entry dialog work on this one query, which the settlement form holds.
// It is reached through that form's global pointer, so call it only from steps that run while the
// settlement form exists.
TQuery& Cheques() { return *F_Recebimento_Titulo->Q_Cheque_Pre; }

// Common ground of the cheque tests: the cheque data on top of the settlement data, and two
// helpers that script the way from the title list to the receipt form and through the entry
// dialog. The helpers only add steps; a test checks the database and the recorded messages after
// Mostra.
class RecebimentoCheque : public LiquidacaoDatabase {
protected:
    void SetUp() override {
        // The base prepares the database first, since the statements of kChequeDados build on it.
        LiquidacaoDatabase::SetUp();
        for (const char* sql : kChequeDados) Exec(sql);
    }
    // Titles listed by key, kind 4 typed, the titles marked and "Baixar": the receipt form shows.
    static void Baixa(UiDriver& d, const std::vector<const char*>& chaves) {
        // A key is typed in Edit1 and the focus then moves to Edit3, because leaving the field is
        // what brings the title into the list. Several keys therefore need this pair of steps for
        // each one.
        for (const char* c : chaves) d.SetText("Edit1", c).Focus("Edit3");
        d.SetText("Edit3", "4").Focus("Edit1");
        // Grid rows count from 1. The first is selected without Ctrl, to start a selection, and
        // the following ones with Ctrl, to add to it; a plain selection each time would leave only
        // the last title marked.
        for (size_t i = 0; i < chaves.size(); ++i) d.SelectRow("DBGrid3", static_cast<int>(i + 1), i == 0 ? ssNone : ssCtrl);
        d.Click("b_baixar").ExpectForm("F_Recebimento_Titulo_Cheque");
    }
    // One cheque typed in the entry dialog (which "Adiciona" opened) and saved with the button.
    static void Cheque(UiDriver& d, const char* numero, const char* valor, const char* banco = "237",
                       const char* gravar = "B_Grava") {
        // The due date lies a month after the receipt date of 20/03/2025, so the check on past
        // dates lets it through. The value replaces whatever the dialog offered, and the bank and
        // the closing button can be varied by the caller.
        d.SetText("DBEdit1", banco)
            .SetText("DBEdit2", "0001")
            .SetText("DBEdit3", "006598")
            .SetText("DBEdit5", numero)
            .SetText("DBDateEdit1", "20/04/2025")
            .SetText("DBEdit9", valor)
            .Click(gravar);
    }
};

// One title of 150,00 is paid by three cheques of 50,00. The test follows the two running values,
// the cheque total and the count of saved cheques, and then compares every column written: one
// receipt row, three cheque rows and three links.
TEST_F(RecebimentoCheque, OneTitlePaidByThreeChequesWritesOneReceiptAndThreeLinks) {
    UiDriver driver;
    Baixa(driver, {"1005"});
    driver
        .Do("the kind's account, locked",
            [](TCustomForm& f) {
                auto& r = Recebimento(f);
                EXPECT_EQ(f.Caption(), "Detalhes Recebimento");
                // An active account is loaded from the kind and locked: the field is read-only and
                // grey and its search button is off. The test with an inactive account shows the
                // other outcome, where this lock is skipped.
                EXPECT_EQ(r.Edit3->Text(), "12345");
                EXPECT_TRUE(r.Edit3->ReadOnly());
                EXPECT_EQ(r.Edit3->Color, clBtnFace);
                EXPECT_FALSE(r.b_conta->Enabled());
                EXPECT_EQ(r.lbNomeConta->Caption(), "CONTA MOVIMENTO");
                EXPECT_EQ(r.lbTotalTitulos->Caption(), "150,00");
            })
        .Click("SpeedButton1")
        .ExpectForm("F_Recebimento_Titulo_Cheque_Detalhe")
        .Do("the first cheque offers the titles' total",
            [](TCustomForm& f) {
                EXPECT_EQ(f.Caption(), "Detalhe Recebimento Cheque");
                // Only the first cheque gets a value offered, here the whole 150 of the title. The
                // species starts as CHQ.
                EXPECT_EQ(Cheques().FieldByName("VALOR")->AsString(), "150");
                EXPECT_EQ(Cheques().FieldByName("CODIGO_ESPECIE")->AsString(), "CHQ");
                EXPECT_EQ(Detalhe(f).lbCliente->Caption(), "CLIENTE CEM LTDA");
                EXPECT_EQ(Detalhe(f).lblEmpenho->Caption(), "Empenho");
            });
    // 50,00 is typed over the offered 150, which leaves 100,00 still to be covered by further
    // cheques.
    Cheque(driver, "000001", "50,00");
    driver.Do("the bank's name and the due date copied", [](TCustomForm& f) {
        EXPECT_EQ(Recebimento(f).lbTotalCheque->Caption(), "50,00");
        // With a single title another cheque may still be added, so the button stays on. With
        // several titles the first saved cheque turns it off.
        EXPECT_TRUE(Recebimento(f).SpeedButton1->Enabled());
    });
    driver.Click("SpeedButton1").Do("no value offered for the second", [](TCustomForm&) {
        // From the second cheque on no remainder is worked out: the value starts null and the user
        // has to type it. The counter holds the cheques already saved, so it is 1 while the second
        // one is being entered.
        EXPECT_TRUE(Cheques().FieldByName("VALOR")->IsNull());
        EXPECT_EQ(F_Recebimento_Titulo->v_total_cheques_inserido, 1);
    });
    Cheque(driver, "000002", "50,00");
    driver.Click("SpeedButton1").Do("two cheques counted", [](TCustomForm&) {
        EXPECT_EQ(F_Recebimento_Titulo->v_total_cheques_inserido, 2);
    });
    Cheque(driver, "000003", "50,00");
    // 50,00 three times makes 150,00, equal to the title total, which is what lets B_OK write the
    // receipt.
    driver.Do("total", [](TCustomForm& f) { EXPECT_EQ(Recebimento(f).lbTotalCheque->Caption(), "150,00"); })
        .Click("B_OK")
        .ExpectForm("F_Recebimento_Titulo")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
    // Title 1005, kind 4, gross and net 150, no additions or discounts, and 0 as the account of
    // each of them. Three cheques still give a single receipt for the net value of the title.
    EXPECT_EQ(Linhas(kLinhaRecebimento), std::vector<std::string>{"1005|4|150|150|0|0|0|0|20/03/2025|0|0|0|0"});
    // Each link pairs receipt 1 with one of the cheques 2 to 4. The keys are written out, so
    // fixture data that uses up cheque or receipt keys shifts these texts.
    EXPECT_EQ(Linhas("select id_recebimento_titulo_cheque || '/' || sequencial_cheque_pre from"
                     " vorna_fin.link_recebimento_cheque order by sequencial_cheque_pre"),
              (std::vector<std::string>{"1/2", "1/3", "1/4"}));
    // The part the three rows share. Near its end, 7 is the account's key, 31 the key of agency
    // 0001 in bank 237, 2 the key of species CHQ, and "-" the missing code line. The rows then add
    // the number, the due date in both of its columns and the value.
    const std::string comum = "F|1|1|0|20/03/2025|100|7|31|2|-|237|0001|006598|";
    EXPECT_EQ(Linhas(kLinhaCheque), (std::vector<std::string>{comum + "000001|20/04/2025|20/04/2025|50",
                                                              comum + "000002|20/04/2025|20/04/2025|50",
                                                              comum + "000003|20/04/2025|20/04/2025|50"}));
    // The closing date is read from the title, so this also proves that the receipt closed the
    // title itself and did not merely add rows beside it.
    EXPECT_EQ(Scalar("select usuario || ' ' || to_char(data_baixa, 'dd/mm/yyyy') from vorna_fin.recebimento_titulo_cheque r,"
                     " vorna_fin.titulo_receber t where t.sequencial_titulo_receber = r.sequencial_titulo_receber"),
              "DEMO 20/03/2025");
}

// Cheques are saved as they are entered, before B_OK. A refused OK therefore leaves the cheque row
// in place, and it is the later Cancel that has to take it out again.
TEST_F(RecebimentoCheque, ChequesThatDoNotAddUpToTheTitlesAreRefusedAndNothingIsWritten) {
    UiDriver driver;
    Baixa(driver, {"1005"});
    driver.Click("SpeedButton1");
    // One cent more than the title's 150,00, the smallest difference the comparison must still
    // see.
    Cheque(driver, "000001", "150,01");
    driver.Click("B_OK")
        .AnswerMessage(mbOK, kTotaisDiferentes)
        .Do("the form stays open", [](TCustomForm& f) { EXPECT_EQ(f.Name(), "F_Recebimento_Titulo_Cheque"); })
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
    // The box has already been answered by the script; its record is fetched here because the icon
    // must be a warning, not an error. The ASSERT guards the pointer used on the next line.
    const MessageRecord* m = Mensagem(driver, kTotaisDiferentes);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->icon, mtWarning);
    // Neither a receipt nor a link may be left over from the refused OK.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.recebimento_titulo_cheque"), "0");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.link_recebimento_cheque"), "0");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.cheque_pre"), "0") << "Cancel removed the saved cheque";
}

TEST_F(RecebimentoCheque, TotalsAreComparedWithTwoDecimals) {
    // 150,004 of titles is 150,00 to the user: a cheque of 150,00 settles it.
    UiDriver driver;
    Baixa(driver, {"1005"});
    // The net value is changed in the work rows directly. Edit has to come before the assignment,
    // and Post puts the new value where the totals are taken from.
    driver.Do("a net of 150,004", [](TCustomForm&) {
        TQuery& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
        w.Edit();
        // Compared as raw numbers, 150.004 and 150.00 differ and OK would refuse them. Rounded to
        // two decimals both are 150.00.
        w.FieldByName("VALOR_LIQUIDO")->SetAsFloat(150.004);
        w.Post();
    });
    driver.Click("SpeedButton1");
    Cheque(driver, "000001", "150,00");
    driver.Click("B_OK").ExpectForm("F_Recebimento_Titulo").Click("B_Sair");
    Mostra(driver);
    // An empty message list is the real check: a box about different totals would show up here.
    EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.link_recebimento_cheque"), "1");
}

TEST_F(RecebimentoCheque, AnInactiveKindAccountIsNotAnnouncedAtShowButRefusedWhenLeft) {
    // Account 7 is the one the payment kind brings. Making it inactive before the forms open
    // separates three lookups: at show, on leaving the field and at the start of a new cheque.
    Exec("update vorna_fin.conta_corrente set ativa = 'N' where sequencial_conta_corrente = 7");
    UiDriver driver;
    Baixa(driver, {"1005"});
    driver
        .Do("no box, the lock step skipped",
            [](TCustomForm& f) {
                // The number is filled in, but without a name and without the lock. The field
                // stays editable so that the user can type another account.
                EXPECT_EQ(Recebimento(f).Edit3->Text(), "12345");
                EXPECT_FALSE(Recebimento(f).Edit3->ReadOnly());
                EXPECT_EQ(Recebimento(f).lbNomeConta->Caption(), "");
            })
        .Focus("Edit3")
        .Focus("DBGrid2")
        .AnswerMessage(mbOK, "Número de Conta Corrente Inválido !")
        .Do("focus kept", [](TCustomForm& f) { EXPECT_EQ(f.ActiveControl(), Recebimento(f).Edit3); })
        // A new cheque finds its account by number alone, active or not.
        .Click("SpeedButton1")
        .ExpectForm("F_Recebimento_Titulo_Cheque_Detalhe")
        .Do("account 7", [](TCustomForm&) { EXPECT_EQ(Cheques().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsString(), "7"); })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
        .Do("a number of no account", [](TCustomForm& f) { Recebimento(f).Edit3->SetText("99999"); })
        .Click("SpeedButton1")
        .AnswerMessage(mbOK, "Número de Conta Corrente Inválido !")
        .Do("no row started", [](TCustomForm& f) {
            // The account is checked before a row is inserted. Number 99999 belongs to no account,
            // so the query must still be browsing, with no half-started cheque left in it.
            EXPECT_EQ(Cheques().State(), dsBrowse);
            EXPECT_TRUE(Cheques().IsEmpty());
            EXPECT_EQ(f.Name(), "F_Recebimento_Titulo_Cheque");
        })
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
    // The three boxes in order: the account refused on leaving Edit3, the question about the
    // unsaved cheque, and the account refused for the new cheque. Only the first and the last are
    // errors, hence indexes 0 and 2.
    ASSERT_EQ(driver.Messages().size(), 3u) << driver.Trail();
    EXPECT_EQ(driver.Messages()[0].icon, mtError);
    EXPECT_EQ(driver.Messages()[2].icon, mtError);
    // Settlement, receipt and entry dialog make three. The second click on SpeedButton1 was
    // refused before its dialog opened; otherwise there would be four.
    EXPECT_EQ(driver.FormsShown().size(), 3u) << "the entry dialog shown once";
}

// Several titles take exactly one cheque, which is linked to every receipt. The net values 150,
// 200 and 50 make the 400 that is offered as its value.
TEST_F(RecebimentoCheque, SeveralTitlesArePaidByOneChequeLinkedToEachReceipt) {
    UiDriver driver;
    Baixa(driver, {"1005", "1007", "1008"});
    driver.Click("SpeedButton1").Do("the titles' total offered", [](TCustomForm&) {
        EXPECT_EQ(Cheques().FieldByName("VALOR")->AsString(), "400");
    });
    // The dialog is left with B_Novo instead of B_Grava. The cheque is saved, but as no second one
    // is allowed here, control must return to the receipt form instead of starting a new entry.
    Cheque(driver, "000001", "400,00", "237", "B_Novo");
    driver.ExpectForm("F_Recebimento_Titulo_Cheque")
        .Do("no second cheque, Adiciona off",
            [](TCustomForm& f) {
                // The Insert key pressed after this step must respect the same rule as the
                // disabled button: if it opened the dialog, the following click on B_OK would not
                // lead back to the settlement form.
                EXPECT_FALSE(Recebimento(f).SpeedButton1->Enabled());
                EXPECT_EQ(Cheques().RecordCount(), 1);
            })
        .PressKey(VK_INSERT)
        .Click("B_OK")
        .ExpectForm("F_Recebimento_Titulo")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
    // Each receipt keeps the net value of its own title; the 400 of the cheque is not repeated in
    // them.
    EXPECT_EQ(Linhas("select sequencial_titulo_receber || ':' || valor_liquido from vorna_fin.recebimento_titulo_cheque"
                     " order by 1"),
              (std::vector<std::string>{"1005:150", "1007:200", "1008:50"}));
    // All three receipts point to cheque 2: three links, one cheque row.
    EXPECT_EQ(Linhas("select r.sequencial_titulo_receber || ':' || l.sequencial_cheque_pre from"
                     " vorna_fin.link_recebimento_cheque l join vorna_fin.recebimento_titulo_cheque r"
                     " on r.id_recebimento_titulo_cheque = l.id_recebimento_titulo_cheque order by 1"),
              (std::vector<std::string>{"1005:2", "1007:2", "1008:2"}));
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.cheque_pre"), "1");
}

// The settlement's cheque grid, reopened after the receipt, shows what each cheque paid: the
// receipts reached through the link the dialogs write (one title by three cheques, two titles by
// one cheque).
TEST_F(RecebimentoCheque, TheChequeGridShowsWhatEachChequeSettled) {
    // One pass of the test: the titles to settle, the cheques to enter, and what the reopened grid
    // should list in order.
    struct Caso {
        std::vector<const char*> titulos;
        std::vector<std::pair<const char*, const char*>> cheques;  // number, value typed
        std::vector<std::string> baixado;                         // number:VALOR_BAIXADO
    };
    // In the first case the settled value is each cheque's own share (100 + 30 + 20 = 150), not
    // the receipt's 150 repeated three times. In the second, one cheque covers receipts of 200 and
    // 50 and must show their sum, 250.
    const std::vector<Caso> casos = {
        {{"1005"}, {{"000001", "100,00"}, {"000002", "30,00"}, {"000003", "20,00"}},
         {"000001:100", "000002:30", "000003:20"}},
        {{"1007", "1008"}, {{"000004", "250,00"}}, {"000004:250"}},
    };
    // The passes share one database, so their titles must not overlap: 1005 is already closed when
    // the second pass starts. The second expected list also shows that cheques of the first pass
    // do not appear in the grid.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulos.size());
        UiDriver driver;
        std::vector<std::string> grade;
        Baixa(driver, c.titulos);
        for (const auto& [numero, valor] : c.cheques) {
            driver.Click("SpeedButton1");
            Cheque(driver, numero, valor);
        }
        driver.Click("B_OK")
            .ExpectForm("F_Recebimento_Titulo")
            .Do("the cheque grid reopened", [&grade](TCustomForm&) {
                // The rows in memory date from before the receipt and its links were written.
                // Closing and opening runs the query again, so VALOR_BAIXADO is read from what was
                // stored.
                Cheques().Close();
                Cheques().Open();
                for (Cheques().First(); !Cheques().Eof(); Cheques().Next())
                    grade.push_back(Cheques().FieldByName("NUMERO_CHEQUE")->AsString() + ":" +
                                    Cheques().FieldByName("VALOR_BAIXADO")->AsString());
            })
            .Click("B_Sair");
        Mostra(driver);
        EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
        EXPECT_EQ(grade, c.baixado);
    }
}

// The host's removal of a cheque (VORNA_FIN.PKG_CHEQUE_PRE.EXCLUIR) through a block, as the
// settled receipts call it: its links and the receipts it alone paid go, and their titles reopen.
TEST_F(RecebimentoCheque, RemovingAChequeTakesItsLinksAndTheReceiptsOnlyItPaid) {
    // Runs the removal as a block with a bound key. The key arrives as text from Scalar; std::stoi
    // throws if that text is no number, so a missing cheque stops the test instead of passing as a
    // removal of nothing.
    auto exclui = [](const std::string& cheque) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("BEGIN vorna_fin.pkg_cheque_pre.excluir(:k); END;");
        q.ParamByName("k").SetAsInteger(std::stoi(cheque));
        q.ExecSQL();
    };
    // Counts how many of the three titles the view of open titles lists: 0 once they are settled,
    // 3 after they reopen.
    const std::string abertos =
        "select count(*) from vorna_fin.v_titulo_receber_aberto where sequencial_titulo_receber in (1005, 1007, 1008)";
    {
        // One cheque for three titles.
        UiDriver driver;
        // The settled state is produced through the forms, so the removal is tried on the rows and
        // links that the dialogs really write.
        Baixa(driver, {"1005", "1007", "1008"});
        driver.Click("SpeedButton1");
        Cheque(driver, "000001", "400,00");
        driver.Click("B_OK").ExpectForm("F_Recebimento_Titulo").Click("B_Sair");
        Mostra(driver);
    }
    // Checked before the removal, since the later count of 3 proves a reopening only if the titles
    // were closed at this point.
    ASSERT_EQ(Scalar(abertos), "0");
    exclui(Scalar("select sequencial_cheque_pre from vorna_fin.cheque_pre"));
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.cheque_pre"), "0");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.link_recebimento_cheque"), "0");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.recebimento_titulo_cheque"), "0");
    EXPECT_EQ(Scalar(abertos), "3");
    // Besides being listed as open again, the titles must have lost their closing date and
    // received value.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where sequencial_titulo_receber in (1005, 1007, 1008)"
                     " and data_baixa is null and valor_recebido is null"),
              "3");
    {
        // Two cheques for one title: the receipt stays with the cheque that still pays it.
        UiDriver driver;
        // Title 1005 can be settled a second time here because the removal above reopened it.
        Baixa(driver, {"1005"});
        driver.Click("SpeedButton1");
        Cheque(driver, "000002", "100,00");
        driver.Click("SpeedButton1");
        Cheque(driver, "000003", "50,00");
        driver.Click("B_OK").ExpectForm("F_Recebimento_Titulo").Click("B_Sair");
        Mostra(driver);
    }
    // Takes away the cheque of 100,00 and leaves the one of 50,00. The receipt is still reached by
    // one link, so it has to survive.
    exclui(Scalar("select sequencial_cheque_pre from vorna_fin.cheque_pre where numero_cheque = '000002'"));
    EXPECT_EQ(Linhas("select numero_cheque from vorna_fin.cheque_pre"), std::vector<std::string>{"000003"});
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.link_recebimento_cheque"), "1");
    // The receipt keeps its full net value of 150: removing one of its cheques does not reduce it
    // to the 50 still linked.
    EXPECT_EQ(Scalar("select sequencial_titulo_receber || ':' || valor_liquido from vorna_fin.recebimento_titulo_cheque"),
              "1005:150");
}

TEST_F(RecebimentoCheque, CancelDeletesTheSavedChequesInOneTransaction) {
    // A case with a trigger makes the database refuse one of the deletions that Cancel performs;
    // restantes is the number of cheques expected to be left.
    struct Caso {
        const char* nome;
        const char* gatilho;   // "" for none
        std::string restantes;
    };
    // The trigger refuses cheque 000001 on purpose. As the rows go latest first, 000002 is already
    // deleted when the refusal comes, and a count of 2 is reached only if that deletion is rolled
    // back. Refusing 000002 instead would prove nothing, because no deletion would have come
    // before it.
    const Caso casos[] = {
        {"both deleted", "", "0"},
        {"the deletion applied last refused (the rows go latest first): both kept",
         "create trigger vorna_fin.tr_teste_recusa before delete on vorna_fin.cheque_pre"
         " when old.numero_cheque = '000001' begin select raise(abort, 'exclusão recusada'); end",
         "2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.gatilho) Exec(c.gatilho);
        UiDriver driver;
        Baixa(driver, {"1005"});
        driver.Click("SpeedButton1");
        Cheque(driver, "000001", "50,00");
        driver.Click("SpeedButton1");
        Cheque(driver, "000002", "50,00");
        driver.Click("B_Cancela");
        // Only the refused case shows the error form, which must be closed before the script can
        // go on. Afterwards the receipt form is gone in both cases, whether or not the deletion
        // worked.
        if (*c.gatilho)
            driver.ExpectForm("F_Erro")
                .Do("the database's refusal shown",
                    [](TCustomForm& f) {
                        EXPECT_NE(dynamic_cast<TF_Erro&>(f).Memo1->Text().find("exclusão recusada"), std::string::npos);
                    })
                .Click("SpeedButton1");
        driver.ExpectForm("F_Recebimento_Titulo").Click("B_Sair");
        Mostra(driver);
        EXPECT_EQ(Scalar("select count(*) from vorna_fin.cheque_pre"), c.restantes);
        // The trigger goes before the clean-up, because it would refuse that deletion as well.
        if (*c.gatilho) Exec("drop trigger vorna_fin.tr_teste_recusa");
        // Empties the table for the next case, whose expected count takes in only its own two
        // cheques.
        Exec("delete from vorna_fin.cheque_pre");
    }
}

TEST_F(RecebimentoCheque, TheEntryDialogChecksDueDatesKeepsTheAgencyInItsBankAndTheCompanyOnUpdate) {
    // The stored row as the database has it, not as the dialog's query shows it: bank, agency key,
    // company, local, account key and holder, with "-" for a null agency or holder.
    auto linha = [this] {
        return Scalar("select codigo_banco || '|' || nvl(to_char(sequencial_agencia), '-') || '|' || codigo_empresa || '|'"
                      " || codigo_empresa_local || '|' || sequencial_conta_corrente || '|' || nvl(portador, '-')"
                      " from vorna_fin.cheque_pre");
    };
    // The steps store the row here at two moments, after the insert and after the update, and both
    // are compared at the end. It is declared before the driver, whose steps refer to it.
    std::vector<std::string> lidas;
    UiDriver driver;
    Baixa(driver, {"1005", "1008"});
    // 19/03/2025 is one day before the receipt date of 20/03/2025, so leaving the date field must
    // refuse it and take the focus back.
    driver.Click("SpeedButton1")
        .SetText("DBDateEdit1", "19/03/2025")
        .Focus("DBEdit9")
        .AnswerMessage(mbOK, "Data de vencimento não pode ser menor que a data atual!")
        .Do("focus back", [](TCustomForm& f) { EXPECT_EQ(f.ActiveControl(), static_cast<TControl*>(Detalhe(f).DBDateEdit1)); })
        .SetText("DBDateEdit1", "20/04/2025");
    // Agency 0001 exists in bank 237 with key 31. Under bank 999 the same code must find nothing,
    // so the agency key is stored as null and not borrowed from the other bank.
    Cheque(driver, "000001", "100,00", "999");
    driver.Do("agency 0001 is no agency of bank 999; one cheque of two titles: Adiciona off",
              [&](TCustomForm& f) {
                  lidas.push_back(linha());
                  EXPECT_FALSE(Recebimento(f).SpeedButton1->Enabled());
              })
        .Click("SpeedButton2")
        .SetText("DBEdit1", "237 OR 1=1")
        .SetText("DBEdit8", "PORTADOR")
        .Do("company, local and account changed in the row", [](TCustomForm&) {
            // The three keys are altered in the row behind the dialog's back. The update must
            // leave these columns as they were inserted, so the second reading still shows 1, 1
            // and 7, not 5, 6 and 8.
            Cheques().FieldByName("CODIGO_EMPRESA")->SetAsFloat(5);
            Cheques().FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsFloat(6);
            Cheques().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(8);
        })
        .Click("B_Grava")
        .Do("read back", [&](TCustomForm&) { lidas.push_back(linha()); })
        .Click("SpeedButton3")
        .AnswerMessage(mbYes, "Deseja excluir registro?")
        .Do("removing the only cheque enables Adiciona",
            [](TCustomForm& f) {
                // The limit of one cheque for several titles depends on the rows present: once the
                // single cheque is gone, a new one may be entered.
                EXPECT_TRUE(Cheques().IsEmpty());
                EXPECT_TRUE(Recebimento(f).SpeedButton1->Enabled());
            })
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
    // In the second row the odd bank text is stored as typed and the agency key stays null. Had
    // the text been joined into the lookup's SQL, its "OR 1=1" would have matched an agency.
    EXPECT_EQ(lidas, (std::vector<std::string>{"999|-|1|1|7|-", "237 OR 1=1|-|1|1|7|PORTADOR"}));
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.cheque_pre"), "0");
}

TEST_F(RecebimentoCheque, ATitleRemovedFromTheReceiptLeavesItsWorkRowsAndTotal) {
    // Which title goes depends on the current row of the grid, so the test does not assume one. It
    // reads the value left in the work table and expects the caption to agree with it.
    std::string restante;
    UiDriver driver;
    Baixa(driver, {"1005", "1008"});
    driver.Do("both titles", [](TCustomForm& f) { EXPECT_EQ(Recebimento(f).lbTotalTitulos->Caption(), "200,00"); })
        .Click("b_exclui")
        .AnswerMessage(mbYes, "Deseja excluir registro?")
        .Do("one title left", [&](TCustomForm& f) {
            EXPECT_EQ(Scalar("select count(*) from work_recebimento"), "1");
            // Two fixed decimals and the session's decimal sign give the same form as the caption,
            // for example 150,00, so the texts can be compared directly.
            restante = Scalar("select to_char(valor_liquido, 'FM990D00') from work_recebimento");
            EXPECT_EQ(Recebimento(f).lbTotalTitulos->Caption(), restante);
        })
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
    // One of the two titles must be what remains. The check also fails if the step did not run,
    // since restante would then still be empty.
    EXPECT_TRUE(restante == "150,00" || restante == "50,00") << restante;
}

TEST_F(RecebimentoCheque, AReceiptOnlyShownWritesNoReceiptRowsButCommitsAndRefreshes) {
    // With operacao_cheque set to "C", OK writes neither receipts nor links. The cheque saved
    // before it must nevertheless be kept, and the transaction must not stay open.
    UiDriver driver;
    Baixa(driver, {"1005"});
    driver.Click("SpeedButton1");
    Cheque(driver, "000001", "150,00");
    driver.Do("shown only", [](TCustomForm& f) { Recebimento(f).operacao_cheque = "C"; })
        .Click("B_OK")
        .ExpectForm("F_Recebimento_Titulo")
        .Do("the search ran, no transaction left",
            [](TCustomForm&) { EXPECT_FALSE(F_Recebimento_Titulo->Q_Cheque_Pre->Database().InTransaction()); })
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.recebimento_titulo_cheque"), "0");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.link_recebimento_cheque"), "0");
    // The cheque row is still there, which sets this OK apart from Cancel, where it would have
    // been deleted.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.cheque_pre"), "1");
}

TEST_F(RecebimentoCheque, TheBankAndSpeciesSearchesFillTheChequeAndItsDescriptions) {
    UiDriver driver;
    Baixa(driver, {"1005"});
    driver.Click("SpeedButton1")
        .Focus("DBEdit1")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal")
        .Do("the banks", [](TCustomForm&) {
            // The search lists both registered banks; Locate moves to the wanted row, and B_OK
            // takes the current row, not the first one.
            EXPECT_EQ(F_PesquisaGlobal->Query->RecordCount(), 2);
            F_PesquisaGlobal->Query->Locate("Banco", Variant(std::string("BANCO BRADESCO")));
        })
        .Click("B_OK")
        .Do("bank and name", [](TCustomForm& f) {
            // The choice fills the stored code and the name shown beside it, and the focus returns
            // to the field from which F3 was pressed.
            EXPECT_EQ(Cheques().FieldByName("CODIGO_BANCO")->AsString(), "237");
            EXPECT_EQ(Cheques().FieldByName("BANCO")->AsString(), "BANCO BRADESCO");
            EXPECT_EQ(f.ActiveControl(), static_cast<TControl*>(Detalhe(f).DBEdit1));
        })
        .Focus("DBEdit12")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal")
        .Do("the species by description", [](TCustomForm&) {
            // CHEQUE comes first because the list is ordered by description. The test then picks
            // DM, so that the result differs from the default species CHQ.
            EXPECT_EQ(F_PesquisaGlobal->Query->FieldByName("Descrição")->AsString(), "CHEQUE");
            F_PesquisaGlobal->Query->Locate("Código", Variant(std::string("DM")));
        })
        .Click("B_OK")
        .Do("species and description", [](TCustomForm&) {
            EXPECT_EQ(Cheques().FieldByName("CODIGO_ESPECIE")->AsString(), "DM");
            EXPECT_EQ(Cheques().FieldByName("DESCRICAO_ESPECIE")->AsString(), "DUPLICATA");
        })
        .SetText("DBEdit9", "150,00")
        .Click("B_Grava")
        .Click("B_OK")
        .Click("B_Sair");
    Mostra(driver);
    // The agency key is read without nvl, so its null leaves the gap between the two bars. Species
    // 1 is DM; the default would have given 2.
    EXPECT_EQ(Scalar("select codigo_banco || '|' || sequencial_agencia || '|' || sequencial_especie_titulo"
                     " from vorna_fin.cheque_pre"),
              "237||1") << "no agency typed, no agency key";
}

// The workstation's reader: the switch on and its parameter row.
class LeitorCheque : public RecebimentoCheque {
protected:
    // Turns the reader on and inserts the parameter row of company 1 for this workstation, with
    // the station name in upper case. "resto" is ready SQL for speed, data bits, stop bits, parity
    // and flow, in that order. A call adds a row and does not replace one, so a second call in the
    // same test must delete the old row first.
    void Leitor(const std::string& tipo, const std::string& porta = "", const std::string& resto = "null, null, null, null, null") {
        Exec("update vorna.config_vorna set utiliza_leitor_cheque = 1");
        Exec("insert into vorna_pcp.parametro_balanca (codigo_empresa, estacao, tipo_leitor, porta_leitor,"
             " bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor)"
             " values (1, '" + AnsiUpperCase(RetornaNomeEstacao()) + "', '" + tipo + "', '" + porta + "', " + resto + ")");
    }
    // Waits until the bytes written reach the port, so that the next step delivers them.
    static void EsperaEntrada(const TComPort& porta) {
        // Waits up to 5 seconds for the descriptor to become readable without consuming anything;
        // the port itself reads the bytes later. A failed ASSERT leaves this helper only, and the
        // calling step continues.
        pollfd fd{porta.Handle(), POLLIN, 0};
        ASSERT_EQ(::poll(&fd, 1, 5000), 1) << "no input reached the port";
    }
};

// Leitor is not called, so the switch stays off. The fields are open for typing and the code line
// is locked, the reverse of what the tests with a reader find.
TEST_F(LeitorCheque, WithoutTheReaderTheFieldsAreTypedAndTheCodeLineStaysLocked) {
    UiDriver driver;
    Baixa(driver, {"1005"});
    driver.Click("SpeedButton1").Do("typing by hand", [](TCustomForm& f) {
        auto& d = Detalhe(f);
        EXPECT_FALSE(d.B_Porta->Visible());
        EXPECT_FALSE(d.ComLed1->Visible());
        for (TDBEdit* e : {d.DBEdit1, d.DBEdit2, d.DBEdit3, d.DBEdit5}) {
            EXPECT_FALSE(e->ReadOnly()) << e->Name();
            EXPECT_EQ(e->Color, clWindow) << e->Name();
        }
        EXPECT_TRUE(d.b_banco->Enabled());
        EXPECT_TRUE(d.DBEdit4->ReadOnly());
        EXPECT_EQ(d.DBEdit4->Color, clBtnFace);
        EXPECT_FALSE(d.B_CodigoBarra->Enabled());
        EXPECT_FALSE(d.ComPort->Connected());
    });
    Cheque(driver, "000001", "150,00");
    driver.Click("B_OK").Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(Scalar("select nvl(codigo_barra, '-') from vorna_fin.cheque_pre"), "-");
}

TEST_F(LeitorCheque, ALineTypedByAReaderFillsTheChequeAndIsCheckedOnlyOnANewCheque) {
    // Type "L" is a reader that types like a keyboard: no port is involved, and the code field
    // itself has to be open to receive the line.
    Leitor("L");
    const std::string curta = std::string(kLinhaLida).substr(0, 31);   // 29 characters once stripped
    UiDriver driver;
    Baixa(driver, {"1005"});
    driver.Click("SpeedButton1")
        .Do("the code field open for the reader",
            [](TCustomForm& f) {
                auto& d = Detalhe(f);
                EXPECT_TRUE(d.B_Porta->Visible());
                EXPECT_FALSE(d.DBEdit4->ReadOnly());
                EXPECT_EQ(d.DBEdit4->Color, clWindow);
                // The button that unlocks the code field is off here, because with this reader the
                // field is open from the start.
                EXPECT_FALSE(d.B_CodigoBarra->Enabled());
                EXPECT_TRUE(d.DBEdit1->ReadOnly());
                EXPECT_FALSE(d.b_banco->Enabled());
                EXPECT_EQ(f.ActiveControl(), static_cast<TControl*>(d.DBEdit4));
                EXPECT_EQ(d.Tipo_Leitor, "L");
            })
        .SetText("DBEdit4", kLinhaLida)
        .Focus("DBEdit9")
        .Do("the line split into the cheque's fields",
            [](TCustomForm& f) {
                // The fields are filled when the focus leaves the code field. The stored line has
                // lost its two marks, and the bank's name is looked up from the code 237.
                TQuery& c = Cheques();
                EXPECT_EQ(c.FieldByName("CODIGO_BANCO")->AsString(), "237");
                EXPECT_EQ(c.FieldByName("BANCO")->AsString(), "BANCO BRADESCO");
                EXPECT_EQ(c.FieldByName("CODIGO_AGENCIA")->AsString(), "0001");
                EXPECT_EQ(c.FieldByName("NUMERO_CHEQUE")->AsString(), "000001");
                EXPECT_EQ(c.FieldByName("NUMERO_CONTA")->AsString(), "006598");
                EXPECT_EQ(c.FieldByName("CODIGO_BARRA")->AsString(), kLinhaGravada);
            })
        .Click("B_Grava")
        .Click("SpeedButton2")
        .SetText("DBEdit4", curta)
        .Focus("DBEdit9")
        .Click("B_Grava")
        .Click("SpeedButton1")
        .SetText("DBEdit4", curta)
        .Focus("DBEdit9")
        .AnswerMessage(mbOK, "Quantidade de caracteres inválida para o código de barras !")
        .Do("focus kept", [](TCustomForm& f) { EXPECT_EQ(f.ActiveControl(), static_cast<TControl*>(Detalhe(f).DBEdit4)); })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
    // The length box and the question about the unsaved cheque. A third box would mean that the
    // short line had also been refused while editing the saved cheque, where its length is not
    // checked.
    EXPECT_EQ(driver.Messages().size(), 2u) << driver.Trail();
}

TEST_F(LeitorCheque, TheSerialReaderOnAPseudoTerminalDeliversWholePacketsToTheActiveDialog) {
    // The pseudo-terminal stands in for the reader: the test writes to one end, and the dialog
    // opens the other as COM7 through the [serial] setting.
    PseudoTerminal pty;
    ScopedSettings settings{"[serial]\nCOM7=" + pty.slave + "\n", "leitor_cheque"};
    Leitor("S", "COM7", "9600, 8, 1, 'Par', 'Hardware'");
    // A packet is the line framed by \x02 and < in front and : and \x03 behind, so 32 characters
    // become 36 bytes.
    const std::string pacote = std::string("\x02<") + kLinhaLida + ":\x03";
    const std::string outro = std::string("\x02<") + "34100019<0180000025>600100012345" + ":\x03";
    // Filled by the wrapped event handlers further down: the packets delivered, and the lamp's
    // hint after each close of the port. They outlive the driver and its forms, since the handlers
    // refer to them.
    std::vector<std::string> pacotes, dicas;
    int descritor = -1;
    TComPort* porta = nullptr;
    UiDriver driver;
    Baixa(driver, {"1005"});
    driver.Click("SpeedButton1")
        .Do("the port open with the row's settings",
            [&](TCustomForm& f) {
                auto& d = Detalhe(f);
                porta = d.ComPort;
                ASSERT_TRUE(porta->Connected());
                termios t{};
                ASSERT_EQ(::tcgetattr(porta->Handle(), &t), 0);
                EXPECT_EQ(::cfgetispeed(&t), static_cast<speed_t>(B9600));
                EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
                EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
                // The pseudo-terminal forces CS8 and no parity: the framing asked is read instead.
                const TermiosFraming asked = FramingOf(porta->LineRequest());
                EXPECT_EQ(asked.cflag & CSIZE, static_cast<unsigned>(CS8));
                EXPECT_NE(asked.cflag & PARENB, 0u);
                EXPECT_EQ(asked.cflag & PARODD, 0u);
                EXPECT_EQ(d.ComLed1->Hint, "Leitor Ativado");
                EXPECT_EQ(d.ComLed1->State(), TLedState::On);
                EXPECT_TRUE(d.DBEdit4->ReadOnly());
                EXPECT_TRUE(d.B_CodigoBarra->Enabled());
                descritor = porta->Handle();
                // The original handler is kept and called from the new one, so the dialog works as
                // before while the test records what it is given.
                auto entrega = d.ComDataPacket1->OnPacket;
                d.ComDataPacket1->OnPacket = [&pacotes, entrega](TObject* s, const std::string& str) {
                    pacotes.push_back(str);
                    entrega(s, str);
                };
                auto fecha = porta->OnAfterClose;
                TComLed* lampada = d.ComLed1;
                // The original handler runs first, because it sets the hint that is recorded
                // afterwards. In the other order the list would hold the hint from before the
                // close.
                porta->OnAfterClose = [&dicas, fecha, lampada](TObject* s) {
                    fecha(s);
                    dicas.push_back(lampada->Hint);
                };
                // The packet's 36 bytes go out in three steps of 10, 15 and 11, with noise in
                // front of the start mark. Nothing may be delivered before the end mark, and the
                // noise must not become part of the packet.
                pty.Send("ruído" + pacote.substr(0, 10));
                EsperaEntrada(*porta);
            })
        .Do("second piece", [&](TCustomForm&) {
            EXPECT_TRUE(pacotes.empty());
            pty.Send(pacote.substr(10, 15));
            EsperaEntrada(*porta);
        })
        .Do("last piece", [&](TCustomForm&) {
            pty.Send(pacote.substr(25));
            EsperaEntrada(*porta);
        })
        .Do("one packet, the fields filled",
            [&](TCustomForm& f) {
                // The handler gets the bare line, without its frame and without the noise. After a
                // good line the focus moves on to the due date, the first thing left to type.
                EXPECT_EQ(pacotes, std::vector<std::string>{kLinhaLida});
                EXPECT_EQ(Cheques().FieldByName("CODIGO_BARRA")->AsString(), kLinhaGravada);
                EXPECT_EQ(Cheques().FieldByName("BANCO")->AsString(), "BANCO BRADESCO");
                EXPECT_EQ(f.ActiveControl(), static_cast<TControl*>(Detalhe(f).DBDateEdit1));
                // Two whole packets in a single write must come out as two deliveries. The known
                // line is sent last, so the row ends with its fields again.
                pty.Send(outro + pacote);
                EsperaEntrada(*porta);
            })
        .Do("two packets of one write, in order",
            [&](TCustomForm&) {
                // Three packets in all: the one sent in pieces and these two. The ASSERT protects
                // the indexes below.
                ASSERT_EQ(pacotes.size(), 3u);
                EXPECT_EQ(pacotes[1], "34100019<0180000025>600100012345");
                EXPECT_EQ(pacotes[2], kLinhaLida);
                EXPECT_EQ(Cheques().FieldByName("CODIGO_BARRA")->AsString(), kLinhaGravada);
            })
        .Click("B_CodigoBarra")
        .Do("the code field unlocked and focused",
            [](TCustomForm& f) {
                EXPECT_FALSE(Detalhe(f).DBEdit4->ReadOnly());
                EXPECT_EQ(Detalhe(f).DBEdit4->Color, clWindow);
                EXPECT_EQ(f.ActiveControl(), static_cast<TControl*>(Detalhe(f).DBEdit4));
            })
        .SetText("DBEdit9", "150,00")
        .Do("locked again once left", [](TCustomForm& f) {
            EXPECT_TRUE(Detalhe(f).DBEdit4->ReadOnly());
            EXPECT_EQ(Detalhe(f).DBEdit4->Color, clBtnFace);
        })
        .Click("B_Grava")
        .Do("a packet while the receipt form is active",
            [&](TCustomForm&) {
                // The entry dialog is closed, but the port stays open as long as the receipt form,
                // so the packet still arrives.
                pty.Send(outro);
                EsperaEntrada(*porta);
            })
        .Do("dropped", [&](TCustomForm&) {
            // The fourth packet was received, yet the saved row keeps its code line: without an
            // active entry dialog no cheque takes it.
            EXPECT_EQ(pacotes.size(), 4u);
            EXPECT_EQ(Scalar("select codigo_barra from vorna_fin.cheque_pre"), kLinhaGravada);
        })
        .Click("SpeedButton2")
        .Click("B_Porta")
        .AnswerSetupDialog()
        .Do("the port open again after its setup", [&](TCustomForm&) {
            EXPECT_TRUE(porta->Connected());
            // The port was closed and opened by its setup, so the descriptor is read again, and
            // the hints are cleared to leave only the final close in the list.
            descritor = porta->Handle();
            dicas.clear();
        })
        .Click("B_Grava")
        .Click("B_OK")
        .ExpectForm("F_Recebimento_Titulo")
        .Do("the reader released with the receipt form", [&](TCustomForm&) {
            // The port is closed exactly once, when the receipt form ends.
            EXPECT_EQ(dicas, std::vector<std::string>{"Leitor Desativado"});
            // F_GETFD fails with -1 on a closed descriptor. The number is used instead of the port
            // object, which may no longer exist once its form is gone.
            EXPECT_EQ(::fcntl(descritor, F_GETFD), -1);
        })
        .Click("B_Sair");
    Mostra(driver);
    bool setup = false;
    for (const DialogRecord& r : driver.Dialogs()) setup |= r.kind == "Setup";
    EXPECT_TRUE(setup);
    EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.link_recebimento_cheque"), "1");
}

// Every packet is checked before any field takes a piece of it: characters outside CMC-7 (NULs
// among them), a bank of no register, a short line on a new cheque, a packet without end. A good
// packet before them keeps its fields; a good one after them is taken.
TEST_F(LeitorCheque, APacketThatIsNoChequesLineIsRefusedAndWritesNothing) {
    PseudoTerminal pty;
    ScopedSettings settings{"[serial]\nCOM7=" + pty.slave + "\n", "leitor_cheque"};
    Leitor("S", "COM7", "9600, 8, 1, 'Nenhum', 'Nenhum'");
    // Builds the frame around a std::string, so NUL bytes inside the line are carried along.
    auto pacote = [](const std::string& linha) { return "\x02<" + linha + ":\x03"; };
    const std::string erro = "Erro na leitura do cheque!\r";
    const std::string foraCmc7 = erro + "O código lido tem caracteres fora do padrão CMC-7.";
    struct Caso {
        const char* nome;
        std::string bytes;
        std::string caixa;   // "" : dropped without a word
    };
    // The first line needs its length of 32, as a plain literal would end at the first NUL. It is
    // split after \0\0 because \012 would be read as one octal escape. The short line counts 29
    // digits without its marks, and the 5000 bytes have no end mark.
    const Caso casos[] = {
        {"NULs in the agency", pacote(std::string("2370\0\0" "12<0180000015>600100065987", 32)), foraCmc7},
        {"a letter", pacote("2370001A<0180000015>600100065987"), foraCmc7},
        {"a bank of no register", pacote("99900012<0180000015>600100065987"), erro + "Banco 999 não cadastrado."},
        {"a short line on a new cheque", pacote("23700012<0180000015>60010006598"),
         erro + "Quantidade de caracteres inválida para o código de barras !"},
        {"a packet without end", "\x02<" + std::string(5000, '7'), ""},
    };
    TComPort* porta = nullptr;
    UiDriver driver;
    Baixa(driver, {"1005"});
    driver.Click("SpeedButton1").Do("a good packet", [&](TCustomForm& f) {
        porta = Detalhe(f).ComPort;
        ASSERT_TRUE(porta->Connected());
        // A known good line comes first, so that every later refusal can be checked against fields
        // that already hold values.
        pty.Send(pacote(kLinhaLida));
        EsperaEntrada(*porta);
    });
    for (const Caso& c : casos) {
        driver.Do(c.nome, [&](TCustomForm&) {
            // The step refers to its case, so the table of cases must live until Mostra has
            // returned.
            pty.Send(c.bytes);
            EsperaEntrada(*porta);
        });
        // The packet without end raises no box, so no answer is scripted for it.
        if (!c.caixa.empty()) driver.AnswerMessage(mbOK, c.caixa);
        driver.Do("the good packet's fields kept", [&](TCustomForm&) {
            TQuery& q = Cheques();
            // The values of the good packet, in the dialog's row. A partly accepted bad line would
            // show here, for example 999 as the bank.
            EXPECT_EQ(q.FieldByName("CODIGO_BANCO")->AsString(), "237") << c.nome;
            EXPECT_EQ(q.FieldByName("CODIGO_AGENCIA")->AsString(), "0001") << c.nome;
            EXPECT_EQ(q.FieldByName("NUMERO_CONTA")->AsString(), "006598") << c.nome;
            EXPECT_EQ(q.FieldByName("CODIGO_BARRA")->AsString(), kLinhaGravada) << c.nome;
        });
    }
    driver
        .Do("a good packet after them",
            [&](TCustomForm&) {
                // Sent right after the packet without end: the bytes left unfinished must not
                // swallow the start of the next packet.
                pty.Send(pacote("34100019<0180000025>600100012345"));
                EsperaEntrada(*porta);
            })
        .Do("taken", [](TCustomForm&) {
            EXPECT_EQ(Cheques().FieldByName("CODIGO_BANCO")->AsString(), "341");
            EXPECT_EQ(Cheques().FieldByName("BANCO")->AsString(), "BANCO ITAU");
        })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
    std::vector<std::string> caixas;
    for (const MessageRecord& m : driver.Messages()) caixas.push_back(m.text);
    // Four refusals and the closing question. The packet without end leaves no trace in the list.
    EXPECT_EQ(caixas, (std::vector<std::string>{foraCmc7, foraCmc7, erro + "Banco 999 não cadastrado.",
                                                erro + "Quantidade de caracteres inválida para o código de barras !",
                                                "Dados alterados. Deseja gravar o registro?"}));
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.cheque_pre"), "0");
}

// A reader that types into the code field is checked the same way; the field gets back the line
// it had, and the focus stays on it.
TEST_F(LeitorCheque, ATypedLineWithAControlByteIsRefusedAndTheCodeFieldGetsItsLineBack) {
    Leitor("L");
    UiDriver driver;
    Baixa(driver, {"1005"});
    driver.Click("SpeedButton1")
        .SetText("DBEdit4", kLinhaLida)
        .Focus("DBEdit9")
        .Focus("DBEdit4")
        .SetText("DBEdit4", std::string("2370001\0<0180000015>600100065987", 32))
        .Focus("DBEdit9")
        .AnswerMessage(mbOK, "Erro na leitura do cheque!\rO código lido tem caracteres fora do padrão CMC-7.")
        .Do("the line it had, the focus kept",
            [](TCustomForm& f) {
                // The refused line touches no field: the row and the control both return to the
                // earlier line, in its stored form without the marks.
                EXPECT_EQ(Cheques().FieldByName("CODIGO_BARRA")->AsString(), kLinhaGravada);
                EXPECT_EQ(Cheques().FieldByName("CODIGO_AGENCIA")->AsString(), "0001");
                EXPECT_EQ(f.ActiveControl(), static_cast<TControl*>(Detalhe(f).DBEdit4));
                EXPECT_EQ(Detalhe(f).DBEdit4->Text(), kLinhaGravada);
            })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.cheque_pre"), "0");
}

// A refused line is told once, however it came: a packet while the code field is unlocked and
// focused, the field then left; a line the keyboard reader types and ends with Enter.
TEST_F(LeitorCheque, ARefusedLineIsToldOnceWhicheverWayItCame) {
    // The box could come twice because both the arrival of a line and the exit from the code field
    // check it. Each half of the test leaves the field after a refusal and expects one box about
    // it.
    const std::string foraCmc7 = "Erro na leitura do cheque!\rO código lido tem caracteres fora do padrão CMC-7.";
    const std::string linhaRuim = "2370001A<0180000015>600100065987";
    {
        PseudoTerminal pty;
        ScopedSettings settings{"[serial]\nCOM7=" + pty.slave + "\n", "leitor_cheque"};
        Leitor("S", "COM7", "9600, 8, 1, 'Nenhum', 'Nenhum'");
        UiDriver driver;
        Baixa(driver, {"1005"});
        driver.Click("SpeedButton1")
            .Click("B_CodigoBarra")
            .Do("a refused packet", [&](TCustomForm& f) {
                // The code field is unlocked and focused when the bad packet arrives. The later
                // step to DBEdit9 leaves that field, which is where a second box could appear.
                pty.Send("\x02<" + linhaRuim + ":\x03");
                EsperaEntrada(*Detalhe(f).ComPort);
            })
            .AnswerMessage(mbOK, foraCmc7)
            .SetText("DBEdit9", "150,00")
            .Click("B_Sair")
            .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
            .Click("B_Cancela")
            .Click("B_Sair");
        Mostra(driver);
        std::vector<std::string> caixas;
        for (const MessageRecord& m : driver.Messages()) caixas.push_back(m.text);
        // The complete list is compared, so a repeated refusal between the two boxes would fail
        // the test.
        EXPECT_EQ(caixas, (std::vector<std::string>{foraCmc7, "Dados alterados. Deseja gravar o registro?"}));
    }
    // The serial reader's row must go first, since Leitor only inserts and the workstation would
    // otherwise have two rows.
    Exec("delete from vorna_pcp.parametro_balanca");
    Leitor("L");
    UiDriver driver;
    Baixa(driver, {"1005"});
    driver.Click("SpeedButton1")
        .TypeText("DBEdit4", linhaRuim)
        .PressKey(VK_RETURN)
        .AnswerMessage(mbOK, foraCmc7)
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
        .Click("B_Cancela")
        .Click("B_Sair");
    Mostra(driver);
    std::vector<std::string> caixas;
    for (const MessageRecord& m : driver.Messages()) caixas.push_back(m.text);
    EXPECT_EQ(caixas, (std::vector<std::string>{foraCmc7, "Dados alterados. Deseja gravar o registro?"}));
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.cheque_pre"), "0");
}

TEST_F(LeitorCheque, APortThatIsNoTerminalIsRefusedWithTheReadersMessageAndNothingWritten) {
    const std::filesystem::path arquivo = std::filesystem::temp_directory_path() / "leitor_cheque_arquivo.txt";
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // port tries to open the file.
    std::ofstream(arquivo) << "intacto";
    struct Caso {
        const char* nome;
        std::string porta, mapa;
    };
    // The regular file is reached in two ways: through the mapping of COM7, and as the port name
    // itself with no mapping.
    const Caso casos[] = {
        {"COM7 mapped to a regular file", "COM7", "[serial]\nCOM7=" + arquivo.string() + "\n"},
        {"the file's path as the port", arquivo.string(), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ScopedSettings settings{c.mapa, "leitor_cheque"};
        // Each pass needs its own parameter row as the only one of the workstation.
        Exec("delete from vorna_pcp.parametro_balanca");
        Leitor("S", c.porta, "9600, 8, 1, 'Nenhum', 'Nenhum'");
        UiDriver driver;
        Baixa(driver, {"1005"});
        driver.Click("SpeedButton1")
            .AnswerMessage(mbOK, kProblemaLeitor)
            .Do("closed, the code line still unlockable",
                [](TCustomForm& f) {
                    // A port that fails to open does not close the dialog. The lamp shows it as
                    // off, and the code field can still be unlocked to type the line by hand.
                    EXPECT_FALSE(Detalhe(f).ComPort->Connected());
                    EXPECT_EQ(Detalhe(f).ComLed1->Hint, "Leitor Desativado");
                    EXPECT_TRUE(Detalhe(f).B_CodigoBarra->Enabled());
                })
            .Click("B_Sair")
            .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
            .Click("B_Cancela")
            .Click("B_Sair");
        Mostra(driver);
        const MessageRecord* m = Mensagem(driver, kProblemaLeitor);
        ASSERT_NE(m, nullptr) << driver.Trail();
        EXPECT_EQ(m->icon, mtError);
        std::ifstream in(arquivo);
        // The content is compared to prove that the attempt neither truncated the file nor sent
        // anything to it.
        std::string conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(conteudo, "intacto");
    }
    std::filesystem::remove(arquivo);
}

TEST_F(LeitorCheque, TheParameterRowMapsOntoThePortByOneTable) {
    // A parameter row as SQL values, and the port settings expected from it.
    struct Caso {
        const char* valores;   // speed, data bits, stop bits, parity, flow
        int baud, bits;
        TStopBits parada;
        TParity paridade;
        TFlowControl fluxo;
    };
    // The port starts as the cheque reader's design: 2400 baud, 7 bits, flow RTS/CTS here to show
    // an unknown flow text leaves it.
    const Caso casos[] = {
        {"9600, 8, 1, 'Nenhum', 'Nenhum'", 9600, 8, TStopBits::One, TParity::None, TFlowControl::None},
        {"14400, 5, 1.5, 'Par', 'Hardware'", 14400, 5, TStopBits::OneAndHalf, TParity::Even, TFlowControl::RtsCts},
        {"38400, 6, 2, 'Ímpar', 'Software'", 38400, 6, TStopBits::Two, TParity::Odd, TFlowControl::XonXoff},
        {"115200, 9, 0, 'Marca', 'outro'", 2400, 7, TStopBits::Two, TParity::Mark, TFlowControl::RtsCts},
        {"null, null, null, 'impar', null", 2400, 7, TStopBits::Two, TParity::Space, TFlowControl::RtsCts},
        {"4800, 7, 1.2, null, 'software'", 4800, 7, TStopBits::Two, TParity::Space, TFlowControl::RtsCts},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valores);
        Exec("delete from vorna_pcp.parametro_balanca");
        Leitor("S", "COM3", c.valores);
        TComPort porta;
        // The starting values make an untouched setting visible: speed 115200 and 9 data bits are
        // not accepted, so the port keeps 2400 and 7. Stop bits and parity behave differently: 0,
        // 1.2 or null give two stop bits, and null or 'impar' gives space parity. The texts match
        // exactly, so 'software' in lower case leaves the flow as it was.
        porta.BaudRate = 2400;
        porta.DataBits = 7;
        porta.FlowControl = TFlowControl::RtsCts;
        TQuery q;
        q.SetDatabaseName("Data_Base");
        AbreParametroLeitor(q);
        // Without a row there would be nothing to apply, and the comparisons below would only
        // describe the port's starting values.
        ASSERT_FALSE(q.IsEmpty());
        AplicaParametroLeitor(porta, q);
        EXPECT_EQ(porta.Port, "COM3");
        EXPECT_EQ(porta.BaudRate, c.baud);
        EXPECT_EQ(porta.DataBits, c.bits);
        EXPECT_EQ(porta.StopBits, c.parada);
        EXPECT_EQ(porta.Parity, c.paridade);
        EXPECT_EQ(porta.FlowControl, c.fluxo);
    }
    // Another workstation's or company's row is not the workstation's.
    Exec("update vorna_pcp.parametro_balanca set estacao = 'OUTRA'");
    // The row still exists, but under another station's name, so the lookup must come back empty
    // instead of taking whatever row there is.
    TQuery q;
    q.SetDatabaseName("Data_Base");
    AbreParametroLeitor(q);
    EXPECT_TRUE(q.IsEmpty());
}

}  // namespace
}  // namespace vorna::test
