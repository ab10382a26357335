// What the four boleto forms share: an A4 banded report built from a layout description (the
// four sections as title band, two sub-detail bands printed even when empty and a summary band),
// its printables found by component name, the bank logos shown on demand and the bar picture
// that the compensation slip repaints before it prints.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/report/QuickRep.h"

namespace vorna {

struct TkvLayoutBoleto;

class TkvFormularioBoleto : public TQuickRep {
    VORNA_CLASS(TkvFormularioBoleto, TQuickRep)
public:
    ~TkvFormularioBoleto() override;

    TQRBand* QRBandComprovanteEntrega = nullptr;
    TQRSubDetail* QRSubDetail1 = nullptr;
    TQRSubDetail* QRFichaRegistro = nullptr;
    TQRBand* bandDetalhe = nullptr;
    TQRBand* Secao(int secao) const;

    // The printable of that name in any section; nullptr when the form has none.
    TQRPrintable* Item(std::string_view nome) const;
    TQRLabel* Rotulo(std::string_view nome) const;
    TQRMemo* Memo(std::string_view nome) const;
    TQRImage* Imagem(std::string_view nome) const;

    // The bank whose picture a logo image shows ("" for an image that is not a logo).
    std::string BancoDoLogo(const TQRImage& imagem) const;
    // Gives a logo image its bank's picture back and shows it.
    void MostrarLogo(TQRImage& imagem) const;
    // Empties and hides every logo image of a section.
    void LimparLogos(int secao) const;

    // The bar picture the compensation slip prints; painted into imgCodigoBarras3.
    void DefinirCodigoBarras(const TBitmap& barras);

protected:
    explicit TkvFormularioBoleto(const TkvLayoutBoleto& layout);
    // The compensation slip's before-print event: repaints the bar picture and lets it print.
    void bandDetalheBeforePrint(TQRBand* sender, bool& printBand);
    void LigarAntesDaCompensacao();

private:
    void Montar(const TkvLayoutBoleto& layout);
    std::unordered_map<std::string, TQRPrintable*> itens_;
    std::unordered_map<const TQRImage*, std::string> logos_;
    std::unique_ptr<TBitmap> barras_;
};

// The picture a logo image shows: a frame holding the bank's number and short name.
std::unique_ptr<TBitmap> LogoBanco(const std::string& banco, int largura, int altura);

}  // namespace vorna
