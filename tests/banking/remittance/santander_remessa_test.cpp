// The Santander CNAB 240 payment remittance: a ".TXT" file with bank 033's own records, the
// account's Santander convênio, lot versions and service form, charges worked out rebate first,
// and its checks of modality, service type and digitable line.
#include <gtest/gtest.h>

#include "Cnab240Fixture.h"
#include "banking/remittance/U_GeraPagamentoEletronicoSantander.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"

using namespace vorna;
using namespace vorna::test;

// Builds batches of payment items, runs the Santander job through the shared CNAB 240 fixture and
// compares the file, batch state, counters and log with exact values. Arquivo names the file for
// the fixture's date of 10/03, so a test that moves the clock must build its own name. Lines and
// positions count from 1 in ConfereTrechos, while the vector l is indexed from 0.
class SantanderRemessaTest : public Cnab240Test {
protected:
    void SetUp() override {
        Cnab240Test::SetUp();
        Banco(33, "Santander");
    }
    std::string Arquivo() { return pasta + "PG100300.TXT"; }
    void Gera() { Cnab240Test::Gera(GeraPagamentoEletronicoSantander); }
    // Clears items, titles and log between cases but not the batch row, so it suits runs that were
    // refused and left the batch open.
    void Reinicia() {
        Exec("delete from vorna_fin.item_pagamento_eletronico");
        Exec("delete from vorna_fin.item_pagamento_transferencia");
        Exec("delete from vorna_fin.titulo_pagar");
        Exec("delete from vorna_fin.titulo_pagar_modalidade");
        Exec("delete from vorna_fin.log_remessa_pagfor");
    }
};

TEST_F(SantanderRemessaTest, EachModalityGetsItsVersionAndRecords) {
    // The items go in as 01, 30, 16, 11, and their lots come out as 01, 11, 16, 30.
    Item(1, "01", 1000.00, {}, {{"data_vencimento_original", Data("10/03/2025")}, {"multa", "20"}, {"mora_diaria", "1.5"}});
    Item(2, "30", 200.00, {{"codigo_barra_boleto", "'23790000000000000000000000000000000000000000'"}});
    Item(3, "16", 300.00, {{"numero_referencia_tributo", "'77'"}});
    Item(4, "11", 400.00, {{"codigo_barra_boleto", "'85800000000'"}, {"nome_contribuinte", "'Prefeitura'"}});
    Gera();

    ASSERT_EQ(Lote(), "PG100300/E") << ui.Trail();
    EXPECT_EQ(ui.Messages().back().text, "Arquivo " + Arquivo() + " gerado!");
    // The 17 lines are the file's header and trailer, a header and trailer for each of four lots,
    // and 7 details: 2 + 8 + 7. The 10 expected are the lines without the details.
    EXPECT_EQ(senha->QtdeRegistrosGerada, 17);
    EXPECT_EQ(senha->QtdeRegistrosEsperada, 10);
    EXPECT_EQ(QtdeDetalhesRemessa, 7);
    EXPECT_DOUBLE_EQ(senha->ValorTotalGerado, 1900.00);
    const std::vector<std::string> l = Linhas(Arquivo());
    ASSERT_EQ(l.size(), 17u);
    for (size_t i = 0; i < l.size(); ++i) EXPECT_EQ(Length(l[i]), 240) << "line " << i + 1;
    ConfereTrechos(l, {
                          {1, 1, 8, "03300000"},
                          {1, 33, 52, "00330123000000004455"},
                          {1, 53, 72, "0012300000000456117 "},
                          {1, 103, 132, "Banco Santander               "},
                          {1, 164, 171, "06000000"},
                          {2, 9, 16, "C0101031"},
                          {2, 33, 52, "00330123000000004455"},
                          {2, 173, 177, "00000"},
                          {3, 9, 14, "00001A"},
                          {3, 74, 93, "1001                "},
                          {3, 120, 134, "000000000100000"},
                          {3, 135, 154, "00000000000000000000"},
                          {4, 9, 14, "00002B"},
                          {4, 136, 150, "000000000097700"},
                          {4, 181, 210, "000000000000300000000000002000"},
                          {4, 226, 230, "01830"},
                          {5, 18, 41, "000004000000000000100000"},
                          {6, 12, 16, "11010"},
                          {7, 62, 91, "Prefeitura                    "},
                          {7, 123, 142, "1004                "},
                          {9, 12, 16, "16010"},
                          {10, 133, 134, "16"},
                          {10, 143, 159, "00000000000000077"},
                          {11, 14, 14, "B"},
                          {13, 12, 16, "30030"},
                          {14, 18, 61, "23790000000000000000000000000000000000000000"},
                          {15, 1, 20, "0330004300002J 00522"},
                          {16, 18, 23, "000004"},
                          {17, 1, 8, "03399999"},
                          {17, 18, 29, "000004000017"},
                          {17, 30, 35, "      "},
                      });
}

