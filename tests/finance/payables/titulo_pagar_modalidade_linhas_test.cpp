// The payment modality rows of the payable title detail: the title's wallet value kept as they are
// read, the defaults of a new row, the checks a posted row meets (per paying bank, PIX keys,
// amounts, the payee's account and document), a row added on the page, and a save the database
// refuses, over the detail's test database.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "frame/U_Erro.h"
#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
#include "support/titulo_pagar_detalhe.h"

namespace vorna::test {
namespace {

// Title 31: 2.000,00 emitted 01/03/2025, due 20/03/2025, no charges, supplier 10 (TIPO_CONTA
// "1"). Its rows: R1 (901) of 800,00 and R2 (902) of 500,00, both paid by bank 341; a payment of
// 500,00 settles R2, so the title is open for 1.500,00.
class ModalidadeTitulo : public TituloPagarDetalheDatabase {
protected:
    // Builds on the base database. The title goes in before the rows and the payment that refer to
    // it, and row 902 before the payment that settles it. The document check starts switched off;
    // the test that needs it turns it on.
    void SetUp() override {
        TituloPagarDetalheDatabase::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this test
        // the statements below would run on a database half prepared.
        if (HasFatalFailure()) return;
        for (const char* sql : {
                 "update vorna.config_vorna set plano_contas_unificado = 0, aprovacao_pagamento = 0, validar_cnpj_cpf = '0'",
                 "update vorna_mat.fornecedor set tipo_conta = '1' where codigo_fornecedor = 10",
                 "update vorna_fin.banco set leiaute_pagfor = 'CNAB 240', remessa_pagamento_eletronico = 'S'",
                 "insert into vorna_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) values"
                 " (341, 'Itaú', 'CNAB 240', 'S'), (1, 'Banco do Brasil', 'CNAB 240', 'S'), (399, 'HSBC', 'CNAB 240', 'S'),"
                 " (756, 'Sicoob', 'CNAB 240', 'S'), (33, 'Santander', 'CNAB 240', 'S')",
                 "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local,"
                 " sequencial_especie_titulo, numero_titulo, codigo_fornecedor, valor, data_emissao, data_vencimento_original,"
                 " data_vencimento, codigo_indice, origem, usuario_criacao, pedido_cheque) values"
                 " (31, 1, 1, 1, '310-1', 10, 2000, date '2025-03-01', date '2025-03-20', date '2025-03-20', 1, 'D', 'DEMO', 0)",
                 "insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor,"
                 " modalidade_pagamento, descricao_modalidade, codigo_banco_modalidade) values"
                 " (901, 31, 800, '01', 'Crédito Conta Corrente', 341), (902, 31, 500, '01', 'Crédito Conta Corrente', 341)",
                 "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
                 " valor_liquido, data, id_titulo_pagar_modalidade) values (31, 1, 500, 500, date '2025-03-10', 902)",
             })
            Exec(sql);
    }
    TQuery& Linhas() { return *detalhe->Q_Titulo_Modalidade; }
    // The stored row beside R1 and R2: "value|paying bank".
    std::string LinhaNova() {
        // Meant for a title with one row added: the condition leaves out R1 and R2 but does not
        // choose among several new ones.
        return Valor("select valor || '|' || codigo_banco_modalidade from vorna_fin.titulo_pagar_modalidade"
                     " where id_titulo_pagar_modalidade not in (901, 902)");
    }
    // The title's rows read by the detail without showing it, the title in edit as the detail's
    // change mode has it.
    void AbreLinhas() {
        lista->AbreTitulo(31);
        // Comes before AbreModalidades because the opening writes the wallet value for a title in
        // edit and leaves one in browse alone, as the cases of CarteiraTitulo show.
        Q().Edit();
        detalhe->AbreModalidades();
    }
};

TEST_F(ModalidadeTitulo, ANewRowIsACurrentAccountCreditOfWhatTheOtherUnsettledRowsLeave) {
    AbreLinhas();
    TQuery& m = Linhas();
    // Insert itself brings the defaults checked below; nothing is assigned in between.
    m.Insert();
    EXPECT_EQ(m.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "01");
    EXPECT_EQ(m.FieldByName("DESCRICAO_MODALIDADE")->AsString(), "Crédito Conta Corrente");
    EXPECT_EQ(m.FieldByName("CODIGO_INDICE")->AsInteger(), 1);
    for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        EXPECT_EQ(m.FieldByName(c)->AsString(), "0") << c;
    // Taken from supplier 10, whose TIPO_CONTA the fixture set to "1".
    EXPECT_EQ(m.FieldByName("TIPO_CONTA")->AsString(), "1");
    EXPECT_EQ(m.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 31);
    EXPECT_EQ(m.FieldByName("VALOR")->AsFloat(), 700);   // 1.500 - (1.300 - 500)
    m.Cancel();

    // A rejected remittance takes its row out of what is promised.
    Exec("insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, sequencial_titulo_pagar,"
         " id_titulo_pagar_modalidade, retorno) values (1, 1, 31, 901, 'R')");
    // The rows are not opened again after the rejection, so the default has to be worked out from
    // the returns as they now stand.
    m.Insert();
    // Of the 1.300,00 in rows, 500,00 are settled and 800,00 rejected. Nothing is still promised,
    // and the whole 1.500,00 open is offered.
    EXPECT_EQ(m.FieldByName("VALOR")->AsFloat(), 1500);
    m.Cancel();
}

// R1's remittance came back rejected, R2's paid: every row carries the title's totals by return,
// and what the stored rows still promise leaves the rejected one out.
TEST_F(ModalidadeTitulo, EveryRowCarriesTheTitlesTotalsByRemittanceReturn) {
    // Return 'R' stands for a rejected row and 'O' for a paid one, so R1 and R2 fall into
    // different totals.
    Exec("insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,"
         " sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) values (1, 1, 31, 901, 'R'), (2, 2, 31, 902, 'O')");
    AbreLinhas();
    TQuery& m = Linhas();
    for (m.First(); !m.Eof(); m.Next()) {
        SCOPED_TRACE(m.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsString());
        // These totals belong to the title and repeat on its rows: 800 + 500 entered, 800
        // rejected, 500 settled.
        EXPECT_EQ(m.FieldByName("VALOR_TOTAL_LANCADO")->AsFloat(), 1300);
        EXPECT_EQ(m.FieldByName("VALOR_TOTAL_REJEITADO")->AsFloat(), 800);
        EXPECT_EQ(m.FieldByName("VALOR_TOTAL_LIQUIDADO")->AsFloat(), 500);
    }
    detalhe->AbreTotalModalidade();
    // 1.300,00 entered less the 800,00 rejected. R2 is settled but still counts here, and the next
    // total shows it as settled.
    EXPECT_EQ(detalhe->Q_Total_Modalidade->FieldByName("VALOR_TOTAL")->AsFloat(), 500);
    EXPECT_EQ(detalhe->Q_Total_Modalidade->FieldByName("VALOR_MODALIDADE_BAIXADA")->AsFloat(), 500);
}

// R1 was sent twice and rejected both times, R2 paid in two items: each row still counts once in
// every total, and the wallet keeps what R1 frees, not twice its value.
TEST_F(ModalidadeTitulo, ARowAnsweredByMoreThanOneItemCountsOnceInEveryTotal) {
    // Two items for each row: a total that added up items and not rows would give 1.600 rejected
    // and 1.000 settled.
    Exec("insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,"
         " sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) values (1, 1, 31, 901, 'R'), (2, 2, 31, 901, 'R'),"
         " (3, 3, 31, 902, 'O'), (4, 4, 31, 902, 'O')");
    AbreLinhas();
    TQuery& m = Linhas();
    EXPECT_EQ(m.FieldByName("VALOR_TOTAL_REJEITADO")->AsFloat(), 800);
    EXPECT_EQ(m.FieldByName("VALOR_TOTAL_LIQUIDADO")->AsFloat(), 500);
    detalhe->AbreTotalModalidade();
    EXPECT_EQ(detalhe->Q_Total_Modalidade->FieldByName("VALOR_TOTAL")->AsFloat(), 500);
    // 2.000 owed, 1.300 in rows of which 800 were rejected: 1.500 left for the wallet (2.300 before).
    EXPECT_EQ(Coluna("valor_carteira", 31), "1500");
    // With 1.500,00 left for the wallet another row can still be added.
    EXPECT_TRUE(detalhe->SpeedButton1->Enabled());
}

// How opening the rows leaves the title the user edits (or only looks at): its stored wallet
// value (empty: not written), the add button, the payee controls, and each save the opening made
// with the modality flag it had.
struct CasoCarteira {
    // Becomes part of the test's name through the generator at the end of the instantiation, so it
    // has to be unique and made of characters GoogleTest accepts there.
    const char* nome;
    std::vector<std::string> sql;
    int titulo;
    const char* carteira;
    bool adiciona;
    bool favorecido;
    // One entry for each commit during the opening, in order: true for a title without rows, false
    // for one with rows, and an empty list where nothing may be saved.
    std::vector<bool> gravacoes;
    // The two flags default to the usual case, an open invoice and a title in edit, so most cases
    // leave them out.
    bool notaFechada = false;
    bool olhado = false;
};

// The database is prepared anew for each case, so the statements of one do not reach the next.
class CarteiraTitulo : public ModalidadeTitulo, public ::testing::WithParamInterface<CasoCarteira> {};

// Title 31 owes 2.000,00 today (E), nothing was paid outside its rows (B), its rows promise
// 1.300,00 (L): the wallet keeps E - B - L. Title 20 has no rows: the wallet keeps E - B.
TEST_P(CarteiraTitulo, OpeningTheRowsKeepsTheWalletValueOfAnUnsettledTitle) {
    const CasoCarteira& c = GetParam();
    // Run before the title is opened, so that the record read already has the case's settlement
    // date or wallet value.
    for (const std::string& sql : c.sql) Exec(sql);
    std::vector<bool> gravacoes;
    // Notes the flag at the moment of the commit. It is back to false when the opening ends, so
    // looking at it afterwards would not show what the save ran with.
    detalhe->OnCommit = [&](bool) { gravacoes.push_back(lista->v_atualiza_modalidade); };
    detalhe->v_nota_entrada_fechado = c.notaFechada;
    // Puts the button as a closed invoice has it. The opening must not enable it again, even with
    // 700,00 left for the wallet.
    detalhe->SpeedButton1->SetEnabled(!c.notaFechada);
    lista->AbreTitulo(c.titulo);
    if (!c.olhado) Q().Edit();
    detalhe->AbreModalidades();
    EXPECT_EQ(Coluna("valor_carteira", c.titulo), c.carteira);
    EXPECT_EQ(detalhe->SpeedButton1->Enabled(), c.adiciona);
    EXPECT_EQ(detalhe->edtFavorecido->Enabled(), c.favorecido);
    EXPECT_EQ(detalhe->btnFavorecido->Enabled(), c.favorecido);
    EXPECT_EQ(gravacoes, c.gravacoes);
    EXPECT_FALSE(lista->v_atualiza_modalidade);
    EXPECT_EQ(Q().State(), c.olhado ? dsBrowse : dsEdit);   // saved and back in edit
    // The save leaves no pending change behind, so closing the detail would have nothing to ask
    // about.
    EXPECT_FALSE(RegistroAlterado(&Q()));
    EXPECT_FALSE(Conn().InTransaction());
}

// PartPromised keeps 2000 - 0 - 1300 = 700. The rejected R1 gives its 800 back: 2000 - 500 = 1500.
// A third row of 700 brings the wallet to 0 and disables the button. PaidOutsideTheRows would come
// out below zero, and its wallet stays unwritten. A wallet already at 700 is not saved again, so
// its list of commits is empty.
INSTANTIATE_TEST_SUITE_P(
    Linhas, CarteiraTitulo,
    ::testing::Values(
        CasoCarteira{"PartPromised", {}, 31, "700", true, false, {false}},
        CasoCarteira{"ARejectedRemittanceFreesItsRow",
                     {"insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,"
                      " sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) values (1, 1, 31, 901, 'R')"},
                     31, "1500", true, false, {false}},
        CasoCarteira{"AllPromised",
                     {"insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
                      " valor, modalidade_pagamento, codigo_banco_modalidade) values (903, 31, 700, '01', 341)"},
                     31, "0", false, false, {false}},
        CasoCarteira{"PaidOutsideTheRows",
                     {"insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario,"
                      " valor_bruto, valor_liquido, data) values (31, 2, 2000, 2000, date '2025-03-11')"},
                     31, "", false, false, {}},
        CasoCarteira{"NoRows", {}, 20, "2500", true, true, {true}},
        CasoCarteira{"Settled",
                     {"update vorna_fin.titulo_pagar set data_baixa = date '2025-03-11' where sequencial_titulo_pagar = 31"},
                     31, "", false, false, {}},
        CasoCarteira{"InvoiceClosedKeepsTheButton", {}, 31, "700", false, false, {false}, true},
        CasoCarteira{"OnlyLookedAt", {}, 31, "", true, false, {}, false, true},
        CasoCarteira{"OnlyLookedAtWithoutRows", {}, 20, "", true, true, {}, false, true},
        CasoCarteira{"AWalletThatHoldsIsNotWrittenAgain",
                     {"update vorna_fin.titulo_pagar set valor_carteira = 700 where sequencial_titulo_pagar = 31"},
                     31, "700", true, false, {}}),
    [](const ::testing::TestParamInfo<CasoCarteira>& i) { return std::string(i.param.nome); });

// A row of title 31 as a case sets it, posted; its refusal message, or none.
struct CasoPost {
    // Labels the case in the trace of a failure.
    const char* nome;
    // Assigned in this order over the defaults of a new row, so a case names just what it changes.
    std::vector<std::pair<const char*, const char*>> campos;   // "": cleared
    // Empty means that the post has to succeed; otherwise it has to be refused with exactly this
    // text.
    std::string mensagem;
    // Compared only when a message is expected. In the accepted cases it is there to reach
    // `confere`, the member after it.
    TMsgDlgType icone = mtWarning;
    // Looks at the row after the post, before it is discarded, for values the checks filled in or
    // cleared.
    std::function<void(TDataSet&)> confere = {};
};

// A row starts as a current account credit of 100,00 with the supplier's account type. Its amount
// may reach the net value less the other unsettled row, 2000 - 800 = 1200, so 1200,01 is refused.
// The boleto is compared with the open value, 2000 - 500 = 1500, except where the supplier's bank
// is 33. A CPF key is measured with its punctuation: "123.456.789-01" has 14 characters and
// passes, while ten digits do not.
TEST_F(ModalidadeTitulo, APostedRowMeetsTheChecksOfItsPayingBankAndOfItsAmounts) {
    const std::string linha = "\r\n";
    // Some cases differ in the paying bank alone. Without an account type, modality 45 is accepted
    // at 341 and refused at 237; the bar code is dropped from a credit at 33 and kept on a
    // transfer there.
    const CasoPost casos[] = {
        {"CPF key of 10", {{"CODIGO_BANCO_MODALIDADE", "341"}, {"MODALIDADE_PAGAMENTO", "45"}, {"FINALIDADE_DOC", "1"},
                           {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "1234567890"}},
         "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!" + linha + "Favor verificar.", mtError},
        {"CPF key of 11", {{"CODIGO_BANCO_MODALIDADE", "341"}, {"MODALIDADE_PAGAMENTO", "45"}, {"FINALIDADE_DOC", "1"},
                           {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "12345678901"}},
         "", mtWarning, [](TDataSet& m) { EXPECT_EQ(m.FieldByName("TIPO_CONTA")->AsString(), "01"); }},
        {"formatted CPF of 14", {{"CODIGO_BANCO_MODALIDADE", "237"}, {"MODALIDADE_PAGAMENTO", "45"}, {"FINALIDADE_DOC", "1"},
                                 {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "123.456.789-01"}},
         ""},
        {"no account type at 341", {{"CODIGO_BANCO_MODALIDADE", "341"}, {"MODALIDADE_PAGAMENTO", "45"}, {"FINALIDADE_DOC", "1"},
                                    {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "12345678901"}, {"TIPO_CONTA", ""}},
         ""},
        {"no account type at 237", {{"CODIGO_BANCO_MODALIDADE", "237"}, {"MODALIDADE_PAGAMENTO", "45"}, {"FINALIDADE_DOC", "1"},
                                    {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "12345678901"}, {"TIPO_CONTA", ""}},
         "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 45." + linha +
             "Favor Verificar!"},
        {"key type without key", {{"CODIGO_BANCO_MODALIDADE", "341"}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "04"}},
         "O tipo de chave está marcado, necessário informar a chave pix."},
        {"e-mail without @", {{"CODIGO_BANCO_MODALIDADE", "341"}, {"MODALIDADE_PAGAMENTO", "45"}, {"FINALIDADE_DOC", "1"},
                              {"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "fulano.exemplo.com"}},
         "O padrão do Tipo Chave E-mail está incorreto" + linha + "Favor verificar.", mtError},
        {"QR code without service type", {{"CODIGO_BANCO_MODALIDADE", "341"}, {"MODALIDADE_PAGAMENTO", "47"}, {"PIX_QRCODE", "000201"}},
         "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47." + linha + "Favor Verificar!"},
        {"Bradesco account digits", {{"CODIGO_BANCO_MODALIDADE", "341"}, {"MODALIDADE_PAGAMENTO", "31"},
                                     {"CODIGO_BANCO_FORNECEDOR", "237"}, {"CODIGO_AGENCIA_FORNECEDOR", "1234"},
                                     {"CONTA_CORRENTE_FORNECEDOR", "56789"}},
         "", mtWarning,
         [](TDataSet& m) {
             // Both digits agree with modulus 11, weights rising from 2 at the right. 1234 sums to
             // 30, remainder 8, and 11 - 8 = 3; 56789 sums to 130, remainder 9, and 11 - 9 = 2.
             EXPECT_EQ(m.FieldByName("DIGITO_AGENCIA_FORNECEDOR")->AsString(), "3");
             EXPECT_EQ(m.FieldByName("DIGITO_CONTA_FORNECEDOR")->AsString(), "2");
         }},
        {"Bradesco account with a hyphen", {{"CODIGO_BANCO_MODALIDADE", "341"}, {"MODALIDADE_PAGAMENTO", "31"},
                                            {"CODIGO_BANCO_FORNECEDOR", "237"}, {"CONTA_CORRENTE_FORNECEDOR", "56789-2"}},
         "Atenção! A Conta Corrente informada(56789-2) possui caracteres especiais. Verifique o cadastro de Entidades!"},
        {"boleto of the open value", {{"CODIGO_BANCO_MODALIDADE", "341"}, {"VALOR_DOCUMENTO", "1500"}}, ""},
        {"boleto of another value", {{"CODIGO_BANCO_MODALIDADE", "341"}, {"VALOR_DOCUMENTO", "1499,99"}},
         "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!"},
        {"Santander boleto not compared", {{"CODIGO_BANCO_MODALIDADE", "341"}, {"VALOR_DOCUMENTO", "1499,99"},
                                           {"CODIGO_BANCO_FORNECEDOR", "33"}},
         ""},
        {"past the charged net value", {{"CODIGO_BANCO_MODALIDADE", "341"}, {"VALOR", "1200,01"}},
         "O valor a pagar não pode ser maior que o valor do título!"},
        {"up to the charged net value", {{"CODIGO_BANCO_MODALIDADE", "341"}, {"VALOR", "1200"}}, ""},
        {"HSBC credit to another bank", {{"CODIGO_BANCO_MODALIDADE", "399"}, {"MODALIDADE_PAGAMENTO", "01"},
                                         {"CODIGO_BANCO_FORNECEDOR", "341"}},
         "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"},
        {"HSBC transfer within the bank", {{"CODIGO_BANCO_MODALIDADE", "399"}, {"MODALIDADE_PAGAMENTO", "03"},
                                           {"CODIGO_BANCO_FORNECEDOR", "399"}},
         "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"},
        {"Unibanco to another bank", {{"CODIGO_BANCO_MODALIDADE", "409"}, {"MODALIDADE_PAGAMENTO", "03"},
                                      {"CODIGO_BANCO_FORNECEDOR", "341"}},
         "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."},
        {"Santander credit loses its bar code", {{"CODIGO_BANCO_MODALIDADE", "33"}, {"CODIGO_BARRA_BOLETO", "23790000"}}, "",
         mtWarning, [](TDataSet& m) { EXPECT_TRUE(m.FieldByName("CODIGO_BARRA_BOLETO")->IsNull()); }},
        {"Santander transfer keeps it", {{"CODIGO_BANCO_MODALIDADE", "33"}, {"MODALIDADE_PAGAMENTO", "31"},
                                         {"CODIGO_BARRA_BOLETO", "23790000"}},
         "", mtWarning, [](TDataSet& m) { EXPECT_EQ(m.FieldByName("CODIGO_BARRA_BOLETO")->AsString(), "23790000"); }},
        {"Sicoob bar code without a due date", {{"CODIGO_BANCO_MODALIDADE", "756"}, {"MODALIDADE_PAGAMENTO", "11"},
                                                  {"CODIGO_BARRA_BOLETO", "23790000"}},
         "Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.", mtError},
        {"Sicoob tax row", {{"CODIGO_BANCO_MODALIDADE", "756"}, {"MODALIDADE_PAGAMENTO", "17"},
                            {"NUMERO_REFERENCIA_TRIBUTO", "77"}, {"CODIGO_PARAMETRO_PAG_INSS", "2100"},
                            {"DESCRICAO_PARAMETRO_PAG_INSS", "Empresas"}, {"ID_PARAMETRO_PAGAMENTO_INSS", "5"}},
         "", mtWarning,
         [](TDataSet& m) {
             // Modality 17 at bank 756 loses the reference number and the social security
             // parameter, whereas modality 16, in the next case, keeps what it was given.
             for (const char* c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                   "ID_PARAMETRO_PAGAMENTO_INSS"})
                 EXPECT_TRUE(m.FieldByName(c)->IsNull()) << c;
             EXPECT_EQ(m.FieldByName("CODIGO_BANCO")->AsInteger(), 756);
         }},
        {"Sicoob social security row", {{"CODIGO_BANCO_MODALIDADE", "756"}, {"MODALIDADE_PAGAMENTO", "16"},
                                        {"NUMERO_REFERENCIA_TRIBUTO", "77"}, {"ID_PARAMETRO_PAGAMENTO_INSS", "5"}},
         "", mtWarning,
         [](TDataSet& m) {
             EXPECT_EQ(m.FieldByName("NUMERO_REFERENCIA_TRIBUTO")->AsString(), "77");
             EXPECT_EQ(m.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->AsInteger(), 5);
         }},
        {"no paying bank", {{"CODIGO_BANCO_MODALIDADE", ""}}, "É necessário informar o Banco! ", mtError},
    };
    // Opened once for the whole table; each pass has to leave the rows as it found them.
    AbreLinhas();
    TQuery& m = Linhas();
    for (const CasoPost& c : casos) {
        SCOPED_TRACE(c.nome);
        // A driver for each case, so the messages counted below are the case's own.
        UiDriver ui;
        if (!c.mensagem.empty()) ui.AnswerMessage(mbOK, c.mensagem);
        m.Insert();
        // Replaces the default of 700,00 with an amount well inside the limits. Cases about the
        // amount overwrite it through `campos`.
        m.FieldByName("VALOR")->SetAsFloat(100);
        for (const auto& [campo, valor] : c.campos) {
            // An empty text clears the field to null, which is how a case takes away a default
            // such as the account type.
            if (*valor) m.FieldByName(campo)->SetAsString(valor);
            else m.FieldByName(campo)->Clear();
        }
        bool gravada = false;
        try {
            // A refusal arrives as EAbort after its message. Other exceptions are not caught here
            // and fail the test.
            m.Post();
            gravada = true;
        } catch (const EAbort&) {
        }
        EXPECT_EQ(gravada, c.mensagem.empty());
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        if (!c.mensagem.empty()) {
            // ASSERT, because the next line reads the first message. One message also means that
            // the checks stop at the first refusal.
            ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
            EXPECT_EQ(ui.Messages()[0].icon, c.icone);
            EXPECT_EQ(m.State(), dsInsert);   // the row stays for the user to correct
        }
        // Has to come before the row is dropped, as it reads the current record.
        if (c.confere) c.confere(m);
        // A refused row is still being inserted and needs Cancel. An accepted one is posted but
        // pending, and CancelUpdates drops it.
        if (m.State() != dsBrowse) m.Cancel();
        m.CancelUpdates();
    }
    // Accepted rows were posted to the dataset alone: the table still holds just R1 and R2.
    EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar_modalidade"), "2");
}

// The numbers come in pairs that differ in their check digits, one refused and one accepted. The
// last case repeats the refused CNPJ with the check switched off, and it passes.
TEST_F(ModalidadeTitulo, ThePayeesDocumentIsCheckedOnlyWhenTheConfigurationAsks) {
    const struct {
        const char* validar;
        const char* tipo;
        const char* numero;
        const char* mensagem;
    } casos[] = {
        {"1", "J", "11.222.333/0001-82", "CNPJ do Favorecido inválido !"},
        {"1", "J", "11.222.333/0001-81", ""},
        {"1", "F", "123.456.789-00", "CPF do Favorecido inválido !"},
        {"1", "F", "529.982.247-25", ""},
        {"0", "J", "11.222.333/0001-82", ""},
    };
    AbreLinhas();
    TQuery& m = Linhas();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.validar) + " " + c.numero);
        // Changed with the rows already open, so the setting has to be read again by the time the
        // row is posted. The last case depends on it, going from '1' to '0'.
        Exec(std::string("update vorna.config_vorna set validar_cnpj_cpf = '") + c.validar + "'");
        UiDriver ui;
        if (*c.mensagem) ui.AnswerMessage(mbOK, c.mensagem);
        m.Insert();
        m.FieldByName("VALOR")->SetAsFloat(100);
        // Bank 1 is among those the fixture adds, and the case sets no PIX key, boleto or supplier
        // account, which leaves the payee's document as the point in question.
        m.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(1);
        m.FieldByName("TIPO_PESSOA_FAVORECIDO")->SetAsString(c.tipo);
        m.FieldByName("CNPJ_CPF_FAVORECIDO")->SetAsString(c.numero);
        bool gravada = false;
        try {
            m.Post();
            gravada = true;
        } catch (const EAbort&) {
        }
        EXPECT_EQ(gravada, !*c.mensagem);
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        if (*c.mensagem) {
            ASSERT_EQ(ui.Messages().size(), 1u);
            // The document's refusal is shown as an error, not as the warning that CasoPost takes
            // by default.
            EXPECT_EQ(ui.Messages()[0].icon, mtError);
        }
        // As in the table above, a refused row is cancelled and an accepted one dropped from the
        // pending updates, so the next Insert starts from the same two rows.
        if (m.State() != dsBrowse) m.Cancel();
        m.CancelUpdates();
    }
}

