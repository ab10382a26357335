// The Itaú CNAB 240 payment remittance driven against the host schema: the records of each lot
// modality at the positions the bank reads, the counters the file check compares, the item rules
// that stop a batch, and the closing of the batch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "RemessaFixture.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_GeraPagamentoEletronicoItau.h"
#include "banking/remittance/U_LeiautesItau.h"
#include "platform/base/Cp1252.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;
using namespace vorna::test;

namespace {

// Feeds title items into a payment batch, runs the remittance job and checks the fixed-width file,
// the message boxes, the item log and the batch row. Data and Q turn values into SQL text, Item
// inserts the rows one payment needs, and Item101 and Item102 are the ready-made transfer and
// boleto that tests adjust by later updates. Gera runs the job; GeraArquivo also queues the box
// and checks that it was the only one. Registros then decodes the file and Confere compares chosen
// positions. Answers must be queued before the job runs, and the clock set in SetUp decides the
// file name.
std::string Data(const std::string& ddmmyyyy) { return "to_date('" + ddmmyyyy + "','dd/mm/yyyy')"; }
// Adds quotes without escaping, so the text must not hold an apostrophe. Column values go into the
// SQL as they are: texts need Q, numbers and to_date calls do not.
std::string Q(const std::string& texto) { return "'" + texto + "'"; }

// A position of a record: line (from 1), first position (from 1) and the text expected there.
struct PosicaoItau {
    int linha;
    int inicio;
    std::string texto;
};

}  // namespace

// Shared fixture of the tests below; the parameterised suites derive from it and add only their
// parameter.
class ItauRemessaTest : public RemessaTest {
protected:
    UiDriver ui;

    void SetUp() override {
        RemessaTest::SetUp();
        // The clock gives the file name its day and month, PG1003 plus the two-digit 00 for the
        // account's first file, and the header its 10032025140509.
        SetWorkstationClock(EncodeDateTime(2025, 3, 10, 14, 5, 9, 0));
        Exec("update vorna_fis.empresa set endereco = 'Rua das Acácias', numero = '120', cidade = 'São Paulo', "
             "cep = '01310-100', uf = 'SP'");
        // Account 11 is the one that pays batch 17; its agency, number and digit return in the
        // file header as 01234 000000056789 3.
        Exec("update vorna_fin.conta_corrente set codigo_banco = 341, codigo_agencia = '1234', numero_conta = '56789', "
             "digito_conta = '3' where sequencial_conta_corrente = 11");
        Exec("update vorna_fin.pagamento_eletronico set numero_pagamento = 42 where sequencial_pagamento = 17");
        // The ISPB code is needed by the PIX transfers, whose segment A carries 60746948 at
        // positions 105-112; the plain transfer has zeros there.
        Exec("insert into vorna_fin.banco (codigo_banco, nome, leiaute_pagfor, codigo_ispb) values (237, 'Bradesco', 'CNAB 500', '60746948')");
        // Supplier 601 has a full address, e-mail and phone because segment B prints them; 602 has
        // none of these.
        Exec("insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, numero, bairro, "
             "cidade, cep, uf, email, fone) values (601, 'Comércio de Peças Íris Ltda', 'J', '60.701.190/0001-04', "
             "'Av. Brasil', '55', 'Centro', 'Campinas', '13010-001', 'SP', 'contas@iris.com.br', '(19) 3232-1010')");
        Exec("insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc) "
             "values (602, 'Distribuidora Ômega S/A', 'J', '33.000.167/0001-01')");
    }

    // A title item of batch `lote`: title, item and modality keyed `t`, due `vencimento`.
    void Item(int t, int fornecedor, const Colunas& modalidade, const Colunas& titulo = {},
              const std::string& vencimento = "12/03/2025", int lote = 17) {
        // One number keys the title, its modality and the batch item, so a test can address any of
        // the three rows by the title number, and the log shows the same number.
        const std::string ts = std::to_string(t);
        std::string cols = "sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, data_emissao, "
                           "data_vencimento, data_vencimento_original";
        // Due date and original due date start out equal, so an item is late only after a test
        // moves data_vencimento_original with an update.
        std::string vals = ts + ", 1, " + std::to_string(fornecedor) + ", 'NF-" + ts + "', " + Data("01/03/2025") + ", " +
                           Data(vencimento) + ", " + Data(vencimento);
        // Extra columns are appended to the fixed list, so they should not name a column that is
        // already in it.
        for (const auto& [c, v] : titulo) { cols += ", " + c; vals += ", " + v; }
        Exec("insert into vorna_fin.titulo_pagar (" + cols + ") values (" + vals + ")");
        cols = "id_titulo_pagar_modalidade, sequencial_titulo_pagar";
        vals = ts + ", " + ts;
        for (const auto& [c, v] : modalidade) { cols += ", " + c; vals += ", " + v; }
        Exec("insert into vorna_fin.titulo_pagar_modalidade (" + cols + ") values (" + vals + ")");
        Exec("insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
             "sequencial_titulo_pagar, id_titulo_pagar_modalidade) values (" + ts + ", " + std::to_string(lote) + ", " +
             ts + ", " + ts + ")");
    }

