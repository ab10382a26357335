// Banco Real's CNAB 240 payment return: segment A judged by the remittance's own payment date.
#pragma once
#include <memory>

namespace vorna {

class TF_Processar_Retorno;
class TLeitorRetorno;

void ProcessarRetornoREAL(TF_Processar_Retorno** formulario);
// The line parser alone.
std::unique_ptr<TLeitorRetorno> LeitorRetornoREAL();

}  // namespace vorna
