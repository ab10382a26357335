// The boleto forms as data: each form is a list of sections (band, height) holding items (captions,
// value fields, multi-line texts, pictures, rules) with their component name, place, size, font
// and alignment, in pixels of a 96-per-inch grid relative to the section. The standard form is
// described once; the other forms are that description with a list of differences applied.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/report/PageModel.h"

namespace vorna {

enum class TkvTipoItem : unsigned char {
    Rotulo,   // a fixed caption
    Campo,    // a value field the filler writes
    Memo,     // lines of text, word-wrapped, fully justified, cut at the box
    Imagem,   // a stretched picture (bank logos, bar code)
    LinhaH,   // a 1-px rule across w
    LinhaV,   // a 1-px rule down h
};

struct TkvItemBoleto {
    std::string nome;               // component name; empty for rules
    TkvTipoItem tipo = TkvTipoItem::Rotulo;
    double x = 0, y = 0, w = 0, h = 0;
    double fonte = 0;               // points
    bool negrito = false;
    TTextAlign alinhamento = TTextAlign::Left;
    std::string texto;              // caption, or the design placeholder of a value field
    std::string banco;              // logos: the bank whose picture the image shows
    bool lados = false;             // a 1-px rule at the left and right of the box
};

// Sections in print order: delivery receipt, payer's receipt, registration slip, compensation slip.
enum TkvSecao { kEntrega = 0, kRecibo = 1, kFicha = 2, kCompensacao = 3 };

struct TkvSecaoLayout {
    std::string banda;              // band component name
    double altura = 0;
    std::vector<TkvItemBoleto> itens;
};

struct TkvLayoutBoleto {
    TkvSecaoLayout secoes[4];
    TkvItemBoleto* Item(int secao, const std::string& nome);
};

// The logo images of one bank in the four sections (an empty name: none in that section).
struct TkvLogoBanco {
    const char* banco;
    const char* curto;              // the short name the placeholder picture shows
    const char* nomes[4];
};

// One difference of a form from the standard one: what changes in which item of which section.
struct TkvDiferenca {
    enum Tipo : unsigned char { Posicao, Tamanho, Fonte, Texto, Remover, Incluir, Altura, Renomear, Deslocar, MoverRegua } tipo;
    int secao;
    TkvItemBoleto item;             // the item's name, and the new values of what changes
};

TkvDiferenca Mover(int secao, const std::string& nome, double x, double y);
TkvDiferenca Dimensionar(int secao, const std::string& nome, double w, double h);
TkvDiferenca MudarFonte(int secao, const std::string& nome, double pt, bool negrito, TTextAlign a);
TkvDiferenca MudarTexto(int secao, const std::string& nome, const std::string& texto);
TkvDiferenca Remover(int secao, const std::string& nome);
TkvDiferenca Incluir(int secao, const TkvItemBoleto& item);
TkvDiferenca AlturaSecao(int secao, double altura);
TkvDiferenca Renomear(int secao, const std::string& nome, const std::string& novoNome);
// Moves every item of the section at or below y down by dy; a vertical rule that crosses y grows.
TkvDiferenca Deslocar(int secao, double y, double dy);
// Moves the vertical rules of the section that stand at x to novoX (a column that moves or goes).
TkvDiferenca MoverRegua(int secao, double x, double novoX);
// The name in `secao` of a grid item named as in the compensation slip ("txtNossoNumero3").
std::string NomeNaSecao(const std::string& nome3, int secao);

// The standard form with the given logo table (the standard one for TBoleto).
TkvLayoutBoleto LayoutPadrao(std::span<const TkvLogoBanco> logos);
std::span<const TkvLogoBanco> LogosPadrao();
// The short name a bank's logo shows (the banks of the standard table, Caixa and BANESTES).
std::string NomeCurtoLogo(const std::string& banco);
// Applies the differences in order; a difference naming an item the layout lacks raises.
void AplicarDiferencas(TkvLayoutBoleto& layout, std::span<const TkvDiferenca> diferencas);

// Item makers shared by the layouts.
TkvItemBoleto Rot(const std::string& nome, double x, double y, const std::string& texto, double w = 0,
                  double pt = 6, TTextAlign a = TTextAlign::Left, bool negrito = false);
TkvItemBoleto Val(const std::string& nome, double x, double y, double w, TTextAlign a = TTextAlign::Left,
                  double pt = 8, bool negrito = false, double h = 0);
TkvItemBoleto Img(const std::string& nome, double x, double y, double w, double h, const std::string& banco = "");

}  // namespace vorna
