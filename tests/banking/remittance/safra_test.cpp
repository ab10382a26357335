// The Safra remittance: the three detail shapes, the boleto sums of the trailer, the title rule
// and the amounts that keep every digit.
#include <gtest/gtest.h>

#include "BancoFixture.h"
#include "banking/remittance/U_GeraPagamentoEletronicoSafra.h"
#include "platform/base/SysUtils.h"

using namespace vorna;
using namespace vorna::test;

// Puts one title into a batch, runs the Safra job on the database and reads the records back by
// position. Titulo stores the item; Gera runs the job where exactly one message box is expected
// and returns the records, while the loop over shapes and the refused cases call Executa
// themselves. In the comparisons records count from 0 (header, detail, trailer) and positions from
// 1. Lote shows file name and state: PG100300/E is a closed batch, -/A one left open.
class SafraTest : public BancoTest {
protected:
    void SetUp() override {
        BancoTest::SetUp();
        Conta(422, "Banco Safra S/A", "CNAB 400", {{"identificacao_empresa", "'7654321'"}, {"codigo_agencia", "'0150'"}});
        Exec("insert into vorna_fin.banco (codigo_banco, nome, codigo_ispb) values (237, 'Bradesco', '12345678')");
    }
    void Executa() {
        Seleciona();
        // The job wants the address of a form pointer. It gets that of a local copy, and the
        // fixture keeps ownership.
        TF_Enviar_Pagamento_Banco* p = pagamento.get();
        GeraPagamentoEletronicoSafra(&p, senha.get());
    }
    // Title 5001 (item 401) of the fixture, due 20/03/2025, paid by `codigo`.
    void Titulo(const std::string& codigo, double valor, const Colunas& titulo = {}, const Colunas& modalidade = {}) {
        Colunas t{{"data_vencimento", "to_date('20/03/2025','dd/mm/yyyy')"}, {"tipo_documento", "'NF'"}};
        Colunas m{{"razao_social_favorecido", "null"}, {"indicativo_forma_pagamento", "'01'"}};
        t.insert(t.end(), titulo.begin(), titulo.end());
        m.insert(m.end(), modalidade.begin(), modalidade.end());
        Item(5001, codigo, valor, t, m, 401);
    }
    std::vector<std::string> Gera() {
        ui.AnswerMessage(mbOK);
        Executa();
        EXPECT_EQ(ui.Messages().size(), 1u) << ui.Trail();
        return Registros(Arquivo());
    }
};

TEST_F(SafraTest, ATedItemGivesTheThreeRecordsAndClosesTheBatch) {
    Titulo("TED", 1200.00);
    const std::vector<std::string> r = Gera();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(ui.Messages()[0].text, Gerado());
    for (const std::string& l : r) EXPECT_EQ(l.size(), 400u);
    // Amounts are in cents: 1200.00 is 0000000120000 in the 13 positions from 127 and from 367,
    // and 15 wide in the trailer. The detail has the due date 200325 at 121 and the payment date
    // 120325 at 361. The trailer's zeros at 249 and 346 are the boleto sums, which a TED leaves
    // alone.
    ConfereTrechos(r, {
        {0, 1, "01REMESSA11PAGTOS FORNECED07654321S  0000150  "},
        {0, 77, "422BANCO SAFRA S/A100325"},
        {0, 388, "S000042000001"},
        {1, 1, "1021122233300018107654321   0000150  D000000000000000000000401"},
        {1, 63, "60701190000100NF 456781    1"},
        {1, 107, "2C0100000050012003250000000120000TED"},
        {1, 143, "23700034560000000098765"},
        {1, 186, "0000150"},
        {1, 209, "12345678"},
        {1, 264, "COMeRCIO DE PEcAS IRIS LTDA   "},
        {1, 361, "1203250000000120000R$  "},
        {1, 392, "1  000002"},
        {2, 125, "000000000120000"},
        {2, 365, "000000000120000"},
        {2, 249, "000000000000000"},
        {2, 346, "000000000000000"},
        {2, 395, "000003"},
    });
    EXPECT_EQ(Lote(), "PG100300/E");
    EXPECT_EQ(Sequencias(), "5,1,9");
}

namespace {
struct CasoFormaSafra {
    const char* codigo;
    std::string pessoa;          // position 107
    std::string posicoes143;     // positions 143-165
};
}  // namespace