// Another browser opened and closed while this detail is showing takes its own detail and modality
// editor with it: this detail's new row still goes to its own editor and is saved.
TEST_F(ModalidadeTitulo, ABrowserClosedWhileTheDetailIsShownLeavesItsModalityEditorAtWork) {
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("another browser comes and goes", [&](TCustomForm&) {
            // Built and destroyed in the same statement, while this detail is on the screen.
            std::make_unique<TF_Titulo_Pagar>(nullptr).reset();
            detalhe->PageControl1->SetActivePage(detalhe->TabSheet4);
            // Called by hand after the page is set, so that the page's change handler is sure to
            // run before the add button is clicked.
            detalhe->PageControl1Change(detalhe->PageControl1);
        })
        .Click("SpeedButton1")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade")
        .Do("the default", [&](TCustomForm& f) {
            // The editor has to belong to the detail on the screen, not to the one that has just
            // gone.
            EXPECT_EQ(f.Owner(), detalhe);
            // 1.500,00 open less the 800,00 R1 still promises.
            EXPECT_EQ(Linhas().FieldByName("VALOR")->DisplayText(), "700,00");
        })
        .SetText("DBEdit2", "341")
        .Focus("PageControl1")
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("saved", [&](TCustomForm&) { EXPECT_EQ(LinhaNova(), "700|341"); })
        .Close(mrCancel)
        .AnswerRemaining(mbNo);
    // Everything above is only queued; the steps run while this call shows title 31.
    Altera(31);
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
}

