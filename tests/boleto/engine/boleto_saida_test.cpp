// The boleto's outputs: the PDF's name and folder, how it is written (replacing, never following
// a link, never half-written), printing and preview after it, the printer choice, the page
// pictures and the failures that leave no file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/boleto_pdf.h"
#include "Titulos.h"
#include "boleto/engine/kvBoleto5.h"
#include "boleto/engine/kvCobranca.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/report/Graphics.h"
#include "platform/report/Printers.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;
namespace fs = std::filesystem;

namespace {

// The title's numbers are set to 123 and 456 so that the file name can be foretold. Clock and
// printer are shared by all tests in the program, hence the reset on both sides of each test.
class SaidaBoleto : public ::testing::Test {
protected:
    void SetUp() override {
        SetWorkstationClock(EncodeDateTime(2025, 3, 14, 9, 5, 7));
        Printer().Reset();
        // Print jobs land here as directory entries, which lets Trabalhos count them without a
        // real printer.
        Printer().SetSpoolFolder(pasta_.Caminho() + "/spool");
        titulo_ = teste::TituloItau();
        titulo_->NossoNumero = "123";
        titulo_->NumeroDocumento = "456";
        titulo_->Instrucoes.Add("Não receber após o vencimento");
    }
    void TearDown() override {
        ResetWorkstationClock();
        Printer().Reset();
    }

    // The regular files of the user's temporary folder (not the spool).
    std::vector<std::string> Arquivos() const {
        // Returns an empty list when the folder does not exist yet. Directory order is
        // unspecified, so the tests compare lists of at most one name or just the size.
        std::vector<std::string> out;
        if (!fs::exists(pasta_.PastaDoUsuario())) return out;
        for (const auto& e : fs::directory_iterator(pasta_.PastaDoUsuario()))
            if (!e.is_directory()) out.push_back(e.path().filename().string());
        return out;
    }
    // Counts one entry per job and gives 0 while the spool folder has not been created.
    int Trabalhos() const {
        const fs::path spool = pasta_.Caminho() + "/spool";
        if (!fs::exists(spool)) return 0;
        return static_cast<int>(std::distance(fs::directory_iterator(spool), fs::directory_iterator()));
    }

