// The Unibanco payment remittance on the real schema: 320-position records checked at the
// positions that matter, the bank's counters, the control number worked out by the database,
// the item checks, and the mends (one account's counter, writing errors, the daily discount, the
// missing switch).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Cnab240Fixture.h"
#include "banking/remittance/U_GeraPagamentoEletronicoUnibanco.h"
#include "banking/remittance/U_LeiauteRemessaUnibanco.h"
#include "banking/remittance/U_RegistroRemessa.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"

using namespace vorna;
using namespace vorna::test;

class UnibancoTest : public Cnab240Test {
protected:
    void SetUp() override {
        Cnab240Test::SetUp();
        Banco(409, "Unibanco");
        Exec("update vorna_fin.banco set leiaute_pagfor = 'CNAB 320' where codigo_banco = 409");
        // Account 11 pays the batch. Its agency, number and digit come out joined as 02501234567
        // in the header and, after the record type, in the details.
        Exec("update vorna_fin.conta_corrente set codigo_agencia = '0250', numero_conta = '123456', digito_conta = '7' "
             "where sequencial_conta_corrente = 11");
        for (const char* m : {"('01', 'Crédito em conta')", "('02', 'DOC / TED')", "('03', 'Ordem de compra')",
                              "('30', 'Boleto Unibanco')", "('31', 'Boleto de outro banco')"})
            Exec(std::string("insert into vorna_fin.modalidade_pagamento (modalidade_pagamento, descricao) values ") + m);
    }
    std::string Arquivo() { return pasta + "PG100300.REM"; }
    void Gera() { Cnab240Test::Gera(GeraPagamentoEletronicoUnibanco); }
    // Items paying Unibanco accounts unless the scenario says otherwise.
    static Colunas Conta409(const Colunas& extra = {}) {
        Colunas c{{"codigo_banco_fornecedor", "409"}, {"codigo_agencia_fornecedor", "'1234'"}, {"conta_corrente_fornecedor", "'567890'"},
                  {"digito_conta_fornecedor", "'7'"}, {"finalidade_doc", "'1'"}};
        // Scenarios repeat a default column to replace it, as with digito_conta_fornecedor '1X'
        // over '7', and count on the later entry taking effect. The extras must therefore stay
        // behind the defaults.
        c.insert(c.end(), extra.begin(), extra.end());
        return c;
    }
    // The parts of a barcode stored one by one. The job joins them as 341, 9, the digit 7, the
    // factor 1000, the value 0000015000 and the 25 digits of the free field, which gives the 44
    // positions expected at 125.
    static Colunas BoletoItau(const Colunas& extra = {}) {
        Colunas c{{"codigo_banco_fornecedor", "341"},          {"digito_codigo_barra", "'7'"},
                  {"fator_vencimento", "'1000'"},   {"valor_documento", "150"},
                  {"campo_livre", "'1090000012345678901234560'"}, {"nosso_numero", "'12345678'"},
                  {"finalidade_doc", "null"}};
        c.insert(c.end(), extra.begin(), extra.end());
        return c;
    }
    // Back to an approved batch without items, files or faults.
    void Limpa() {
        for (const char* t : {"vorna_fin.item_pagamento_eletronico", "vorna_fin.titulo_pagar",
                              "vorna_fin.titulo_pagar_modalidade", "vorna_fin.log_remessa_pagfor"})
            Exec(std::string("delete from ") + t);
        // A passed run closes the batch and leaves its file, and either would spoil the next case.
        // The account's counter is not put back, so tests that use Limpa do not compare
        // Sequencias.
        Exec("update vorna_fin.pagamento_eletronico set nome_arquivo = null, situacao = 'A'");
        for (const auto& f : std::filesystem::directory_iterator(pasta)) std::filesystem::remove(f.path());
    }
};

