// Caixa's form as the standard form and its differences.
#include "boleto/engine/kvBoleto104.h"

#include "boleto/engine/kvBoletoLayout.h"

namespace vorna {

namespace {

using A = TTextAlign;

// With a single row here, LayoutPadrao adds one picture to each section and the form carries no
// other bank's logo. Diferencas resizes two of these images by name, so a name changed here must
// change there too, or AplicarDiferencas throws.
constexpr TkvLogoBanco kLogoCaixa[] = {
    {"104", "CAIXA", {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"}},
};

// The differences every grid section shares, by the compensation slip's names.
void DiferencasDaGrade(std::vector<TkvDiferenca>& d, int s) {
    // Callers write the compensation slip's name and get the section's twin: "txtCIP3" becomes
    // "txtCIP" on the receipt and "txtCip2" on the registration slip.
    auto n = [s](const char* nome3) { return NomeNaSecao(nome3, s); };
    d.push_back(Remover(s, n("QRLabel3")));
    d.push_back(Remover(s, n("txtCIP3")));
    // Mover sets absolute places, so the -4 that the grid already took on this slip has to be
    // added again: the document date goes to 92 there and to 96 in the other two sections.
    const double dy = s == kFicha ? -4 : 0;   // the registration slip's rows sit higher
    d.push_back(Dimensionar(s, n("lblDataDocumento3"), 106, 10));
    d.push_back(Mover(s, n("txtDataDocumento3"), 8, 96 + dy));
    d.push_back(Dimensionar(s, n("txtDataDocumento3"), 100, 15));
    d.push_back(Mover(s, n("lblNumeroDocumento3"), 113, 85 + dy));
    d.push_back(Mover(s, n("txtNumeroDocumento3"), 113, 96 + dy));
    d.push_back(Mover(s, n("lblCarteira3"), 116, 109 + dy));
    d.push_back(Mover(s, n("txtCarteira3"), 113, 120 + dy));
    d.push_back(Mover(s, n("lblEspecieMoeda3"), 172, 109 + dy));
    d.push_back(Mover(s, n("txtEspecieMoeda3"), 172, 120 + dy));
    d.push_back(Dimensionar(s, n("txtEspecieMoeda3"), 55, 15));
    d.push_back(MudarTexto(s, n("lblEspecieMoeda3"), "Espécie Moeda"));
    d.push_back(MudarTexto(s, n("lblQuantidadeMoeda3"), "Quantidade Moeda "));
    d.push_back(MudarTexto(s, n("lblValorMoeda3"), "xValor"));
    d.push_back(MudarTexto(s, n("lblLocalPagamento3"), "Local de Pagamento"));
    d.push_back(MudarTexto(s, n("lblValorDescontoAbatimento3"), "(-) Desconto"));
    d.push_back(MudarTexto(s, n("lblOutrasDeducoes3"), "(-) Outras Deduções/Abatimentos"));
    d.push_back(MudarTexto(s, n("lblMoraMulta3"), "(+) Mora/Multa/Juros"));
    d.push_back(Dimensionar(s, n("txtInstrucoes3"), 500, 105));
    // The columns without CIP: document date | number at 110, carteira | currency at 169.
    d.push_back(MoverRegua(s, s == kFicha ? 126 : 125, 110));
    // This rule stands in the currency row only. It lands on the same x as the rule moved just
    // before, which crosses both rows, so the box that lay between them closes.
    d.push_back(MoverRegua(s, 96, 110));
    d.push_back(MoverRegua(s, 180, 169));
    // At 6 points a line takes 8 + 2 = 10 px, so the 105 px set above hold ten lines, against nine
    // at 7 points.
    d.push_back(MudarFonte(s, n("txtInstrucoes3"), 6, false, A::Left));
}

std::vector<TkvDiferenca> Diferencas() {
    std::vector<TkvDiferenca> d = {
        Dimensionar(kEntrega, "imgNomeBancoEntrega", 136, 32),
        Dimensionar(kRecibo, "imgNomeBanco", 134, 32),
        Mover(kRecibo, "txtNomeBanco", 0, 10),
        Dimensionar(kRecibo, "txtNomeBanco", 136, 19),
        Mover(kCompensacao, "txtNomeBanco3", 0, 10),
        Dimensionar(kCompensacao, "txtNomeBanco3", 136, 19),
        Mover(kCompensacao, "imgCodigoBarras3", 21, 316),
        Dimensionar(kCompensacao, "imgCodigoBarras3", 413, 50),
        AlturaSecao(kCompensacao, 380),
        // The payer's receipt: its heading, the digitable line always shown, the service lines.
        AlturaSecao(kRecibo, 390),
        Remover(kRecibo, "txtLinhaDigitavel"),
        Remover(kRecibo, "lblReciboPagador"),
        Mover(kRecibo, "lblReciboSacado", 581, 1),
        Dimensionar(kRecibo, "lblReciboSacado", 125, 14),
        MudarFonte(kRecibo, "lblReciboSacado", 9, false, A::Right),
        Incluir(kRecibo, Val("txtLinhaDigitavel4", 224, 16, 481, A::Center, 12)),
        Mover(kRecibo, "QRShape1", -2, 380),
        Mover(kFicha, "lblFichaCaixa", 222, 11),
        Dimensionar(kFicha, "lblFichaCaixa", 483, 21),
    };
    // A 7-point line takes 11 px, so 36 px hold exactly the three lines of this text. The memo
    // ends at 343 + 36 = 379, just above the rule that the list moved to 380.
    TkvItemBoleto sac = Val("QRMemo1", 43, 343, 633, A::Center, 7, false, 36);
    sac.tipo = TkvTipoItem::Memo;
    sac.texto =
        "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\n"
        "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\n"
        "Ouvidoria: 0800 725 7474";
    d.push_back(Incluir(kRecibo, sac));
    for (int s : {kRecibo, kFicha, kCompensacao}) DiferencasDaGrade(d, s);
    return d;
}

TkvLayoutBoleto Layout104() {
    TkvLayoutBoleto l = LayoutPadrao(kLogoCaixa);
    AplicarDiferencas(l, Diferencas());
    return l;
}

}  // namespace

// The event can be connected only in the body: bandDetalhe is null until the base constructor has
// built the bands from the layout.
TBoleto104::TBoleto104() : TkvFormularioBoleto(Layout104()) { LigarAntesDaCompensacao(); }

}  // namespace vorna
