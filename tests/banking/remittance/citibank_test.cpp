// The Citibank remittance: PAY records for a payee at another bank and at Citibank, the TRL
// counts, the item rules and the runs that end before any file.
#include <gtest/gtest.h>

#include "BancoFixture.h"
#include "banking/remittance/U_GeraPagamentoEletronicoCitiBank.h"
#include "platform/base/SysUtils.h"

using namespace vorna;
using namespace vorna::test;

// Runs the Citibank generator on a database batch and compares the written file, the batch state
// and the log with fixed texts. A test usually stores its titles, queues the dialog answers in ui
// and then calls Executa, which selects the batch and starts the generator. The answers have to be
// queued first because the dialogs open inside the run. Rows and files outlive a run, so a test
// that loops over cases puts them back itself.
class CitibankTest : public BancoTest {
protected:
    void SetUp() override {
        BancoTest::SetUp();
        Conta(745, "Citibank", "CITIBANK", {{"numero_conta", "'2233445566'"}});
    }
    void Executa() {
        Seleciona();
        TF_Enviar_Pagamento_Banco* p = pagamento.get();
        GeraPagamentoEletronicoCitiBank(&p, senha.get());
    }
    // Item takes the title columns fourth and the modality columns fifth here, the reverse of the
    // CNAB 240 tests. The caller's columns are added behind codigo_compensacao and do not replace
    // it.
    void Titulo601(const Colunas& modalidade = {}) {
        Colunas m{{"codigo_compensacao", "'018'"}};
        m.insert(m.end(), modalidade.begin(), modalidade.end());
        Item(601, "01", 700.00, {{"tipo_documento", "'03'"}}, m);
    }
    void Titulo602() {
        Item(602, "01", 300.00, {},
             {{"codigo_banco_fornecedor", "745"}, {"conta_corrente_fornecedor", "'11223344'"},
              {"razao_social_favorecido", "'Distribuidora Ômega S/A'"}, {"cnpj_cpf_favorecido", "'33.000.167/0001-01'"}});
    }
};

TEST_F(CitibankTest, TwoPaymentsAndTheTrailerCloseTheBatch) {
    Titulo601();
    Titulo602();
    ui.AnswerMessage(mbOK);
    Executa();
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].text, Gerado());
    // Expected texts are given by record, from 0, and column, from 1. The PAY number at column 41
    // starts at 2, so the payments carry 2 and 3. A payee at bank 745 has zeros at column 313 and
    // the account at 434. In the trailer, the count 2 is followed by 1,000.00 in cents,
    // 000000000100000.
    const std::vector<std::string> r = Registros(Arquivo());
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].size(), 600u);
    EXPECT_EQ(r[1].size(), 600u);
    EXPECT_EQ(r[2].size(), 100u);
    ConfereTrechos(r, {
        {0, 1, "PAY076223344556625031201800000000000060100000002"},
        {0, 49, "60701190000104BRL"},
        {0, 76, "000000000070000"},
        {0, 163, "0301"},
        {0, 167, "COMeRCIO DE PEcAS IRIS LTDA "},
        {0, 294, "13010001"},
        {0, 313, "2373456    000000000098765"},
        {0, 434, std::string(15, '0')},
        {0, 449, std::string(50, '0')},
        {1, 41, "00000003"},
        {1, 49, "33000167000101BRL"},
        {1, 167, "DISTRIBUIDORA OMEGA S/A "},
        {1, 313, "0000000    " + std::string(15, '0')},
        {1, 434, "001122334401"},
        {2, 1, "TRL000000000000002000000000100000000000000000000000000000000002" + std::string(37, ' ')},
    });
    EXPECT_EQ(senha->QtdeRegistrosGerada, 2);
    EXPECT_EQ(senha->QtdeRegistrosEsperada, 1);
    EXPECT_EQ(QtdeDetalhesRemessa, 3);
    EXPECT_DOUBLE_EQ(senha->ValorTotalGerado, 1000.00);
    EXPECT_EQ(Lote(), "PG100300/E");
    EXPECT_EQ(Sequencias(), "5,1,9");   // the batch's account only
}