TEST_F(SantanderRemessaTest, ATransferCarriesTheServiceFormAndTheLongConvenioRefusesTheFile) {
    Item(1, "35", 100.00);
    Gera();
    const std::vector<std::string> l = Linhas(Arquivo());
    ASSERT_EQ(l.size(), 5u) << ui.Trail();
    EXPECT_EQ(Trecho(l[1], 12, 16), "35030");
    EXPECT_EQ(Trecho(l[2], 14, 14), "I");
    EXPECT_EQ(Length(l[2]), 249);   // the 18-character convênio in 9 positions
    // The nine characters too many take the line from 240 to 249, and the batch is refused: it
    // stays open and its account's counter stays null, although the file can still be read.
    EXPECT_EQ(Lote(), "-/A");
    EXPECT_EQ(Sequencias(), "5,null,9");
}

TEST_F(SantanderRemessaTest, ItsChecksLogOnceEachAndStopTheJob) {
    struct Caso {
        const char* nome;
        std::string modalidade;
        Colunas mod;
        bool transferencia;
        std::vector<std::string> log;
    } casos[] = {
        {"digitable-line payment without its line", "13", {}, false,
         {"8;501;Modalidade de pagamento inválida ou não preenchida!",
          "8;501;\"Pagamento\" obriga que seja informado a linha digitável do boleto!"}},
        {"digitable-line payment with its line", "19", {{"linha_digitavel_boleto", "'23790.00000'"}}, false,
         {"8;501;Modalidade de pagamento inválida ou não preenchida!"}},
        {"title without modality", "", {}, false,
         {"8;501;Modalidade de pagamento inválida ou não preenchida!",
          "8;501;Modalidade/Lançamento de pagamento inválida ou não preenchida!"}},
        {"transfer without service type", "01", {}, true, {"0;1;\"Tipo de Serviço\" inválido ou não preenchido!"}},
    };
    // The log is compared whole, so a check that logged twice would fail the case too. Giving the
    // digitable line removes the second message, but the modality message stays for 19 as for 13.
    // The transfer is logged under title 0.
    for (const Caso& c : casos) {
        Reinicia();
        // Transfers have a table of their own, so the row is inserted directly; the null
        // finalidade_doc is the fault under test.
        if (c.transferencia)
            Exec("insert into vorna_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, "
                 "sequencial_conta_corrente, valor, sequencial_conta_corrente_dest, documento, modalidade_pagamento, "
                 "finalidade_doc) values (77, 17, 11, 50, 10, 'TR-1', '01', null)");
        else
            Item(8, c.modalidade, 10.00, c.mod);
        EXPECT_THROW(Gera(), EAbort) << c.nome;
        EXPECT_FALSE(ExisteArquivo()) << c.nome;
        EXPECT_EQ(Log(), c.log) << c.nome;
    }
}

TEST_F(SantanderRemessaTest, TheRebateBranchNeverGivesANegativeDailyDiscount) {
    // The clock stands three days after the payment date of 12/03, so counting the days left would
    // give -3 and a discount of -3.00.
    SetWorkstationClock(EncodeDate(2025, 3, 15));
    Item(1, "01", 1000.00, {}, {{"abatimento", "5"}, {"desconto_diario", "1"}});
    Gera();
    const std::vector<std::string> l = Linhas(pasta + "PG150300.TXT");
    ASSERT_EQ(l.size(), 6u) << ui.Trail();
    // 1005.00 is the 1000.00 paid plus the rebate of 5.00, and the second amount is the rebate
    // alone, with no trace of the daily discount.
    EXPECT_EQ(Trecho(l[3], 136, 165), "000000000100500000000000000500");
}