// The session on the modality page: the opening's wallet value, a new row held to the net value
// of 2.000,00 (800,00 of unsettled rows beside it), saved at what was left.
TEST_F(ModalidadeTitulo, ARowAddedOnThePageIsHeldToTheNetValueAndEmptiesTheWallet) {
    // Gives bank 237 the layout whose page in the editor holds DBEdit1, where the script types the
    // amount.
    Exec("update vorna_fin.banco set leiaute_pagfor = 'PAGFOR' where codigo_banco = 237");
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("the modality page", [&](TCustomForm&) {
            // Already written when the detail appears: 2.000,00 less the 1.300,00 in rows.
            EXPECT_EQ(Coluna("valor_carteira", 31), "700");
            // The limit for the new row starts from this value: 2000 less the 800 of R1 leaves
            // 1200, which is why the script tries 1200,01.
            EXPECT_EQ(Q().FieldByName("VALOR_LIQUIDO")->AsFloat(), 2000);
            EXPECT_TRUE(detalhe->SpeedButton1->Enabled());
            // A title that already has modality rows keeps its payee controls disabled; in
            // CarteiraTitulo, title 20 has none and they are enabled.
            EXPECT_FALSE(detalhe->edtFavorecido->Enabled());
            EXPECT_FALSE(detalhe->btnFavorecido->Enabled());
            detalhe->PageControl1->SetActivePage(detalhe->TabSheet4);
            detalhe->PageControl1Change(detalhe->PageControl1);
            EXPECT_EQ(detalhe->DBText17->Caption(), "700,00");
        })
        .Click("SpeedButton1")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade")
        .Do("the default", [&](TCustomForm&) { EXPECT_EQ(Linhas().FieldByName("VALOR")->DisplayText(), "700,00"); })
        .SetText("DBEdit2", "237")   // Bradesco's PagFor page holds DBEdit1
        .Focus("PageControl1")
        .SetText("DBEdit1", "1200,01")
        .Click("B_Grava")
        .AnswerMessage(mbOK, "O valor a pagar não pode ser maior que o valor do título!")
        .Do("refused", [&](TCustomForm& f) {
            EXPECT_EQ(ui.Messages().back().icon, mtWarning);
            // After the refusal the focus is back on the amount, in the editor that is still open,
            // so the next step can type over it.
            EXPECT_EQ(f.ActiveControl(), F_Titulo_Pagar_Detalhe_Modalidade->DBEdit1);
            // The refusal comes before anything is written: R1 and R2 are still the only rows.
            EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar_modalidade"), "2");
        })
        .SetText("DBEdit1", "700")
        .SetText("DBEdit2", "341")
        .Focus("PageControl1")
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("saved", [&](TCustomForm&) {
            // The row is stored with the corrected amount and the second paying bank typed, 341,
            // not with the 237 of the refused attempt.
            EXPECT_EQ(LinhaNova(), "700|341");
            // The save works the wallet out again: 2000 - 1300 - 700 = 0. With nothing left to
            // assign, the add button goes off.
            EXPECT_EQ(Coluna("valor_carteira", 31), "0");
            EXPECT_FALSE(detalhe->SpeedButton1->Enabled());
        })
        .Close(mrCancel)
        .AnswerRemaining(mbNo);
    Altera(31);
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
}

