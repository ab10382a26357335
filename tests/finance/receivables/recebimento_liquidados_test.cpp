// The settled tab of the settlement form on the settlement fixture with the cheque and conversion
// rows: four settlements made through their dialogs (a bank receipt of A and B, a cash receipt, a
// cheque for three titles, a conversion of three titles), then the list of the period with its
// totals, kind filter and details, the buttons by line kind and right, each cancellation and its
// failure, titles taken out of a movement, the change of a receipt's accounts, the returns mode's
// transactions and the notes printed again. Scripts run through the scripted user; messages are
// read from its record, rows from the database.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "host/api/HostDevolucao.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"
#include "tests/support/baixa_devolucao.h"
#include "tests/support/liquidacao_fixture.h"
#include "tests/support/processo.h"

namespace vorna::test {
namespace {

// On top of the cheque and conversion rows: title 1009 "000109" of 80,00 (not overdue) and the
// ledger account 3120 (key 903).
constexpr const char* kLiquidadosDados[] = {
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " sequencial_especie_titulo, codigo_empenho, codigo_cliente, valor, data_emissao, data_vencimento, codigo_indice) values"
    " (1009, '000109', 1, 1, 1, 1, 100, 80, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('30/04/2025', 'dd/mm/yyyy'), 1)",
    "insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao) values"
    " (903, 1, '3120', 'TARIFAS RECEBIDAS')",
};

// The question b_cancelar asks. AnswerMessage is given this text with each answer, and the returns
// test compares every recorded message with it, so a change of wording in the form has to be
// repeated here.
constexpr const char* kConfirma = "Deseja Realmente Cancelar a Baixa ?";

// The tables a cancellation may touch.
constexpr const char* kTabelasContadas[] = {
    "vorna_fin.recebimento_fatura", "vorna_fin.recebimento_titulo",        "vorna_fin.movimento_bancario",
    "vorna_fin.cheque_pre",         "vorna_fin.link_recebimento_cheque",   "vorna_fin.recebimento_titulo_cheque",
    "vorna_fin.item_conversao_receber", "vorna_fin.conversao_titulo_receber",
};

// Dereferences the form's global pointer at each call and does not check it, so it belongs inside
// the steps of a script, while the form exists.
TF_Recebimento_Titulo& Form() { return *F_Recebimento_Titulo; }

// The settled list as the grid shows it: date, kind, species, document, history and value.
std::vector<std::string> LinhasBaixa() {
    // Values are taken with DisplayText, so they compare in the grid's format. The cash receipt of
    // 80 gives "20/03/2025|3|T I T|000109|A VISTA|80,00".
    TQuery& q = *Form().Q_Baixa;
    std::vector<std::string> out;
    // A closed or empty query gives an empty list before any bookmark is taken.
    if (!q.Active() || q.IsEmpty()) return out;
    // Walking the rows moves the cursor that the details and the buttons depend on. The bookmark
    // puts it back, so a later step still acts on the line that was selected before.
    const TBookmark marca = q.GetBookmark();
    for (q.First(); !q.Eof(); q.Next()) {
        std::string linha;
        for (const char* c : {"DATA", "CODIGO_TIPO_BAIXA", "ESPECIE", "DOCUMENTO", "DESCRICAO_HISTORICO", "VALOR"})
            linha += (linha.empty() ? "" : "|") + q.FieldByName(c)->DisplayText();
        out.push_back(linha);
    }
    q.GotoBookmark(marca);
    return out;
}

// The titles the lower grid lists, or none when it shows no open query.
std::vector<std::string> Titulos() {
    // The lower grid is read through its data source and not through a named query, because each
    // kind of receipt has a query of its own for its titles. A missing source, a missing data set
    // and a closed one all give an empty list.
    TDataSet* d = Form().DBGrid2->DataSource() ? Form().DBGrid2->DataSource()->DataSet() : nullptr;
    std::vector<std::string> out;
    if (!d || !d->Active()) return out;
    for (d->First(); !d->Eof(); d->Next()) out.push_back(d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString());
    // The cursor ends on the first title, not where it was before the call. A step that needs
    // another title has to select its row afterwards.
    d->First();
    return out;
}

// The keys the open-titles list holds now.
std::vector<std::string> Abertos() {
    // The rows are walked without putting the cursor back. The test that reads VALOR_ABERTO after
    // this call first asserts that the list holds a single title.
    TQuery& q = *Form().Q_Titulo_Aberto;
    std::vector<std::string> out;
    if (!q.Active()) return out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString());
    return out;
}

// Whole strings are compared, so a line must match in every column. It serves the checks in which
// the order of the lines is not fixed.
bool Contem(const std::vector<std::string>& v, const std::string& s) {
    for (const std::string& x : v)
        if (x == s) return true;
    return false;
}

// The static helpers add steps to a driver and touch nothing themselves; the work happens when the
// script runs. DoisMovimentos, Contagem and Aberto go to the database at once, so inside a script
// they have to be called from a Do step.
class RecebimentoLiquidados : public LiquidacaoDatabase {
protected:
    // The base set-up comes first because the inserts go into the database it prepares.
    void SetUp() override {
        LiquidacaoDatabase::SetUp();
        for (const char* sql : kChequeDados) Exec(sql);
        for (const char* sql : kConversaoDados) Exec(sql);
        for (const char* sql : kLiquidadosDados) Exec(sql);
    }
    // Titles listed by key, the kind typed, the listed titles marked.
    static void Lista(UiDriver& d, const std::vector<const char*>& chaves, const char* tipo) {
        // Leaving Edit1 is what puts the typed title on the list, so each key is followed by a
        // move of the focus before the next one overwrites the text.
        for (const char* c : chaves) d.SetText("Edit1", c).Focus("Edit3");
        d.SetText("Edit3", tipo).Focus("Edit1");
        // The first row is selected without a modifier and the others with Ctrl, which adds them
        // to the selection. Three keys give row 1 alone, then rows 2 and 3 added. Rows count from
        // 1.
        for (size_t i = 0; i < chaves.size(); ++i) d.SelectRow("DBGrid3", static_cast<int>(i + 1), i == 0 ? ssNone : ssCtrl);
    }
    // The period's four settlements through their dialogs: A and B through the bank on 21/03/2025
    // (movement 5001, 1.513,30), 1009 in cash, E, G and H by one cheque 000001 of 400,00, and J, K
    // and L converted into 2001 (150,00 due 20/04/2025) and 2002 (250,00 due 20/05/2025).
    static void Liquida(UiDriver& d) {
        // The only settlement with a typed date. The day after the others, 21/03/2025, puts its
        // line last in the list, which the first test relies on. The net amounts 1.023,30 and
        // 490,00 make its 1.513,30.
        Lista(d, {"1001", "1002"}, "2");
        d.Click("b_baixar")
            .ExpectForm("F_Recebimento_Titulo_Banco")
            .SetText("DateEdit1", "21/03/2025")
            .Click("B_OK")
            .ExpectForm("F_Recebimento_Titulo");
        // The remark typed here is read back from the receipt row by the test that changes
        // accounts, so the text must stay the same in both places.
        Lista(d, {"1009"}, "3");
        d.Click("b_baixar")
            .ExpectForm("F_Recebimento_Titulo_Banco_Detalhe")
            .SetText("DBMemo1", "no caixa")
            .Click("B_Grava")
            .ExpectForm("F_Recebimento_Titulo");
        // Three titles share one cheque, so the list shows one line of 400,00 with three titles
        // below it. Cancelling that line has to remove three links and three receipts as well as
        // the cheque.
        Lista(d, {"1005", "1007", "1008"}, "4");
        d.Click("b_baixar")
            .ExpectForm("F_Recebimento_Titulo_Cheque")
            .Click("SpeedButton1")
            .ExpectForm("F_Recebimento_Titulo_Cheque_Detalhe")
            .SetText("DBEdit1", "237")
            .SetText("DBEdit2", "0001")
            .SetText("DBEdit3", "006598")
            .SetText("DBEdit5", "000001")
            .SetText("DBDateEdit1", "20/04/2025")
            .SetText("DBEdit9", "400,00")
            .Click("B_Grava")
            .ExpectForm("F_Recebimento_Titulo_Cheque")
            .Click("B_OK")
            .ExpectForm("F_Recebimento_Titulo");
        // The conversion comes last. Its two new titles, 150,00 and 250,00, make the 400,00 of the
        // CONV. line, and they are the open titles left to the client in the returns test.
        Lista(d, {"1010", "1011", "1012"}, "5");
        d.Click("b_baixar").ExpectForm("F_Recebimento_Titulo_Conversao");
        for (const auto& [valor, vencimento] : {std::pair{"150,00", "20/04/2025"}, std::pair{"250,00", "20/05/2025"}})
            d.Click("b_adiciona")
                .ExpectForm("F_Recebimento_Titulo_Conversao_Detalhe")
                .SetText("DBEditValor", valor)
                .SetText("DBDateVencimentoOriginal", vencimento)
                .Focus("DBEditNumeroBanco")
                .Click("B_Grava");
        d.ExpectForm("F_Recebimento_Titulo_Conversao").Click("B_OK").ExpectForm("F_Recebimento_Titulo");
    }
    // The settled tab shown and its search run for the period.
    static void Liquidados(UiDriver& d, const char* inicio = "01/03/2025", const char* fim = "31/03/2025") {
        // The dates are typed after the tab is shown, because its first showing fills them from
        // the other tab and runs a search of its own. The click then lists the period asked for.
        d.SelectItem("PageControl1", "Títulos Liquidados").SetText("DateEdit3", inicio).SetText("DateEdit4", fim).Click(
            "SpeedButton1");
    }
    // The cursor put on the line of that species.
    static void NaLinha(UiDriver& d, const std::string& especie) {
        // The species is copied into the step, since the step runs after this function has
        // returned. Locate stops at one match, which is enough while each species has a single
        // line; two DEP lines need a search by movement instead.
        d.Do("the " + especie + " line", [especie](TCustomForm&) {
            ASSERT_TRUE(Form().Q_Baixa->Locate("ESPECIE", Variant(especie))) << especie;
        });
    }
    // Title 1020 of 300,00 received by 100,00 in movement 6001 (18/03/2025) and 200,00 in 6002
    // (19/03/2025).
    void DoisMovimentos() {
        // The insert names no received amount and no settlement date. The title still has to count
        // as settled once both receipts are in, which the test checks with Aberto before its
        // script starts.
        Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
             " sequencial_especie_titulo, codigo_empenho, codigo_cliente, valor, data_emissao, data_vencimento, codigo_indice)"
             " values (1020, '000120', 1, 1, 1, 1, 100, 300, to_date('01/03/2025', 'dd/mm/yyyy'),"
             " to_date('30/04/2025', 'dd/mm/yyyy'), 1)");
        // The movements go in before the receipts that carry their keys. Both have the same
        // species and document, so only date, value and key tell them apart.
        Exec("insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, codigo_empresa, sequencial_conta_corrente,"
             " data, codigo_historico, codigo_especie_movimento, documento, origem, valor) values"
             " (6001, 1, 7, to_date('18/03/2025', 'dd/mm/yyyy'), 15, 'DEP', '000120', 'R', 100),"
             " (6002, 1, 7, to_date('19/03/2025', 'dd/mm/yyyy'), 15, 'DEP', '000120', 'R', 200)");
        // Receipts of 100 and 200 cover the 300 of the title exactly. Taking either one away
        // leaves an open remainder equal to its amount.
        Exec("insert into vorna_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, data,"
             " codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2) values"
             " (6001, 1020, to_date('18/03/2025', 'dd/mm/yyyy'), 2, 100, 100, 0, 0, 0, 0),"
             " (6002, 1020, to_date('19/03/2025', 'dd/mm/yyyy'), 2, 200, 200, 0, 0, 0, 0)");
    }
    // The rows of each table, joined by "|".
    std::string Contagem() {
        // The counts follow the order of kTabelasContadas. After the four settlements the text is
        // "4|2|1|1|3|3|5|1": four rows in recebimento_fatura, two in recebimento_titulo, one
        // movement, one cheque, and so on. A new table in that list changes every expected text.
        std::string out;
        for (const char* t : kTabelasContadas) out += (out.empty() ? "" : "|") + Scalar(std::string("select count(*) from ") + t);
        return out;
    }
    // Asks the view of open titles and not the form, so it tells what the database holds even when
    // the list on screen has not been run again.
    bool Aberto(int titulo) {
        return Scalar("select count(*) from vorna_fin.v_titulo_receber_aberto where sequencial_titulo_receber = " +
                      std::to_string(titulo)) == "1";
    }
};