    // Title 101: a transfer to a Bradesco account (lot 20/41).
    void Item101(int lote = 17, int t = 101) {
        // The batch comes first in the parameters and the title second: Item101(18, 103) puts
        // title 103 into batch 18.
        Item(t, 601, {{"modalidade_pagamento", Q("41")}, {"finalidade_doc", Q("20")}, {"codigo_banco_fornecedor", "237"},
                      {"codigo_agencia_fornecedor", Q("3456")}, {"conta_corrente_fornecedor", Q("98765")}, {"digito_conta_fornecedor", Q("4")},
                      {"razao_social_favorecido", Q("Comércio de Peças Íris Ltda")}, {"tipo_pessoa_favorecido", Q("J")},
                      {"cnpj_cpf_favorecido", Q("60.701.190/0001-04")}, {"valor", "1500"}},
             {}, "12/03/2025", lote);
    }
    // Title 102: a Bradesco boleto with a discount (lot 20/31).
    void Item102(const Colunas& titulo = {{"desconto", "5"}, {"tipo_desconto", Q("V")}, {"data_desconto", Data("15/03/2025")}},
                 const Colunas& extra = {}) {
        // The bar code is put together from these parts: 237, currency 9, digit 2, factor 1026,
        // value 0000025000 and the 25-digit free field give the 44 positions of segment J. The
        // amount of 245 is the document's 250 less the default discount of 5.
        Colunas m{{"modalidade_pagamento", Q("31")}, {"finalidade_doc", Q("20")}, {"codigo_banco_fornecedor", "237"},
                  {"digito_codigo_barra", Q("2")}, {"fator_vencimento", Q("1026")}, {"valor_documento", "250"},
                  {"campo_livre", Q("9876543210987654321098765")}, {"valor", "245"},
                  {"razao_social_favorecido", Q("Distribuidora Ômega S/A")}, {"tipo_pessoa_favorecido", Q("J")},
                  {"cnpj_cpf_favorecido", Q("33.000.167/0001-01")}, {"razao_social_pagador", Q("Metalúrgica São João Ltda")},
                  {"tipo_pessoa_pagador", Q("J")}, {"cnpj_cpf_pagador", Q("11.222.333/0001-81")}};
        m.insert(m.end(), extra.begin(), extra.end());
        Item(102, 602, m, titulo, "20/03/2025");
    }

    // Selects the batch before the job reads the form. The job wants the address of a form
    // pointer, so it gets that of a local copy.
    void Gera(double sequencial = 17) {
        pagamento->SelecionaPagamento(sequencial);
        TF_Enviar_Pagamento_Banco* f = pagamento.get();
        GeraPagamentoEletronicoItau(&f, senha.get());
    }
    // Runs the job expecting the file box only.
    void GeraArquivo(double sequencial = 17) {
        ui.AnswerMessage(mbOK);
        Gera(sequencial);
        // Messages pile up over the whole test, so this helper only fits the first run; a second
        // run has to call Gera and count two. A failed ASSERT here leaves the helper, not the
        // calling test.
        ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
        ASSERT_EQ(ui.Messages()[0].text.rfind("Arquivo ", 0), 0u) << ui.Trail();
    }

    // The file's records, decoded.
    std::vector<std::string> Registros(const std::string& nome) {
        EXPECT_TRUE(std::filesystem::exists(pasta + nome)) << nome;
        std::vector<std::string> out;
        // The file holds Windows-1252 bytes and the expected texts come from this source, so
        // records are decoded before they are compared. Afterwards an accented letter may take
        // several bytes, which is why lengths are measured with Length and not size().
        for (const std::string& r : RegistrosBrutos(pasta + nome)) out.push_back(DecodeCp1252(r));
        return out;
    }
    void Confere(const std::vector<std::string>& registros, const std::vector<PosicaoItau>& posicoes) {
        for (const PosicaoItau& p : posicoes) {
            // Stops this call at the first record that is missing, before the index below would
            // run past the end of the vector.
            ASSERT_LE(p.linha, static_cast<int>(registros.size())) << "line " << p.linha;
            // Copy counts from 1 like the layout, and only as many characters as the expected text
            // has are compared, so an entry pins down part of a field or several fields in a row.
            EXPECT_EQ(Copy(registros[p.linha - 1], p.inicio, Length(p.texto)), p.texto)
                << "line " << p.linha << " at " << p.inicio << ": " << registros[p.linha - 1];
        }
    }
    std::vector<std::string> Log() {
        // The order of insertion matters where one title logs two texts. An item without a title
        // appears as 0.
        return Coluna("select sequencial_titulo_pagar || ' ' || observacao from vorna_fin.log_remessa_pagfor order by rowid");
    }
};