TEST_F(UnibancoTest, ThreeItemsGiveHeaderOneDetailEachAndTrailerAndCloseTheBatch) {
    Item(1, "01", 1250.40, Conta409());
    Item(2, "02", 100.00, Conta409({{"codigo_compensacao", "'5'"}, {"finalidade_doc", "'2'"}}));
    Item(3, "31", 150.00, BoletoItau());
    Gera();

    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].text, "Arquivo " + Arquivo() + " gerado !");
    // Read in binary mode so that the line ends stay visible: five records of 320 characters plus
    // CR and LF make 5 x 322 bytes.
    std::ifstream in(Arquivo(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 5u * 322u);
    for (size_t l = 0; l < 5; ++l) EXPECT_EQ(bytes.substr(l * 322 + 320, 2), "\r\n") << l;
    const std::vector<std::string> l = Linhas(Arquivo());
    ConfereTrechos(l, {
        {1, 1, 25, "01REMESSA08CONTAS A PAGAR"},
        {1, 26, 36, "02501234567"},
        {1, 37, 66, "METALuRGICA SaO JOaO LTDA     "},
        {1, 67, 84, "409UNIBANCO       "},
        {1, 85, 90, "100325"},
        {1, 91, 314, std::string(224, ' ')},
        {1, 315, 320, "000001"},
        {2, 1, 12, "202501234567"},
        {2, 33, 50, "040912340000567890"},
        {2, 53, 54, "01"},
        {2, 55, 67, "0000000125040"},
        {2, 68, 82, "000000000001001"},
        {2, 83, 94, "100325120325"},
        {2, 95, 124, "AcOS PAULISTA S/A             "},
        {2, 263, 280, std::string(18, '0')},   // no clearing code: operation 0
        {2, 281, 296, "0211222333000181"},
        {2, 314, 320, "7000002"},
        {3, 53, 54, "52"},
        {3, 263, 280, "204561700002889450"},
        {3, 307, 311, "00636"},
        {3, 315, 320, "000003"},
        {4, 33, 36, "0341"},
        {4, 125, 168, "34197100000000150001090000012345678901234560"},
        {4, 197, 216, "12345678            "},
        {4, 315, 320, "000004"},
        {5, 1, 26, std::string("9") + "000003" + "0000000150040" + "000005"},
        {5, 27, 314, std::string(288, ' ')},
        {5, 315, 320, "000005"},
    });
    // The counters are filled differently from their names here: 3 are the details, 2 the header
    // and trailer, and QtdeDetalhesRemessa holds all 5 records.
    EXPECT_EQ(senha->QtdeRegistrosGerada, 3);
    EXPECT_EQ(senha->QtdeRegistrosEsperada, 2);
    EXPECT_EQ(QtdeDetalhesRemessa, 5);
    EXPECT_DOUBLE_EQ(senha->ValorTotalGerado, 1500.40);
    EXPECT_DOUBLE_EQ(senha->ValorTotalPagar, 1500.40);
    EXPECT_EQ(Lote(), "PG100300/E");
    EXPECT_EQ(Sequencias(), "5,1,9");   // only the batch's account advances
}

TEST_F(UnibancoTest, TheFieldsOfEachKindAndRule) {
    Item(1, "01", 10, Conta409());
    Item(2, "01", 10, Conta409({{"digito_conta_fornecedor", "'1X'"}}));
    Item(3, "02", 10, Conta409({{"codigo_compensacao", "'7'"}, {"finalidade_doc", "'9'"}}));
    // The tax item's rate is 450.00 / 10000.00 = 4.5%, written as 00450 ten-thousandths. Its
    // control number takes revenue and rate as one number, 000000100000000450, adds the amount
    // 45000 and multiplies by 5, giving 500000227250 before zero filling.
    Item(4, "05", 450, {{"valor_receita_bruta_acumulada", "10000"}, {"codigo_compensacao", "'5'"},
                        {"id_contribuinte", "'11.222.333/0001-81'"}, {"nome_contribuinte", "'Receita Federal'"}});
    // Expenses 0: the fine and the interest are the surcharges.
    Item(5, "01", 102.30, Conta409(), {{"data_vencimento_original", Data("09/03/2025")}, {"multa", "2"}, {"mora_diaria", "0.1"}});
    // Expenses first, then the fine only.
    Item(6, "01", 102.30, Conta409(),
         {{"data_vencimento_original", Data("09/03/2025")}, {"despesas", "5"}, {"multa", "2"}, {"mora_diaria", "0.1"}});
    Gera();
    ASSERT_EQ(Lote(), "PG100300/E") << ui.Trail();
    const std::vector<std::string> l = Linhas(Arquivo());
    ConfereTrechos(l, {
        // The account's digit of one character: the whole account and the digit at 314.
        {2, 41, 50, "0000567890"}, {2, 314, 314, "7"},
        // Two characters: the first 9 of the account and the digit's first, its second at 314.
        {3, 41, 50, "0005678901"}, {3, 314, 314, "X"},
        {4, 307, 311, "     "},
        {4, 263, 280, "286386380003982230"},   // (409 1234 0000567890 + 1000) x 7
        {5, 33, 45, "0000001000000"}, {5, 46, 50, "00450"},
        {5, 68, 82, "211222333000181"},
        {5, 95, 124, "RECEITA FEDERAL               "},
        {5, 263, 280, "000000500000227250"},   // (revenue and rate + amount) x 5
        {6, 55, 67, "0000000010000"},
        {7, 55, 67, "0000000009530"},
    });
}

