// The laser print on the boleto test database: the titles of the listed invoices printed through
// the engine (to the spooling printer) or previewed, each with a new nosso número and nothing
// stored; a CobreBemX title in the middle; the billing method's lines of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "boleto/engine/kvCobranca.h"
#include "geracao_fixture.h"
#include "platform/automation/Automation.h"
#include "platform/base/SysUtils.h"
#include "platform/report/Printers.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/UiDriver.h"
#include "support/boleto_pdf.h"
#include "support/gravador_automacao.h"

namespace vorna::test {
namespace {

namespace fs = std::filesystem;

// Prints the titles of the selected invoices with the laser button and checks what leaves the
// program: jobs in the spool folder, previews, or calls recorded on an automation component. Each
// printed or previewed title goes through the form's filling. Printing draws the next number of
// the title's account and writes it to the title, but stores no boleto. Numbers therefore show how
// far a run got: a title still at "<null>" was not reached. SetUp selects invoices 7002 and 7001;
// a test that changes settings the form has already read creates a new form with NovoForm.
class ImpressaoLaser : public GeracaoBoletoFixture {
protected:
    // The base comes first because the spool path lies in its temporary folder. The printer is
    // shared by the whole process, so it is reset both here and in TearDown. Key 7002 is invoice
    // 1001 and 7001 is invoice 1002: sorting by key would reverse the expected print order.
    void SetUp() override {
        GeracaoBoletoFixture::SetUp();
        Printer().Reset();
        Printer().SetSpoolFolder(Spool());
        Chaves(9, {7002, 7001});
    }
    // The printer is reset while the fixture's temporary folder is still there.
    void TearDown() override {
        Printer().Reset();
        GeracaoBoletoFixture::TearDown();
    }
    std::string Spool() const { return temporaria_.Caminho() + "/spool"; }
    // The spooled jobs in the order they were printed.
    std::vector<std::string> Impressos() const {
        std::vector<std::string> out;
        // When nothing was printed the folder may not exist, and directory_iterator would throw on
        // it.
        if (fs::exists(Spool()))
            for (const auto& e : fs::directory_iterator(Spool())) out.push_back(e.path().string());
        // A directory is listed in no fixed order; sorting by path restores the print order, which
        // the page checks rely on.
        std::sort(out.begin(), out.end());
        return out;
    }
    // A set leaves open which title of an invoice got which number, and equal values merge: two
    // titles without a number give just {"<null>"}.
    std::set<std::string> Numeros(std::initializer_list<int> titulos) {
        std::set<std::string> out;
        for (int t : titulos) out.insert(NossoNumero(t));
        return out;
    }
    // Invoice 1002's titles (printed third and fourth) have their own CobreBemX account 342.
    void ContaCobreBemXDaNota1002() {
        // The account starts at 5000, far from the other account's 1234, so the number alone tells
        // which account it was drawn from: the first one here is 5001.
        Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, "
             "codigo_banco, numero_conta, digito, numero_boleto, nosso_numero_ini, nosso_numero_fim, codigo_cedente, "
             "digito_cedente, utiliza_cobrebemx) values (342, 341, 1, 341, '8901', '2', 5000, 1, 99999, '08901', '2', 1)");
        AlteraTitulo(5002, {{"sequencial_conta_corrente", "342"}});
        AlteraTitulo(5004, {{"sequencial_conta_corrente", "342"}});
        Exec("update vorna_fin.parametros set caminho_imagens_cobrebemx = 'D:\\cobre'");
    }
    // Boleto PDFs left in the temporary folder.
    int PdfsTemporarios() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(TempFolder())) n += e.path().extension() == ".pdf";
        return n;
    }
};