TEST_F(RecebimentoLiquidados, ThePeriodListsOneLinePerReceiptWithItsTitlesTotalsAndButtons) {
    // What one line must show. The three flags are the states of b_modifica (enabled),
    // SpeedButton2 (enabled) and B_Imprime (visible) while the cursor is on that line.
    struct Esperado {
        std::string documento, tipo, historico, valor;
        std::vector<std::string> titulos;
        bool modifica, cancelaTitulo, imprime;
    };
    // Keyed by species because three of the receipts share the date 20/03/2025 and may come in any
    // order, so a row number does not tell which line to expect.
    const std::map<std::string, Esperado> porEspecie = {
        {"T I T", {"000109", "3", "A VISTA", "80,00", {"1009"}, true, false, false}},
        {"DEP", {"DIVERSOS", "2", "DEPOSITO DE COBRANCA", "1.513,30", {"1001", "1002"}, true, true, false}},
        {"P R E", {"000001", "4", "CHEQUE PRE", "400,00", {"1005", "1007", "1008"}, true, false, false}},
        {"CONV.", {"1", "5", "CONVERSÃO DE TÍTULOS", "400,00", {"1010", "1011", "1012"}, false, false, true}},
    };
    // Filled by the steps and compared after Mostra, since nothing has run while the script is
    // being put together.
    std::vector<std::string> linhas, vistas, soBanco, todasDeNovo, tipos, detalheBanco;
    std::string quantidade, total;
    UiDriver driver;
    Liquida(driver);
    Liquidados(driver);
    driver.Do("the list", [&](TCustomForm&) {
        linhas = LinhasBaixa();
        quantidade = Form().DBText_Quantidade->Caption();
        total = Form().DBText_ValorTotal->Caption();
        for (const TLookupItem& i : Form().DBLookupComboBox2->Items()) tipos.push_back(i.columns[0] + "|" + i.columns[1]);
        EXPECT_EQ(Form().DBLookupComboBox2->Text(), "<Todos>");
        EXPECT_TRUE(Form().b_cancelar->Enabled());
    });
    // Each line is visited through the grid, so the details and buttons are checked after a real
    // change of row. The step may not read linha: it is captured by reference and the loop is over
    // when the step runs.
    for (int linha = 1; linha <= 4; ++linha) {
        driver.SelectRow("DBGrid1", linha).Do("line " + std::to_string(linha), [&](TCustomForm&) {
            TQuery& q = *Form().Q_Baixa;
            const std::string especie = q.FieldByName("ESPECIE")->AsString();
            vistas.push_back(especie);
            auto e = porEspecie.find(especie);
            // Must be an assertion that ends the step, because the lines below read through the
            // iterator.
            ASSERT_NE(e, porEspecie.end()) << especie;
            SCOPED_TRACE(especie);
            EXPECT_EQ(q.FieldByName("DOCUMENTO")->AsString(), e->second.documento);
            // The titles must match in order as well as in number.
            EXPECT_EQ(Titulos(), e->second.titulos);
            EXPECT_EQ(Form().b_modifica->Enabled(), e->second.modifica);
            EXPECT_EQ(Form().SpeedButton2->Enabled(), e->second.cancelaTitulo);
            EXPECT_EQ(Form().B_Imprime->Visible(), e->second.imprime);
            EXPECT_TRUE(Form().b_cancelar->Enabled());
            // Only the bank line has additions and discounts to show, so only its detail columns
            // are collected here and compared after the run.
            if (especie == "DEP") {
                TDataSet& d = *Form().DBGrid2->DataSource()->DataSet();
                for (d.First(); !d.Eof(); d.Next()) {
                    std::string texto;
                    for (const char* c : {"CODIGO_ESPECIE", "NUMERO_TITULO", "CODIGO_CLIENTE", "DESCRICAO", "VALOR_BRUTO",
                                          "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
                        texto += (texto.empty() ? "" : "|") + d.FieldByName(c)->DisplayText();
                    detalheBanco.push_back(texto);
                }
            }
        });
    }
    // The kind is chosen first and the search then run by its button. The way back to every kind
    // runs the search with F9 from a date field, so both ways of searching are covered.
    driver.SelectItem("DBLookupComboBox2", "BANCO")
        .Click("SpeedButton1")
        .Do("kind 2 only", [&](TCustomForm&) { soBanco = LinhasBaixa(); })
        .SelectItem("DBLookupComboBox2", "<Todos>")
        .Focus("DateEdit3")
        .PressKey(VK_F9)
        .Do("every kind again", [&](TCustomForm&) { todasDeNovo = LinhasBaixa(); })
        .ClickTitle("DBGrid1", 5)
        .Do("ordered by value", [&](TCustomForm&) {
            // The order must be by number: 80,00 first and 1.513,30 last. Compared as text,
            // "1.513,30" would come before "80,00" and the two checks would fail.
            const std::vector<std::string> l = LinhasBaixa();
            ASSERT_EQ(l.size(), 4u);
            EXPECT_NE(l.front().find("|T I T|"), std::string::npos) << l.front();
            EXPECT_NE(l.back().find("|DEP|"), std::string::npos) << l.back();
        })
        .SelectRow("DBGrid1", 4)
        .ClickTitle("DBGrid2", 7)
        .Do("the movement's titles by net amount", [](TCustomForm&) {
            // Again an order by number: 490,00 of title 1002 stands before 1.023,30 of title 1001,
            // while as text "1.023,30" would come first. Row 4 is the bank line after the sort by
            // value.
            EXPECT_EQ(Titulos(), (std::vector<std::string>{"1002", "1001"}));
        })
        .Click("B_Sair");
    // Runs the script collected so far; the variables filled by the steps have no meaning before
    // this call.
    Mostra(driver);
    EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
    // Has to stop the test on another size, because the range of three lines and linhas[3] below
    // need four elements.
    ASSERT_EQ(linhas.size(), 4u);
    // The three receipts of 20/03/2025 in any order, then the movement of 21/03/2025.
    std::vector<std::string> primeiras(linhas.begin(), linhas.begin() + 3);
    for (const char* esperada : {"20/03/2025|3|T I T|000109|A VISTA|80,00", "20/03/2025|4|P R E|000001|CHEQUE PRE|400,00",
                                        "20/03/2025|5|CONV.|1|CONVERSÃO DE TÍTULOS|400,00"})
        EXPECT_TRUE(Contem(primeiras, esperada)) << esperada;
    EXPECT_EQ(linhas[3], "21/03/2025|2|DEP|DIVERSOS|DEPOSITO DE COBRANCA|1.513,30");
    EXPECT_EQ(quantidade, "4");
    // 80,00 + 1.513,30 + 400,00 + 400,00 = 2.393,30.
    EXPECT_EQ(total, "2.393,30");
    EXPECT_EQ(vistas.size(), 4u);
    EXPECT_EQ(detalheBanco, (std::vector<std::string>{"DM|000101|100|CLIENTE CEM LTDA|1.000,00|23,30|0,00|1.023,30",
                                                      "DM|000102|100|CLIENTE CEM LTDA|500,00|0,00|25,00|490,00"}));
    EXPECT_EQ(tipos, (std::vector<std::string>{"<Todos>|0", "BANCO|2", "A VISTA|3", "CHEQUE PRE|4", "CONVERSAO|5"}));
    EXPECT_EQ(soBanco, std::vector<std::string>{"21/03/2025|2|DEP|DIVERSOS|DEPOSITO DE COBRANCA|1.513,30"});
    EXPECT_EQ(todasDeNovo.size(), 4u);
}

TEST_F(RecebimentoLiquidados, WithoutTheRightBothCancelButtonsStayOffAndAnEmptyListClosesTheDetails) {
    // Changed before the script opens the form, so that the form finds the right already taken
    // away from its user.
    Exec("update vorna_rh.funcionario set cancelar_liquidacao = 0 where username = 'DEMO'");
    UiDriver driver;
    Liquida(driver);
    Liquidados(driver);
    NaLinha(driver, "DEP");
    driver
        .Do("no cancelling, changing stays",
            [](TCustomForm&) {
                // Without the right both cancel buttons are off even on the bank line, where the
                // first test finds them on. Changing accounts does not depend on this right, and
                // the details still load.
                EXPECT_EQ(Form().permite_cancelar, 0);
                EXPECT_FALSE(Form().b_cancelar->Enabled());
                EXPECT_FALSE(Form().SpeedButton2->Enabled());
                EXPECT_TRUE(Form().b_modifica->Enabled());
                EXPECT_EQ(Titulos().size(), 2u);
            })
        .SetText("DateEdit3", "01/01/2025")
        .SetText("DateEdit4", "31/01/2025")
        .Click("SpeedButton1")
        .Do("an empty period", [](TCustomForm&) {
            // No settlement falls in January. With no line to stand on, the buttons go off and the
            // four detail queries must be closed; otherwise the lower grid would go on showing the
            // titles of the line selected before.
            EXPECT_TRUE(Form().Q_Baixa->IsEmpty());
            EXPECT_FALSE(Form().b_cancelar->Enabled());
            EXPECT_FALSE(Form().b_modifica->Enabled());
            for (TQuery* q : {Form().Q_Recebimento_Fatura, Form().Q_Recebimento, Form().Q_Recebimento_Titulo_Cheque,
                              Form().Q_Recebimento_Conversao})
                EXPECT_FALSE(q->Active()) << q->Name();
        });
    // The doubled click on the empty detail changes nothing and shows nothing.
    driver.DblClick("DBGrid2").Click("B_Sair");
    Mostra(driver);
    EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
}

TEST_F(RecebimentoLiquidados, EachCancellationDeletesItsReceiptAndTheListsAreRunAgain) {
    // The cases run one after another on the same data, so each expected text starts from the one
    // before. "3|2|1|..." after the cash receipt becomes "3|0|0|..." once the bank receipt has
    // lost its two rows and its movement. Changing the order of the cases means working out all
    // the counts again.
    struct Caso {
        const char* especie;
        const char* contagem;   // fatura | titulo | movimento | cheque | link | cheque receipt | item | conversion
        std::vector<int> reabertos;
    };
    // Before: one cash receipt and three conversion receipts, two bank receipts and the movement,
    // the cheque with its three links and receipts, five conversion items and the conversion.
    const Caso casos[] = {
        {"T I T", "3|2|1|1|3|3|5|1", {1009}},
        {"DEP", "3|0|0|1|3|3|5|1", {1001, 1002}},
        {"P R E", "3|0|0|0|0|0|5|1", {1005, 1007, 1008}},
        {"CONV.", "0|0|0|0|0|0|0|0", {1010, 1011, 1012}},
    };
    std::vector<std::string> contagens, falhas;
    std::vector<size_t> restantes;
    std::string recusada;
    UiDriver driver;
    Liquida(driver);
    Liquidados(driver);
    // The refusal is tried first, while all rows are there, so the counts can be compared with the
    // full set.
    NaLinha(driver, "T I T");
    driver.Click("b_cancelar").AnswerMessage(mbNo, kConfirma).Do("No changes nothing", [&](TCustomForm&) {
        recusada = Contagem();
        EXPECT_EQ(LinhasBaixa().size(), 4u);
    });
    // The case is copied into the step, while the result vectors are shared by reference and
    // gather one entry per case.
    for (const Caso& c : casos) {
        NaLinha(driver, c.especie);
        driver.Click("b_cancelar").AnswerMessage(mbYes, kConfirma).Do(std::string("after ") + c.especie, [&, c](TCustomForm&) {
            contagens.push_back(Contagem());
            restantes.push_back(LinhasBaixa().size());
            // The cancellation may not leave its transaction open when it was the one to start it.
            EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
            const std::vector<std::string> abertos = Abertos();
            for (int t : c.reabertos) {
                // Two separate conditions: the view must count the title as open, and the
                // open-titles list of the form must have been run again to hold it. A failure is
                // noted as species and key, for example "DEP 1001".
                if (!Aberto(t) || !Contem(abertos, std::to_string(t))) falhas.push_back(c.especie + std::string(" ") + std::to_string(t));
            }
        });
    }
    driver.Click("B_Sair");
    Mostra(driver);
    // The counts after answering No, which are also the starting point of the cases. The first yes
    // takes recebimento_fatura from 4 to 3.
    EXPECT_EQ(recusada, "4|2|1|1|3|3|5|1");
    std::vector<std::string> esperadas;
    for (const Caso& c : casos) esperadas.push_back(c.contagem);
    EXPECT_EQ(contagens, esperadas);
    // One line fewer after each case, down to an empty list, so the last cancellation also covers
    // the refresh with nothing left.
    EXPECT_EQ(restantes, (std::vector<size_t>{3, 2, 1, 0}));
    // falhas[0] is read only when the expectation fails, and then the vector has at least one
    // entry.
    EXPECT_TRUE(falhas.empty()) << falhas[0];
    // The conversion's new titles remain.
    EXPECT_EQ(Linhas("select sequencial_titulo_receber from vorna_fin.titulo_receber where sequencial_titulo_receber"
                     " >= 2001 order by 1"),
              (std::vector<std::string>{"2001", "2002"}));
}

TEST_F(RecebimentoLiquidados, AFailedDeletionKeepsEveryRowOfItsReceiptAndShowsTheError) {
    // The trigger makes one delete fail with an error, after the earlier deletes of the same
    // cancellation have run. If those were not rolled back, the counts would differ from the ones
    // taken before.
    struct Caso {
        const char* especie;
        const char* gatilho;
    };
    // Each refuses the statement that deletes last, so that what went before would show.
    const Caso casos[] = {
        {"T I T", "before delete on vorna_fin.recebimento_fatura when old.sequencial_titulo_receber = 1009"},
        {"DEP", "before delete on vorna_fin.movimento_bancario"},
        {"P R E", "before delete on vorna_fin.cheque_pre"},
        {"CONV.", "before delete on vorna_fin.conversao_titulo_receber"},
    };
    std::vector<std::string> erros;
    std::string antes;
    UiDriver driver;
    Liquida(driver);
    Liquidados(driver);
    // Counted once for all four cases, since no case may change a row.
    driver.Do("the rows before", [&](TCustomForm&) { antes = Contagem(); });
    for (const Caso& c : casos) {
        // Created inside the script because the settlements have to be made first, and one at a
        // time so that only the line under test is refused.
        driver.Do("the refusal", [this, c](TCustomForm&) {
            Exec(std::string("create trigger vorna_fin.tr_teste_recusa ") + c.gatilho +
                 " begin select raise(abort, 'exclusão recusada'); end");
        });
        NaLinha(driver, c.especie);
        // The confirmation is answered yes, then the error form opens. Its text is kept and the
        // form closed before the script goes on in the settlement form.
        driver.Click("b_cancelar")
            .AnswerMessage(mbYes, kConfirma)
            .ExpectForm("F_Erro")
            .Do("shown", [&](TCustomForm& f) { erros.push_back(dynamic_cast<TF_Erro&>(f).Memo1->Text()); })
            .Click("SpeedButton1")
            .ExpectForm("F_Recebimento_Titulo")
            .Do(std::string("nothing of ") + c.especie + " went", [&, c](TCustomForm&) {
                // The three checks cover the database, the transaction and the screen: every row
                // back, nothing left open, and the list still with its four lines.
                EXPECT_EQ(Contagem(), antes) << c.especie;
                EXPECT_FALSE(DataModule_Library->Database1->InTransaction()) << c.especie;
                EXPECT_EQ(LinhasBaixa().size(), 4u) << c.especie;
                // Dropped before the next case, which creates its own trigger under the same name.
                Exec("drop trigger vorna_fin.tr_teste_recusa");
            });
    }
    driver.Click("B_Sair");
    Mostra(driver);
    // Four texts mean that each case reached the error form; the loop below would pass without a
    // check on an empty vector.
    ASSERT_EQ(erros.size(), 4u) << driver.Trail();
    for (const std::string& e : erros) EXPECT_NE(e.find("exclusão recusada"), std::string::npos) << e;
    // One title of the cash receipt and one of the bank receipt stand for the rest: after a
    // refused cancellation they must still count as settled.
    EXPECT_FALSE(Aberto(1009));
    EXPECT_FALSE(Aberto(1001));
}

TEST_F(RecebimentoLiquidados, TakingTitlesOutOfAMovementLowersItsValueThenDeletesIt) {
    // Kept as one text because it is read twice: in the middle of the script for the lowered
    // value, and at the end, when the row must be gone.
    const std::string movimento = "select valor from vorna_fin.movimento_bancario where sequencial_movimento_bancario = 5001";
    std::string valorDepois, titulosDepois;
    std::vector<std::string> linhasDepois;
    UiDriver driver;
    Liquida(driver);
    Liquidados(driver);
    NaLinha(driver, "DEP");
    // Row 2 is title 1002, since the details list 1001 first. SpeedButton2 asks no question, so
    // the script answers none and no message may be recorded.
    driver.SelectRow("DBGrid2", 2)
        .Click("SpeedButton2")
        .Do("1002 out", [&](TCustomForm&) {
            valorDepois = Scalar(movimento);
            for (const std::string& t : Titulos()) titulosDepois += t + ";";
            EXPECT_TRUE(Contem(Abertos(), "1002"));
            EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
        })
        .SelectRow("DBGrid2", 1)
        .Click("SpeedButton2")
        .Do("1001 out", [&](TCustomForm&) {
            // Taking out the last title leaves the movement without receipts, so the movement
            // itself must go and its line must leave the list.
            linhasDepois = LinhasBaixa();
            EXPECT_TRUE(Contem(Abertos(), "1001"));
        })
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
    // 1513,30 less the 490,00 of title 1002. The number is read from the column itself and so has
    // a decimal point; put together as text inside a query, as in the test of the accounts, it
    // comes with a comma.
    EXPECT_EQ(valorDepois, "1023.3");
    EXPECT_EQ(titulosDepois, "1001;");
    EXPECT_EQ(Scalar(movimento), "<none>");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.recebimento_titulo"), "0");
    EXPECT_EQ(linhasDepois.size(), 3u);
    for (const std::string& l : linhasDepois) EXPECT_EQ(l.find("DEP"), std::string::npos) << l;
    // The titles must look as if never settled: nothing received, and no date, kind or user of a
    // settlement. nvl turns the empty columns into "-", as joining a null could spoil the whole
    // text.
    EXPECT_EQ(Linhas("select sequencial_titulo_receber || '|' || valor_recebido || '|' || nvl(to_char(data_baixa), '-') || '|'"
                     " || nvl(to_char(codigo_tipo_baixa), '-') || '|' || nvl(usuario_baixa, '-')"
                     " from vorna_fin.titulo_receber where sequencial_titulo_receber in (1001, 1002) order by 1"),
              (std::vector<std::string>{"1001|0|-|-|-", "1002|0|-|-|-"}));
}

TEST_F(RecebimentoLiquidados, TheTabTakesThePeriodCriterionsDatesAndSearchesWhenFirstShown) {
    // Gives the period two settled lines without any dialog, so the tab is shown for the first
    // time by this script.
    DoisMovimentos();
    UiDriver driver;
    driver.SelectItem("ComboBox1", "Período")
        .SetText("DateEdit1", "01/03/2025")
        .SetText("DateEdit2", "31/03/2025")
        .Click("b_executa")
        .Do("titles due in March", [](TCustomForm&) { EXPECT_TRUE(Form().b_detalhes->Enabled()); })
        .SelectItem("PageControl1", "Títulos Liquidados")
        .Do("the period copied, every kind, the list run", [](TCustomForm&) {
            // No search is clicked on this tab. The dates come from the period typed on the
            // pending tab, key 0 stands for every kind, and the two lines prove that the list ran
            // by itself.
            EXPECT_EQ(Form().DateEdit3->Text(), "01/03/2025");
            EXPECT_EQ(Form().DateEdit4->Text(), "31/03/2025");
            EXPECT_EQ(Form().DBLookupComboBox2->KeyValue().AsInteger(), 0);
            EXPECT_EQ(LinhasBaixa().size(), 2u);
            // Detalhes goes off on the settled tab and must come back with the pending one, which
            // the next step checks.
            EXPECT_FALSE(Form().b_detalhes->Enabled());
        })
        .SelectItem("PageControl1", "Títulos Pendentes")
        .Do("Detalhes again", [](TCustomForm&) { EXPECT_TRUE(Form().b_detalhes->Enabled()); })
        .SelectItem("PageControl1", "Títulos Liquidados")
        .Focus("DateEdit3")
        .PressKey(VK_ESCAPE);
    // The script has no B_Sair: Escape pressed in a date field is its last step and has to close
    // the form.
    Mostra(driver);
    EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
}

TEST_F(RecebimentoLiquidados, ATitleReceivedInTwoMovementsKeepsTheOtherOnesAmount) {
    DoisMovimentos();
    // 100 + 200 received against a value of 300, so the title must not be open at the start.
    ASSERT_FALSE(Aberto(1020));
    std::vector<std::string> linhas;
    std::string aberto;
    UiDriver driver;
    Liquidados(driver);
    driver.Do("the first movement's line", [&](TCustomForm&) {
        linhas = LinhasBaixa();
        // Found by the movement's key because both lines have species DEP and document 000120.
        ASSERT_TRUE(Form().Q_Baixa->Locate("MOVIMENTO_BANCARIO", Variant(6001)));
    });
    // Title 1020 is the only one in movement 6001, so taking it out also deletes that movement.
    // Movement 6002 and its receipt must stay.
    driver.Click("SpeedButton2")
        .SelectItem("PageControl1", "Títulos Pendentes")
        .SetText("Edit1", "1020")
        .Focus("Edit3")
        .Do("listed as open", [&](TCustomForm&) {
            // Asserted before the field is read, so that the amount surely belongs to title 1020.
            ASSERT_EQ(Abertos(), std::vector<std::string>{"1020"});
            aberto = Form().Q_Titulo_Aberto->FieldByName("VALOR_ABERTO")->DisplayText();
        })
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
    EXPECT_EQ(linhas, (std::vector<std::string>{"18/03/2025|2|DEP|000120|DEPOSITO DE COBRANCA|100,00",
                                                "19/03/2025|2|DEP|000120|DEPOSITO DE COBRANCA|200,00"}));
    // Only the receipt of 200 still counts, and the settlement date is empty because the title is
    // no longer fully paid.
    EXPECT_EQ(Scalar("select valor_recebido || '|' || nvl(to_char(data_baixa), '-') from vorna_fin.titulo_receber"
                     " where sequencial_titulo_receber = 1020"),
              "200|-");
    // 300,00 less the 200,00 still received.
    EXPECT_EQ(aberto, "100,00");
    EXPECT_EQ(Linhas("select sequencial_movimento_bancario from vorna_fin.movimento_bancario order by 1"),
              std::vector<std::string>{"6002"});
}

TEST_F(RecebimentoLiquidados, ModificaChangesOnlyTheAccountsOfOneTitlesReceipt) {
    // One case for each kind whose accounts can be changed. The row is read before and after the
    // dialog, and only its last column may differ.
    struct Caso {
        const char* especie;
        const char* recebimento;  // the receipt row of the lower grid's first title
        bool observacao;          // the receipt rows without movement keep a remark
        const char* antes;        // amounts, date, remark, then the accounts, addition 1 last
        bool duploClique;
    };
    const Caso casos[] = {
        {"DEP", "from vorna_fin.recebimento_titulo where sequencial_movimento_bancario = 5001 and sequencial_titulo_receber = 1001",
         false, "1000|1023,3|23,3|0|0|0|21/03/2025|0|0|0|901", false},
        {"T I T", "from vorna_fin.recebimento_fatura where sequencial_titulo_receber = 1009", true,
         "80|80|0|0|0|0|20/03/2025|no caixa|0|0|0|0", true},
        {"P R E", "from vorna_fin.recebimento_titulo_cheque where sequencial_titulo_receber = 1005", false,
         "150|150|0|0|0|0|20/03/2025|0|0|0|0", false},
    };
    std::vector<std::string> antes;
    UiDriver driver;
    Liquida(driver);
    Liquidados(driver);
    for (const Caso& c : casos) {
        // The remark is asked for only where the receipt table has to keep one. conta_acrescimo1
        // stands last on purpose: the expected text after the change is then made by replacing
        // what follows the last bar.
        const std::string linha =
            std::string("select valor_bruto || '|' || valor_liquido || '|' || acrescimo1 || '|' || acrescimo2 || '|'"
                        " || desconto1 || '|' || desconto2 || '|' || to_char(data, 'dd/mm/yyyy') || '|' || ") +
            (c.observacao ? "nvl(observacao, '-') || '|' || " : "") +
            "conta_acrescimo2 || '|' || conta_desconto1 || '|' || conta_desconto2 || '|' || conta_acrescimo1 " + c.recebimento;
        NaLinha(driver, c.especie);
        // The lower grid is put on its first title, the one whose receipt row the case names.
        driver.SelectRow("DBGrid2", 1).Do("before", [&, linha](TCustomForm&) { antes.push_back(Scalar(linha)); });
        // Both ways into the dialog are covered: the cash receipt is opened by a double click on
        // its title, the others by the button.
        if (c.duploClique) driver.DblClick("DBGrid2");
        else driver.Click("b_modifica");
        driver.ExpectForm("F_Recebimento_Titulo_Banco_Detalhe")
            .Do("the application's form, amounts read-only",
                [](TCustomForm& f) {
                    auto& d = dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
                    // The dialog has to be the one the global pointer names and be owned by the
                    // application, not a second copy made by the settlement form.
                    EXPECT_EQ(F_Recebimento_Titulo_Banco_Detalhe, &d);
                    EXPECT_EQ(d.Owner(), &Application);
                    // The amounts and other fields of a receipt already made are locked; the
                    // account of the first addition stays open for input.
                    for (TDBEdit* e : {d.DBEdit1, d.DBEdit6, d.DBEdit7, d.DBEdit8, d.DBEdit9, d.DBEdit10})
                        EXPECT_TRUE(e->ReadOnly()) << e->Name();
                    EXPECT_FALSE(d.DBEdit11->ReadOnly());
                })
            .SetText("DBEdit11", "3120")
            .Focus("DBMemo1")
            .Do("its description", [](TCustomForm& f) {
                // The description shows once the focus has left the account field, which is why
                // the script moves to DBMemo1 before this step.
                EXPECT_EQ(dynamic_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f).Label22->Caption(), "TARIFAS RECEBIDAS");
            })
            .Click("B_Grava")
            .ExpectForm("F_Recebimento_Titulo")
            .Do(std::string("after ") + c.especie, [this, c, linha](TCustomForm&) {
                // The account is typed by its number 3120 but stored by its key 903. For the bank
                // receipt, "...|0|0|0|901" is cut after the last bar and becomes "...|0|0|0|903";
                // all that stands before must be unchanged.
                std::string esperado = c.antes;
                esperado = esperado.substr(0, esperado.rfind('|') + 1) + "903";
                EXPECT_EQ(Scalar(linha), esperado) << c.especie;
                // The work query must be left as a settlement needs it: closed, reading from
                // WORK_RECEBIMENTO and tied to its own update object. If the change left another
                // text or update object behind, the next settlement would work on the wrong rows.
                TQuery& w = *Form().Q_Recebimento_Titulo;
                EXPECT_FALSE(w.Active());
                EXPECT_NE(w.SQL.Text().find("FROM WORK_RECEBIMENTO\r\n"), std::string::npos);
                EXPECT_EQ(w.UpdateObject(), Form().Upd_Recebimento_Titulo);
                // The dialog is gone and its global pointer cleared, so the next case opens a new
                // one.
                EXPECT_EQ(F_Recebimento_Titulo_Banco_Detalhe, nullptr);
            });
    }
    // For a conversion the double click must open nothing. If a dialog came up, the click on
    // B_Sair that follows would not find the settlement form.
    NaLinha(driver, "CONV.");
    driver.Do("no change for a conversion", [](TCustomForm&) { EXPECT_FALSE(Form().b_modifica->Enabled()); })
        .DblClick("DBGrid2")
        .Click("B_Sair");
    Mostra(driver);
    EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
    // The loop below reads three entries, so another number has to end the test here.
    ASSERT_EQ(antes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(antes[i], casos[i].antes);
}

TEST_F(RecebimentoLiquidados, ImprimePreviewsTheNotesOfTheConversionsNewTitles) {
    TempDir dir{"liquidados-nota"};
    const std::string pdf = dir.Path("notas.pdf");
    UiDriver driver;
    Liquida(driver);
    Liquidados(driver);
    NaLinha(driver, "CONV.");
    // The preview is written to a file so that its text can be read after the script; closing it
    // leads back to the settlement form.
    driver.Click("B_Imprime").SavePreview(pdf).ExpectForm("F_Recebimento_Titulo").Click("B_Sair");
    Mostra(driver);
    ASSERT_EQ(driver.Previews().size(), 1u);
    // One page for each of the two new titles.
    EXPECT_EQ(driver.Previews()[0].pages.size(), 2u);
    // -f and -l limit the output to one page and the final "-" sends it to standard output, so
    // each value is looked for on its own page and the order of the notes is checked too.
    const std::string pagina1 = RunCapture("pdftotext -layout -f 1 -l 1 " + pdf + " -");
    const std::string pagina2 = RunCapture("pdftotext -layout -f 2 -l 2 " + pdf + " -");
    EXPECT_NE(pagina1.find("R$150,00"), std::string::npos) << pagina1;
    EXPECT_NE(pagina2.find("R$250,00"), std::string::npos) << pagina2;
    // Printing leaves the keys of the titles under key 0 of this table. They must be the two new
    // titles and none of the three converted ones.
    EXPECT_EQ(Linhas("select numero from vorna.clausula_in where chave = 0 order by 1"),
              (std::vector<std::string>{"2001", "2002"}));
}

// Returns mode on a database file, so that a second connection reads what is committed.
class LiquidadosDevolucao : public RecebimentoLiquidados {
protected:
    // The base set-up creates the database in the file, so the second connection can be opened
    // only after it.
    void SetUp() override {
        RecebimentoLiquidados::SetUp();
        outra_ = OpenSqliteConnection(dir_.Path("liquidados.db"), "Outra");
    }
    // Both connections to the file are closed here. dir_ belongs to this class and is destroyed
    // before the members of the base, so the base's connection would otherwise still be open on a
    // file whose directory object is gone.
    void TearDown() override {
        outra_.reset();
        RecebimentoLiquidados::TearDown();
        db_.connection.reset();
    }
    // Gives the base the path of a database file. dir_ is ready by then, because SetUp runs after
    // the whole object has been constructed.
    std::string Arquivo() const override { return dir_.Path("liquidados.db"); }
    // The first column of the first row as the second connection reads it.
    std::string VistoPorOutra(const std::string& sql) {
        // Reads through the other connection, which sees committed rows only. Comparing its answer
        // with Scalar on the same query shows whether a change is still inside a transaction. No
        // row and a null value give different texts.
        auto st = outra_->Prepare(sql);
        if (!st->Step()) return "<none>";
        DbValue v;
        st->ReadColumn(0, v);
        return v.IsNull() ? "<null>" : v.AsText();
    }
    TempDir dir_{"liquidados-devolucao"};
    std::unique_ptr<TDbConnection> outra_;
};

TEST_F(LiquidadosDevolucao, ACancellationIsOneUnitCommittedAloneOrKeptInTheCallersTransaction) {
    // The four queries are read through both connections: the cash receipt, the bank receipts, the
    // cheque, and a row that the caller adds itself.
    const std::string fatura = "select count(*) from vorna_fin.recebimento_fatura where sequencial_titulo_receber = 1009";
    const std::string banco = "select count(*) from vorna_fin.recebimento_titulo";
    const std::string cheque = "select count(*) from vorna_fin.cheque_pre";
    const std::string proprio = "select count(*) from vorna_fin.cliente where codigo_cliente = 999";
    {
        // The settlements are made in a session of their own, and its driver is gone before the
        // next one is created.
        UiDriver driver;
        Liquida(driver);
        driver.Click("B_Sair");
        Mostra(driver);
    }
    // Created after the settlements and left in place, so that later only the bank line is
    // refused. Its receipts are deleted before the movement, which leaves something to undo.
    Exec("create trigger vorna_fin.tr_teste_recusa before delete on vorna_fin.movimento_bancario"
         " begin select raise(abort, 'exclusão recusada'); end");
    // The form is opened from the returns side this time, by the call near the end of the test;
    // the steps below are only collected until then.
    TF_DevolucaoMercadoria telaDevolucao;
    TF_DevolucaoMercadoriaAssistente assistente;
    TDatabase& db = *DataModule_Library->Database1;
    UiDriver driver;
    // Every other title of the client is settled, so the two made by the conversion are all that
    // is open.
    driver.Do("the client's open titles", [](TCustomForm&) {
        EXPECT_EQ(Abertos(), (std::vector<std::string>{"2001", "2002"}));
    });
    Liquidados(driver);
    NaLinha(driver, "T I T");
    driver.Click("b_cancelar")
        .AnswerMessage(mbYes, kConfirma)
        .Do("committed at once", [&](TCustomForm&) {
            // With no transaction of the caller's open, the cancellation commits its own, and the
            // other connection sees the receipt gone at once.
            EXPECT_FALSE(db.InTransaction());
            EXPECT_EQ(VistoPorOutra(fatura), "0");
        })
        .SelectItem("PageControl1", "Títulos Pendentes")
        .SetText("Edit3", "2")
        .Focus("DBGrid3")
        .Click("b_baixar")
        .ExpectForm("F_Recebimento_Titulo_Banco")
        .Click("B_Cancela")
        .ExpectForm("F_Recebimento_Titulo")
        .Do("the bank dialog's rollback brings nothing back", [&](TCustomForm&) {
            // Cancelling the bank dialog rolls back. Had the cancellation of the cash receipt been
            // left uncommitted, this rollback would have brought its row back.
            EXPECT_EQ(Scalar(fatura), "0");
            EXPECT_EQ(VistoPorOutra(fatura), "0");
        })
        .SelectItem("PageControl1", "Títulos Liquidados")
        .Do("a transaction of the caller's with a row of its own", [&](TCustomForm&) {
            // From here the caller has a transaction open. The row of client 999 shows later
            // whether a failed cancellation also threw away work that was not its own.
            db.StartTransaction();
            Exec("insert into vorna_fin.cliente (codigo_cliente, razao_social) values (999, 'DO CHAMADOR')");
        });
    NaLinha(driver, "DEP");
    driver.Click("b_cancelar")
        .AnswerMessage(mbYes, kConfirma)
        .ExpectForm("F_Erro")
        .Click("SpeedButton1")
        .ExpectForm("F_Recebimento_Titulo")
        .Do("the failure undid itself only", [&](TCustomForm&) {
            // The failed cancellation may undo its own deletes, hence two bank receipts again, but
            // neither end the caller's transaction nor lose client 999.
            EXPECT_TRUE(db.InTransaction());
            EXPECT_EQ(Scalar(proprio), "1");
            EXPECT_EQ(Scalar(banco), "2");
        });
    NaLinha(driver, "P R E");
    driver.Click("b_cancelar")
        .AnswerMessage(mbYes, kConfirma)
        .Do("done inside the caller's transaction, which stays open", [&](TCustomForm&) {
            // The cheque is gone for this connection but still there for the other, since the
            // cancellation must leave the commit to the caller.
            EXPECT_TRUE(db.InTransaction());
            EXPECT_EQ(Scalar(cheque), "0");
            EXPECT_EQ(VistoPorOutra(cheque), "1");
            // The caller's commit makes everything visible together: the cheque deleted, client
            // 999 added, and the two bank receipts still there after the refusal.
            db.Commit();
            EXPECT_EQ(VistoPorOutra(cheque), "0");
            EXPECT_EQ(VistoPorOutra(proprio), "1");
            EXPECT_EQ(VistoPorOutra(banco), "2");
        })
        .Click("B_Sair");
    // This call opens the form and plays the collected steps, so Mostra is not used, and the
    // checks for a failed step and for steps left over are made by hand below.
    BaixaTituloDevolucao(assistente, 2, 0, 100);
    ASSERT_FALSE(driver.Failed()) << driver.Failure() << "\n" << driver.Trail();
    EXPECT_EQ(driver.StepsLeft(), 0) << driver.Trail();
    // The three confirmations; the refusal went to the error form.
    ASSERT_EQ(driver.Messages().size(), 3u) << driver.Trail();
    for (const MessageRecord& m : driver.Messages()) EXPECT_EQ(m.text, kConfirma);
}

}  // namespace
}  // namespace vorna::test