// ---------------------------------------------------------------- the batch of two items

TEST_F(ItauRemessaTest, ATransferAndABoletoMakeTwoLotsThatPassTheCheckAndCloseTheBatch) {
    // The transfer is entered first, yet its lot comes second in the file.
    Item101();
    Item102();
    GeraArquivo();
    EXPECT_EQ(ui.Messages()[0].text, "Arquivo " + pasta + "PG100300.REM gerado !");
    EXPECT_EQ(ui.Messages()[0].icon, mtInformation);
    const std::vector<std::string> r = Registros("PG100300.REM");
    ASSERT_EQ(r.size(), 11u);
    for (const std::string& l : r) EXPECT_EQ(Length(l), 240) << l;
    // The host numbers the lots in the order of their service type and modality: 20/31, 20/41.
    Confere(r, {
        {1, 1, "34100000      080"}, {1, 18, "211222333000181"}, {1, 33, std::string(20, ' ')},
        {1, 53, "01234 000000056789 3"}, {1, 73, "METALuRGICA SaO JOaO LTDA     "},
        {1, 103, "BANCO ITAU SA" + std::string(17, ' ')}, {1, 143, "110032025140509"},
        {1, 158, "00000000000000"}, {1, 172, std::string(69, ' ')},
        {2, 1, "34100011C2031040 "}, {2, 18, "211222333000181"}, {2, 143, "RUA DAS ACaCIAS 120" + std::string(11, ' ')},
        {2, 173, "00000"}, {2, 193, "SaO PAULO" + std::string(11, ' ')}, {2, 213, "01310100SP"},
        {3, 1, "3410001300001J000"}, {3, 18, "23792102600000250009876543210987654321098765"},
        {3, 62, "DISTRIBUIDORA OMEGA S/A       "}, {3, 92, "20032025"}, {3, 100, "000000000025000"},
        {3, 115, "000000000000500"}, {3, 130, "000000000000000"}, {3, 145, "12032025"}, {3, 153, "000000000025000"},
        {3, 168, "000000000000000"}, {3, 183, "102" + std::string(17, ' ')},
        {4, 1, "3410001300002J000522"}, {4, 21, "011222333000181"},
        {4, 36, "METALURGICA SAO JOAO LTDA" + std::string(15, ' ')}, {4, 76, "2033000167000101"},
        {4, 92, "DISTRIBUIDORA OMEGA S/A"}, {4, 132, "2" + std::string(15, '0')}, {4, 188, std::string(53, ' ')},
        {5, 1, "3410001300003B   233000167000101"},
        {6, 1, "34100015         000005000000000000025000" + std::string(18, '0')},
        {7, 1, "34100021C2041040 "},
        {8, 1, "3410002300001A000"}, {8, 18, "00023703456 000000098765 4"},
        {8, 44, "COMeRCIO DE PEcAS IRIS LTDA   "}, {8, 74, "101" + std::string(17, ' ')}, {8, 94, "12032025009"},
        {8, 105, std::string(15, '0') + "000000000150000"}, {8, 204, "60701190000104"}, {8, 218, std::string(12, ' ')},
        {8, 230, "0"},
        {9, 1, "3410002300002B   260701190000104"}, {9, 33, "AV. BRASIL 55" + std::string(17, ' ')},
        {9, 83, "CENTRO         CAMPINAS            13010001SP"}, {9, 128, "CONTAS@IRIS.COM.BR"},
        {10, 1, "34100025         000004000000000000150000" + std::string(18, '0')},
        {11, 1, "34199999         000002000011"}, {11, 30, std::string(211, ' ')},
    });
    // Eleven records are 2 of the file, 4 of the lots and 5 segments. The expected count is a
    // different measure, and the batch closes with 11 against 6.
    EXPECT_EQ(senha->QtdeRegistrosGerada, 11);
    EXPECT_EQ(senha->QtdeRegistrosEsperada, 6);
    EXPECT_EQ(QtdeDetalhesRemessa, 5);
    // The sum of the modality amounts, 1500.00 + 245.00; the boleto's lot trailer shows 250.00, so
    // the trailers add up to more.
    EXPECT_DOUBLE_EQ(senha->ValorTotalGerado, 1745.00);
    EXPECT_DOUBLE_EQ(senha->ValorTotalPagar, 1745.00);
    EXPECT_EQ(Valor("select situacao || ' ' || nome_arquivo from vorna_fin.pagamento_eletronico where sequencial_pagamento = 17"),
              "E PG100300");
    // Only the paying account's sequence advances.
    for (const auto& [conta, sequencia] : {std::pair{10, "5"}, std::pair{11, "1"}, std::pair{12, "9"}})
        EXPECT_EQ(Valor("select sequencial_paga_eletronico from vorna_fin.parametro_pagamento_eletronico "
                        "where sequencial_conta_corrente = " + std::to_string(conta)),
                  sequencia);
}

