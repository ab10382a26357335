// Banco do Brasil answers in the generic CNAB 240 return, with the same statement.
#include "banking/returns/U_ProcessarRetornoBrasil.h"

#include "banking/returns/U_ProcessarRetornoCNAB240.h"

namespace vorna {

void ProcessarRetornoBrasil(TF_Processar_Retorno** formulario) {
    ProcessaRetornoCNAB240(formulario, VarianteCNAB240Generica());
}

std::unique_ptr<TLeitorRetorno> LeitorRetornoBrasil() { return std::make_unique<TLeitorCNAB240>(VarianteCNAB240Generica()); }

}  // namespace vorna