TEST_F(UnibancoTest, ControlNumbersStayExactToNineteenDigits) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // The operands are bound as text and calculated by the database, because eighteen digits are
    // more than a double can hold exactly. The mask has eighteen zeros, which force leading zeros,
    // and nines in front for longer results; FM drops the padding blanks.
    q.SQL.Add("SELECT to_char((To_number(:dadosFavorecido) + To_number(:valor)) * To_number(:tipoOperacao), "
              "'FM999999999999000000000000000000') retorno FROM dual");
    struct Caso { const char* favorecido; const char* valor; const char* operacao; const char* esperado; };
    // The second case is the largest possible input, (999999999999999999 + 9999999999999) x 9, and
    // needs nineteen digits. The third gives 7 and shows the zero filling to eighteen.
    const Caso casos[] = {
        {"040912340000567890", "0000000010000", "5", "204561700002889450"},
        {"999999999999999999", "9999999999999", "9", "9000089999999999982"},
        {"000000000000000000", "0000000000001", "7", "000000000000000007"},
    };
    for (const Caso& c : casos) {
        q.Close();
        q.ParamByName("dadosFavorecido").SetAsString(c.favorecido);
        q.ParamByName("valor").SetAsString(c.valor);
        q.ParamByName("tipoOperacao").SetAsString(c.operacao);
        q.Open();
        EXPECT_EQ(q.FieldByName("retorno")->AsString(), c.esperado) << c.favorecido;
    }
}

TEST_F(UnibancoTest, EveryTableTilesItsThreeHundredTwentyPositions) {
    for (const char* m : {"01", "02", "03", "04", "05", "06", "07", "30", "31"}) {
        const RecordLayout* d = unibanco::Detalhe(m);
        ASSERT_NE(d, nullptr) << m;
        EXPECT_EQ(d->Length(), 320) << m;
    }
    // A code without a table gives null, and callers have to expect that.
    EXPECT_EQ(unibanco::Detalhe("08"), nullptr);
    EXPECT_FALSE(unibanco::TemNumeroControle("30"));
    for (const RegisteredLayout* r : RegisteredLayouts())
        if (r->name.rfind("Unibanco", 0) == 0) {
            EXPECT_EQ(r->problem, "") << r->name;
            EXPECT_EQ(r->length, 320) << r->name;
        }
}

