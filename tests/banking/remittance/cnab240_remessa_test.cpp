// The generic CNAB 240 payment remittance on bank 104: lots, counts and trailers, the records'
// fields where the layout's kinds matter, the item amounts, the rebuilt boleto bar code, the
// check pass, and the writing error that leaves nothing behind.
#include <gtest/gtest.h>

#include "Cnab240Fixture.h"
#include "banking/remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "banking/remittance/U_LeiauteCNAB240.h"
#include "platform/base/SysUtils.h"

using namespace vorna;
using namespace vorna::test;

// Drives the generic CNAB 240 generator for bank 104 and checks the file by columns, along with
// the batch state and the fault log. A test stores its items, then usually calls Gera, which hands
// the generator to the base fixture. Linhas reads the result and ConfereTrechos compares spans
// given as line, first column, last column and text, counted from 1. Items of different modalities
// go into separate lots, and a fault found in the check pass aborts before a file exists. Loops
// over cases reuse one database and one file name, so they clear both between runs.
class Cnab240GenericoTest : public Cnab240Test {
protected:
    void SetUp() override {
        Cnab240Test::SetUp();
        Banco(104, "Caixa Econômica Federal");
    }
    std::string Arquivo() { return pasta + "PG100300.REM"; }
    // The qualifier is needed: this Gera() hides the base one, so an unqualified call with an
    // argument would not compile.
    void Gera() { Cnab240Test::Gera(GeraPagamentoEletronicoCNAB240); }
    // A boleto of modality 31 read from its bar code, so that the check pass lets it through.
    Colunas Boleto(const Colunas& extra = {}) {
        // The free field needs its full 25 digits: bank 3, index 1, digit 1, factor 4, amount 10
        // and free field 25 make the 44 of a bar code. The check pass refuses one cut to 1234.
        Colunas c{{"modalidade_pagamento", "'31'"}, {"campo_livre", "'1090000012345678901234560'"},
                  {"digito_codigo_barra", "'7'"},  {"codigo_indice", "9"},
                  {"fator_vencimento", "'1000'"}};
        c.insert(c.end(), extra.begin(), extra.end());
        return c;
    }
};

TEST_F(Cnab240GenericoTest, TwoLotsOfThreeCreditsAreCountedAndSummed) {
    // The first pass stores titles 1 to 3 with modality 01, the second 4 to 6 with 03. A credit
    // becomes segments A and B, so a lot has 1 header, 6 details and 1 trailer, 8 lines, and the
    // file 1 + 2 × 8 + 1 = 18.
    for (int lote = 0; lote < 2; ++lote) {
        const std::string m = lote == 0 ? "'01'" : "'03'";
        Item(1 + 3 * lote, "", 100.00, {{"modalidade_pagamento", m}});
        Item(2 + 3 * lote, "", 200.00, {{"modalidade_pagamento", m}});
        Item(3 + 3 * lote, "", 300.50, {{"modalidade_pagamento", m}});
    }
    Gera();

    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].text, "Arquivo " + Arquivo() + " gerado !");
    EXPECT_EQ(senha->QtdeRegistrosGerada, 18);
    EXPECT_EQ(senha->QtdeRegistrosEsperada, 6);
    EXPECT_EQ(QtdeDetalhesRemessa, 12);
    EXPECT_DOUBLE_EQ(senha->ValorTotalPagar, 1201.00);
    EXPECT_DOUBLE_EQ(senha->ValorTotalGerado, 1201.00);
    EXPECT_EQ(Lote(), "PG100300/E");
    EXPECT_EQ(Sequencias(), "5,1,9");   // only the batch's account advances

    // Detail numbers restart at 00001 in the second lot. A lot trailer sums its own credits:
    // 100.00 + 200.00 + 300.50 = 600.50, written in cents as 60050 with leading zeros.
    const std::vector<std::string> l = Linhas(Arquivo());
    ASSERT_EQ(l.size(), 18u);
    ConfereTrechos(l, {
                          {1, 1, 8, "10400000"},
                          {2, 1, 16, "10400011C0101045"},
                          {3, 1, 14, "1040001300001A"},
                          {4, 1, 14, "1040001300002B"},
                          {8, 1, 14, "1040001300006B"},
                          {9, 1, 8, "10400015"},
                          {9, 18, 23, "000008"},
                          {9, 24, 41, "000000000000060050"},
                          {10, 1, 16, "10400021C0103045"},
                          {11, 1, 14, "1040002300001A"},
                          {17, 18, 23, "000008"},
                          {17, 24, 41, "000000000000060050"},
                          {18, 1, 8, "10499999"},
                          {18, 18, 23, "000002"},
                          {18, 24, 29, "000018"},
                          {3, 74, 93, "D1001               "},
                          {3, 120, 134, "000000000010000"},
                          {5, 120, 134, "000000000020000"},
                          {7, 120, 134, "000000000030050"},
                      });
    // Binary mode keeps the line ends as stored; text mode on Windows would turn \r\n into \n and
    // spoil the size. A line takes 240 columns plus 2 bytes, the last one included.
    std::ifstream bruto(Arquivo(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(bruto)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 18u * 242);
    for (size_t i = 0; i < 18; ++i) EXPECT_EQ(bytes.substr(i * 242 + 240, 2), "\r\n") << "line " << i + 1;
}

