// Itaú's CNAB 240 payment return: scheduling or payment confirmation decided record by record.
#pragma once
#include <memory>

namespace vorna {

class TF_Processar_Retorno;
class TLeitorRetorno;

void ProcessarRetornoItau(TF_Processar_Retorno** formulario);
// The line parser alone.
std::unique_ptr<TLeitorRetorno> LeitorRetornoItau();

}  // namespace vorna
