// The Real CNAB 240 payment remittance: bank 356's records with the agency-and-account convênio,
// lot versions by modality, segment O followed by W, lot trailers summing nominal amounts, the
// fault log emptied first and modality 19 refused.
#include <gtest/gtest.h>

#include "Cnab240Fixture.h"
#include "banking/remittance/U_GeraPagamentoEletronicoReal.h"
#include "platform/base/SysUtils.h"

using namespace vorna;
using namespace vorna::test;

// Runs the Real generator against database rows and checks the file it writes, along with the
// fault log, the totals and the sequences. Set-up makes 356 the paying bank and fixes the
// account's numbers; each test then adds its items, calls Gera and reads the results by line and
// column. Items must be inserted before Gera, which either writes the file or throws EAbort and
// leaves its reasons in the log.
class RealRemessaTest : public Cnab240Test {
protected:
    void SetUp() override {
        Cnab240Test::SetUp();
        Banco(356, "Banco Real");
        // The header's convênio is built from these two values: 1234 and 5678901 give 12345678901,
        // followed by PG. The update needs account 11 to exist, so it runs after the base set-up.
        Exec("update vorna_fin.conta_corrente set codigo_agencia = '1234', numero_conta = '5678901' "
             "where sequencial_conta_corrente = 11");
    }
    std::string Arquivo() { return pasta + "PG100300.REM"; }
    void Gera() { Cnab240Test::Gera(GeraPagamentoEletronicoReal); }
};

TEST_F(RealRemessaTest, ABatchOfCreditsBillsAndFgtsAfterAStaleFault) {
    Exec("insert into vorna_fin.log_remessa_pagfor values (99, 7, 'antiga')");
    Exec("delete from vorna.config_vorna");
    // The title's 1000.00 is paid as 977.00: segment B carries a fine of 20.00 and 3.00 of
    // interest, twice the daily 1.50, and both are taken off.
    Item(1, "20", 1000.00, {}, {{"data_vencimento_original", Data("10/03/2025")}, {"multa", "20"}, {"mora_diaria", "1.5"}});
    Item(2, "21", 200.00);
    Item(3, "11", 300.00, {{"pagamento_fgts", "'1'"}, {"codigo_barra_boleto", "'85800000000'"}, {"id_fgts", "'FG-1'"},
                           {"numero_lacre_conect_social", "'55'"}});
    Gera();

    ASSERT_EQ(Lote(), "PG100300/E") << ui.Trail();
    EXPECT_EQ(ui.Messages().back().text, "Arquivo " + Arquivo() + " gerado !");
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Sequencias(), "5,1,9");
    // This total adds the full amounts, 1000 + 200 + 300, although the trailer of lot 20 shows
    // 977.00.
    EXPECT_DOUBLE_EQ(senha->ValorTotalGerado, 1500.00);
    EXPECT_EQ(senha->QtdeRegistrosGerada, 14);
    EXPECT_EQ(QtdeDetalhesRemessa, 6);
    const std::vector<std::string> l = Linhas(Arquivo());
    // Three lots of four lines (header, two segments, trailer) plus the file's header and trailer
    // make 14. Stopping here on a mismatch keeps the later indexing within the vector.
    ASSERT_EQ(l.size(), 14u);
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].substr(0, 3), "356") << "line " << i + 1;
        EXPECT_EQ(Length(l[i]), 240) << "line " << i + 1;
    }
    // 1 header; lot 11: 2-5; lot 20: 6-9; lot 21: 10-13; 14 trailer.
    ConfereTrechos(l, {
                          {1, 33, 52, "12345678901PG       "},
                          {1, 103, 132, "ABN AMRO REAL S.A.            "},
                          {1, 164, 171, "04000000"},
                          {2, 12, 16, "11010"},
                          {2, 33, 52, "12345678901PG       "},
                          {3, 9, 14, "00001O"},
                          {3, 108, 122, "000000000030000"},
                          {4, 9, 16, "00002W11"},
                          {4, 201, 227, "FG-1            00000005500"},
                          {5, 18, 23, "000004"},
                          {6, 12, 16, "20010"},
                          {7, 9, 14, "00001A"},
                          {7, 120, 134, "000000000097700"},
                          {8, 9, 14, "00002B"},
                          {8, 166, 210, "000000000000000000000000000300000000000002000"},
                          {9, 18, 41, "000004000000000000097700"},
                          {10, 12, 16, "21030"},
                          {14, 18, 29, "000003000014"},
                      });
}

TEST_F(RealRemessaTest, ABoletoWithoutItsAmountIsRebuiltFromTheTitlesDueDate) {
    Item(1, "31", 150.00, {{"valor_documento", "0"}, {"campo_livre", "'1090000012345678901234560'"}},
         {{"data_vencimento", Data("22/02/2025")}});
    Gera();
    const std::vector<std::string> l = Linhas(Arquivo());
    ASSERT_EQ(l.size(), 5u) << ui.Trail();
    // The barcode reads as 3419, check digit 2, due-date factor 1000 (22/02/2025), amount
    // 0000015000 and the 25 digits of campo_livre. The amount comes from the item's 150.00 because
    // valor_documento is zero.
    EXPECT_EQ(Trecho(l[2], 18, 61), "34192100000000150001090000012345678901234560");
    EXPECT_EQ(Trecho(l[2], 153, 167), "000000000000000");   // the modality's document value
}

TEST_F(RealRemessaTest, ModalityNineteenAndABlankModalityAreRefused) {
    struct Caso {
        std::string modalidade;
        std::vector<std::string> log;
    } casos[] = {
        {"19", {"8;501;Modalidade de pagamento inválida ou não preenchida!"}},
        {"", {"8;501;Modalidade de pagamento inválida ou não preenchida!",
              "8;501;Modalidade/Lançamento de pagamento inválida ou não preenchida!"}},
    };
    for (const Caso& c : casos) {
        // Both cases insert item 8, so the rows of the previous case must go first. The log needs
        // no clearing here, since the generator empties it on each run.
        Exec("delete from vorna_fin.item_pagamento_eletronico");
        Exec("delete from vorna_fin.titulo_pagar");
        Exec("delete from vorna_fin.titulo_pagar_modalidade");
        Item(8, c.modalidade, 10.00);
        EXPECT_THROW(Gera(), EAbort) << c.modalidade;
        EXPECT_FALSE(ExisteArquivo()) << c.modalidade;
        // A blank modality fails two checks and logs both messages, while 19 fails only the first.
        EXPECT_EQ(Log(), c.log) << c.modalidade;
    }
}
