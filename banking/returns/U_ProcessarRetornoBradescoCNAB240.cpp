// Bradesco's CNAB 240 return differs from the generic one in the J-52 test (18-19 alone) and in
// its key filter, which turns a key without digits into item 0.
#include "banking/returns/U_ProcessarRetornoBradescoCNAB240.h"

#include "banking/returns/U_ProcessarRetornoCNAB240.h"

namespace vorna {

static TVarianteCNAB240 Bradesco() {
    TVarianteCNAB240 v = VarianteCNAB240Generica();
    v.nome = "Bradesco CNAB 240";
    v.j52 = TJ52::Posicoes1819;
    v.chave = TChave240::SomenteNumeros;
    return v;
}

static const TVarianteCNAB240& Variante() {
    static const TVarianteCNAB240 v = Bradesco();
    return v;
}

void ProcessarRetornoBradescoCNAB240(TF_Processar_Retorno** formulario) { ProcessaRetornoCNAB240(formulario, Variante()); }

std::unique_ptr<TLeitorRetorno> LeitorRetornoBradescoCNAB240() { return std::make_unique<TLeitorCNAB240>(Variante()); }

}  // namespace vorna