// Guards against counters that carry over: both runs share one password form, and the second must
// start its counts afresh.
TEST_F(ItauRemessaTest, TheNextBatchOfTheDayOnTheSamePasswordFormPassesItsCheck) {
    Item101();
    Item102();
    // Same account and same day as batch 17, so only the last two digits of the file name can
    // differ: 00 becomes 01.
    Exec("insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
         "sequencial_conta_corrente, data, data_pagamento, situacao, tipo, remessa_pix) "
         "values (18, 43, 1, 11, " + Data("01/03/2025") + ", " + Data("12/03/2025") + ", 'A', 'E', 0)");
    Item101(18, 103);
    GeraArquivo();
    ui.AnswerMessage(mbOK);
    // Gera and not GeraArquivo, because the box of the first run is still in the list and two are
    // expected.
    Gera(18);
    ASSERT_EQ(ui.Messages().size(), 2u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[1].text, "Arquivo " + pasta + "PG100301.REM gerado !");
    EXPECT_EQ(Registros("PG100301.REM").size(), 6u);
    // The second batch alone gives 4. Counts kept from the first run would raise it to 10.
    EXPECT_EQ(senha->QtdeRegistrosEsperada, 4);
    EXPECT_EQ(Valor("select situacao from vorna_fin.pagamento_eletronico where sequencial_pagamento = 18"), "E");
}

// ---------------------------------------------------------------- item rules

struct CasoRegra {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* nome;
    const char* ajuste;   // applied to the batch of titles 101 and 102
    // Title number, a space and the text, as Log builds them, in the order they were written.
    std::vector<std::string> log;
};
class ItauRegraTest : public ItauRemessaTest, public ::testing::WithParamInterface<CasoRegra> {};

// Each case starts from a batch that would pass and spoils it with one statement. The job must
// then log the faulty item, cancel with EAbort and leave no file.
TEST_P(ItauRegraTest, ItemsTheFileCouldNotCarryAreLoggedAndStopTheBatch) {
    Item101();
    Item102();
    // Runs after both items exist, since most of the statements update their rows.
    Exec(GetParam().ajuste);
    ui.ClosePreview().AnswerMessage(mbOK, "Envio do arquivo cancelado !");
    EXPECT_THROW(Gera(), EAbort);
    // The closed preview does not count as a message, so the cancel box is the only one.
    EXPECT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    // The entire log is compared, so a complaint about the untouched item would fail the case as
    // well.
    EXPECT_EQ(Log(), GetParam().log);
    EXPECT_EQ(ErroArquivoRemessa, 1);
    EXPECT_FALSE(std::filesystem::exists(pasta + "PG100300.REM"));
}