    // Declared first, so it is destroyed last, after the title and the message list.
    teste::PastaTemporaria pasta_;
    std::unique_ptr<TkvTitulo> titulo_;
    TStringList mensagem_;
};

// The name is "Tit", 123, 456, the date 14032025 and the time 090507, run together.
TEST_F(SaidaBoleto, PdfIsNamedFromTitleAndClockInTheUsersTemporaryFolder) {
    EXPECT_EQ(titulo_->NomeArquivoBoletoPDF(), "Tit12345614032025090507.pdf");
    const std::string pdf = titulo_->GerarPDF("X", "A", mensagem_);
    EXPECT_EQ(pdf, pasta_.PastaDoUsuario() + "Tit12345614032025090507.pdf");
    EXPECT_EQ(teste::PaginasPdf(pdf), 1);
    // A document number with a path separator stays one file name in the same folder.
    titulo_->NumeroDocumento = "45/6";
    EXPECT_EQ(titulo_->GerarPDF("X", "A", mensagem_), pasta_.PastaDoUsuario() + "Tit12345-614032025090507.pdf");
    titulo_->NumeroDocumento = "../../x";
    // parent_path drops the closing slash, so it is added back before comparing. A document number
    // made of "../" parts must not move the file out of the folder.
    EXPECT_EQ(fs::path(titulo_->GerarPDF("X", "A", mensagem_)).parent_path().string() + "/", pasta_.PastaDoUsuario());
}

TEST_F(SaidaBoleto, SameNameWithinOneSecondReplacesTheFileAndNeverFollowsALink) {
    const std::string primeiro = titulo_->GerarPDF("X", "A", mensagem_);
    // The new amount is the proof of replacement: the path stays the same while the page now reads
    // 250,00.
    titulo_->ValorDocumento = Currency(250);
    EXPECT_EQ(titulo_->GerarPDF("X", "A", mensagem_), primeiro);
    EXPECT_NE(teste::TextoPdf(primeiro).find("250,00"), std::string::npos);
    // One name in the folder also shows that no working file was left beside the PDF.
    EXPECT_EQ(Arquivos(), std::vector<std::string>{"Tit12345614032025090507.pdf"});

    const std::string alvo = pasta_.Caminho() + "/alvo.txt";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // link is made.
    std::ofstream(alvo) << "intocado";
    fs::remove(primeiro);
    // A link now stands where the PDF will go. Writing must put a regular file in its place and
    // leave the link's target with its old content.
    fs::create_symlink(alvo, primeiro);
    titulo_->GerarPDF("X", "A", mensagem_);
    EXPECT_FALSE(fs::is_symlink(primeiro));
    EXPECT_EQ(teste::PaginasPdf(primeiro), 1);
    std::ifstream in(alvo);
    // The extra parentheses around the first iterator are needed; without them the line would
    // declare a function.
    std::string conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(conteudo, "intocado");
}

TEST_F(SaidaBoleto, PdfThatCannotBeWrittenRaisesAndLeavesNothing) {
    const std::string caminho = pasta_.PastaDoUsuario() + titulo_->NomeArquivoBoletoPDF();
    // This creates the user's folder too, so the empty list below comes from looking into a real
    // folder. Arquivos skips directories and would report a leftover working file.
    fs::create_directories(caminho);   // something that is no file stands at the path
    EXPECT_THROW(titulo_->GerarPDF("X", "A", mensagem_), Exception);
    EXPECT_TRUE(fs::is_directory(caminho));
    EXPECT_TRUE(Arquivos().empty());
}

// The number is checked before the list is touched, so a caller that catches the error still has
// its earlier lines.
TEST_F(SaidaBoleto, InvalidNossoNumeroWritesNoFileAndLeavesTheMessageListAlone) {
    mensagem_.Add("anterior");
    titulo_->NossoNumero = "000";
    try {
        titulo_->GerarPDF("X", "A", mensagem_);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Nosso Número em branco ou Inválido (000)!");
    }
    EXPECT_TRUE(Arquivos().empty());
    EXPECT_EQ(mensagem_.Items(), std::vector<std::string>{"anterior"});
}

TEST_F(SaidaBoleto, MessageListHoldsThePayersReceiptInstructionLines) {
    titulo_->GeraObsevacaoPadraoVariaveis = 1;
    titulo_->ValorAbatimento = Currency(150);
    titulo_->DataAbatimento = EncodeDate(2025, 3, 10);
    titulo_->ValorDesconto = Currency(5);
    titulo_->ValorMoraJuros = Currency::FromCents(33);
    titulo_->DataMoraJuros = EncodeDate(2025, 2, 23);
    // A successful run replaces the list's content: "anterior" must be gone afterwards, unlike in
    // the refused case above.
    mensagem_.Add("anterior");
    const std::string pdf = titulo_->GerarPDF("X", "A", mensagem_);
    const std::vector<std::string> linhas = {
        "Conceder abatimento de R$ 150,00 para pagamento até 10/03/2025", "Conceder desconto de R$ 5,00",
        "Cobrar juros de R$ 0,33 por dia de atraso para pagamento a partir de 23/02/2025",
        "Não receber após o vencimento"};
    EXPECT_EQ(mensagem_.Items(), linhas);
    const std::string texto = teste::TextoPdf(pdf);
    // Each line appears twice on the page because two instruction boxes are printed, one on the
    // payer's receipt and one on the compensation slip.
    for (const std::string& l : linhas) EXPECT_EQ(teste::Ocorrencias(texto, l), 2) << l;
}

TEST_F(SaidaBoleto, InstructionBoxesAreCutAtNineLinesAndTheSectionsDoNotGrow) {
    // SetUp added a line of its own. If it stayed, the ninth line would be number 8 and the check
    // for number 9 would fail.
    titulo_->Instrucoes.Clear();
    for (int i = 1; i <= 12; ++i) titulo_->Instrucoes.Add("Instrução número " + std::to_string(i));
    const std::string pdf = titulo_->GerarPDF("X", "A", mensagem_);
    EXPECT_EQ(mensagem_.Count(), 12);
    EXPECT_EQ(teste::PaginasPdf(pdf), 1);
    const std::string texto = teste::TextoPdf(pdf);
    // Number 9 is the last line that fits, and its text is not the start of another one, as number
    // 1 would be of 10, 11 and 12. The message list still holds the full twelve.
    EXPECT_EQ(teste::Ocorrencias(texto, "Instrução número 9"), 2);
    EXPECT_EQ(texto.find("Instrução número 10"), std::string::npos);
}

// "X" just writes, "I" also sends one job and "V" also opens a preview. The job count must stay at
// 1 after the preview.
TEST_F(SaidaBoleto, OperationPrintsOrPreviewsAfterWriting) {
    titulo_->GerarPDF("X", "A", mensagem_);
    EXPECT_EQ(Trabalhos(), 0);
    titulo_->GerarPDF("I", "A", mensagem_);
    EXPECT_EQ(Trabalhos(), 1);
    UiDriver ui;
    // Given before the preview opens, since the test cannot act while GerarPDF is running.
    ui.ClosePreview();
    titulo_->GerarPDF("V", "A", mensagem_);
    ASSERT_EQ(ui.Previews().size(), 1u);
    EXPECT_EQ(ui.Previews()[0].pages.size(), 1u);
    EXPECT_EQ(ui.Previews()[0].pages[0].height, 1123);
    EXPECT_EQ(Trabalhos(), 1);
    // Three runs, one file: the clock did not move, so each run replaced the PDF of the one
    // before.
    EXPECT_EQ(Arquivos().size(), 1u);
}

TEST_F(SaidaBoleto, VisualizarAndImprimirUseThePreviewAndTheDefaultPrinter) {
    UiDriver ui;
    ui.ClosePreview();
    titulo_->Visualizar();
    ASSERT_EQ(ui.Previews().size(), 1u);
    // The caption ends after "Sacado: " because this title has no payer name.
    EXPECT_EQ(ui.Previews()[0].caption, " Cobrança - 456  Banco Itaú S.A. - Sacado: ");
    titulo_->Imprimir();
    EXPECT_EQ(Trabalhos(), 1);
    // Neither call goes through the PDF, so the user's folder stays empty.
    EXPECT_TRUE(Arquivos().empty());
}

TEST_F(SaidaBoleto, FirstPrinterNamedPdfIsChosenUnlessTheOriginIsA) {
    Printer().ClearPrinters();
    Printer().AddPrinter("Laser 2");
    Printer().AddPrinter("Escritório PDF", "vorna-sem-destino");
    Printer().AddPrinter("pdf-writer");
    TBoleto b;
    titulo_->SelecionarImpressoraPDF(b);
    // Indexes start at 0, so 1 is "Escritório PDF". "pdf-writer" at 2 comes later and loses, and a
    // printer without the word is passed over.
    EXPECT_EQ(b.PrinterIndex, 1);
    // The chosen printer is a destination that refuses jobs: printing shows which one was taken.
    try {
        titulo_->GerarPDF("I", "", mensagem_);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("Escritório PDF"), std::string::npos) << e.Message();
    }
    // Counted after the refused job, so that whatever that attempt left behind cannot disturb the
    // comparison.
    const int antes = Trabalhos();
    titulo_->GerarPDF("I", "A", mensagem_);   // the default printer, which spools
    EXPECT_EQ(Trabalhos(), antes + 1);
    Printer().ClearPrinters();
    Printer().AddPrinter("Laser 2");
    TBoleto semPdf;
    titulo_->SelecionarImpressoraPDF(semPdf);
    // With no PDF printer in the list the index stays at -1, and writing the file still works
    // because it needs no printer.
    EXPECT_EQ(semPdf.PrinterIndex, -1);
    EXPECT_EQ(teste::PaginasPdf(titulo_->GerarPDF("X", "", mensagem_)), 1);
}

