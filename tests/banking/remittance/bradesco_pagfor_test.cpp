// The Bradesco PagFor remittance: the written file at the positions that matter, the item rules
// with their exact texts, the amounts of a detail and the closing of the batch.
#include <gtest/gtest.h>

#include "BancoFixture.h"
#include "banking/remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "platform/base/SysUtils.h"

using namespace vorna;
using namespace vorna::test;

// Runs the PagFor job on one open batch and reads back what it leaves: the file of 500-character
// records, the log and the batch row. A test inserts its item, queues answers for the boxes the
// job will show, starts the job and compares fixed positions. Detalhe serves the one-item batch
// that succeeds; tests expecting a refusal or another file name queue their own answers and call
// Executa themselves. SetUp first turns the account into one of bank 237, on which the items and
// the job then rely. Amounts are compared in cents, zero-filled on the left.
class BradescoPagForTest : public BancoTest {
protected:
    void SetUp() override {
        BancoTest::SetUp();
        // Column values are SQL literals, hence the single quotes inside the C++ strings. The
        // header shows 123456 filled to eight digits, and 1234567 reappears in the detail from
        // position 480.
        Conta(237, "Banco Bradesco", "CNAB 500", {{"identificacao_empresa", "'123456'"}, {"conta_complementar", "'1234567'"}});
    }
    void Executa() {
        Seleciona();
        // The routine wants the address of a form pointer, so it gets that of a local copy and
        // pagamento keeps its own pointer whatever is done to p.
        TF_Enviar_Pagamento_Banco* p = pagamento.get();
        GeraPagamentoEletronicoBradesco(&p, senha.get());
    }
    // Runs a sound one-item batch and returns its detail record.
    std::string Detalhe() {
        // The answer must be queued before the job runs, because the closing box comes up inside
        // Executa.
        ui.AnswerMessage(mbOK);
        Executa();
        EXPECT_EQ(ui.Messages().size(), 1u) << ui.Trail();
        const std::vector<std::string> r = Registros(Arquivo());
        // Anything but header, detail and trailer gives 500 question marks, long enough for the
        // callers' substr calls, so their comparisons fail instead of throwing out_of_range.
        return r.size() == 3 ? r[1] : std::string(500, '?');
    }
    // Title 301 of the fixture: modality 01, document kind 01, two days late.
    void Titulo301() {
        // The charges are 3.00 plus two days of 0.20, so 3.40; taken off the 503.40 paid, they
        // leave a document value of 500.00.
        Item(301, "01", 503.40, {{"multa", "3.00"}, {"mora_diaria", "0.20"}});
    }
};

TEST_F(BradescoPagForTest, ATitleItemGivesHeaderDetailAndTrailerAndClosesTheBatch) {
    Titulo301();
    ui.AnswerMessage(mbOK);
    Executa();
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].text, Gerado());
    const std::vector<std::string> r = Registros(Arquivo());
    ASSERT_EQ(r.size(), 3u);
    for (const std::string& l : r) EXPECT_EQ(l.size(), 500u);
    // Records count from 0 here but positions from 1: the number at 495 has six characters and
    // ends at 500. The substr calls of the later tests count from 0, so substr(194, 55) reads the
    // four amounts found here at 195: document value, amount paid, discounts and charges.
    // Lower-case letters are expected in names, since an accented letter comes out as its plain
    // lower-case form.
    ConfereTrechos(r, {
        {0, 1, "0001234562011222333000181"},
        {0, 26, "METALuRGICA SaO JOaO LTDA" + std::string(15, ' ')},
        {0, 66, "201000420000020250310140509" + std::string(13, ' ') + "0"},
        {0, 495, "000001"},
        {1, 1, "12060701190000104"},
        {1, 18, "COMeRCIO DE PEcAS IRIS LTDA   "},
        {1, 48, "AV. BRASIL 55" + std::string(27, ' ')},
        {1, 88, "1301000123703456100000000987654 D301" + std::string(12, ' ')},
        {1, 166, "20250310202502100000000000000"},
        {1, 195, "0000050000" "000000000050340" "000000000000000" "000000000000340"},
        {1, 250, "010000456781  0120250312   01"},
        {1, 374, std::string(40, ' ')},
        {1, 414, "004567-8/1" + std::string(27, ' ')},
        {1, 473, "00000 11234567" + std::string(8, ' ') + "000002"},
        {2, 1, "900000300000000000050340"},
        {2, 495, "000003"},
    });
    // Lote gives the file name and the situation. The name joins PG, the day and month of the
    // workstation clock and a two-digit suffix; a batch not yet sent reads "-/A".
    EXPECT_EQ(Lote(), "PG100300/E");
    EXPECT_EQ(Sequencias(), "5,1,9");   // the batch's account only
    EXPECT_DOUBLE_EQ(senha->ValorTotalGerado, 503.40);
    EXPECT_DOUBLE_EQ(senha->ValorTotalPagar, 503.40);
    EXPECT_EQ(QtdeDetalhesRemessa, 1);
}