// The transfer has no title and is logged under 0. A blank modality breaks two rules and gives two
// lines, while the unknown '99' gives only one. The gross revenue rule for modality 18 stops a
// zero before PercentualReceitaBruta could divide by it and throw EConvertError.
INSTANTIATE_TEST_SUITE_P(
    Casos, ItauRegraTest,
    ::testing::Values(
        CasoRegra{"TransferWithoutServiceType",
                  "insert into vorna_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, valor, "
                  "sequencial_conta_corrente_dest, modalidade_pagamento, documento) values (7, 17, 10, 10, '01', 'TR')",
                  {"0 \"Tipo de Serviço\" inválido ou não preenchido!"}},
        CasoRegra{"ModalityWithoutRecords",
                  "update vorna_fin.titulo_pagar_modalidade set modalidade_pagamento = '99' where id_titulo_pagar_modalidade = 102",
                  {"102 Modalidade de pagamento inválida ou não preenchida!"}},
        CasoRegra{"DarfSimplesWithoutGrossRevenue",
                  "update vorna_fin.titulo_pagar_modalidade set modalidade_pagamento = '18', valor_receita_bruta_acumulada = 0 "
                  "where id_titulo_pagar_modalidade = 102",
                  {"102 Para a modalidade de pagamento 18 é necessário informar a Receita Bruta Acumulada!"}},
        CasoRegra{"BoletoWithoutBarCodeDigit",
                  "update vorna_fin.titulo_pagar_modalidade set digito_codigo_barra = null where id_titulo_pagar_modalidade = 102",
                  {"102 A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"}},
        CasoRegra{"TitleWithoutModality",
                  "update vorna_fin.titulo_pagar_modalidade set modalidade_pagamento = ' ' where id_titulo_pagar_modalidade = 102",
                  {"102 Modalidade/Lançamento de pagamento inválida ou não preenchida!",
                   "102 Modalidade de pagamento inválida ou não preenchida!"}},
        CasoRegra{"BarCodePaymentWithoutDigitableLine",
                  "update vorna_fin.titulo_pagar_modalidade set modalidade_pagamento = '13' where id_titulo_pagar_modalidade = 102",
                  {"102 \"Pagamento\" obriga que seja informado a linha digitável do boleto!"}},
        CasoRegra{"SettledTitle",
                  "update vorna_fin.titulo_pagar set data_baixa = sysdate where sequencial_titulo_pagar = 101",
                  {"101 Título já está liquidado!"}}),
    [](const ::testing::TestParamInfo<CasoRegra>& i) { return std::string(i.param.nome); });

// The parameter is the SQL statement that takes the folder away.
class ItauPastaTest : public ItauRemessaTest, public ::testing::WithParamInterface<const char*> {};

// The job must stop with an error box before any file is written, whichever way the folder is
// missing.
TEST_P(ItauPastaTest, WithoutARemittanceFolderTheJobStopsWithItsMessage) {
    Item101();
    Exec(GetParam());
    ui.AnswerMessage(mbOK, "É necessário parametrizar o diretório do arquivo de remessa!");
    EXPECT_THROW(Gera(), EAbort);
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].icon, mtError);
}

// A folder of three spaces counts as none, and a missing parameter row gives the same message as a
// blank one.
INSTANTIATE_TEST_SUITE_P(
    Casos, ItauPastaTest,
    ::testing::Values(
        "update vorna_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = '   ' where sequencial_conta_corrente = 11",
        "delete from vorna_fin.parametro_pagamento_eletronico where sequencial_conta_corrente = 11"));

// Without items not even the file header is written: the single record is the trailer with 0 lots
// and 1 record. The check refuses the file for its header, and the batch stays open with status A.
TEST_F(ItauRemessaTest, AnEmptyBatchGetsAFileOfItsTrailerAloneWhichTheCheckRefuses) {
    ui.AnswerMessage(mbOK, "Problemas com o Header do arquivo, tente gerá-lo novamente!");
    Gera();
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    const std::vector<std::string> r = Registros("PG100300.REM");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "34199999         000000000001" + std::string(211, ' '));
    EXPECT_EQ(Valor("select situacao from vorna_fin.pagamento_eletronico where sequencial_pagamento = 17"), "A");
}

// ---------------------------------------------------------------- charges

TEST_F(ItauRemessaTest, TheDailyDiscountOfARebateIsNeverNegative) {
    // Moves the day two past the original due date set below, which also names the file PG140300.
    SetWorkstationClock(EncodeDateTime(2025, 3, 14, 9, 0, 0, 0));
    Item102({{"abatimento", "2"}, {"desconto_diario", "0.5"}});
    Exec("update vorna_fin.titulo_pagar set data_vencimento_original = " + Data("12/03/2025"));
    GeraArquivo();
    // The amount is 245.00 + 2.00 rebate = 247.00. Counting the daily 0.50 over minus two days
    // would turn the discount into 1.00 and the amount into 246.00.
    Confere(Registros("PG140300.REM"), {{3, 100, "000000000024700"}, {3, 115, "000000000000200"}});
}

