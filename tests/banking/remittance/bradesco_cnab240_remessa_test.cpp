// The Bradesco CNAB 240 payment remittance: bank 237 on every line, its header constants, the PIX
// forms of segments A, B, J and J-52, the clearing codes by modality and payee bank, FGTS and
// state tax segments, its lot versions, and its own item checks.
#include <gtest/gtest.h>

#include "Cnab240Fixture.h"
#include "banking/remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "platform/base/SysUtils.h"

using namespace vorna;
using namespace vorna::test;

// Runs Bradesco's generator on batch 17 with account 11 moved to bank 237. The tests add items by
// modality, let Gera select the batch and run the job, then check the file by line and position,
// or the log when the job must stop. Expected positions depend on the line count of every lot
// before them, so adding an item shifts the later line numbers.
class BradescoCnab240Test : public Cnab240Test {
protected:
    // The base SetUp goes first, because Banco needs the open connection and the rows of account
    // 11.
    void SetUp() override {
        Cnab240Test::SetUp();
        // The register's version and density are not what Bradesco's file carries.
        Banco(237, "Bradesco S.A.", "", "");
    }
    // Lote shows the same name without folder and extension.
    std::string Arquivo() { return pasta + "PG100300.REM"; }
    void Gera() { Cnab240Test::Gera(GeraPagamentoEletronicoBradescoCNAB240); }
};

TEST_F(BradescoCnab240Test, APixBatchWithTransfersFgtsAndPixItems) {
    Exec("update vorna_fin.pagamento_eletronico set remessa_pix = 1");
    Item(1, "03", 10.00);
    Item(2, "03", 20.00, {{"codigo_banco_fornecedor", "237"}});
    Item(3, "11", 30.00, {{"pagamento_fgts", "'1'"}, {"codigo_barra_boleto", "'85800000000'"}, {"codigo_receita_tributo", "'0181'"},
                          {"tipo_contribuinte", "'01'"}, {"id_contribuinte", "'11.222.333/0001-81'"},
                          {"id_fgts", "'FGTS123'"}, {"numero_lacre_conect_social", "'123'"},
                          {"digito_lacre_conect_social", "'4'"}});
    Item(4, "41", 40.00);
    // A PIX key item takes four detail lines, A, B, J and J-52; with header and trailer, its lot's
    // trailer counts 000006.
    Item(5, "45", 50.00, {{"tipo_chave", "'03'"}, {"chave_pix", "'pix@exemplo.com.br'"}, {"tipo_conta", "'CC'"}});
    Item(6, "47", 60.00, {{"tipo_chave", "'05'"}, {"chave_pix", "'chave47'"}, {"pix_qrcode", "'00020126QR'"}, {"tipo_conta", "'CC'"}});
    Gera();

    // Stops here with the trail of dialogs if the job failed, as the file checks below would say
    // less.
    ASSERT_EQ(Lote(), "PG100300/E") << ui.Trail();
    EXPECT_EQ(ui.Messages().back().text, "Arquivo " + Arquivo() + " gerado !");
    // The figures tie together: 2 file lines and 2 for each of 5 lots make 12, the details are 4 +
    // 2 + 2 + 4 + 4 = 16, and 12 + 16 = 28. The file trailer repeats 000005 lots and 000028
    // records.
    EXPECT_EQ(senha->QtdeRegistrosGerada, 28);
    EXPECT_EQ(senha->QtdeRegistrosEsperada, 12);
    EXPECT_EQ(QtdeDetalhesRemessa, 16);
    const std::vector<std::string> l = Linhas(Arquivo());
    ASSERT_EQ(l.size(), 28u);
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].substr(0, 3), "237") << "line " << i + 1;
        EXPECT_EQ(Length(l[i]), 240) << "line " << i + 1;
    }
    // The payee's tax number 11222333000181, then 60701190, the codigo_ispb that Dados gives bank
    // 341, then the account type CC. Segments A and B of the PIX key item both carry this run.
    const std::string pix = "1122233300018160701190CC";
    ConfereTrechos(l, {
                          {1, 103, 132, "BANCO BRADESCO                "},
                          {1, 164, 171, "08901600"},
                          {1, 172, 174, "PIX"},
                          {2, 14, 16, "045"},
                          {2, 33, 52, "123456              "},
                          {2, 223, 224, "01"},
                          {3, 18, 20, "700"},
                          {3, 218, 226, "01     CC"},
                          {4, 227, 240, "              "},
                          {5, 18, 20, "000"},
                          {8, 14, 16, "012"},
                          {9, 14, 14, "O"},
                          {10, 9, 14, "00002W"},
                          {10, 177, 240, "010181  0111222333000181FGTS123         00000012304             "},
                          {13, 18, 20, "018"},
                          {13, 218, 226, "  00001CC"},
                          {16, 14, 16, "045"},
                          {17, 9, 20, "00001A000009"},
                          {17, 21, 43, std::string(23, ' ')},
                          {17, 178, 217, pix + std::string(16, ' ')},
                          {18, 9, 17, "00002B03 "},
                          {18, 63, 127, pix + std::string(41, ' ')},
                          {18, 128, 226, "pix@exemplo.com.br" + std::string(81, ' ')},
                          {19, 9, 14, "00003J"},
                          {19, 18, 61, std::string(44, '0')},
                          {20, 9, 19, "00004J 0152"},
                          {20, 132, 240, std::string(109, ' ')},
                          {21, 18, 23, "000006"},
                          {24, 33, 62, "00020126QR" + std::string(20, ' ')},
                          {26, 16, 17, "01"},
                          {26, 132, 210, "00020126QR" + std::string(69, ' ')},
                          {26, 211, 240, "chave47" + std::string(23, ' ')},
                          {28, 18, 29, "000005000028"},
                      });
}

