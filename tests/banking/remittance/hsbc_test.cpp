// The HSBC CNAB 240 remittance: the records of a credit lot, the lots of several modalities with
// their segments and counters, the item rules and the bytes that do not depend on the number format.
#include <gtest/gtest.h>

#include "BancoFixture.h"
#include "banking/remittance/U_GeraPagamentoEletronicoHSBC.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/SysUtils.h"

using namespace vorna;
using namespace vorna::test;

// Runs the payment remittance job on inserted title items, then compares the written records, the
// form's counters and the batch row with fixed expectations. SetUp registers the paying account,
// Item calls fill the batch, and Gera queues the answer to the message box, runs the job through
// Executa and reads the file back as records. Answers have to be queued before Executa, because
// the job raises its boxes while it runs. Tests that rerun the job or expect a refusal call
// Executa directly. One test changes the shared format settings, which TearDown puts back so that
// later tests start from the usual separators.
class HsbcTest : public BancoTest {
protected:
    void SetUp() override {
        BancoTest::SetUp();
        Conta(399, "Banco HSBC", "CNAB 240",
              {{"identificacao_empresa", "'654321'"}, {"codigo_agencia", "'0987'"}, {"numero_conta", "'123456'"},
               {"digito_conta", "'7'"}});
    }
    void TearDown() override {
        ResetFormatSettings();
        BancoTest::TearDown();
    }
    // The job takes a pointer to the form pointer, so a local copy supplies the address and the
    // fixture's own pointer stays as it is.
    void Executa() {
        Seleciona();
        TF_Enviar_Pagamento_Banco* p = pagamento.get();
        GeraPagamentoEletronicoHSBC(&p, senha.get());
    }
    // Title 501 of the fixture: a credit of service type 20, three days late.
    void Titulo501() {
        // The lateness comes from the original due date, not the current one: 9 March to the
        // payment on 12 March is three days, although data_vencimento is 20 March.
        Item(501, "03", 1000.00,
             {{"data_vencimento", "to_date('20/03/2025','dd/mm/yyyy')"},
              {"data_vencimento_original", "to_date('09/03/2025','dd/mm/yyyy')"}, {"multa", "15.00"}, {"mora_diaria", "1.50"}},
             {{"finalidade_doc", "'20'"}, {"codigo_compensacao", "'018'"}});
    }
    std::vector<std::string> Gera() {
        ui.AnswerMessage(mbOK);
        Executa();
        // A non-fatal check, so the records are still read and compared after an unexpected box;
        // the trail shows which boxes came up.
        EXPECT_EQ(ui.Messages().size(), 1u) << ui.Trail();
        return Registros(Arquivo());
    }
};

TEST_F(HsbcTest, ACreditGivesItsLotWithSegmentsAAndBAndClosesTheBatch) {
    Titulo501();
    const std::vector<std::string> r = Gera();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(ui.Messages()[0].text, Gerado());
    for (const std::string& l : r) EXPECT_EQ(l.size(), 240u);
    // Each entry is the record's index from 0, the position from 1 and the text expected there.
    // Index 4 is the lot trailer, whose 000004 counts lot header, A, B and itself; index 5 is the
    // file trailer with 1 lot and 6 records.
    ConfereTrechos(r, {
        {0, 1, "39900000" + std::string(9, ' ') + "211222333000181"},
        {0, 33, "654321" + std::string(14, ' ') + "00987 0000001234567 "},
        {0, 103, "BANCO HSBC" + std::string(20, ' ')},
        {0, 143, "11003202514050900004202001600CPGY2K"},
        {1, 1, "39900011C2003020 "},
        {1, 223, "N"},
        {2, 1, "3990001300001A000"},
        {2, 18, "01823703456 0000000987654 "},
        {2, 74, "501" + std::string(13, ' ')},
        {2, 94, "20032025R$ "},
        {2, 122, "0000000098050N"},   // 1000.00 less the fine 15.00 and three days of 1.50
        {3, 9, "00001B   260701190000104"},
        {3, 118, "13010001SP"},
        {4, 1, "39900015"},
        {4, 18, "000004   000000000098050"},
        {4, 42, std::string(16, ' ')},
        {5, 1, "39999999" + std::string(9, ' ') + "000001000006"},
    });
    // Generated counts all six records. Expected is 4, the two segments plus the file's header and
    // trailer, without the lot's own header and trailer.
    EXPECT_EQ(senha->QtdeRegistrosGerada, 6);
    EXPECT_EQ(senha->QtdeRegistrosEsperada, 4);
    EXPECT_EQ(QtdeDetalhesRemessa, 2);
    // The totals add the title's full 1000.00, while segment A and the lot trailer carry the net
    // 980.50.
    EXPECT_DOUBLE_EQ(senha->ValorTotalGerado, 1000.00);
    EXPECT_DOUBLE_EQ(senha->ValorTotalPagar, 1000.00);
    EXPECT_EQ(Lote(), "PG100300/E");
    EXPECT_EQ(Sequencias(), "5,1,9");   // the batch's account only
}