// Each pair holds the expenses and the amount that segment J must show for them.
class ItauAtrasoTest : public ItauRemessaTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// Due the day before the payment: one day of 1.00 interest and a 2.00 fine on 100.00.
TEST_P(ItauAtrasoTest, AnOverdueBoletoAddsExpensesOrFineAndInterest) {
    const auto [despesas, calculado] = GetParam();
    Item102({{"despesas", despesas}, {"multa", "2"}, {"mora_diaria", "1"}});
    // Replaces the 245 of Item102 by a round amount, so that the deductions can be read off the
    // result.
    Exec("update vorna_fin.titulo_pagar_modalidade set valor = 100");
    // Only the original due date moves; the current one stays at 20 March, so the day of interest
    // shows that lateness is counted from the original date.
    Exec("update vorna_fin.titulo_pagar set data_vencimento_original = " + Data("11/03/2025"));
    GeraArquivo();
    // With expenses, 100.00 - (10.00 + 2.00) = 88.00; without them, 100.00 - (2.00 + 1.00) =
    // 97.00. The additions at position 130 are fine plus one day of interest, 3.00, in both cases.
    Confere(Registros("PG100300.REM"), {{3, 100, calculado}, {3, 130, "000000000000300"}, {3, 153, calculado}});
}

// Expenses 10.00 with the fine: additions 12.00; no expenses: fine and interest, 3.00.
INSTANTIATE_TEST_SUITE_P(Casos, ItauAtrasoTest,
                         ::testing::Values(std::pair{"10", "000000000008800"}, std::pair{"0", "000000000009700"}));

// ---------------------------------------------------------------- transfers and PIX

TEST_F(ItauRemessaTest, APixTransferAndAPixQrCodeWriteTheirPixForms) {
    // A PIX by key: the item has a key type and a key but no account, so segment A is blank where
    // the account would stand and segment B carries type 03 and the key.
    Item(201, 601, {{"modalidade_pagamento", Q("45")}, {"finalidade_doc", Q("20")}, {"codigo_banco_fornecedor", "237"},
                    {"razao_social_favorecido", Q("Comércio de Peças Íris Ltda")}, {"tipo_pessoa_favorecido", Q("J")},
                    {"cnpj_cpf_favorecido", Q("60.701.190/0001-04")}, {"valor", "40"}, {"tipo_chave", Q("03")},
                    {"chave_pix", Q("contas@íris.com.br")}});
    // A PIX by QR code: it has an account and no key type, so segment B falls back to the
    // supplier's e-mail, and the code and key go into an extra J-52 record.
    Item(202, 601, {{"modalidade_pagamento", Q("47")}, {"finalidade_doc", Q("20")}, {"codigo_banco_fornecedor", "237"},
                    {"codigo_agencia_fornecedor", Q("3456")}, {"conta_corrente_fornecedor", Q("98765")}, {"digito_conta_fornecedor", Q("4")},
                    {"razao_social_favorecido", Q("Comércio de Peças Íris Ltda")}, {"tipo_pessoa_favorecido", Q("J")},
                    {"cnpj_cpf_favorecido", Q("60.701.190/0001-04")}, {"valor", "60"},
                    {"pix_qrcode", Q("00020126580014BR.GOV.BCB.PIX0136chave")}, {"chave_pix", Q("chave-aleatoria")}});
    GeraArquivo();
    const std::vector<std::string> r = Registros("PG100300.REM");
    ASSERT_EQ(r.size(), 12u);
    // The 60.00 of the QR code stands in both segment A and segment J, yet the lot trailer counts
    // it once. In the J-52 the code fills 77 positions from 132 and the key the last 32 from 209.
    // The accent in the e-mail key survives the upper-casing.
    Confere(r, {
        {3, 1, "3410001300001A000009" + std::string(23, ' ')}, {3, 102, "009607469480400000000000000004000"},
        {4, 1, "3410001300002B03 2"}, {4, 128, "CONTAS@íRIS.COM.BR" + std::string(82, ' ')},
        {5, 18, "000004000000000000004000"},
        {7, 1, "3410002300001A00000023703456 000000098765 4"}, {7, 102, "009607469480400000000000000006000"},
        {8, 1, "3410002300002B   2"}, {8, 128, "CONTAS@IRIS.COM.BR"},
        {9, 1, "3410002300003J000" + std::string(44, '0')}, {9, 100, "000000000006000"}, {9, 153, "000000000006000"},
        {10, 1, "3410002300004J00052"},
        {10, 132, "00020126580014BR.GOV.BCB.PIX0136chave" + std::string(40, ' ') + "chave-aleatoria" + std::string(17, ' ')},
        {11, 18, "000006000000000000006000"},
        {12, 18, "000002000012"},
    });
}

