// Banco Safra's payment return (400 positions): one detail line per payment after the header, its
// kind letter at 108 choosing where the account, amounts and payment date are.
#pragma once
#include <memory>

namespace vorna {

class TF_Processar_Retorno;
class TLeitorRetorno;

void ProcessarRetornoSafra(TF_Processar_Retorno** formulario);
std::unique_ptr<TLeitorRetorno> LeitorRetornoSafra();

}  // namespace vorna
