// Bradesco's CNAB 240 payment return: every J with "52" at 18-19 passed over, keys by their digits.
#pragma once
#include <memory>

namespace vorna {

class TF_Processar_Retorno;
class TLeitorRetorno;

void ProcessarRetornoBradescoCNAB240(TF_Processar_Retorno** formulario);
// The line parser alone.
std::unique_ptr<TLeitorRetorno> LeitorRetornoBradescoCNAB240();

}  // namespace vorna