TEST_F(ItauRemessaTest, ThePayeeAccountFollowsTheBankAndTheModality) {
    // A name and street whose every word has accents, to show in which order each field is
    // converted.
    Exec("insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, numero) "
         "values (603, 'Açaí Ltda', 'J', '60.701.190/0001-04', 'Rua Açaí', '7')");
    const Colunas itau{{"finalidade_doc", Q("20")}, {"codigo_banco_fornecedor", "341"}, {"codigo_agencia_fornecedor", Q("0777")},
                       {"conta_corrente_fornecedor", Q("12345")}, {"digito_conta_fornecedor", Q("6")}, {"valor", "10"}};
    // Two copies that differ only in the modality, so any difference between their records comes
    // from it.
    Colunas c301 = itau, c302 = itau;
    c301.push_back({"modalidade_pagamento", Q("02")});
    c302.push_back({"modalidade_pagamento", Q("01")});
    // Title 301 has modality 02 and 302 has 01. Lots follow the modality, so record 3 belongs to
    // title 302 and record 7 to title 301.
    Item(301, 601, c301);
    Item(302, 601, c302);
    // A two-character digit takes over the blank between account and digit, so the field keeps its
    // width: 000000098765 and 4X.
    Item(303, 603, {{"modalidade_pagamento", Q("03")}, {"finalidade_doc", Q("20")}, {"codigo_banco_fornecedor", "237"},
                    {"codigo_agencia_fornecedor", Q("3456")}, {"conta_corrente_fornecedor", Q("98765")}, {"digito_conta_fornecedor", Q("4X")},
                    {"razao_social_favorecido", Q("Açaí Ltda")}, {"valor", "10"}});
    GeraArquivo();
    const std::vector<std::string> r = Registros("PG100300.REM");
    ASSERT_EQ(r.size(), 14u);
    Confere(r, {
        {3, 18, "00034100777 000000012345 6"},   // Itaú, modality 01
        {7, 18, "00034100777 000000000000 0"},   // Itaú, modality 02: no account
        {11, 18, "00023703456 0000000987654X"},  // another bank, two-character digit
        // Upper-cased before the accents go, ç and í stay small; the other way round they do not.
        {11, 44, "AcAi LTDA" + std::string(21, ' ')},
        {12, 33, "RUA ACAI 7" + std::string(20, ' ')},
    });
}

// Shows that an oversized value is not cut: the length check is what catches it, and the batch
// stays open.
TEST_F(ItauRemessaTest, AFreeFieldLongerThanItsPlaceLengthensTheRecordAndTheCheckRefusesIt) {
    Item102({}, {});
    // Twenty-six digits where the bar code has room for 25, which makes segment J 241 characters
    // long.
    Exec("update vorna_fin.titulo_pagar_modalidade set campo_livre = '98765432109876543210987654'");
    ui.AnswerMessage(mbOK);
    Gera();
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].text, "Arquivo com erro na linha 3 (Tamanho inválido).\rTente gerá-lo novamente!");
    EXPECT_EQ(Length(Registros("PG100300.REM")[2]), 241);
    EXPECT_EQ(Valor("select situacao from vorna_fin.pagamento_eletronico where sequencial_pagamento = 17"), "A");
}

// ---------------------------------------------------------------- taxes and bar-code payments

