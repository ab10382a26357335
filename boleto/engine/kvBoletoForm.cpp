// Builds a boleto form's bands and printables from its layout and finds them again by name.
#include "boleto/engine/kvBoletoForm.h"

#include <cmath>

#include "boleto/engine/kvBoletoLayout.h"
#include "platform/base/StringList.h"
#include "platform/base/Text.h"
#include "platform/report/Graphics.h"
#include "platform/report/Render.h"

namespace vorna {

namespace {

// A layout item without a font size (0 or less), such as a rule or an image, falls back to 8
// points.
TReportFont Fonte(const TkvItemBoleto& i) {
    TReportFont f;
    f.Name = "Arial";
    f.Size = i.fonte > 0 ? i.fonte : 8;
    f.Style = i.negrito ? static_cast<unsigned>(rfsBold) : 0u;
    return f;
}

void Posicionar(TQRPrintable& p, const TkvItemBoleto& i) {
    p.SetName(i.nome);
    p.SetBounds(i.x, i.y, i.w, i.h);
}

// Lines of a font in a height of the form's grid, where a text line is Arial's ascent and
// descent each rounded up to whole pixels (a 7-pt line is 11 px, so 105 px hold nine lines).
int LinhasNaAltura(double pt, double altura) {
    const double px = pt * 96.0 / 72.0;
    const double linha = std::ceil(px * 0.905) + std::ceil(px * 0.212);
    // Rounding down leaves out a line that would fit only in part: 105 / 11 is 9.5 and gives 9.
    return static_cast<int>(std::floor(altura / linha));
}

// Creates the printable that suits the item's type, then gives all types their name, bounds, font
// and alignment in one place. The map only points to the printable, for lookup by name.
void CriarItem(TQRBand* banda, const TkvItemBoleto& i, std::unordered_map<std::string, TQRPrintable*>& itens,
               TTextMeasurer& medida) {
    TQRPrintable* p = nullptr;
    switch (i.tipo) {
    case TkvTipoItem::Rotulo:
    case TkvTipoItem::Campo: {
        auto* l = new TQRLabel(banda);
        l->Caption = i.texto;
        // A caption without a width sizes itself; every other text aligns in its box.
        l->AutoSize = i.w <= 0;
        p = l;
        break;
    }
    case TkvTipoItem::Memo: {
        auto* m = new TQRMemo(banda);
        m->Lines.SetText(i.texto);
        m->WordWrap = true;
        // Only left-aligned memos are justified; a centred one keeps its alignment.
        m->FullJustify = i.alinhamento == TTextAlign::Left;
        m->AutoSize = false;
        p = m;
        break;
    }
    case TkvTipoItem::Imagem: {
        auto* img = new TQRImage(banda);
        img->Stretch = true;
        p = img;
        break;
    }
    case TkvTipoItem::LinhaH:
    case TkvTipoItem::LinhaV: {
        auto* s = new TQRShape(banda);
        s->Shape = i.tipo == TkvTipoItem::LinhaH ? TQRShapeType::qrsHorLine : TQRShapeType::qrsVertLine;
        s->Pen.Width = 1;
        p = s;
        break;
    }
    }
    // The bounds must come before the memo height below, because SetBounds would overwrite it with
    // the layout's height.
    Posicionar(*p, i);
    p->Font = Fonte(i);
    // A memo keeps as many lines as its height holds on the form, whatever the drawn line height.
    if (i.tipo == TkvTipoItem::Memo) p->Height = LinhasNaAltura(p->Font.Size, i.h) * medida.LineHeight(p->Font) + 0.01;
    p->Alignment = i.alinhamento;
    if (i.lados) {
        p->Frame.DrawLeft = p->Frame.DrawRight = true;
        p->Frame.Width = 1;
    }
    // Most rules have no name and can't be looked up later. The map covers the whole form, so a
    // name used twice, even in two sections, would find only the printable created last.
    if (!i.nome.empty()) itens[i.nome] = p;
}

}  // namespace

TkvFormularioBoleto::TkvFormularioBoleto(const TkvLayoutBoleto& layout) {
    Page.PaperWidth = 210;
    Page.PaperHeight = 297;
    Page.TopMargin = 5;
    Page.BottomMargin = 0;
    Page.LeftMargin = 10;
    Page.RightMargin = 10;
    PrintIfEmpty = true;
    Font = TReportFont{"Arial", 10, 0, 0x000000};
    Montar(layout);
}

// The components go while itens_, logos_ and barras_ still exist, since members are destroyed only
// after this body.
TkvFormularioBoleto::~TkvFormularioBoleto() { DestroyComponents(); }

// Creates the four bands, then fills each from the layout section of the same index. Logos start
// hidden, so a form shows none until MostrarLogo is called.
void TkvFormularioBoleto::Montar(const TkvLayoutBoleto& layout) {
    QRBandComprovanteEntrega = new TQRBand(this, TQRBandType::rbTitle);
    // Both sub-details print once after the title band: the form has no detail band.
    QRSubDetail1 = new TQRSubDetail(this);
    QRFichaRegistro = new TQRSubDetail(this);
    bandDetalhe = new TQRBand(this, TQRBandType::rbSummary);
    for (TQRSubDetail* sd : {QRSubDetail1, QRFichaRegistro}) sd->PrintIfEmpty = true;
    TTextMeasurer medida;
    for (int s = 0; s < 4; ++s) {
        TQRBand* banda = Secao(s);
        banda->SetName(layout.secoes[s].banda);
        banda->Height = layout.secoes[s].altura;
        for (const TkvItemBoleto& i : layout.secoes[s].itens) {
            CriarItem(banda, i, itens_, medida);
            // Only an image with a bank is a logo. The bar picture has none, so it stays enabled
            // and LimparLogos leaves it alone.
            if (i.tipo == TkvTipoItem::Imagem && !i.banco.empty()) {
                // The cast holds because CriarItem has just stored a TQRImage under this name,
                // which therefore must not be empty.
                auto* img = static_cast<TQRImage*>(itens_[i.nome]);
                logos_[img] = i.banco;
                img->Enabled = false;
            }
        }
    }
}

TQRBand* TkvFormularioBoleto::Secao(int secao) const {
    switch (secao) {
    case kEntrega: return QRBandComprovanteEntrega;
    case kRecibo: return QRSubDetail1;
    case kFicha: return QRFichaRegistro;
    default: return bandDetalhe;
    }
}

TQRPrintable* TkvFormularioBoleto::Item(std::string_view nome) const {
    auto it = itens_.find(std::string(nome));
    return it == itens_.end() ? nullptr : it->second;
}

// These three return nullptr both for an unknown name and for a printable of another type:
// Rotulo("txtInstrucoes3") finds a memo and gives nullptr.
TQRLabel* TkvFormularioBoleto::Rotulo(std::string_view nome) const { return dynamic_cast<TQRLabel*>(Item(nome)); }
TQRMemo* TkvFormularioBoleto::Memo(std::string_view nome) const { return dynamic_cast<TQRMemo*>(Item(nome)); }
TQRImage* TkvFormularioBoleto::Imagem(std::string_view nome) const { return dynamic_cast<TQRImage*>(Item(nome)); }

std::string TkvFormularioBoleto::BancoDoLogo(const TQRImage& imagem) const {
    auto it = logos_.find(&imagem);
    return it == logos_.end() ? "" : it->second;
}

// Draws the picture anew on each call at the image's present size, so a logo resized by a bank's
// differences gets a picture of that size. An image that is not a logo is left untouched.
void TkvFormularioBoleto::MostrarLogo(TQRImage& imagem) const {
    const std::string banco = BancoDoLogo(imagem);
    if (banco.empty()) return;
    imagem.Picture.SetBitmap(*LogoBanco(banco, static_cast<int>(imagem.Width), static_cast<int>(imagem.Height)));
    imagem.Enabled = true;
}

void TkvFormularioBoleto::LimparLogos(int secao) const {
    for (const auto& [img, banco] : logos_) {
        if (img->Band() != Secao(secao)) continue;
        // The map's keys are const pointers, but Montar created the images as non-const objects,
        // so they may be changed through this cast.
        auto* i = const_cast<TQRImage*>(img);
        i->Picture.Clear();
        i->Enabled = false;
    }
}

// The bitmap is kept in barras_ as well as painted, so that the before-print event can paint it
// again.
void TkvFormularioBoleto::DefinirCodigoBarras(const TBitmap& barras) {
    barras_ = std::make_unique<TBitmap>();
    barras_->Assign(barras);
    if (TQRImage* img = Imagem("imgCodigoBarras3")) img->Picture.SetBitmap(*barras_);
}

void TkvFormularioBoleto::bandDetalheBeforePrint(TQRBand*, bool& printBand) {
    // Until DefinirCodigoBarras has been called there is no bitmap, and the image keeps what it
    // has.
    if (TQRImage* img = Imagem("imgCodigoBarras3"); img && barras_) img->Picture.SetBitmap(*barras_);
    printBand = true;
}

void TkvFormularioBoleto::LigarAntesDaCompensacao() {
    // The handler captures this, so it is valid only as long as the form stays at the same
    // address.
    bandDetalhe->BeforePrint = [this](TQRBand* sender, bool& printBand) { bandDetalheBeforePrint(sender, printBand); };
}

// Draws the number in the left 30% and the name in the rest. At 132 x 32 the number's box runs
// from x 2 to 41.6 and the name's from 41.6 to 130, both centred on the height.
std::unique_ptr<TBitmap> LogoBanco(const std::string& banco, int largura, int altura) {
    TReportPage pagina;
    pagina.width = largura;
    pagina.height = altura;
    TPageShape moldura;
    moldura.box = {0, 0, static_cast<double>(largura), static_cast<double>(altura)};
    moldura.penWidth = 1;
    pagina.Add(moldura);
    TPageText numero;
    numero.box = {2, altura / 2.0 - 9, largura * 0.3, 18};
    numero.font = TReportFont{"Arial", 11, rfsBold, 0x000000};
    numero.align = TTextAlign::Center;
    numero.lines = {banco};
    pagina.Add(numero);
    TPageText nome;
    nome.box = {largura * 0.3 + 2, altura / 2.0 - 8, largura * 0.7 - 4, 16};
    nome.font = TReportFont{"Arial", 9, rfsBold, 0x000000};
    nome.align = TTextAlign::Center;
    // A bank that NomeCurtoLogo doesn't know gives an empty name, so the picture shows only the
    // frame and the number.
    nome.lines = {NomeCurtoLogo(banco)};
    pagina.Add(nome);
    auto bmp = std::make_unique<TBitmap>();
    bmp->LoadFromBytes(RenderPng(pagina, 96));
    return bmp;
}

}  // namespace vorna