TEST_F(CitibankTest, ChargesLowerThePaymentAndTheDigitableLineIsZeroFilled) {
    // The line has 47 digits and its field 50 columns, so three zeros go in front.
    const std::string linha = "23790123456789012345678901234567890123456789012";
    Titulo601({{"linha_digitavel_boleto", "'" + linha + "'"}});
    Exec("update vorna_fin.titulo_pagar set multa = 5, abatimento = 2 where sequencial_titulo_pagar = 601");
    ui.AnswerMessage(mbOK);
    Executa();
    const std::vector<std::string> r = Registros(Arquivo());
    ASSERT_EQ(r.size(), 2u) << ui.Trail();
    ConfereTrechos(r, {{0, 76, "000000000069700"}, {0, 449, "000" + linha}, {1, 19, "000000000070000"}});
}

namespace {
struct CasoRegraCitibank {
    const char* nome;
    const char* modalidade;
    Colunas titulo;
    std::vector<std::string> log;
};
}  // namespace

// The code is compared as stored: " 073" passes without a branch because its leading blank makes
// it differ from "073".
TEST_F(CitibankTest, TheItemRulesReadTheAdministrativeChequeCodeExactly) {
    const std::string kFilial = "Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!";
    const std::vector<CasoRegraCitibank> casos = {
        {"administrative cheque without branch", "073", {}, {kFilial}},
        {"the code with blanks is another code", " 073", {}, {}},
        {"administrative cheque with its branch", "073", {{"codigo_filial", "12"}}, {}},
        {"blank modality", "   ", {}, {"Modalidade de pagamento inválida ou não preenchida!"}},
    };
    int chave = 700;
    for (const CasoRegraCitibank& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from vorna_fin.item_pagamento_eletronico");
        Exec("delete from vorna_fin.log_remessa_pagfor");
        // The titles of earlier cases are not deleted, so ++chave gives a new number, from 701 on.
        Item(++chave, c.modalidade, 100, c.titulo);
        if (c.log.empty()) {
            ui.AnswerMessage(mbOK);
            Executa();
            EXPECT_TRUE(Log().empty());
            // A good run leaves the batch sent and named. Without this reset the next case would
            // not start from an open batch.
            Exec("update vorna_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null");
            std::filesystem::remove(Arquivo());
            continue;
        }
        ui.ClosePreview().AnswerMessage(mbOK, "Envio do arquivo cancelado !");
        EXPECT_THROW(Executa(), EAbort);
        EXPECT_EQ(Log(), std::vector<std::string>{std::to_string(chave) + ";" + c.log[0]});
    }
}

TEST_F(CitibankTest, WithoutConfigurationRowDocumentsAreNotChecked) {
    Exec("delete from vorna.config_vorna");
    // The valid check digits of this number are 04, not 99, yet the file is made.
    Exec("update vorna_mat.fornecedor set cgc = '60.701.190/0001-99' where codigo_fornecedor = 600");
    Titulo601();
    ui.AnswerMessage(mbOK);
    Executa();
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Lote(), "PG100300/E");
}

TEST_F(CitibankTest, AnEmptyBatchEndsSilentlyOnceItsFolderIsKnown) {
    Executa();
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
    EXPECT_EQ(Lote(), "-/A");

    // The batch is still empty, but now a message comes up: the folder is checked before the lack
    // of items ends the run.
    Exec("update vorna_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = null where sequencial_conta_corrente = 11");
    ui.AnswerMessage(mbOK, "É necessário parametrizar o diretório do arquivo de remessa!");
    EXPECT_THROW(Executa(), EAbort);
    EXPECT_EQ(ui.Messages().size(), 1u) << ui.Trail();
}