TEST_F(ItauRemessaTest, TaxAndBarCodeLotsWriteTheirSegmentsAndTrailers) {
    const std::string nome = "Prefeitura de São José";
    // Adds what the tax and bar-code items have in common: purpose 01, the taxpayer and the due
    // date of 20 March. The columns come by value, so the call's own list can be extended here.
    auto tributo = [&](int t, const char* modalidade, const char* valor, Colunas extra, const Colunas& titulo = {}) {
        extra.insert(extra.end(), {{"modalidade_pagamento", Q(modalidade)}, {"finalidade_doc", Q("01")},
                                   {"valor", valor}, {"nome_contribuinte", Q(nome)},
                                   {"id_contribuinte", Q("11.222.333/0001-81")}, {"tipo_contribuinte", Q("2")}});
        Item(t, 601, extra, titulo, "20/03/2025");
    };
    tributo(401, "13", "50", {{"linha_digitavel_boleto", Q("836400000012345678901234567890123456789012345678")}});
    // Expenses of 5 on an amount of 100 leave 95.00 as the gross value, with the 5.00 shown
    // separately as additions.
    tributo(402, "16", "100", {{"codigo_receita_tributo", Q("0220")}, {"exercicio", Q("2025")},
                               {"numero_referencia_tributo", Q("123")}},
            {{"despesas", "5"}});
    tributo(403, "17", "80", {{"id_parametro_pagamento_inss", "2100"}, {"exercicio", Q("032025")}});
    tributo(404, "18", "1234.56", {{"valor_receita_bruta_acumulada", "100000"}, {"codigo_receita_tributo", Q("6106")}});
    tributo(405, "22", "60", {{"inscricao_estadual", Q("110.042.490.114")}, {"codigo_receita_tributo", Q("046")}});
    // A rebate goes the other way: 300 + 3 = 303.00 gross with a deduction of 3.00, and for title
    // 407 below 70 + 1 = 71.00.
    tributo(406, "25", "300", {{"placa", Q("ABC1D23")}, {"renavam", Q("12345678901")}, {"exercicio", Q("2025")}},
            {{"abatimento", "3"}});
    tributo(407, "27", "70", {{"placa", Q("XYZ9876")}}, {{"abatimento", "1"}});
    GeraArquivo();
    const std::vector<std::string> r = Registros("PG100300.REM");
    // Seven lots with a header and a trailer each, 13 segments and the two file records. The
    // bar-code lot has one segment and takes records 2 to 4; the others have two, so lot n starts
    // at record 4n - 3, for example lot 6 at 21.
    ASSERT_EQ(r.size(), 29u);
    for (const std::string& l : r) EXPECT_EQ(Length(l), 240) << l;
    // The name as the tax segments write it: upper-cased first, which leaves the accented letters
    // small, and padded to 30 positions.
    const std::string nomeN = "PREFEITURA DE SaO JOSe" + std::string(8, ' ');
    Confere(r, {
        // Segment O keeps the name as typed.
        {3, 1, "3410001300001O000836400000012345678901234567890123456789012345678"},
        {3, 66, nome + std::string(8, ' ') + "20032025REA000000000005000000000000005000120320250"},
        {3, 175, "401" + std::string(17, ' ')},
        {4, 1, "34100015         000003000000000000005000000000000005000"},
        // DARF: gross, additions and computed value.
        {6, 1, "3410002300001N00002022021122233300018100002025000000000000001230000000001000000000000000000"},
        {6, 92, "0000000000050000000000009500" "20032025" "12032025"}, {6, 166, nomeN + "402"},
        {7, 1, "3410002300002B" + std::string(18, ' ') + "AV. BRASIL 55"}, {7, 128, std::string(113, ' ')},
        {8, 1, "34100025         000004" "00000000009500" "00000000000000" "00000000000500" "00000000009500"},
        // GPS: the trailer repeats the lot total at 38-51.
        {10, 18, "01210003202511222333000181" "00000000008000" "00000000000000" "00000000000000" "00000000008000"},
        {12, 24, "00000000008000" "00000000008000"},
        // DARF Simples: gross revenue and percentage.
        {14, 18, "036106211222333000181" "00000000" "010000000" "0123" "    " "00000000123456"},
        // GARE: state registration, and the phone, additions and fees in its segment B.
        {18, 18, "05046 211222333000181" "110042490114"},
        {19, 128, "1932321010 " "00000000000000" "00000000000000" + std::string(74, ' ')},
        {20, 38, "00000000000000"},
        // IPVA: plate digits only, deductions, and their sum in the trailer.
        {22, 18, "07    2112223330001812025123456789  000000000123 " "00000000030300" "00000000000300" "00000000030300"},
        {24, 24, "00000000030300" "00000000000300"},
        // DPVAT: zeros at 38-51.
        {26, 18, "08"}, {28, 24, "00000000007100" "00000000000000"},
        {29, 18, "000007000029"},
    });
    // The plain sum of the seven amounts, 50 + 100 + 80 + 1234.56 + 60 + 300 + 70, without
    // additions or deductions.
    EXPECT_DOUBLE_EQ(senha->ValorTotalGerado, 1894.56);
}

// The result is the share of the revenue in hundredths of a percent, padded to four digits. Exact
// halves go to the even neighbour, so 0.5 and 2.5 go down while 1.5 goes up.
TEST(ItauPercentualReceitaBruta, RoundsHalvesToTheEvenNeighbourOnCents) {
    struct Caso {
        double calculado, receita;
        const char* esperado;
    };
    // The width is a minimum: 2000.00 of 1000.00 is 200 percent, and its 20000 is kept whole, one
    // digit wider than the other results.
    const Caso casos[] = {
        {1234.56, 100000.00, "0123"},   // 123.456 hundredths of a percent
        {0.05, 1000.00, "0000"},        // 0.5 goes to 0
        {0.15, 1000.00, "0002"},        // 1.5 goes to 2
        {0.25, 1000.00, "0002"},        // 2.5 goes to 2
        {2000.00, 1000.00, "20000"},    // more than the revenue: five digits
    };
    for (const Caso& c : casos) EXPECT_EQ(PercentualReceitaBruta(c.calculado, c.receita), c.esperado) << c.calculado;
    // A zero revenue has no percentage; the function reports it as a conversion error instead of
    // returning text.
    EXPECT_THROW(PercentualReceitaBruta(10, 0), EConvertError);
}
