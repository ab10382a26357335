// The forms of their own: Caixa, HSBC without registered collection and BANESTES, how the bank
// picks the form, and what each prints differently from the standard one.
#include <gtest/gtest.h>

#include "support/boleto_pdf.h"
#include "Titulos.h"
#include "boleto/engine/kvBoleto021.h"
#include "boleto/engine/kvBoleto104.h"
#include "boleto/engine/kvBoleto5SemRegistro.h"
#include "boleto/engine/kvCobranca.h"
#include "platform/base/DateTime.h"

using namespace vorna;
using teste::Ocorrencias;
using teste::TextoPdf;

namespace {

// Runs each test with the clock stopped at one moment, so nothing a form takes from it varies
// between runs, and releases it afterwards for the other tests of the program. Texto renders a
// title and keeps the path in pdf_, so tests that read pages or bar codes must call it first.
class Formas : public ::testing::Test {
protected:
    void SetUp() override { SetWorkstationClock(EncodeDateTime(2025, 3, 14, 9, 5, 7)); }
    void TearDown() override { ResetWorkstationClock(); }
    std::string Texto(TkvTitulo& t) {
        TStringList m;
        pdf_ = t.GerarPDF("X", "A", m);
        return TextoPdf(pdf_);
    }
    teste::PastaTemporaria pasta_;
    std::string pdf_;
};

// A missing label gives a text of its own instead of an empty one, so a check that a box is empty
// fails when the box is not on the form at all.
std::string ValorFormas(const TkvFormularioBoleto& b, const std::string& nome) {
    const TQRLabel* l = b.Rotulo(nome);
    return l ? l->Caption : "(sem " + nome + ")";
}

// cobrancaRegistrada decides between the unregistered form (0) and the standard one (1); the rest
// of the data is the same, so the two outputs can be compared. The digit is asked for on purpose,
// to show that the unregistered form leaves it out.
std::unique_ptr<TkvTitulo> Hsbc(int cobrancaRegistrada) {
    auto t = teste::TituloCompleto("399");
    t->CobrancaRegistrada = cobrancaRegistrada;
    t->DataJuliana = "1005";
    t->Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    t->Cedente.Nome = "Cedente SA";
    t->Cedente.NumeroCPFCGC = "11222333000181";
    t->NumeroDocumento = "D1";
    t->Sacado.Nome = "Pagador";
    return t;
}

// The same number and account as in the ASBACE digit test, where the first check digit has to move
// from 6 to 7, so the printed key ends in 78.
std::unique_ptr<TkvTitulo> Banestes() {
    auto t = teste::TituloCompleto("021");
    t->NossoNumero = "25";
    t->Cedente.ContaBancaria.NumeroConta = "123456789";
    t->Cedente.ContaBancaria.DigitoConta = "0";
    t->ImprimeFichaRegistro = tSim;
    return t;
}

// Bank and registration decide together: 399 changes form with CobrancaRegistrada, 104 keeps its
// own form either way, and 341 stays on the standard form even when unregistered.
TEST_F(Formas, TheBankPicksTheForm) {
    struct Caso {
        const char* banco;
        int registrada;
        const char* marca;   // a text only that form prints
    };
    for (const Caso& c : {Caso{"399", 0, "CNR - COBRANÇA NÃO REGISTRADA"}, Caso{"399", 1, "Recibo do Pagador"},
                          Caso{"104", 1, "SAC CAIXA"}, Caso{"104", 0, "SAC CAIXA"}, Caso{"021", 1, "CHAVE ASBACE"},
                          Caso{"341", 0, "Recibo do Pagador"}}) {
        SCOPED_TRACE(std::string(c.banco) + "/" + std::to_string(c.registrada));
        auto t = c.banco == std::string("104") ? teste::TituloCaixa() : teste::TituloCompleto(c.banco);
        t->CobrancaRegistrada = c.registrada;
        t->DataJuliana = "1005";
        const std::string texto = Texto(*t);
        EXPECT_NE(texto.find(c.marca), std::string::npos) << texto;
        int formas = 0;
        // Counts the marks of the special forms. The standard form has none of them, hence a limit
        // of one and not an exact count.
        for (const char* m : {"CNR - COBRANÇA NÃO REGISTRADA", "SAC CAIXA", "CHAVE ASBACE"}) formas += texto.find(m) != std::string::npos;
        EXPECT_LE(formas, 1);
    }
}

// The counts of 2 stand for the receipt and the slip, which repeat the same texts.
TEST_F(Formas, CaixaPrintsItsCodeServiceLinesAndTheLineOnReceiptAndSlip) {
    auto t = teste::TituloCaixa();
    const std::string texto = Texto(*t);
    EXPECT_NE(texto.find("104-0"), std::string::npos);
    EXPECT_NE(texto.find("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"), std::string::npos);
    EXPECT_NE(texto.find("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"), std::string::npos);
    EXPECT_NE(texto.find("Ouvidoria: 0800 725 7474"), std::string::npos);
    EXPECT_EQ(Ocorrencias(texto, "Instruções (Texto de Responsabilidade do Beneficiário)"), 2);
    EXPECT_EQ(Ocorrencias(texto, "10491.23456 67000.100049 00000.012310 1 10720000032145"), 2);
    EXPECT_EQ(Ocorrencias(texto, "Local de Pagamento"), 2);
    EXPECT_EQ(texto.find("(Pagável"), std::string::npos);
    // zbarimg puts the symbology before the digits; "I2/5:" is five characters, so eight take in
    // the bank code too.
    EXPECT_EQ(teste::CodigosLidos(pdf_, 1).substr(0, 8), "I2/5:104");
}

TEST(Formas104, CaixaLogoInEverySectionWithTheNameLabelEmpty) {
    auto t = teste::TituloCaixa();
    t->ImprimeComprovanteEntrega = aSim;
    t->ImprimeFichaRegistro = tSim;
    // With "S" the instructions are attributed to the Sacador/Avalista; the test above, without
    // it, finds the Beneficiário. The two captions checked below differ by a final full stop.
    t->Cedente.ContaBancaria.BoletoResponsabilidade = "S";
    TBoleto104 b;
    t->PreencherBoleto104(b);
    for (int s = 0; s < 4; ++s) {
        int logos = 0;
        // Counts an image only when it is enabled and holds a bank's logo, so other or
        // switched-off images do not disturb the count of one per section.
        for (TQRImage* img : b.Secao(s)->ComponentsOf<TQRImage>()) logos += img->Enabled && !b.BancoDoLogo(*img).empty();
        EXPECT_EQ(logos, 1) << s;
    }
    for (const char* n : {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"}) EXPECT_EQ(ValorFormas(b, n), "") << n;
    EXPECT_EQ(ValorFormas(b, "lblInstrucoes"), "Instruções (Texto de Responsabilidade do Sacador/Avalista)");
    EXPECT_EQ(ValorFormas(b, "lblInstrucoes2"), "Instruções (Texto de Responsabilidade do Sacador/Avalista.)");
    EXPECT_EQ(ValorFormas(b, "txtEspecieMoeda3"), "R$");
    EXPECT_EQ(ValorFormas(b, "txtCodigoBaixa2"), ValorFormas(b, "txtNossoNumero2"));
    EXPECT_EQ(b.Item("txtCIP3"), nullptr);
}

TEST_F(Formas, UnregisteredHsbcPrintsTheNumberWithoutDigitAndLeavesItsBoxesEmpty) {
    auto t = Hsbc(0);
    const std::string texto = Texto(*t);
    EXPECT_NE(texto.find("CNR - COBRANÇA NÃO REGISTRADA"), std::string::npos);
    EXPECT_NE(texto.find("Recibo do Sacado"), std::string::npos);
    // The form is filled directly because extracted text cannot show which box is empty.
    TBoletoSemRegistro b;
    t->PreencherBoletoSemRegistro(b);
    for (const char* n : {"txtNossoNumero", "txtNossoNumero3"}) EXPECT_EQ(ValorFormas(b, n), "123456");
    for (const char* n : {"txtEspecieDocumento", "txtAceite3", "txtDataProcessamento", "txtCodigoBaixa3"})
        EXPECT_EQ(ValorFormas(b, n), "") << n;
    EXPECT_EQ(ValorFormas(b, "txtAgenciaCodigoCedente3"), "4567");
    // The name is printed in capitals, followed by six blanks and the CNPJ as stored, without
    // punctuation.
    EXPECT_EQ(ValorFormas(b, "txtNomeCedente3"), "CEDENTE SA      CNPJ: 11222333000181");
    EXPECT_EQ(ValorFormas(b, "txtParcela3"), "1");
    EXPECT_EQ(ValorFormas(b, "txtEspecieMoeda"), "REAL");
    EXPECT_EQ(b.ReportTitle, "Cobrança - D1 - " + t->Cedente.ContaBancaria.Banco.Nome() + " - Sacado: Pagador");

    auto r = Hsbc(1);
    const std::string registrado = Texto(*r);
    EXPECT_EQ(registrado.find("CNR"), std::string::npos);
    EXPECT_NE(registrado.find("Recibo do Pagador"), std::string::npos);
    EXPECT_NE(registrado.find("PD"), std::string::npos);
}

// The discount of 5 produces the standard line, and the title's own instruction has to come after
// it. Comparing the whole list checks the order and that nothing else was added.
TEST(FormasProprias, Bank329PutsItsOwnLinesAfterTheStandardOnesOnBothForms) {
    auto t = teste::TituloCompleto("329");
    t->GeraObsevacaoPadraoVariaveis = 1;
    t->ValorDesconto = Currency(5);
    t->Instrucoes.Add("Própria");
    const std::vector<std::string> esperado = {"Conceder desconto de R$ 5,00", "Própria"};
    TBoleto104 caixa;
    t->PreencherBoleto104(caixa);
    EXPECT_EQ(caixa.Memo("txtInstrucoes3")->Lines.Items(), esperado);
    TBoletoSemRegistro semRegistro;
    t->PreencherBoletoSemRegistro(semRegistro);
    EXPECT_EQ(semRegistro.Memo("txtInstrucoes")->Lines.Items(), esperado);
    EXPECT_EQ(ValorFormas(semRegistro, "txtCodigoBanco3"), "329-8");
    EXPECT_EQ(ValorFormas(caixa, "txtCodigoBanco3"), "329-" + t->Cedente.ContaBancaria.Banco.Digito());
}

// The key is the 25-digit free field: 00000025, 01234567890, 4, 021 and 78. The printed number has
// other digits: 5*2 + 2*3 = 16, remainder 5, gives 6; then 6*2 + 5*3 + 2*4 = 35, remainder 2,
// gives 9.
TEST_F(Formas, BanestesPrintsTheAsbaceKeyThreeTimesAndTheTwoDigitNossoNumero) {
    auto t = Banestes();
    const std::string texto = Texto(*t);
    EXPECT_NE(texto.find("021-3"), std::string::npos);
    EXPECT_EQ(Ocorrencias(texto, "CHAVE ASBACE: 0000002501234567890402178"), 3);
    EXPECT_NE(texto.find("00000025-69"), std::string::npos);
    EXPECT_EQ(teste::PaginasPdf(pdf_), 1);
    const std::string lido = teste::CodigosLidos(pdf_, 1);
    EXPECT_EQ(lido.substr(0, 8), "I2/5:021");
    // The bar code must carry the very key printed as text.
    EXPECT_NE(lido.find("0000002501234567890402178"), std::string::npos);

    TBoleto021 b;
    // Without the registration slip its parts stay on the form but disabled, so Item still finds
    // the address label; txtNomeBanco3 does not exist on this form.
    t->ImprimeFichaRegistro = tNao;
    t->PreencherBoleto021(b);
    EXPECT_FALSE(b.QRFichaRegistro->Enabled);
    EXPECT_FALSE(b.Item("txtEnderecoCedente3")->Enabled);
    EXPECT_EQ(b.Item("txtNomeBanco3"), nullptr);
}

}  // namespace