// 794 by 1123 pixels is an A4 page at 96 dots per inch. The slip's picture keeps the full width
// and has 404 rows.
TEST_F(SaidaBoleto, PageAndCompensationSlipPictures) {
    const std::unique_ptr<TBitmap> pagina = titulo_->ImagemBoleto();
    EXPECT_EQ(pagina->Width(), 794);
    EXPECT_EQ(pagina->Height(), 1123);
    EXPECT_TRUE(pagina->Monochrome());
    // With the registration slip on, the compensation slip fills the page's lower part.
    titulo_->ImprimeFichaRegistro = tSim;
    const std::unique_ptr<TBitmap> ficha = titulo_->ImagemFichaCompensacao();
    EXPECT_EQ(ficha->Width(), 794);
    EXPECT_EQ(ficha->Height(), 404);
    // The compensation slip starts at row 725 of the page, its bars 316 rows lower: the row
    // through them changes colour at every bar.
    int trocas = 0;
    for (int x = 1; x < ficha->Width(); ++x) trocas += ficha->Pixel(x, 346) != ficha->Pixel(x - 1, 346);
    // The 44 digits make 114 bars, counting the start and stop patterns, and so about 228 colour
    // changes. The limit of 150 leaves room for drawing differences.
    EXPECT_GT(trocas, 150);
    int trocasAcima = 0;
    for (int x = 1; x < ficha->Width(); ++x) trocasAcima += ficha->Pixel(x, 300) != ficha->Pixel(x - 1, 300);
    // A row above the bars crosses just frames and texts. The low count shows that the first row
    // really ran through the bars.
    EXPECT_LT(trocasAcima, 60);
}

// The numbers arrive as texts with a decimal comma, and the sum is written without trailing zeros:
// 1,5 + 2 + 0,25 gives "3,75", and -1 + 1 + 0 gives "0".
TEST(ModuloHsbc, AddsThreeNumbersInTheWorkstationsSettings) {
    TkvTitulo t;
    EXPECT_EQ(t.ModuloHsbc("1,5", "2", "0,25"), "3,75");
    EXPECT_EQ(t.ModuloHsbc("-1", "1", "0"), "0");
    EXPECT_THROW(t.ModuloHsbc("1,5", "dois", "0"), EConvertError);
}

}  // namespace