TEST_F(UnibancoTest, TheItemChecksLogTheirExactTexts) {
    struct Caso {
        const char* nome;
        const char* modalidade;
        Colunas mod, tit;
        std::vector<std::string> log;
    };
    const std::string banco409 = "Para esta modalidade DOC / TED o banco do favorecido deve ser 409-Unibanco!";
    // Apart from the last, each case breaks a rule and lists the full log it must leave. A single
    // '.' counts as a missing order number, and the free field starting with 5 marks an own boleto
    // as unregistered. The boleto with nothing filled in shows that the checks do not stop at the
    // first fault: it logs six.
    const Caso casos[] = {
        {"DOC/TED to bank 237", "02", Conta409({{"codigo_banco_fornecedor", "237"}, {"codigo_compensacao", "'5'"}}), {}, {banco409}},
        {"DOC/TED with clearing code 1", "02", Conta409({{"codigo_compensacao", "'1'"}}), {},
         {"Para esta modalidade DOC / TED deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!"}},
        {"purchase order without its number", "03", Conta409(), {{"numero_titulo_banco", "'.'"}},
         {"É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!"}},
        {"own boleto without registration", "30", {{"nosso_numero", "'123'"}, {"campo_livre", "'5000000000000000000000000'"}}, {},
         {"Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem registro!"}},
        {"own boleto without free field", "30", {{"nosso_numero", "'123'"}, {"campo_livre", "null"}}, {},
         {"É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!"}},
        {"other bank's boleto with nothing", "31",
         {{"codigo_banco_fornecedor", "null"}, {"valor_documento", "null"}}, {},
         {"É necessário informar o \"Nosso Número\" na modalidade de pagamento!",
          "É necessário informar o \"Código Banco Favorecido\" na modalidade de pagamento!",
          "É necessário informar o \"Dígito do Código de Barra\" na modalidade de pagamento!",
          "É necessário informar o \"Fator de Vencimento\" na modalidade de pagamento!",
          "É necessário informar o \"Campo Livre\" na modalidade de pagamento!",
          "É necessário informar o \"Valor Documento\" na modalidade de pagamento!"}},
        {"tax with revenue without revenue", "05", {{"valor_receita_bruta_acumulada", "0"}}, {},
         {"Para a modalidade de pagamento 05 é necessário informar a Receita Bruta Acumulada!"}},
        {"no modality", "", {}, {}, {"Modalidade de pagamento inválida ou não preenchida!"}},
        {"a sound DOC/TED", "02", Conta409({{"codigo_compensacao", "'7'"}}), {}, {}},
    };
    for (const Caso& c : casos) {
        Limpa();
        Item(7, c.modalidade, 10.00, c.mod, c.tit);
        if (c.log.empty()) {
            Gera();
            EXPECT_EQ(Lote(), "PG100300/E") << c.nome << ui.Trail();
        } else {
            EXPECT_THROW(Gera(), EAbort) << c.nome;
            EXPECT_EQ(Lote(), "-/A") << c.nome;
            EXPECT_FALSE(ExisteArquivo()) << c.nome;
            // An ASSERT, because back() on an empty list is undefined.
            ASSERT_FALSE(ui.Messages().empty()) << c.nome;
            EXPECT_EQ(ui.Messages().back().text, "Envio do arquivo cancelado !") << c.nome;
        }
        std::vector<std::string> esperado;
        for (const std::string& m : c.log) esperado.push_back("7;501;" + m);
        EXPECT_EQ(Log(), esperado) << c.nome;
    }
}

TEST_F(UnibancoTest, AFaultLeftByAnotherRunIsDeletedFirst) {
    // If this row survived, the gate would stop the job, although item 1 itself is in order.
    Exec("insert into vorna_fin.log_remessa_pagfor values (99, 7, 'de outro envio')");
    Item(1, "01", 10, Conta409());
    Gera();
    EXPECT_EQ(Lote(), "PG100300/E") << ui.Trail();
    EXPECT_TRUE(Log().empty());
}

TEST_F(UnibancoTest, AModalityWithoutRecordKeepsItsNumberAndTheCheckRefusesTheFile) {
    Item(1, "01", 10, Conta409());
    // There is no record for 08, so no line is written, yet the item uses up number 3 and is
    // counted. The trailer therefore says 2 details and record 4 in a file of three lines, and
    // both the line check and the total check object.
    Item(2, "08", 20, Conta409());
    Gera();
    std::vector<std::string> textos;
    for (const MessageRecord& m : ui.Messages()) textos.push_back(m.text);
    EXPECT_EQ(textos, (std::vector<std::string>{
                          "Faltando linhas no arquivo, tente gerá-lo novamente!",
                          "O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!"}));
    const std::vector<std::string> l = Linhas(Arquivo());
    ASSERT_EQ(l.size(), 3u);
    ConfereTrechos(l, {{3, 1, 7, "9000002"}, {3, 21, 26, "000004"}});
    EXPECT_EQ(Lote(), "-/A");
    EXPECT_EQ(Sequencias(), "5,null,9");
}