TEST_F(Cnab240GenericoTest, HeadersAndSegmentsCarryTheirFieldsByKind) {
    // Accents are dropped at two different moments. The headers and segment A capitalize first,
    // which leaves the accented letter small, so São gives SaO; J-52 gives SAO.
    Exec("update vorna_fis.empresa set razao_social = 'São Paulo Ltda'");
    Exec("update vorna_fin.conta_corrente set digito_conta = '1x' where sequencial_conta_corrente = 11");
    // Type P makes the discount a percentage: 10 on 1,000.00 is 100.00, at columns 166 to 180 of
    // segment B.
    Item(1, "01", 1000.00, {{"razao_social_favorecido", "'São Paulo Ltda'"}, {"comp_tipo_servico", "'7'"}},
         {{"tipo_desconto", "'P'"}, {"desconto", "10"}, {"data_desconto", Data("12/03/2025")}});
    // Segment J adds the discount back: 1,000.00 paid plus 100.00 gives 1,100.00 at columns 100 to
    // 114. In J-52 the payer's person type J becomes 2, before the number filled to 15 digits.
    Item(2, "", 1000.00,
         Boleto({{"razao_social_favorecido", "'São Paulo Ltda'"}, {"razao_social_pagador", "'Metalúrgica São João'"},
                 {"tipo_pessoa_pagador", "'J'"}, {"cnpj_cpf_pagador", "'11.222.333/0001-81'"}}),
         {{"tipo_desconto", "'P'"}, {"desconto", "10"}, {"data_desconto", Data("13/03/2025")}});
    Gera();
    ASSERT_EQ(Lote(), "PG100300/E") << ui.Trail();

    const std::vector<std::string> l = Linhas(Arquivo());
    ASSERT_EQ(l.size(), 10u);
    // 1 file header, 2 lot header (01), 3 A, 4 B, 5 trailer, 6 lot header (31), 7 J, 8 J-52, 9, 10.
    ConfereTrechos(l, {
                          {1, 18, 18, "2"},
                          {1, 19, 32, "11222333000181"},
                          {1, 33, 52, "123456              "},
                          {1, 53, 58, "00123 "},
                          {1, 59, 70, "000000045611"},
                          {1, 71, 72, "1X"},
                          {1, 73, 102, "SaO PAULO LTDA                "},
                          {1, 103, 132, "CAIXA ECONoMICA FEDERAL       "},
                          {1, 143, 151, "110032025"},
                          {1, 158, 171, "00001704001600"},
                          {1, 172, 191, "                    "},
                          {2, 33, 52, "000123456           "},
                          {2, 71, 72, "1X"},
                          {2, 73, 102, "SaO PAULO LTDA                "},
                          {2, 143, 172, "RUA DO FERRO 100              "},
                          {2, 193, 222, "OSASCO              06010120SP"},
                          {2, 223, 224, "01"},
                          {3, 18, 43, "0003410123450000000987651 "},
                          {3, 44, 73, "SaO PAULO LTDA                "},
                          {3, 94, 104, "12032025BRL"},
                          {3, 218, 226, "0700001  "},
                          {4, 18, 32, "211222333000181"},
                          {4, 33, 62, "AV. B 2                       "},
                          {4, 118, 127, "01310200  "},
                          {4, 128, 135, "12032025"},
                          {4, 136, 150, "000000000100000"},
                          {4, 166, 180, "000000000010000"},
                          {6, 14, 16, "040"},
                          {6, 223, 224, "  "},
                          {7, 92, 99, "12032025"},
                          {7, 100, 114, "000000000110000"},
                          {7, 115, 129, "000000000010000"},
                          {7, 130, 144, "000000000000000"},
                          {7, 153, 167, "000000000100000"},
                          {7, 183, 202, "D1002               "},
                          {7, 223, 224, "09"},
                          {8, 15, 20, " 00522"},
                          {8, 21, 35, "011222333000181"},
                          {8, 36, 75, "METALURGICA SAO JOAO                    "},
                          {8, 76, 76, "2"},
                          {8, 92, 131, "SAO PAULO LTDA                          "},
                          {8, 132, 147, "2000000000000000"},
                      });
}