namespace {
// One item to be refused or accepted: the two column lists override its title row and its modality
// row, and log holds the expected texts in order. An empty log means the job must succeed.
struct CasoRegraPagFor {
    const char* nome;
    const char* modalidade;
    Colunas titulo, modalidadeColunas;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(BradescoPagForTest, EveryItemRuleLogsItsTextAndTheNextRulesStillRun) {
    const std::string kConta = "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
    const std::string kBarras = "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!";
    // A complete boleto of bank 237, so a case built on it fails only through the columns it adds.
    const Colunas boleto237{{"carteira", "'009'"}, {"nosso_numero", "'12345678901'"}, {"digito_codigo_barra", "'5'"},
                            {"codigo_indice", "9"}, {"fator_vencimento", "'1000'"}, {"campo_livre", "'0934567890123456789012345'"}};
    // Appends without replacing, so a column such as carteira can stand twice in the result. The
    // case relies on the later entry winning over the complete one.
    auto mais = [](Colunas a, const Colunas& b) { a.insert(a.end(), b.begin(), b.end()); return a; };
    const std::vector<CasoRegraPagFor> casos = {
        {"no modality", "", {}, {{"modalidade_pagamento", "null"}}, {"Modalidade de pagamento inválida ou não preenchida!"}},
        {"blank modality", "  ", {}, {}, {"Modalidade de pagamento inválida ou não preenchida!"}},
        {"modality outside the eight", "04", {}, {}, {"Modalidade de pagamento inválida ou não preenchida!"}},
        {"no payee bank", "03", {}, {{"codigo_banco_fornecedor", "null"}}, {"Código banco fornecedor incorreto!"}},
        {"Bradesco boleto without account", "31", {}, mais(boleto237, {{"conta_corrente_fornecedor", "null"}}), {kConta}},
        {"modality 02 without agency digit", "02", {}, {{"digito_agencia_fornecedor", "' '"}},
         {"Verifique a Agencia e dígito da Agência!"}},
        {"modality 05 without account digit", "05", {}, {{"digito_conta_fornecedor", "null"}}, {kConta}},
        {"modality 07 without account", "07", {}, {{"conta_corrente_fornecedor", "null"}},
         {"Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"}},
        {"Bradesco boleto without wallet and nosso número", "31", {},
         mais(boleto237, {{"carteira", "null"}, {"nosso_numero", "'   '"}}),
         {"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!",
          "O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!", kBarras}},
        {"title number that is no number", "01", {{"numero_titulo", "'AB-12'"}}, {},
         {"Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"}},
        {"document kind 02 is not read as a number", "01", {{"numero_titulo", "'AB-12'"}, {"tipo_documento", "'02'"}}, {}, {}},
        {"other bank's boleto with a short free field and no factor", "31", {},
         mais(boleto237, {{"codigo_banco_fornecedor", "341"}, {"campo_livre", "'1234'"}, {"fator_vencimento", "null"}}),
         {kBarras, "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
        {"Bradesco boleto without bar-code digit", "31", {}, mais(boleto237, {{"digito_codigo_barra", "null"}}), {kBarras}},
        {"other bank's boleto without index", "31", {}, mais(boleto237, {{"codigo_banco_fornecedor", "341"}, {"codigo_indice", "null"}}),
         {kBarras}},
    };
    // The loop deletes items and log but not titles, so each case takes a fresh key. The key also
    // opens the expected log line, as in "701;" for the first case.
    int chave = 700;
    for (const CasoRegraPagFor& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from vorna_fin.item_pagamento_eletronico");
        Exec("delete from vorna_fin.log_remessa_pagfor");
        Item(++chave, c.modalidade, 100, c.titulo, c.modalidadeColunas);
        if (c.log.empty()) {
            ui.AnswerMessage(mbOK);
            Executa();
            // An accepted item closes the batch and leaves a file; both are undone so that the
            // next case finds an open batch and its test for a missing file holds.
            Exec("update vorna_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null");
            std::filesystem::remove(Arquivo());
            EXPECT_TRUE(Log().empty());
            continue;
        }
        // A refusal first shows the log as a preview and then the cancel box, so the answers are
        // queued in that order.
        ui.ClosePreview().AnswerMessage(mbOK, "Envio do arquivo cancelado !");
        EXPECT_THROW(Executa(), EAbort);
        std::vector<std::string> esperado;
        for (const std::string& m : c.log) esperado.push_back(std::to_string(chave) + ";" + m);
        EXPECT_EQ(Log(), esperado);
        EXPECT_FALSE(std::filesystem::exists(Arquivo()));
    }
    EXPECT_EQ(Lote(), "-/A");
}

TEST_F(BradescoPagForTest, AnAbatementAndAnOpenDiscountDateRaiseTheDocumentValue) {
    // 93.00 paid plus 5.00 rebate and 2.00 discount gives 100.00. The discount counts because its
    // date, 15/03, has not passed on the payment date, 12/03.
    Item(301, "01", 93.00, {{"data_vencimento_original", "to_date('12/03/2025','dd/mm/yyyy')"}, {"abatimento", "5.00"},
                            {"desconto", "2.00"}, {"data_desconto", "to_date('15/03/2025','dd/mm/yyyy')"}});
    const std::string d = Detalhe();
    EXPECT_EQ(d.substr(181, 8), "20250315");
    EXPECT_EQ(d.substr(194, 55), "0000010000" "000000000009300" "000000000000700" "000000000000000");
}

TEST_F(BradescoPagForTest, ExpensesAndAFineAddOnlyTheFine) {
    // Expenses of 2.00 and the fine of 1.00 make 3.00 of charges and leave 97.00. Two days of 0.50
    // would have made it 4.00, so the daily interest stays out.
    Item(301, "01", 100.00, {{"despesas", "2.00"}, {"multa", "1.00"}, {"mora_diaria", "0.50"}});
    EXPECT_EQ(Detalhe().substr(194, 55), "0000009700" "000000000010000" "000000000000000" "000000000000300");
}

TEST_F(BradescoPagForTest, TheDailyDiscountCountsTheDaysFromTodayAndTheDueDateStandsInForTheDiscountDate) {
    // From today, 10/03, to 14/03 are four days of 1.00, so the document value is 104.00. The
    // discount date shows 10/03 and not the original due date.
    Item(301, "01", 100.00, {{"data_vencimento_original", "to_date('14/03/2025','dd/mm/yyyy')"}, {"desconto_diario", "1.00"}});
    const std::string d = Detalhe();
    EXPECT_EQ(d.substr(181, 8), "20250310");
    EXPECT_EQ(d.substr(194, 55), "0000010400" "000000000010000" "000000000000400" "000000000000000");
}

TEST_F(BradescoPagForTest, NoDailyDiscountOnceTodayHasPassedTheOriginalDueDate) {
    // The clock must change before the job, which takes both "today" and the file name from it;
    // that is why the file is read as PG130300.REM.
    SetWorkstationClock(EncodeDate(2025, 3, 13) + EncodeTime(9, 0, 0, 0));
    Item(301, "01", 100.00, {{"data_vencimento_original", "to_date('12/03/2025','dd/mm/yyyy')"}, {"desconto_diario", "1.00"}});
    ui.AnswerMessage(mbOK);
    Executa();
    const std::vector<std::string> r = Registros(pasta + "PG130300.REM");
    ASSERT_EQ(r.size(), 3u) << ui.Trail();
    EXPECT_EQ(r[1].substr(194, 55), "0000010000" "000000000010000" "000000000000000" "000000000000000");
}

TEST_F(BradescoPagForTest, ABoletoWithoutDocumentValueCarriesNoCharges) {
    Item(301, "31", 100.00, {{"multa", "3.00"}},
         {{"valor_documento", "0"}, {"carteira", "'009'"}, {"nosso_numero", "'12345678901'"}, {"digito_codigo_barra", "'5'"},
          {"codigo_indice", "1"}, {"fator_vencimento", "'1000'"}, {"campo_livre", "'0934567890123456789012345'"}});
    const std::string d = Detalhe();
    // Bank, agency and account come from the payee's columns, as in a credit, and not out of the
    // free field, which begins with 0934.
    EXPECT_EQ(d.substr(95, 40), "23703456100000000987654 D301" + std::string(12, ' '));
    EXPECT_EQ(d.substr(135, 15), "009012345678901");
    EXPECT_EQ(d.substr(190, 4), "1000");
    EXPECT_EQ(d.substr(194, 55), "0000000000" "000000000010000" "000000000000000" "000000000000000");
    EXPECT_EQ(d.substr(249, 2), "04");
    // The 25 digits of the free field are followed by the bar-code digit 5 and a 9, although
    // codigo_indice holds 1 here.
    EXPECT_EQ(d.substr(373, 40), "0934567890123456789012345" "59" + std::string(13, ' '));
}

TEST_F(BradescoPagForTest, ANaturalPersonIsWrittenWithTheHostsFormOfTheCpf) {
    Exec("update vorna_mat.fornecedor set tipo_pessoa = 'F', cgc = '529.982.247-25', endereco = null, numero = null "
         "where codigo_fornecedor = 600");
    // Punctuation is dropped before the title number is read, so 12-3/45 becomes 12345. The CPF is
    // split as nine digits, four zeros in the place of a branch, and the two check digits.
    Item(301, "01", 10.00, {{"numero_titulo", "'12-3/45'"}});
    const std::string d = Detalhe();
    EXPECT_EQ(d.substr(0, 17), "11529982247000025");
    EXPECT_EQ(d.substr(47, 40), std::string(40, ' '));
    EXPECT_EQ(d.substr(251, 10), "0000012345");
}

TEST_F(BradescoPagForTest, AnotherBanksCreditCarriesItsPurposeInTheComplementaryInformation) {
    Item(301, "03", 10.00, {{"tipo_conta", "'01'"}},
         {{"codigo_banco_fornecedor", "341"}, {"campo_livre", "'crédito'"}, {"finalidade_doc", "'5'"}});
    const std::string d = Detalhe();
    EXPECT_EQ(d.substr(95, 3), "341");
    // The purpose 5 is filled to 05 and followed by the account type 01, after the letter C and
    // six zeros.
    EXPECT_EQ(d.substr(373, 40), "C0000000501" + std::string(29, ' '));
    EXPECT_EQ(d.substr(478, 1), "0");
}

TEST_F(BradescoPagForTest, ATransferBetweenOwnAccountsCarriesNoDocumentValueOrCharges) {
    // The transfer's agency digit 5, written after 00123, is the one of this row.
    Exec("insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia) values (1, 422, '0123', '5')");
    Exec("insert into vorna_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, valor, "
         "sequencial_conta_corrente_dest, documento, complemento, modalidade_pagamento) values (900, 17, 50, 10, 'TR-9', '1', '01')");
    const std::string d = Detalhe();
    EXPECT_EQ(d.substr(0, 17), "12011222333000181");
    // The item key carries a T for a transfer, where title 301 is written as D301.
    EXPECT_EQ(d.substr(95, 40), "23700123500000000456107 T900" + std::string(12, ' '));
    EXPECT_EQ(d.substr(194, 55), "0000000000" "000000000005000" "000000000000000" "000000000000000");
    EXPECT_EQ(d.substr(249, 12), "010000000000");
    EXPECT_EQ(d.substr(415, 35), "TR-9/1" + std::string(29, ' '));
}
