// The unregistered-HSBC form as the standard form and its differences.
#include "boleto/engine/kvBoleto5SemRegistro.h"

#include "boleto/engine/kvBoletoLayout.h"

namespace vorna {

namespace {

using A = TTextAlign;

constexpr TkvLogoBanco kLogos[] = {
    {"399", "HSBC", {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"}},
    {"356", "Banco Real", {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"}},
};

// The fixed captions of the two middle boxes of the right-hand column, named by section.
struct Fixos {
    int secao;
    const char* deducoes;
    const char* acrescimos;
    double yParcela, yValorParcela;
};
constexpr Fixos kFixos[] = {
    {kRecibo, "QRLabel1", "QRLabel2", 36, 46},
    {kFicha, "QRLabel11", "QRLabel13", 33, 43},
    {kCompensacao, "QRLabel3", "QRLabel4", 37, 47},
};

void DiferencasDaGrade(std::vector<TkvDiferenca>& d, const Fixos& f) {
    const int s = f.secao;
    auto n = [s](const char* nome3) { return NomeNaSecao(nome3, s); };
    const char* suf = s == kRecibo ? "" : s == kFicha ? "2" : "3";
    d.push_back(Remover(s, n("QRLabel3")));
    d.push_back(Remover(s, n("txtCIP3")));
    d.push_back(Remover(s, n("txtEnderecoCedente3")));
    d.push_back(Renomear(s, n("lblOutrasDeducoes3"), f.deducoes));
    d.push_back(Renomear(s, n("lblOutrosAcrescimos3"), f.acrescimos));
    d.push_back(MudarTexto(s, n("lblNomeCedente3"), "Cedente"));
    d.push_back(MudarTexto(s, n("lblAgenciaCodigoCedente3"), "Agência/Código Cedente"));
    d.push_back(MudarTexto(s, n("lblSacado3"), "Sacado"));
    d.push_back(MudarTexto(s, n("lblSacadoCPFCGC3"), "CPF/CNPJ do Sacado"));
    d.push_back(MudarTexto(s, n("lblDataDocumento3"), "Data de Emissão"));
    d.push_back(MudarTexto(s, n("lblInstrucoes3"),
                           "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)"));
    d.push_back(Dimensionar(s, n("lblUsoBanco3"), 129, 10));
    d.push_back(MoverRegua(s, 96, s == kFicha ? 126 : 125));   // no CIP box beside it
    d.push_back(Mover(s, n("txtUsoBanco3"), 8, s == kFicha ? 116 : 120));
    d.push_back(Dimensionar(s, n("txtUsoBanco3"), 117, 15));
    // The instalment opens the right-hand column; the due date moves right of it.
    d.push_back(Incluir(s, Rot(std::string("lblParcela") + suf, 516, f.yParcela, "Parcela")));
    d.push_back(Incluir(s, Val(std::string("txtParcela") + suf, 519, f.yValorParcela, 78, A::Center, 9, true)));
    d.push_back(Mover(s, n("lblDataVencimento3"), 608, f.yParcela));
    d.push_back(Mover(s, n("txtDataVencimento3"), 615, f.yValorParcela));
    d.push_back(Dimensionar(s, n("txtDataVencimento3"), 98, 15));
    d.push_back(MudarFonte(s, n("txtDataVencimento3"), 9, true, A::Center));
    // The beneficiary's name under the caption, which runs across the row.
    d.push_back(Mover(s, n("txtNomeCedente3"), s == kCompensacao ? 6 : 8, s == kCompensacao ? 72 : s == kFicha ? 68 : 71));
    d.push_back(Mover(s, n("lblNomeCedente3"), 2, s == kFicha ? 57 : 61));
}

std::vector<TkvDiferenca> Diferencas() {
    std::vector<TkvDiferenca> d;
    for (const Fixos& f : kFixos) DiferencasDaGrade(d, f);
    for (auto [nome, texto] : {std::pair{"QRLabel8", "Cedente"}, std::pair{"QRLabel9", "Agência/Código Cedente"},
                               std::pair{"QRLabel10", "Sacado"}})
        d.push_back(MudarTexto(kEntrega, nome, texto));
    // The payer's receipt: no digitable line, the cedente's address, every row from the document
    // row down 30 px lower.
    const std::vector<TkvDiferenca> recibo = {
        Remover(kRecibo, "txtLinhaDigitavel"),
        Remover(kRecibo, "lblReciboPagador"),
        AlturaSecao(kRecibo, 388),
        Deslocar(kRecibo, 83, 30),
        Mover(kRecibo, "lblReciboSacado", 406, 14),
        Dimensionar(kRecibo, "lblReciboSacado", 296, 21),
        MudarFonte(kRecibo, "lblReciboSacado", 12, false, A::Right),
        MudarTexto(kRecibo, "lblReciboSacado", "Recibo do Sacado"),
        MudarTexto(kRecibo, "lblRecebidoComChequeC", "banco sacado."),
        Incluir(kRecibo, Rot("QRLabel5", 225, 14, "CNR - COBRANÇA NÃO REGISTRADA", 285, 11, A::Right)),
        Incluir(kRecibo, Val("txtCedenteRuaNumeroComplementoBairro", 8, 86, 475)),
        Incluir(kRecibo, Val("txtCedenteCEPEstado", 8, 100, 475)),
        Incluir(kRecibo, Rot("lbUsoBanco", 516, 86, "Para Uso do Banco")),
    };
    d.insert(d.end(), recibo.begin(), recibo.end());
    return d;
}

TkvLayoutBoleto LayoutSemRegistro() {
    TkvLayoutBoleto l = LayoutPadrao(kLogos);
    AplicarDiferencas(l, Diferencas());
    return l;
}

}  // namespace

// No before-print event: the filler paints the bar picture itself.
TBoletoSemRegistro::TBoletoSemRegistro() : TkvFormularioBoleto(LayoutSemRegistro()) {}

}  // namespace vorna