TEST_F(UnibancoTest, AnAccountDigitThatIsNoNumberIsAWritingError) {
    Item(1, "01", 10, Conta409());
    // Of a two-character digit the first joins the account, so the control number is calculated
    // from text ending in X, which Oracle refuses as a number (ORA-01722). Item 1 comes first and
    // is sound, so the test also shows that no partly written file remains.
    Item(2, "01", 10, Conta409({{"digito_conta_fornecedor", "'X1'"}}));
    EXPECT_THROW(Gera(), EAbort);
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].icon, mtError);
    EXPECT_NE(ui.Messages()[0].text.find("ORA-01722"), std::string::npos) << ui.Messages()[0].text;
    EXPECT_FALSE(ExisteArquivo());
    EXPECT_EQ(Lote(), "-/A");
    EXPECT_EQ(Sequencias(), "5,null,9");
}

TEST_F(UnibancoTest, ALateDailyDiscountIsZero) {
    // Eight days past the payment date, a daily discount of 1.00 counted from today would turn
    // negative; the amount must stay at 100.00. The file name follows the clock, hence PG200300.
    SetWorkstationClock(EncodeDate(2025, 3, 20));   // paid on 12/03, sent on 20/03
    Item(1, "01", 100, Conta409(), {{"data_vencimento_original", Data("15/03/2025")}, {"desconto_diario", "1"}});
    Gera();
    ASSERT_EQ(Lote(), "PG200300/E") << ui.Trail();
    ConfereTrechos(Linhas(pasta + "PG200300.REM"), {{2, 55, 67, "0000000010000"}});
}

TEST_F(UnibancoTest, WithoutConfigurationTheDocumentCheckIsOff) {
    Exec("delete from vorna.config_vorna");
    // The check digits 82 are wrong for this CNPJ. With the configuration table empty the item
    // still passes; with validar_cnpj_cpf at 1 the same item is logged and the job aborted.
    Exec("update vorna_mat.fornecedor set cgc = '11.222.333/0001-82' where codigo_fornecedor = 501");
    Item(1, "01", 10, Conta409());
    Gera();
    EXPECT_EQ(Lote(), "PG100300/E") << ui.Trail();
    Limpa();
    Exec("insert into vorna.config_vorna (validar_cnpj_cpf) values ('1')");
    Item(1, "01", 10, Conta409());
    EXPECT_THROW(Gera(), EAbort);
    EXPECT_EQ(Log(), std::vector<std::string>{"1;501;CNPJ 11.222.333/0001-82 está inválido!"});
}

TEST_F(UnibancoTest, TheTaxRateRoundsHalvesToEven) {
    // 1 and 3 cents over 200.00: rates of 0.5 and 1.5 ten-thousandths.
    Item(1, "05", 0.01, {{"valor_receita_bruta_acumulada", "200"}, {"codigo_compensacao", "'5'"}});
    // The pair tells the rounding rules apart: rounding halves up would turn 0.5 into 1, and
    // cutting off would turn 1.5 into 1, while halves to even give 0 and 2.
    Item(2, "05", 0.03, {{"valor_receita_bruta_acumulada", "200"}, {"codigo_compensacao", "'5'"}});
    Gera();
    ASSERT_EQ(Lote(), "PG100300/E") << ui.Trail();
    ConfereTrechos(Linhas(Arquivo()), {{2, 46, 50, "00000"}, {3, 46, 50, "00002"}});
}

TEST_F(UnibancoTest, ABatchWithoutItemsEndsWithoutFileBoxOrUpdate) {
    // An empty batch is no error: Gera returns without throwing, and the batch stays open with its
    // counter untouched.
    Gera();
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    EXPECT_FALSE(ExisteArquivo());
    EXPECT_EQ(Lote(), "-/A");
    EXPECT_EQ(Sequencias(), "5,null,9");
}
