// BANESTES's form as the standard form and its differences.
#include "boleto/engine/kvBoleto021.h"

#include "boleto/engine/kvBoletoLayout.h"

namespace vorna {

namespace {

constexpr TkvLogoBanco kLogoBanestes[] = {
    {"021", "BANESTES",
     {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1", "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"}},
};

std::vector<TkvDiferenca> Diferencas() {
    std::vector<TkvDiferenca> d;
    // No bank-name label: the logo is the heading.
    d.push_back(Remover(kEntrega, "txtNomeBancoEntrega"));
    for (int s : {kRecibo, kFicha, kCompensacao}) d.push_back(Remover(s, NomeNaSecao("txtNomeBanco3", s)));
    // The ASBACE key just under the instructions, which are shorter for it.
    struct Chave {
        int secao;
        double topo, alturaInstrucoes;
    };
    for (const Chave& c : {Chave{kRecibo, 240, 96}, Chave{kFicha, 236, 96}, Chave{kCompensacao, 239, 95}}) {
        d.push_back(Dimensionar(c.secao, NomeNaSecao("txtInstrucoes3", c.secao), 502, c.alturaInstrucoes));
        const int n = c.secao == kRecibo ? 1 : c.secao == kFicha ? 2 : 3;
        TkvItemBoleto chave = Val("txtChaveASBACE" + std::to_string(n), 5, c.topo, 504, TTextAlign::Left, 6, true, 12);
        chave.tipo = TkvTipoItem::Rotulo;
        chave.texto = "CHAVE ASBACE";
        d.push_back(Incluir(c.secao, chave));
    }
    d.push_back(Incluir(kCompensacao, Img("imgNomebancoFibra2", 1, 2, 132, 32)));
    return d;
}

TkvLayoutBoleto Layout021() {
    TkvLayoutBoleto l = LayoutPadrao(kLogoBanestes);
    AplicarDiferencas(l, Diferencas());
    return l;
}

}  // namespace

TBoleto021::TBoleto021() : TkvFormularioBoleto(Layout021()) { LigarAntesDaCompensacao(); }

}  // namespace vorna