TEST_F(ImpressaoLaser, EveryTitleOfTheInvoicesIsPrintedInInvoiceOrderWithANewNumber) {
    UiDriver ui;
    form->B_ImpressaoLaser->Click();
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    EXPECT_EQ(Numeros({5001, 5003}), (std::set<std::string>{"1234", "1235"}));   // invoice 1001 (key 7002)
    EXPECT_EQ(Numeros({5002, 5004}), (std::set<std::string>{"1236", "1237"}));   // invoice 1002 (key 7001)
    const std::vector<std::string> impressos = Impressos();
    ASSERT_EQ(impressos.size(), 4u);
    // Ties paper to numbering: job 0 must carry 00001234 and job 3 00001237, so the titles are
    // printed in the order their numbers are drawn.
    for (size_t i = 0; i < impressos.size(); ++i)
        EXPECT_NE(teste::TextoPdf(impressos[i]).find("0000" + std::to_string(1234 + i)), std::string::npos) << i;
    // Neither a boleto row, a temporary PDF nor a typed line on the title may remain; the new
    // nosso número is the only trace checked on the titles.
    EXPECT_EQ(Boletos(), 0);
    EXPECT_EQ(PdfsTemporarios(), 0);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where linha_digitavel_boleto is not null"), "0");

    // Printing again numbers them again.
    form->B_ImpressaoLaser->Click();
    EXPECT_EQ(Impressos().size(), 8u);
    // As no boleto is stored, a second print has nothing to reuse and replaces 1234 to 1237 with
    // 1238 to 1241.
    EXPECT_EQ(Numeros({5001, 5002, 5003, 5004}), (std::set<std::string>{"1238", "1239", "1240", "1241"}));
}

TEST_F(ImpressaoLaser, ImprimirZeroPreviewsEachTitleAndPrintsNothing) {
    form->Imprimir = 0;
    UiDriver ui;
    // Each preview waits to be closed, so one answer is queued for each of the four titles before
    // the click.
    ui.ClosePreview().ClosePreview().ClosePreview().ClosePreview();
    form->B_ImpressaoLaserClick(nullptr);
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.Previews().size(), 4u);
    EXPECT_TRUE(Impressos().empty());
}

// The engine prints the two titles of invoice 1001, then the component gets the third with number
// 5001. EAbort ends the run there, so the fourth title keeps no number and the component sees a
// single call.
TEST_F(ImpressaoLaser, ACobreBemXTitleThirdIsPrintedByTheComponentAndEndsThePrint) {
    ContaCobreBemXDaNota1002();
    // Stands in for the automation class under this name as long as it lives, so it must exist
    // before the click.
    TComponenteGravado componente("CobreBemX.ContaCorrente");
    componente.gravacao->leituras["MascaraNossoNumero"] = Variant(8);
    UiDriver ui;
    EXPECT_THROW(form->B_ImpressaoLaserClick(nullptr), EAbort);
    EXPECT_EQ(Impressos().size(), 2u);
    EXPECT_EQ(Numeros({5001, 5003}), (std::set<std::string>{"1234", "1235"}));
    EXPECT_EQ(Numeros({5002, 5004}), (std::set<std::string>{"5001", "<null>"}));
    EXPECT_EQ(componente.gravacao->Valor("DocumentosCobranca[0].NossoNumero"), "5001");
    EXPECT_EQ(componente.gravacao->Operacoes("invoke").size(), 1u);
    EXPECT_EQ(Boletos(), 0);
}

// The component is created before the number is drawn. When that fails, the account's counter
// stays at 5000 and no number is wasted, while the two titles already printed keep theirs.
TEST_F(ImpressaoLaser, ACobreBemXTitleWithoutItsComponentStopsThePrintBeforeItsNumberIsDrawn) {
    ContaCobreBemXDaNota1002();
    UiDriver ui;
    EXPECT_THROW(form->B_ImpressaoLaserClick(nullptr), EOleError);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    EXPECT_EQ(Impressos().size(), 2u);
    EXPECT_EQ(Numeros({5001, 5003}), (std::set<std::string>{"1234", "1235"}));
    EXPECT_EQ(Numeros({5002, 5004}), (std::set<std::string>{"<null>"}));
    EXPECT_EQ(Scalar("select numero_boleto from vorna_fin.conta_corrente where sequencial_conta_corrente = 342"), "5000");
}