TEST_F(ModalidadeTitulo, ASaveTheDatabaseRefusesIsRolledBackAndTheRowStaysInTheEditor) {
    // The refusal comes from the database itself, after the form's own checks have passed. The
    // trigger fires on inserts into this table, so opening the title and its wallet save are not
    // affected.
    Exec("create trigger vorna_fin.tr_modalidade_recusa before insert on vorna_fin.titulo_pagar_modalidade"
         " begin select raise(abort, 'modalidade recusada'); end");
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("the modality page", [&](TCustomForm&) {
            detalhe->PageControl1->SetActivePage(detalhe->TabSheet4);
            detalhe->PageControl1Change(detalhe->PageControl1);
        })
        .Click("SpeedButton1")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade")
        .SetText("DBEdit2", "341")
        .Click("B_Grava")
        .ExpectForm("F_Erro")
        .Do("the error", [](TCustomForm& f) {
            // The cast to a reference throws if the form shown is another one, so the memo is read
            // from a TF_Erro or not at all.
            const std::string texto = dynamic_cast<TF_Erro&>(f).Memo1->Text();
            EXPECT_NE(texto.find("modalidade recusada"), std::string::npos) << texto;
        })
        .Click("SpeedButton1")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Modalidade")
        .Do("still there", [&](TCustomForm& f) {
            EXPECT_TRUE(f.Visible());
            // The row has to be pending still, with the bank typed, so that the user can correct
            // it or save again without retyping.
            EXPECT_NE(Linhas().State(), dsBrowse);
            EXPECT_EQ(Linhas().FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(), 341);
            // The failed save has closed its transaction by the time the editor is back; left
            // open, it would take in whatever is done next.
            EXPECT_FALSE(Conn().InTransaction());
            EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar_modalidade"), "2");
        })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
    // Goes on with the same queue: once the editor is left without saving, the detail beneath it
    // has to be closed too, or Altera would not return.
    ui.ExpectForm("F_Titulo_Pagar_Detalhe").Close(mrCancel).AnswerRemaining(mbNo);
    Altera(31);
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    // Counted again after both forms have closed, because leaving them must not store the refused
    // row either.
    EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar_modalidade"), "2");
}

}  // namespace
}  // namespace vorna::test
