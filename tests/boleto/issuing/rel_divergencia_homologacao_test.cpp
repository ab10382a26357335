// The divergence report of the boleto homologation: its pages as the preview shows them, exported to
// PDF and read back, and the preview form and the query released also when the preview fails.
#include <gtest/gtest.h>

#include <string>

#include "boleto/issuing/U_Rel_DivergenciaHomologacao.h"
#include "boleto/issuing/U_ValidacaoHomologacaoBoleto.h"
#include "frame/forms/U_Preview.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/report/Graphics.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ppReport.h"
#include "platform/ui/UiDriver.h"
#include "support/boleto_fixture.h"
#include "support/processo.h"

namespace vorna::test {
namespace {

// Prints the divergence report through its real preview form and checks the resulting PDF with
// command-line tools. Linha stores divergences for one account, billing kind and title; Mostra
// lets a scripted user export the pages and close the preview, then returns the PDF's path. The
// tests also check what must hold after the preview: no preview form left and the query closed, on
// success as on failure. The pdfinfo, pdftotext and pdfimages commands have to be installed.
class RelDivergencia : public BoletoFixture {
protected:
    void SetUp() override {
        // The base comes first because the updates need its database; the form is created last,
        // over the finished data.
        BoletoFixture::SetUp();
        Exec("update vorna_fis.empresa set razao_social = 'EMPRESA DEMO LTDA' where codigo_empresa = 1");
        AlteraBanco({{"nome", "'Banco Itaú S.A.'"}});
        AlteraConta({{"nome", "'Conta Cobrança'"}});
        form = std::make_unique<TF_Rel_DivergenciaHomologacao>();
    }
    void TearDown() override {
        // The form goes before the database it works on, and the homologation data is cleared
        // because HomologacaoBoleto is not a member of the fixture and would carry over to the
        // next test.
        form.reset();
        LimpaHomologacaoBoleto();
        BoletoFixture::TearDown();
    }
    void Linha(const std::string& campo, const std::string& antigo, const std::string& novo) {
        // InsereDivergenciaHomologacao is given only the field and its two values; the account,
        // billing kind and title come from this shared record, so it must be filled first.
        HomologacaoBoleto.sequencial_conta_corrente = 341;
        HomologacaoBoleto.Id_especie_cobranca = 1;
        HomologacaoBoleto.Sequencial_titulo_receber = 5001;
        InsereDivergenciaHomologacao(campo, antigo, novo);
    }
    // Shows the report; the scripted user saves the preview's pages as a PDF and closes it.
    std::string Mostra() {
        const std::string pdf = dir.Path("divergencias.pdf");
        // The script has to exist before the report is shown: the call returns only once the
        // preview is closed, so nothing after it could press the button.
        UiDriver ui;
        ui.ExpectForm("F_Preview")
            .Do("saves the pages", [&](TCustomForm& f) {
                // Confirms that the form on screen is the one in F_Preview before the cast below
                // relies on its type.
                ASSERT_EQ(&f, F_Preview);
                EXPECT_TRUE(static_cast<TF_Preview&>(f).ppViewer1->Report()->ExportToPDF(pdf));
            })
            .Click("B_Sair");
        form->Pr_ImprimeDivergenciaHomologacao();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        // Catches a preview that never came up, which would leave steps unused without a failure.
        EXPECT_EQ(ui.StepsLeft(), 0);
        return pdf;
    }
    // The PDF breaks a long value at places the test cannot foresee, so spaces, line ends and page
    // feeds are removed from both texts before they are compared.
    static std::string SemBrancos(const std::string& s) {
        std::string out;
        for (char c : s)
            if (c != ' ' && c != '\n' && c != '\f') out += c;
        return out;
    }
    std::unique_ptr<TF_Rel_DivergenciaHomologacao> form;
    TempDir dir{"rel-divergencia"};
};

TEST_F(RelDivergencia, LetterPagesWithTheTitlesDataAndEveryLineInOrderOfTheSetting) {
    std::string longo;
    // The numbered words differ from one another, so a piece lost or repeated at a line break
    // would show. The text is then cut to exactly 600 characters.
    for (int i = 0; longo.size() < 600; ++i) longo += "texto" + std::to_string(i) + " ";
    longo.resize(600);
    // Inserted in reverse, so that the alphabetical order checked below cannot come from the order
    // of insertion.
    Linha("Local Pagamento", "PAGÁVEL EM QUALQUER BANCO", longo);
    Linha("Carteira", "109", "112");
    Linha("Aceite", "N", "S");
    const std::string pdf = Mostra();
    EXPECT_EQ(F_Preview, nullptr);
    EXPECT_FALSE(form->Q_DivergenciaHomologacaoBoleto->Active());

    const std::string info = RunCapture("pdfinfo " + pdf);
    // 612 x 792 points are 8.5 x 11 inches at 72 points to the inch.
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
    const std::string text = RunCapture("pdftotext -layout " + pdf + " -");
    for (const std::string& want :
         {std::string("Divergências Homologação Boleto"), std::string("Empresa:"), std::string("(01)EMPRESA DEMO LTDA"),
          std::string("Banco:"), std::string("341 - Banco Itaú S.A."), std::string("Agência:"),
          std::string("1500 - Agência 1500"), std::string("Conta Corrente:"), std::string("4567-7 - Conta Cobrança"),
          std::string("Espécie Cobrança:"), std::string("1 - Cobrança Itaú"), std::string("Campo Alterado"),
          std::string("Valor Antigo"), std::string("Valor Novo"), std::string("VELTRANO Software"),
          std::string("Usuário: ") + RetornaUsuarioBanco(), std::string("Emissão: 10/03/2025 9:00"),
          std::string("Página 1 de 1")})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    const size_t aceite = text.find("Aceite"), carteira = text.find("Carteira"), local = text.find("Local Pagamento");
    EXPECT_LT(aceite, carteira);
    EXPECT_LT(carteira, local);
    // The long value wraps and is printed whole.
    const std::string plano = RunCapture("pdftotext " + pdf + " -");
    // Read without -layout, which would keep the columns side by side and could put a neighbour's
    // text between the wrapped lines.
    EXPECT_NE(SemBrancos(plano).find(SemBrancos(longo)), std::string::npos) << plano;
}

TEST_F(RelDivergencia, TheCompanyLogoIsLoadedOnceAndAMissingOneIsNoError) {
    Linha("Carteira", "109", "112");
    Mostra();   // no logo yet: the report prints without one
    // The tag marks the logo as looked up even though none was found, so a missing logo is not
    // searched for again.
    EXPECT_EQ(form->ppImgLogotipo->Tag, 1);
    EXPECT_TRUE(form->ppImgLogotipo->Picture.Bitmap().Empty());

    TBitmap logo(20, 10);
    logo.Clear(0x7A3D12);
    // The image is bytes and goes in as a bound parameter, not as SQL text.
    auto st = Conn().Prepare("update vorna_fis.empresa set logotipo = :l where codigo_empresa = 1");
    st->Bind(1, DbValue::FromBlob(logo.SaveToBytes()));
    st->Step();
    // Without this reset the logo would count as loaded, and the second report would print without
    // the new one.
    form->ppImgLogotipo->Tag = 0;
    const std::string pdf = Mostra();
    EXPECT_EQ(form->ppImgLogotipo->Picture.Bitmap().Width(), 20);
    EXPECT_NE(RunCapture("pdfimages -list " + pdf).find("image"), std::string::npos);
}

TEST_F(RelDivergencia, APreviewThatFailsStillReleasesItsFormAndClosesTheQuery) {
    // Gives the detail band a row to print, so that the bad field is reached.
    Linha("Carteira", "109", "112");
    // A detail text whose field the query does not have: laying the report out fails.
    for (TQRBand* band : form->ppR_DivergenciaHomologacao->Bands()) {
        if (band->BandType != TQRBandType::rbDetail) continue;
        // The band is passed as the owner and frees the text, so there is no delete here.
        auto* t = new TQRDBText(band);
        t->DataSet = form->Q_DivergenciaHomologacaoBoleto;
        t->DataField = "NAO_EXISTE";
    }
    UiDriver ui;
    EXPECT_THROW(form->Pr_ImprimeDivergenciaHomologacao(), EReportError);
    EXPECT_EQ(F_Preview, nullptr);
    EXPECT_FALSE(form->Q_DivergenciaHomologacaoBoleto->Active());
}

}  // namespace
}  // namespace vorna::test