TEST_F(ImpressaoLaser, BillingMethodEPutsTheProtestLineBeforeThePaymentOrderLine) {
    Exec("update vorna.config_vorna set calculo_faturamento = 'METODO_E'");
    // Without the bank's own remark, exactly the three lines checked below remain; the 2 set as
    // multa next gives the "2%" of the first.
    AlteraBanco({{"observacao_boleto", "null"}});
    Exec("update vorna_fin.especie_cobranca set multa = 2");
    Chaves(9, {7002});
    // A new form is needed for the changed billing method to take effect.
    NovoForm();
    form->B_ImpressaoLaserClick(nullptr);
    EXPECT_EQ(Impressos().size(), 2u);
    // The component still holds the last title filled, so its lines can be read after printing.
    const TStringList& linhas = form->kvBoleto->Instrucoes;
    ASSERT_EQ(linhas.Count(), 3);
    EXPECT_EQ(linhas[0], "Apos o vencimento cobrar 2%");
    EXPECT_EQ(linhas[1], "Sujeito a protesto apos 03 dias do vencimento");
    EXPECT_EQ(linhas[2], "***Ordem de pagamento nao quita o boleto***");
    EXPECT_EQ(form->kvBoleto->EspecieDocumento, edFatura);
}

TEST_F(ImpressaoLaser, TheLaserFillingKeepsRulesOfItsOwn) {
    Exec("update vorna.config_vorna set calculo_faturamento = 'METODO_B'");
    AlteraTitulo(5001, {{"codigo_banco", "33"}, {"sequencial_conta_corrente", "341"}});
    NovoForm();
    Chaves(10, {5001});
    // The three queries are opened before the filling, which reads from them. The number is given
    // by hand, as no print draws one here. V_PostoAgencia gets a marker on each run, so the result
    // shows whether the filling cleared it, independent of the run before.
    const auto preenche = [this](TPreenchimentoBoleto modo) {
        form->AbreConsultaBoleto("M", 0, EncodeDate(2025, 4, 2));
        form->AbreParametrosEmpresa();
        form->AbreAgenciaBoleto();
        form->NumeroBoletoTitulo = "1234";
        form->V_PostoAgencia = "anterior";
        form->PreencheTituloBoleto(0, modo);
        return form->kvBoleto->Instrucoes.Text();
    };
    const std::string geracao = preenche(TPreenchimentoBoleto::Geracao);
    EXPECT_EQ(form->kvBoleto->Cedente.CodigoCedente, "0004567");   // Santander's seven digits
    EXPECT_NE(geracao.find("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"), std::string::npos) << geracao;
    EXPECT_EQ(form->V_PostoAgencia, "");

    // The same title and data give another result in laser mode: the code has nine digits instead
    // of seven, the whole text holds no protest line, and the marker survives.
    const std::string laser = preenche(TPreenchimentoBoleto::ImpressaoLaser);
    EXPECT_EQ(form->kvBoleto->Cedente.CodigoCedente, "000004567");
    EXPECT_EQ(laser, "  \r\nC.N.P.J./CEDENTE - 11.222.333/0001-81\r\n  \r\n  \r\n  \r\n(1001/12) (NF: 1001)\r\n");
    EXPECT_EQ(form->V_PostoAgencia, "anterior");
}

// The flag that elsewhere silences the form for batches must not change the message for an empty
// selection.
TEST_F(ImpressaoLaser, AnEmptySelectionIsTheSameMessageAsTheGeneration) {
    Chaves(9, {});
    EsperaMensagem([this] { form->B_ImpressaoLaserClick(nullptr); }, "Não há boletos a serem impressos!");
    form->ImpressaoBoletoPelaTelaTituloReceber = true;
    EsperaMensagem([this] { form->B_ImpressaoLaserClick(nullptr); }, "Não há boletos a serem impressos!");
}

}  // namespace
}  // namespace vorna::test