TEST_F(HsbcTest, TheBytesDoNotDependOnTheDecimalSeparator) {
    Titulo501();
    const std::vector<std::string> virgula = Gera();
    // Closing the batch set its status and file name, so both are put back before the same batch
    // can go through the job again.
    Exec("update vorna_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null");
    std::filesystem::remove(Arquivo());
    FormatSettings().DecimalSeparator = '.';
    FormatSettings().ThousandSeparator = ',';
    // The header carries the time 140509, so a job that leaned on this twelve-hour format would
    // write a different hour.
    FormatSettings().LongTimeFormat = "h:nn:ss AM/PM";
    ui.AnswerMessage(mbOK);
    Executa();
    EXPECT_EQ(Registros(Arquivo()), virgula);
}

// Three modalities entered in the order 03, 34, 31 come out as lots 03, 31, 34. The item number
// starts again at 00001 in each lot, and B and D repeat the number of their A.
TEST_F(HsbcTest, EachLotNumbersItsItemsAndSegmentsBAndDShareTheirItemsNumber) {
    Titulo501();
    Item(502, "34", 200.00, {{"despesas", "3.00"}, {"data_vencimento", "to_date('20/03/2025','dd/mm/yyyy')"}},
         {{"finalidade_doc", "'20'"}, {"id_parametro_pagamento_inss", "17"}});
    Item(503, "31", 500.00,
         {{"abatimento", "10.00"}, {"multa", "2.00"}, {"data_vencimento", "to_date('20/03/2025','dd/mm/yyyy')"},
          {"data_vencimento_original", "to_date('09/03/2025','dd/mm/yyyy')"}},
         {{"finalidade_doc", "'20'"}, {"codigo_banco_fornecedor", "341"}, {"digito_codigo_barra", "'7'"}, {"fator_vencimento", "'1000'"},
          {"campo_livre", "'1750000001234561234567000'"}, {"valor_documento", "500"}});
    const std::vector<std::string> r = Gera();
    ASSERT_EQ(r.size(), 14u);
    std::vector<std::string> inicio;
    for (const std::string& l : r) inicio.push_back(l.substr(0, 14));
    EXPECT_EQ(inicio, (std::vector<std::string>{
                          "39900000      ", "39900011C20030", "3990001300001A", "3990001300001B", "39900015      ",
                          "39900021C01310", "3990002300001J", "39900025      ", "39900031C20340", "3990003300001A",
                          "3990003300001B", "3990003300001D", "39900035      ", "39999999      "}));
    // Boleto 503 shows 500.00 + 10.00 rebate - 2.00 fine = 508.00, then the rebate and the 500.00
    // paid. Item 502 shows 200.00 - 3.00 expenses = 197.00 in segments A and D and in its trailer.
    // The due date of 20 March is written 20250320 in segment J but 250320 in segment D.
    ConfereTrechos(r, {
        {4, 18, "000004"},
        {6, 18, "341" "9" "7" "1000" "0000050000"},
        {6, 92, "20250320" "  " "0000000050800" "  " "0000000001000" "  " "0000000000000" "12032025" "  " "0000000050000"},
        {7, 18, "000003   000000000050800 000000000000000"},
        {9, 24, "00000 0000000000000"},
        {9, 122, "0000000019700"},
        {11, 40, "60701190000104" "0017" "250320" "000000000019700" "000000000000000" "000000000000300"},
        {12, 18, "000005   000000000019700" + std::string(16, ' ')},
        {13, 18, "000003000014"},
    });
    // Six segments, three pairs of lot header and trailer and the two file records make 14;
    // leaving out the lot pairs gives the expected 8.
    EXPECT_EQ(senha->QtdeRegistrosGerada, 14);
    EXPECT_EQ(senha->QtdeRegistrosEsperada, 8);
    EXPECT_EQ(QtdeDetalhesRemessa, 6);
    EXPECT_EQ(Lote(), "PG100300/E");
}