TEST_F(Cnab240GenericoTest, ABoletoReadWithoutItsAmountGetsItsBarCodeRebuilt) {
    // A document value of 0 has the code rebuilt from the due date and the amount to pay. The due
    // date factor reaches 9999 on 21/02/2025 and restarts at 1000 the next day, so the first two
    // cases sit on either side of the restart.
    struct Caso {
        const char* vencimento;
        double valorDocumento;
        // The fifth position is the check digit. The first case gets 2 in place of the stored 7;
        // in the second the fresh digit is 7 as well, so there the factor 9999 shows the rebuild.
        const char* codigo;
    } casos[] = {
        {"22/02/2025", 0, "34192100000000150001090000012345678901234560"},
        {"21/02/2025", 0, "34197999900000150001090000012345678901234560"},
        // Read with its amount: the stored digit and factor stand.
        {"22/02/2025", 150.00, "34197100000000150001090000012345678901234560"},
    };
    for (const Caso& c : casos) {
        // Title 1 is stored anew for each case, so its old rows must go first and the batch must
        // be open again.
        Exec("delete from vorna_fin.item_pagamento_eletronico");
        Exec("delete from vorna_fin.titulo_pagar");
        Exec("delete from vorna_fin.titulo_pagar_modalidade");
        Exec("update vorna_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A'");
        std::filesystem::remove(Arquivo());
        Item(1, "", 150.00, Boleto({{"valor_documento", std::to_string(c.valorDocumento)}}),
             {{"data_vencimento_original", Data(c.vencimento)}});
        Gera();
        const std::vector<std::string> l = Linhas(Arquivo());
        ASSERT_GE(l.size(), 3u) << ui.Trail();
        EXPECT_EQ(Trecho(l[2], 18, 61), c.codigo) << c.vencimento << " " << c.valorDocumento;
    }
}

TEST_F(Cnab240GenericoTest, TaxSegmentsWriteTheirOwnPart) {
    // Columns 111 to 134 join the revenue code in 6 places, the contributor type, the 14 digits of
    // the id and the modality 16.
    Item(1, "16", 123.45, {{"codigo_receita_tributo", "'0220'"}, {"tipo_contribuinte", "'02'"},
                           {"id_contribuinte", "'11.222.333/0001-81'"}, {"nome_contribuinte", "'Metalúrgica'"},
                           {"exercicio", "'2025'"}, {"numero_referencia_tributo", "'REF9'"}});
    // The percentage of revenue has two decimals: 150.00 of 10,000.00 is 1.50%, written 0000150.
    Item(2, "18", 150.00, {{"valor_receita_bruta_acumulada", "10000"}, {"exercicio", "'2024'"}});
    Gera();
    const std::vector<std::string> l = Linhas(Arquivo());
    ASSERT_EQ(l.size(), 8u) << ui.Trail();
    ConfereTrechos(l, {
                          {2, 14, 16, "012"},
                          {3, 14, 14, "N"},
                          {3, 58, 87, "METALuRGICA                   "},
                          {3, 96, 110, "000000000012345"},
                          {3, 111, 134, "0220  021122233300018116"},
                          {3, 135, 159, "00002025REF9             "},
                          {3, 160, 174, "000000000012345"},
                          {6, 133, 157, "1800002024000000001000000"},
                          {6, 158, 164, "0000150"},
                          {6, 165, 179, "000000000015000"},
                      });
}

// In hundredths of a percent, 12.50 of 50,000.00 is 2.5 and goes down to 2, while 17.50 is 3.5 and
// goes up to 4. Rounding halves up would turn the first into 3.
TEST(Cnab240Simples, ThePercentageOfRevenueRoundsHalvesToEven) {
    struct Caso {
        double valor, receita;
        const char* texto;
    } casos[] = {{150.00, 10000.00, "0000150"}, {12.50, 50000.00, "0000002"}, {17.50, 50000.00, "0000004"},
                 {0.01, 3.00, "0000033"},       {1.00, 0, ""}};
    for (const Caso& c : casos) EXPECT_EQ(cnab240::PercentualSimples(c.valor, c.receita), c.texto) << c.valor;
}

