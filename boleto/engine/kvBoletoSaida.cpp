// The boleto's outputs: preview, print, PDF file and page pictures. Each picks the form by the
// title's bank, fills it, uses it and frees it, also when a step fails.
#include <cmath>
#include <memory>

#include "boleto/engine/kvBoleto021.h"
#include "boleto/engine/kvBoleto104.h"
#include "boleto/engine/kvBoleto5.h"
#include "boleto/engine/kvBoleto5SemRegistro.h"
#include "boleto/engine/kvCobranca.h"
#include "frame/U_Funcoes.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/report/Graphics.h"
#include "platform/report/Printers.h"
#include "platform/report/Render.h"
#include "platform/shell/Shell.h"

namespace vorna {

namespace {

// The unique_ptr owns the form before preencher runs, so an exception while filling still frees
// it. F and preencher go together: the member must be the one that accepts that concrete form.
template <class F, class P>
std::unique_ptr<TkvFormularioBoleto> Preenchido(TkvTitulo& t, P preencher) {
    auto f = std::make_unique<F>();
    (t.*preencher)(*f);
    return f;
}

// The bank code decides, and the order of the tests matters only for 399: with CobrancaRegistrada
// at 0 it takes the unregistered form, otherwise it falls through to TBoleto like a bank that has
// no test here.
std::unique_ptr<TkvFormularioBoleto> CriarBoleto(TkvTitulo& t) {
    const std::string& banco = t.Cedente.ContaBancaria.Banco.Codigo();
    if (banco == "399" && t.CobrancaRegistrada == 0)
        return Preenchido<TBoletoSemRegistro>(t, &TkvTitulo::PreencherBoletoSemRegistro);
    if (banco == "104") return Preenchido<TBoleto104>(t, &TkvTitulo::PreencherBoleto104);
    if (banco == "021") return Preenchido<TBoleto021>(t, &TkvTitulo::PreencherBoleto021);
    return Preenchido<TBoleto>(t, &TkvTitulo::PreencherBoleto);
}

void ExportarBoletoPDF(const TkvTitulo& t, TkvFormularioBoleto& boleto, const std::string& arquivo,
                       const std::string& origemGeracao) {
    // The printer is picked before Prepare so that the pages are laid out with PrinterIndex
    // already set. Origin "A" keeps whatever printer the form came with.
    if (origemGeracao != "A") t.SelecionarImpressoraPDF(boleto);
    boleto.Prepare();
    // Written to a new file beside the target and renamed over it: never a half-written PDF,
    // and a link at the target is replaced, not followed.
    RenderPdf(boleto.PreparedPages(), arquivo, boleto.ReportTitle);
}

// The page's own pixel size: 794 x 1123 at 96 per inch.
constexpr int kLarguraPagina = 794;
// At 96 per inch a 297 mm sheet is 297 / 25.4 x 96 = 1122.5, taken as 1123. The row offsets in
// ImagemFichaCompensacao are counted in this height.
constexpr int kAlturaPagina = 1123;

}  // namespace

// The temporary pointer lives until the end of the statement, so the form exists for the whole
// Preview call and is freed right after it.
void TkvTitulo::Visualizar() { CriarBoleto(*this)->Preview(); }

void TkvTitulo::Imprimir() { CriarBoleto(*this)->Print(); }

// The name joins both document numbers and the current time. OnlyDigits strips the separators of
// the regional format, so 14:07:09 ends as 140709.
std::string TkvTitulo::NomeArquivoBoletoPDF() const {
    const TFormatSettings& fs = FormatSettings();
    const std::string agora = FormatDateTime(fs.ShortDateFormat + " " + fs.LongTimeFormat, Now());
    return "Tit" + NomeArquivoValido(NossoNumero) + NomeArquivoValido(NumeroDocumento) + OnlyDigits(agora) + ".pdf";
}

// The path is computed once and kept, because a second call to NomeArquivoBoletoPDF would read the
// clock again and could name a different file.
std::string TkvTitulo::GerarPDF(const std::string& Operacao, const std::string& OrigemGeracao,
                                TStringList& MensagemInstrucao) {
    const std::string caminho = TempFolder() + NomeArquivoBoletoPDF();
    GerarPDFEm(caminho, Operacao, OrigemGeracao, MensagemInstrucao);
    return caminho;
}

void TkvTitulo::GerarPDFEm(const std::string& caminho, const std::string& Operacao, const std::string& OrigemGeracao,
                           TStringList& MensagemInstrucao) {
    std::unique_ptr<TkvFormularioBoleto> boleto = CriarBoleto(*this);
    MensagemInstrucao.Clear();
    // The list was cleared first, so a form without this memo leaves the caller with no
    // instructions rather than those of an earlier title.
    if (TQRMemo* m = boleto->Memo("txtInstrucoes"))
        for (int i = 0; i < m->Lines.Count(); ++i) MensagemInstrucao.Add(m->Lines[i]);
    ExportarBoletoPDF(*this, *boleto, caminho, OrigemGeracao);
    // Just the first character counts, and its case matters: "I" and "Imprimir" both print, "i"
    // does nothing. An empty text becomes '\0', which matches neither branch, so the PDF is the
    // sole output.
    const char op = Operacao.empty() ? '\0' : Operacao[0];
    if (op == 'I') boleto->Print();
    else if (op == 'V') boleto->Preview();
}

// The first printer with PDF in its name wins, whatever the case. With no match PrinterIndex stays
// as it was.
void TkvTitulo::SelecionarImpressoraPDF(TQuickRep& report) const {
    const std::vector<std::string> impressoras = Printer().Printers();
    for (size_t i = 0; i < impressoras.size(); ++i) {
        if (AnsiUpperCase(impressoras[i]).find("PDF") == std::string::npos) continue;
        if (report.PrinterIndex != static_cast<int>(i)) report.PrinterIndex = static_cast<int>(i);
        return;
    }
}

// This picture uses TBoleto whatever the bank, without going through CriarBoleto, and holds the
// first page alone.
std::unique_ptr<TBitmap> TkvTitulo::ImagemBoleto() {
    TBoleto boleto;
    PreencherBoleto(boleto);
    boleto.Prepare();
    auto imagem = std::make_unique<TBitmap>();
    imagem->LoadFromBytes(RenderPng(boleto.PreparedPages().at(0), 96));
    // The fixed size is what the crop in ImagemFichaCompensacao counts on.
    imagem->SetSize(kLarguraPagina, kAlturaPagina);
    imagem->SetMonochrome(true);
    return imagem;
}

// Cuts the lower part out of the page picture. With a 794 x 1123 page the result is 794 x 404.
std::unique_ptr<TBitmap> TkvTitulo::ImagemFichaCompensacao() {
    const std::unique_ptr<TBitmap> pagina = ImagemBoleto();
    const int w = pagina->Width();
    const int h = pagina->Height() - 719;
    auto ficha = std::make_unique<TBitmap>(w, h, TPixelFormat::pf1bit);
    // Columns 35 to 762 and rows from 720 down, stretched to the new picture's width.
    const double escalaX = (762.0 - 35.0) / w;
    const double escalaY = static_cast<double>(pagina->Height() - 720) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For x = 793 the source column is 35 + int(793 x 727 / 794) = 761. The min calls keep
            // the source inside the page.
            const int sx = std::min(w - 1, 35 + static_cast<int>(x * escalaX));
            const int sy = std::min(pagina->Height() - 1, 720 + static_cast<int>(y * escalaY));
            ficha->SetPixel(x, y, pagina->Pixel(sx, sy));
        }
    return ficha;
}

std::string TkvTitulo::ModuloHsbc(const std::string& Valor1, const std::string& Valor2,
                                  const std::string& Valor3) const {
    return FloatToStr(StrToFloat(Valor1) + StrToFloat(Valor2) + StrToFloat(Valor3));
}

}  // namespace vorna
