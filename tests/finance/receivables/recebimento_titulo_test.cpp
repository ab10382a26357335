// The settlement of receivable titles on the settlement fixture: the proposed amounts at a base
// date, a cash settlement from listing to the receipt row, the kind box, the refusals, the list's
// criteria, the read-only title view, the returns mode through the assistant's steps, the work
// table's limits and the detail's recomputation. Scripts run through the scripted user; messages
// are read from its record and rows from the database.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "host/api/HostDevolucao.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"
#include "tests/support/baixa_devolucao.h"
#include "tests/support/liquidacao_fixture.h"

namespace vorna::test {
namespace {

// A row's columns as text: numbers as the database gives them, null as "-".
constexpr const char* kLinhaTrabalho =
    "select sequencial_titulo_receber || '|' || codigo_tipo_baixa || '|' || valor_bruto || '|' || valor_liquido"
    " || '|' || acrescimo1 || '|' || acrescimo2 || '|' || desconto1 || '|' || desconto2 || '|'"
    " || to_char(data, 'dd/mm/yyyy') || '|' || nvl(to_char(conta_acrescimo1), '-') || '|'"
    " || nvl(to_char(conta_acrescimo2), '-') || '|' || nvl(to_char(conta_desconto1), '-') || '|'"
    " || nvl(to_char(conta_desconto2), '-') || '|' || nvl(observacao, '-')";

// Each test queues its whole script on a UiDriver first, and the steps run when Mostra brings up
// the settlement screen. Anything read from the database or from a captured variable is therefore
// checked after Mostra. Keys 1001 and 1002 come from the fixture and carry the title numbers
// 000101 and 000102; the comments in the tests call them A and B.
class RecebimentoTitulo : public LiquidacaoDatabase {
protected:
    // Titles listed by key, then the kind typed and left.
    static void ListaETipo(UiDriver& d, const std::vector<const char*>& chaves, const char* tipo) {
        // Moving the focus to Edit3 makes the screen look the key up and add the title, so a
        // SetText without the Focus would list nothing. The keys accumulate: "1001" then "1002"
        // leaves both in the list.
        for (const char* c : chaves) d.SetText("Edit1", c).Focus("Edit3");
        // The kind is also taken on leaving its box, which is what enables b_baixar and sets the
        // grid's selection mode. With no keys given, the list stays empty and just the kind is
        // entered.
        d.SetText("Edit3", tipo).Focus("Edit1");
    }
    // The cast is to a reference, so a step that runs while another form is on top throws
    // std::bad_cast instead of reading the wrong object.
    static TF_Recebimento_Titulo& Form(TCustomForm& f) {
        return dynamic_cast<TF_Recebimento_Titulo&>(f);
    }
    // Columns in order: title, kind, gross, net, additions 1 and 2, discounts 1 and 2, date, the
    // accounts of those four amounts, note. Decimals come with a comma and without trailing zeros,
    // so 1023.30 reads 1023,3. The rows can still be read after the screen has closed.
    std::vector<std::string> Trabalho() {
        return Linhas(std::string(kLinhaTrabalho) + " from work_recebimento order by sequencial_titulo_receber");
    }
    // Same columns as the work rows, but in the order the receipts were written. An account that
    // was not used is 0 here, where the work table holds null and shows "-".
    std::vector<std::string> Recebimentos() {
        return Linhas(std::string(kLinhaTrabalho) + " from vorna_fin.recebimento_fatura order by sequencial_recebimento_fatura");
    }
};

// Checks what b_baixar stores in the work table for a bank kind. The receipt dialog is cancelled,
// which leaves the work rows in place to be compared.
TEST_F(RecebimentoTitulo, ProposalsFollowTheParametersAndTheBaseDate) {
    struct Caso {
        const char* dataBase;
        std::vector<std::string> linhas;
    };
    // One day moves both titles. 1001 is overdue and gains 0,33 of interest, from 23,3 to 23,63.
    // 1002 has a discount of 10 valid to 20/03 plus an abatement of 15: discount 1 is 25 on the
    // last day and 15 the day after. Its net is the updated value, 490 and then 500, which leaves
    // the abatement out. An account is proposed just where its amount is not zero.
    const Caso casos[] = {
        {"20/03/2025",
         {"1001|2|1000|1023,3|23,3|0|0|0|20/03/2025|901|-|-|-|-", "1002|2|500|490|0|0|25|0|20/03/2025|-|-|902|-|-"}},
        {"21/03/2025",
         {"1001|2|1000|1023,63|23,63|0|0|0|21/03/2025|901|-|-|-|-", "1002|2|500|500|0|0|15|0|21/03/2025|-|-|902|-|-"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dataBase);
        UiDriver driver;
        // The base date is entered and left before the titles are listed, so they are read with
        // their values at that date.
        driver.SetText("DataBase", c.dataBase).Focus("Edit1");
        ListaETipo(driver, {"1001", "1002"}, "2");
        driver.Do("both titles marked", [](TCustomForm& f) {
                  // Kind 2 allows several rows to be marked, which the Ctrl selection of row 2
                  // below depends on.
                  EXPECT_NE(Form(f).DBGrid3->DBOptions & dgMultiSelect, 0u);
                  EXPECT_TRUE(Form(f).b_baixar->Enabled());
              })
            .SelectRow("DBGrid3", 1)
            .SelectRow("DBGrid3", 2, ssCtrl)
            .Click("b_baixar")
            .ExpectForm("F_Recebimento_Titulo_Banco")
            .Click("B_Cancela")
            .Do("the marks are gone", [](TCustomForm& f) { EXPECT_EQ(Form(f).DBGrid3->SelectedRows().Count(), 0); })
            .Click("B_Sair");
        Mostra(driver);
        EXPECT_EQ(Trabalho(), c.linhas);
    }
}

// Days late are counted at the base date, not at today's date: a title due on 25/03 (today is
// 20/03) settled on 28/03 is three days late and gets its fine and three days of interest.
TEST_F(RecebimentoTitulo, ATitleFallingDueBeforeALaterBaseDateGetsItsFineAndInterest) {
    // Gives 1002 a fine of 10 and interest of 0.5 a day, and clears the discount and the abatement
    // so that the additions alone can move the net.
    Exec("update vorna_fin.titulo_receber set data_vencimento = to_date('25/03/2025', 'dd/mm/yyyy'), multa = 10,"
         " mora_diaria = 0.5, desconto = null, data_desconto = null, abatimento = null"
         " where sequencial_titulo_receber = 1002");
    struct Caso {
        const char* dataBase;
        std::string linha;
    };
    // The due date itself is not late, so 25/03 still proposes 500 with no addition account. On
    // 28/03 the addition is 10 + 3 x 0,5 = 11,5, the net is 511,5 and account 901 appears.
    const Caso casos[] = {
        {"20/03/2025", "1002|2|500|500|0|0|0|0|20/03/2025|-|-|-|-|-"},
        {"25/03/2025", "1002|2|500|500|0|0|0|0|25/03/2025|-|-|-|-|-"},
        {"28/03/2025", "1002|2|500|511,5|11,5|0|0|0|28/03/2025|901|-|-|-|-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dataBase);
        UiDriver driver;
        driver.SetText("DataBase", c.dataBase).Focus("Edit1");
        ListaETipo(driver, {"1002"}, "2");
        driver.SelectRow("DBGrid3", 1)
            .Click("b_baixar")
            .ExpectForm("F_Recebimento_Titulo_Banco")
            .Click("B_Cancela")
            .Click("B_Sair");
        Mostra(driver);
        EXPECT_EQ(Trabalho(), std::vector<std::string>{c.linha});
    }
}

// Calls PropoeBaixa directly, with no screen and no rows, to cover switch combinations that the
// fixture's parameters do not give.
TEST_F(RecebimentoTitulo, ValueRulesAddFineInterestDiscountAndAbatementWhereTheSwitchesSay) {
    TParametrosBaixa todos;
    // The fine goes to both additions but the interest to the first alone, so the two amounts must
    // differ in the overdue case. Likewise discount 1 takes the dated discount and discount 2 the
    // abatement.
    todos.acrescimo1Multa = todos.acrescimo1Mora = todos.acrescimo2Multa = 1;
    todos.desconto1DescontoAte = todos.desconto2Abatimento = 1;
    TParametrosBaixa desligados;
    desligados.acrescimo1Multa = 2;   // anything but 1 is off
    desligados.desconto1Abatimento = 2;
    // The discount date in the cases is d20. Settling on d20 still earns the discount and settling
    // on d21 does not, which fixes the limit as inclusive.
    const TDateTime d20 = EncodeDate(2025, 3, 20), d21 = EncodeDate(2025, 3, 21);
    struct Caso {
        const char* nome;
        TTituloBaixa titulo;
        TParametrosBaixa p;
        TDateTime base;
        TPropostaBaixa esperado;
    };
    // The net is the title's updated value passed through, not rebuilt from the parts: the last
    // case keeps 105 although both additions are 0. In the first case the interest of 2 is already
    // a total, so addition 1 is 10 + 2 = 12 and is not multiplied by the 3 days late. In the
    // third, discount 1 is 10, the gap between 200 and 190, and not the 5 held in the title.
    const Caso casos[] = {
        {"overdue: fine in both additions, interest in the first",
         {100, 112, 10, 2, 3, 0, 0, 0}, todos, d20, {100, 112, 12, 10, 0, 0}},
        {"not overdue: no fine nor interest", {100, 112, 10, 2, 0, 0, 0, 0}, todos, d20, {100, 112, 0, 0, 0, 0}},
        {"discount on its last day, abatement in discount 2", {200, 190, 0, 0, 0, 5, 7, d20}, todos, d20,
         {200, 190, 0, 0, 10, 7}},
        {"discount one day late: abatement only", {200, 200, 0, 0, 0, 5, 7, d20}, todos, d21, {200, 200, 0, 0, 0, 7}},
        {"no discount date: never a discount", {200, 200, 0, 0, 0, 5, 7, 0}, todos, d20, {200, 200, 0, 0, 0, 7}},
        {"switches other than 1 count as off", {100, 105, 5, 0, 4, 0, 9, 0}, desligados, d20, {100, 105, 0, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each amount is compared on its own, so a failure names the field as well as the case.
        const TPropostaBaixa r = PropoeBaixa(c.titulo, c.p, c.base);
        EXPECT_DOUBLE_EQ(r.bruto, c.esperado.bruto);
        EXPECT_DOUBLE_EQ(r.liquido, c.esperado.liquido);
        EXPECT_DOUBLE_EQ(r.acrescimo1, c.esperado.acrescimo1);
        EXPECT_DOUBLE_EQ(r.acrescimo2, c.esperado.acrescimo2);
        EXPECT_DOUBLE_EQ(r.desconto1, c.esperado.desconto1);
        EXPECT_DOUBLE_EQ(r.desconto2, c.esperado.desconto2);
    }
}

// Follows one title through the detail: a discount typed without an account is refused, the
// account is supplied, and the second B_Grava writes the receipt and closes the detail.
TEST_F(RecebimentoTitulo, ACashSettlementAsksForTheDiscountAccountAndWritesOneReceipt) {
    UiDriver driver;
    ListaETipo(driver, {"1001"}, "3");
    driver.Do("single selection", [](TCustomForm& f) { EXPECT_EQ(Form(f).DBGrid3->DBOptions & dgMultiSelect, 0u); })
        .Click("b_baixar")
        .Do("the detail on the proposed row", [](TCustomForm& f) {
            EXPECT_EQ(f.Caption(), "Detalhes Recebimento Título");
            auto& d = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
            // The date can be edited and no new row can be started. Of the amount and account
            // boxes checked here, DBEdit7 (addition 1) and DBEdit13 (the account of discount 1)
            // are open, while DBEdit8 and DBEdit14 are closed.
            EXPECT_TRUE(d.DBDateEdit1->Enabled());
            EXPECT_FALSE(d.B_Novo->Enabled());
            EXPECT_TRUE(d.DBEdit7->Enabled());
            EXPECT_FALSE(d.DBEdit8->Enabled());
            EXPECT_TRUE(d.DBEdit13->Enabled());
            EXPECT_FALSE(d.DBEdit14->Enabled());
            EXPECT_EQ(d.Label22->Caption(), "JUROS E MULTAS RECEBIDOS");
            // 1001 has no discount at this point, so no discount account is proposed. That is why
            // the 3,30 typed next makes B_Grava ask for one.
            EXPECT_EQ(d.MainTable->FieldByName("CONTA_CD1")->AsString(), "");
        })
        .SetText("DBEdit9", "3,30")
        .Focus("DBMemo1")
        .Do("net recomputed", [](TCustomForm& f) {
            // Leaving DBEdit9 for the memo triggers the recomputation: 1000 + 23,30 - 3,30 = 1020.
            auto& d = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_LIQUIDO")->AsFloat(), 1020);
            EXPECT_EQ(d.MainTable->FieldByName("VALOR_LIQUIDO")->DisplayText(), "1.020,00");
        })
        .Click("B_Grava")
        .AnswerMessage(mbOK, "Falta Conta Desconto 1 !")
        .SetText("DBEdit13", "3210")
        .SetText("DBMemo1", "pago no caixa")
        .Click("B_Grava")
        .Do("A has left the list", [](TCustomForm& f) { EXPECT_TRUE(Form(f).Q_Titulo_Aberto->IsEmpty()); })
        .Click("B_Sair");
    Mostra(driver);
    // The pointer is asserted before use because Mensagem gives null when no such message was
    // recorded.
    const MessageRecord* falta = Mensagem(driver, "Falta Conta Desconto 1 !");
    ASSERT_NE(falta, nullptr);
    EXPECT_EQ(falta->icon, mtError);
    // The account typed as 3210 is stored by its key, 902. The refused first attempt left no row,
    // since exactly one receipt is expected.
    EXPECT_EQ(Recebimentos(), std::vector<std::string>{"1001|3|1000|1020|23,3|0|3,3|0|20/03/2025|901|0|902|0|pago no caixa"});
    // The title is stamped with the settlement date, which is what takes it out of the open list.
    EXPECT_EQ(Scalar("select to_char(data_baixa, 'dd/mm/yyyy') from vorna_fin.titulo_receber where sequencial_titulo_receber = 1001"),
              "20/03/2025");
    EXPECT_EQ(Scalar("select sequencial_recebimento_fatura || '/' || usuario from vorna_fin.recebimento_fatura"), "1/DEMO");
}

// Neither case types an account: the proposed row already has one for its only amount, 902 for the
// discount or 901 for the addition, so B_Grava goes through without a refusal.
TEST_F(RecebimentoTitulo, PayrollAndCancellationKindsSettleOneTitleThroughTheDetailLikeCash) {
    Exec("insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) values"
         " (6, 'DESCONTO FOLHA', 'F', 1), (7, 'CANCELAMENTO', 'N', 1)");
    struct Caso {
        const char* tipo;
        const char* chave;
        const char* recebimento;
    };
    // "Grava" recomputes the net from the gross: B's proposed 490 (the database's updated value)
    // becomes 500 - 25.
    const Caso casos[] = {{"6", "1002", "1002|6|500|475|0|0|25|0|20/03/2025|0|0|902|0|-"},
                          {"7", "1001", "1001|7|1000|1023,3|23,3|0|0|0|20/03/2025|901|0|0|0|-"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Clears the previous case's receipt so that the comparison sees one row. The cases use
        // different titles because a settled one no longer lists.
        Exec("delete from vorna_fin.recebimento_fatura");
        UiDriver driver;
        ListaETipo(driver, {c.chave}, c.tipo);
        driver.Click("b_baixar").ExpectForm("F_Recebimento_Titulo_Banco_Detalhe").Click("B_Grava").Click("B_Sair");
        Mostra(driver);
        EXPECT_EQ(Recebimentos(), std::vector<std::string>{c.recebimento});
    }
}

// In the detail, answering yes on B_Sair posts the edits to the work table, whereas B_Grava goes
// on to write the receipt. The second B_Sair closes the list.
TEST_F(RecebimentoTitulo, LeavingTheDetailWithSaveKeepsTheWorkRowButWritesNoReceipt) {
    UiDriver driver;
    ListaETipo(driver, {"1001"}, "3");
    driver.Click("b_baixar")
        .SetText("DBEdit9", "3,30")
        .SetText("DBEdit13", "3210")
        .Click("B_Sair")
        .AnswerMessage(mbYes, "Dados alterados. Deseja gravar o registro?")
        .Click("B_Sair");
    Mostra(driver);
    // The net of 1020 shows that the recomputation also happened on this path, when the focus
    // passed from the discount to its account. Unused accounts are still null because no receipt
    // was made.
    EXPECT_EQ(Trabalho(), std::vector<std::string>{"1001|3|1000|1020|23,3|0|3,3|0|20/03/2025|901|-|902|-|-"});
    EXPECT_TRUE(Recebimentos().empty());
}

// Each refusal here comes after the rows are stored, so the expected titles remain in the work
// table even though no receipt dialog opens.
TEST_F(RecebimentoTitulo, BankChequeAndConversionKindsStoreTheirWorkRowsAndStopAfterTheirChecks) {
    Exec("insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) values"
         " (4, 'CHEQUE', 'C', 1), (5, 'CONVERSAO', 'V', 1)");
    Exec("insert into vorna_fin.cliente (codigo_cliente, razao_social) values (200, 'OUTRO CLIENTE')");
    // 1003 belongs to client 200 while 1001 belongs to client 100, which is the mix that a
    // conversion refuses.
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa,"
         " codigo_empresa_local, sequencial_especie_titulo, codigo_empenho, codigo_cliente, valor, data_vencimento)"
         " values (1003, '000103', 1, 1, 1, 1, 200, 80, to_date('25/03/2025', 'dd/mm/yyyy'))");
    struct Caso {
        const char* nome;
        const char* antes;   // a statement run first, or ""
        std::vector<const char*> chaves;
        const char* tipo;
        std::vector<int> marcadas;   // rows marked (1-based); none: the current title
        const char* mensagem;        // "" for none
        std::vector<std::string> titulos;
    };
    // The order matters. The empty list follows a case that left two rows, so finding none shows
    // that a new screen clears the table. The case that removes the receipt history is last
    // because nothing in the loop puts it back.
    const Caso casos[] = {
        {"conversion of two clients", "", {"1001", "1003"}, "5", {1, 2}, "ATENÇÃO: Os titulos devem ser do mesmo cliente !",
         {"1001", "1003"}},
        {"an empty list: nothing written, nothing opened", "", {}, "3", {}, "", {}},
        {"bank without the company's receipt history",
         "update vorna_fis.empresa set codigo_historico_recebimento = null", {"1001"}, "2", {}, "Histórico Inexistente !",
         {"1001"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty string has the terminator as its first character, so the statement is skipped.
        // The same test on the message below decides whether an answer is queued.
        if (*c.antes) Exec(c.antes);
        UiDriver driver;
        ListaETipo(driver, c.chaves, c.tipo);
        // The first row is selected without a modifier and the later ones with Ctrl, which adds to
        // the selection instead of replacing it. With no rows marked, b_baixar takes the current
        // title.
        for (size_t i = 0; i < c.marcadas.size(); ++i)
            driver.SelectRow("DBGrid3", c.marcadas[i], i == 0 ? ssNone : ssCtrl);
        driver.Click("b_baixar");
        if (*c.mensagem) driver.AnswerMessage(mbOK, c.mensagem);
        driver.Click("B_Sair");
        Mostra(driver);
        if (*c.mensagem) {
            // Asserted, not merely expected, because the next line indexes the first message.
            ASSERT_EQ(driver.Messages().size(), 1u);
            EXPECT_EQ(driver.Messages()[0].icon, mtError);
        } else {
            EXPECT_TRUE(driver.Messages().empty());
        }
        // The one form counted is the settlement list itself, so a receipt dialog or a detail
        // would make it two.
        EXPECT_EQ(driver.FormsShown().size(), 1u) << "no receipt dialog";
        EXPECT_EQ(Linhas("select sequencial_titulo_receber from work_recebimento order by 1"), c.titulos);
    }
}

TEST_F(RecebimentoTitulo, TheKindAndAccountSearchesFillTheirBoxes) {
    // Captured by reference and filled while the script runs, so it has its value only after
    // Mostra.
    int tipos = 0;
    UiDriver driver;
    driver.Focus("Edit3")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal")
        .Do("the receivable kinds of the six letters", [&](TCustomForm&) {
            tipos = F_PesquisaGlobal->Query->RecordCount();
            // Locate moves the search form's cursor, and B_OK then returns the record the cursor
            // is on.
            F_PesquisaGlobal->Query->Locate("Código", Variant(3));
        })
        .Click("B_OK")
        .Do("kind 3 taken", [](TCustomForm& f) {
            EXPECT_EQ(Form(f).Edit3->Text(), "3");
            EXPECT_EQ(Form(f).Label_TipoBaixa->Caption(), "A VISTA");
            EXPECT_TRUE(Form(f).b_baixar->Enabled());
        })
        .SetText("Edit1", "1002")
        .Focus("Edit3")
        .Click("b_baixar")
        .Focus("DBEdit13")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal")
        .Do("the company's accounts", [](TCustomForm&) {
            // The search started from the discount account's box offers both accounts, so the one
            // otherwise proposed for additions can be chosen for a discount as well.
            EXPECT_EQ(F_PesquisaGlobal->Query->RecordCount(), 2);
            F_PesquisaGlobal->Query->Locate("Conta Contábil", Variant(std::string("3110")));
        })
        .Click("B_OK")
        .Do("account and description", [](TCustomForm& f) {
            auto& d = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
            // The field takes the account code, 3110, and the label beside it the description.
            // Answering no on the way out then drops the change.
            EXPECT_EQ(d.MainTable->FieldByName("CONTA_CD1")->AsString(), "3110");
            EXPECT_EQ(d.Label2->Caption(), "JUROS E MULTAS RECEBIDOS");
        })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(tipos, 2) << "kind 9 (letter X) is not offered";
}

// All the kinds are typed in one run of the screen, so each result also depends on the kind
// entered before it.
TEST_F(RecebimentoTitulo, TheKindBoxEnablesBaixarOnlyForTheSixLettersAndSetsTheSelectionMode) {
    const std::string invalida =
        "Tipo de baixa inválida !\rSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', 'Cancelamento', "
        "'Desconto Folha', 'Conversão' e 'A Vista'.";
    struct Caso {
        const char* codigo;
        bool habilitado;
        bool varios;
    };
    // Kind 4 is a bank kind the user was denied.
    Exec("insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) values (4, 'BANCO 2', 'B', 1)");
    // Denies kind 4 to the user DEMO, so its letter B would be accepted but the permission is not.
    Exec("insert into vorna_fin.permissao_negada (rotina, usuario, codigo) values ('PKG_TIPO_BAIXA.PERMISSAO_USUARIO', 'DEMO', 4)");
    // A refused kind disables b_baixar but leaves the selection mode as the last accepted kind set
    // it: 99 after 2 still allows several rows, and 4 after 3 stays single although it is a bank
    // kind. Changing the order of the cases changes the expected values.
    const Caso casos[] = {{"3", true, false}, {"0", false, false}, {"2", true, true}, {"99", false, true},
                          {"2", true, true},  {"9", false, true},  {"3", true, false}, {"4", false, false}};
    UiDriver driver;
    // State before any kind is typed: settling is disabled, the key criterion shows Edit1 and
    // hides Edit2, and the focus is on the base date.
    driver.Do("as shown", [](TCustomForm& f) {
        EXPECT_EQ(f.Caption(), "Liquidação de Títulos");
        EXPECT_FALSE(Form(f).b_baixar->Enabled());
        EXPECT_EQ(Form(f).permite_cancelar, 1);
        EXPECT_EQ(Form(f).ComboBox1->Text(), "Chave");
        EXPECT_TRUE(Form(f).Edit1->Visible());
        EXPECT_FALSE(Form(f).Edit2->Visible());
        EXPECT_EQ(Form(f).DBLookupComboBox1->Text(), "(01) EMPRESA UM LTDA");
        EXPECT_EQ(f.ActiveControl(), Form(f).DataBase);
    });
    for (const Caso& c : casos) {
        driver.SetText("Edit3", c.codigo).Focus("Edit1");
        // Kind 9 exists but has a letter outside the six, and it is the one that brings the
        // message. 0, 99 and the denied 4 disable the button silently, as the single recorded
        // message confirms below.
        if (std::string(c.codigo) == "9") driver.AnswerMessage(mbOK, invalida);
        // The lambda takes a copy of the case because it runs in Mostra, after this loop has
        // ended.
        driver.Do(std::string("after kind ") + c.codigo, [c](TCustomForm& f) {
            EXPECT_EQ(Form(f).b_baixar->Enabled(), c.habilitado) << c.codigo;
            EXPECT_EQ((Form(f).DBGrid3->DBOptions & dgMultiSelect) != 0, c.varios) << c.codigo;
        });
    }
    driver.Click("B_Sair");
    Mostra(driver);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].icon, mtInformation);
}

// After each refusal the work table must be empty, unlike the checks of bank and conversion kinds,
// which come once the rows are stored.
TEST_F(RecebimentoTitulo, RefusalsStopTheSettlementBeforeAnyWorkRow) {
    // Title 1003 has collection species 7. The row added next pairs species 7 with kind 2, and
    // such a pair forbids the settlement.
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa,"
         " codigo_empresa_local, sequencial_especie_titulo, codigo_cliente, valor, data_vencimento, id_especie_cobranca)"
         " values (1003, '000103', 1, 1, 1, 100, 80, to_date('25/03/2025', 'dd/mm/yyyy'), 7)");
    Exec("insert into vorna_fin.tipo_baixa_especie_cobranca values (7, 2)");
    {
        UiDriver driver;
        ListaETipo(driver, {"1003"}, "2");
        driver.Click("b_baixar")
            .AnswerMessage(mbOK, "O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): 000103!")
            .Click("B_Sair");
        Mostra(driver);
        EXPECT_EQ(driver.Messages().at(0).icon, mtInformation);
    }
    EXPECT_TRUE(Trabalho().empty());
    // The parameters stay deleted for the rest of the test. The last block still gets the message
    // about the kind, so the kind is checked before the parameters.
    Exec("delete from vorna_fin.parametros");
    {
        UiDriver driver;
        ListaETipo(driver, {"1001"}, "3");
        driver.Click("b_baixar")
            .AnswerMessage(mbOK, "Atenção! É preciso configurar a tabela de parâmetros financeiros!")
            .Click("B_Sair");
        Mostra(driver);
        EXPECT_EQ(driver.Messages().at(0).icon, mtWarning);
    }
    EXPECT_TRUE(Trabalho().empty());
    {
        // The kind cleared in the box without leaving it: Baixar is still enabled.
        UiDriver driver;
        ListaETipo(driver, {"1001"}, "3");
        driver.SetText("Edit3", "0")
            .Click("b_baixar")
            .AnswerMessage(mbOK, "Tipo de baixa inválida !")
            .Do("kind 0", [](TCustomForm& f) {
                // The refusal also brings the button back in line with the box: it is disabled and
                // the focus goes to the kind.
                EXPECT_FALSE(Form(f).b_baixar->Enabled());
                EXPECT_EQ(f.ActiveControl(), Form(f).Edit3);
            })
            .Click("B_Sair");
        Mostra(driver);
        EXPECT_EQ(driver.Messages().at(0).icon, mtInformation);
    }
    EXPECT_TRUE(Trabalho().empty());
}

TEST_F(RecebimentoTitulo, TheCriteriaListTitlesByKeyNumberMonthAndPeriod) {
    // One title for each filter: 1004 is already settled, 1005 falls due in March of the year
    // before, and 1006 in April.
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa,"
         " codigo_empresa_local, sequencial_especie_titulo, codigo_cliente, valor, data_vencimento, data_baixa) values"
         " (1004, '000104', 1, 1, 1, 100, 10, to_date('05/03/2025', 'dd/mm/yyyy'), to_date('06/03/2025', 'dd/mm/yyyy')),"
         " (1005, '000105', 1, 1, 1, 100, 10, to_date('15/03/2024', 'dd/mm/yyyy'), null),"
         " (1006, '000106', 1, 1, 1, 100, 10, to_date('10/04/2025', 'dd/mm/yyyy'), null)");
    // Returns the listed title numbers joined by commas, or "closed" when the query is not open,
    // so a closed list can be told from an open one with no rows, which gives "". It leaves the
    // cursor at the end.
    auto chaves = [](TCustomForm& f) {
        TQuery& q = *Form(f).Q_Titulo_Aberto;
        std::string out;
        if (!q.Active()) return std::string("closed");
        for (q.First(); !q.Eof(); q.Next()) out += (out.empty() ? "" : ",") + q.FieldByName("NUMERO_TITULO")->AsString();
        return out;
    };
    // Gives the settled title a bank number, so the bar code search can find a title that the open
    // list will not show.
    Exec("update vorna_fin.titulo_receber set numero_titulo_banco = '777' where sequencial_titulo_receber = 1004");
    std::string vezDuas, mesTres, todosMeses, periodo, banco;
    UiDriver driver;
    driver.SetText("Edit1", "1001").Focus("Edit3").SetText("Edit1", "1001").Focus("Edit3")
        .Do("a key typed twice", [&](TCustomForm& f) { vezDuas = chaves(f); })
        .SetText("Edit1", "1004").Focus("Edit3")
        .AnswerMessage(mbOK, "Título receber inexistente nesta empresa ou já liquidado !")
        .SetText("Edit1", "")
        .SelectItem("ComboBox1", "Número Título")
        .SetText("Edit4", "999999").Focus("Edit3")
        .AnswerMessage(mbOK, "Título receber inexistente nesta empresa ou já liquidado!")
        .SetText("Edit4", "")
        .SelectItem("ComboBox1", "Código Barras")
        .SetText("Edit4", "778").Focus("Edit3")
        .AnswerMessage(mbOK, "Título receber inexistente nesta empresa!")
        .SetText("Edit4", "777").Focus("Edit3")
        .Do("a settled title found by its bank number", [&](TCustomForm& f) {
            // The search succeeds without a message and clears its box, as it does after a find,
            // yet the list has no row for the title.
            banco = chaves(f);
            EXPECT_EQ(Form(f).Edit4->Text(), "");
        })
        .SelectItem("ComboBox1", "Cliente")
        .SetText("Edit2", "100")
        .SetText("Edit_Mes", "3").Focus("Edit2")
        .Do("month 3", [&](TCustomForm& f) {
            // The month filter ignores the year, so 000105 from 2024 is included, while 000104 is
            // left out as settled. Month 0 removes the filter and brings in 000106 from April.
            mesTres = chaves(f);
            EXPECT_EQ(Form(f).Label2->Caption(), "CLIENTE CEM LTDA");
        })
        .SetText("Edit_Mes", "0").Focus("Edit2")
        .Do("every month", [&](TCustomForm& f) { todosMeses = chaves(f); })
        .SelectItem("ComboBox1", "Período")
        .SetText("DateEdit1", "31/03/2025")
        .SetText("DateEdit2", "01/03/2025")
        .Click("b_executa")
        .AnswerMessage(mbOK, "Data Inicial não pode ser maior que Data Final !")
        .Do("initial date cleared", [&](TCustomForm& f) {
            // An initial date after the final one closes the list, clears the initial date and
            // returns the focus to it, so no rows from the earlier criterion remain on show.
            periodo = chaves(f);
            EXPECT_EQ(Form(f).DateEdit1->Text(), "");
            EXPECT_EQ(f.ActiveControl(), Form(f).DateEdit1);
        })
        .Click("B_Sair");
    Mostra(driver);
    // Typing a listed key again does not add the title a second time.
    EXPECT_EQ(vezDuas, "000101");
    EXPECT_EQ(mesTres, "000101,000102,000105");
    EXPECT_EQ(todosMeses, "000101,000102,000105,000106");
    EXPECT_EQ(periodo, "closed");
    EXPECT_EQ(banco, "") << "found, but the list reads the open titles only";
    for (const MessageRecord& m : driver.Messages()) EXPECT_EQ(m.icon, mtError) << m.text;
}

TEST_F(RecebimentoTitulo, DetailsShowTheChosenTitleAloneWithOnlySairEnabled) {
    UiDriver driver;
    // Two titles are listed so that the single record in the view proves it follows the current
    // row and not the whole list. First puts the cursor on 1001.
    ListaETipo(driver, {"1001", "1002"}, "3");
    driver.Do("A current", [](TCustomForm& f) { Form(f).Q_Titulo_Aberto->First(); })
        .Click("b_detalhes")
        .Do("the list on A", [](TCustomForm& f) {
            auto& l = dynamic_cast<TF_Titulo_Receber_Novo&>(f);
            TQuery& q = *l.Q_Titulo_Receber;
            EXPECT_EQ(q.RecordCount(), 1);
            EXPECT_EQ(q.FieldByName("NUMERO_TITULO")->AsString(), "000101");
            EXPECT_TRUE(l.B_Sair->Enabled());
            EXPECT_FALSE(l.B_Novo->Enabled());
            EXPECT_FALSE(l.B_Pesquisa->Enabled());
        })
        .Click("B_Sair")
        .Click("B_Sair");
    Mostra(driver);
}

// Detects a refresh by changing the fine in the database between two visits to the base date box.
TEST_F(RecebimentoTitulo, AChangedBaseDateRefreshesTheUpdatedValuesAndAnUnchangedOneDoesNot) {
    auto atualizado = [](TCustomForm& f) {
        return Form(f).Q_Titulo_Aberto->FieldByName("VALOR_ATUALIZADO")->DisplayText();
    };
    std::string antes, depois, semMudanca;
    UiDriver driver;
    ListaETipo(driver, {"1001"}, "3");
    driver.Do("at 20/03", [&](TCustomForm& f) { antes = atualizado(f); })
        .SetText("DataBase", "25/03/2025").Focus("Edit1")
        .Do("at 25/03", [&](TCustomForm& f) {
            depois = atualizado(f);
            // Runs after the value at 25/03 has been read. If leaving the unchanged date refreshed
            // the list, the fine would disappear from the updated value.
            Exec("update vorna_fin.titulo_receber set multa = 0 where sequencial_titulo_receber = 1001");
        })
        .Focus("DataBase").Focus("Edit1")
        .Do("left unchanged", [&](TCustomForm& f) { semMudanca = atualizado(f); })
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_EQ(antes, "1.023,30");
    // Five more days at 0,33 add 1,65 to 1.023,30.
    EXPECT_EQ(depois, "1.024,95");
    EXPECT_EQ(semMudanca, "1.024,95");
}

// Runs the screen twice through the returns helper: a cash kind settled at zero, then a bank kind
// that keeps its normal amounts.
TEST_F(RecebimentoTitulo, InReturnsModeTheClientsTitlesAreListedAndAFullReturnIsSettledAtZero) {
    TF_DevolucaoMercadoria telaDevolucao;
    TF_DevolucaoMercadoriaAssistente assistente;
    {
        UiDriver driver;
        // There is no key to type in this mode: the client's open titles are there as soon as the
        // screen appears, and the client box is locked.
        driver.Do("listed at once", [](TCustomForm& f) {
                  auto& l = Form(f);
                  EXPECT_TRUE(l.devolucao_integral);
                  EXPECT_EQ(l.Q_Titulo_Aberto->RecordCount(), 2);
                  EXPECT_NE(l.Q_Titulo_Aberto->SQL.Text().find("/*PRG#4327*/"), std::string::npos);
                  EXPECT_FALSE(l.Edit2->Enabled());
              })
            .SetText("Edit3", "3").Focus("DBGrid3")
            .Click("b_baixar")
            .Do("nothing the detail takes is kept", [](TCustomForm& f) {
                auto& d = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
                EXPECT_FALSE(d.DBEdit7->Enabled()) << "no parameters for company 0";
                // Changes the note in the detail. The receipt checked below has no note and zero
                // amounts, so edits made here do not reach it.
                d.MainTable->FieldByName("OBSERVACAO")->SetAsString("mudado");
            })
            .Click("B_Grava")
            .Click("B_Sair");
        // The helper opens the settlement screen and the queued script runs inside it. It takes
        // the place of Mostra, so the driver's failure and its remaining steps are checked here by
        // hand.
        BaixaTituloDevolucao(assistente, 0, 1, 100);
        ASSERT_FALSE(driver.Failed()) << driver.Failure() << "\n" << driver.Trail();
        EXPECT_EQ(driver.StepsLeft(), 0);
    }
    EXPECT_EQ(Recebimentos(), std::vector<std::string>{"1001|3|0|0|0|0|0|0|20/03/2025|0|0|0|0|-"});
    {
        // 1001 is taken again as the current title, so the receipt at zero did not remove it from
        // this list.
        UiDriver driver;
        driver.SetText("Edit3", "2").Focus("DBGrid3")
            .Click("b_baixar")
            .ExpectForm("F_Recebimento_Titulo_Banco")
            .Click("B_Cancela")
            .Click("B_Sair");
        BaixaTituloDevolucao(assistente, 0, 1, 100);
        ASSERT_FALSE(driver.Failed()) << driver.Failure() << "\n" << driver.Trail();
    }
    // A partly settled title keeps the normal proposals (no zeroing for kind B).
    EXPECT_EQ(Trabalho(), std::vector<std::string>{"1001|2|1000|1023,3|23,3|0|0|0|20/03/2025|901|-|-|-|-"});
}

// Works on the form and its table directly, without a script. Creating the form is enough to
// prepare the work table.
TEST_F(RecebimentoTitulo, TheWorkTableRoundsRefusesOverflowAndOutlivesARolledBackTransaction) {
    TDatabase& db = *DataModule_Library->Database1;
    // The update is made inside a transaction and rolled back after the form is built, yet the
    // value 1 remains. Building the form therefore commits whatever is pending, as DDL does on
    // Oracle, and a caller cannot undo earlier changes once the screen has been opened.
    db.StartTransaction();
    Exec("update vorna_fin.titulo_receber set valor = 1 where sequencial_titulo_receber = 1001");
    auto form = std::make_unique<TF_Recebimento_Titulo>(nullptr);
    db.Rollback();
    EXPECT_EQ(Scalar("select valor from vorna_fin.titulo_receber where sequencial_titulo_receber = 1001"), "1");
    // The count would fail if the table had gone with the rollback, so 0 means that it exists and
    // is empty.
    EXPECT_EQ(Scalar("select count(*) from work_recebimento"), "0");
    // Additions keep two decimals, with the half rounded up: 0.125 becomes 0.13.
    Exec("insert into work_recebimento (sequencial_titulo_receber, acrescimo1) values (1, 0.125)");
    EXPECT_EQ(Scalar("select acrescimo1 from work_recebimento"), "0.13");
    try {
        // Too large for the column's precision, so the database raises an error instead of storing
        // a truncated amount. ADD_FAILURE is reached only if the insert goes through.
        Exec("insert into work_recebimento (sequencial_titulo_receber, acrescimo1) values (2, 1000000)");
        ADD_FAILURE() << "an addition of 1.000.000,00 was stored";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-01438"), std::string::npos) << e.what();
    }
    // A second screen starts again from an empty table.
    form = std::make_unique<TF_Recebimento_Titulo>(nullptr);
    EXPECT_EQ(Scalar("select count(*) from work_recebimento"), "0");
    // The open value of the work-row statement names the mapped title table by its bare name.
    EXPECT_EQ(Scalar("SELECT TITULO_RECEBER.VALOR FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1002"),
              "500");
}

// The radio button chooses which amount is typed and which is derived. The same addition of 5 and
// discount of 2 are used both ways, so the two results must mirror each other.
TEST_F(RecebimentoTitulo, TheDetailComputesNetFromGrossOrGrossFromNet) {
    struct Caso {
        const char* opcao;
        const char* caixa;
        const char* calculado;
    };
    // Gross given: 100 + 5 - 2 = 103 net. Net given: 103 - 5 + 2 = 100 gross. The expected values
    // in the next array are matched to these cases by index.
    const Caso casos[] = {{"RadioBruto", "DBEdit1", "VALOR_LIQUIDO"}, {"RadioLiquido", "DBEdit6", "VALOR_BRUTO"}};
    const double esperado[] = {103, 100};
    for (int i = 0; i < 2; ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.opcao);
        // Starts at 0, which neither case expects, so a step that never ran cannot pass.
        double calculado = 0;
        UiDriver driver;
        ListaETipo(driver, {"1002"}, "3");
        driver.Click("b_baixar")
            .Check(c.opcao)
            .SetText(c.caixa, i == 0 ? "100" : "103")
            .SetText("DBEdit7", "5")
            .SetText("DBEdit9", "2")
            .Focus("DBMemo1")
            .Do("recomputed", [&](TCustomForm& f) {
                // Read after the focus has moved to the memo, since leaving the last amount box is
                // what brings the derived field up to date. Capturing by reference works because
                // Mostra runs within the same pass of the loop.
                calculado = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f).MainTable->FieldByName(c.calculado)->AsFloat();
            })
            .Click("B_Sair")
            .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?")
            .Click("B_Sair");
        Mostra(driver);
        EXPECT_DOUBLE_EQ(calculado, esperado[i]);
    }
}

}  // namespace
}  // namespace vorna::test