// A code need not be complete: D and Q are matched inside DOC and CHQ. TDE has the letters of TED
// in another order, so it is not found there and comes out like COB at the positions checked.
TEST_F(SafraTest, TheShapeIsChosenByWhereTheCodeOccurs) {
    const std::vector<CasoFormaSafra> casos = {
        {"D", "2", "23700034560000000098765"},     // a part of "DOC": account credit
        {"CC", "2", "23700034560000000098765"},
        {"CHQ", " ", std::string(23, '0')},
        {"Q", " ", std::string(23, '0')},          // a part of "CHQ"
        {"COB", " ", "237" + std::string(20, '0')},
        {"TDE", " ", "237" + std::string(20, '0')},
    };
    for (const CasoFormaSafra& c : casos) {
        SCOPED_TRACE(c.codigo);
        Exec("delete from vorna_fin.item_pagamento_eletronico");
        Exec("delete from vorna_fin.titulo_pagar_modalidade");
        Exec("delete from vorna_fin.titulo_pagar");
        Titulo(c.codigo, 10.00);
        ui.AnswerMessage(mbOK);
        Executa();
        const std::vector<std::string> r = Registros(Arquivo());
        ASSERT_EQ(r.size(), 3u) << ui.Trail();
        EXPECT_EQ(r[1].size(), 400u);
        EXPECT_EQ(r[1].substr(106, 1), c.pessoa);
        EXPECT_EQ(r[1].substr(142, 23), c.posicoes143);
        // A run that passes closes the batch, so it must be reopened and lose its file name before
        // the next case.
        Exec("update vorna_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null");
        std::filesystem::remove(Arquivo());
    }
}

TEST_F(SafraTest, ABoletosChargesGoToItsDetailAndInReverseOrderToTheTrailer) {
    Titulo("COB", 100.00, {{"abatimento", "5.00"}, {"multa", "1.00"}, {"mora_diaria", "0.50"}},
           {{"nosso_numero", "'1234567890123459876'"}, {"codigo_barra_boleto", "'23791234500000100000934567890123456789012345'"}});
    const std::vector<std::string> r = Gera();
    ASSERT_EQ(r.size(), 3u);
    // The detail has the rebate of 5.00 at 251, after the bank code, and the charges of 2.00 at
    // 348; the trailer has the charges at 249 and the rebate at 346. Of the nineteen digits of
    // nosso_numero the last four, 9876, arrive at 193.
    ConfereTrechos(r, {
        {1, 127, "0000000010300"},   // the document value: 100.00 - 2.00 + 5.00
        {1, 193, "0000000000009876"},
        {1, 248, "2370000000000500"},
        {1, 304, "23791234500000100000934567890123456789012345"},
        {1, 348, "0000000000200"},
        {1, 367, "0000000010000R$  "},
        {2, 249, "000000000000200"},
        {2, 346, "000000000000500"},
    });
}

TEST_F(SafraTest, ABoletoWithoutDocumentValueAddsNothingToTheSums) {
    // With a document value of zero, position 127 falls back on the 100.00 paid, and the fine of
    // 1.00 appears in neither record.
    Titulo("COB", 100.00, {{"multa", "1.00"}}, {{"valor_documento", "0"}});
    const std::vector<std::string> r = Gera();
    ASSERT_EQ(r.size(), 3u);
    ConfereTrechos(r, {{1, 127, "0000000010000"}, {1, 251, "0000000000000"}, {1, 348, "0000000000000"},
                       {2, 249, "000000000000000"}, {2, 346, "000000000000000"}});
}

TEST_F(SafraTest, ATitleItemWithABlankModalityIsLoggedAndStopsTheJob) {
    Titulo("   ", 10.00);
    ui.ClosePreview().AnswerMessage(mbOK, "Envio do arquivo cancelado !");
    EXPECT_THROW(Executa(), EAbort);
    EXPECT_EQ(Log(), std::vector<std::string>{"5001;Modalidade de pagamento inválida ou não preenchida!"});
    EXPECT_FALSE(std::filesystem::exists(Arquivo()));
}

TEST_F(SafraTest, AnAmountOfMoreThanThirteenDigitsKeepsThemAllAndTheCheckRefusesTheLine) {
    Titulo("TED", 123456789012.34);
    ui.AnswerMessage(mbOK);
    Executa();
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].text, "Arquivo com erro na linha 2 (Tamanho inválido).\rTente gerá-lo novamente!");
    const std::vector<std::string> r = Registros(Arquivo());
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].substr(126, 14), "12345678901234");
    // The refused file is still on disk, as it was just read, but the batch stays open without its
    // name.
    EXPECT_EQ(Lote(), "-/A");
}