namespace {
// One item and the log it must produce; an empty log means that the item passes and the file is
// written.
struct CasoRegraHsbc {
    const char* nome;
    const char* modalidade;
    Colunas modalidadeColunas;
    std::vector<std::string> log;
};
}  // namespace

// Runs the cases one after another on the same batch, so each one has to clear what the previous
// one left. A case breaks a single rule and supplies what the others ask for, such as the bar-code
// digit in the wallet case, since the whole log is compared.
TEST_F(HsbcTest, EveryItemRuleLogsItsText) {
    const std::string kConta = "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
    const std::vector<CasoRegraHsbc> casos = {
        {"blank modality", " ", {}, {"Modalidade de pagamento inválida ou não preenchida!"}},
        {"no payee bank", "05", {{"codigo_banco_fornecedor", "null"}}, {"Código banco fornecedor incorreto!"}},
        {"HSBC credit without account", "01", {{"codigo_banco_fornecedor", "399"}, {"conta_corrente_fornecedor", "' '"}}, {kConta}},
        {"modality 02 without agency", "02", {{"codigo_agencia_fornecedor", "'  '"}}, {"Verifique a Agencia e dígito da Agência!"}},
        {"modality 03 without account digit", "03", {{"digito_conta_fornecedor", "null"}}, {kConta}},
        {"HSBC boleto without wallet", "30", {{"codigo_banco_fornecedor", "399"}, {"digito_codigo_barra", "'1'"}},
         {"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!"}},
        {"HSBC credit without nosso número", "03", {{"codigo_banco_fornecedor", "399"}},
         {"O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
        {"HSBC credit of purpose 50 needs no nosso número", "03", {{"codigo_banco_fornecedor", "399"}, {"finalidade_doc", "'50'"}}, {}},
        {"no service type", "03", {{"codigo_banco_fornecedor", "399"}, {"finalidade_doc", "null"}},
         {"\"Tipo de Serviço\" inválido ou não preenchido!"}},
        {"boleto without bar-code digit", "31", {},
         {"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"}},
    };
    int chave = 700;
    for (const CasoRegraHsbc& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from vorna_fin.item_pagamento_eletronico");
        Exec("delete from vorna_fin.log_remessa_pagfor");
        Colunas m{{"finalidade_doc", "'20'"}};
        // The case's columns follow the default purpose '20'. The cases with purpose '50' and null
        // rely on the later entry winning.
        m.insert(m.end(), c.modalidadeColunas.begin(), c.modalidadeColunas.end());
        Item(++chave, c.modalidade, 100, {}, m);
        if (c.log.empty()) {
            ui.AnswerMessage(mbOK);
            Executa();
            EXPECT_TRUE(Log().empty());
            // Only a passing case closes the batch and leaves a file, so only this branch reopens
            // the one and removes the other; a leftover file could fail the no-file check further
            // on.
            Exec("update vorna_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null");
            std::filesystem::remove(Arquivo());
            continue;
        }
        // The preview is closed first, then the cancel box is answered, and the job ends with
        // EAbort.
        ui.ClosePreview().AnswerMessage(mbOK, "Envio do arquivo cancelado !");
        EXPECT_THROW(Executa(), EAbort);
        std::vector<std::string> esperado;
        // The key rises with each case, so a line left from an earlier item could not match.
        for (const std::string& t : c.log) esperado.push_back(std::to_string(chave) + ";" + t);
        EXPECT_EQ(Log(), esperado);
        EXPECT_FALSE(std::filesystem::exists(Arquivo()));
    }
}

// With no items the trailer counts 0 lots and 2 records. The file stays on disk, but the batch
// keeps status A without a file name and the account's sequence stays null.
TEST_F(HsbcTest, AnEmptyBatchWritesHeaderAndTrailerWhichTheCheckRefuses) {
    ui.AnswerMessage(mbOK, "Problemas com o Header do Lote, tente gerá-lo novamente!");
    Executa();
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    const std::vector<std::string> r = Registros(Arquivo());
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].substr(0, 29), "39999999" + std::string(9, ' ') + "000000000002");
    EXPECT_EQ(Lote(), "-/A");
    EXPECT_EQ(Sequencias(), "5,null,9");
}
