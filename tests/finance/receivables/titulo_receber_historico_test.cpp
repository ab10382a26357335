// The receivable title detail's views of a title's past, on a fresh host database with the list's
// title opened through "&Altera": the settlement history of every kind of receipt, the receipt
// summary per currency and its panel, the bordero and its partner, the conversions, the commission
// moved by a conversion, the cancelled settlements and the commission entries following the list.
// Company 7, user DEMO, both clocks at 02/04/2025 09:00.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "tests/finance/receivables/receber_fixture.h"
#include "platform/base/DateTime.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxGrid.h"

namespace vorna::test {
namespace {

using D = TF_Titulo_Receber_Novo_Detalhe;

// Titles 200 onwards, one per case; banks 341 (agency 0123, account 4567) and 237 (0456, 7890);
// kinds 1 cash, 2 bank, 4 cheque, 5 conversion moving the commission; indexes 1 real, 2 dollar,
// 3 euro, 4 peso.
constexpr const char* kDadosHistorico[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (7, 'EMPRESA DEMO LTDA')",
    "insert into vorna.usuario_empresa values ('DEMO', 7)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber, alterar_titulo)"
    " values (1, 'DEMO', 1, '1')",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')",
    "insert into vorna_ger.grupo_empenho values (1, 'RECEITAS', 'R')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)"
    " values (3101, 'VENDAS', 1, 1, 1)",
    "insert into vorna_fin.indice (codigo_indice, descricao, cifra) values (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$'),"
    " (3, 'EURO', 'EUR'), (4, 'PESO', 'ARS')",
    "insert into vorna_fin.banco (codigo_banco, nome) values (341, 'ITAU'), (237, 'BRADESCO')",
    "insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) values (1, 341, '0123'), (2, 237, '0456')",
    "insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, nome, numero_conta)"
    " values (20, 1, 7, 'CONTA ITAU', '4567'), (21, 2, 7, 'CONTA BRADESCO', '7890')",
    "insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, gerar_estorno_comissao) values"
    " (1, 'DINHEIRO', 'D', 1, 0), (2, 'BANCO', 'B', 1, 0), (4, 'CHEQUE', 'C', 1, 0), (5, 'CONVERSAO', 'V', 1, 2)",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " codigo_empenho, sequencial_especie_titulo, codigo_cliente, valor, data_emissao, data_vencimento,"
    " data_vencimento_original, origem, manual, codigo_indice) values"
    " (200, '000200', 7, 7, 3101, 1, null, 100, date '2025-03-01', date '2025-03-20', date '2025-03-20', 'T', 0, 1),"
    " (201, '000201', 7, 7, 3101, 1, null, 100, date '2025-03-01', date '2025-04-20', date '2025-04-20', 'T', 0, 1),"
    " (202, '000202', 7, 7, 3101, 1, null, 100, date '2025-03-01', date '2025-04-20', date '2025-04-20', 'T', 0, 1)",
};

// Opens titles from the receivable list in the detail form and reads what the detail shows. Mostra
// places the list on a title, scripts the user's steps and presses the button; the steps run while
// the detail is open, and the script then leaves through "Sair". Olha is the short form for tests
// that only look. Coluna, Linhas and Historico turn data set rows into text, so the expectations
// compare what the user sees, formatting included. The detail object outlives each showing, and
// some tests check it again after it has closed.
class TituloReceberHistorico : public ListaReceberDatabase {
protected:
    void SetUp() override {
        Prepara(Modelo());
        CriaLista();
    }
    static TDbConnection& Modelo() {
        // Built once per process on the first call; every test then hands the same model to
        // Prepara.
        static TDbConnection& modelo = NovoModelo(kDadosHistorico);
        return modelo;
    }
    // The title opened in the detail through "&Altera" and the user's steps, then "Sair" closes
    // it (answering No when it asks to save).
    void Mostra(int chave, const std::function<void(UiDriver&)>& roteiro) {
        // Comes first because the button below works on the title the list stands on.
        Abre(chave);
        UiDriver driver;
        // This only queues the steps. Their bodies run later, inside B_AlteraClick, while the
        // detail is open.
        roteiro(driver);
        // Whatever is still asked after "Sair" gets No, so looking at a title stores nothing. A
        // test that must prove that no question comes cannot use Mostra.
        driver.Click("B_Sair").AnswerRemaining(mbNo);
        lista->B_AlteraClick(nullptr);
        // A fatal failure here leaves Mostra only; the calling test goes on with its next step.
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        EXPECT_EQ(driver.StepsLeft(), 0) << driver.Trail();
    }
    // The callback is held by reference, which is enough because Mostra returns after the step has
    // run.
    void Olha(int chave, const std::function<void()>& olha) {
        Mostra(chave, [&](UiDriver& d) { d.Do("olha", [&](TCustomForm&) { olha(); }); });
    }
    // The text as displayed, not the raw value: 1000.5 reads as "1.000,50" and a date as
    // dd/mm/yyyy.
    static std::string Coluna(TDataSet& q, const char* campo) { return q.FieldByName(campo)->DisplayText(); }
    // One line per row of the data set: the chosen columns as shown, separated by "|".
    static std::vector<std::string> Linhas(TDataSet& q, std::initializer_list<const char*> campos) {
        std::vector<std::string> linhas;
        // Moves the data set's own cursor and leaves it at the end. A test that reads one row of
        // several afterwards has to Locate it first.
        for (q.First(); !q.Eof(); q.Next()) {
            std::string l;
            // The bar is added once the line holds some text, so the first column asked for should
            // be one that has a value in each row. Later empty columns still show, as "||".
            for (const char* c : campos) l += (l.empty() ? "" : "|") + Coluna(q, c);
            linhas.push_back(l);
        }
        return linhas;
    }
    // The columns that tell one kind of receipt from another, in the order the expected lines use:
    // date, kind, document, bank data, amounts, settlement transaction, currency, situation and
    // origin.
    std::vector<std::string> Historico() {
        return Linhas(*detalhe->Q_Baixa, {"DATA", "ESPECIE", "DOCUMENTO", "BANCO", "AGENCIA", "CONTA", "VALOR", "ACRESCIMOS",
                                          "DESCONTOS", "VALOR_LIQUIDO", "ID_TRANSACAO_LIQUIDACAO", "CIFRA", "SITUACAO",
                                          "DESCRICAO_ORIGEM_LANCAMENTO"});
    }
    bool Visivel(D::TLinhaResumo l) { return detalhe->LinhaResumoVisivel(l); }
};

TEST_F(TituloReceberHistorico, ATitleSettledWithoutReceiptsShowsItselfUntilAReceiptIsWritten) {
    // Marks title 200 as settled in its own columns, without a row in any receipt table.
    Exec("update vorna_fin.titulo_receber set data_baixa = date '2025-03-20', valor_recebido = 95, usuario_baixa = 'CAIXA',"
         " codigo_tipo_baixa = 1 where sequencial_titulo_receber = 200");
    Olha(200, [&] {
        // The title stands in for the missing receipt: kind BAI, its own number as document,
        // 100,00 as value and the 95 received as net value. The bank and account read 0 and the
        // agency is empty.
        EXPECT_EQ(Historico(), std::vector<std::string>{"20/03/2025|BAI|000200|0||0|100,00|0,00|0,00|95,00||R$|Aprovação|Receber"});
        EXPECT_EQ(Coluna(*detalhe->Q_Baixa, "USUARIO"), "CAIXA");
        EXPECT_EQ(Coluna(*detalhe->Q_Baixa, "DESCRICAO_BAIXA"), "DINHEIRO");
        // Settled, so its currency stays.
        EXPECT_FALSE(detalhe->Editores[D::cMoeda]->Enabled());
        EXPECT_FALSE(detalhe->Botoes[D::cMoeda]->Enabled());
    });
    // The title's own settlement columns stay as they were, so the next look has both sources to
    // choose from.
    Exec("insert into vorna_fin.recebimento_fatura (sequencial_titulo_receber, data, usuario, codigo_tipo_baixa, valor_bruto,"
         " valor_liquido) values (200, date '2025-03-21', 'CAIXA', 1, 40, 40)");
    Olha(200, [&] {
        // The real receipt replaces the BAI line instead of joining it, and its 40,00 is shown
        // rather than the title's 95.
        EXPECT_EQ(Historico(), std::vector<std::string>{"21/03/2025|FAT|000200|0||0|40,00|0,00|0,00|40,00||R$|Aprovação|Receber"});
        EXPECT_EQ(Coluna(*detalhe->Q_Baixa, "DATA_CRIACAO"), "02/04/2025 09:00:00");   // written now by the database
        EXPECT_FALSE(detalhe->Editores[D::cMoeda]->Enabled());
    });
    Olha(201, [&] {
        EXPECT_TRUE(detalhe->Q_Baixa->IsEmpty());
        EXPECT_TRUE(detalhe->Editores[D::cMoeda]->Enabled());
        EXPECT_TRUE(detalhe->Botoes[D::cMoeda]->Enabled());
    });
}

TEST_F(TituloReceberHistorico, TheHistoryListsEveryKindOfReceiptByDateThenBank) {
    // Longer than the 240 characters the history shows, to make the cut visible.
    const std::string observacao(300, 'x');
    // Writes receipts of every source for title 202, out of date order, and leaves gaps on
    // purpose: a bank movement without document, a receipt without currency, a null surcharge, a
    // null origin. Each gap has its own expected text in the lines below.
    for (const std::string& sql : {
             std::string("insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, data,"
                         " codigo_especie_movimento, documento) values (5001, 20, date '2025-03-11', 'DEP', 'D-5001'),"
                         " (5002, 21, date '2025-03-10', 'DEP', null)"),
             // Two bank receipts of one day; the second written without currency and creation date.
             std::string("insert into vorna_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber,"
                         " data, usuario, codigo_tipo_baixa, valor_bruto, acrescimo1, acrescimo2, desconto1, desconto2,"
                         " valor_liquido, moeda_recebimento, valor_cotacao) values"
                         " (5001, 202, date '2025-03-10', 'DEMO', 2, 100, 1, 2, 0.5, 0.5, 102, 1, 1)"),
             std::string("insert into vorna_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber,"
                         " data, usuario, codigo_tipo_baixa, valor_bruto, acrescimo1, acrescimo2, desconto1, desconto2,"
                         " valor_liquido) values (5002, 202, date '2025-03-10', 'DEMO', 2, 50, 0, 0, 0, 0, 50)"),
             // Two cheques, only the second with a settlement transaction.
             std::string("insert into vorna_fin.cheque_pre (sequencial_cheque_pre, codigo_banco, numero_cheque, codigo_agencia,"
                         " numero_conta) values (7001, '001', '000123', '1234', '999-1'), (7002, '237', '000124', '9999', '55')"),
             std::string("insert into vorna_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber,"
                         " data, usuario, codigo_tipo_baixa, valor_bruto, acrescimo1, acrescimo2, desconto1, desconto2,"
                         " valor_liquido) values (1, 202, date '2025-03-05', 'DEMO', 4, 10, 0, 0, 0, 0, 10),"
                         " (2, 202, date '2025-03-20', 'DEMO', 4, 20, 0, 0, 0, 0, 20)"),
             std::string("insert into vorna_fin.link_recebimento_cheque values (1, 1, 7001), (2, 2, 7002)"),
             std::string("insert into vorna_fin.transacao_tipo_baixa values (30, 4, 88)"),
             std::string("insert into vorna_fin.transacao_baixas_efetuadas values (40, 7002, 30)"),
             // Invoice receipts booked by the payable side, by none and by the receivable side.
             std::string("insert into vorna_fin.recebimento_fatura (sequencial_titulo_receber, data, usuario, codigo_tipo_baixa,"
                         " valor_bruto, valor_liquido, origem_lancamento, observacao, numero_fatura, numero_comprovante_retencao,"
                         " data_pagamento) values"
                         " (202, date '2025-03-15', 'DEMO', 1, 5, 5, 'MAN', '" + observacao + "', 'FAT-9', 'RET-1', date '2025-03-14')"),
             std::string("insert into vorna_fin.recebimento_fatura (sequencial_titulo_receber, data, usuario, codigo_tipo_baixa,"
                         " valor_bruto, acrescimo1, valor_liquido, origem_lancamento) values"
                         " (202, date '2025-03-25', 'DEMO', 1, 6, 1, 7, null), (202, date '2025-03-26', 'DEMO', 1, 8, null, 8, 'LTR')"),
             // Awaiting approval, and already approved (not listed).
             std::string("insert into vorna_ger.recebimento_fatura_wf (id_recebimento_fatura_wf, sequencial_titulo_receber, data,"
                         " codigo_tipo_baixa, valor_bruto, valor_liquido, situacao) values"
                         " (1, 202, date '2025-03-28', 1, 9, 9, 'P'), (2, 202, date '2025-03-29', 1, 11, 11, 'A')"),
         })
        Exec(sql);
    // The gaps read as follows: the missing document as 0, the missing currency as R$, the null
    // surcharge as 0,00 and the null origin as Receber. Surcharges and discounts are added in
    // pairs: 1 + 2 gives 3,00 and 0.5 + 0.5 gives 1,00. The cheque's bank '001' is shown as the
    // number 1.
    Olha(202, [&] {
        // Ordered by date, then by bank: of the two receipts of 10/03 the one of bank 237 comes
        // before that of 341, although it was inserted second. Origin MAN reads as Pagar, LTR as
        // Receber. The transaction 88 belongs to cheque 7002 alone. The receipt with situation P
        // is listed as awaiting approval, and the one with A is left out.
        EXPECT_EQ(Historico(), (std::vector<std::string>{
                                   "05/03/2025|PRE|000123|1|1234|999-1|10,00|0,00|0,00|10,00||R$|Aprovação|Receber",
                                   "10/03/2025|DEP|0|237|0456|7890|50,00|0,00|0,00|50,00||R$|Aprovação|Receber",
                                   "10/03/2025|DEP|D-5001|341|0123|4567|100,00|3,00|1,00|102,00||R$|Aprovação|Receber",
                                   "15/03/2025|FAT|000202|0||0|5,00|0,00|0,00|5,00||R$|Aprovação|Pagar",
                                   "20/03/2025|PRE|000124|237|9999|55|20,00|0,00|0,00|20,00|88|R$|Aprovação|Receber",
                                   "25/03/2025|FAT|000202|0||0|6,00|1,00|0,00|7,00||R$|Aprovação|Receber",
                                   "26/03/2025|FAT|000202|0||0|8,00|0,00|0,00|8,00||R$|Aprovação|Receber",
                                   "28/03/2025|FAT|000202|0||0|9,00|0,00|0,00|9,00||R$|Aguardando Aprovação|Receber",
                               }));
        TQuery& b = *detalhe->Q_Baixa;
        // Historico left the cursor at the end, so each group of checks first finds its row.
        ASSERT_TRUE(b.Locate("DOCUMENTO", Variant("D-5001")));
        // The settlement date is the bank movement's, 11/03, while the receipt itself is dated
        // 10/03.
        EXPECT_EQ(Coluna(b, "DATA_LIQUIDACAO"), "11/03/2025");
        EXPECT_EQ(Coluna(b, "VALOR_COTACAO"), "1,00");
        // "0" is the receipt whose bank movement has no document. Its insert gave no creation
        // date, so the database supplied the one checked next.
        ASSERT_TRUE(b.Locate("DOCUMENTO", Variant("0")));
        EXPECT_EQ(Coluna(b, "DATA_CRIACAO"), "02/04/2025 09:00:00");
        ASSERT_TRUE(b.Locate("NUMERO_FATURA", Variant("FAT-9")));
        // The 300 characters stored are cut to the first 240.
        EXPECT_EQ(b.FieldByName("OBSERVACAO")->AsString(), observacao.substr(0, 240));
        EXPECT_EQ(Coluna(b, "NUMERO_COMPROVANTE_RETENCAO"), "RET-1");
        EXPECT_EQ(Coluna(b, "DATA_PAGAMENTO"), "14/03/2025");
        // Two cheques, two bank receipts, three invoice receipts and the one awaiting approval.
        EXPECT_EQ(b.RecordCount(), 8);
        // A click on a column's title orders the rows by it.
        for (int i = 0; i < detalhe->DBGrid1->ColumnCount(); ++i)
            if (detalhe->DBGrid1->Columns(i).FieldName == "VALOR_LIQUIDO") detalhe->DBGrid1->TitleClick(i);
        // The order is by number, not by text: as text, "10,00" and "102,00" would come before
        // "5,00".
        EXPECT_EQ(Linhas(b, {"VALOR_LIQUIDO"}),
                  (std::vector<std::string>{"5,00", "7,00", "8,00", "9,00", "10,00", "20,00", "50,00", "102,00"}));
    });
}

TEST_F(TituloReceberHistorico, TheSummaryAddsTheFourKindsOfReceiptsPerCurrency) {
    // Makes the dollar the first foreign currency of the summary and the euro the second.
    Exec("update vorna.config_vorna set moeda_estrangeira1 = 2, moeda_estrangeira2 = 3");
    // The invoice receipt of 999 points to this movement. Its 10 x 5.123 = 51,23 is what the
    // national total takes when the title is not in reais.
    Exec("insert into vorna_fin.movimento_contrato_cambio values (60, 10, 5.123)");
    for (const char* sql : {
             "insert into vorna_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, data,"
             " codigo_tipo_baixa, valor_bruto, valor_liquido, moeda_recebimento) values"
             " (1, 202, date '2025-03-10', 2, 100, 100, 1), (2, 202, date '2025-03-11', 2, 20, 20, 2)",
             "insert into vorna_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber, data,"
             " codigo_tipo_baixa, valor_bruto, valor_liquido, moeda_recebimento) values"
             " (1, 202, date '2025-03-12', 4, 50, 50, 1), (2, 202, date '2025-03-12', 4, 7, 7, 3)",
             "insert into vorna_fin.recebimento_fatura (sequencial_titulo_receber, data, codigo_tipo_baixa, valor_bruto,"
             " valor_liquido, valor_cotacao, id_movimento_contrato_cambio) values"
             " (202, date '2025-03-13', 1, 999, 999, 5, 60), (202, date '2025-03-14', 1, 30, 30, 5, null)",
         })
        Exec(sql);
    // The title's currency decides where the invoice receipts go; with CONTA_MOEDA_INTERNACIONAL 1
    // the foreign amounts are those of the receipts' own currencies.
    struct Caso {
        // The title's currency and the value of CONTA_MOEDA_INTERNACIONAL.
        int indice, conta;
        // The texts expected for the national, first foreign, second foreign and dollar totals.
        const char *n, *e1, *e2, *dolar;
    };
    // Reais received by bank and cheque are 100 + 50 = 150. For a dollar title the national total
    // is 150 + 51,23 and the dollars are 20 + 999 + 30 = 1.049,00; with the setting at 1 they are
    // the 20 alone. For a peso title the 30 joins the national total, 231,23, and the dollar
    // column is 150 + 10 + 30 / 5 = 166,00. For a title in reais both invoice receipts count in
    // full: 150 + 999 + 30 = 1.179,00.
    const Caso casos[] = {
        {2, 0, "201,23", "1.049,00", "7,00", "150,00"},
        {2, 1, "201,23", "20,00", "0,00", "150,00"},
        {4, 0, "231,23", "20,00", "7,00", "166,00"},
        {1, 0, "1.179,00", "20,00", "7,00", "1.179,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.indice) + " " + std::to_string(c.conta));
        // The receipts stay the same in all the cases; the title's currency and the setting are
        // what change.
        Exec("update vorna_fin.titulo_receber set codigo_indice = " + std::to_string(c.indice) +
             " where sequencial_titulo_receber = 202");
        Exec("update vorna.config_vorna set conta_moeda_internacional = " + std::to_string(c.conta));
        Olha(202, [&] {
            TQuery& r = *detalhe->Q_Resumo;
            // One row with all the totals, however many receipts there are.
            ASSERT_EQ(r.RecordCount(), 1);
            EXPECT_EQ(Coluna(r, "VALOR_LIQUIDO_N"), c.n);
            EXPECT_EQ(Coluna(r, "VALOR_LIQUIDO_E1"), c.e1);
            EXPECT_EQ(Coluna(r, "VALOR_LIQUIDO_E2"), c.e2);
            EXPECT_EQ(Coluna(r, "VALOR_LIQUIDO_DOLAR"), c.dolar);
            // The first cell of the panel's settled row repeats the national total.
            EXPECT_EQ(detalhe->CelulasResumo[D::lrLiquidado][0]->Caption(), c.n);
        });
    }
}

TEST_F(TituloReceberHistorico, TheForeignLiquidadoRowsFollowTheConfigurationAndTheForeignReceipts) {
    struct Caso {
        const char* nome;
        const char* config;      // CONFIG_VORNA's currencies
        // The position gives the receipt its key and the number its currency; each receipt is
        // worth 10.
        std::vector<int> moedas;  // the receipts' currencies, one receipt each
        bool e1, e2;
        // The captions end in a blank after the currency sign, and go without both when the row
        // has no currency to show.
        const char *rotuloE1, *rotuloE2, *valorE1;
    };
    // A configured currency shows its row even at 0,00. Without one, each foreign receipt opens a
    // row, so two receipts in dollars fill both rows with US$ while the first already holds their
    // sum, 20,00. When the configured euro has no receipt but others are foreign, the rows take
    // the currencies received. The order matters: the first four cases do not set
    // moeda_estrangeira2 and rely on the model's value, which the fifth changes.
    const Caso casos[] = {
        {"no receipt", "moeda_estrangeira1 = null, conta_moeda_internacional = 0", {}, false, false, "Liquidado", "Liquidado", ""},
        {"national receipts only", "moeda_estrangeira1 = null, conta_moeda_internacional = 0", {1, 1}, false, false,
         "Liquidado", "Liquidado", "0,00"},
        {"one receipt in dollars", "moeda_estrangeira1 = null, conta_moeda_internacional = 0", {1, 2}, true, false,
         "Liquidado (US$) ", "Liquidado", "10,00"},
        {"two receipts in dollars", "moeda_estrangeira1 = null, conta_moeda_internacional = 0", {2, 2}, true, true,
         "Liquidado (US$) ", "Liquidado (US$) ", "20,00"},
        {"configured currencies, no foreign receipt", "moeda_estrangeira1 = 3, moeda_estrangeira2 = 2, conta_moeda_internacional = 0",
         {1}, true, true, "Liquidado (EUR) ", "Liquidado (US$) ", "0,00"},
        {"nothing in euros: the dollars", "moeda_estrangeira1 = 3, moeda_estrangeira2 = null, conta_moeda_internacional = 0",
         {2, 4}, true, true, "Liquidado (US$) ", "Liquidado (ARS) ", "10,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(std::string("update vorna.config_vorna set ") + c.config);
        // Removes the previous case's receipts, whose keys start again at 1 below.
        Exec("delete from vorna_fin.recebimento_titulo");
        for (size_t i = 0; i < c.moedas.size(); ++i)
            Exec("insert into vorna_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, data,"
                 " codigo_tipo_baixa, valor_bruto, valor_liquido, moeda_recebimento) values (" +
                 std::to_string(i + 1) + ", 201, date '2025-03-10', 2, 10, 10, " + std::to_string(c.moedas[i]) + ")");
        Olha(201, [&] {
            // No receipt gives an empty summary and blank cells; receipts in reais alone give a
            // row, with 0,00 for the foreign amount.
            EXPECT_EQ(detalhe->Q_Resumo->IsEmpty(), c.moedas.empty());
            EXPECT_EQ(detalhe->pnlMoedaNacional->Caption(), "Moeda Nacional (R$) ");
            EXPECT_TRUE(Visivel(D::lrLiquidado));
            EXPECT_EQ(Visivel(D::lrLiquidadoE1), c.e1);
            EXPECT_EQ(Visivel(D::lrLiquidadoE2), c.e2);
            EXPECT_EQ(detalhe->RotulosResumo[D::lrLiquidadoE1]->Caption(), c.rotuloE1);
            EXPECT_EQ(detalhe->RotulosResumo[D::lrLiquidadoE2]->Caption(), c.rotuloE2);
            EXPECT_EQ(detalhe->CelulasResumo[D::lrLiquidadoE1][0]->Caption(), c.valorE1);
            // "Em Aberto" right below the last row shown.
            const int ultima = c.e2 ? D::lrLiquidadoE2 : c.e1 ? D::lrLiquidadoE1 : D::lrLiquidado;
            // Rows are 20 apart, and hidden rows must leave no gap. With both foreign rows shown
            // the open amount goes under the second, with one under the first, with none under the
            // national row.
            EXPECT_EQ(detalhe->RotulosResumo[D::lrEmAberto]->Top, detalhe->RotulosResumo[ultima]->Top + 20);
            EXPECT_EQ(detalhe->CelulasResumo[D::lrEmAberto][0]->Top, detalhe->RotulosResumo[D::lrEmAberto]->Top);
        });
        // The close gives the captions back.
        EXPECT_EQ(detalhe->pnlMoedaNacional->Caption(), "Moeda Nacional");
        // The same detail object is shown again for the next case, so a suffix left behind would
        // end up in its caption.
        EXPECT_EQ(detalhe->RotulosResumo[D::lrLiquidadoE1]->Caption(), "Liquidado");
    }
    // Without receipts the cells are empty and read as 0.
    Exec("delete from vorna_fin.recebimento_titulo");
    Olha(201, [&] {
        // ValorResumo has to give 0 when the summary has no row to read from.
        for (const char* c : {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"})
            EXPECT_EQ(detalhe->ValorResumo(c), 0) << c;
        // Blank rather than "0,00", which is what receipts without foreign money would show in the
        // foreign row.
        EXPECT_EQ(detalhe->CelulasResumo[D::lrLiquidado][0]->Caption(), "");
        EXPECT_EQ(detalhe->CelulasResumo[D::lrLiquidado][2]->Caption(), "");
    });
}

TEST_F(TituloReceberHistorico, AShowRunAgainInsideTheFormKeepsOneCurrencySuffix) {
    Exec("update vorna.config_vorna set moeda_estrangeira1 = 2, conta_moeda_internacional = 0");
    Olha(201, [&] {
        // Runs the show handler a second time with the form still open, so no close has restored
        // the captions in between. Adding to the current caption would give "Moeda Nacional (R$)
        // (R$) ".
        detalhe->FormShow(detalhe);
        EXPECT_EQ(detalhe->pnlMoedaNacional->Caption(), "Moeda Nacional (R$) ");
        EXPECT_EQ(detalhe->RotulosResumo[D::lrLiquidadoE1]->Caption(), "Liquidado (US$) ");
    });
}

TEST_F(TituloReceberHistorico, TheBorderoShowsItsPartnerAndTheTabOnlyWhenThePortfolioMatches) {
    // The one portfolio that exists. The fourth case below uses 99, which has no row here.
    Exec("insert into vorna_fin.carteira (codigo_carteira, descricao) values ('1', 'SIMPLES')");
    Exec("insert into vorna_fin.produto_financeiro values (5, 'DESCONTO DUPLICATAS')");
    Exec("insert into vorna_fin.factoring values (3, 'FOMENTO LTDA')");
    // Two titles share bordero 900, which is where the count of 2 further down comes from.
    Exec("update vorna_fin.titulo_receber set sequencial_bordero = 900, retornado_carteira_cobranca = 1"
         " where sequencial_titulo_receber in (200, 201)");
    struct Caso {
        const char* nome;
        const char* bordero;   // the columns after key, company and date
        // Whether the tab is visible, and which of the two partner boxes is ticked.
        bool aba, banco, factoring;
    };
    // The four values are the portfolio, the associated company, the bank and the factoring
    // company. The first case has a bank as well, but the associated company comes before it and
    // leaves both boxes clear. In the last one the portfolio has no match, so the tab is hidden
    // and the bank is not ticked either.
    const Caso casos[] = {
        {"associated company with a bank", "1, 9, 341, null", true, false, false},
        {"bank", "1, null, 341, null", true, true, false},
        {"factoring company", "1, null, null, 3", true, false, true},
        {"another portfolio", "99, null, 341, null", false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case writes bordero 900 anew, so the titles keep pointing to it without being
        // touched.
        Exec("delete from vorna_fin.bordero");
        Exec(std::string("insert into vorna_fin.bordero (sequencial_bordero, codigo_empresa, data, codigo_carteira,"
                         " codigo_empresa_coligada, codigo_banco, codigo_factoring, sequencial_conta_corrente,"
                         " id_produto_financeiro, taxa, valor_bruto, valor_liquido) values"
                         " (900, 7, date '2025-03-01', ") +
             c.bordero + ", 20, 5, 1.5, 1234.5, null)");
        Mostra(200, [&](UiDriver& d) {
            d.Do("the bordero", [&](TCustomForm&) {
                 EXPECT_EQ(detalhe->tsNegociacao->TabVisible, c.aba);
                 EXPECT_EQ(detalhe->rbBanco->Checked(), c.banco);
                 EXPECT_EQ(detalhe->rbFactoring->Checked(), c.factoring);
                 // The boxes only inform: the containers they sit in are disabled, so the user
                 // cannot change the partner here.
                 EXPECT_FALSE(detalhe->rbBanco->Parent()->Enabled());
                 EXPECT_FALSE(detalhe->rbFactoring->Parent()->Enabled());
             });
            // With the tab hidden there is nothing to select, so the extra step is scripted for
            // the visible cases alone.
            if (c.aba)
                d.SelectItem("PageControl1", "Negociação").Do("the portfolio's box", [&](TCustomForm&) {
                    EXPECT_TRUE(detalhe->cbRetornadoCarteira->Checked());
                    EXPECT_FALSE(detalhe->cbRetornadoCarteira->Enabled());
                });
        });
    }
    // The columns of a bank bordero of two titles.
    Exec("update vorna_fin.bordero set codigo_carteira = 1, codigo_empresa_coligada = null, codigo_factoring = 3");
    // The row still has bank 341 from the last case and now has factoring company 3 too. The bank
    // box is the one ticked, so the bank comes before the factoring company.
    Olha(201, [&] {
        TQuery& b = *detalhe->Q_Bordero;
        ASSERT_EQ(b.RecordCount(), 1);
        EXPECT_EQ(Coluna(b, "NOME_BANCO"), "341 ITAU");
        EXPECT_EQ(Coluna(b, "CARTEIRA"), "1 SIMPLES");
        // Counts the titles that point to the bordero, 200 and 201.
        EXPECT_EQ(Coluna(b, "QTD_TITULOS"), "2");
        EXPECT_EQ(Coluna(b, "CONTA_CORRENTE"), "Agência: 0123 CONTA ITAU");
        EXPECT_EQ(Coluna(b, "PRODUTO_FINANCEIRO"), "5 - DESCONTO DUPLICATAS");
        EXPECT_EQ(Coluna(b, "FACTORING"), "3 FOMENTO LTDA");
        EXPECT_EQ(Coluna(b, "TAXA"), "1,50");
        EXPECT_EQ(Coluna(b, "VALOR_BRUTO"), "1.234,50");
        // The net value was stored as null and is shown as 0,00.
        EXPECT_EQ(Coluna(b, "VALOR_LIQUIDO"), "0,00");
        EXPECT_EQ(Coluna(b, "VALOR_TAXA_BANCO"), "0,00");
        EXPECT_TRUE(detalhe->rbBanco->Checked());
    });
    // Without an account's agency, or a financial product, those texts are empty.
    Exec("update vorna_fin.bordero set sequencial_conta_corrente = null, id_produto_financeiro = 0");
    Olha(201, [&] {
        // The whole text goes, including the fixed word in front of the agency's code.
        EXPECT_EQ(Coluna(*detalhe->Q_Bordero, "CONTA_CORRENTE"), "");
        EXPECT_EQ(Coluna(*detalhe->Q_Bordero, "PRODUTO_FINANCEIRO"), "");
    });
    // Title 202 points to no bordero, so the query is empty and the tab hidden.
    Olha(202, [&] {
        EXPECT_TRUE(detalhe->Q_Bordero->IsEmpty());
        EXPECT_FALSE(detalhe->tsNegociacao->TabVisible);
    });
}

TEST_F(TituloReceberHistorico, TheConversionTabListsTheOriginsOfEveryConversionAndTheLastOnesDestinations) {
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
         " codigo_empenho, sequencial_especie_titulo, valor, data_vencimento, origem, codigo_indice) values"
         " (300, '000300', 7, 7, 3101, 1, 30, date '2025-05-01', 'O', 1), (301, '000301', 7, 7, 3101, 1, 31, date '2025-05-02', 'O', 1),"
         " (302, '000302', 7, 7, 3101, 1, 1000.5, date '2025-05-03', 'O', 1)");
    Exec("insert into vorna_fin.conversao_titulo_receber values (10, date '2025-03-01', null), (11, date '2025-03-05', null)");
    // Each item is either an origin or a destination. Conversion 10 turns 200 and 300 into 301;
    // conversion 11 turns 301 into 200 and 302. Title 200 is therefore an origin in the first and
    // a destination in the second, and both conversions count as its own.
    Exec("insert into vorna_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, sequencial_titulo_origem,"
         " sequencial_titulo_destino) values (1, 10, 200, null), (2, 10, 300, null), (3, 10, null, 301),"
         " (4, 11, 301, null), (5, 11, null, 200), (6, 11, null, 302)");
    Mostra(200, [&](UiDriver& d) {
        d.SelectItem("PageControl1", "Conversão").Do("the conversions", [&](TCustomForm&) {
            // The origins of both conversions, not just title 200: 300 went into conversion 10
            // with it, and 301 is what conversion 11 started from.
            EXPECT_EQ(Linhas(*detalhe->Q_Origem, {"SEQUENCIAL_CONVERSAO", "SEQUENCIAL_TITULO_ORIGEM", "NUMERO_TITULO", "VALOR",
                                                  "DESCRICAO_INDICE", "CODIGO_ESPECIE"}),
                      (std::vector<std::string>{"10|200|000200|100,00|REAL|DM", "10|300|000300|30,00|REAL|DM",
                                                "11|301|000301|31,00|REAL|DM"}));
            // Conversion 11 alone, being the last. Title 301, the destination of conversion 10,
            // must not appear here.
            EXPECT_EQ(Linhas(*detalhe->Q_Destino, {"SEQUENCIAL_CONVERSAO", "SEQUENCIAL_TITULO_RECEBER", "NUMERO_TITULO", "VALOR"}),
                      (std::vector<std::string>{"11|200|000200|100,00", "11|302|000302|1.000,50"}));
            // The detail keeps the conversion numbers it found, 10 and 11, as rows of this table
            // under key 50.
            EXPECT_EQ(Scalar("select count(*) || ',' || min(numero) || ',' || max(numero) from vorna.clausula_in where chave = 50"),
                      "2,10,11");
            TcxGridDBTableView& origem = *detalhe->viewOrigem;
            // The footer adds the rows listed: 100 + 30 + 31 for the origins, and 100 + 1000.5 for
            // the destinations below.
            EXPECT_EQ(origem.FooterSummaryText(*origem.GetColumnByFieldName("VALOR")), "161,00");
            TcxGridDBTableView& destino = *detalhe->viewDestino;
            EXPECT_EQ(destino.FooterSummaryText(*destino.GetColumnByFieldName("VALOR")), "1.100,50");
        });
    });
    Mostra(201, [&](UiDriver& d) {
        d.SelectItem("PageControl1", "Conversão").Do("none", [&](TCustomForm&) {
            EXPECT_TRUE(detalhe->Q_Origem->IsEmpty());
            EXPECT_TRUE(detalhe->Q_Destino->IsEmpty());
            // The two numbers written for title 200 must be gone, or this title would show another
            // title's conversions.
            EXPECT_EQ(Scalar("select count(*) from vorna.clausula_in where chave = 50"), "0");
        });
    });
}

TEST_F(TituloReceberHistorico, ACommissionMovedByAConversionShowsItsTitlesOverTheTab) {
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
         " codigo_empenho, sequencial_especie_titulo, valor, data_vencimento, origem) values"
         " (2001, '000200-1', 7, 7, 3101, 1, 50, date '2025-05-01', 'O'), (2002, '000201-1', 7, 7, 3101, 1, 50, date '2025-05-01', 'O')");
    // Both conversions have the same shape, and differ in the settlement type on the origin's
    // item. Type 5 has gerar_estorno_comissao 2 and moves the commission; type 1 has 0 and leaves
    // it.
    Exec("insert into vorna_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, sequencial_titulo_origem,"
         " sequencial_titulo_destino, tipo_baixa) values (1, 20, 200, null, 5), (2, 20, null, 2001, null),"
         " (3, 20, null, 2002, null), (4, 21, 201, null, 1), (5, 21, null, 2001, null)");
    Mostra(200, [&](UiDriver& d) {
        // The panel starts with no height although this title's commission has moved; it opens
        // when the commission tab is selected.
        d.Do("collapsed at show", [&](TCustomForm&) { EXPECT_EQ(detalhe->pnlComissaoTransferida->Height, 0); })
            .SelectItem("PageControl1", "Comissão")
            .Do("moved", [&](TCustomForm&) {
                // One line per destination of the conversion, each ended by a carriage return, the
                // last one included.
                EXPECT_EQ(detalhe->lblTitulosTransferidos->Caption(), "000200-1, chave 2001\r000201-1, chave 2002\r");
                // The panel fills the tab in place of the grid, which is hidden.
                EXPECT_EQ(detalhe->pnlComissaoTransferida->Align, TAlign::alClient);
                EXPECT_FALSE(detalhe->grdComissao->Visible());
                EXPECT_EQ(detalhe->lblComissaoTransferida->Caption(), "Comissão transferida para o(s) Título(s)");
                EXPECT_FALSE(detalhe->lblComissaoTransferida->Enabled());
                EXPECT_FALSE(detalhe->lblTitulosTransferidos->Enabled());
            })
            .SelectItem("PageControl1", "Documento")
            .Do("another tab collapses it", [&](TCustomForm&) {
                // The panel has to give up its alignment as well as its height; one aligned to the
                // client area would be stretched again.
                EXPECT_EQ(detalhe->pnlComissaoTransferida->Align, TAlign::alNone);
                EXPECT_EQ(detalhe->pnlComissaoTransferida->Height, 0);
            });
    });
    // A kind that does not move the commission.
    Mostra(201, [&](UiDriver& d) {
        d.SelectItem("PageControl1", "Comissão").Do("kept", [&](TCustomForm&) {
            // Title 201 was converted too, but by type 1, so the panel stays closed and the grid
            // stays in view.
            EXPECT_EQ(detalhe->pnlComissaoTransferida->Height, 0);
            EXPECT_EQ(detalhe->pnlComissaoTransferida->Align, TAlign::alNone);
            EXPECT_TRUE(detalhe->grdComissao->Visible());
        });
    });
}

TEST_F(TituloReceberHistorico, TheCommissionAndCancellationViewsFollowTheListsRow) {
    Exec("insert into vorna_fin.representante (codigo_representante, razao_social) values (70, 'AGENTE SETENTA')");
    Exec("insert into vorna_fin.especie_comissao values (1, 'VD', 'VENDA', 'C')");
    // Two entries for title 201 and one for 202, so a view that did not follow the list's row
    // would show the wrong count.
    Exec("insert into vorna_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_empresa, codigo_representante,"
         " sequencial_especie_comissao, sequencial_titulo_receber, valor_base, aliquota_comissao, valor) values"
         " (1, 7, 70, 1, 201, 1000, 2.5, 25), (2, 7, 70, 1, 201, 500, 2, 10), (3, 7, 70, 1, 202, 100, 1, 1)");
    // Settlements cancelled: receipts deleted from their titles.
    Exec("insert into vorna_fin.recebimento_fatura (sequencial_titulo_receber, data, codigo_tipo_baixa, valor_bruto, valor_liquido)"
         " values (202, date '2025-03-10', 1, 60, 60)");
    // No form takes part in this: deleting the receipt in SQL is enough for the cancellation to be
    // listed, with the user and the time.
    Exec("delete from vorna_fin.recebimento_fatura where sequencial_titulo_receber = 202");
    // Opens the list without choosing one title, since both 201 and 202 have to be found in it.
    Abre(0);
    // Moving the list's cursor is all that happens here. The detail is not opened, yet its queries
    // must already hold the rows of the new title.
    ASSERT_TRUE(Q().Locate("CHAVE", Variant(201)));
    EXPECT_EQ(Linhas(*detalhe->Q_Comissao, {"ID_CONTA_CORRENTE_AGENTE", "RAZAO_SOCIAL", "ESPECIE_COMISSAO", "VALOR_BASE", "VALOR_COMISSAO"}),
              (std::vector<std::string>{"1|AGENTE SETENTA|VD|1.000,00|25,00", "2|AGENTE SETENTA|VD|500,00|10,00"}));
    // The deleted receipt belonged to title 202, so 201 has no cancellation.
    EXPECT_TRUE(detalhe->Q_HistCancelamentoBaixa->IsEmpty());
    ASSERT_TRUE(Q().Locate("CHAVE", Variant(202)));
    EXPECT_EQ(Linhas(*detalhe->Q_Comissao, {"ID_CONTA_CORRENTE_AGENTE"}), std::vector<std::string>{"3"});
    // Keeps the receipt's own date, 10/03, and value next to the moment of the deletion.
    EXPECT_EQ(Linhas(*detalhe->Q_HistCancelamentoBaixa, {"NUMERO_TITULO", "DATA_CANCELAMENTO", "USUARIO", "DATA_BAIXA", "VALOR"}),
              std::vector<std::string>{"000202|02/04/2025 09:00:00|DEMO|10/03/2025|60,00"});
    // The grid's first column exists but is not shown to the user.
    EXPECT_FALSE(detalhe->grdHistCancelamento->Columns(0).Visible);
}

TEST_F(TituloReceberHistorico, ChangingTabsZeroesTodaysRateOfATitleSettledInFull) {
    // Both titles are worth 100: 200 is received in full, 201 has 40 received and 60 still open.
    Exec("insert into vorna_fin.recebimento_fatura (sequencial_titulo_receber, data, codigo_tipo_baixa, valor_bruto, valor_liquido)"
         " values (200, date '2025-03-20', 1, 100, 100), (201, date '2025-03-20', 1, 40, 40)");
    struct Caso {
        int titulo;
        double cotacao;
    };
    // The rate starts at 1 for both titles. Changing the tab turns it to 0 for title 200, with
    // nothing left to receive, and keeps 1 for title 201.
    for (const Caso& c : {Caso{200, 0}, Caso{201, 1}}) {
        SCOPED_TRACE(c.titulo);
        Mostra(c.titulo, [&](UiDriver& d) {
            // Read from the list's data set, the one the detail works on, before any tab has been
            // changed.
            d.Do("before", [&](TCustomForm&) { EXPECT_EQ(Q().FieldByName("COTACAO_HOJE")->AsFloat(), 1); })
                .SelectItem("PageControl1", "Histórico Recebimento")
                .Do("after", [&](TCustomForm&) { EXPECT_EQ(Q().FieldByName("COTACAO_HOJE")->AsFloat(), c.cotacao); });
        });
    }
}


// Today's rate zeroed on the tab change is the detail's own display value: looking at the history
// of a title settled in full leaves nothing to save when the detail closes.
TEST_F(TituloReceberHistorico, LookingAtTheHistoryOfATitleSettledInFullLeavesNothingToSave) {
    Exec("insert into vorna_fin.recebimento_fatura (sequencial_titulo_receber, data, codigo_tipo_baixa, valor_bruto, valor_liquido)"
         " values (200, date '2025-03-20', 1, 100, 100)");
    // Mostra is not used because it answers No to any question, which would hide the very question
    // this test rules out.
    Abre(200);
    UiDriver driver;
    driver.SelectItem("PageControl1", "Histórico Recebimento")
        .Do("zeroed", [&](TCustomForm&) { EXPECT_EQ(Q().FieldByName("COTACAO_HOJE")->AsFloat(), 0); })
        .Click("B_Sair");
    // The driver has no answer ready, so a question about saving would not pass unnoticed.
    lista->B_AlteraClick(nullptr);
    ASSERT_FALSE(driver.Failed()) << driver.Failure() << "\n" << driver.Trail();
    EXPECT_EQ(driver.StepsLeft(), 0) << driver.Trail();
    // Zeroing the rate writes to a field of the list's row, and that write must not count as a
    // change by the user.
    EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
}

}  // namespace
}  // namespace vorna::test
