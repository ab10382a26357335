// Santander's CNAB 240 payment return: remittance files refused, segment I, any "00" code paid.
#pragma once
#include <memory>

namespace vorna {

class TF_Processar_Retorno;
class TLeitorRetorno;

void ProcessarRetornoSantander(TF_Processar_Retorno** formulario);
// The line parser alone.
std::unique_ptr<TLeitorRetorno> LeitorRetornoSantander();

}  // namespace vorna