TEST_F(BradescoCnab240Test, EveryLotCarriesItsVersionAndTheStateTaxItsPart) {
    Item(1, "02", 10.00);
    Item(2, "30", 20.00, {{"campo_livre", "'1090000012345678901234560'"}, {"digito_codigo_barra", "'7'"},
                          {"codigo_indice", "9"}, {"fator_vencimento", "'1000'"}});
    // The punctuation in the state registration is there to be stripped: the segment carries
    // 110042490114.
    Item(3, "22", 123.45, {{"inscricao_estadual", "'110.042.490.114'"}, {"codigo_divida_ativa", "'77'"}},
         {{"multa", "2.25"}});
    Gera();
    // Lots come out by modality, 02, 22, 30, though the items were added as 02, 30, 22. They take
    // 4, 3 and 4 lines, which with the file's header and trailer makes 13.
    const std::vector<std::string> l = Linhas(Arquivo());
    ASSERT_EQ(l.size(), 13u) << ui.Trail();
    ConfereTrechos(l, {
                          {2, 12, 16, "02045"},
                          {2, 223, 224, "01"},
                          {6, 12, 16, "22012"},
                          {7, 133, 167, "22120320251100424901140000000000077"},
                          {7, 187, 230, "000000000012345" "00000000000000" "00000000000225" " "},
                          {9, 12, 16, "30040"},
                          {9, 223, 224, "01"},
                      });
}

TEST_F(BradescoCnab240Test, ItsOwnChecksAndItsRoutingStopTheJob) {
    // Each case is one faulty item with the messages it must log, in order; nome just labels a
    // failure.
    struct Caso {
        const char* nome;
        std::string modalidade;
        Colunas mod;
        std::vector<std::string> log;
    } casos[] = {
        {"DOC without a record here", "05", {}, {"Modalidade de pagamento inválida ou não preenchida!"}},
        {"TED without account digit", "44", {{"digito_conta_fornecedor", "null"}},
         {"Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"}},
        {"Bradesco boleto without nosso número", "31",
         {{"codigo_banco_fornecedor", "237"}, {"carteira", "'09'"}, {"digito_codigo_barra", "'1'"}, {"codigo_indice", "9"},
          {"fator_vencimento", "'1000'"}},
         {"O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!",
          "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"}},
    };
    for (const Caso& c : casos) {
        // Every case uses title 8 again, so the previous rows must go first. Without clearing the
        // log, the messages of earlier cases would be compared too.
        Exec("delete from vorna_fin.item_pagamento_eletronico");
        Exec("delete from vorna_fin.titulo_pagar");
        Exec("delete from vorna_fin.titulo_pagar_modalidade");
        Exec("delete from vorna_fin.log_remessa_pagfor");
        Item(8, c.modalidade, 10.00, c.mod);
        // A refused item aborts the whole job: the folder stays empty of any file, not just the
        // expected one, and the batch keeps its starting state "-/A".
        EXPECT_THROW(Gera(), EAbort) << c.nome;
        EXPECT_FALSE(ExisteArquivo()) << c.nome;
        EXPECT_EQ(Lote(), "-/A") << c.nome;
        std::vector<std::string> esperado;
        // Log joins title, supplier and message; Item uses supplier 501, hence "8;501;" before
        // each text.
        for (const std::string& m : c.log) esperado.push_back("8;501;" + m);
        EXPECT_EQ(Log(), esperado) << c.nome;
    }
}
