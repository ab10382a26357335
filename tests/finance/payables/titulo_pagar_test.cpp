// The payables browser on a fresh host database: the companies and the first showing, the status
// boxes and colours, the search and its blocks, the user's rights, the change of an approved title,
// the update statements' storage rules and a failing save, the listing read back from its PDF, the
// receipt key list, the cheque request and the audit log, on the browser's titles
// (tests/support/titulo_pagar_fixture.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "finance/payables/U_Relatorio_Solicitacao_Cheque.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "frame/forms/U_Preview.h"
#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/report/Printers.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Lists.h"
#include "platform/ui/UiDriver.h"
#include "support/processo.h"
#include "support/titulo_pagar_fixture.h"
#include "tests/finance/receivables/receber_fixture.h"

namespace vorna::test {
namespace {


// Fixture for these tests: each test gets its own form and temporary directory, while the prepared
// model database is shared. The form is built but not shown, so a test can still change rows or
// switches before the first search runs in Mostra.
class TituloPagarTest : public TitulosPagarDatabase {
protected:
    void SetUp() override {
        PreparaTitulos(Modelo());
        // A fatal assertion inside PreparaTitulos only leaves that function, so SetUp must stop
        // here itself; otherwise the form would be built on a database that was not prepared.
        if (HasFatalFailure()) return;
        form = std::make_unique<TF_Titulo_Pagar>(nullptr);
    }
    void TearDown() override {
        // The form goes first, while the database its queries work on is still there; Encerra runs
        // only after that.
        form.reset();
        Encerra();
    }
    static TDbConnection& Modelo() {
        // The function-local static makes NovoModelo run once per process, on the first test's
        // SetUp; later tests reuse the same model.
        static TDbConnection& modelo = NovoModelo(kTitulosPagar);
        return modelo;
    }
    void Exec(const std::string& sql) { Conn().Execute(sql); }
    // This is the browser's live query, not a copy: moving, editing or closing it here changes
    // what the form and its grid see.
    TQuery& Q() { return *form->Q_TituloPagar; }
    // Shown without waiting: the first search has run.
    void Mostra() { form->Show(); }
    // The listed titles' numbers in list order.
    std::string Numeros() {
        // Walks the whole list and then returns to the first row, so a position set before the
        // call is lost, and a field read right after it belongs to the first listed title. An
        // empty list gives an empty string.
        std::string out;
        for (Q().First(); !Q().Eof(); Q().Next()) out += (out.empty() ? "" : ",") + Q().FieldByName("NUMERO_TITULO")->AsString();
        Q().First();
        return out;
    }
    // Sets open, settled and overdue in that order and then searches. "PagFor" is not set here,
    // but ticking "Liquidados" unticks it through that box's own event.
    void Caixas(bool a, bool l, bool v) {
        form->CheckBox1->SetChecked(a);
        form->CheckBox2->SetChecked(l);
        form->CheckBox3->SetChecked(v);
        form->B_PesquisaClick(form->B_Pesquisa);
    }
    // Runs a search as the user would. The field comes first and its change handler is called
    // before the operator is looked up, so the operator is chosen from the list as the handler
    // leaves it. The status boxes and the company keep their earlier state and still narrow the
    // result.
    void Busca(const std::string& campo, const std::string& operador, const std::string& valor) {
        form->ComboBox1->SetItemIndex(form->ComboBox1->Items.IndexOf(campo));
        form->ComboBox1Change(form->ComboBox1);
        form->ComboBox2->SetItemIndex(form->ComboBox2->Items.IndexOf(operador));
        form->Word_Search->SetText(valor);
        form->B_PesquisaClick(form->B_Pesquisa);
    }
    // The outer query's line of the block (the sales-order summary's comes first).
    std::string LinhaDoBloco(const std::string& bloco) {
        // Searching from the end finds the last line that carries the marker, which is the outer
        // query's when the summary's subquery has the same one. A block that is absent gives an
        // empty string, which makes the callers' find fail.
        for (int i = Q().SQL.Count() - 1; i >= 0; --i)
            if (Q().SQL[i].find("/*" + bloco + "(I)*/") != std::string::npos) return Q().SQL[i];
        return "";
    }
    // Marks the titles of these numbers in the grid, in list order, leaving the last current.
    void Marca(std::initializer_list<const char*> numeros) { MarcaTitulos(*form, numeros); }
    // The column text goes into the select unquoted, so an expression such as to_char(...) works
    // as well as a plain name. It reads the stored row, not the form's cached one, and a null
    // compares as an empty string.
    std::string Coluna(int chave, const std::string& coluna) {
        return Valor("select " + coluna + " from vorna_fin.titulo_pagar where sequencial_titulo_pagar = " + std::to_string(chave));
    }
    std::unique_ptr<TF_Titulo_Pagar> form;
    TempDir dir{"titulo-pagar"};
};

TEST_F(TituloPagarTest, TheShowingListsThePermittedCompaniesAndTitlesAndADrivenBrowserStaysO) {
    // Nothing has shown the form yet, so the origin is still the one a browser driven from code
    // keeps; Mostra below turns it into "T".
    EXPECT_EQ(form->v_origem, "O");
    EXPECT_EQ(form->Caption(), "Título a Pagar");
    EXPECT_EQ(F_Titulo_Pagar, form.get());
    ASSERT_NE(F_Titulo_Pagar_Detalhe, nullptr);
    // The detail form works on the browser's own query, so an edit made there is an edit of the
    // listed row.
    EXPECT_EQ(F_Titulo_Pagar_Detalhe->MainTable, &Q());
    EXPECT_FALSE(form->b_solicitacao->Visible());
    Mostra();
    EXPECT_EQ(form->v_origem, "T");
    // The company list is read in its own order, which also proves that "<Todas>" comes last,
    // after the real companies.
    std::vector<std::string> empresas;
    for (form->Q_Empresa->First(); !form->Q_Empresa->Eof(); form->Q_Empresa->Next())
        empresas.push_back(form->Q_Empresa->FieldByName("RAZAO_SOCIAL")->AsString());
    EXPECT_EQ(empresas, (std::vector<std::string>{"( 01) Construções Vorna Ltda", "( 12) Vorna Filial Doze Ltda", "<Todas>"}));
    EXPECT_EQ(form->Combo_Empresa->Text(), "<Todas>");
    EXPECT_EQ(form->ComboBox1->Text(), "Numero_Titulo");
    // The first showing lists only the open title that is not yet due; settled and overdue ones
    // need their boxes.
    EXPECT_EQ(Numeros(), "100-1");
    Caixas(true, true, true);
    EXPECT_EQ(Numeros(), "100-1,100-12,100-3,100-4");   // T5's collection place is not permitted
    EXPECT_EQ(form->GetSQLPrincipal().find("/*CRITERIO-A(I)*/") != std::string::npos, true);
    // Columns count from 0, so index 24 is the last of the 25.
    EXPECT_EQ(form->DBGrid1->ColumnCount(), 25);
    EXPECT_EQ(form->DBGrid1->Columns(10).Title.Caption, "PagFor");
    EXPECT_EQ(form->DBGrid1->Columns(24).Title.Caption, "No. Frigorífico Cliente");
}

TEST_F(TituloPagarTest, TheStatusBoxesChooseTheTitlesAndTheRowsTheirColours) {
    Mostra();
    // The expected lists are not a plain union of the boxes. T4 appears with "Liquidados" alone,
    // disappears when "Vencidos" is added without "Abertos", and returns with all three. With no
    // box ticked the list is the same as with all of them.
    struct Caso {
        bool a, l, v;
        const char* titulos;
    } casos[] = {
        {true, false, false, "100-1"},         {true, true, false, "100-1,100-3,100-4"}, {true, false, true, "100-1,100-12"},
        {false, true, false, "100-3,100-4"},   {false, true, true, "100-12,100-3"},      {false, false, true, "100-12"},
        {true, true, true, "100-1,100-12,100-3,100-4"}, {false, false, false, "100-1,100-12,100-3,100-4"},
    };
    for (const Caso& c : casos) {
        Caixas(c.a, c.l, c.v);
        EXPECT_EQ(Numeros(), c.titulos) << c.a << c.l << c.v;
    }
    // "PagFor" ticks open and overdue, unticks settled and lists the titles still awaiting a return.
    form->CheckBox2->SetChecked(true);
    // The last case left the boxes unticked, so "Liquidados" was ticked just above to make its
    // unticking visible. The tick's own event moves the other boxes; the list is read again by the
    // search below.
    form->CheckBox4->SetChecked(true);
    EXPECT_TRUE(form->CheckBox4->Checked());
    EXPECT_TRUE(form->CheckBox1->Checked());
    EXPECT_TRUE(form->CheckBox3->Checked());
    EXPECT_FALSE(form->CheckBox2->Checked());
    form->B_PesquisaClick(form->B_Pesquisa);
    EXPECT_EQ(Numeros(), "100-12");
    // Numeros left the query on its first row, so this reads the return flag of 100-12.
    EXPECT_EQ(Q().FieldByName("RETORNO")->AsInteger(), 1);
    form->CheckBox2->SetChecked(true);   // a click on "Liquidados" unticks "PagFor"
    EXPECT_FALSE(form->CheckBox4->Checked());

    Caixas(true, true, true);
    // Takes a record number counted from 1 in list order and reads the font colour the grid gives
    // column 3 of that row. All four titles must be listed for the numbers 1 to 3 to mean T1 to
    // T3.
    auto cor = [&](int recNo) { return form->DBGrid1->CellStyle(recNo, 3).FontColor; };
    EXPECT_EQ(cor(1), clBlue);   // T1 open, due later
    EXPECT_EQ(cor(2), clRed);    // T2 open, overdue
    EXPECT_EQ(cor(3), TCellStyle{}.FontColor);   // T3 settled
    EXPECT_EQ(form->DBGrid1->Columns(10).Alignment, TAlignment::taCenter);
}

TEST_F(TituloPagarTest, TheSearchWritesItsOperatorIntoTheBlockAndBindsItsValue) {
    Mostra();
    Caixas(true, true, true);
    form->RadioMaiuscula->SetChecked(true);
    Busca("Numero_Titulo", "Contendo", "12");
    EXPECT_NE(LinhaDoBloco("CRITERIO-00").find("T.NUMERO_TITULO LIKE :NUMERO_TITULO"), std::string::npos)
        << LinhaDoBloco("CRITERIO-00");
    // "Contendo" wraps the typed text in wildcards: 12 is bound as %12%, which matches 100-12 but
    // not 100-1.
    EXPECT_EQ(Q().ParamByName("NUMERO_TITULO").AsString(), "%12%");
    EXPECT_EQ(Numeros(), "100-12");
    // The company combo reopens with the text as it is; the search button starts again.
    form->Combo_Empresa->SetKeyValue(Variant(1));
    // Choosing a company binds its key and reopens the query without rebuilding the block, so the
    // LIKE condition must still be there.
    EXPECT_NE(LinhaDoBloco("CRITERIO-00").find("LIKE"), std::string::npos);
    EXPECT_EQ(Q().ParamByName("EMPRESA").AsFloat(), 1);
    EXPECT_EQ(Numeros(), "100-12");
    form->Word_Search->SetText("");
    form->B_PesquisaClick(form->B_Pesquisa);
    // With an empty search text the button puts the block's original line back: the operator is =
    // again, and the name has a doubled colon instead of the single one of a bound parameter.
    EXPECT_NE(form->Q_TituloPagar->SQL.Text().find("T.NUMERO_TITULO = ::NUMERO_TITULO"), std::string::npos);
    // A key search keeps the status boxes; a value compares with its operator.
    Caixas(true, false, false);
    // Key 3 is T3, which is settled. With only "Abertos" ticked the key matches but the status
    // does not, so the list is empty.
    Busca("Sequencial_Titulo_Pagar", "=", "3");
    EXPECT_EQ(Numeros(), "");
    Caixas(true, true, true);
    // T1 at 1.234,56 and T3 reach 800; T2 and T4 stay below it.
    Busca("Valor", ">=", "800");
    EXPECT_EQ(Numeros(), "100-1,100-3");
    // The comparison is strict: T2 falls due on 01/03/2025 itself, nine days before the test
    // clock's 10/03/2025, and is left out.
    Busca("Data_Vencimento", "<", "01/03/2025");
    EXPECT_EQ(Numeros(), "100-3");
    // A value that is no number stops the opening with the conversion error.
    EXPECT_THROW(Busca("Valor", ">=", "abc"), EConvertError);
    // The conversion fails after the query was closed for the new search, so it stays closed,
    // unlike after the length refusal tested next.
    EXPECT_FALSE(Q().Active());
}

// A text more than any column holds is refused with a box before the list is closed, by the
// search button and by the company combo that reopens with it; the list stays as it was.
TEST_F(TituloPagarTest, ASearchTextLongerThanAnyColumnIsRefusedAndTheListStays) {
    Mostra();
    Caixas(true, true, true);
    // The box names the length as typed, 100000, without the wildcards that "Contendo" would add.
    const std::string caixa = "O texto da pesquisa tem 100000 caracteres; a pesquisa aceita no máximo 4000.";
    {
        // Each driver lives in its own block, so its script ends before the next one starts.
        // StepsLeft at 0 proves that the box really appeared and was answered.
        UiDriver ui;
        ui.AnswerMessage(mbOK, caixa);
        // The click handler is called directly here, so its EAbort reaches the test; through the
        // combo below the same refusal raises nothing.
        EXPECT_THROW(Busca("Numero_Titulo", "Contendo", std::string(100000, '1')), EAbort);
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
    EXPECT_TRUE(Q().Active());
    EXPECT_EQ(Numeros(), "100-1,100-12,100-3,100-4");
    {
        UiDriver ui;
        ui.AnswerMessage(mbOK, caixa);
        form->Combo_Empresa->SetKeyValue(Variant(1));   // the combo's event ends silently
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
    EXPECT_EQ(Numeros(), "100-1,100-12,100-3,100-4");
    // 3998 wildcards and the two digits make exactly 4000 characters, the longest text accepted.
    // The wildcards match anything, so this finds the same title as a plain 12.
    Busca("Numero_Titulo", "Contendo", std::string(3998, '%') + "12");   // as long as a column holds: searched
    EXPECT_EQ(Numeros(), "100-12");
}

// T1's modality rows and export orders (from its incoming invoice 500, two invoices of order 30,
// one of order 4), T2's order from the invoice of its due-date row, T3 paid from two accounts,
// T4 from one, its modality rows one value twice and a null.
TEST_F(TituloPagarTest, TheListSummarisesModalitiesPaymentsAndTheExportOrdersOfEachTitle) {
    // The rows go in before the form is shown, so the first search already sees them. Title 2 gets
    // incoming invoice 500 as well as a due-date row pointing to 501, which lets the test tell
    // which of the two decides its orders.
    for (const char* sql : {
             "update vorna_fin.titulo_pagar set sequencial_nota_entrada = 500 where sequencial_titulo_pagar in (1, 2)",
             "insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
             " descricao_modalidade) values (1, 1, 'PIX'), (2, 1, 'TED'), (3, 1, 'PIX'), (4, 4, 'Boleto'), (5, 4, 'Boleto'),"
             " (6, 4, null)",
             "insert into vorna_ven.ordem_venda (id_ordem_venda, numero_referencia_frigorifico, numero_referencia_cliente)"
             " values (30, 'FR-30', 'CL-30'), (4, 'FR-4', null), (200, 'FR-200', 'CL-200')",
             "insert into vorna_ven.invoice (id_invoice, id_ordem_venda) values (70, 30), (71, 4), (72, 30), (73, 200)",
             "insert into vorna_mat.nota_entrada_invoice (sequencial_nota_entrada, id_invoice) values (500, 70), (500, 71),"
             " (500, 72), (501, 73)",
             "insert into vorna_mat.vencimentos_nota (id_vencimentos_nota, sequencial_titulo_pagar, sequencial_nota_entrada)"
             " values (1, 2, 501)",
             "insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) values (1, 341, '0812'),"
             " (2, 237, '3456')",
             "insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, numero_conta) values"
             " (1, 1, '54321'), (2, 2, '98765')",
             "insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente,"
             " codigo_especie_movimento, documento) values (1, 1, 'CHE', '000123'), (2, 1, 'CHE', '000124'),"
             " (3, 2, 'DEP', '77')",
             "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
             " valor_liquido, data) values (3, 3, 0, 0, to_date('05/03/2025', 'dd/mm/yyyy'))",
         })
        Exec(sql);
    Mostra();
    Caixas(true, true, true);
    // Finds the title and joins its summary columns, each followed by a bar, so an empty column
    // still holds its place in the expected text.
    auto linha = [&](const char* numero) {
        EXPECT_TRUE(Q().Locate("NUMERO_TITULO", Variant(numero))) << numero;
        std::string out;
        for (const char* c : {"DESCRICAO_MODALIDADE_PAGAMENTO", "NUMERO_ORDEM_VENDA", "NUMERO_REFERENCIA_FRIGORIFICO",
                              "NUMERO_REFERENCIA_CLIENTE", "CODIGO_BANCO_PAGAMENTO", "CODIGO_AGENCIA_PAGAMENTO",
                              "NUMERO_CONTA_PAGAMENTO", "DOCUMENTO_PAGAMENTO"})
            out += Q().FieldByName(c)->AsString() + "|";
        return out;
    };
    // PIX, TED and PIX are two different modalities, hence DIVERSAS. Invoices 70, 71 and 72 lead
    // to orders 30, 4 and 30: the repeat is dropped and the numbers sort as numbers, giving 4,30.
    // The packer references sort as text, so FR-30 precedes FR-4, and order 4's null client
    // reference adds nothing.
    EXPECT_EQ(linha("100-1"), "DIVERSAS|4,30|FR-30,FR-4|CL-30|||||");
    // The due-date row wins: 501 leads to invoice 73 and order 200, and none of the orders of
    // incoming invoice 500 appear.
    EXPECT_EQ(linha("100-12"), "|200|FR-200|CL-200|||||");
    // The payment added above comes from account 2, agency 3456 of bank 237, and differs from T3's
    // other one in all four columns, so each shows its word for "several" instead of a value.
    EXPECT_EQ(linha("100-3"), "||||DIVERSOS|DIVERSAS|DIVERSAS|DIVERSOS|");
    // Two equal modalities and a null count as one, so the name itself is shown. The single
    // payment is followed from movement 2 to account 1 and agency 1, and its document is prefixed
    // with the movement's kind.
    EXPECT_EQ(linha("100-4"), "Boleto||||341|0812|54321|(CHE) 000124|");
    // The search looks inside the summarised order list, so 30 is found in T1's "4,30" although it
    // is not the first order there.
    Busca("No. Ordem Venda", "Contendo", "30");
    EXPECT_EQ(Numeros(), "100-1");
}

TEST_F(TituloPagarTest, AUserWhoMayNotSeeOthersTitlesSeesOnlyHisOwnOfTheKindsAllowedHim) {
    // Title 6 belongs to another user and is of kind 1; title 7 is the user's own but of kind 2.
    // One tests the right to see others' titles, the other the allowed kinds.
    Exec("insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, numero_titulo, codigo_empresa, codigo_empresa_local,"
         " codigo_fornecedor, sequencial_especie_titulo, codigo_indice, valor, data_vencimento, usuario_criacao) values"
         " (6, 'OUTRO-6', 1, 1, 10, 1, 1, 10, to_date('15/03/2025', 'dd/mm/yyyy'), 'OUTRO'),"
         " (7, 'TIT-7', 1, 1, 10, 2, 1, 10, to_date('15/03/2025', 'dd/mm/yyyy'), 'DEMO')");
    Mostra();
    // With the right to see others' titles, OUTRO-6 is listed, but the user's own TIT-7 is not:
    // the kind limits him regardless of who created the title.
    EXPECT_EQ(Numeros(), "100-1,OUTRO-6");
    // A right set to 0 and a missing employee row must act alike. The second statement removes the
    // row the first one changed, and each search reads the right again.
    for (const char* sem : {"update vorna_rh.funcionario set visualizar_titulo_pagar = 0",
                            "delete from vorna_rh.funcionario"}) {
        Exec(sem);
        form->B_PesquisaClick(form->B_Pesquisa);
        EXPECT_EQ(Numeros(), "100-1") << sem;
    }
}

// Title 1 is in the national currency, open and without modality rows, and holds an exchange
// closing of an earlier currency and no wallet value.
TEST_F(TituloPagarTest, AnApprovedTitleIsShownReadOnlyUnlessTheCompanyAllowsItsChange) {
    // An origin of its own: the detail gives a title in edit without one the invoice origin.
    Exec("update vorna_fin.titulo_pagar set origem = 'D', valor_fechamento_cambio = 5.25,"
         " data_fechamento_cambio = to_date('01/03/2025', 'dd/mm/yyyy')");
    Exec("insert into vorna_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, data, usuario)"
         " values (1, 'A', to_date('02/03/2025 10:00:00', 'dd/mm/yyyy hh24:mi:ss'), 'CHEFE')");
    Mostra();
    ASSERT_EQ(Numeros(), "100-1");
    EXPECT_EQ(Q().FieldByName("EXISTE_APROVACAO")->AsInteger(), 1);
    EXPECT_EQ(Q().FieldByName("USUARIO_APROVACAO")->AsString(), "CHEFE");
    // Reads the three stored amounts and dates in one string. A null adds nothing between the
    // bars, so a leading bar means the title has no wallet value.
    const std::string guardado =
        "select valor_carteira || '|' || valor_fechamento_cambio || '|' || to_char(data_fechamento_cambio, 'dd/mm/yyyy')"
        " from vorna_fin.titulo_pagar where sequencial_titulo_pagar = 1";
    {
        // Shown read-only and only looked at: nothing is written and the close asks nothing.
        UiDriver ui;
        // The checks run inside the step because the detail is modal: its state can only be seen
        // while it is open, before Close ends the Click below.
        ui.ExpectForm("F_Titulo_Pagar_Detalhe").Do("read-only", [&](TCustomForm&) {
              EXPECT_FALSE(F_Titulo_Pagar_Detalhe->AtivaOuDesativa);
              EXPECT_EQ(Q().State(), TDataSetState::dsBrowse);
          }).Close(mrCancel);
        form->B_Altera->Click();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
        EXPECT_TRUE(form->Log_Vorna.empty());
        EXPECT_EQ(Valor(guardado), "|5,25|01/03/2025");
    }
    // Only the company's switch changes and the test runs no new search, so the same approved
    // title must open for editing on the strength of the parameter alone.
    Exec("update vorna_fin.parametros set altera_titulo_pagar = 1");
    {
        // Edited: the wallet value it lacked is stored as the rows are read, and the exchange
        // closing a national-currency title cannot have is emptied, which the close offers to save.
        UiDriver ui;
        ui.ExpectForm("F_Titulo_Pagar_Detalhe").Do("edited", [&](TCustomForm&) {
              EXPECT_TRUE(F_Titulo_Pagar_Detalhe->AtivaOuDesativa);
              // The browser disables the instalments; the editable title's rules enable them again.
              EXPECT_TRUE(F_Titulo_Pagar_Detalhe->b_parcela->Enabled());
              EXPECT_EQ(Q().State(), TDataSetState::dsEdit);
          }).Close(mrCancel).AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
        // Opens the title by double click where the first part used the button, so both ways in
        // are covered.
        form->DBGrid1->DblClick();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        // Opening for edit records the title's values for the audit log; the read-only opening
        // above left this text empty.
        EXPECT_EQ(form->Log_Vorna, "Chave: 1; Emissao: 01/03/2025; Vencimento: 15/03/2025; Valor: 1.234,56; Baixa: ; "
                                   "Valor Pago: 0,00; Local de cobrança: 1");
        EXPECT_TRUE(F_Titulo_Pagar_Detalhe->Q_Total->Active());
        EXPECT_EQ(F_Titulo_Pagar_Detalhe->Q_Total->ParamByName("Chave").AsFloat(), 1);
        // Answering no discards only the pending edit: the exchange closing keeps 5,25 and its
        // date. The wallet value had already been written while the rows were read, so it stays at
        // 1234,56.
        EXPECT_EQ(Valor(guardado), "1234,56|5,25|01/03/2025");
    }
    // Edited again once its values hold: opened and closed unchanged, it is not offered for saving.
    Exec("update vorna_fin.titulo_pagar set valor_fechamento_cambio = 0, data_fechamento_cambio = null");
    // The update above went past the browser, so the search must reread the row before it is
    // opened again.
    form->B_PesquisaClick(form->B_Pesquisa);
    UiDriver ui;
    // No answer is scripted for a question, and the message list is checked to be empty, so an
    // offer to save would fail the test.
    ui.ExpectForm("F_Titulo_Pagar_Detalhe").Close(mrCancel);
    form->DBGrid1->DblClick();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    EXPECT_EQ(Valor(guardado), "1234,56|0|");
}

TEST_F(TituloPagarTest, TheUpdateStatementsStoreEmptyValuesByTheirRules) {
    // Opens the list on this one title without showing the form, so no first search replaces it.
    form->AbreTitulo(1);
    ASSERT_EQ(Numeros(), "100-1");
    Q().Insert();
    for (const auto& [campo, valor] : std::vector<std::pair<const char*, const char*>>{
             {"SEQUENCIAL_TITULO_PAGAR", "50"}, {"NUMERO_TITULO", "NOVO-50"}, {"CODIGO_EMPRESA", "1"},
             {"CODIGO_EMPRESA_LOCAL", "1"}, {"CODIGO_FORNECEDOR", "10"}, {"RAZAO_SOCIAL_FORNECEDOR", "FORNECEDOR ALFA LTDA"},
             {"VALOR", "10"}})
        Q().FieldByName(campo)->SetAsString(valor);
    // The amounts a new title starts at 0, emptied again: what the storage rules store for them.
    for (const char* campo : {"MULTA", "MORA_DIARIA", "ABATIMENTO", "DESPESAS", "DESCONTO_DIARIO", "JUROS_MULTA", "JUROS_MORA",
                              "VALOR_JUROS", "VALOR_FECHAMENTO_CAMBIO", "DESCONTO"})
        Q().FieldByName(campo)->Clear();
    // The time of 14:30 is given on purpose: the insert stores the due date without it, as 00:00.
    Q().FieldByName("DATA_VENCIMENTO")->SetAsDateTime(EncodeDateTime(2025, 3, 15, 14, 30, 0));
    Q().Post();
    // Post only places the row in the query's cache. ApplyUpdates sends it through the insert
    // statement, and CommitUpdates then clears the cache so the later edit counts as a change of a
    // stored row.
    Q().ApplyUpdates();
    Q().CommitUpdates();
    // Expected values after the insert. Emptied charges are stored as 0 and a missing bank number
    // as a dot, while the exchange closing and the discount stay null.
    struct Caso {
        const char* coluna;
        const char* guardado;
    } insercao[] = {
        {"MULTA", "0"}, {"MORA_DIARIA", "0"}, {"ABATIMENTO", "0"}, {"DESPESAS", "0"}, {"DESCONTO_DIARIO", "0"},
        {"JUROS_MULTA", "0"}, {"JUROS_MORA", "0"}, {"VALOR_JUROS", "0"}, {"NUMERO_TITULO_BANCO", "."},
        {"to_char(DATA_VENCIMENTO, 'dd/mm/yyyy hh24:mi')", "15/03/2025 00:00"}, {"VALOR_DOCUMENTO", "0"},
        {"VALOR_FECHAMENTO_CAMBIO", ""}, {"DESCONTO", ""},
    };
    for (const Caso& c : insercao) EXPECT_EQ(Coluna(50, c.coluna), c.guardado) << c.coluna;

    ASSERT_TRUE(Q().Locate("SEQUENCIAL_TITULO_PAGAR", Variant(50)));
    Q().Edit();
    for (const char* campo : {"MULTA", "NUMERO_TITULO_BANCO", "VALOR_DOCUMENTO", "VALOR_FECHAMENTO_CAMBIO"})
        Q().FieldByName(campo)->Clear();
    Q().Post();
    Q().ApplyUpdates();
    Q().CommitUpdates();
    // Two rules turn round on a change: an emptied document value is 0 on insert but null here,
    // and an emptied exchange closing is null on insert but 0 here.
    Caso alteracao[] = {{"MULTA", "0"}, {"NUMERO_TITULO_BANCO", "."}, {"VALOR_DOCUMENTO", ""}, {"VALOR_FECHAMENTO_CAMBIO", "0"}};
    for (const Caso& c : alteracao) EXPECT_EQ(Coluna(50, c.coluna), c.guardado) << c.coluna;
    for (TUpdateSQL* u : {form->UpdateSQL1})
        for (const TStringList* s : {&u->InsertSQL, &u->ModifySQL, &u->DeleteSQL})
            EXPECT_NE(s->Text().find("/*PRG #4043*/"), std::string::npos);
}

TEST_F(TituloPagarTest, ASaveTheDatabaseRefusesIsRolledBackAndTheTitleStaysInEdit) {
    // The trigger makes any update of the table fail inside the database, after the form's own
    // checks, which is the point where a transaction is already under way.
    Exec("create trigger vorna_fin.tr_titulo_pagar_recusa before update on vorna_fin.titulo_pagar"
         " begin select raise(abort, 'alteração recusada'); end");
    form->AbreTitulo(1);
    F_Titulo_Pagar_Detalhe->MainTable = &Q();
    Q().Edit();
    Q().FieldByName("VALOR")->SetAsFloat(99);
    // The save must pass the error on after rolling back. The checks below then want the row still
    // in edit, so the typed 99 can be corrected or cancelled, the old value in the table and no
    // transaction left open.
    EXPECT_ANY_THROW(F_Titulo_Pagar_Detalhe->Grava());
    EXPECT_EQ(Q().State(), TDataSetState::dsEdit);
    EXPECT_EQ(Coluna(1, "VALOR"), "1234,56");
    EXPECT_FALSE(Conn().InTransaction());
}

TEST_F(TituloPagarTest, TheListingShowsTheSearchTheRowsAndTheTotals) {
    Mostra();
    Caixas(true, true, false);
    const std::string pdf = dir.Path("listagem.pdf");
    UiDriver ui;
    // The pages are exported while the preview is open, because the form and its report are gone
    // once "B_Sair" closes it.
    ui.ExpectForm("F_Preview")
        .Do("saves the pages", [&](TCustomForm& f) {
            EXPECT_TRUE(static_cast<TF_Preview&>(f).ppViewer1->Report()->ExportToPDF(pdf));
        })
        .Click("B_Sair");
    form->B_Print->Click();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_EQ(F_Preview, nullptr);
    const std::string texto = RunCapture("pdftotext -layout " + pdf + " -");
    for (const char* esperado : {"Listagem de Títulos a Pagar", "Abertos", "Liquidados", "Vencidos", "PagFor", "Empresa:",
                                 "<Todas>", "Usuário: DEMO", "100-1", "FORNECEDOR ALFA LTDA", "Vr. Atualizado", "Total"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    // The listing prints the search's own boxes, so their state must follow the ticks set at the
    // start of the test.
    EXPECT_TRUE(form->ppCheckAbertos->Checked);
    EXPECT_TRUE(form->ppCheckLiquidados->Checked);
    EXPECT_FALSE(form->ppCheckVencidos->Checked);
    // T1, T3, T4: original 2.534,56; open 1.234,56; updated 1.234,56; paid 1.300,00.
    const std::string total = texto.substr(texto.find("Total"));
    std::string plano;
    for (char c : total)
        if (c != ' ' && c != '\n' && c != '\f') plano += c;
    EXPECT_EQ(plano.find("Total2.534,561.234,561.234,561.300,00"), 0u) << total;
}

TEST_F(TituloPagarTest, TheReceiptButtonWantsTheCurrentTitleMarkedAndListsTheMarkedKeys) {
    Mostra();
    EXPECT_FALSE(form->B_Recibo->Visible());
    Exec("update vorna.config_vorna set recibo_titulo_pagar = 1");
    // The button's visibility is decided when the form is shown, so it is hidden and shown again
    // to pick up the switch.
    form->Hide();
    Mostra();
    EXPECT_TRUE(form->B_Recibo->Visible());
    Caixas(false, true, false);
    ASSERT_EQ(Numeros(), "100-3,100-4");
    // A leftover row under key 0. It must survive the refused attempt, and be gone once a real
    // list is written.
    Exec("insert into vorna.clausula_in (chave, numero) values (0, 99)");
    Marca({"100-3"});
    Q().Last();   // 100-4, not marked
    {
        UiDriver ui;
        ui.AnswerMessage(mbOK, "ATENÇÃO: É necessário selecionar o(s) Título(s) !");
        // 100-3 is marked but the current title is not, and that is enough to refuse: having some
        // title marked does not count.
        EXPECT_THROW(form->B_ReciboClick(form->B_Recibo), EAbort);
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
    EXPECT_EQ(Valor("select count(*) from vorna.clausula_in where chave = 0"), "1");
    // Marking in list order leaves 100-4 current, so this time the current title is among the
    // marked ones.
    Marca({"100-3", "100-4"});
    {
        UiDriver ui;   // the receipts themselves: titulo_pagar_recibo_test.cpp
        ui.ExpectForm("F_Preview").Click("B_Sair");
        form->B_ReciboClick(form->B_Recibo);
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
    // Keys 3 and 4 without 99 show that the list was replaced, not added to. The current title
    // must also be the same afterwards, although the marked rows were read.
    EXPECT_EQ(Valor("select listagg(numero, ',') within group (order by numero) from vorna.clausula_in where chave = 0"), "3,4");
    EXPECT_EQ(Q().FieldByName("NUMERO_TITULO")->AsString(), "100-4");
}

TEST_F(TituloPagarTest, TheChequeRequestMarksItsTitlesOnlyOnceItPrinted) {
    Mostra();
    Caixas(true, false, true);
    ASSERT_EQ(Numeros(), "100-1,100-12");
    Marca({"100-1", "100-12"});
    // Lists every title's flag by key, with a null read as 0, so a mark on a title that was not
    // selected would show too.
    auto marcados = [&] { return Valor("select listagg(sequencial_titulo_pagar || '=' || nvl(pedido_cheque, 0), ',')"
                                       " within group (order by sequencial_titulo_pagar) from vorna_fin.titulo_pagar"); };
    // A print that fails marks nothing, and its error reaches the caller.
    Printer().SetSpoolFolder("/dev/null/spool");
    {
        UiDriver ui;
        ui.AnswerPrintDialog(true);
        EXPECT_ANY_THROW(form->b_solicitacaoClick(form->b_solicitacao));
    }
    EXPECT_EQ(marcados(), "1=0,2=0,3=0,4=0,5=0");
    Printer().SetSpoolFolder(dir.Path("spool"));
    {
        UiDriver ui;
        // Cancelling the dialog is not an error: the handler returns normally and the titles stay
        // unmarked, so they can be requested again.
        ui.AnswerPrintDialog(false);
        form->b_solicitacaoClick(form->b_solicitacao);
    }
    EXPECT_EQ(marcados(), "1=0,2=0,3=0,4=0,5=0");
    UiDriver ui;
    ui.AnswerPrintDialog(true);
    form->b_solicitacaoClick(form->b_solicitacao);
    EXPECT_EQ(marcados(), "1=1,2=1,3=0,4=0,5=0");
    EXPECT_EQ(F_Relatorio_Solicitacao_Cheque, nullptr);
    std::vector<std::filesystem::path> impressos;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path("spool"))) impressos.push_back(e.path());
    // Exactly one file means the cancelled request printed nothing. It is a fatal check because
    // the first entry is read next.
    ASSERT_EQ(impressos.size(), 1u);
    // The total of 1.534,56 is T1's 1.234,56 plus T2's 300,00, which shows that the overdue days
    // added nothing.
    const std::string texto = RunCapture("pdftotext -layout '" + impressos[0].string() + "' -");
    // T2 is 9 days late without daily interest; no discount.
    for (const char* esperado : {"Solicitação de Cheque", "100-1", "100-12", "10 - FORNECEDOR ALFA LTDA", "15/03/2025",
                                 "1.234,56", "1.534,56"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    // The printer object outlives the test, so it is reset here; otherwise the next test would
    // still print to this test's temporary folder.
    Printer().Reset();
}

TEST_F(TituloPagarTest, TheAuditLogIsWrittenWhileItsSwitchIsZero) {
    std::string log = "Chave: 1";
    // The switch works in reverse: 1 keeps the log from being written, and 0 lets it through.
    Exec("update vorna.config_vorna set ativa_log_auditoria = 1");
    form->Registra_Log_Vorna(log, "A", "F_Titulo_Pagar");
    // The text is passed by reference. While logging is off it is left as it was; after a write it
    // is emptied, so the same change is not logged twice.
    EXPECT_EQ(log, "Chave: 1");
    EXPECT_EQ(Valor("select count(*) from vorna.log_vorna"), "0");
    Exec("update vorna.config_vorna set ativa_log_auditoria = 0");
    form->Registra_Log_Vorna(log, "A", "F_Titulo_Pagar");
    EXPECT_TRUE(log.empty());
    // The row carries the signed-in user, the test clock's time, the form, the action and the text
    // as it was before it was emptied.
    EXPECT_EQ(Valor("select usuario || '|' || to_char(data, 'dd/mm/yyyy hh24:mi') || '|' || form || '|' || action || '|' ||"
                    " observacao from vorna.log_vorna"),
              "DEMO|10/03/2025 09:00|F_Titulo_Pagar|A|Chave: 1");
}

}  // namespace
}  // namespace vorna::test