TEST_F(Cnab240GenericoTest, TheCheckPassLogsEveryFaultOfEveryItem) {
    // A case with no log entries must produce a file; the others list their messages in the order
    // they are logged, since the vectors are compared in order. The badly read boleto has two, so
    // checking goes on after a first fault. Title number 12-3/45 passes and NF 123 does not:
    // separators are tolerated, letters are not.
    struct Caso {
        const char* nome;
        std::string modalidade;
        Colunas mod, tit;
        std::vector<std::string> log;   // without the title and supplier prefix
    } casos[] = {
        {"sound credit", "01", {}, {}, {}},
        {"no modality", "", {}, {}, {"Modalidade de pagamento inválida ou não preenchida!"}},
        {"modality without a record", "02", {}, {}, {"Modalidade de pagamento inválida ou não preenchida!"}},
        {"no service type", "01", {{"finalidade_doc", "null"}}, {}, {"\"Tipo de Serviço\" inválido ou não preenchido!"}},
        {"no payee bank", "03", {{"codigo_banco_fornecedor", "null"}}, {}, {"Código banco fornecedor incorreto!"}},
        {"no account digit", "41", {{"digito_conta_fornecedor", "' '"}}, {},
         {"Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"}},
        {"title number with separators", "01", {}, {{"tipo_documento", "'01'"}, {"numero_titulo", "'12-3/45'"}}, {}},
        {"title number with letters", "01", {}, {{"tipo_documento", "'03'"}, {"numero_titulo", "'NF 123'"}},
         {"Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"}},
        {"Bradesco boleto without carteira", "31",
         {{"codigo_banco_fornecedor", "237"}, {"nosso_numero", "'12345678'"}, {"digito_codigo_barra", "'1'"}, {"codigo_indice", "9"},
          {"fator_vencimento", "'1000'"}},
         {},
         {"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
        {"boleto badly read", "31", {{"campo_livre", "'1234'"}, {"digito_codigo_barra", "'1'"}, {"codigo_indice", "9"}}, {},
         {"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!",
          "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
        {"DARF Simples without revenue", "18", {}, {},
         {"Para a modalidade de pagamento 18 é necessário informar a Receita Bruta Acumulada!"}},
    };
    for (const Caso& c : casos) {
        Exec("delete from vorna_fin.item_pagamento_eletronico");
        Exec("delete from vorna_fin.titulo_pagar");
        Exec("delete from vorna_fin.titulo_pagar_modalidade");
        Exec("delete from vorna_fin.log_remessa_pagfor");
        Exec("update vorna_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A'");
        std::filesystem::remove(Arquivo());
        Item(7, c.modalidade, 10.00, c.mod, c.tit);
        if (c.log.empty()) {
            Gera();
            EXPECT_EQ(Lote(), "PG100300/E") << c.nome << ui.Trail();
        } else {
            // A refused batch leaves no file on disk, has no file name and stays in state A, where
            // a good run ends as PG100300/E.
            EXPECT_THROW(Gera(), EAbort) << c.nome;
            EXPECT_FALSE(std::filesystem::exists(Arquivo())) << c.nome;
            EXPECT_EQ(Lote(), "-/A") << c.nome;
        }
        std::vector<std::string> esperado;
        for (const std::string& m : c.log) esperado.push_back("7;501;" + m);
        EXPECT_EQ(Log(), esperado) << c.nome;
    }
}

TEST_F(Cnab240GenericoTest, ABankWithoutLayoutVersionIsLoggedForEveryItem) {
    Banco(104, "Caixa", "", "01600");
    Item(1, "01", 10.00);
    Item(2, "03", 10.00);
    EXPECT_THROW(Gera(), EAbort);
    // The fault lies in the bank's record but is logged per item, with the same text behind titles
    // 1 and 2.
    const std::string m =
        ";501;Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos corretamente no "
        "Cadastro do Banco 104";
    EXPECT_EQ(Log(), (std::vector<std::string>{"1" + m, "2" + m}));
    EXPECT_EQ(ui.Messages().back().text, "Envio do arquivo cancelado !");
}

TEST_F(Cnab240GenericoTest, AWritingErrorInTheSecondLotLeavesNoFileAndNothingRecorded) {
    Item(1, "01", 10.00);
    // The bad date gets through the check pass and stops the run only while the file is being
    // written. Modality 11 puts it in a lot of its own, after that of modality 01.
    Item(2, "11", 20.00, {{"data_vencimento_boleto", "'não é data'"}, {"codigo_barra_boleto", "'8'"}});
    ui.AnswerMessage(mbOK);
    Seleciona();
    TF_Enviar_Pagamento_Banco* forma = pagamento.get();
    EXPECT_THROW(GeraPagamentoEletronicoCNAB240(&forma, senha.get()), EAbort);
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].icon, mtError);
    EXPECT_FALSE(ExisteArquivo());
    EXPECT_EQ(Lote(), "-/A");
    // After a good run the middle number is 1; null shows that a failed one does not use up the
    // account's sequence.
    EXPECT_EQ(Sequencias(), "5,null,9");
}
