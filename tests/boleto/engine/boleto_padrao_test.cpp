// The standard boleto form filled from a title and written as PDF: what the reader finds on the
// page, where the sections fall, the instruction lines, and the per-bank heading, code and caption.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/boleto_pdf.h"
#include "Titulos.h"
#include "boleto/engine/kvBoleto5.h"
#include "boleto/engine/kvCobranca.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"

using namespace vorna;
using teste::TextoPdf;

namespace {

// The clock stands still at 14/03/2025 09:05:07 while a test runs. That makes the date printed
// from the clock, and the PDF's name built from it, predictable.
class BoletoPadrao : public ::testing::Test {
protected:
    void SetUp() override { SetWorkstationClock(EncodeDateTime(2025, 3, 14, 9, 5, 7)); }
    // The clock setting outlives the fixture object, so it is undone here; otherwise tests that
    // run later would still see the fixed time.
    void TearDown() override { ResetWorkstationClock(); }

    // Writes the PDF and returns its path. Operation "X" neither prints nor previews, and origin
    // "A" leaves the default printer in place. The list of instruction lines that GerarPDF fills
    // is dropped.
    std::string Pdf(TkvTitulo& t) {
        TStringList mensagem;
        return t.GerarPDF("X", "A", mensagem);
    }

    // Built before SetUp and destroyed after TearDown, so the folder exists for as long as the
    // test may write or read the PDF.
    teste::PastaTemporaria pasta_;
};

// Extends the shared Itaú title with names in mixed case and with raw digits for CPF and CEP. The
// page must show them reworked: "12345678901" as "CPF: 123.456.789-01" and "01310100" as
// "01310-100".
std::unique_ptr<TkvTitulo> ItauCompleto() {
    auto t = teste::TituloItau();
    t->Cedente.CodigoCedente = "12345";
    t->Cedente.DigitoCodigoCedente = "7";
    t->Cedente.Nome = "Vorna Comércio Ltda";
    t->Sacado.Nome = "José da Silva";
    t->Sacado.NumeroCPFCGC = "12345678901";
    t->Sacado.Endereco.Rua = "Rua São João";
    t->Sacado.Endereco.Numero = "100";
    t->Sacado.Endereco.Complemento = "apto 2";
    t->Sacado.Endereco.Bairro = "Centro";
    t->Sacado.Endereco.Cidade = "São Paulo";
    t->Sacado.Endereco.SetEstado("SP");
    t->Sacado.Endereco.SetCEP("01310100");
    t->NumeroDocumento = "NF123";
    t->DataDocumento = EncodeDate(2025, 2, 1);
    return t;
}

// The barcode's 44 digits split into 341, 9, the check digit 5, the due date factor 1000, the
// value 0000010000 (R$ 100,00) and 25 free digits: 109, 12345678, 0, 0057, 12345, 7, 000. The
// typed line carries the same digits in another order, with a check digit closing each of its
// first three groups.
TEST_F(BoletoPadrao, ItauTitlePrintsItsLineCodesDatesAndCaptionsAndAReaderDecodesTheBars) {
    auto t = ItauCompleto();
    const std::string pdf = Pdf(*t);
    // An assertion, not an expectation: without the file the text and barcode readers below have
    // nothing to work on.
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string texto = TextoPdf(pdf);
    for (const char* esperado :
         {"34191.09123 34567.800056 71234.570001 5 10000000010000", "341-7", "0057/12345-7", "109/12345678-0",
          "22/02/2025", "100,00", "DM", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO",
          "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", "VORNA COMÉRCIO LTDA",
          "JOSÉ DA SILVA", "CPF: 123.456.789-01", "RUA SÃO JOÃO, 100 APTO 2", "01310-100 CENTRO SÃO PAULO SP",
          "14/03/2025", "01/02/2025", "NF123", "Recibo do Pagador"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    // These are the texts the form is designed with. Finding one on the page would mean that a
    // label was printed without being filled.
    for (const char* modelo : {"000-0", "Linha 1", "Linha 9", "CEP BAIRRO CIDADE ESTADO", "00000.00000"})
        EXPECT_EQ(texto.find(modelo), std::string::npos) << modelo;
    // The comparison is exact, newline included, so page 1 must yield this one symbol and no
    // second one.
    EXPECT_EQ(teste::CodigosLidos(pdf, 1), "I2/5:34195100000000100001091234567800057123457000\n");
}

// The delivery receipt and the registration slip take up page 1 when both are on, which moves the
// slip with the typed line and the bars to page 2. With both off, the boleto fits on one page
// again.
TEST_F(BoletoPadrao, SwitchedOnSectionsPushTheCompensationSlipToASecondA4Page) {
    auto t = ItauCompleto();
    t->ImprimeComprovanteEntrega = aSim;
    t->ImprimeFichaRegistro = tSim;
    const std::string ambas = Pdf(*t);
    EXPECT_EQ(teste::PaginasPdf(ambas), 2);
    EXPECT_EQ(teste::TamanhoPagina(ambas), "595 x 842 pts (A4)");
    EXPECT_NE(TextoPdf(ambas, 1).find("Comprovante de Entrega"), std::string::npos);
    EXPECT_NE(TextoPdf(ambas, 1).find("Ficha de Registro"), std::string::npos);
    // Guards against the slip being drawn twice: the typed line must be missing from page 1 as
    // well as present on page 2.
    EXPECT_EQ(TextoPdf(ambas, 1).find("34191.09123"), std::string::npos);
    EXPECT_NE(TextoPdf(ambas, 2).find("34191.09123 34567.800056 71234.570001 5 10000000010000"), std::string::npos);
    EXPECT_EQ(teste::CodigosLidos(ambas, 2), "I2/5:34195100000000100001091234567800057123457000\n");

    t->ImprimeComprovanteEntrega = aNao;
    t->ImprimeFichaRegistro = tNao;
    // The file name carries the time to the second. Moving the clock from 09:05:07 to 09:05:08
    // gives the second PDF its own name instead of replacing the first.
    SetWorkstationClock(EncodeDateTime(2025, 3, 14, 9, 5, 8));
    const std::string nenhuma = Pdf(*t);
    EXPECT_EQ(teste::PaginasPdf(nenhuma), 1);
    EXPECT_EQ(TextoPdf(nenhuma).find("Comprovante de Entrega"), std::string::npos);
    EXPECT_EQ(TextoPdf(nenhuma).find("Ficha de Registro"), std::string::npos);
}

// ---------------------------------------------------------------- filling, read on the form

std::string Valor(const TkvFormularioBoleto& b, const std::string& nome) {
    // A label the form lacks gives "(sem <name>)" instead of a null access, so a mistyped name
    // shows up readably in the failed comparison.
    const TQRLabel* l = b.Rotulo(nome);
    return l ? l->Caption : "(sem " + nome + ")";
}

// The memo must exist on the form, since the pointer is used unchecked; Valor's fallback for
// absent names has no counterpart here.
std::vector<std::string> Linhas(const TkvFormularioBoleto& b, const std::string& nome) {
    return b.Memo(nome)->Lines.Items();
}

// One row of the bank table. The delivery receipt has a code of its own because it can differ from
// the other sections: bank 094 shows 094-9 there and 094-1 elsewhere.
struct CasoBancoPadrao {
    const char* banco;
    // Empty when the bank collects for itself; otherwise the code of the bank that acts for it.
    const char* correspondente;
    const char* codigoEntrega;
    const char* codigo;
    // Null stands for the general caption, which the test builds from the bank's name; rows with a
    // text expect exactly that text.
    const char* legenda;
    bool logo;          // the compensation slip shows a logo image
    bool nomeVazio;     // and its name label is empty
};

// Fills a fresh form for each row and reads the labels directly, with no PDF in between. A
// correspondent can change both code and caption: 237 alone gives 237-2, with 707 it becomes
// 237-4, and with 229 the code stays while the caption loses its ending.
TEST(PreencherBoleto, BankHeadingCodeTextAndLocalCaptionFollowTheBankAndItsCorrespondent) {
    const CasoBancoPadrao casos[] = {
        {"237", "", "237-2", "237-2", "Local de Pagamento (Pagável preferencialmente em qualquer Agência BRADESCO S.A.)",
         false, false},
        {"237", "707", "237-4", "237-4", "Local de Pagamento", false, false},
        {"237", "229", "237-2", "237-2", "Local de Pagamento", false, false},
        {"094", "", "094-9", "094-1", nullptr, true, true},
        {"748", "", "748-X", "748-X", nullptr, true, true},
        {"329", "", "329-8", "329-8", "Local de Pagamento", true, true},
        {"341", "", "341-7", "341-7", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", true, true},
        {"399", "", "399-9", "399-9", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)", true, false},
        {"356", "", "356-5", "356-5", nullptr, true, false},
        {"409", "", "409-0", "409-0", "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.", false, false},
        {"001", "", "001-9", "001-9", "Local de Pagamento", false, false},
        {"707", "", "707-2", "707-2", nullptr, true, true},
    };
    for (const CasoBancoPadrao& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + "/" + c.correspondente);
        auto t = teste::TituloCompleto(c.banco);
        t->Cedente.ContaBancaria.BancoCorrespondente = c.correspondente;
        // The delivery receipt's labels are among those read below, so both optional sections are
        // switched on before the form is filled.
        t->ImprimeComprovanteEntrega = aSim;
        t->ImprimeFichaRegistro = tSim;
        TBoleto b;
        t->PreencherBoleto(b);
        EXPECT_EQ(Valor(b, "txtCodigoBancoEntrega"), c.codigoEntrega);
        for (const char* nome : {"txtCodigoBanco", "txtCodigoBanco2", "txtCodigoBanco3"}) EXPECT_EQ(Valor(b, nome), c.codigo);
        const std::string nome = t->Cedente.ContaBancaria.Banco.Nome();
        // For a null caption the expected text ends in the name the bank object reports, so these
        // rows follow the registry's spelling. Bank 237 has a fixed text in its row instead.
        const std::string legenda =
            c.legenda ? c.legenda : "Local de Pagamento (Pagável preferencialmente em qualquer Agência " + nome + ")";
        for (const char* l : {"lblLocalPagamentoEntrega", "lblLocalPagamento", "lblLocalPagamento2", "lblLocalPagamento3"})
            EXPECT_EQ(Valor(b, l), legenda);
        // Counts the images that are enabled and tied to a bank. Comparing with 1 or 0 also
        // catches a second bank's logo left visible beside the right one.
        int logos = 0;
        for (TQRImage* img : b.bandDetalhe->ComponentsOf<TQRImage>())
            if (img->Enabled && !b.BancoDoLogo(*img).empty()) ++logos;
        EXPECT_EQ(logos, c.logo ? 1 : 0);
        // Logo and name are checked apart because a logo does not always replace the name: 399 and
        // 356 show both, while 341 shows the logo with an empty name label.
        EXPECT_EQ(Valor(b, "txtNomeBanco3"), c.nomeVazio ? "" : nome);
    }
}

// Bank 409 keeps the title's own letter case, while 001 turns the text to capitals, accents
// included. For 001 the compensation slip's font also drops from size 8 to 7.
TEST(PreencherBoleto, LocalOfPaymentIsUpperCasedButForBank409AndSmallerForBank001) {
    auto t = teste::TituloCompleto("409");
    t->LocalPagamento = "Pagável em qualquer banco";
    TBoleto b409;
    t->PreencherBoleto(b409);
    EXPECT_EQ(Valor(b409, "txtLocalPagamento3"), "Pagável em qualquer banco");
    auto u = teste::TituloCompleto("001");
    u->LocalPagamento = "Pagável em qualquer banco";
    TBoleto b001;
    u->PreencherBoleto(b001);
    EXPECT_EQ(Valor(b001, "txtLocalPagamento"), "PAGÁVEL EM QUALQUER BANCO");
    EXPECT_EQ(b001.Rotulo("txtLocalPagamento3")->Font.Size, 7);
    EXPECT_EQ(b409.Rotulo("txtLocalPagamento3")->Font.Size, 8);
}

// One title is filled four times with changed settings, each time into a new form, so lines from
// an earlier fill cannot satisfy a later check.
TEST(PreencherBoleto, StandardInstructionLinesComeBeforeTheTitlesOwnButForBank329) {
    auto t = teste::TituloCompleto("341");
    t->GeraObsevacaoPadraoVariaveis = 1;
    t->DataVencimento = EncodeDate(2025, 2, 22);
    t->ValorAbatimento = Currency(150);
    t->DataAbatimento = EncodeDate(2025, 3, 10);
    t->ValorDesconto = Currency(5);
    t->ValorMoraJuros = Currency::FromCents(33);
    t->DataMoraJuros = EncodeDate(2025, 2, 23);
    t->DataProtesto = EncodeDate(2025, 3, 20);
    t->Instrucoes.Add("Não receber após 30 dias");
    // The standard lines have a fixed order: protest, rebate, discount, interest. The order in
    // which the title's fields were set above has no influence.
    const std::vector<std::string> padrao = {
        "Protestar em 20/03/2025",
        "Conceder abatimento de R$ 150,00 para pagamento até 10/03/2025",
        "Conceder desconto de R$ 5,00",
        "Cobrar juros de R$ 0,33 por dia de atraso para pagamento a partir de 23/02/2025",
    };
    std::vector<std::string> esperado = padrao;
    esperado.push_back("Não receber após 30 dias");
    TBoleto b;
    t->PreencherBoleto(b);
    EXPECT_EQ(Linhas(b, "txtInstrucoes"), esperado);
    EXPECT_EQ(Linhas(b, "txtInstrucoes3"), esperado);

    // Bank 329 reverses the two groups: the title's own line moves to the front and the same four
    // standard lines follow unchanged.
    t->Cedente.ContaBancaria.Banco.SetCodigo("329");
    TBoleto b329;
    t->PreencherBoleto(b329);
    esperado = {"Não receber após 30 dias"};
    esperado.insert(esperado.end(), padrao.begin(), padrao.end());
    EXPECT_EQ(Linhas(b329, "txtInstrucoes"), esperado);

    // Without the switch only the title's own lines; without dates, the short forms and the due date.
    t->Cedente.ContaBancaria.Banco.SetCodigo("341");
    t->GeraObsevacaoPadraoVariaveis = 0;
    TBoleto so;
    t->PreencherBoleto(so);
    EXPECT_EQ(Linhas(so, "txtInstrucoes"), std::vector<std::string>{"Não receber após 30 dias"});
    t->GeraObsevacaoPadraoVariaveis = 1;
    // Zero means no date. The protest line disappears, the rebate falls back to the due date
    // 22/02/2025, and the interest line loses its "a partir de" part.
    t->DataAbatimento = t->DataMoraJuros = t->DataProtesto = 0;
    t->ValorAbatimento = Currency(-2);   // a negative value still gives its line
    t->Instrucoes.Clear();
    TBoleto curtas;
    t->PreencherBoleto(curtas);
    EXPECT_EQ(Linhas(curtas, "txtInstrucoes"),
              (std::vector<std::string>{"Conceder abatimento de -R$ 2,00 para pagamento até 22/02/2025",
                                        "Conceder desconto de R$ 5,00", "Cobrar juros de R$ 0,33 por dia de atraso"}));
}

// Correspondent 320 adds three lines naming the beneficiary as the one not to be paid directly.
// CNPJ and CEP appear as stored, 11222333000181 and 01310100, without the punctuation used for the
// payer.
TEST(PreencherBoleto, Correspondent320AddsTheAssignmentLines) {
    auto t = teste::TituloCompleto("341");
    t->Cedente.ContaBancaria.BancoCorrespondente = "320";
    t->Cedente.RazaoSocial = "Vorna SA";
    t->Cedente.NumeroCPFCGC = "11222333000181";
    t->Cedente.Endereco.Rua = "Av. Paulista";
    t->Cedente.Endereco.Numero = "1000";
    t->Cedente.Endereco.SetCEP("01310100");
    t->Cedente.Endereco.Bairro = "Bela Vista";
    t->Cedente.Endereco.Cidade = "São Paulo";
    t->Cedente.Endereco.SetEstado("SP");
    TBoleto b;
    t->PreencherBoleto(b);
    EXPECT_EQ(Linhas(b, "txtInstrucoes"),
              (std::vector<std::string>{"Titulo cedido fiduciariamente, não pagar diretamente a Vorna SA",
                                        "Vorna SA CNPJ: 11222333000181",
                                        "Av. Paulista, 1000 - 01310100 Bela Vista São Paulo SP"}));
}

// The payer's kind picks the mask, and tiOutro prints the number untouched. The guarantor's number
// gets the CNPJ mask without the test setting a kind for it.
TEST(PreencherBoleto, PayerDocumentByKindAndGuarantorAlwaysAsCnpj) {
    struct Caso {
        TTipoInscricao tipo;
        const char* numero;
        const char* esperado;
    };
    for (const Caso& c : {Caso{tiPessoaFisica, "12345678901", "CPF: 123.456.789-01"},
                          Caso{tiPessoaJuridica, "11222333000181", "CNPJ: 11.222.333/0001-81"},
                          Caso{tiOutro, "X-123", "X-123"}}) {
        auto t = teste::TituloCompleto("237");
        t->Sacado.TipoInscricao = c.tipo;
        t->Sacado.NumeroCPFCGC = c.numero;
        t->Sacado.Endereco.SetCEP("01310100");
        t->SacadoAvalista.Nome = "Garantidora Ltda";
        t->SacadoAvalista.NumeroCPFCGC = "11222333000181";
        TBoleto b;
        t->PreencherBoleto(b);
        EXPECT_EQ(Valor(b, "txtSacadoCPFCGC3"), c.esperado);
        // District, city and state are empty here, yet the blanks that separate them remain after
        // the CEP.
        EXPECT_EQ(Valor(b, "txtSacadoCEPBairroCidadeEstado"), "01310-100            ");
        EXPECT_EQ(Valor(b, "txtSacadoAvalistaNome3"), "GARANTIDORA LTDA");
        EXPECT_EQ(Valor(b, "txtSacadoAvalistaCPFCGC"), "CNPJ: 11.222.333/0001-81");
        EXPECT_EQ(Valor(b, "lblSacadoAvalista3"), "Sacador / Avalista ");
    }
    // Without a guarantor both the caption and the document label are emptied, so no bare "CNPJ:"
    // or heading is left on the slip.
    auto sem = teste::TituloCompleto("237");
    TBoleto b;
    sem->PreencherBoleto(b);
    EXPECT_EQ(Valor(b, "lblSacadoAvalista3"), "");
    EXPECT_EQ(Valor(b, "txtSacadoAvalistaCPFCGC3"), "");
}

// With 707 the correspondent's name joins the beneficiary's and the address label is off. With 637
// the CNPJ follows the name, except on the delivery receipt, and the address is shown.
TEST(PreencherBoleto, BeneficiaryLineAndPlaceFollowCorrespondentAndAddress) {
    auto t = teste::TituloCompleto("237");
    t->Cedente.Nome = "Vorna Ltda";
    t->Cedente.NumeroCPFCGC = "11222333000181";
    t->ImprimeComprovanteEntrega = aSim;
    t->Cedente.ContaBancaria.BancoCorrespondente = "707";
    TBoleto daycoval;
    t->PreencherBoleto(daycoval);
    EXPECT_EQ(Valor(daycoval, "txtNomeCedente3"), "VORNA LTDA / BANCO DAYCOVAL S.A");
    EXPECT_EQ(Valor(daycoval, "txtNomeCedenteEntrega"), "VORNA LTDA / BANCO DAYCOVAL S.A");
    EXPECT_FALSE(daycoval.Item("txtEnderecoCedente3")->Enabled);
    EXPECT_EQ(daycoval.Item("txtNomeCedente3")->Left, 8);
    EXPECT_EQ(daycoval.Item("txtNomeCedente3")->Top, 72);

    t->Cedente.ContaBancaria.BancoCorrespondente = "637";
    t->Cedente.EnderecoCedente = "Rua A, 1";
    TBoleto b637;
    t->PreencherBoleto(b637);
    EXPECT_EQ(Valor(b637, "txtNomeCedente"), "VORNA LTDA      CNPJ: 11222333000181");
    EXPECT_EQ(Valor(b637, "txtNomeCedenteEntrega"), "VORNA LTDA");
    EXPECT_EQ(Valor(b637, "txtEnderecoCedente3"), "Rua A, 1");
    EXPECT_TRUE(b637.Item("txtEnderecoCedente3")->Enabled);
    // With an address to show, the name sits at 48, 63 instead of 8, 72, which leaves room for the
    // address line at 74 below it.
    EXPECT_EQ(b637.Item("txtNomeCedente3")->Left, 48);
    EXPECT_EQ(b637.Item("txtNomeCedente3")->Top, 63);
    EXPECT_EQ(b637.Item("txtEnderecoCedente")->Top, 74);
}

// The value "1" puts the typed line on the payer's receipt and swaps the heading label:
// lblReciboPagador takes over and lblReciboSacado is disabled. An empty value reverses both.
TEST(PreencherBoleto, DigitableLineOnThePayersReceiptWhenTheBeneficiaryAsks) {
    auto t = teste::TituloItau();
    t->Cedente.LinhaDigitavelRecibPagador = "1";
    TBoleto com;
    t->PreencherBoleto(com);
    EXPECT_EQ(Valor(com, "txtLinhaDigitavel"), "34191.09123 34567.800056 71234.570001 5 10000000010000");
    EXPECT_TRUE(com.Item("txtLinhaDigitavel")->Enabled);
    EXPECT_EQ(Valor(com, "lblReciboPagador"), "Recibo Pagador");
    EXPECT_FALSE(com.Item("lblReciboSacado")->Enabled);
    t->Cedente.LinhaDigitavelRecibPagador = "";
    TBoleto sem;
    t->PreencherBoleto(sem);
    EXPECT_FALSE(sem.Item("txtLinhaDigitavel")->Enabled);
    EXPECT_TRUE(sem.Item("lblReciboSacado")->Enabled);
    EXPECT_EQ(Valor(sem, "lblReciboSacado"), "Recibo do Pagador");
}

// Zeros count as blank whatever their number, for banks with short and with 17 digit numbers
// alike. The form is inspected after the exception to show that the check runs before the filling.
TEST(PreencherBoleto, EmptyOrZeroNossoNumeroIsRefusedBeforeAnythingIsWritten) {
    struct Caso {
        const char* banco;
        const char* nosso;
    };
    for (const Caso& c : {Caso{"341", ""}, Caso{"341", "000"}, Caso{"001", "00000000000000000"},
                          Caso{"104", "00000000000000000"}}) {
        auto t = teste::TituloCompleto(c.banco);
        t->NossoNumero = c.nosso;
        TBoleto b;
        try {
            t->PreencherBoleto(b);
            ADD_FAILURE() << "no error for " << c.nosso;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), std::string("Nosso Número em branco ou Inválido (") + c.nosso + ")!");
        }
        // "000-0" is the label's design text, so finding it still there, with the report title
        // empty, proves that the form was left untouched.
        EXPECT_EQ(Valor(b, "txtCodigoBanco3"), "000-0");
        EXPECT_EQ(b.ReportTitle, "");
    }
    auto t = teste::TituloCompleto("104");
    t->NossoNumero = "14000000000000123";   // 17 digits: fine
    TBoleto b;
    EXPECT_NO_THROW(t->PreencherBoleto(b));
    // Letters take another path: converting the text to a number fails, so the caller gets
    // EConvertError and not the message for blank numbers.
    t->NossoNumero = "12A";
    TBoleto nao;
    EXPECT_THROW(t->PreencherBoleto(nao), EConvertError);
}

// Code 999 has no bank class. The exact message is compared, which is why a try block is used
// where EXPECT_THROW would check the type alone.
TEST(PreencherBoleto, BankWithoutClassStopsWithTheRegistryMessage) {
    auto t = teste::TituloCompleto("999");
    TBoleto b;
    try {
        t->PreencherBoleto(b);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "O banco 999 não está disponível");
    }
}

TEST(PreencherBoleto, ItauWithoutRegisteredCollectionEmptiesItsBoxes) {
    auto t = teste::TituloItau();
    t->CobrancaRegistrada = 0;
    // A value that would normally be printed, so the empty box below shows that it was cleared and
    // not merely that there was nothing to print.
    t->ValorCobrado = Currency(90);
    TBoleto b;
    t->PreencherBoleto(b);
    for (const char* n : {"txtCarteira3", "txtValorCobrado", "lblOutrasDeducoes3", "lblOutrosAcrescimos"})
        EXPECT_EQ(Valor(b, n), "") << n;
    // The same title with the switch on is the counter-check: the value 90,00 and the deduction
    // caption come back.
    t->CobrancaRegistrada = 1;
    TBoleto r;
    t->PreencherBoleto(r);
    EXPECT_EQ(Valor(r, "txtValorCobrado"), "90,00");
    EXPECT_EQ(Valor(r, "lblOutrasDeducoes3"), "(-) Outras Deduções");
}

}  // namespace
